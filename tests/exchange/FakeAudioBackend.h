#pragma once
// Sound devices without sound: what is played is written down, what is "recorded" is fed in
// by the test, and each device can be missing.

#include "exchange/IAudioBackend.h"

#include <vector>

class FakeAudioBackend : public IAudioBackend {
public:
    bool CanRecord(const WaveFormat& f) override { return hasInput && f.blockAlign > 0; }
    bool CanPlay(const WaveFormat& f) override { return hasOutput && f.blockAlign > 0; }
    bool StartInput(const WaveFormat& f, std::function<void(const QByteArray&)> onData) override
    {
        if (!hasInput)
            return false;
        inputFormat = f;
        deliver = std::move(onData);
        return true;
    }
    void StopInput() override
    {
        if (deliver && !held.isEmpty())
            deliver(held);
        held.clear();
        deliver = nullptr;
    }
    bool StartOutput(const WaveFormat& f, const QByteArray& bytes) override
    {
        if (!hasOutput)
            return false;
        outputFormat = f;
        played.push_back(bytes);
        active = true;
        return true;
    }
    void StopOutput() override { active = false; }
    bool IsOutputActive() const override { return active; }

    // The device hands the recorder these bytes now.
    void Feed(const QByteArray& bytes)
    {
        if (deliver)
            deliver(bytes);
    }
    // Bytes the device still holds when recording stops.
    void Hold(const QByteArray& bytes) { held = bytes; }
    bool Recording() const { return bool(deliver); }

    bool hasInput = true;
    bool hasOutput = true;
    bool active = false;
    WaveFormat inputFormat, outputFormat;
    std::vector<QByteArray> played;

private:
    std::function<void(const QByteArray&)> deliver;
    QByteArray held;
};
