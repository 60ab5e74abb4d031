/*
 * Checks the sounds the game makes for itself and the library that hands them out by name.
 * SynthesiseGameClips is called directly to compare seeds and to measure the samples, while
 * ClipLibrary is asked for names through Find. A missing name gives a null pointer and a log line,
 * which a sink collects for counting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesiser.h"
#include "platform/runtime/Log.h"

namespace {

TEST(ClipLibrary, TheSameSeedMakesTheSameSoundsAndAnotherSeedOtherOnes) {
    std::vector<AudioClip> a = SynthesiseGameClips(7);
    std::vector<AudioClip> b = SynthesiseGameClips(7);
    std::vector<AudioClip> c = SynthesiseGameClips(8);
    ASSERT_EQ(a.size(), b.size());
    // Comparing by index also fixes the order of the clips, not just their content; the sizes were
    // asserted equal first, so b[i] exists.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
    }
    // Only these clips are required to change with the seed; the test makes no demand on the
    // others.
    for (const char* noisy : {"shot", "footstep1", "groan1"}) {
        auto named = [&](const std::vector<AudioClip>& clips) {
            return std::find_if(clips.begin(), clips.end(),
                                [&](const AudioClip& k) { return k.name == noisy; });
        };
        EXPECT_NE(named(a)->samples, named(c)->samples) << noisy;
    }
}

TEST(ClipLibrary, VariantsDifferFromEachOther) {
    Log log(false);
    ClipLibrary library(log);
    for (auto [x, y] :
         {std::pair{"footstep1", "footstep2"}, {"groan1", "groan3"}, {"taunt1", "taunt2"}}) {
        // Both lookups are asserted before the next line dereferences their results.
        ASSERT_TRUE(library.Find(x) && library.Find(y));
        EXPECT_NE(library.Find(x)->samples, library.Find(y)->samples) << x << " and " << y;
    }
}

TEST(ClipLibrary, EveryClipIsAudibleAndWithinRange) {
    for (const AudioClip& clip : SynthesiseGameClips(1, 22050)) {
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.sampleRate, 22050);
        EXPECT_GT(clip.length(), 0.02f);
        EXPECT_LT(clip.length(), 10.0f);
        float peak = 0;
        bool finite = true;
        for (float s : clip.samples) {
            // Finiteness is tracked on its own because fmax ignores a NaN operand, so a NaN sample
            // would leave the peak looking normal.
            finite = finite && std::isfinite(s);
            peak = std::fmax(peak, std::fabs(s));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // A clip that stopped at a high level would jump to silence, and that jump is heard as a
        // click.
        EXPECT_LT(std::fabs(clip.samples.back()), 0.01f) << "ends without a click";
    }
}

TEST(ClipLibrary, FindsTheGamesClipsAndLogsAMissingNameOnce) {
    Log log(false);
    std::vector<std::string> lines;
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
    ClipLibrary library(log);
    for (const char* name : {"shot", "footstep4", "groan3", "taunt2", "alert2", "click", "reward",
                             "win", "dialogueAlert", "music"}) {
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    // Checked before the failing lookups so that the single line counted below can only come from
    // them.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(library.Find("kazoo"), nullptr);
    EXPECT_EQ(library.Find("kazoo"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"kazoo\""), std::string::npos);
}

}  // namespace
