/*
 * Records sound into a list of blocks and plays parts of a wave through an IAudioBackend. CWaveIn
 * gathers the arriving bytes in pending and cuts them into blocks of one size; Stop turns the
 * remainder into a last, shorter block, and RecordedBytes joins them all. CWaveOut turns sample
 * numbers into byte positions and hands that part to the backend. Both need their wave and device
 * set before Open, and Open before Record or Play.
 */
#include "exchange/WaveAudio.h"

#include "exchange/IAudioBackend.h"

#include <algorithm>

bool CWaveDevice::CanPlay(const CWave& wave) const
{
    return backend && backend->CanPlay(wave.GetFormat());
}

bool CWaveDevice::CanRecord(const CWave& wave) const
{
    return backend && backend->CanRecord(wave.GetFormat());
}

// ---- recording --------------------------------------------------------------------------

CWaveIn::~CWaveIn()
{
    Close();
}

bool CWaveIn::Open()
{
    open = device.CanRecord(wave);
    return open;
}

bool CWaveIn::Record(int32_t size)
{
    if (!Stop())
        return false;
    if (!open || size <= 0)
        return false;
    stopFlag = false;
    RemoveAllBuffers();
    pending.clear();
    const WaveFormat f = wave.GetFormat();
    wave.BuildFormat(f.channels, f.samplesPerSec, f.bitsPerSample);
    bufferSize = size;
    recording = device.GetBackend()->StartInput(wave.GetFormat(), [this](const QByteArray& bytes) { OnData(bytes); });
    if (!recording)
        stopFlag = true;
    return recording;
}

void CWaveIn::OnData(const QByteArray& bytes)
{
    if (!recording)
        return;
    pending.append(bytes);
    // With blocks of 4096 bytes, two arrivals of 3000 make one block and leave 1904 bytes pending.
    while (pending.size() >= bufferSize) {
        AppendRecorded(pending.constData(), bufferSize);
        pending.remove(0, bufferSize);
    }
}

bool CWaveIn::Stop()
{
    if (!open || !recording)
        return true;
    stopFlag = true;
    // recording must still be true here, since OnData ignores whatever arrives once it is false.
    device.GetBackend()->StopInput(); // delivers the rest first
    if (!pending.isEmpty())
        AppendRecorded(pending.constData(), int32_t(pending.size()));
    pending.clear();
    recording = false;
    return true;
}

bool CWaveIn::Close()
{
    const bool stopped = Stop();
    open = false;
    return stopped;
}

void CWaveIn::AppendRecorded(const char* data, int32_t bytes)
{
    const int32_t align = wave.GetFormat().blockAlign;
    if (align <= 0 || bytes < align)
        return;
    auto block = std::make_unique<CWaveBuffer>();
    // Whole samples only: 4097 bytes at 2 bytes a sample make 2048 samples, or 4096 bytes.
    block->Allocate(bytes / align, align);
    block->CopyBuffer(data, bytes / align, align);
    blocks.push_back(std::move(block));
}

QByteArray CWaveIn::RecordedBytes() const
{
    QByteArray all;
    qsizetype size = 0;
    for (const auto& b : blocks)
        size += b->Bytes().size();
    all.reserve(size);
    for (const auto& b : blocks)
        all.append(b->Bytes());
    return all;
}

// ---- playing ----------------------------------------------------------------------------

CWaveOut::~CWaveOut()
{
    Close();
}

bool CWaveOut::Open()
{
    open = device.CanPlay(wave);
    return open;
}

bool CWaveOut::Play(int32_t from, int32_t to)
{
    if (!Reset() || !open)
        return false;
    const int32_t align = wave.GetFormat().blockAlign;
    // Samples become bytes: at 2 bytes a sample, 100 to 300 is bytes 200 to 600. A negative from
    // means the start, but a negative to other than -1 becomes 0 and plays nothing.
    playPosition = from == -1 ? 0 : std::max(from, 0) * align;
    endPosition = to == -1 ? wave.GetBufferLength() : std::min(std::max(to, 0), wave.GetNumSamples()) * align;
    if (playPosition >= endPosition)
        return false;
    const QByteArray part(wave.GetBuffer() + playPosition, endPosition - playPosition);
    if (!device.GetBackend()->StartOutput(wave.GetFormat(), part))
        return false;
    // The whole part is handed over at once, so IsAtEnd is true from here on; IsPlaying asks the
    // backend instead.
    playPosition = endPosition;
    return true;
}

bool CWaveOut::Reset()
{
    if (!open)
        return true;
    playPosition = endPosition;
    device.GetBackend()->StopOutput();
    return true;
}

bool CWaveOut::Close()
{
    // Reset does nothing once open is false, so it has to come first to silence the device.
    const bool reset = Reset();
    open = false;
    return reset;
}

bool CWaveOut::IsPlaying() const
{
    return open && device.GetBackend() && device.GetBackend()->IsOutputActive();
}
