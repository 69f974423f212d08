#pragma once
// The sound devices as the wave classes use them: one input (the microphone) and one output,
// each taking a PCM format. The program's backend speaks to the system's sound server; tests
// hand in a fake that records what is played and feeds what is "recorded".
//
// Everything is called on the interface thread, and recorded data arrives there too.

#include "exchange/CWave.h"

#include <QByteArray>
#include <functional>

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Whether the device exists and takes the format (nothing is opened).
    virtual bool CanRecord(const WaveFormat& format) = 0;
    virtual bool CanPlay(const WaveFormat& format) = 0;
    // Starts capturing; the bytes arrive through onData, in pieces of any size.
    virtual bool StartInput(const WaveFormat& format, std::function<void(const QByteArray&)> onData) = 0;
    // Ends capturing; what the device still held is delivered before it returns.
    virtual void StopInput() = 0;
    // Starts playing a copy of the bytes; false when the device refused.
    virtual bool StartOutput(const WaveFormat& format, const QByteArray& bytes) = 0;
    virtual void StopOutput() = 0;
    // Still sounding.
    virtual bool IsOutputActive() const = 0;
};
