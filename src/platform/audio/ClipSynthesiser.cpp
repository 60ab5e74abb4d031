/*
 * Builds the game's clips from noise and oscillators. SynthesiseGameClips pairs a clip name with a
 * recipe, seeds a Noise from that name, runs the recipe as a task of its own and gathers the
 * results in table order. A recipe gets a zeroed buffer from Frames, fills it sample by sample
 * from filters, envelopes and waveforms, and ends with Finish, so the levels inside it matter only
 * relative to one another. Noise is a sequence: adding, dropping or moving a draw alters the later
 * draws of that clip, but no other clip.
 */
#include "platform/audio/ClipSynthesiser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <string_view>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Our own generator rather than a standard distribution, whose output may differ between
// library versions: the clips must sound the same wherever the game is built.
class Noise {
public:
    // Zero would stay zero under the shifts and xors of Next and give a constant stream, so it is
    // swapped for a nonzero start.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // 0–1.
    float Unit() { return float(Next() >> 8) / 16777215.0f; }
    // −1–1.
    float Signed() { return Unit() * 2.0f - 1.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t state;
};

// Hashes the name byte by byte from a start that depends on the seed, then mixes the bits so that
// names differing only in their last character, such as "groan1" and "groan2", get unrelated
// streams.
uint32_t StreamSeed(uint32_t seed, std::string_view name) {
    uint32_t h = 2166136261u ^ seed;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// A one-pole low-pass filter. The output carries over from sample to sample, so a signal needs its
// own instance, run once per sample in order.
class LowPass {
public:
    float Run(float x, float cutoffHz, int rate) {
        // Most filters hold one cutoff for the whole clip; the exponential is the costly part.
        if (cutoffHz != lastCutoff) {
            lastCutoff = cutoffHz;
            // The share of the gap to the input closed per sample: 1500 Hz at 44100 gives 1 -
            // exp(-0.214), about 0.19. It stays between 0 and 1 for a positive cutoff, so the
            // output never overshoots the input's range.
            a = 1.0f - std::exp(float(-kTwoPi) * cutoffHz / float(rate));
        }
        y += a * (x - y);
        return y;
    }

private:
    float y = 0;
    // No cutoff in use is negative, so the first Run is sure to compute the coefficient.
    float lastCutoff = -1;
    float a = 0;
};

// Climbs in a straight line to 1 at `attack`, then falls to about 37% in each further `decay`
// seconds. A negative t would give a negative level, so callers with a delayed start check the
// time first.
float Envelope(float t, float attack, float decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Phase counts whole cycles, not radians, in this and the next two waveforms: 0.25 is a quarter
// turn, where the sine peaks.
float Sine(double phase) {
    return float(std::sin(kTwoPi * phase));
}
float Saw(double phase) {
    return float(2.0 * (phase - std::floor(phase)) - 1.0);
}
// Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
float Triangle(double phase) {
    return float(4.0 * std::fabs(phase - std::floor(phase) - 0.5) - 1.0);
}

// Rises over `ramp` seconds from 0, holds, and falls back to 0 at `length`.
float Trapezoid(float t, float length, float ramp) {
    // Outside 0 to `length` this goes negative rather than staying at 0, so callers must keep t in
    // range.
    return std::fmin(1.0f, std::fmin(t / ramp, (length - t) / ramp));
}

// The samples start at zero, which the recipes that add notes with += rely on.
std::vector<float> Frames(float seconds, int rate) {
    return std::vector<float>(size_t(seconds * float(rate)));
}

// Scales the loudest sample to `peak` and fades the last few milliseconds so no clip ends on
// a click.
void Finish(std::vector<float>& samples, int rate, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::fmax(loudest, std::fabs(s));
    // A silent buffer has no peak to divide by; it stays silent.
    float scale = loudest > 0 ? peak / loudest : 0.0f;
    // 220 samples, about 5 ms, at 44100, or the whole clip if that is shorter.
    size_t fade = std::min(samples.size(), size_t(rate / 200));
    for (size_t i = 0; i < samples.size(); ++i) {
        size_t fromEnd = samples.size() - i;
        float tail = fromEnd < fade ? float(fromEnd) / float(fade) : 1.0f;
        samples[i] *= scale * tail;
    }
}

// ---- Weapons ----------------------------------------------------------------------------------

struct GunShape {
    float seconds;
    float decay;     // seconds for the blast to fall by e
    float brightHz;  // the blast's colour at the start ...
    float darkHz;    // ... and at the end
    float thumpHz;   // the body of the report
    float crack;     // 0–1, the sharp edge of the first milliseconds
};

std::vector<float> Gun(Noise& noise, int rate, const GunShape& g) {
    std::vector<float> out = Frames(g.seconds, rate);
    LowPass blast;
    double thumpPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        // Glides by equal ratios rather than equal steps: from 6000 to 500 Hz the halfway point is
        // about 1732, not 3250. Both frequencies must be above zero.
        float cutoff = g.brightHz * std::pow(g.darkHz / g.brightHz, t / g.seconds);
        // The pitch starts at 2.5 times thumpHz (70 gives 175) and drops within some tens of
        // milliseconds. Because it moves, the phase is summed step by step; multiplying the
        // current pitch by t would bend the sweep.
        thumpPhase += g.thumpHz * (1.0f + 1.5f * std::exp(-t / 0.02f)) / float(rate);
        float crack = t < 0.006f ? noise.Signed() * g.crack * (1.0f - t / 0.006f) : 0.0f;
        out[i] = 2.0f * blast.Run(noise.Signed(), cutoff, rate) * Envelope(t, 0.001f, g.decay) +
                 0.8f * Sine(thumpPhase) * std::exp(-t / 0.07f) + crack;
    }
    Finish(out, rate, 0.9f);
    return out;
}

// A metallic tick: a burst of bright noise with a short ring.
float Tick(Noise& noise, float t, float ringHz) {
    // Before its start a tick is silent and draws no noise.
    if (t < 0) return 0;
    return noise.Signed() * std::exp(-t / 0.004f) + 0.4f * Sine(ringHz * t) * std::exp(-t / 0.03f);
}

std::vector<float> Reload(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.45f, rate);
    // Drawn once, before the loop, so the second click has one fixed time. At 0.3 s at the latest,
    // it still has 0.15 s to ring out.
    float second = noise.Range(0.24f, 0.3f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        out[i] = Tick(noise, t, 3200) + Tick(noise, t - second, 2700);
    }
    Finish(out, rate, 0.7f);
    return out;
}

std::vector<float> Empty(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.09f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        out[i] = Tick(noise, t, 2500) + 0.5f * Sine(300 * t) * std::exp(-t / 0.01f);
    }
    Finish(out, rate, 0.7f);
    return out;
}

std::vector<float> Swish(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.25f, rate);
    LowPass air;
    for (size_t i = 0; i < out.size(); ++i) {
        float p = float(i) / float(out.size());
        // Half a sine turn: 0 at the start, 1 in the middle, back towards 0. It drives both the
        // brightness, 800 to 4000 Hz and back, and the loudness.
        float arc = float(std::sin(kTwoPi / 2 * p));
        out[i] = air.Run(noise.Signed(), 800 + 3200 * arc, rate) * arc * arc;
    }
    Finish(out, rate, 0.6f);
    return out;
}

// ---- Bodies -----------------------------------------------------------------------------------

std::vector<float> Footstep(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.16f, rate);
    LowPass sole;
    // These three draws, with the noise itself, are what set the four footsteps apart: they share
    // this recipe but not a stream.
    float cutoff = noise.Range(350, 700);
    float scuffAt = noise.Range(0.045f, 0.07f);
    float scuffLevel = noise.Range(0.4f, 0.6f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        float heel = Envelope(t, 0.002f, 0.022f);
        // The second contact of the step, 45 to 70 ms in, when the heel has mostly died away. The
        // test keeps the envelope's time from being negative.
        float scuff = t > scuffAt ? scuffLevel * Envelope(t - scuffAt, 0.004f, 0.03f) : 0.0f;
        out[i] = sole.Run(noise.Signed(), cutoff, rate) * (heel + scuff) +
                 0.3f * Sine(80 * t) * std::exp(-t / 0.03f);
    }
    Finish(out, rate, 0.6f);
    return out;
}

std::vector<float> Headshot(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.25f, rate);
    LowPass smack;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        // Three layers that die in turn: the noise first, then the low thud, and the high ring
        // last.
        out[i] = smack.Run(noise.Signed(), 1500, rate) * std::exp(-t / 0.03f) * 3.0f +
                 Sine(180 * t) * std::exp(-t / 0.05f) +
                 0.3f * Sine(2400 * t) * std::exp(-t / 0.08f);
    }
    Finish(out, rate, 0.8f);
    return out;
}

// ---- Voices -----------------------------------------------------------------------------------

struct VoiceShape {
    float seconds;
    float startHz, endHz;  // the pitch glides between these
    float formantHz;       // where the throat colours the sound
    float breath;          // 0–1 of noise in the voice
    float growlHz;         // a rattle on the voice, 0 for none
    // Loudness humps across the clip. It must be at least 1, since 0 would silence the voice.
    int syllables;
};

std::vector<float> Voice(Noise& noise, int rate, const VoiceShape& v) {
    std::vector<float> out = Frames(v.seconds, rate);
    LowPass throat, mouth;
    float vibratoHz = noise.Range(4, 6);
    float vibratoDepth = noise.Range(0.02f, 0.04f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        float p = t / v.seconds;
        float hz =
            (v.startHz + (v.endHz - v.startHz) * p) * (1.0f + vibratoDepth * Sine(vibratoHz * t));
        // The pitch changes with glide and vibrato, so the phase is accumulated to keep the wave
        // continuous.
        phase += hz / float(rate);
        float source = Saw(phase) + v.breath * noise.Signed();
        // Swings the level between 0.2 and 1.
        float growl = v.growlHz > 0 ? 0.6f + 0.4f * Sine(v.growlHz * t) : 1.0f;
        // Touches zero at both ends and between syllables: with 2 syllables it peaks at p = 0.25
        // and 0.75 and is silent at 0.5. The power below 1 widens the humps, lifting 0.5 to about
        // 0.66.
        float swell = std::pow(std::fabs(float(std::sin(kTwoPi / 2 * p * v.syllables))), 0.6f);
        // Two filters in series cut the saw's buzz more steeply than one; each keeps its own
        // state.
        float shaped = mouth.Run(throat.Run(source, v.formantHz, rate), v.formantHz * 1.5f, rate);
        out[i] = shaped * swell * growl;
    }
    Finish(out, rate, 0.8f);
    return out;
}

// A single falling swell that ends at 70 to 85% of its starting pitch. Values in braces are
// evaluated left to right, so the order of the draws is fixed.
VoiceShape Groan(Noise& noise) {
    float start = noise.Range(95, 125);
    return {noise.Range(1.1f, 1.6f),
            start,
            start * noise.Range(0.7f, 0.85f),
            noise.Range(450, 650),
            0.35f,
            0,
            1};
}

VoiceShape Taunt(Noise& noise) {
    float start = noise.Range(140, 180);
    return {noise.Range(0.55f, 0.75f), start, start * 1.1f, 900, 0.5f, noise.Range(25, 35), 1};
}

VoiceShape Alert(Noise& noise) {
    float start = noise.Range(100, 120);
    return {0.7f, start, start * 1.7f, 1100, 0.4f, 0, 1};
}

VoiceShape Reply(Noise& noise) {
    float start = noise.Range(150, 175);
    return {0.4f, start, start * 0.88f, 700, 0.1f, 0, 2};
}

// ---- Menus ------------------------------------------------------------------------------------

std::vector<float> Click(Noise& noise, int rate) {
    std::vector<float> out = Frames(0.04f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        out[i] =
            Sine(1800 * t) * std::exp(-t / 0.004f) + 0.2f * noise.Signed() * std::exp(-t / 0.002f);
    }
    Finish(out, rate, 0.7f);
    return out;
}

// A struck bell: inharmonic partials, the higher ones dying first.
float Bell(float hz, float t) {
    // Without this the exponentials would be above 1 before the strike and the note would sound
    // early.
    if (t < 0) return 0;
    constexpr float partials[] = {1.0f, 2.76f, 5.4f, 8.93f};
    constexpr float levels[] = {1.0f, 0.5f, 0.25f, 0.12f};
    float sum = 0;
    // The time constants are 0.5 s divided by k + 1, so 0.5, 0.25, 0.17 and 0.125 s.
    for (int k = 0; k < 4; ++k)
        sum += levels[k] * Sine(hz * partials[k] * t) * std::exp(-t * (k + 1) / 0.5f);
    return sum;
}

// Takes a Noise only to fit the recipe signature; with no draws the clip is the same for any seed.
std::vector<float> Reward(Noise&, int rate) {
    std::vector<float> out = Frames(1.1f, rate);
    constexpr float notes[] = {1046.5f, 1318.5f, 1568.0f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        for (int n = 0; n < 3; ++n) out[i] += Bell(notes[n], t - 0.08f * n);
    }
    Finish(out, rate, 0.7f);
    return out;
}

// A soft square: the first odd harmonics only.
float SoftSquare(float hz, float t) {
    return Sine(hz * t) + Sine(3 * hz * t) / 3 + Sine(5 * hz * t) / 5;
}

std::vector<float> Win(Noise&, int rate) {
    std::vector<float> out = Frames(2.0f, rate);
    constexpr float notes[] = {523.25f, 659.25f, 784.0f, 1046.5f};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        for (int n = 0; n < 4; ++n) {
            float local = t - 0.12f * n;
            // Notes enter 0.12 s apart and ring over one another; one that has not begun must be
            // skipped, as Envelope would give it a negative level.
            if (local >= 0) out[i] += SoftSquare(notes[n], local) * Envelope(local, 0.005f, 0.9f);
        }
    }
    Finish(out, rate, 0.8f);
    return out;
}

std::vector<float> DialogueAlert(Noise&, int rate) {
    std::vector<float> out = Frames(0.35f, rate);
    auto beep = [](float hz, float t, float length) {
        if (t < 0 || t > length) return 0.0f;
        return (Sine(hz * t) + 0.3f * Sine(3 * hz * t)) * Trapezoid(t, length, 0.003f);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        // The first beep ends at 0.09 s, the second runs from 0.14 to 0.28 s, and the rest is
        // silence.
        out[i] = beep(880, t, 0.09f) + beep(1320, t - 0.14f, 0.14f);
    }
    Finish(out, rate, 0.6f);
    return out;
}

// Four chords of two seconds each; every chord rises from and falls to silence, so the clip
// loops without a seam.
std::vector<float> Music(Noise& noise, int rate) {
    constexpr float kChord = 2.0f;
    constexpr float chords[4][4] = {
        {110.0f, 220.0f, 261.63f, 329.63f},   // A minor: bass, then the pad
        {87.31f, 174.61f, 220.0f, 261.63f},   // F
        {130.81f, 196.0f, 261.63f, 329.63f},  // C
        {98.0f, 196.0f, 246.94f, 293.66f},    // G
    };
    float detune[3];
    // Up to 0.3% off pitch, drawn once per pad voice so that its tuning holds through the four
    // chords.
    for (float& d : detune) d = noise.Range(0.997f, 1.003f);
    std::vector<float> out = Frames(4 * kChord, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / float(rate);
        // The cap keeps the index inside the table should the division round up to 4 at the very
        // end.
        int chord = std::min(3, int(t / kChord));
        float local = t - float(chord) * kChord;
        float pad = 0;
        // Phases restart with the chord, where the triangle jumps to its peak; the trapezoid is 0
        // at that moment and hides the jump.
        for (int v = 0; v < 3; ++v) pad += Triangle(chords[chord][v + 1] * detune[v] * local);
        // The bass is struck anew every second, falling from full level to about 0.61.
        float bass = Sine(chords[chord][0] * local) *
                     (0.6f + 0.4f * std::exp(-std::fmod(local, 1.0f) / 0.3f));
        out[i] = (0.25f * pad + 0.5f * bass) * Trapezoid(local, kChord, 0.4f);
    }
    Finish(out, rate, 0.5f);
    return out;
}

}  // namespace

std::vector<AudioClip> SynthesiseGameClips(uint32_t seed, int sampleRate) {
    using Recipe = std::function<std::vector<float>(Noise&, int)>;
    auto gun = [](GunShape shape) { return [shape](Noise& n, int r) { return Gun(n, r, shape); }; };
    // The shape is drawn when the clip is made, from the clip's own stream, so "groan1" and
    // "groan2" differ in length and pitch as well as in noise.
    auto voice = [](VoiceShape (*shape)(Noise&)) {
        return [shape](Noise& n, int r) { return Voice(n, r, shape(n)); };
    };
    // The name also seeds the stream, so renaming a clip changes its noise, while moving a row
    // changes only its place in the result.
    const std::pair<const char*, Recipe> recipes[] = {
        {"shot", gun({0.45f, 0.09f, 6000, 500, 70, 0.6f})},
        {"shotgun", gun({0.7f, 0.16f, 3500, 250, 55, 0.4f})},
        {"sniper", gun({0.9f, 0.2f, 8000, 400, 60, 1.0f})},
        {"pistol", gun({0.3f, 0.06f, 5000, 700, 90, 0.5f})},
        {"swish", Swish},
        {"reload", Reload},
        {"empty", Empty},
        {"explosion", gun({1.6f, 0.45f, 1800, 120, 38, 0.2f})},
        {"footstep1", Footstep},
        {"footstep2", Footstep},
        {"footstep3", Footstep},
        {"footstep4", Footstep},
        {"headshot", Headshot},
        {"groan1", voice(Groan)},
        {"groan2", voice(Groan)},
        {"groan3", voice(Groan)},
        {"death",
         [](Noise& n, int r) {
             return Voice(n, r, {1.4f, 130, 60, 500, 0.5f, 0, 1});
         }},
        {"taunt1", voice(Taunt)},
        {"taunt2", voice(Taunt)},
        {"alert1", voice(Alert)},
        {"alert2", voice(Alert)},
        {"reply1", voice(Reply)},
        {"reply2", voice(Reply)},
        {"click", Click},
        {"reward", Reward},
        {"win", Win},
        {"dialogueAlert", DialogueAlert},
        {"music", Music},
    };
    // Each clip draws from a noise stream of its own, so they are made side by side (start-up
    // waits on them) and still come out the same for a seed.
    std::vector<std::future<std::vector<float>>> samples;
    for (const auto& recipe : recipes) {
        // The tasks refer to the recipe table by reference. That holds because a future from
        // std::async waits for its task when destroyed, and the futures go before the table even
        // if an exception ends this function.
        samples.push_back(std::async(
            std::launch::async, [&recipe, stream = StreamSeed(seed, recipe.first), sampleRate] {
                Noise noise(stream);
                return recipe.second(noise, sampleRate);
            }));
    }
    std::vector<AudioClip> clips;
    // Waits for the clips in table order, whichever finishes first; an exception thrown in a
    // recipe surfaces here.
    for (size_t i = 0; i < samples.size(); ++i)
        clips.push_back({recipes[i].first, sampleRate, samples[i].get()});
    return clips;
}
