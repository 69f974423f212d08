/*
 * Checks storing, loading, playing and recording of waves without a sound card. The samples are a
 * counting ramp, so a lost, repeated or shifted sample shows up in the compared bytes. Files are
 * written and read through buffers in memory, while playing and recording go through a
 * FakeAudioBackend that notes what is played and passes on what the test feeds it. A CWaveOut or
 * CWaveIn gets its wave and device first and is opened before Play or Record.
 */
#include "exchange/CWave.h"

#include "exchange/WaveAudio.h"
#include "tests/TestSupport.h"
#include "tests/exchange/FakeAudioBackend.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// n 16-bit samples 0, 1, 2 ... (little-endian).
QByteArray Ramp(int n, int from = 0)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        // Ramp(2, 7) gives 07 00 08 00; a value past 65535 would wrap round to 0.
        const uint16_t v = uint16_t(from + i);
        bytes.append(char(v & 0xFF)).append(char(v >> 8));
    }
    return bytes;
}

CWave LessonWave(int n)
{
    CWave wave;
    // One channel of 16 bits makes two bytes a sample, so n samples are 2n bytes of data.
    wave.BuildFormat(1, 8000, 16);
    wave.SetSamples(Ramp(n));
    return wave;
}

QByteArray Stored(const CWave& wave)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(wave.Store(buffer));
    return buffer.data();
}

bool LoadFrom(const QByteArray& bytes, CWave& wave)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return wave.Load(buffer);
}

} // namespace

TEST(CWave, WavOfNLessonSamplesIs44Plus2NBytesAsWrittenByHand)
{
    const QByteArray bytes = Stored(LessonWave(3));
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42, the 2A in the header below.
    EXPECT_EQ(bytes.size(), 44 + 2 * 3);
    EXPECT_EQ(bytes.toHex(' '), (HexBytes("52494646 2A000000 57415645 666D7420 10000000") // RIFF, 6 + 36, WAVEfmt , 16
                                 + HexBytes("0100 0100 401F0000 803E0000 0200 1000")       // PCM, 1 ch, 8000, 16000, 2, 16
                                 + HexBytes("64617461 06000000 0000 0100 0200"))           // data, 6 bytes, samples
                                    .toHex(' '));
    for (int n : {0, 1, 4097}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Stored(LessonWave(n)).size(), 44 + 2 * n);
    }
}

TEST(CWave, ReadsItsOwnFormBackAndRefusesEverythingElse)
{
    CWave read;
    ASSERT_TRUE(LoadFrom(Stored(LessonWave(5)), read));
    EXPECT_EQ(read.GetFormat(), LessonWave(5).GetFormat());
    EXPECT_EQ(QByteArray(read.GetBuffer(), read.GetBufferLength()), Ramp(5));

    const QByteArray good = Stored(LessonWave(5));
    struct Case { const char* what; QByteArray bytes; };
    QByteArray alignZero = good;
    // The header's numbers lie low byte first: the block align starts at byte 32, the data size at
    // byte 40. Setting byte 43, the highest, turns the size 10 into 0xFF00000A.
    alignZero[32] = 0;
    QByteArray beyond = good;
    beyond[40] = char(0x40); // 64 bytes promised, 10 there
    QByteArray huge = good;
    huge[43] = char(0xFF);
    QByteArray otherTag = good;
    otherTag[36] = 'L'; // a "LIST" chunk before the data
    const Case cases[] = {
        {"block align 0", alignZero},
        {"data beyond the file", beyond},
        {"a data size of 4 GB", huge},
        {"another chunk before the data", otherTag},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"cut in the header", good.left(30)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWave wave = LessonWave(2);
        EXPECT_FALSE(LoadFrom(c.bytes, wave));
        EXPECT_EQ(wave.GetNumSamples(), 2); // unchanged
    }
}

TEST(CWaveBuffer, CopyKeepsTheBlockSizeAndZeroFillsTheRest)
{
    CWaveBuffer block;
    block.Allocate(4, 2);
    // Two samples fill 4 of the block's 8 bytes; the other 4 must be zeroed, or old sound would
    // stay in them.
    block.CopyBuffer(Ramp(2, 7).constData(), 2, 2);
    EXPECT_EQ(block.Bytes(), Ramp(2, 7) + QByteArray(4, '\0'));
    block.CopyBuffer(Ramp(9).constData(), 9, 2); // only four fit
    EXPECT_EQ(block.Bytes(), Ramp(4));
}

TEST(CWaveOut, PlaysTheRangeAskedForWithinTheSound)
{
    FakeAudioBackend audio;
    CWaveOut out;
    out.SetWave(LessonWave(10));
    out.SetDevice(CWaveDevice(&audio));
    ASSERT_TRUE(out.Open());
    struct Case { int from, to; bool played; QByteArray bytes; };
    // A start of -1 means the beginning and an end of -1 the end of the sound. The end itself is
    // not played: 2 to 5 gives samples 2, 3 and 4.
    const Case cases[] = {
        {-1, -1, true, Ramp(10)},
        {2, 5, true, Ramp(3, 2)},
        {8, 100, true, Ramp(2, 8)}, // past the end: up to the end
        {10, -1, false, {}},        // from the end: nothing
        {5, 5, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        audio.played.clear();
        EXPECT_EQ(out.Play(c.from, c.to), c.played);
        EXPECT_EQ(audio.played.empty() ? QByteArray() : audio.played.front(), c.bytes);
    }
    CWaveOut empty;
    CWave none;
    none.BuildFormat(1, 8000, 16);
    empty.SetWave(none);
    empty.SetDevice(CWaveDevice(&audio));
    ASSERT_TRUE(empty.Open());
    EXPECT_FALSE(empty.Play(-1, -1));
}

TEST(CWaveIn, RecordsWholeBlocksInOrderAndDropsAPartialSample)
{
    FakeAudioBackend audio;
    CWaveIn in;
    in.SetWave(LessonWave(0));
    in.SetDevice(CWaveDevice(&audio));
    ASSERT_TRUE(in.Open());
    ASSERT_TRUE(in.Record(8));
    audio.Feed(Ramp(3));     // 6 bytes: not yet a block
    audio.Feed(Ramp(3, 3));  // 12: one block of 8 bytes
    // Four bytes were left over from the first block. With these five they make 9: a second block
    // of 8, and the odd byte "x" is dropped.
    audio.Hold(Ramp(2, 6) + QByteArray(1, 'x')); // held at the stop, with half a sample
    ASSERT_TRUE(in.Stop());
    ASSERT_EQ(in.GetBlocks().size(), 2u);
    EXPECT_EQ(in.GetBlocks()[0]->GetNumSamples(), 4);
    EXPECT_EQ(in.RecordedBytes(), Ramp(8));
    ASSERT_TRUE(in.Record(8)); // a new recording clears the old one
    EXPECT_TRUE(in.GetBlocks().empty());
}
