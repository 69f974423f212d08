/*
 * Ties the board window to the dialogs and windows that edit objects of particular kinds. Each
 * editor is registered with the board under an object type; the subject kinds are chosen from the
 * object menu, while tables, media and files answer a request that carries a rectangle. The
 * subject dialogs receive BoardKindEditors as their owner and hand results back through its Apply
 * methods. These look the selection up again instead of keeping an object from before the dialog,
 * and finish a change with one undo step. The formula editor writes its result itself.
 */
#include "app/KindEditors.h"

#include "app/CVantoraDlg.h"
#include "board/IPenEventHandler.h"
#include "board/TypeTable.h"
#include "ui/CChartSettingDlg.h"
#include "ui/CFormulaDlg.h"
#include "ui/CMathsCurveSettingDlg.h"
#include "ui/CStrokeSettingDlg.h"
#include "ui/LanguageText.h"

#include <algorithm>

namespace {

// Object-menu items and their texts.
constexpr int32_t kCalculateItem = 25, kCalculateText = 218;
constexpr int32_t kStrokeOrderItem = 26, kStrokeOrderText = 219;
constexpr int32_t kMathsCurveItem = 28, kMathsCurveText = 226;
constexpr int32_t kChartDataItem = 31, kChartDataText = 229;

// The node passed to Edit is not used: the selected chart's data is looked up by the owner, and
// null data opens the dialog for a new chart.
class ChartEditor : public KindEditor {
public:
    explicit ChartEditor(BoardKindEditors& editors) : KindEditor(kTypeDataGraph, kChartDataItem, kChartDataText), editors(editors) {}
    void Edit(FileNode&) override { editors.RunChartDialog(editors.GetSelectedChart()); }

private:
    BoardKindEditors& editors;
};

class MathsCurveEditor : public KindEditor {
public:
    MathsCurveEditor(CVantoraDlg& board, ISubjectDialogOwner& owner)
        : KindEditor(kTypeMathsCurve, kMathsCurveItem, kMathsCurveText), board(board), owner(owner)
    {
    }
    void Edit(FileNode&) override
    {
        const IMathsCurveObject* curve = FirstSelected<IMathsCurveObject>(board.GetCurrentPage(), kTypeMathsCurve).second;
        if (!curve)
            return;
        // The curve's settings only fill the dialog. New ones come back through
        // ApplyMathsCurveSettings on the owner, so the result of RunModal is not looked at.
        CMathsCurveSettingDlg dialog(curve->GetSettings(), owner, &board);
        board.RunModal(dialog);
    }

private:
    CVantoraDlg& board;
    ISubjectDialogOwner& owner;
};

class StrokeOrderEditor : public KindEditor {
public:
    StrokeOrderEditor(CVantoraDlg& board, ISubjectDialogOwner& owner)
        : KindEditor(kTypeStrokeOrder, kStrokeOrderItem, kStrokeOrderText), board(board), owner(owner)
    {
    }
    void Edit(FileNode&) override
    {
        const IStrokeOrderObject* character = FirstSelected<IStrokeOrderObject>(board.GetCurrentPage(), kTypeStrokeOrder).second;
        if (!character)
            return;
        // As with the curve, changes return through the owner, here ApplyStrokeData, and not
        // through the result of RunModal.
        CStrokeSettingDlg dialog(character->GetStrokeData(), owner, &board);
        board.RunModal(dialog);
    }

private:
    CVantoraDlg& board;
    ISubjectDialogOwner& owner;
};

// "Calculate": the values of the selected formula's variables asked for, then its result
// shown; chosen again it switches the values and the result off. Each is one undo step.
// Values that give no result are tried on a copy first: the user is told and the formula
// stays as it was, rather than showing a value it does not have.
class FormulaEditor : public KindEditor {
public:
    explicit FormulaEditor(CVantoraDlg& board) : KindEditor(kTypeFormula, kCalculateItem, kCalculateText), board(board) {}
    // Exactly one formula, because Edit works on the first selected one only; with two selected
    // the item would leave the second untouched.
    bool AppliesTo(const PageNode& page) const override { return CountSelectedOfType(page, kTypeFormula) == 1; }
    bool IsTicked(const PageNode& page) const override
    {
        const IFormulaObject* formula = FirstSelected<IFormulaObject>(&page, kTypeFormula).second;
        return formula && formula->IsCalculated();
    }
    void Edit(FileNode&) override
    {
        PageNode* page = board.GetCurrentPage();
        // The index is kept beside the pointer so that the formula can be fetched afresh after the
        // dialog; the pointer is not used past that point.
        const auto [index, formula] = FirstSelected<IFormulaObject>(page, kTypeFormula);
        if (!formula)
            return;
        // Switching off needs no values, so it returns before any dialog opens.
        if (formula->IsCalculated()) {
            EditFirstSelected<IFormulaObject>(page, kTypeFormula, [](IFormulaObject& f) { f.SetCalculated(false); });
            Done();
            return;
        }
        QStringList values;
        const QStringList variables = formula->GetVariables();
        // A formula without variables skips the dialog and is evaluated with an empty list.
        if (!variables.isEmpty()) {
            CFormulaDlg dialog(variables, &board);
            if (board.RunModal(dialog) == QDialog::Accepted)
                dialog.GetResults(values);
        }
        // Cancelled, the formula is still evaluated, with no values.
        page = board.GetCurrentPage();
        // The page and index are checked again because the dialog ran in between. The order
        // matters: GetObject needs a page and an index within its count, and only then is the
        // trial made.
        if (!page || index >= page->GetObjectCount() || !GivesResult(*page->GetObject(index), values)) {
            board.Ask(LoadLanguageText(kTextFormulaNoResult), kAskOk);
            return;
        }
        EditFirstSelected<IFormulaObject>(page, kTypeFormula, [&](IFormulaObject& f) {
            f.SetVariableValues(values);
            // IsEvaluable is asked after the new values are in place, the same order as in the
            // trial, so the formula is marked calculated only if these values give a result.
            f.SetCalculated(f.IsEvaluable());
        });
        Done();
    }

private:
    // The values go into a clone that is dropped on return, so a failed trial leaves the page's
    // object unchanged and needs no undo step.
    static bool GivesResult(const PenNode& object, const QStringList& values)
    {
        const std::unique_ptr<PenNode> trial = object.Clone();
        auto* formula = dynamic_cast<IFormulaObject*>(trial.get());
        if (!formula)
            return false;
        formula->SetVariableValues(values);
        return formula->IsEvaluable();
    }
    void Done()
    {
        board.Redraw();
        board.SaveUndo();
    }

    CVantoraDlg& board;
};

// A table's cell pressed: the board's text box opens over it.
class TableCellEditor : public KindEditor {
public:
    explicit TableCellEditor(CVantoraDlg& board) : KindEditor(kTypeTable), board(board) {}
    bool Answer(const KindRequest& request) override
    {
        // EditTableCell takes four edges, not a position and a size.
        const CRect r = CRect::FromQRect(request.rect);
        board.EditTableCell(r.left, r.top, r.right, r.bottom);
        return true;
    }

private:
    CVantoraDlg& board;
};

// A media or document object's play handle: its file shown over the object.
class MediaEditor : public KindEditor {
public:
    // The type is a parameter because one class serves two registrations, kTypeMedia and
    // kTypeFile.
    MediaEditor(int32_t type, CVantoraDlg& board) : KindEditor(type), board(board) {}
    bool Answer(const KindRequest& request) override
    {
        board.OpenMediaOrDocument(request.path, CRect::FromQRect(request.rect));
        return true;
    }

private:
    CVantoraDlg& board;
};

} // namespace

// Editors that receive *this only store the reference here, which matters because this object is
// still being constructed. The board gets plain pointers; ownership stays in the editors vector.
BoardKindEditors::BoardKindEditors(CVantoraDlg& board) : board(board)
{
    editors.push_back(std::make_unique<FormulaEditor>(board));
    editors.push_back(std::make_unique<StrokeOrderEditor>(board, *this));
    editors.push_back(std::make_unique<MathsCurveEditor>(board, *this));
    editors.push_back(std::make_unique<ChartEditor>(*this));
    editors.push_back(std::make_unique<TableCellEditor>(board));
    editors.push_back(std::make_unique<MediaEditor>(kTypeMedia, board));
    editors.push_back(std::make_unique<MediaEditor>(kTypeFile, board));
    for (const auto& editor : editors) {
        board.SetKindEditor(editor->Type(), editor.get());
        if (editor->MenuItem())
            menuEditors.push_back(editor.get());
    }
    // Sorting makes the menu order independent of the order of creation above; the items come out
    // as 25, 26, 28, 31.
    std::sort(menuEditors.begin(), menuEditors.end(),
              [](const KindEditor* a, const KindEditor* b) { return a->MenuItem() < b->MenuItem(); });
}

// Withdraws the plain pointers before the editors are destroyed, so the board must still exist at
// this point. A type that has since been given another editor keeps that one.
BoardKindEditors::~BoardKindEditors()
{
    for (const auto& editor : editors)
        if (board.GetKindEditor(editor->Type()) == editor.get())
            board.SetKindEditor(editor->Type(), nullptr);
}

void BoardKindEditors::NewChart()
{
    RunChartDialog(nullptr);
}

// Shared by the insert command, which passes null, and the chart's menu item, which passes the
// selected chart's data.
void BoardKindEditors::RunChartDialog(const ChartData* data)
{
    CChartSettingDlg dialog(data, *this, &board);
    board.RunModal(dialog);
}

const ChartData* BoardKindEditors::GetSelectedChart() const
{
    const IChartObject* chart = FirstSelected<IChartObject>(board.GetCurrentPage(), kTypeDataGraph).second;
    return chart ? chart->GetChartData() : nullptr;
}

// Data goes into the first selected chart if there is one, otherwise into a new chart. When the
// insertion fails, it returns before SaveUndo, so no empty undo step is left.
void BoardKindEditors::ApplyChartData(const ChartData& data)
{
    if (EditFirstSelected<IChartObject>(board.GetCurrentPage(), kTypeDataGraph, [&](IChartObject& c) { c.SetChartData(data); }))
        board.Redraw();
    else if (!board.InsertChart(data))
        return;
    board.SaveUndo(); // the new data or the new chart: one step
}

// Unlike chart data, settings without a selected curve are dropped: nothing is inserted, redrawn
// or saved for undo.
void BoardKindEditors::ApplyMathsCurveSettings(const MathsCurveSettings& settings)
{
    if (EditFirstSelected<IMathsCurveObject>(board.GetCurrentPage(), kTypeMathsCurve,
                                             [&](IMathsCurveObject& c) { c.SetSettings(settings); })) {
        board.Redraw();
        board.SaveUndo(); // the new settings: one step
    }
}

// Follows the same rule as the curve settings: without a selected stroke-order object there is no
// change and no undo step.
void BoardKindEditors::ApplyStrokeData(const StrokeOrderData& data)
{
    if (EditFirstSelected<IStrokeOrderObject>(board.GetCurrentPage(), kTypeStrokeOrder,
                                              [&](IStrokeOrderObject& c) { c.SetStrokeData(data); })) {
        board.Redraw();
        board.SaveUndo(); // the dialog's data: one step
    }
}

int32_t BoardKindEditors::Ask(const QString& text, int32_t buttons)
{
    return board.Ask(text, buttons);
}
