/*
 * Checks how an AudioSource starts, holds, loops and ends its sounds, as seen through isPlaying
 * and the voices of the Audio service. Tests set up the source, call Play or PlayOneShot, and then
 * advance the runtime in steps of 0.1 s, so a one-second clip spans ten steps at normal speed.
 * Voices move on only as frames run, which is why a Run usually comes between an action and a look
 * at the voice list. The clips belong to the fixture or the test, and the source only points at
 * them.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/TestRuntime.h"

namespace {

// The source is created through rt and uses the service, so both are declared before it. The
// listener is added so that the missing-listener case does not come into play here.
struct Fixture {
    TestRuntime rt;
    Audio& audio = rt->AddService<Audio>();
    AudioClip second = FlatClip(1.0f);
    AudioSource& source = rt->CreateObject("Speaker").AddComponent<AudioSource>();

    Fixture() { rt->CreateObject("Ears").AddComponent<AudioListener>(); }
    // Frames at 0.1 s of real time, so seconds count cleanly.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt->Frame(0.1);
    }
};

struct DurationCase {
    float pitch;
    float timeScale;
    bool ignoreTimeScale;
    float realSeconds;  // how long the one-second clip lasts
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << ", time scale " << c.timeScale
        << (c.ignoreTimeScale ? " ignored" : "");
}

class PlayDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(PlayDuration, LastsTheClipsLengthOverPitchInTheTimeItRunsOn) {
    const DurationCase& c = GetParam();
    Fixture f;
    f.rt->time.timeScale = c.timeScale;
    f.source.pitch = c.pitch;
    f.source.ignoreTimeScale = c.ignoreTimeScale;
    f.source.clip = &f.second;
    f.source.Play();
    // Adding 0.5 before the cast rounds to the nearest frame count, for example 0.5 s to 5 frames.
    // The source must still play after 4 and be done after 6, which leaves a frame either way for
    // rounding in the summed times.
    int frames = int(c.realSeconds / 0.1f + 0.5f);
    f.Run(frames - 1);
    EXPECT_TRUE(f.source.isPlaying()) << "ended early";
    f.Run(2);
    EXPECT_FALSE(f.source.isPlaying()) << "still playing";
    EXPECT_TRUE(f.audio.voices().empty());
}

INSTANTIATE_TEST_SUITE_P(AudioSource, PlayDuration,
                         testing::Values(DurationCase{1, 1, false, 1.0f},
                                         DurationCase{2, 1, false, 0.5f},
                                         DurationCase{0.5f, 1, false, 2.0f},
                                         DurationCase{1, 0.5f, false, 2.0f},   // slow motion
                                         DurationCase{1, 0.5f, true, 1.0f}));  // interface sound

TEST(AudioSource, ATimeScaleOfZeroFreezesSoundsInPlaceUnlessTheyIgnoreIt) {
    Fixture f;
    f.source.clip = &f.second;
    f.source.Play();
    AudioSource& ui = f.rt->CreateObject("Clicks").AddComponent<AudioSource>();
    ui.ignoreTimeScale = true;
    ui.PlayOneShot(&f.second);
    // Both one-second sounds are half way through when time stops.
    f.Run(5);
    f.rt->time.timeScale = 0;
    // Two seconds of real time pass: the interface sound finishes its second half and leaves, so
    // the one voice left is the frozen one.
    f.Run(20);
    ASSERT_EQ(f.audio.voices().size(), 1u);
    EXPECT_EQ(f.audio.voices()[0].rate, 0.0f) << "held silent, not running on";
    EXPECT_TRUE(f.source.isPlaying());
    f.rt->time.timeScale = 1;
    // The frozen clip resumes at 0.5 s, stands at 0.9 s after four frames and is past its end
    // after six.
    f.Run(4);
    EXPECT_TRUE(f.source.isPlaying());
    f.Run(2);
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSource, OneShotsLayOverTheMainClipAndStopEndsEverySound) {
    Fixture f;
    AudioClip shortClip = FlatClip(0.3f);
    f.source.PlayOneShot(&shortClip, 0.5f);
    EXPECT_FALSE(f.source.isPlaying()) << "one-shots are not the main clip";
    f.source.clip = &f.second;
    f.source.Play();
    f.source.PlayOneShot(&shortClip);
    f.Run(1);
    // Two one-shots and the main clip; starting the main clip did not cut off the one-shot already
    // under way.
    EXPECT_EQ(f.audio.voices().size(), 3u);
    // Four frames make 0.4 s, past the 0.3 s of the one-shots but well within the main clip.
    f.Run(3);
    EXPECT_EQ(f.audio.voices().size(), 1u) << "the one-shots ran out";

    // A fresh one-shot is started so that Stop has both kinds of sound to end.
    f.source.PlayOneShot(&shortClip);
    f.source.Stop();
    f.Run(1);
    EXPECT_FALSE(f.source.isPlaying());
    EXPECT_TRUE(f.audio.voices().empty());
}

TEST(AudioSource, PauseHoldsEverySoundAndPlayStartsOverWithANewVoice) {
    Fixture f;
    f.source.clip = &f.second;
    f.source.Play();
    f.Run(3);
    uint64_t first = f.audio.voices().at(0).id;
    f.source.Pause();
    // Three seconds is longer than the clip, so a pause that let time run on would have ended the
    // voice.
    f.Run(30);
    EXPECT_FALSE(f.source.isPlaying());
    ASSERT_EQ(f.audio.voices().size(), 1u);
    EXPECT_NEAR(f.audio.voices()[0].position, 0.3f, 1e-4);
    f.source.UnPause();
    f.Run(2);
    EXPECT_NEAR(f.audio.voices().at(0).position, 0.5f, 1e-4);

    f.source.Play();
    f.Run(1);
    // Starting over yields a new voice id, so the restarted sound can be told from the one it
    // replaces even though source and clip are the same.
    EXPECT_NE(f.audio.voices().at(0).id, first);
    EXPECT_NEAR(f.audio.voices()[0].position, 0.1f, 1e-6) << "started over";
}

TEST(AudioSource, ALoopingClipRunsOnUntilStopped) {
    Fixture f;
    f.source.clip = &f.second;
    f.source.loop = true;
    f.source.Play();
    f.Run(35);
    EXPECT_TRUE(f.source.isPlaying());
    // After 3.5 s the one-second clip has wrapped three times and stands at 0.5 s. The tolerance
    // is wider than above because more steps have been summed.
    EXPECT_NEAR(f.audio.voices().at(0).position, 0.5f, 1e-3);
    f.source.Stop();
    EXPECT_FALSE(f.source.isPlaying());
}

TEST(AudioSource, EnablingPlaysOnAwakeAndDisablingOrHidingStops) {
    Fixture f;
    SceneObject& music = f.rt->CreateObject("BackgroundMusic");
    // The object is made inactive before the source is added, so neither adding it nor the later
    // Play can start a sound.
    music.SetActive(false);
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = &f.second;
    source.loop = true;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive object plays nothing";

    music.SetActive(true);
    // The refused Play is not what starts the sound here: becoming active does, because
    // playOnAwake is on by default.
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    music.SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    // With playOnAwake off, the same activation that started the music above leaves it silent.
    source.playOnAwake = false;
    music.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, WithoutAnAudioServiceNothingPlaysAndThatIsLoggedOnce) {
    TestRuntime rt;
    AudioClip clip = FlatClip(1.0f);
    AudioSource& source = rt->CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = &clip;
    source.Play();
    // A second attempt by another route checks that the message is shared between Play and
    // PlayOneShot rather than logged by each.
    source.PlayOneShot(&clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(std::count_if(rt.logLines.begin(), rt.logLines.end(),
                            [](const std::string& l) {
                                return l.find("no Audio service") != std::string::npos;
                            }),
              1);
}

TEST(AudioSource, ADestroyedSourceLeavesTheMix) {
    Fixture f;
    f.source.clip = &f.second;
    f.source.Play();
    f.Run(1);
    // Destroying the object ends the use of f.source, so from here on only the service's voice
    // list is read.
    f.rt->Destroy(f.source.gameObject());
    f.Run(2);
    EXPECT_TRUE(f.audio.voices().empty());
}

}  // namespace
