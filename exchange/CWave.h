#pragma once
// Uncompressed PCM sound held in memory: its format, its samples as one block, and the WAV
// file form (the canonical 44-byte RIFF header, then the samples).

#include <QByteArray>
#include <cstdint>

class QIODevice;

constexpr uint16_t kWaveFormatPcm = 1;
// The WAV header before the samples.
constexpr int kWaveHeaderBytes = 44;

struct WaveFormat {
    uint16_t formatTag = kWaveFormatPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0; // bytes per sample of all channels
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    bool operator==(const WaveFormat&) const = default;
};

// A block of samples of one size.
class CWaveBuffer {
public:
    virtual ~CWaveBuffer() = default;
    // count samples of sampleSize bytes, contents zero.
    void Allocate(int32_t count, int32_t sampleSize);
    // Zero-fills the block (allocating count samples first when it has none) and copies
    // min(count, own count) samples of the source into it.
    void CopyBuffer(const char* source, int32_t count, int32_t sampleSize);
    int32_t GetNumSamples() const { return sampleCount; }
    int32_t GetSampleSize() const { return sampleSize; }
    const char* GetBuffer() const { return data.constData(); }
    char* GetBuffer() { return data.data(); }
    const QByteArray& Bytes() const { return data; }

private:
    QByteArray data;
    int32_t sampleSize = 0;
    int32_t sampleCount = 0;
};

class CWave {
public:
    CWave(); // PCM, no channels, no samples
    virtual ~CWave() = default;
    CWave(const CWave& other) = default;
    CWave& operator=(const CWave& other) = default;

    // PCM with that layout; the samples are emptied.
    void BuildFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);
    WaveFormat GetFormat() const { return format; }
    void SetFormat(const WaveFormat& f) { format = f; }
    int32_t GetNumSamples() const { return buffer.GetNumSamples(); }
    int32_t GetBufferLength() const { return buffer.GetNumSamples() * format.blockAlign; }
    const char* GetBuffer() const { return buffer.GetBuffer(); }
    // The samples replaced by bytes (a trailing partial sample is dropped).
    void SetSamples(const QByteArray& bytes);

    // Writes the WAV form.
    bool Store(QIODevice& device) const;
    // Reads the WAV form; false, and the wave unchanged, for anything else: other tags, a
    // longer format chunk, a chunk before "data", a block align of 0, or samples the file
    // does not hold.
    bool Load(QIODevice& device);

private:
    CWaveBuffer buffer;
    WaveFormat format;
};
