#include "exchange/TextToSpeech.h"

#include "tests/exchange/FakeAudioBackend.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Samples that say which text they are.
SpeechSamples Marked(const QString& text)
{
    SpeechSamples s;
    s.format.channels = 1;
    s.format.samplesPerSec = 16000;
    s.format.bitsPerSample = 16;
    s.format.blockAlign = 2;
    s.format.avgBytesPerSec = 32000;
    s.bytes = text.toUtf8();
    return s;
}

} // namespace

TEST(TextToSpeech, TextsSpokenWhileOneIsReadFollowItInOrder)
{
    auto output = std::make_unique<FakeAudioBackend>();
    FakeAudioBackend& device = *output;
    SpeechVoice voice(std::move(output), &Marked, false);
    voice.Speak(QStringLiteral("first"));
    voice.Speak(QStringLiteral("second"));
    voice.Speak(QStringLiteral("  ")); // nothing to say: nothing queued
    voice.Speak(QStringLiteral("third"));
    ASSERT_EQ(device.played.size(), 1u);
    EXPECT_EQ(voice.Waiting(), 2);
    voice.Pump(); // still reading the first
    EXPECT_EQ(device.played.size(), 1u);
    device.active = false; // the first is done
    voice.Pump();
    device.active = false;
    voice.Pump();
    ASSERT_EQ(device.played.size(), 3u);
    EXPECT_EQ(device.played[0], QByteArray("first"));
    EXPECT_EQ(device.played[1], QByteArray("second"));
    EXPECT_EQ(device.played[2], QByteArray("third"));
    EXPECT_EQ(voice.Waiting(), 0);

    // Without a sound output the texts are dropped, silently.
    auto mute = std::make_unique<FakeAudioBackend>();
    mute->hasOutput = false;
    SpeechVoice silent(std::move(mute), &Marked, false);
    silent.Speak(QStringLiteral("lost"));
    EXPECT_EQ(silent.Waiting(), 0);
}

TEST(TextToSpeech, TheEngineMakesSamplesOfAText)
{
    const SpeechSamples said = SynthesizeSpeech(QStringLiteral("Good morning"));
    if (said.bytes.isEmpty())
        GTEST_SKIP() << "no speech engine or voice data installed";
    EXPECT_EQ(said.format.bitsPerSample, 16);
    EXPECT_EQ(said.format.channels, 1);
    EXPECT_GT(said.format.samplesPerSec, 8000u);
    // Well over a third of a second of sound, and not silence.
    EXPECT_GT(said.bytes.size(), qsizetype(said.format.avgBytesPerSec / 3));
    const auto* samples = reinterpret_cast<const int16_t*>(said.bytes.constData());
    int loud = 0;
    for (qsizetype i = 0; i < said.bytes.size() / 2; ++i)
        loud += std::abs(samples[i]) > 1000;
    EXPECT_GT(loud, 100);
    EXPECT_FALSE(SynthesizeSpeech(QString::fromUtf8("你好")).bytes.isEmpty());
    EXPECT_TRUE(SynthesizeSpeech(QStringLiteral("   ")).bytes.isEmpty());
}
