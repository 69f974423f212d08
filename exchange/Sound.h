#pragma once
// The player of sound files that page objects link to: one sound at a time, played from a
// copy in the "TempFiles" folder of the user's temporary folder. A second activation of a
// playing link stops it (the board's link opening decides that with IsSoundPlaying).

#include <QString>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

class Sound {
public:
    Sound();
    virtual ~Sound();
    // From the beginning; a file nothing can decode plays nothing.
    void Play(const QString& path);
    // Until the sound has run to its end or failed.
    bool IsPlaying() const;

private:
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
    bool playing = false;
};

// Stops the sound that played before, copies the file into "TempFiles" (over an older copy
// of that name) and plays the copy; the file itself when no copy can be made.
void PlaySoundFile(const QString& path);
void StopSound();
bool IsSoundPlaying();
// Where the copy of path is played from.
QString SoundCopyPath(const QString& path);
