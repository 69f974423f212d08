// The maths tools in the board window: a function plot's settings dialog from its object menu
// item changes the plot as one undo step, and the toolbar's maths buttons pick their tools.
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "board/CommandTable.h"
#include "board/PageNode.h"
#include "board/TypeTable.h"
#include "subjects/PenNode_MathsCurve.h"
#include "ui/CMathsCurveSettingDlg.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CurveDialogBoard : public CVantoraDlg {
public:
    // Plays the user: a test stores code here that works the dialog's controls and returns the
    // modal result. While it is empty, RunModal answers Rejected, so a dialog opened unexpectedly
    // counts as cancelled and does not block the run.
    std::function<int(QDialog&)> drive;
    AnsweringHost host{*this};

protected:
    int RunModal(QDialog& dialog) override { return drive ? drive(dialog) : QDialog::Rejected; }
};

using MathsToolsTest = BoardFixture<CurveDialogBoard>;

// Gives null both for an empty page and for a first object of another type, so one ASSERT_TRUE
// guards the dereferences that follow.
const PenNode_MathsCurve* FirstPlot(const CVantoraDlg& board)
{
    const PageNode* page = board.GetCurrentPage();
    return page->GetObjectCount() ? dynamic_cast<const PenNode_MathsCurve*>(page->GetObject(0)) : nullptr;
}

} // namespace

TEST_F(MathsToolsTest, ThePlotsDialogChangesItsFunctionAsOneUndoStep)
{
    auto plot = std::make_unique<PenNode_MathsCurve>();
    plot->SetRect(100, 100, 500, 400);
    plot->SetState(kStateSelected);
    board->AddObject(std::move(plot), 0);
    board->SaveUndo();
    // Read after SaveUndo, so the step for adding the plot is already counted and the later "steps
    // + 1" belongs to the dialog alone.
    const int64_t steps = board->GetUndoRing().GetPos();

    QString shown;
    board->drive = [&](QDialog& d) {
        // The cast is unchecked: it holds only as long as object menu item 28 opens this dialog
        // for a selected plot.
        auto& dialog = static_cast<CMathsCurveSettingDlg&>(d);
        // Captured before the edit, to show that the dialog was filled from the plot: function, a
        // space, then value field 1.
        shown = dialog.FunctionEdit()->text() + u' ' + dialog.ValueEdit(1)->text();
        dialog.FunctionEdit()->setText(QStringLiteral("pow[X,2]"));
        dialog.OnOK();
        // No event loop runs for the dialog here; OnOK has set the result, and handing it back
        // makes RunModal look like a finished modal call.
        return d.result();
    };
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 28);
    EXPECT_EQ(shown, QStringLiteral("sin[X] 360.0"));
    ASSERT_TRUE(FirstPlot(*board));
    EXPECT_EQ(FirstPlot(*board)->GetSettings().function, QStringLiteral("pow[X,2]"));
    EXPECT_EQ(board->GetUndoRing().GetPos(), steps + 1);
    board->Undo();
    EXPECT_EQ(FirstPlot(*board)->GetSettings().function, QStringLiteral("sin[X]"));
}

TEST_F(MathsToolsTest, TheTeachingToolsRowPicksTheMathsTools)
{
    struct Case { int32_t button, tool, kind; };
    for (const Case& c : {Case{51, kTypeMathsFigure, 0}, Case{52, kTypeMathsFigure, 1}, Case{53, kTypeMathsFigure, 2},
                          Case{54, kTypeMathsCurve, 0}}) {
        SCOPED_TRACE(c.button);
        // Sent before each button, so no case depends on the state the one before it left.
        board->OnToolbarCommand(119);
        board->OnToolbarCommand(c.button);
        EXPECT_EQ(board->GetTool(), c.tool);
        // The kind is compared for figures alone; the 0 in the curve's case is a filler.
        if (c.tool == kTypeMathsFigure) {
            EXPECT_EQ(board->GetToolSettings().toolKind, c.kind);
        }
        EXPECT_TRUE(board->Commands().IsChecked(ToolbarCommand(c.button)));
    }
}
