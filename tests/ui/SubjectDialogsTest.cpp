/*
 * Drives the dialogs for maths curves, formula values, stroke order and charts by setting their
 * fields and calling their handlers directly. Three of them report to an ISubjectDialogOwner,
 * played here by RecordingOwner, which logs each call and keeps copies of curves and charts; the
 * formula dialog is asked for its results instead. Stroke order runs on FakeStrokeData, whose
 * one-row pictures let a test read from single pixels which strokes are shown. The tests also
 * check that the caller's own data stays unchanged until it is handed back.
 */
#include "ui/CChartSettingDlg.h"
#include "ui/CFormulaDlg.h"
#include "ui/CMathsCurveSettingDlg.h"
#include "ui/CStrokeSettingDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// What the dialogs hand back, as they hand it.
class RecordingOwner : public ISubjectDialogOwner {
public:
    QStringList calls;
    std::vector<MathsCurveSettings> curves;
    std::vector<ChartData> charts;
    QStringList strokeCharacters;

    void ApplyMathsCurveSettings(const MathsCurveSettings& s) override
    {
        calls << "curve";
        curves.push_back(s);
    }
    void ApplyStrokeData(const StrokeOrderData& d) override
    {
        calls << "stroke";
        strokeCharacters << d.GetCharacter();
    }
    void ApplyChartData(const ChartData& d) override
    {
        calls << "chart";
        charts.push_back(d);
    }
    // Answers at once with 1, so a refused input is logged as "ask ..." and no message box holds
    // up the test.
    int32_t Ask(const QString& text, int32_t) override
    {
        calls << "ask " + text;
        return 1;
    }
};

// A character of `strokes` strokes, stroke i lying in the column x 10i to 10i + 9 of the
// preview. Its pictures are 1 px high rows: pixel i is black when stroke i is shown, and the
// numbering is kept in order.
class FakeStrokeData : public StrokeOrderData {
public:
    explicit FakeStrokeData(QString c = QStringLiteral("我"), int n = 3) : character(std::move(c)), strokes(n) {}
    std::unique_ptr<StrokeOrderData> Clone() const override { return std::make_unique<FakeStrokeData>(*this); }
    QString GetCharacter() const override { return character; }
    // The stroke count is made up from the code point: 人 is 20154, and 20154 % 5 + 1 gives 5
    // strokes. An empty text gives 1. The order list is left as it is, so forgetting the numbering
    // is up to the dialog, through Reset.
    void SetCharacter(const QString& text) override
    {
        character = text.left(1);
        strokes = int(text.left(1).toUcs4().value(0, 0) % 5) + 1;
    }
    void Reset() override { order.clear(); }
    int CountStrokes() const override { return strokes; }
    // The test for x >= 0 is needed because integer division turns -5 / 10 into 0, which would
    // number stroke 0. A stroke that already has a number is not added again.
    QImage NumberStrokeAt(int x, int y) override
    {
        const int s = x / 10;
        if (x >= 0 && y >= 0 && s < strokes && std::find(order.begin(), order.end(), s) == order.end())
            order.push_back(s);
        return RenderAll();
    }
    QImage RenderAll() const override { return Strokes(strokes); }
    // n is the index of the last stroke to show, so 0 shows one stroke. With 3 strokes, n = 2
    // shows them all and n = 3 gives a null image, which marks the end.
    QImage RenderFirstStrokes(int n) const override { return n < strokes ? Strokes(n + 1) : QImage(); }
    // An incomplete numbering is replaced by the natural order: {2} becomes {0, 1, 2} and the
    // result is false.
    bool CheckOrder() override
    {
        if (int(order.size()) == strokes)
            return true;
        order.clear();
        for (int i = 0; i < strokes; ++i)
            order.push_back(i);
        return false;
    }

    std::vector<int> order;

private:
    // Paints the first n strokes in the order they were numbered; where the list is too short,
    // position i stands for stroke i.
    QImage Strokes(int n) const
    {
        QImage image(strokes, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (int i = 0; i < n; ++i)
            image.setPixel(order.size() > size_t(i) ? order[size_t(i)] : i, 0, qRgba(0, 0, 0, 255));
        return image;
    }

    QString character;
    int strokes;
};

// ---- maths curve -------------------------------------------------------------------------

TEST(CMathsCurveSettingDlg, ShowsTheValuesAndHandsBackWhatWasTyped)
{
    RecordingOwner owner;
    // The numbers follow the edit indexes 0 to 7: the smallest and largest X, its step and zero,
    // then the same four for Y. That makes edit 6 the Y step, 0.5.
    const MathsCurveSettings start{QStringLiteral("sin[X]"), -5, 5, 1, 0, -2, 2, 0.5f, 0};
    CMathsCurveSettingDlg dialog(start, owner);
    EXPECT_EQ(dialog.FunctionEdit()->text(), QStringLiteral("sin[X]"));
    EXPECT_EQ(dialog.ValueEdit(0)->text(), QStringLiteral("-5.0"));
    EXPECT_EQ(dialog.ValueEdit(6)->text(), QStringLiteral("0.5"));
    dialog.FunctionEdit()->setText(QStringLiteral("cos[X]"));
    dialog.ValueEdit(3)->setText(QStringLiteral("abc")); // XZero: no number reads as 0
    dialog.ValueEdit(7)->setText(QStringLiteral("1.25"));
    dialog.OnOK();
    ASSERT_EQ(owner.curves.size(), 1u);
    EXPECT_EQ(owner.curves[0], (MathsCurveSettings{QStringLiteral("cos[X]"), -5, 5, 1, 0, -2, 2, 0.5f, 1.25f}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CMathsCurveSettingDlg, RefusesRangesThatMakeNoPlot)
{
    struct Case { const char* what; int edit; const char* text; bool refused; };
    // Text that is no number reads as 0, so "x" is refused as a step just like "0". For the
    // ranges, XMin 5 meets XMax 5 and YMin 3 passes YMax 2.
    const Case cases[] = {
        {"XStep 0", 2, "0", true},
        {"YStep below 0", 6, "-1", true},
        {"XStep no number", 2, "x", true},
        {"XMin equal to XMax", 0, "5", true},
        {"YMin above YMax", 4, "3", true},
        {"a small step is fine", 2, "0.01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingOwner owner;
        CMathsCurveSettingDlg dialog({QStringLiteral("X"), -5, 5, 1, 0, -2, 2, 1, 0}, owner);
        dialog.ValueEdit(c.edit)->setText(QString::fromLatin1(c.text));
        dialog.OnOK();
        EXPECT_EQ(owner.curves.empty(), c.refused);
        if (c.refused) {
            ASSERT_EQ(owner.calls.size(), 1);
            EXPECT_TRUE(owner.calls[0].startsWith(QStringLiteral("ask "))) << "the user is told why";
            EXPECT_NE(dialog.result(), QDialog::Accepted) << "and the dialog stays open";
        }
    }
}

// ---- formula values ----------------------------------------------------------------------

TEST(CFormulaDlg, OneFieldPerVariableAndResultsInOrder)
{
    // Each variable adds 40 px to a base of 80, so two give 160. The button is centred, (230 - 80)
    // / 2 = 75, and lies 20 px below the rows.
    CFormulaDlg dialog({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(dialog.size(), QSize(230, 2 * 40 + 80));
    EXPECT_EQ(dialog.CalculateButton()->geometry(), QRect(75, 100, 80, 30));
    dialog.ValueEdit(0)->setText(QStringLiteral("2"));
    dialog.ValueEdit(1)->setText(QStringLiteral("3.5"));
    dialog.OnCalculate();
    QStringList results;
    dialog.GetResults(results);
    EXPECT_EQ(results, QStringList({"a:2", "b:3.5"}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---- stroke order ------------------------------------------------------------------------

TEST(CStrokeSettingDlg, ClicksNumberStrokesAndOkHandsBackTheDialogsCopy)
{
    RecordingOwner owner;
    FakeStrokeData given;
    CStrokeSettingDlg dialog(&given, owner);
    EXPECT_EQ(dialog.CharacterEdit()->text(), QStringLiteral("我"));
    const QPoint origin = dialog.PreviewRect().topLeft();
    // The fake finds the stroke from x / 10, so 25 is stroke 2 and 3 is stroke 0. The order of the
    // clicks becomes the numbering.
    dialog.OnPress(origin + QPoint(25, 5)); // stroke 2
    dialog.OnPress(origin + QPoint(3, 5));  // stroke 0
    const auto& copy = dynamic_cast<const FakeStrokeData&>(*dialog.Data());
    EXPECT_EQ(copy.order, (std::vector<int>{2, 0}));
    EXPECT_TRUE(given.order.empty()) << "the object's own data is not touched";
    dialog.OnOK();
    EXPECT_EQ(owner.calls, QStringList({"stroke"}));
}

TEST(CStrokeSettingDlg, ANewCharacterForgetsTheNumberingAndShowsWhole)
{
    RecordingOwner owner;
    FakeStrokeData given;
    CStrokeSettingDlg dialog(&given, owner);
    dialog.OnPress(dialog.PreviewRect().topLeft() + QPoint(15, 5));
    // Setting the text is enough to switch the character; no button is pressed. The numbering of
    // stroke 1 made above must not carry over to it.
    dialog.CharacterEdit()->setText(QStringLiteral("人"));
    const auto& copy = dynamic_cast<const FakeStrokeData&>(*dialog.Data());
    EXPECT_TRUE(copy.order.empty());
    EXPECT_EQ(copy.GetCharacter(), QStringLiteral("人"));
    for (int i = 0; i < copy.CountStrokes(); ++i)
        EXPECT_LT(qGray(dialog.Preview().pixel(i, 0)), 128) << "stroke " << i << " shown";
}

TEST(CStrokeSettingDlg, ThePreviewPlaysOneStrokeATickThenTheWholeCharacter)
{
    RecordingOwner owner;
    FakeStrokeData given(QStringLiteral("我"), 3);
    CStrokeSettingDlg dialog(&given, owner);
    dialog.OnPress(dialog.PreviewRect().topLeft() + QPoint(25, 5)); // only stroke 2 numbered
    dialog.OnPreview();
    EXPECT_TRUE(dialog.IsPreviewing());
    const auto shownStrokes = [&] {
        std::vector<int> s;
        // qGray ignores alpha, so a transparent pixel would count as black. The test works because
        // the preview has a white ground under the strokes.
        for (int i = 0; i < 3; ++i)
            if (qGray(dialog.Preview().pixel(i, 0)) < 128)
                s.push_back(i);
        return s;
    };
    EXPECT_TRUE(shownStrokes().empty()) << "the preview starts white";
    // Ticks are made by hand. Qt timers need an event loop to fire, and none runs here, so the
    // count stays exact.
    dialog.OnTimer();
    EXPECT_EQ(shownStrokes(), std::vector<int>{0}) << "an incomplete numbering plays in the natural order";
    dialog.OnTimer();
    dialog.OnTimer();
    EXPECT_EQ(shownStrokes(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(dialog.IsPreviewing());
    // The third tick shows the last stroke and the preview is still running; it takes this fourth
    // one to end it.
    dialog.OnTimer();
    EXPECT_FALSE(dialog.IsPreviewing());
}

TEST(CStrokeSettingDlg, WithoutDataNothingIsNumberedOrHandedBack)
{
    RecordingOwner owner;
    // With null data each handler has to do nothing, and OK must not call the owner.
    CStrokeSettingDlg dialog(nullptr, owner);
    dialog.OnPress(dialog.PreviewRect().topLeft());
    dialog.OnReset();
    dialog.OnPreview();
    EXPECT_FALSE(dialog.IsPreviewing());
    dialog.OnOK();
    EXPECT_TRUE(owner.calls.isEmpty());
}

// ---- chart -------------------------------------------------------------------------------

class FixedColourChartDlg : public CChartSettingDlg {
public:
    using CChartSettingDlg::CChartSettingDlg;

protected:
    // Makes the colour of new rows predictable. A virtual call from the base constructor would not
    // reach this override, so the colour expected below has to be drawn after construction.
    QRgb RandomColor() override { return 0xFF102030; }
};

TEST(CChartSettingDlg, ANewChartStartsWithOneRowAndGivesOneItem)
{
    RecordingOwner owner;
    FixedColourChartDlg dialog(nullptr, owner);
    EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("Data Graph 1"));
    ASSERT_EQ(dialog.RowCount(), 1);
    EXPECT_EQ(dialog.CaptionEdit(0)->text(), QStringLiteral("Item 1"));
    EXPECT_TRUE(dialog.ValueEdit(0)->text().isEmpty());
    // Each row adds 35 px to a fixed 150, and the kind buttons move down with the rows.
    EXPECT_EQ(dialog.height(), 35 + 150);
    EXPECT_EQ(dialog.KindButton(2)->y(), 35 + 93);
    dialog.OnKind(ChartData::kPieChart);
    ASSERT_EQ(owner.charts.size(), 1u);
    const ChartData& chart = owner.charts[0];
    EXPECT_EQ(chart.GetKind(), ChartData::kPieChart);
    EXPECT_EQ(chart.GetTitle(), QStringLiteral("Data Graph 1"));
    ASSERT_EQ(chart.Items().size(), 1u);
    EXPECT_EQ(chart.Items()[0], (DataItem{QStringLiteral("Item 1"), 0.0f, 0xFF102030}));
}

TEST(CChartSettingDlg, PlusAndMinusKeepTheTypedRowsAndStopAtNone)
{
    RecordingOwner owner;
    ChartData given;
    given.SetTitle(QStringLiteral("Fruit"));
    given.AddItem(QStringLiteral("Apples"), 2.5f, 0xFFFF0000);
    FixedColourChartDlg dialog(&given, owner);
    EXPECT_EQ(dialog.ValueEdit(0)->text(), QStringLiteral("2.5"));
    dialog.CaptionEdit(0)->setText(QStringLiteral("Pears"));
    dialog.AddRow();
    ASSERT_EQ(dialog.RowCount(), 2);
    EXPECT_EQ(dialog.CaptionEdit(0)->text(), QStringLiteral("Pears"));
    EXPECT_EQ(dialog.CaptionEdit(1)->text(), QStringLiteral("Item 2"));
    EXPECT_EQ(dialog.height(), 2 * 35 + 150);
    // Four removals meet only two rows; the extra ones must leave the count at 0 and the height at
    // 150.
    for (int i = 0; i < 4; ++i)
        dialog.RemoveRow();
    EXPECT_EQ(dialog.RowCount(), 0);
    EXPECT_EQ(dialog.height(), 150);
    dialog.OnKind(ChartData::kHistogram3D);
    ASSERT_EQ(owner.charts.size(), 1u);
    EXPECT_TRUE(owner.charts[0].Items().empty());
    EXPECT_EQ(owner.charts[0].GetTitle(), QStringLiteral("Fruit"));
    EXPECT_EQ(given.Items().size(), 1u) << "the dialog works on its own copy";
}

} // namespace
