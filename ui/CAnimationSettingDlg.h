#pragma once
// The animation settings: the current page's transition effect and an animation for the
// selected objects, chosen from two drop-down lists. Ok hands the choice to the document once
// the dialog has closed: a transition that differs from the one it started with, and an
// animation unless "No Animation" stayed chosen. Cancel changes nothing.

#include <QDialog>
#include <cstdint>

class FileNode;
class QComboBox;

// The dialog's template id (its language section) and control ids.
constexpr unsigned kAnimationDialogId = 161;
constexpr int kTransitionListId = 1043;
constexpr int kAnimationListId = 1044;
constexpr int kAnimationOkId = 1045;
constexpr int kAnimationCancelId = 1046;

class CAnimationSettingDlg : public QDialog {
    Q_OBJECT
public:
    CAnimationSettingDlg(FileNode& board, QWidget* parent = nullptr);

    // The entries the lists start with (the board passes the page's effect and 0).
    void SetSelection(int32_t transition, int32_t animation);
    QComboBox* TransitionList() const { return transitions; }
    QComboBox* AnimationList() const { return animations; }
    // Ok: closes, then applies the choice.
    void OnOK();

private:
    FileNode& board;
    QComboBox* transitions;
    QComboBox* animations;
    int32_t startTransition = 0;
    int32_t startAnimation = 0;
};
