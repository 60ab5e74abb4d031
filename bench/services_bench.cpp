// The app services the game touches at mission start: reading and writing the mission
// definitions, the internet check, and a date written and read back.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchFigures.h"
#include "platform/app/LocalDateFormat.h"
#include "platform/app/NetworkReachability.h"
#include "platform/runtime/Log.h"
#include "platform/xml/XmlBinding.h"

namespace {

// Shaped like the mission definitions: a record per mission with objectives, star texts and
// twelve integers.
struct BenchMission {
    // An empty optional means the record has no such list, which differs from a list with no
    // entries. HundredMissions leaves instructions empty for the later missions, so both cases are
    // written and read.
    std::optional<std::vector<std::string>> objective, instructions;
    std::optional<std::string> mission1, mission2, mission3;
    int32_t clear1 = 0, clear2 = 0, clear3 = 0, xp1 = 0, xp2 = 0, xp3 = 0, cash1 = 0, cash2 = 0,
            cash3 = 0;
    static void DescribeXml(XmlSchema<BenchMission>& xml) {
        xml.Texts("objective", &BenchMission::objective);
        xml.Texts("instructions", &BenchMission::instructions);
        xml.Text("mission1", &BenchMission::mission1);
        xml.Text("mission2", &BenchMission::mission2);
        xml.Text("mission3", &BenchMission::mission3);
        // The first entry spells out std::pair because the list's element type is deduced from it,
        // and the plain braces after it convert to that type. One pointer type fits them since the
        // fields are all int32_t; a field of another type would need its own call.
        for (auto [name, field] : {std::pair{"clear1", &BenchMission::clear1},
                                   {"clear2", &BenchMission::clear2},
                                   {"clear3", &BenchMission::clear3},
                                   {"xp1", &BenchMission::xp1},
                                   {"xp2", &BenchMission::xp2},
                                   {"xp3", &BenchMission::xp3},
                                   {"cash1", &BenchMission::cash1},
                                   {"cash2", &BenchMission::cash2},
                                   {"cash3", &BenchMission::cash3}}) {
            xml.Int(name, field);
        }
    }
};

// The root of the document: the schema binds the vector to records named "Mission", while the
// root's own name, "Missions", is passed by the callers of WriteXml and ReadXml.
struct BenchMissions {
    std::optional<std::vector<BenchMission>> mission;
    static void DescribeXml(XmlSchema<BenchMissions>& xml) {
        xml.Records("Mission", &BenchMissions::mission);
    }
};

// Builds the same data on each call, so the read and write benchmarks work on equal documents and
// their figures can be set side by side.
BenchMissions HundredMissions() {
    BenchMissions all;
    // The optional starts empty, and push_back through it is valid only once emplace has put a
    // vector there.
    all.mission.emplace();
    for (int i = 1; i <= 100; ++i) {
        BenchMission m;
        // The texts and numbers vary with i so the records differ: mission 1 asks for 5 zombies in
        // under 61 seconds and gives xp1 = 10 and cash1 = 100. The integers not set here stay 0.
        m.objective = {{"Reach the gate of sector " + std::to_string(i),
                        "Kill " + std::to_string(i + 4) + " zombies", "Get out alive"}};
        if (i <= 5) m.instructions = {{"Drag to look around", "Tap to shoot"}};
        m.mission1 = "Finish the mission";
        m.mission2 = "Kill every zombie";
        m.mission3 = "Finish in under " + std::to_string(60 + i) + " seconds";
        m.clear1 = i;
        m.xp1 = 10 * i;
        m.cash1 = 100 * i;
        all.mission->push_back(m);
    }
    return all;
}

// The text is produced once before the loop, so the timing covers reading only. Each pass parses
// the whole document into a new result.
void ReadHundredMissions(benchmark::State& state) {
    std::string text = WriteXml(HundredMissions(), "Missions").value;
    for (auto _ : state) {
        XmlResult<BenchMissions> read = ReadXml<BenchMissions>(text, "Missions", "Missions");
        benchmark::DoNotOptimize(read.value.mission);
    }
    state.counters["xml.read_100_missions_us"] = TimePerIteration(state, 1e-6);
    // The document's size is recorded next to the time because the read cost depends on it; 51200
    // bytes would be recorded as 50.
    RecordFigure("xml.missions_document_kb", double(text.size()) / 1024.0);
}
// With no fixed iteration count the library picks one itself, and the figure is a time per
// iteration rather than a median of samples.
BENCHMARK(ReadHundredMissions)->Unit(benchmark::kMicrosecond);

// The records are built outside the loop, so each pass pays for serialising them and for the
// resulting string, not for HundredMissions.
void WriteHundredMissions(benchmark::State& state) {
    BenchMissions missions = HundredMissions();
    for (auto _ : state) benchmark::DoNotOptimize(WriteXml(missions, "Missions").value);
    state.counters["xml.write_100_missions_us"] = TimePerIteration(state, 1e-6);
}
BENCHMARK(WriteHundredMissions)->Unit(benchmark::kMicrosecond);

void CheckInternetRoute(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(HasInternetRoute());
    state.counters["app.internet_check_us"] = TimePerIteration(state, 1e-6);
}
BENCHMARK(CheckInternetRoute)->Unit(benchmark::kMicrosecond);

// The formatter is constructed once and reused, so its set-up is not timed. The moment is also
// fixed beforehand, so each pass formats and parses the same date and no clock read is counted.
void LocalDateRoundTrip(benchmark::State& state) {
    Log log(false);
    LocalDateFormat format(log);
    SystemTime now = std::chrono::system_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(format.Parse(format.Format(now)).moment);
    state.counters["app.date_round_trip_us"] = TimePerIteration(state, 1e-6);
}
BENCHMARK(LocalDateRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
