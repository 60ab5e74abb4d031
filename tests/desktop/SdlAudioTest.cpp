#include "desktop/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(SdlAudio, NoSoundDeviceMeansSilenceAndOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-system");
    Log log(false);
    std::vector<std::string> lines;
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(SdlAudio::Open(log), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos) << lines[0];
}

TEST(SdlAudio, ADeviceTakesTheMixersSound) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Log log(false);
    auto audio = SdlAudio::Open(log);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->mixer().sampleRate(), 48000);
    // Topping the queue up with nothing playing is silence, not a fault, however often it runs.
    for (int i = 0; i < 10; ++i) audio->Pump();
}

}  // namespace
