/*
 * Writes a run to a text file of one JSON object per line and reads it back. Begin writes the
 * header with the starting conditions; after that Command collects lines, OnInput writes them with
 * the frame's time step, and Finish writes what is left. Between these, HashDue adds a hash of the
 * state at regular frames. Load tells the lines apart by position and keys, so the writing and
 * reading sides must change together.
 */
#include "platform/automation/Replay.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/automation/SceneDump.h"
#include "platform/runtime/Runtime.h"

namespace {

using json = nlohmann::json;

constexpr int kFormat = 1;

json StoreRows(const std::vector<SaveStore::Entry>& entries) {
    json rows = json::array();
    // The type goes with the value: an int 1 and a float 1 are different saves.
    for (const SaveStore::Entry& e : entries) {
        // The index is the value's place in the variant; the switch in Load relies on 0 being int,
        // 1 float and anything else text.
        std::visit([&](const auto& v) { rows.push_back({e.key, e.value.index(), v}); }, e.value);
    }
    return rows;
}

// Compact output has no line breaks, which the line-by-line reading needs. Bytes that are not
// valid UTF-8 are replaced, where the default would throw.
std::string Text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Covers the saved values and the path, position and fields of objects that have dumped fields; a
// change to any other object leaves the hash as it was.
uint64_t StateHash(const Runtime& runtime) {
    json dump = DumpScene(runtime);
    json characters = json::array();
    for (const json& object : dump["objects"]) {
        if (object.contains("fields"))
            characters.push_back({object["path"], object["position"], object["fields"]});
    }
    std::string text = Text(json{StoreRows(runtime.store().Entries()), characters});
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string HashText(uint64_t hash) {
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::ofstream> ReplayRecorder::Begin(const std::filesystem::path& file,
                                                   const ReplayStart& start, std::string* error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        *error = "cannot write the recording " + file.string();
        return std::nullopt;
    }
    json header{{"replay", kFormat},
                {"seed", start.seed},
                {"clockStart", std::chrono::duration_cast<std::chrono::microseconds>(
                                   start.clockStart.time_since_epoch())
                                   .count()},
                {"offline", start.offline},
                {"mission", start.mission ? json(*start.mission) : json(nullptr)},
                {"store", StoreRows(start.store)}};
    out << Text(header) << '\n';
    return out;
}

void ReplayRecorder::Command(const Runtime& runtime, std::string line) {
    // Hashes before queuing the line, so the state is the one the command has yet to change.
    HashDue(runtime, runtime.time.frameCount);
    pending.push_back(std::move(line));
}

void ReplayRecorder::OnInput(Runtime& runtime) {
    // The previous frame's state: nothing has changed it yet (its commands were hashed before).
    HashDue(runtime, runtime.time.frameCount - 1);
    json frame{{"dt", runtime.time.realDeltaTime}};
    // The exchange also empties the queue, so a command is written with one frame only.
    if (!pending.empty()) frame["do"] = std::exchange(pending, {});
    out << Text(frame) << '\n';
}

Status ReplayRecorder::Finish(const Runtime& runtime) {
    HashDue(runtime, runtime.time.frameCount);
    // Commands given after the last frame get a line without "dt", which Load accepts.
    if (!pending.empty()) out << Text(json{{"do", std::exchange(pending, {})}}) << '\n';
    // Flushing first brings out errors still hidden in the buffer. A failed stream stays failed,
    // so this one check also covers the earlier writes.
    out.flush();
    return out ? Status::Done() : Status::Failed("the recording could not be written whole");
}

void ReplayRecorder::HashDue(const Runtime& runtime, int64_t frame) {
    // A frame can come up twice, from Command and again from the next OnInput; only the first call
    // writes its hash.
    if (frame <= hashedFrame || frame % kReplayHashEvery != 0) return;
    hashedFrame = frame;
    out << Text(json{{"frame", frame}, {"state", HashText(StateHash(runtime))}}) << '\n';
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read the recording " + file.string();
        return std::nullopt;
    }
    Replay replay;
    std::string line;
    int number = 0;
    // Bad JSON, a missing key and a wrong type all throw, and are reported with the number of the
    // line being read.
    try {
        while (std::getline(in, line)) {
            number += 1;
            json row = json::parse(line);
            if (number == 1) {
                // A header without the key reads as 0 and is refused like a different format.
                if (row.value("replay", 0) != kFormat)
                    throw std::runtime_error("not a recording of this game");
                ReplayStart& start = replay.start;
                start.seed = row.at("seed").get<uint32_t>();
                start.clockStart =
                    SystemTime(std::chrono::microseconds(row.at("clockStart").get<int64_t>()));
                start.offline = row.at("offline").get<bool>();
                if (!row.at("mission").is_null()) start.mission = row["mission"].get<int>();
                for (const json& entry : row.at("store")) {
                    std::string key = entry.at(0).get<std::string>();
                    switch (entry.at(1).get<int>()) {
                        case 0:
                            start.store.push_back({key, entry.at(2).get<int>()});
                            break;
                        case 1:
                            // JSON has no NaN and the library writes it as null, so null is turned
                            // back into NaN here.
                            start.store.push_back({key, entry.at(2).is_null()
                                                            ? std::nanf("")
                                                            : entry.at(2).get<float>()});
                            break;
                        default:
                            start.store.push_back({key, entry.at(2).get<std::string>()});
                            break;
                    }
                }
            } else if (row.contains("state")) {
                // Hashes are kept apart from the frames, with the frame number they belong to.
                replay.hashes.emplace_back(row.at("frame").get<int64_t>(),
                                           row["state"].get<std::string>());
            } else {
                ReplayFrame frame;
                // Both keys are optional; a missing one leaves that member at its default.
                if (row.contains("do")) frame.commands = row["do"].get<std::vector<std::string>>();
                if (row.contains("dt")) frame.realStep = row["dt"].get<double>();
                replay.frames.push_back(std::move(frame));
            }
        }
    } catch (const std::exception& e) {
        *error = file.string() + ":" + std::to_string(number) + ": " + e.what();
        return std::nullopt;
    }
    // No line was read at all, so there was not even a header to check.
    if (number == 0) {
        *error = file.string() + " is empty";
        return std::nullopt;
    }
    return replay;
}
