/*
 * Turns texts into 16-bit samples with espeak-ng and plays them one after another through an audio
 * backend. SpeakText hands a text to a SpeechVoice, whose worker thread runs the synthesizer and
 * posts the samples back to the thread the voice lives on. There Enqueue puts them in the queue,
 * and Pump starts the front one when the output is idle, with a timer that looks again while texts
 * wait. The worker never touches the queue, so the queue has no lock; the engine and its sample
 * buffer are shared, so SynthesizeSpeech holds a mutex while it uses them.
 */
#include "exchange/TextToSpeech.h"

#include "exchange/QtAudioBackend.h"

#include <QCoreApplication>
#include <QTimer>
#include <mutex>

#ifdef VANTORA_HAVE_ESPEAK_NG
#include "platform/SystemLibrary.h"

#include <espeak-ng/speak_lib.h>
#endif

namespace {

// The end of a sound is found by asking the output, so this is about the longest pause added
// between two waiting texts.
constexpr int kPumpMs = 40;

bool HasHan(const QString& text)
{
    // UCS-4 joins surrogate pairs, so a character from U+20000 up is compared as one value; its
    // two halves would match none of the ranges.
    for (char32_t c : text.toUcs4())
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FFFF))
            return true;
    return false;
}

#ifdef VANTORA_HAVE_ESPEAK_NG
QByteArray* collecting = nullptr; // the samples of the text being made (one thread at a time)

// The engine calls this repeatedly during one synth call, with null samples at the end. count is
// in samples, not bytes: 1000 of them append 2000 bytes.
int CollectSamples(short* samples, int count, espeak_EVENT*)
{
    if (collecting && samples && count > 0)
        collecting->append(reinterpret_cast<const char*>(samples), qsizetype(count) * qsizetype(sizeof(short)));
    return 0; // go on
}

// The engine's calls, found in its library when the first text is read aloud.
struct SpeechEngine {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&espeak_SetParameter) setParameter = nullptr;
    decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_Synchronize) synchronize = nullptr;
    int rate = 0; // the sample rate, or 0 when the engine or its voice data is missing
};

// Built once, on the first call; a failure is kept too, as rate 0, and is not tried again.
const SpeechEngine& Engine()
{
    static const SpeechEngine engine = [] {
        SpeechEngine e;
        static const SystemLibrary library({"libespeak-ng.so.1", "libespeak-ng.so"});
        if (!library.Find(e.initialize, "espeak_Initialize") || !library.Find(e.setSynthCallback, "espeak_SetSynthCallback")
            || !library.Find(e.setParameter, "espeak_SetParameter")
            || !library.Find(e.setVoiceByName, "espeak_SetVoiceByName") || !library.Find(e.synth, "espeak_Synth")
            || !library.Find(e.synchronize, "espeak_Synchronize"))
            return e;
        const int r = e.initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, 0);
        if (r <= 0)
            return e;
        e.setSynthCallback(&CollectSamples);
        e.setParameter(espeakVOLUME, 100, 0);
        e.setParameter(espeakRATE, espeakRATE_NORMAL, 0);
        // Set last, so a rate above 0 also means that every call was found and the callback is
        // installed.
        e.rate = r;
        return e;
    }();
    return engine;
}
#endif

} // namespace

SpeechSamples SynthesizeSpeech(const QString& text)
{
    SpeechSamples made;
#ifdef VANTORA_HAVE_ESPEAK_NG
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> hold(oneAtATime);
    const SpeechEngine& engine = Engine();
    const int rate = engine.rate;
    if (rate <= 0 || text.trimmed().isEmpty())
        return made;
    if (engine.setVoiceByName(HasHan(text) ? "cmn" : "en") != EE_OK && engine.setVoiceByName("default") != EE_OK)
        return made;
    // The size passed on counts the terminating zero that constData guarantees, hence the + 1.
    const QByteArray utf8 = text.toUtf8();
    QByteArray samples;
    collecting = &samples;
    const espeak_ERROR result =
        engine.synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    // The callback writes into the local samples, so the engine must be done before collecting is
    // cleared and the bytes are moved out.
    engine.synchronize();
    collecting = nullptr;
    if (result != EE_OK)
        return made;
    made.format.channels = 1;
    made.format.samplesPerSec = uint32_t(rate);
    made.format.bitsPerSample = 16;
    made.format.blockAlign = 2;
    // 2 bytes a sample on one channel: a rate of 22050 gives 44100 bytes a second.
    made.format.avgBytesPerSec = uint32_t(rate) * 2;
    made.bytes = std::move(samples);
#else
    (void)text;
#endif
    return made;
}

SpeechVoice::SpeechVoice(std::unique_ptr<IAudioBackend> out, Synthesizer synthesizer, bool inThread)
    : output(std::move(out)), synthesize(std::move(synthesizer)), threaded(inThread), pump(std::make_unique<QTimer>())
{
    worker.setMaxThreadCount(1);
    pump->setInterval(kPumpMs);
    QObject::connect(pump.get(), &QTimer::timeout, this, [this] { Pump(); });
}

SpeechVoice::~SpeechVoice()
{
    // Texts not yet begun are dropped and the running one is waited for, because its job still
    // uses this voice.
    worker.clear();
    worker.waitForDone();
    if (output)
        output->StopOutput();
}

void SpeechVoice::Speak(const QString& text)
{
    if (!synthesize || text.trimmed().isEmpty())
        return;
    if (!threaded) {
        Enqueue(synthesize(text));
        return;
    }
    worker.start([this, text, make = synthesize] {
        SpeechSamples samples = make(text);
        // Queued, so that Enqueue runs on the voice's thread: the timer it may start can only be
        // started from there.
        QMetaObject::invokeMethod(this, [this, samples = std::move(samples)]() mutable { Enqueue(std::move(samples)); },
                                  Qt::QueuedConnection);
    });
}

void SpeechVoice::Enqueue(SpeechSamples samples)
{
    if (samples.bytes.isEmpty())
        return;
    queue.push_back(std::move(samples));
    Pump();
}

void SpeechVoice::Pump()
{
    if (!output || output->IsOutputActive()) {
        if (!queue.empty() && !pump->isActive())
            pump->start();
        return;
    }
    // One accepted text ends the loop. With A, B and C waiting and A refused, A is dropped, B
    // plays and C stays for a later tick.
    while (!queue.empty()) {
        SpeechSamples next = std::move(queue.front());
        queue.pop_front();
        if (output->StartOutput(next.format, next.bytes))
            break; // a text the output refuses is skipped
    }
    // The timer stops once the last text has started, even while it still sounds; a text added
    // meanwhile starts it again through the branch above.
    if (queue.empty())
        pump->stop();
    else if (!pump->isActive())
        pump->start();
}

void SpeakText(const QString& text)
{
    // The first call decides which thread's event loop serves the voice's timer and its queued
    // samples.
    static SpeechVoice* voice = nullptr;
    if (!voice) {
        // Lives as long as the application; it goes with it.
        voice = new SpeechVoice(std::make_unique<QtAudioBackend>(), &SynthesizeSpeech, true);
        if (QCoreApplication* app = QCoreApplication::instance())
            voice->setParent(app);
    }
    voice->Speak(text);
}
