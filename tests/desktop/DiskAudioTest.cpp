/*
 * Measures how loud a clip comes out after the whole audio path has run, using SDL's disk driver
 * so the output can be read back as samples. One function builds a scene with a listener and a
 * speaker at a given distance, plays the clip once in real time and returns the loudest sample.
 * The test calls it twice per clip, near and far, and compares the two peaks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/SdlAudio.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

namespace {

// The loudest sample SDL's "disk" driver wrote while `clip` played once at `metres` straight
// ahead of the listener, through the game's own mixer and SdlAudio, in real time.
float PeakRecorded(const std::string& clip, float metres, const std::filesystem::path& file) {
    // SDL reads these variables as it opens the device, so they must be set before Open. The dummy
    // driver is selected right afterwards, so a device opened later in this process doesn't write
    // to a file.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    TestRuntime rt;
    auto audio = SdlAudio::Open(rt.log);
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A real peak is an absolute value and so at least 0, which leaves -1 free to mean that no
    // device opened.
    if (!audio) return -1;
    {
        rt->AddService<Audio>(audio->mixer());
        auto& clips = rt->AddService<ClipLibrary>(rt.log);
        rt->CreateObject("Listener").AddComponent<AudioListener>();
        SceneObject& speaker = rt->CreateObject("Speaker");
        speaker.transform().SetPosition({0, 0, metres});
        auto& source = speaker.AddComponent<AudioSource>();
        // With this off, the one shot below is the only play the test asks for.
        source.playOnAwake = false;
        source.spatialBlend = 1;
        // The far distance of 40 lies inside this range, so the clip must still be faintly audible
        // there.
        source.maxDistance = 60;
        rt.Frames(1);
        source.PlayOneShot(clips.Find(clip));
        // Played as the front end plays it: a frame, then the device's queue topped up.
        for (int frame = 0; frame < 45; ++frame) {
            rt.Frames(1);
            audio->Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The device is closed before the file is read, so the driver has finished writing it.
    audio.reset();
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    // The file is headerless and is read as native floats; an empty one gives a peak of 0.
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(DiskAudio, AShotAFootstepAndAGroanAreHeardLouderNearThanFar) {
    TempFolder folder;
    for (const char* clip : {"shot", "footstep1", "groan1"}) {
        float near = PeakRecorded(clip, 2, folder.path() / (std::string(clip) + "-near.raw"));
        float far = PeakRecorded(clip, 40, folder.path() / (std::string(clip) + "-far.raw"));
        ASSERT_GE(near, 0) << "SDL's disk driver did not open";
        EXPECT_GT(near, 0.01f) << clip << " is silent close up";
        EXPECT_GT(far, 0) << clip << " is silent 40 m away";
        EXPECT_GT(near, far * 2) << clip << ": near " << near << ", far " << far;
    }
}

}  // namespace
