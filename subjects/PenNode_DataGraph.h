#pragma once
// A data chart (type 36): its ChartData drawn into the bounds as a 2-D histogram, a 3-D
// histogram or a pie chart, with the title, the value scale, the captions and the value
// labels in the object's colour. It is placed by the base handles and drawn through its
// matrix, so it moves, scales and rotates as a picture does. Inserted by the board with the
// chart dialog's data; a chart read from a document may have no data, and then draws nothing.
// Its record is the base record, then int32 1 and the chart data, or int32 0 without data.

#include "board/PenNode.h"
#include "board/SubjectObjects.h"

#include <memory>

class PenNode_DataGraph : public PenNode, public IChartObject {
public:
    PenNode_DataGraph();
    ~PenNode_DataGraph() override;

    std::unique_ptr<PenNode> Clone() const override;
    // The data's comparison (title, kind, number of items), then the base's; a chart without
    // data equals only another without.
    bool IsEqual(const PenNode& other) const override;
    void Draw(QPainter& g) const override;
    void DrawOnDevice(QPainter& dc) const override;
    // The bounds are what was set, nothing else.
    void RecalcBounds() override {}
    void Save(DataStream& stream) const override;
    bool Load(DataStream& stream) override;

    // Null without data.
    const ChartData* GetChartData() const override { return data.get(); }
    // The chart keeps a copy.
    void SetChartData(const ChartData& chartData) override;

protected:
    PenNode_DataGraph(const PenNode_DataGraph& other);

private:
    std::unique_ptr<ChartData> data;
};
