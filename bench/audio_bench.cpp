// What sound costs: making every clip at start-up, keeping many sources playing each frame, and
// mixing for the device (which must stay far below real time).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFigures.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesiser.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"

namespace {

// Wall time, which is what start-up waits for: the clips are made on several threads, so the
// calling thread's CPU time says little.
void SynthesiseEveryClip(benchmark::State& state) {
    double seconds = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        std::vector<AudioClip> clips;
        ms.push_back(MicrosOf([&] { clips = SynthesiseGameClips(1); }) * 1e-3);
        seconds = 0;
        for (const AudioClip& c : clips) seconds += c.length();
        benchmark::DoNotOptimize(clips.data());
    }
    state.counters["audio.synthesise_ms"] = Median(ms);
    RecordFigure("audio.clip_seconds", seconds);
}
BENCHMARK(SynthesiseEveryClip)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A busy mission: many positional sources, each with its main clip looping and one-shots over
// it, heard through the mixer's Submit.
void FrameWithSoundingSources(benchmark::State& state) {
    const int sources = int(state.range(0));
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime(*store, log);
    AudioMixer mixer;
    runtime.AddService<Audio>(mixer);
    ClipLibrary& library = runtime.AddService<ClipLibrary>(log);
    runtime.CreateObject("Ears").AddComponent<AudioListener>();
    for (int i = 0; i < sources; ++i) {
        AudioSource& s = runtime.CreateObject("Speaker").AddComponent<AudioSource>();
        s.transform().SetPosition({float(i % 30), 0, float(i / 30)});
        s.spatialBlend = 1;
        s.maxDistance = 40;
        s.loop = true;
        s.clip = library.Find("groan1");
        s.Play();
        s.PlayOneShot(library.Find("footstep1"));
    }
    for (auto _ : state) runtime.Frame(runtime.time.fixedDeltaTime);
    state.counters["audio.frame_us_" + std::to_string(sources) + "_sources"] =
        TimePerIteration(state, 1e-6);
}
BENCHMARK(FrameWithSoundingSources)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 32 voices, one device buffer of 1024 frames at 48 kHz (21 ms of sound).
void MixDeviceBuffer(benchmark::State& state) {
    constexpr int kVoices = 32;
    constexpr int kFrames = 1024;
    std::vector<AudioClip> clips = SynthesiseGameClips(1);
    AudioMixer mixer(48000);
    std::vector<AudioVoice> voices;
    for (int i = 0; i < kVoices; ++i) {
        AudioVoice v;
        v.id = uint64_t(i + 1);
        v.clip = &clips[size_t(i) % clips.size()];
        v.gain = 0.5f;
        v.pan = float(i % 3 - 1);
        v.rate = 0.9f + 0.01f * float(i);
        v.loop = true;
        voices.push_back(v);
    }
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Submit(voices);
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    double bufferSeconds = double(kFrames) / 48000.0;
    state.counters["audio.mix_cpu_fraction_32_voices"] = TimePerIteration(state, bufferSeconds);
}
BENCHMARK(MixDeviceBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
