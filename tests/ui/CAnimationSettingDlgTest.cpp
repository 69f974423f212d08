/*
 * Drives the animation dialog against a real board model with a fake window behind it. A fixture
 * builds a page with one selected object and a known transition; each test then sets the two lists
 * as a person would and ends the dialog with OnOK or reject. Results are read back from the board,
 * not from the dialog: the page's transition, its animation list, the current tool and the end of
 * the undo ring. Every case gets a fresh fixture, so no undo step or tool carries over.
 */
#include "ui/CAnimationSettingDlg.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "tests/board/FakeBoardWindow.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A board that serves as its own partner in Init. Init is called in the constructor's body because
// it takes the address of window, which is built only after the FileNode base.
class DialogBoard : public FileNode {
public:
    DialogBoard() : window(200, 150) { Init(&window, this, this); }
    FakeBoardWindow window;
};

// A board with one selected object on its page, whose effect is 5.
struct Fixture {
    Fixture()
    {
        // The page has to exist first: the transition, the object and the selection below all
        // apply to the current page.
        board.NewPage(0xFFFFFFFF);
        board.SetPageTransition(5);
        auto box = std::make_unique<PenNode>();
        // Two points give the object a real extent, from (10, 10) to (50, 40).
        box->AddPoint(10, 10, 1, 0);
        box->AddPoint(50, 40, 1, 0);
        board.AddObject(std::move(box), 0);
        board.GetCurrentPage()->EditObject(0)->SetState(kStateSelected);
    }
    // A page without animations may have no list at all, so null counts as zero.
    size_t Animations() const
    {
        const AnimationList* list = board.GetCurrentPage()->GetAnimations();
        return list ? list->animations.size() : 0;
    }
    DialogBoard board;
};

} // namespace

TEST(CAnimationSettingDlg, ListsKeepTheTableOrder)
{
    Fixture f;
    CAnimationSettingDlg dialog(f.board);
    // The list positions are what the dialog works with, so the counts and the entries at both
    // ends are pinned. Position 4, the custom move, is used again in the cases below.
    ASSERT_EQ(dialog.TransitionList()->count(), 14);
    ASSERT_EQ(dialog.AnimationList()->count(), 7);
    EXPECT_EQ(dialog.TransitionList()->itemText(0), QStringLiteral("No Effect"));
    EXPECT_EQ(dialog.TransitionList()->itemText(13), QStringLiteral("Rect Spread Effect"));
    EXPECT_EQ(dialog.AnimationList()->itemText(4), QStringLiteral("Custom Move Animation"));
}

TEST(CAnimationSettingDlg, OkAppliesOnlyWhatWasChanged)
{
    // An animation added or a transition changed is an undo step at once (a custom move's
    // path is one more).
    struct Case { const char* what; int transition; int animation; int effect; size_t animations; int32_t tool; int steps; };
    // The first two numbers are the list positions chosen, the rest is what must follow. Position
    // 0 means different things: in the transition list it is a real choice that replaces effect 5,
    // while in the animation list it adds nothing.
    const Case cases[] = {
        {"untouched: nothing changes", 5, 0, 5, 0, kToolPen, 0},
        {"No Effect for a page that had one", 0, 0, 0, 0, kToolPen, 1},
        {"a fade-in added", 5, 5, 5, 1, kToolPen, 1},
        {"a custom move waits for its path", 5, 4, 5, 1, kToolMotionPath, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // Saves the starting state so that Undo has something to return to. The ring's end is read
        // afterwards, so this save is not counted among the dialog's steps.
        f.board.SaveUndo();
        const int64_t steps = f.board.GetUndoRing().GetEnd();
        CAnimationSettingDlg dialog(f.board);
        // Starts the lists from the page's own transition, 5, and no animation. The dialog must
        // find nothing changed when the same positions are then set again.
        dialog.SetSelection(f.board.GetCurrentPage()->GetTransition(), 0);
        dialog.TransitionList()->setCurrentIndex(c.transition);
        dialog.AnimationList()->setCurrentIndex(c.animation);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(f.board.GetCurrentPage()->GetTransition(), c.effect);
        EXPECT_EQ(f.Animations(), c.animations);
        EXPECT_EQ(f.board.GetTool(), c.tool);
        EXPECT_EQ(f.board.GetUndoRing().GetEnd() - steps, c.steps);
        // One Undo must bring back the starting state in every case, including the untouched one,
        // where the dialog added no step.
        f.board.Undo();
        EXPECT_EQ(f.Animations(), 0u);
        EXPECT_EQ(f.board.GetCurrentPage()->GetTransition(), 5);
    }
}

TEST(CAnimationSettingDlg, CancelChangesNothing)
{
    Fixture f;
    CAnimationSettingDlg dialog(f.board);
    dialog.SetSelection(5, 0);
    dialog.TransitionList()->setCurrentIndex(2);
    dialog.AnimationList()->setCurrentIndex(3);
    // Both lists were moved away from their starting positions, so a dialog that applied changes
    // while they were being chosen would fail here.
    dialog.reject();
    EXPECT_EQ(f.board.GetCurrentPage()->GetTransition(), 5);
    EXPECT_EQ(f.Animations(), 0u);
}
