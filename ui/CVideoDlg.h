#pragma once
// The media player window: a video or sound object's file played over the object, from a
// copy in "TempFiles". Its height follows its width (4:5 plus the button band); it hides
// itself when playback stops at the end or from its Stop button. A file nothing can decode
// leaves the window shown with a message saying so.

#include "ui/CViewerWindow.h"

#include <QMediaPlayer>
#include <QString>
#include <memory>

class QAudioOutput;
class QVideoWidget;

class CVideoDlg : public CViewerWindow {
    Q_OBJECT
public:
    static constexpr int kDialogId = 131;
    enum ButtonId { kPlayButton = 1, kPauseButton = 2, kStopButton = 3 };

    explicit CVideoDlg(QWidget* parent);
    ~CVideoDlg() override;

    static int HeightForWidth(int width) { return width * 4 / 5 + 20; }
    // Screen coordinates; the height follows the width.
    void PlaceAt(int x, int y, int width);
    void ShowPlayer(int flag);
    // Stops what played, copies the file into "TempFiles" and plays the copy (the file itself
    // when no copy can be made).
    void OpenMedia(const QString& path);
    // Stopped, unloaded and hidden.
    void Stop();

    void OnButtonClicked(int buttonId) override;

    QMediaPlayer* GetPlayer() const { return player.get(); }
    // What is played: the copy's path, empty before the first file.
    const QString& GetMediaPath() const { return mediaPath; }

protected:
    QRect ViewRect(QSize window) const override;
    void ResizeBy(QPoint delta) override;
    void Layout() override;

private:
    void OnPlaybackState(QMediaPlayer::PlaybackState state);
    void OnError();

    std::unique_ptr<QAudioOutput> audio;
    std::unique_ptr<QMediaPlayer> player;
    QVideoWidget* video; // a child: the window owns it
    QString mediaPath;
    bool failed = false;
    bool opening = false;
};
