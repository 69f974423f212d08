#pragma once
// Where a data chart puts what it shows, worked out from its data and its bounds (page pixels
// before the object's matrix): the title, the value scale and its grid lines, the bars with
// their captions and value labels, or the pie's slices with their leader lines and labels.
// PenNode_DataGraph draws it; nothing here draws.
//
// What the data leaves undefined is left out, never guessed: a histogram without items has
// its title, frame and scale but no bars; a bar of a value at or below zero has no body, its
// value label standing on the base line; a pie counts values at or below zero as no share,
// and a pie without a share to show (no items, nothing above zero) has its title and frame.

#include "board/SubjectObjects.h"
#include "platform/CRect.h"

#include <QLineF>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <vector>

// A text centred in its box, in the chart's colour.
struct ChartLabel {
    QString text;
    CRect box;
    float size = 10.0f; // points
    bool operator==(const ChartLabel&) const = default;
};

struct ChartBar {
    CRect rect; // left, top, right, bottom (on the base line)
    QRgb color = 0;
};

struct ChartSlice {
    float start = 0.0f; // degrees, clockwise from pointing right
    float sweep = 0.0f;
    QRgb color = 0;
};

struct ChartLayout {
    int kind = -1; // the data's kind; any other than the three draws nothing
    QRect plot;    // x, y, width, height: the histogram's plot or the pie's area
    ChartLabel title;
    // Histograms.
    std::vector<ChartLabel> scale; // from the base line up
    std::vector<int> gridY;        // each grid line runs across the plot at one of these
    std::vector<ChartBar> bars;
    std::vector<ChartLabel> captions;
    std::vector<ChartLabel> values;
    // Pies: the circle is empty when there is no pie to draw.
    QRectF circle;
    std::vector<ChartSlice> slices;
    std::vector<QLineF> leaders; // two for each label
    std::vector<ChartLabel> sliceLabels;
};

ChartLayout LayoutChart(const ChartData& data, const QRect& bounds);
