#include "ui/CAnimationSettingDlg.h"

#include "board/FileNode.h"
#include "board/PageTransition.h"
#include "ui/DialogButtons.h"
#include "ui/LanguageText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Text ids of the list entries, in list order: the index is the number the document takes.
constexpr int kFirstTransitionText = 230; // "No Effect" .. "Rect Spread Effect"
constexpr int kFirstAnimationText = 250;  // "No Animation" .. "Hide Animation"
constexpr int kAnimationKinds = 7;

QComboBox* FilledList(int firstText, int count, int controlId)
{
    auto* list = new QComboBox;
    for (int i = 0; i < count; ++i)
        list->insertItem(i, LoadLanguageText(firstText + i)); // by position: the order stays
    SetControlId(list, controlId);
    return list;
}

} // namespace

CAnimationSettingDlg::CAnimationSettingDlg(FileNode& board, QWidget* parent)
    : QDialog(parent)
    , board(board)
    , transitions(FilledList(kFirstTransitionText, kTransitionCount, kTransitionListId))
    , animations(FilledList(kFirstAnimationText, kAnimationKinds, kAnimationListId))
{
    setWindowTitle(QStringLiteral("Animation Setting"));
    SetControlId(this, 0);
    auto* pageGroup = new QGroupBox(QStringLiteral("Page Animation"));
    (new QVBoxLayout(pageGroup))->addWidget(transitions);
    auto* objectGroup = new QGroupBox(QStringLiteral("Object Animation"));
    (new QVBoxLayout(objectGroup))->addWidget(animations);
    auto* buttons = ButtonRow({{QStringLiteral("Ok"), kAnimationOkId, [this] { OnOK(); }},
                               {QStringLiteral("Cancel"), kAnimationCancelId, [this] { reject(); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageGroup);
    layout->addWidget(objectGroup);
    layout->addLayout(buttons);
    TranslateDialog(this, kAnimationDialogId);
}

void CAnimationSettingDlg::SetSelection(int32_t transition, int32_t animation)
{
    // A stored effect outside the list shows "No Effect"; left so, the page keeps its number.
    transitions->setCurrentIndex(transition >= 0 && transition < transitions->count() ? transition : 0);
    animations->setCurrentIndex(animation >= 0 && animation < animations->count() ? animation : 0);
    startTransition = transitions->currentIndex();
    startAnimation = animations->currentIndex();
}

void CAnimationSettingDlg::OnOK()
{
    const int32_t transition = transitions->currentIndex();
    const int32_t animation = animations->currentIndex();
    accept();
    if (transition != startTransition && transition >= 0)
        board.SetPageTransition(transition);
    if (animation > 0)
        board.AddAnimation(animation);
    board.SaveUndo();
}
