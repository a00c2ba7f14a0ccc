/*
 * Plays clips through an AudioSource in a test world and checks what the headless backend recorded
 * of them. A test sets up the source, lets frames pass, then reads through recorder() which clips
 * started, ended by themselves or were stopped. Clip lengths run in game time at 60 frames a
 * second, so the step counts decide whether a clip is still playing.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::HeadlessAudioBackend::Record::Kind;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = &w->CreateObject("Main Camera").Attach<engine::AudioSource>();
        source->volume = 0.8f;
    }
    engine::HeadlessAudioBackend& recorder() { return w->GetSystem<engine::AudioSystem>().headless(); }

    test::TestWorld w;
    engine::AudioSource* source = nullptr;
    const engine::AudioClip click{"menu_click", 0.25f};
    const engine::AudioClip summer{"summer_loop", 2.0f};
};

TEST_F(AudioTest, OneShotIsRecordedWithItsVolumeAndTime) {
    w.Step(6);
    engine::SoundReceiver::SetVolume(w.world(), 0.5f);
    source->PlayOnce(click, 0.5f);
    ASSERT_EQ(recorder().Played().size(), 1u);
    const engine::AudioPlayback p = recorder().Played()[0];
    EXPECT_EQ(p.clip, "menu_click");
    EXPECT_EQ(p.source, "Main Camera");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FALSE(p.loop);
    // The recorded volume is the source's 0.8 times the call's 0.5. The listener's 0.5 enters only
    // in the effective volume, which gives 0.2.
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_FLOAT_EQ(p.effectiveVolume(), 0.2f);
    EXPECT_NEAR(p.time, 0.1, 1e-9);
}

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthInGameTime) {
    source->clip = click;
    source->Play();
    w.Step(14);  // 0.233 s
    EXPECT_TRUE(source->isPlaying());
    // The fifteenth frame brings the time to 0.25 s, exactly the clip's length, and that already
    // ends it.
    w.Step(1);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(recorder().records().size(), 2u);
    EXPECT_EQ(recorder().records()[1].kind, Kind::End);
    EXPECT_FALSE(recorder().IsPlaying("menu_click"));
}

TEST_F(AudioTest, LoopPlaysOnUnderOneShotsUntilStopped) {
    source->clip = summer;
    source->loop = true;
    source->Play();
    source->PlayOnce(click);
    // Five seconds: past the loop's 2 s length twice over, and long after the 0.25 s one-shot is
    // done.
    w.Step(300);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_TRUE(recorder().IsPlaying("summer_loop"));
    source->Stop();
    EXPECT_FALSE(recorder().IsPlaying("summer_loop"));
    EXPECT_EQ(recorder().records().back().kind, Kind::Stop);
}

TEST_F(AudioTest, PlayRestartsTheClipAndDisablingSilencesEverything) {
    source->clip = summer;
    source->Play();
    source->Play();
    // Both starts are counted, but the second Play replaced the first, so one clip is playing.
    EXPECT_EQ(recorder().PlayCount("summer_loop"), 2u);
    EXPECT_EQ(recorder().Playing().size(), 1u);
    source->PlayOnce(click);
    source->SetEnabled(false);
    EXPECT_TRUE(recorder().Playing().empty());
    source->PlayOnce(click);  // a disabled source plays nothing
    EXPECT_EQ(recorder().PlayCount("menu_click"), 1u);
}

TEST(AudioListenerVolume, IsClampedAndPerWorld) {
    test::TestWorld a, b;
    // Clamped to 1. The other world keeps its own 0.25, which a volume shared between worlds could
    // not do.
    engine::SoundReceiver::SetVolume(a.world(), 1.5f);
    engine::SoundReceiver::SetVolume(b.world(), 0.25f);
    EXPECT_FLOAT_EQ(engine::SoundReceiver::volume(a.world()), 1.0f);
    EXPECT_FLOAT_EQ(engine::SoundReceiver::volume(b.world()), 0.25f);
    EXPECT_FLOAT_EQ(b->GetSystem<engine::AudioSystem>().headless().masterVolume(), 0.25f);
}

}  // namespace
