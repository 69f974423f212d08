// The modal dialogs the board runs for the toolbar and the object menu: the new table, the
// links, and the dialogs of the subject objects (function plots, formula values, stroke
// order, charts), whose results the board writes into the first selected object of the kind.
#include "app/CVantoraDlg.h"

#include "board/PageNode.h"
#include "board/TypeTable.h"
#include "ui/CChartSettingDlg.h"
#include "ui/CFormulaDlg.h"
#include "ui/CLinkSettingDlg.h"
#include "ui/CMathsCurveSettingDlg.h"
#include "ui/CStrokeSettingDlg.h"
#include "ui/CTableSettingDlg.h"

namespace {

// The first selected object of the page of that type that offers the operations, for
// reading; -1 and null when there is none.
template <class Operations>
std::pair<int, const Operations*> FirstSelected(const PageNode* page, int32_t type)
{
    if (page)
        for (int i = 0; i < page->GetObjectCount(); ++i) {
            const PenNode* o = page->GetObject(i);
            if (o->GetState() == kStateSelected && o->GetType() == type)
                if (const auto* ops = dynamic_cast<const Operations*>(o))
                    return {i, ops};
        }
    return {-1, nullptr};
}

// The same object, the page's own to change (an undo snapshot that shares it keeps its copy);
// the change is made and the object marked edited. False when there is none.
template <class Operations, class Change>
bool EditFirstSelected(PageNode* page, int32_t type, Change change)
{
    const int index = FirstSelected<Operations>(page, type).first;
    if (index < 0)
        return false;
    PenNode* object = page->EditObject(index);
    change(dynamic_cast<Operations&>(*object));
    object->MarkChanged();
    return true;
}

} // namespace

int CVantoraDlg::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

void CVantoraDlg::ShowTableDialog()
{
    CTableSettingDlg dialog(*this, this);
    RunModal(dialog);
}

void CVantoraDlg::ShowLinkDialog()
{
    HideObjectMenus();
    CLinkSettingDlg dialog(*this, this);
    dialog.SetKeyboardLauncher([this] { LaunchOnScreenKeyboard(); });
    dialog.SetLinks(currentPage ? currentPage->GetLink() : QString(), currentPage ? currentPage->GetSelectedLink() : QString());
    RunModal(dialog);
}

void CVantoraDlg::RunChartDialog(const ChartData* data)
{
    CChartSettingDlg dialog(data, *this, this);
    RunModal(dialog);
}

const ChartData* CVantoraDlg::GetSelectedChart() const
{
    const IChartObject* chart = FirstSelected<IChartObject>(currentPage, kTypeDataGraph).second;
    return chart ? chart->GetChartData() : nullptr;
}

void CVantoraDlg::ApplyChartData(const ChartData& data)
{
    if (EditFirstSelected<IChartObject>(currentPage, kTypeDataGraph, [&](IChartObject& c) { c.SetChartData(data); }))
        Redraw();
    else
        InsertChart(data);
}

void CVantoraDlg::ShowMathsCurveDialog()
{
    const IMathsCurveObject* curve = FirstSelected<IMathsCurveObject>(currentPage, kTypeMathsCurve).second;
    if (!curve)
        return;
    CMathsCurveSettingDlg dialog(curve->GetSettings(), *this, this);
    RunModal(dialog);
}

void CVantoraDlg::ApplyMathsCurveSettings(const MathsCurveSettings& settings)
{
    if (EditFirstSelected<IMathsCurveObject>(currentPage, kTypeMathsCurve,
                                             [&](IMathsCurveObject& c) { c.SetSettings(settings); }))
        Redraw();
}

void CVantoraDlg::ShowStrokeOrderDialog()
{
    const IStrokeOrderObject* character = FirstSelected<IStrokeOrderObject>(currentPage, kTypeStrokeOrder).second;
    if (!character)
        return;
    CStrokeSettingDlg dialog(character->GetStrokeData(), *this, this);
    RunModal(dialog);
}

void CVantoraDlg::ApplyStrokeData(const StrokeOrderData& data)
{
    if (EditFirstSelected<IStrokeOrderObject>(currentPage, kTypeStrokeOrder,
                                              [&](IStrokeOrderObject& c) { c.SetStrokeData(data); }))
        Redraw();
}

void CVantoraDlg::CalculateFormula()
{
    const IFormulaObject* formula = FirstSelected<IFormulaObject>(currentPage, kTypeFormula).second;
    if (!formula)
        return;
    // A second "Calculate" switches the values and the result off again.
    if (formula->IsCalculated()) {
        EditFirstSelected<IFormulaObject>(currentPage, kTypeFormula, [](IFormulaObject& f) { f.SetCalculated(false); });
        Redraw();
        return;
    }
    QStringList values;
    const QStringList variables = formula->GetVariables();
    if (!variables.isEmpty()) {
        CFormulaDlg dialog(variables, this);
        if (RunModal(dialog) == QDialog::Accepted)
            dialog.GetResults(values);
    }
    // Cancelled, the formula is still evaluated, with no values.
    EditFirstSelected<IFormulaObject>(currentPage, kTypeFormula, [&](IFormulaObject& f) {
        f.SetVariableValues(values);
        f.SetCalculated(f.IsEvaluable());
    });
    Redraw();
}
