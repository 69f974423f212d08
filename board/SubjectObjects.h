#pragma once
// What the board and its dialogs need of the subject objects (function plots, formulas,
// stroke-order characters, data charts): the operations those objects offer, as interfaces
// the objects implement beside PenNode, and the chart data they exchange. The board finds the
// first selected object of a kind and reaches it through these; the dialogs edit copies of the
// data and hand them back through ISubjectDialogOwner.

#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// ---- chart data --------------------------------------------------------------------------------

class DataStream;

// One bar or slice: its label, its size and its fill. Values may be zero or negative.
struct DataItem {
    QString caption;
    float value = 0.0f;
    QRgb color = 0xFFFF0000;
    bool operator==(const DataItem&) const = default;
};

// What a data chart shows: a title, the kind of chart and its items in drawing order.
class ChartData {
public:
    enum Kind { kHistogram2D = 0, kHistogram3D = 1, kPieChart = 2 };

    std::unique_ptr<ChartData> Clone() const { return std::make_unique<ChartData>(*this); }
    const QString& GetTitle() const { return title; }
    void SetTitle(const QString& text) { title = text; }
    int GetKind() const { return kind; }
    void SetKind(int value) { kind = value; }
    const std::vector<DataItem>& Items() const { return items; }
    void AddItem(const QString& caption, float value, QRgb color) { items.push_back({caption, value, color}); }
    void ClearItems() { items.clear(); }
    // The values summed in item order; 0 for no items.
    float GetTotal() const;
    // The largest value, but never below -10000 (also the answer for no items).
    float GetMax() const;
    // The same title, kind and number of items; captions, values and colours are not
    // compared (an edit of them is still seen by undo: it changes the object's record).
    bool IsEqual(const ChartData& other) const;
    // Every field.
    bool operator==(const ChartData&) const = default;
    // Title, kind, count, then caption, value ("%f" text) and colour of each item.
    void Save(DataStream& stream) const;
    // The items are replaced, never added to. False when the stream failed (a short record,
    // a count the rest of the stream cannot hold): the items read so far stay.
    bool Load(DataStream& stream);

private:
    QString title;
    int kind = kHistogram2D;
    std::vector<DataItem> items;
};

// ---- stroke-order data -------------------------------------------------------------------------

// One Chinese character: its outline split into strokes and the order numbers the user gave
// them so far. Pictures are new images for the caller; a null image means none.
class StrokeOrderData {
public:
    virtual ~StrokeOrderData() = default;
    virtual std::unique_ptr<StrokeOrderData> Clone() const = 0;
    virtual QString GetCharacter() const = 0;
    // The first character of the text; the outline and stroke count follow it.
    virtual void SetCharacter(const QString& text) = 0;
    // The numbering is forgotten (the next number is 1).
    virtual void Reset() = 0;
    virtual int CountStrokes() const = 0;
    // The next number to the unnumbered stroke under the point (preview pixels): that
    // stroke with its number, to lay over what is shown; null when none was numbered.
    virtual QImage NumberStrokeAt(int x, int y) = 0;
    virtual QImage RenderAll() const = 0;
    // Strokes 0 to n in the chosen order; null when n is not below the stroke count or the
    // order's length.
    virtual QImage RenderFirstStrokes(int n) const = 0;
    // True when every stroke has a number; otherwise the natural order replaces the numbering.
    virtual bool CheckOrder() = 0;
};

// ---- the objects ---------------------------------------------------------------------------------

// A function plot: the function text and its ranges.
struct MathsCurveSettings {
    QString function;
    float xMin = 0, xMax = 0, xStep = 0, xZero = 0, yMin = 0, yMax = 0, yStep = 0, yZero = 0;
    bool operator==(const MathsCurveSettings&) const = default;
};

class IMathsCurveObject {
public:
    virtual ~IMathsCurveObject() = default;
    virtual MathsCurveSettings GetSettings() const = 0;
    // The plot is rebuilt.
    virtual void SetSettings(const MathsCurveSettings& settings) = 0;
};

class IFormulaObject {
public:
    virtual ~IFormulaObject() = default;
    virtual bool IsCalculated() const = 0;
    virtual void SetCalculated(bool calculated) = 0;
    // The names of the formula's variables, in order.
    virtual QStringList GetVariables() const = 0;
    // "name:value" texts.
    virtual void SetVariableValues(const QStringList& values) = 0;
    // Evaluates with the values given; false without a formula or when evaluation fails.
    virtual bool IsEvaluable() = 0;
};

class IStrokeOrderObject {
public:
    virtual ~IStrokeOrderObject() = default;
    // Owned by the object; the caller only reads it.
    virtual const StrokeOrderData* GetStrokeData() const = 0;
    // The object keeps a copy.
    virtual void SetStrokeData(const StrokeOrderData& data) = 0;
};

class IChartObject {
public:
    virtual ~IChartObject() = default;
    virtual const ChartData* GetChartData() const = 0;
    // The object keeps a copy.
    virtual void SetChartData(const ChartData& data) = 0;
};

// Where the subject dialogs hand their results: the board writes them into the selected
// object (or, for a chart, inserts a new one when none is selected).
class ISubjectDialogOwner {
public:
    virtual ~ISubjectDialogOwner() = default;
    virtual void ApplyMathsCurveSettings(const MathsCurveSettings& settings) = 0;
    virtual void ApplyStrokeData(const StrokeOrderData& data) = 0;
    virtual void ApplyChartData(const ChartData& data) = 0;
    // A message for the user (the board's message box); the button pressed.
    virtual int32_t Ask(const QString& text, int32_t buttons) = 0;
};
