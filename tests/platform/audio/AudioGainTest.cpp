/*
 * Checks how loud and on which side a sound is heard. The table calls MixAt directly for the
 * falloff with distance, while the later tests run whole frames with a listener and a speaker and
 * read the resulting gain and pan from the Audio service's voices. Source volume, distance and
 * master volume multiply into the gain, so the expected numbers are products of those.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialMix.h"
#include "support/TestRuntime.h"

namespace {

struct RolloffCase {
    float distance;
    float spatialBlend;
    float gain;
};

void PrintTo(const RolloffCase& c, std::ostream* os) {
    *os << c.distance << " m, spatial blend " << c.spatialBlend;
}

class Rolloff : public testing::TestWithParam<RolloffCase> {};

// Minimum distance 1 m, maximum 10 m, a sound of gain 0.8, the source straight to the right.
TEST_P(Rolloff, FallsInAStraightLineToSilenceAtTheMaximumDistance) {
    const RolloffCase& c = GetParam();
    SpatialMix mix =
        MixAt(0.8f, c.spatialBlend, 1, 10, {c.distance, 0, 0}, Vector3::zero(), Vector3::right());
    EXPECT_NEAR(mix.gain, c.gain, 1e-5);
    // At distance 0 there is no direction to pan towards, so the pan stays centred; elsewhere a
    // source straight to the right pans by the clamped blend.
    EXPECT_NEAR(mix.pan, c.distance > 0 ? Clamp01(c.spatialBlend) : 0.0f, 1e-5);
}

// At 5.5 m the falloff is (10 - 5.5) / (10 - 1) = 0.5, and 0.8 * 0.5 = 0.4. With blend 0.5 at 10
// m, half of the flat 0.8 and half of the silent positional gain also give 0.4.
INSTANTIATE_TEST_SUITE_P(AudioGain, Rolloff,
                         testing::Values(RolloffCase{0, 1, 0.8f},     // on the listener
                                         RolloffCase{0.5f, 1, 0.8f},  // inside the minimum distance
                                         RolloffCase{1, 1, 0.8f},
                                         RolloffCase{5.5f, 1, 0.4f},  // half way
                                         RolloffCase{10, 1, 0}, RolloffCase{40, 1, 0},
                                         RolloffCase{40, 0, 0.8f},  // a flat sound ignores distance
                                         RolloffCase{10, 0.5f, 0.4f},  // half positional
                                         RolloffCase{10, 3, 0}));      // blend clamped to 1

// Members are built in this order: the runtime has to exist before the service and the objects
// made from it. The speaker stands half way down its falloff at volume 0.5, so the starting gain
// is 0.25.
struct Fixture {
    TestRuntime rt;
    Audio& audio = rt->AddService<Audio>();
    AudioClip clip = FlatClip(2.0f);
    SceneObject& ears = rt->CreateObject("Ears");
    AudioSource& source = rt->CreateObject("Speaker").AddComponent<AudioSource>();

    Fixture() {
        ears.AddComponent<AudioListener>();
        source.clip = &clip;
        source.volume = 0.5f;
        source.spatialBlend = 1;
        source.maxDistance = 10;
        source.transform().SetPosition({5.5f, 0, 0});
        source.Play();
    }
    // Changes to the scene reach the voices when a frame runs, so one is run before reading. The
    // reference is into the service's list and is best used at once; at(0) throws if nothing
    // plays.
    const AudioVoice& Heard() {
        rt.Frames(1);
        return audio.voices().at(0);
    }
};

TEST(AudioGain, IsHeardFromTheListenersPlaceAndFacing) {
    Fixture f;
    EXPECT_NEAR(f.Heard().gain, 0.25f, 1e-5);
    EXPECT_NEAR(f.Heard().pan, 1.0f, 1e-5);
    // Half a turn about the vertical axis puts the speaker, which has not moved, on the listener's
    // left.
    f.ears.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(f.Heard().pan, -1.0f, 1e-5);
    // The listener now stands on the speaker, so the falloff is 1 and only the source volume of
    // 0.5 remains.
    f.ears.transform().SetPosition({5.5f, 0, 0});
    EXPECT_NEAR(f.Heard().gain, 0.5f, 1e-5);
}

TEST(AudioGain, MasterVolumeScalesEverySoundAndZeroSilencesThemAcrossScenes) {
    Fixture f;
    f.source.spatialBlend = 0;
    AudioListener::SetVolume(*f.rt, 0.5f);
    EXPECT_NEAR(f.Heard().gain, 0.25f, 1e-5);

    AudioListener::SetVolume(*f.rt, 0);
    EXPECT_EQ(f.Heard().gain, 0.0f);
    EXPECT_TRUE(f.source.isPlaying()) << "silenced, not stopped";

    // Values above 1 are clamped, so 7 reads back as 1.
    AudioListener::SetVolume(*f.rt, 7);
    EXPECT_EQ(AudioListener::volume(*f.rt), 1.0f);
    AudioListener::SetVolume(*f.rt, 0);
    // An empty scene is enough, because the master volume must outlast the objects of the scene it
    // was set in.
    f.rt->RegisterScene(1, "Menu", [](Runtime&) {});
    f.rt->LoadSceneNow(1);
    EXPECT_EQ(AudioListener::volume(*f.rt), 0.0f);
}

TEST(AudioGain, WithoutAListenerSoundsPlayOnButAreSilentAndThatIsLoggedOnce) {
    Fixture f;
    f.rt->Destroy(f.ears);
    // Several frames run without a listener so that a message logged per frame would show up as a
    // count above one.
    f.rt.Frames(3);
    ASSERT_EQ(f.audio.voices().size(), 1u);
    EXPECT_EQ(f.audio.voices()[0].gain, 0.0f);
    EXPECT_EQ(std::count_if(f.rt.logLines.begin(), f.rt.logLines.end(),
                            [](const std::string& l) {
                                return l.find("no active AudioListener") != std::string::npos;
                            }),
              1);
}

}  // namespace
