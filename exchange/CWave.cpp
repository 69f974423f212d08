/*
 * Holds PCM sound in memory and converts it to and from WAV bytes. CWave pairs a format with a
 * CWaveBuffer; the format comes first, since SetSamples counts samples by its blockAlign. Store
 * writes the header fields in file order, and Load reads them in the same order into local
 * variables, so that a failure leaves the wave as it was.
 */
#include "exchange/CWave.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

void PutU16(QByteArray& out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void PutU32(QByteArray& out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Reads exactly n bytes; false at the end of the device.
bool ReadExactly(QIODevice& device, char* into, qint64 n)
{
    qint64 got = 0;
    while (got < n) {
        // A device may return fewer bytes than asked, so reading goes on; 0 or less means the end
        // or an error.
        const qint64 r = device.read(into + got, n - got);
        if (r <= 0)
            return false;
        got += r;
    }
    return true;
}

bool ReadTag(QIODevice& device, const char* tag, qint64 n)
{
    char b[8];
    return ReadExactly(device, b, n) && std::memcmp(b, tag, size_t(n)) == 0;
}

template <typename T>
bool ReadLe(QIODevice& device, T& value)
{
    char b[sizeof(T)];
    if (!ReadExactly(device, b, sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(b);
    return true;
}

} // namespace

void CWaveBuffer::Allocate(int32_t count, int32_t size)
{
    sampleCount = std::max(count, 0);
    sampleSize = std::max(size, 0);
    data = QByteArray(qsizetype(sampleCount) * sampleSize, '\0');
}

void CWaveBuffer::CopyBuffer(const char* source, int32_t count, int32_t size)
{
    if (data.isEmpty())
        Allocate(count, size);
    const int32_t n = std::min(count, sampleCount);
    if (qsizetype(size) * n <= 0)
        return;
    data.fill('\0');
    std::memcpy(data.data(), source, size_t(size) * size_t(n));
}

CWave::CWave() = default;

void CWave::BuildFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample)
{
    format = WaveFormat();
    format.channels = channels;
    format.samplesPerSec = samplesPerSec;
    format.bitsPerSample = bitsPerSample;
    format.blockAlign = uint16_t(channels * bitsPerSample / 8);
    // Multiplied in 64 bits so that a high rate does not wrap before the shift. 44100 Hz with 2
    // channels of 16 bits gives 1411200 >> 3 = 176400, and a blockAlign of 4.
    format.avgBytesPerSec = uint32_t((uint64_t(samplesPerSec) * channels * bitsPerSample) >> 3);
    buffer.Allocate(0, format.blockAlign);
}

void CWave::SetSamples(const QByteArray& bytes)
{
    const int32_t align = format.blockAlign;
    // 10 bytes at a blockAlign of 4 make 2 samples and drop 2 bytes; a blockAlign of 0 makes none
    // instead of dividing by zero.
    const int32_t count = align > 0 ? int32_t(bytes.size() / align) : 0;
    buffer.Allocate(count, align);
    if (count > 0)
        std::memcpy(buffer.GetBuffer(), bytes.constData(), size_t(count) * size_t(align));
}

bool CWave::Store(QIODevice& device) const
{
    const uint32_t dataSize = uint32_t(GetBufferLength());
    QByteArray header;
    header.reserve(kWaveHeaderBytes);
    header.append("RIFF", 4);
    // The RIFF size counts what follows it: 36 more header bytes and the samples, so 1000 bytes of
    // samples give 1036.
    PutU32(header, dataSize + 36);
    header.append("WAVEfmt ", 8);
    PutU32(header, 16);
    PutU16(header, format.formatTag);
    PutU16(header, format.channels);
    PutU32(header, format.samplesPerSec);
    PutU32(header, format.avgBytesPerSec);
    PutU16(header, format.blockAlign);
    PutU16(header, format.bitsPerSample);
    header.append("data", 4);
    PutU32(header, dataSize);
    return device.write(header) == header.size() && device.write(buffer.Bytes()) == buffer.Bytes().size();
}

bool CWave::Load(QIODevice& device)
{
    WaveFormat read;
    uint32_t skipped = 0, dataSize = 0;
    // The chain stops at the first mismatch. skipped takes the two chunk sizes unchecked; a format
    // chunk longer than 16 bytes is turned away by the tag test where "data" is expected.
    if (!ReadTag(device, "RIFF", 4) || !ReadLe(device, skipped) || !ReadTag(device, "WAVEfmt ", 8) ||
        !ReadLe(device, skipped) || !ReadLe(device, read.formatTag) || !ReadLe(device, read.channels) ||
        !ReadLe(device, read.samplesPerSec) || !ReadLe(device, read.avgBytesPerSec) ||
        !ReadLe(device, read.blockAlign) || !ReadLe(device, read.bitsPerSample) || !ReadTag(device, "data", 4) ||
        !ReadLe(device, dataSize))
        return false;
    // No sample size gives no sample count; a size past the file's end promises samples
    // that are not there.
    if (read.blockAlign == 0)
        return false;
    // Checked before the samples are allocated. A sequential device cannot tell its full remaining
    // length, so there ReadExactly finds the shortage.
    if (dataSize > uint32_t(std::numeric_limits<int32_t>::max()) ||
        (!device.isSequential() && qint64(dataSize) > device.bytesAvailable()))
        return false;
    const int32_t count = int32_t(dataSize / read.blockAlign);
    QByteArray samples(qsizetype(count) * read.blockAlign, '\0');
    if (!ReadExactly(device, samples.data(), samples.size()))
        return false;
    // The format must be in place before SetSamples, which divides by its blockAlign.
    format = read;
    SetSamples(samples);
    return true;
}
