#include "exchange/WaveRecorder.h"

#include "tests/exchange/FakeAudioBackend.h"

#include <gtest/gtest.h>

namespace {

QByteArray Samples(int n, int from)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        const int16_t v = int16_t(from + i);
        bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    return bytes;
}

struct Unit {
    FakeAudioBackend* audio;
    std::unique_ptr<WaveRecorder> sound;
};

Unit MakeUnit()
{
    auto audio = std::make_unique<FakeAudioBackend>();
    FakeAudioBackend* seen = audio.get();
    return {seen, std::make_unique<WaveRecorder>(std::move(audio))};
}

} // namespace

TEST(WaveRecorder, ARecordedLessonPlaysItsSamplesInOrder)
{
    Unit u = MakeUnit();
    u.sound->Record();
    EXPECT_EQ(u.sound->GetState(), kSoundRecording);
    EXPECT_EQ(u.audio->inputFormat.samplesPerSec, 8000u);
    EXPECT_EQ(u.audio->inputFormat.blockAlign, 2);
    u.audio->Feed(Samples(3000, 0));     // more than one 4096-byte block
    u.audio->Feed(Samples(1000, 3000));
    u.audio->Hold(Samples(500, 4000));
    u.sound->Stop();
    u.sound->Play();
    ASSERT_EQ(u.audio->played.size(), 1u);
    EXPECT_EQ(u.audio->played[0], Samples(4500, 0));
    EXPECT_EQ(u.audio->outputFormat, u.audio->inputFormat);
    EXPECT_EQ(u.sound->GetState(), kSoundPlaying);
}

TEST(WaveRecorder, PlayDuringARecordingEndsItAndPlaysIt)
{
    Unit u = MakeUnit();
    u.sound->Record();
    u.audio->Feed(Samples(10, 5));
    u.sound->Play();
    EXPECT_FALSE(u.audio->Recording());
    ASSERT_EQ(u.audio->played.size(), 1u);
    EXPECT_EQ(u.audio->played[0], Samples(10, 5));
}

TEST(WaveRecorder, RecordWhilePlayingStopsThePlayingFirst)
{
    Unit u = MakeUnit();
    u.sound->Record();
    u.audio->Feed(Samples(10, 0));
    u.sound->Stop();
    u.sound->Play();
    EXPECT_TRUE(u.audio->active);
    u.sound->Record();
    EXPECT_FALSE(u.audio->active);
    EXPECT_TRUE(u.audio->Recording());
    u.sound->Record(); // already recording: nothing
    EXPECT_EQ(u.sound->GetState(), kSoundRecording);
}

TEST(WaveRecorder, WithoutARecordingDeviceItDisablesItselfForGood)
{
    Unit u = MakeUnit();
    u.audio->hasInput = false;
    u.sound->Record();
    EXPECT_FALSE(u.sound->IsEnabled());
    u.audio->hasInput = true;
    u.sound->Record();
    u.sound->Play();
    EXPECT_FALSE(u.audio->Recording());
    EXPECT_TRUE(u.audio->played.empty());
    u.sound->Stop();
    EXPECT_EQ(u.sound->GetState(), kSoundIdle);
}

TEST(WaveRecorder, WithoutAnOutputItStaysEnabledAndSilent)
{
    Unit u = MakeUnit();
    u.audio->hasOutput = false;
    u.sound->Stop(); // nothing open: only the state
    EXPECT_EQ(u.sound->GetState(), kSoundIdle);
    u.sound->Record();
    u.audio->Feed(Samples(4, 0));
    u.sound->Play();
    EXPECT_TRUE(u.sound->IsEnabled());
    EXPECT_TRUE(u.audio->played.empty());
    EXPECT_EQ(u.sound->GetWave().GetNumSamples(), 4);
}
