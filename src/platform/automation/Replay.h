#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/LocalClock.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Status.h"
#include "state/SaveStore.h"

class Runtime;

// A hash of the state a replay must reproduce: every stored value, and each character's path,
// position and the fields the dump shows of it (hit points, behaviour). Equal states hash
// equal from run to run; any change to those shows.
uint64_t StateHash(const Runtime& runtime);
// The hash as 16 hexadecimal digits.
std::string HashText(uint64_t hash);

// A frame of a recording is hashed every this many frames.
inline constexpr int64_t kReplayHashEvery = 60;

// What a session starts from: the seed, the wall clock, whether it was offline, the mission it
// opened directly (if any) and the save as it was before the game touched it.
struct ReplayStart {
    uint32_t seed = 1;
    SystemTime clockStart;
    bool offline = false;
    std::optional<int> mission;
    std::vector<SaveStore::Entry> store;
};

// One frame as recorded: the script commands that ran before it and its real step.
struct ReplayFrame {
    std::vector<std::string> commands;
    // Nothing for commands after the last frame.
    std::optional<double> realStep;
};

// A whole recording, read back.
struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    // frame number → HashText of its state, every kReplayHashEvery frames.
    std::vector<std::pair<int64_t, std::string>> hashes;

    // Fails naming the file and the line that does not read.
    static std::optional<Replay> Load(const std::filesystem::path& file, std::string* error);
};

// Writes a session as it plays (JSON lines: the start, then one line per frame, and the state's
// hash every kReplayHashEvery frames), so that --replay can play it again and check it. The
// script driver hands it each command that is not itself a run of frames; the runtime's input
// step closes each frame.
class ReplayRecorder : public Service {
public:
    // Starts the file (replacing it) with the session's start, for the recorder to go on with;
    // nothing, with the reason, when it cannot be written.
    static std::optional<std::ofstream> Begin(const std::filesystem::path& file,
                                              const ReplayStart& start, std::string* error);
    explicit ReplayRecorder(std::ofstream out) : out(std::move(out)) {}

    // Before the command runs; it belongs to the next frame.
    void Command(const Runtime& runtime, std::string line);
    void OnInput(Runtime& runtime) override;
    // Writes the commands that came after the last frame and the last hash that is due.
    [[nodiscard]] Status Finish(const Runtime& runtime);

private:
    // Writes the hash of `frame` (the state now) when one is due and not written yet.
    void HashDue(const Runtime& runtime, int64_t frame);

    std::ofstream out;
    std::vector<std::string> pending;
    int64_t hashedFrame = 0;
};
