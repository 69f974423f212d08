#pragma once
// The lesson's sound: while a lesson is recorded it records the microphone, and when the
// lesson is replayed it plays what was recorded. Always PCM, 1 channel, 8000 samples per
// second, 16 bits (2 bytes a sample, 16000 a second), on the default device. The sound lives
// in memory only. A machine whose recording device cannot be used disables the unit for good
// at the first recording; lessons are still recorded and replayed, silently.

#include "board/BoardRecorder.h"
#include "exchange/WaveAudio.h"

#include <memory>

class IAudioBackend;

// The lesson sound's format and recording blocks (4096 bytes: 256 ms).
constexpr uint16_t kLessonChannels = 1;
constexpr uint32_t kLessonSampleRate = 8000;
constexpr uint16_t kLessonBits = 16;
constexpr int32_t kLessonBufferBytes = 4096;

enum WaveRecorderState : int32_t { kSoundIdle = 0, kSoundRecording = 1, kSoundPlaying = 2 };

class WaveRecorder : public ILessonSound {
public:
    explicit WaveRecorder(std::unique_ptr<IAudioBackend> backend);
    ~WaveRecorder() override;

    void Record() override;
    // Ends recording (the recorded sound becomes the one Play plays) or playing.
    void Stop() override;
    // Plays the last recorded sound whole; a recording still running ends first.
    void Play() override;

    int32_t GetState() const { return state; }
    bool IsEnabled() const { return enabled; }
    // The sound Play plays.
    const CWave& GetWave() const { return wave; }

private:
    // The recorded blocks, in order, become the wave.
    void EndRecording();
    // Ends a recording (keeping it) and silences a playing.
    void CloseBoth();

    std::unique_ptr<IAudioBackend> backend;
    CWaveIn waveIn;
    CWaveOut waveOut;
    CWaveDevice device;
    CWave wave;
    int32_t state = kSoundIdle;
    bool enabled = true;
};
