#pragma once
// Reading a text aloud. The voice (espeak-ng, handing its samples back) is made on the first
// call; the program's own sound output plays them from its own queue, so texts asked for while
// an earlier one is still being read are read after it, in order. Without the speech engine
// or its voice data nothing is said, silently.

#include "exchange/CWave.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>

class IAudioBackend;
class QTimer;

struct SpeechSamples {
    WaveFormat format;
    QByteArray bytes; // empty: nothing to say
};

// The text's samples, 16-bit mono at the engine's rate, read by a Mandarin voice when the text
// holds Han characters and by the default voice otherwise; none without the engine or its data.
// Runs on one thread at a time.
SpeechSamples SynthesizeSpeech(const QString& text);

class SpeechVoice : public QObject {
public:
    using Synthesizer = std::function<SpeechSamples(const QString&)>;
    // threaded: the samples are made off the interface thread, one text after the other.
    SpeechVoice(std::unique_ptr<IAudioBackend> output, Synthesizer synthesizer, bool threaded);
    ~SpeechVoice() override;

    // Returns at once; the text is read when those before it are done.
    void Speak(const QString& text);
    // Starts the next text's samples once the output is free; the voice's timer calls it.
    void Pump();
    // Texts made but not yet playing.
    int Waiting() const { return int(queue.size()); }

private:
    void Enqueue(SpeechSamples samples);

    std::unique_ptr<IAudioBackend> output;
    Synthesizer synthesize;
    bool threaded;
    std::deque<SpeechSamples> queue;
    std::unique_ptr<QTimer> pump;
    QThreadPool worker; // one thread: texts are made in the order asked
};

// The program's one voice.
void SpeakText(const QString& text);
