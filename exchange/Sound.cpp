#include "exchange/Sound.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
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
    return JoinPath(JoinPath(GetTempFolder(), QStringLiteral("TempFiles")), StripToFileName(path));
}

void PlaySoundFile(const QString& path)
{
    const QString copy = SoundCopyPath(path);
    CreateFolderPath(GetFolderFromPath(copy));
    // A link to the copy itself must not lose the file to its own copying.
    if (QFileInfo(path).canonicalFilePath() != QFileInfo(copy).canonicalFilePath()) {
        if (QFileInfo::exists(copy))
            QFile::remove(copy);
        QFile::copy(path, copy);
    }
    CurrentSound().reset();
    CurrentSound() = std::make_unique<Sound>();
    CurrentSound()->Play(copy);
}

void StopSound()
{
    CurrentSound().reset();
}

bool IsSoundPlaying()
{
    return CurrentSound() && CurrentSound()->IsPlaying();
}
