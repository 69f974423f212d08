#pragma once
// The sound devices of the system's sound server, through Qt: the default input and output.
// Without a server there is no device, and every check and start fails at once.

#include "exchange/IAudioBackend.h"

#include <memory>

class QAudioSink;
class QAudioSource;
class QBuffer;
class QIODevice;

class QtAudioBackend : public IAudioBackend {
public:
    QtAudioBackend();
    ~QtAudioBackend() override;

    bool CanRecord(const WaveFormat& format) override;
    bool CanPlay(const WaveFormat& format) override;
    bool StartInput(const WaveFormat& format, std::function<void(const QByteArray&)> onData) override;
    void StopInput() override;
    bool StartOutput(const WaveFormat& format, const QByteArray& bytes) override;
    void StopOutput() override;
    bool IsOutputActive() const override;

private:
    std::unique_ptr<QAudioSource> source;
    QIODevice* input = nullptr; // the source's, while it records
    std::function<void(const QByteArray&)> deliver;
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> playing;
};
