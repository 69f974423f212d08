#include "ui/CVideoDlg.h"

#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "ui/BoardWindowImages.h"
#include "ui/LanguageText.h"

#include <QAudioOutput>
#include <QUrl>
#include <QVideoWidget>

namespace {

constexpr int kGripSize = 40;
constexpr int kGripInset = 4;
// The band under the video that holds the buttons and the grip's hatching.
constexpr int kBandHeight = 20;
constexpr int kMinimumWidth = 160;

struct MediaButton {
    CVideoDlg::ButtonId id;
    int textId;
    const char* text;
    const char* icon;
};
constexpr MediaButton kMediaButtons[] = {
    {CVideoDlg::kPlayButton, 102, "Play", "PlayN.png"},
    {CVideoDlg::kPauseButton, 103, "Pause", "PauseN.png"},
    {CVideoDlg::kStopButton, 104, "Stop", "StopN.png"},
};
constexpr int kButtonGap = 4;

} // namespace

CVideoDlg::CVideoDlg(QWidget* parent)
    : CViewerWindow(parent, kGripSize, kGripInset), audio(std::make_unique<QAudioOutput>()),
      player(std::make_unique<QMediaPlayer>()), video(new QVideoWidget(this))
{
    player->setAudioOutput(audio.get());
    player->setVideoOutput(video);
    connect(player.get(), &QMediaPlayer::playbackStateChanged, this, &CVideoDlg::OnPlaybackState);
    connect(player.get(), &QMediaPlayer::errorOccurred, this, &CVideoDlg::OnError);
    const QString icons = JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon"));
    for (const MediaButton& b : kMediaButtons)
        AddButton(this, LoadLanguageText(QString::number(b.textId), QString::fromLatin1(b.text)), b.id, CRect(),
                  JoinPath(icons, QString::fromLatin1(b.icon)), QString(), QString(), QString());
    resize(kMinimumWidth, HeightForWidth(kMinimumWidth));
    Layout();
}

CVideoDlg::~CVideoDlg()
{
    // The player must let go of the video widget before the widget goes with the window.
    player->stop();
    player->setVideoOutput(nullptr);
}

QRect CVideoDlg::ViewRect(QSize window) const
{
    return QRect(1, 1, window.width() - 2, window.height() - 2 - kBandHeight);
}

void CVideoDlg::Layout()
{
    CViewerWindow::Layout();
    video->setGeometry(ViewRect(size()));
    const int top = height() - kBandHeight;
    int left = kButtonGap;
    for (const MediaButton& b : kMediaButtons) {
        SetButtonRect(b.id, left, top + 1, left + kMediaButtonWidth, top + 1 + kMediaButtonHeight);
        left += kMediaButtonWidth + kButtonGap;
    }
}

void CVideoDlg::PlaceAt(int x, int y, int w)
{
    w = std::max(w, kMinimumWidth);
    setGeometry(x, y, w, HeightForWidth(w));
    Layout();
    Redraw();
}

void CVideoDlg::ResizeBy(QPoint delta)
{
    PlaceAt(x(), y(), width() + delta.x());
}

void CVideoDlg::ShowPlayer(int flag)
{
    setVisible(flag != 0);
    if (flag)
        raise();
}

void CVideoDlg::OpenMedia(const QString& path)
{
    // What played lets go of its copy before the copy is replaced; that stop hides nothing.
    opening = true;
    player->stop();
    player->setSource(QUrl());
    opening = false;
    failed = false;
    ShowMessage(QString());
    video->show();
    mediaPath = CopyIntoTempFiles(path);
    player->setSource(QUrl::fromLocalFile(mediaPath));
    player->play();
}

void CVideoDlg::Stop()
{
    player->stop();
    player->setSource(QUrl());
    hide();
}

void CVideoDlg::OnButtonClicked(int buttonId)
{
    switch (buttonId) {
    case kPlayButton:
        if (!mediaPath.isEmpty() && !failed && player->playbackState() != QMediaPlayer::PlayingState)
            player->play();
        break;
    case kPauseButton:
        if (player->playbackState() == QMediaPlayer::PlayingState)
            player->pause();
        break;
    case kStopButton: Stop(); break;
    default: break;
    }
}

void CVideoDlg::OnPlaybackState(QMediaPlayer::PlaybackState)
{
    // The state as it is now: a stop queued behind a new start is no stop. A file that failed
    // stays shown with its message.
    if (opening || player->playbackState() != QMediaPlayer::StoppedState || failed ||
        player->error() != QMediaPlayer::NoError)
        return;
    if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
        return;
    hide();
}

void CVideoDlg::OnError()
{
    failed = true;
    // The player may still call itself playing; the stop hides nothing now.
    player->stop();
    // The video is a window of its own inside this one: the message shows only in its place.
    video->hide();
    ShowMessage(LoadLanguageText(kTextMediaNotPlayed));
}
