#pragma once
// Recording and playing in-memory PCM sound on a sound device: which device and whether it
// takes a format (CWaveDevice), recording into a list of blocks (CWaveIn) and playing one
// wave or a part of it (CWaveOut).

#include "exchange/CWave.h"

#include <cstdint>
#include <memory>
#include <vector>

class IAudioBackend;

// The system's default device.
constexpr int32_t kWaveMapper = -1;

class CWaveDevice {
public:
    explicit CWaveDevice(IAudioBackend* backend = nullptr, int32_t id = kWaveMapper) : backend(backend), id(id) {}
    virtual ~CWaveDevice() = default;
    bool CanPlay(const CWave& wave) const;
    bool CanRecord(const CWave& wave) const;
    IAudioBackend* GetBackend() const { return backend; }
    int32_t GetId() const { return id; }

private:
    IAudioBackend* backend;
    int32_t id;
};

class CWaveIn {
public:
    CWaveIn() = default;
    virtual ~CWaveIn();
    CWaveIn(const CWaveIn&) = delete;
    CWaveIn& operator=(const CWaveIn&) = delete;

    void SetDevice(const CWaveDevice& d) { device = d; }
    // The format to record in (the wave's samples are not used).
    void SetWave(const CWave& w) { wave = w; }
    // True when the device takes the format.
    bool Open();
    // Clears what was recorded and starts recording in blocks of bufferSize bytes.
    bool Record(int32_t bufferSize);
    // Ends recording; what the device still held becomes the last block. True when closed.
    bool Stop();
    bool Close();
    bool IsOpen() const { return open; }
    bool IsRecording() const { return recording; }
    bool IsStopping() const { return stopFlag; }
    void RemoveAllBuffers() { blocks.clear(); }
    // The recorded blocks in order; their concatenation is the recorded sound.
    const std::vector<std::unique_ptr<CWaveBuffer>>& GetBlocks() const { return blocks; }
    // The blocks as one piece of samples.
    QByteArray RecordedBytes() const;
    // One block of the bytes' whole samples (a trailing partial sample is dropped).
    void AppendRecorded(const char* data, int32_t bytes);

private:
    void OnData(const QByteArray& bytes);

    bool stopFlag = true;
    bool open = false;
    bool recording = false;
    std::vector<std::unique_ptr<CWaveBuffer>> blocks;
    int32_t bufferSize = 0;
    QByteArray pending; // arrived, not yet a whole block
    CWave wave;
    CWaveDevice device;
};

class CWaveOut {
public:
    CWaveOut() = default;
    virtual ~CWaveOut();
    CWaveOut(const CWaveOut&) = delete;
    CWaveOut& operator=(const CWaveOut&) = delete;

    void SetWave(const CWave& w) { wave = w; }
    void SetDevice(const CWaveDevice& d) { device = d; }
    bool Open();
    // Plays samples from..to (-1: the start, the end; to is cut at the end). True when
    // something was started; nothing to play (empty, or from at or past the end) is false.
    bool Play(int32_t from, int32_t to);
    // Silences the device; true when not open.
    bool Reset();
    bool Close();
    bool IsOpen() const { return open; }
    bool IsPlaying() const;
    bool IsAtEnd() const { return playPosition >= endPosition; }

private:
    int32_t endPosition = 0;  // bytes into the wave's data
    int32_t playPosition = 0; // bytes
    bool open = false;
    CWave wave;
    CWaveDevice device;
};
