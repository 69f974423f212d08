#pragma once
// The editors of the kinds whose dialogs and windows the board window has: the subject
// objects' dialogs (charts, function plots, stroke order, formula values), a table's cell typed
// into the board's text box, media and documents shown over their object. The board window
// makes them and registers each with the board (FileNode::SetKindEditor); the dialogs hand
// their results back here.

#include "board/KindEditor.h"
#include "board/SubjectObjects.h"

#include <memory>
#include <vector>

class CVantoraDlg;

class BoardKindEditors : public ISubjectDialogOwner {
public:
    explicit BoardKindEditors(CVantoraDlg& board);
    ~BoardKindEditors() override;

    // The editors that have an object-menu item, in the order of their items.
    const std::vector<KindEditor*>& MenuEditors() const { return menuEditors; }
    // The chart dialog for a new chart (the insert command).
    void NewChart();
    // The chart dialog on the data (none: a new chart).
    void RunChartDialog(const ChartData* data);
    // The data of the first selected chart; null when no chart is selected.
    const ChartData* GetSelectedChart() const;

    // What the subject dialogs hand back: into the first selected object of the kind (a chart
    // without one selected is inserted as a new chart).
    void ApplyMathsCurveSettings(const MathsCurveSettings& settings) override;
    void ApplyStrokeData(const StrokeOrderData& data) override;
    void ApplyChartData(const ChartData& data) override;
    int32_t Ask(const QString& text, int32_t buttons) override;

private:
    CVantoraDlg& board;
    std::vector<std::unique_ptr<KindEditor>> editors;
    std::vector<KindEditor*> menuEditors;
};
