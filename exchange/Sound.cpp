#include "exchange/Sound.h"

#include "platform/TempFiles.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// The current player: created and used on the interface thread only.
std::unique_ptr<Sound>& CurrentSound()
{
    static std::unique_ptr<Sound> sound;
    return sound;
}

} // namespace

Sound::Sound() : output(std::make_unique<QAudioOutput>()), player(std::make_unique<QMediaPlayer>())
{
    player->setAudioOutput(output.get());
}

Sound::~Sound()
{
    player->stop();
}

void Sound::Play(const QString& path)
{
    player->setSource(QUrl::fromLocalFile(path));
    player->setPosition(0);
    player->play();
    playing = true;
}

bool Sound::IsPlaying() const
{
    if (!playing)
        return false;
    // Ended, failed or stopped: the player is no longer in its playing state.
    return player->playbackState() == QMediaPlayer::PlayingState && player->error() == QMediaPlayer::NoError;
}

QString SoundCopyPath(const QString& path)
{
    return TempFilesCopyPath(path);
}

void PlaySoundFile(const QString& path)
{
    // The sound before may be playing the very copy that is about to be replaced.
    CurrentSound().reset();
    const QString played = CopyIntoTempFiles(path);
    CurrentSound() = std::make_unique<Sound>();
    CurrentSound()->Play(played);
}

void StopSound()
{
    CurrentSound().reset();
}

bool IsSoundPlaying()
{
    return CurrentSound() && CurrentSound()->IsPlaying();
}
