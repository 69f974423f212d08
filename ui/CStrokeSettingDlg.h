#pragma once
// The stroke order of a Chinese character: the user types the character, clicks its strokes in
// the order they are written (each click numbers the next stroke) and may preview the order as
// an animation, one stroke a second. OK hands the data to the board; the dialog works on its
// own copy throughout.

#include "board/SubjectObjects.h"

#include <QBasicTimer>
#include <QDialog>
#include <QImage>
#include <memory>

class QLineEdit;
class QWidget;

constexpr int kStrokeCharacterId = 1077;
constexpr int kStrokePreviewId = 1080;
constexpr int kStrokeResetId = 1079;
constexpr int kStrokePreviewButtonId = 1010;
constexpr int kStrokeOkId = 1081;
constexpr int kStrokeCancelId = 1082;
constexpr int kStrokeTimerMs = 1000;

class CStrokeSettingDlg : public QDialog {
    Q_OBJECT
public:
    // data: copied; none gives a dialog without data (nothing to number or preview).
    CStrokeSettingDlg(const StrokeOrderData* data, ISubjectDialogOwner& owner, QWidget* parent = nullptr);
    ~CStrokeSettingDlg() override;

    const StrokeOrderData* Data() const { return data.get(); }
    QLineEdit* CharacterEdit() const { return character; }
    // The preview area as the user sees it; its place in the dialog.
    const QImage& Preview() const { return shown; }
    QRect PreviewRect() const;
    bool IsPreviewing() const { return previewing; }

    // The picture over what the preview shows, or over white.
    void ShowPicture(const QImage& picture, bool overWhite);
    // 0: the whole character on white; k: its first k strokes in the chosen order.
    void ShowStep(int k);
    void OnCharacterChanged(const QString& text);
    // A press at a point of the dialog numbers the stroke under it.
    void OnPress(QPoint inDialog);
    void OnReset();
    void OnPreview();
    // One tick of the preview timer.
    void OnTimer();
    void OnOK();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearPreview();

    std::unique_ptr<StrokeOrderData> data;
    ISubjectDialogOwner& owner;
    QLineEdit* character;
    QWidget* preview;
    QImage shown;
    QBasicTimer timer;
    bool previewing = false;
    int step = 1;
};
