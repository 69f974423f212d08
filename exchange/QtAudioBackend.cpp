/*
 * Records and plays PCM through Qt audio objects on the default devices. Recording pushes:
 * readyRead passes whatever has arrived to the callback given to StartInput. Playing pulls: the
 * sink reads from an in-memory buffer until it runs out. Each start first stops the run before it
 * in its own direction; the two directions share no state.
 */
#include "exchange/QtAudioBackend.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

namespace {

// Only the PCM layouts Qt can carry: 8-bit unsigned, 16- and 32-bit signed.
bool ToQtFormat(const WaveFormat& wave, QAudioFormat& format)
{
    if (wave.formatTag != kWaveFormatPcm || wave.channels == 0 || wave.samplesPerSec == 0)
        return false;
    format.setChannelCount(wave.channels);
    format.setSampleRate(int(wave.samplesPerSec));
    switch (wave.bitsPerSample) {
    case 8: format.setSampleFormat(QAudioFormat::UInt8); break;
    case 16: format.setSampleFormat(QAudioFormat::Int16); break;
    case 32: format.setSampleFormat(QAudioFormat::Int32); break;
    // Other depths, such as 24 bits, are refused; format is then only partly filled and must not
    // be used.
    default: return false;
    }
    return true;
}

bool Supports(const QAudioDevice& device, const WaveFormat& wave)
{
    QAudioFormat format;
    return !device.isNull() && ToQtFormat(wave, format) && device.isFormatSupported(format);
}

} // namespace

QtAudioBackend::QtAudioBackend() = default;

QtAudioBackend::~QtAudioBackend()
{
    StopInput();
    StopOutput();
}

bool QtAudioBackend::CanRecord(const WaveFormat& format)
{
    return Supports(QMediaDevices::defaultAudioInput(), format);
}

bool QtAudioBackend::CanPlay(const WaveFormat& format)
{
    return Supports(QMediaDevices::defaultAudioOutput(), format);
}

bool QtAudioBackend::StartInput(const WaveFormat& wave, std::function<void(const QByteArray&)> onData)
{
    // An earlier recording hands its last bytes to its own callback before deliver is replaced.
    StopInput();
    QAudioFormat format;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull() || !ToQtFormat(wave, format))
        return false;
    source = std::make_unique<QAudioSource>(device, format);
    input = source->start();
    // A refused start says so only through error(), at once.
    if (!input || source->error() != QAudio::NoError) {
        input = nullptr;
        source.reset();
        return false;
    }
    deliver = std::move(onData);
    QObject::connect(input, &QIODevice::readyRead, input, [this] {
        if (input && deliver)
            deliver(input->readAll());
    });
    return true;
}

void QtAudioBackend::StopInput()
{
    if (!source)
        return;
    // Bytes that arrived since the last readyRead are fetched before the source stops. The
    // callback therefore runs inside StopInput, even from the destructor, so what it captures must
    // still exist then.
    if (input && deliver)
        deliver(input->readAll());
    input = nullptr;
    source->stop();
    source.reset();
    deliver = nullptr;
}

bool QtAudioBackend::StartOutput(const WaveFormat& wave, const QByteArray& bytes)
{
    StopOutput();
    QAudioFormat format;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !ToQtFormat(wave, format) || bytes.isEmpty())
        return false;
    playing = std::make_unique<QBuffer>();
    // QBuffer refuses setData while open, so the bytes go in first.
    playing->setData(bytes);
    playing->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    sink->start(playing.get());
    if (sink->error() != QAudio::NoError) {
        sink.reset();
        playing.reset();
        return false;
    }
    // The end of the sound leaves the sink idle: it is done.
    QObject::connect(sink.get(), &QAudioSink::stateChanged, sink.get(), [this](QAudio::State state) {
        // The sink is stopped but not freed here, because it is the sender of this signal;
        // StopOutput frees it.
        if (state == QAudio::IdleState && sink)
            sink->stop();
    });
    return true;
}

void QtAudioBackend::StopOutput()
{
    if (sink)
        sink->stop();
    // The sink reads from playing, so it goes first.
    sink.reset();
    playing.reset();
}

bool QtAudioBackend::IsOutputActive() const
{
    return sink && sink->state() == QAudio::ActiveState;
}
