/*
 * Keeps a lesson's sound in memory: Record captures it through waveIn, EndRecording turns the
 * blocks into wave, and Play gives wave to waveOut. Stop and Play go through CloseBoth, so a
 * running recording is kept and an earlier playing silenced. Once enabled is false it stays false;
 * Stop and Play then change only the state.
 */
#include "exchange/WaveRecorder.h"

#include "exchange/IAudioBackend.h"

WaveRecorder::WaveRecorder(std::unique_ptr<IAudioBackend> audio)
    : backend(std::move(audio))
    , device(backend.get(), kWaveMapper)
{
    wave.BuildFormat(kLessonChannels, kLessonSampleRate, kLessonBits);
}

WaveRecorder::~WaveRecorder()
{
    waveIn.Close();
    waveOut.Close();
}

void WaveRecorder::Record()
{
    if (state == kSoundRecording || waveIn.IsRecording() || !enabled)
        return;
    state = kSoundRecording;
    if (waveOut.IsPlaying() && !waveOut.Close()) {
        enabled = false;
        return;
    }
    wave.BuildFormat(kLessonChannels, kLessonSampleRate, kLessonBits);
    if (!device.CanRecord(wave)) {
        enabled = false;
        return;
    }
    waveIn.SetWave(wave);
    waveIn.SetDevice(device);
    if (!waveIn.Open() || !waveIn.Record(kLessonBufferBytes))
        enabled = false;
}

void WaveRecorder::EndRecording()
{
    // Closing adds the last partial block, so it must come before the blocks are joined.
    waveIn.Close();
    wave.SetSamples(waveIn.RecordedBytes());
}

void WaveRecorder::CloseBoth()
{
    if (waveIn.IsRecording())
        EndRecording();
    if (waveOut.IsPlaying())
        waveOut.Close();
}

void WaveRecorder::Stop()
{
    state = kSoundIdle;
    if (enabled)
        CloseBoth();
}

void WaveRecorder::Play()
{
    state = kSoundPlaying;
    if (!enabled)
        return;
    CloseBoth();
    if (!device.CanPlay(wave))
        return;
    waveOut.SetWave(wave);
    waveOut.SetDevice(device);
    if (waveOut.Open())
        waveOut.Play(-1, -1);
}
