/*
 * Tests the style popups against a board holding one stroke and one figure, and tests the slider,
 * the placement and the painted skins by themselves. Tests that open a popup build a Fixture
 * first, select its objects where the choice should reach them, and call the mouse or item
 * handlers directly instead of sending window events. The outcome is read from the popup's own
 * value, the board's pen settings and the properties of the two objects. The file chooser and the
 * colour dialog give prepared answers, so no test waits for a user.
 */
#include "ui/CColorSettingDlg.h"
#include "ui/CLineStyleDlg.h"
#include "ui/CLineWidthDlg.h"
#include "ui/CVirSlider.h"
#include "ui/PopupPlacement.h"
#include "ui/StylePopupLayout.h"
#include "ui/StylePopupSkins.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_FixFigure.h"
#include "platform/Paths.h"
#include "tests/board/FakeBoardWindow.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// ---- the slider --------------------------------------------------------------------------

struct SliderLog : ISliderEvent {
    QStringList calls;
    void OnSliderChange() override { calls << "change"; }
    void OnSliderRelease() override { calls << "release"; }
};

// The value is lo + (x - left) / (right - left) * (hi - lo) with the fraction dropped, and the
// thumb is placed from that whole value, not from the pointer. On a track from 12 to 202 with
// values 1 to 50, x 201 gives 1 + 189 / 190 * 49 = 49.7, so 49, and the thumb goes to 12 + 48 / 49
// * 190 = 198.
TEST(CVirSlider, MapsPointerPositionsToValues)
{
    // The last two rows have zero width and zero range. Each would be a divisor in one of the two
    // conversions, so both have to end at the minimum with the thumb on the left.
    struct Case { const char* what; int left, right, lo, hi, x; int value; int thumbX; };
    const Case cases[] = {
        {"left edge gives the minimum", 12, 202, 1, 50, 12, 1, 12},
        {"last pixel stops short of the maximum", 12, 202, 1, 50, 201, 49, 198},
        {"the middle", 12, 202, 0, 100, 107, 50, 107},
        {"no width: the minimum, thumb at the left", 30, 30, 1, 50, 30, 1, 30},
        {"no range: the minimum, thumb at the left", 12, 202, 7, 7, 150, 7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVirSlider s;
        s.Init(nullptr, c.left, 32, c.right, 52, c.lo, c.hi);
        s.SetValueFromX(c.x);
        EXPECT_EQ(s.GetValue(), c.value);
        EXPECT_EQ(s.GetThumbPoint(), QPoint(c.thumbX, 42));
    }
}

// The track is half open: x 12 and y 32 belong to it, x 202 does not. The return value tells
// whether the slider took the event.
TEST(CVirSlider, TakesOnlyPointsInsideAndOnlyWhilePressed)
{
    SliderLog log;
    CVirSlider s;
    s.Init(&log, 12, 32, 202, 52, 1, 50);
    EXPECT_FALSE(s.OnMouseMove(100, 40)) << "not pressed yet";
    EXPECT_FALSE(s.OnMouseDown(202, 40)) << "right edge is outside";
    EXPECT_TRUE(log.calls.isEmpty());
    ASSERT_TRUE(s.OnMouseDown(12, 32)) << "left and top are inside";
    EXPECT_TRUE(s.IsPressed());
    EXPECT_TRUE(s.OnMouseMove(107, 40));
    EXPECT_FALSE(s.OnMouseUp(300, 40)) << "a release outside is not taken";
    EXPECT_TRUE(s.IsPressed()) << "and the slider stays pressed for the owner to clear";
    EXPECT_TRUE(s.OnMouseUp(107, 40));
    EXPECT_FALSE(s.IsPressed());
    // The three accepted events account for the three changes, and the release callback comes
    // last, when the final value is already set. Refused events add nothing.
    EXPECT_EQ(log.calls, QStringList({"change", "change", "change", "release"}));
    s.SetValue(50);
    EXPECT_EQ(s.GetThumbPoint().x(), 202) << "the maximum only by SetValue";
}

// ---- placement ------------------------------------------------------------------------------

TEST(PlacePopup, HangsUnderTheAnchorAndStaysOnTheScreen)
{
    // The left side is anchor x minus half the width, then moved inside the screen. For width 256
    // at x 1000, 1000 - 128 = 872 would end at 1128, so it becomes 1024 - 256 = 768.
    const QRect screen(0, 0, 1024, 768);
    struct Case { const char* what; QPoint anchor; QSize size; QPoint topLeft; };
    // The popup flips only when it would pass the bottom. From y 668 a height of 100 ends exactly
    // at 768 and stays; from 700 it would end at 800, so it moves to 700 - 100 - 20 = 580.
    const Case cases[] = {
        {"centred under the anchor", {500, 50}, {214, 100}, {393, 50}},
        {"odd width: truncated half", {500, 50}, {131, 100}, {435, 50}},
        {"near the right edge: moved in", {1000, 50}, {256, 180}, {768, 50}},
        {"near the left edge: moved in", {20, 50}, {256, 180}, {0, 50}},
        {"near the bottom: above the anchor by its height plus the gap", {500, 700}, {214, 100}, {393, 580}},
        {"bottom edge just fits: not flipped", {500, 668}, {214, 100}, {393, 668}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacePopup(c.anchor, c.size, screen), c.topLeft);
    }
}

// ---- a board with a stroke and a figure ------------------------------------------------------

class StyleBoard : public FileNode {
public:
    // Init and SetHost run in the body because window and host, declared further down, exist only
    // by then.
    StyleBoard() : window(400, 300)
    {
        Init(&window, this, this);
        SetHost(&host);
    }
    uint32_t PenColor() const { return penColor; }
    float PenWidth() const { return penWidth; }
    int32_t DashStyle() const { return dashStyle; }
    int32_t ArrowStyle() const { return arrowStyle; }
    // Returns the list a test has put in chosen. The board is still being built when host receives
    // *this, so this constructor may bind the reference but must not use the board.
    struct Host : IBoardHost {
        explicit Host(StyleBoard& board) : board(board) {}
        QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) override
        {
            // Keeping just the last two parts of the path makes the log independent of the program
            // folder: a name ending in pic/1 becomes "pic/1 one" for a single file.
            board.chooseCalls << initialName.section(u'/', -2) + (multiple ? " many" : " one");
            return board.chosen;
        }
        StyleBoard& board;
    } host{*this};
    FakeBoardWindow window;
    QStringList chooseCalls;
    QStringList chosen;
};

struct Fixture {
    // The order of the AddObject calls fixes the indexes: Stroke() reads object 0 and Figure()
    // object 1, and their reference casts throw std::bad_cast if the kinds change places.
    Fixture()
    {
        board.NewPage(0xFFFFFFFF);
        auto stroke = std::make_unique<PenNode_Curve>();
        stroke->AddPoint(10, 10, 1, 0);
        stroke->AddPoint(80, 40, 1, 0);
        board.AddObject(std::move(stroke), 0);
        auto figure = std::make_unique<PenNode_FixFigure>();
        figure->SetRect(100, 100, 200, 160);
        board.AddObject(std::move(figure), 0);
    }
    void SelectAll()
    {
        for (int i = 0; i < Page().GetObjectCount(); ++i)
            Page().EditObject(i)->SetState(kStateSelected);
    }
    PageNode& Page() const { return *board.GetCurrentPage(); }
    const PenNode_Curve& Stroke() const { return dynamic_cast<const PenNode_Curve&>(*Page().GetObject(0)); }
    const PenNode_FixFigure& Figure() const { return dynamic_cast<const PenNode_FixFigure&>(*Page().GetObject(1)); }
    QPoint Centre(const CRect& r) const { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    // Tests declare their popups after the fixture, so destruction runs from popup to parent to
    // board and no popup outlives what it was given.
    StyleBoard board;
    QWidget parent;
};

// ---- colour popup ----------------------------------------------------------------------------

class TestColorPopup : public CColorSettingDlg {
public:
    using CColorSettingDlg::CColorSettingDlg;
    // Left empty, the colour dialog counts as cancelled; a value counts as OK.
    std::optional<QRgb> answer;
    int dialogs = 0;

protected:
    std::optional<QRgb> RunColorDialog() override
    {
        ++dialogs;
        return answer;
    }
};

// HitTest counts items from 1 and gives 0 for a miss. Swatches 1 to 20 and the buttons 21 and 22
// form the left panel; the right panel follows and ends with the buttons 43 and 44.
TEST(CColorSettingDlg, HitTableFollowsTheUnevenCells)
{
    struct Case { const char* what; int x, y, item; };
    const Case cases[] = {
        {"first swatch, top-left corner", 11, 38, 1},
        {"first row is 18 px high", 11, 56, 0},
        {"second row starts at 59", 11, 59, 6},
        {"gap between two swatches", 31, 45, 0},
        {"last left swatch", 117, 121, 20},
        {"left MoreColor", 60, 130, 21},
        {"left TextureImage", 60, 160, 22},
        {"right second column is 20 px wide", 178, 40, 24},
        {"right third column", 182, 40, 25},
        {"right white", 240, 40, 27},
        {"right buttons end at 243", 243, 130, 0},
        {"right MoreColor", 200, 130, 43},
        {"right TextureImage", 200, 160, 44},
        {"heading", 30, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CColorSettingDlg::HitTest(c.x, c.y), c.item);
    }
}

TEST(CColorSettingDlg, ASwatchColoursTheSelectionAndThePenAndCloses)
{
    Fixture f;
    f.SelectAll();
    TestColorPopup popup(f.board, &f.parent);
    popup.show();
    const QPoint blue = f.Centre(kColorItems[8]);
    popup.OnMouseDown(blue.x(), blue.y());
    EXPECT_EQ(f.board.PenColor(), 0xFFFF0000u) << "a press alone applies nothing";
    popup.OnMouseUp(blue.x(), blue.y());
    EXPECT_EQ(f.board.PenColor(), 0xFF06A4E8u);
    EXPECT_EQ(f.Stroke().GetColor(), 0xFF06A4E8u);
    EXPECT_EQ(f.Figure().GetColor(), 0xFF06A4E8u);
    EXPECT_FALSE(popup.isVisible());

    // Between two swatches: nothing changes, the popup still closes.
    popup.show();
    // No press comes before this release, yet the popup has to close: hiding depends on the
    // release, not on hitting a swatch.
    popup.OnMouseUp(31, 45);
    EXPECT_EQ(popup.LastHit(), 0);
    EXPECT_EQ(f.board.PenColor(), 0xFF06A4E8u);
    EXPECT_FALSE(popup.isVisible());
}

// The selection decides the target: a selected figure gets the fill, and with nothing selected the
// page background does. Swatches follow the preset order, so kColorRightFirst + 5 is preset 5,
// counted from 0.
TEST(CColorSettingDlg, TheRightPanelFillsFiguresOrThePlainPage)
{
    Fixture f;
    TestColorPopup popup(f.board, &f.parent);
    // Nothing selected on a plain page: the background takes the colour.
    popup.OnItem(kColorRightFirst + 5); // red
    EXPECT_EQ(f.Page().GetBackground(), 0xFFEC222Au);
    EXPECT_EQ(f.board.PenColor(), 0xFFFF0000u) << "the pen keeps its colour";
    popup.OnItem(27);
    EXPECT_EQ(f.Page().GetBackground(), 0xFFFFFFFFu) << "swatch 27 is white";

    f.SelectAll();
    popup.OnItem(kColorRightFirst + 8); // blue
    EXPECT_EQ(f.Figure().GetFillColor(), 0xFF06A4E8u);
    EXPECT_EQ(f.Page().GetBackground(), 0xFFFFFFFFu) << "with a selection the page keeps its background";
    EXPECT_EQ(f.Stroke().GetColor(), 0xFFFF0000u) << "a stroke has no fill";
}

// The popup is used three times, and the count at the end is 3 because the cancelled dialog was
// opened too.
TEST(CColorSettingDlg, MoreColourAppliesOnlyOnOk)
{
    Fixture f;
    f.SelectAll();
    TestColorPopup popup(f.board, &f.parent);
    popup.OnItem(kColorMoreLeft); // cancelled
    EXPECT_EQ(f.board.PenColor(), 0xFFFF0000u);
    popup.answer = 0xFF123456;
    popup.OnItem(kColorMoreLeft);
    EXPECT_EQ(f.board.PenColor(), 0xFF123456u);
    popup.answer = 0xFF654321;
    popup.OnItem(kColorMoreRight);
    EXPECT_EQ(f.Figure().GetFillColor(), 0xFF654321u);
    EXPECT_EQ(popup.dialogs, 3);
}

TEST(CColorSettingDlg, TextureTakesOneFileAndIgnoresOneThatIsNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("tile.png"));
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::green);
    ASSERT_TRUE(tile.save(picture));
    // The name ends in .png, so the file can be turned down for its content but not for its
    // extension.
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    Fixture f;
    f.SelectAll();
    TestColorPopup popup(f.board, &f.parent);
    f.board.chosen = {text};
    popup.OnItem(kColorTextureRight);
    EXPECT_EQ(f.Figure().GetFillImage(), nullptr);
    f.board.chosen = {picture};
    popup.OnItem(kColorTextureRight);
    ASSERT_NE(f.Figure().GetFillImage(), nullptr);
    EXPECT_EQ(f.Figure().GetFillImage()->pixel(2, 2), QColor(Qt::green).rgba());
    EXPECT_EQ(f.board.chooseCalls, QStringList({"pic/1 one", "pic/1 one"}));
}

// ---- line width and transparency ----------------------------------------------------------

TEST(CLineWidthDlg, APresetSetsTheWidthOnRelease)
{
    Fixture f;
    f.SelectAll();
    CLineWidthDlg popup(f.board, &f.parent);
    // The popup starts at 1 although the pen is 2.0 wide, as the check before the release shows:
    // it doesn't take over the board's width.
    EXPECT_EQ(popup.GetValue(), 1);
    const QPoint cell4 = f.Centre(kValuePresetCells[3]);
    popup.OnMouseDown(cell4.x(), cell4.y());
    EXPECT_EQ(popup.GetValue(), 9);
    EXPECT_EQ(popup.Slider().GetValue(), 9) << "the thumb moves to the preset";
    EXPECT_EQ(f.board.PenWidth(), 2.0f) << "nothing applied before the release";
    popup.OnMouseUp(cell4.x(), cell4.y());
    EXPECT_EQ(f.board.PenWidth(), 9.0f);
    EXPECT_EQ(f.Stroke().GetWidth(), 9.0f);

    // The highlight: the cell grown by a pixel is tinted, the next cell is not.
    const QImage shown = popup.Render();
    const CRect& r = kValuePresetCells[3];
    EXPECT_EQ(shown.pixel(r.left - 1, r.top + 5), QColor::fromRgba(kPresetHighlightFrame).rgba());
    EXPECT_NE(shown.pixel(kValuePresetCells[4].left - 1, r.top + 5), QColor::fromRgba(kPresetHighlightFrame).rgba());
}

TEST(CLineWidthDlg, ADragShowsTheValueDraggedToAndAppliesItOnlyAtTheRelease)
{
    Fixture f;
    f.SelectAll();
    CLineWidthDlg popup(f.board, &f.parent);
    const int y = 42;
    popup.OnMouseDown(20, y);
    popup.OnMouseMove(55, y); // 1 + (43 / 190) * 49 = 12
    EXPECT_EQ(popup.GetValue(), 12) << "the number follows the thumb at once";
    EXPECT_EQ(f.board.PenWidth(), 2.0f);
    popup.OnMouseMove(201, y);
    EXPECT_EQ(popup.GetValue(), 49) << "the slider never gives 50";
    popup.OnMouseUp(201, y);
    EXPECT_EQ(f.board.PenWidth(), 49.0f);

    // A release outside the slider with no preset under it applies the value again.
    f.board.SetWidth(3.0f);
    // There is no press before this release. The popup still holds 49 from the drag and writes it
    // over the 3.0 just set on the board.
    popup.OnMouseUp(205, 20);
    EXPECT_EQ(f.board.PenWidth(), 49.0f);
}

// Transparency runs against alpha: 0 gives alpha 255, and 100 gives 1 rather than 0, so the stroke
// never becomes fully transparent here.
TEST(CTransparenceSettingDlg, ReachesZeroByTheSliderAndAHundredByItsPreset)
{
    Fixture f;
    f.SelectAll();
    CTransparenceSettingDlg popup(f.board, &f.parent);
    EXPECT_EQ(popup.GetValue(), 1);
    popup.OnMouseDown(kValueSlider.left, 40);
    popup.OnMouseUp(kValueSlider.left, 40);
    EXPECT_EQ(popup.GetValue(), 0);
    EXPECT_EQ(qAlpha(f.Stroke().GetColor()), 255);
    // The last pixel of the track falls short of the maximum, so 100 has to come from the sixth
    // preset cell.
    const QPoint last = f.Centre(kValuePresetCells[5]);
    popup.OnMouseDown(last.x(), last.y());
    popup.OnMouseUp(last.x(), last.y());
    EXPECT_EQ(popup.GetValue(), 100);
    EXPECT_EQ(qAlpha(f.Stroke().GetColor()), 1);
    EXPECT_EQ(f.board.PenColor(), 0xFFFF0000u) << "the pen is not made see-through";
}

// ---- line style ----------------------------------------------------------------------------

TEST(CLineStyleDlg, RowsApplyTheirPagesStyleAndTabsOnlySwitch)
{
    Fixture f;
    f.SelectAll();
    CLineStyleDlg popup(f.board, &f.parent);
    const auto click = [&](QPoint p) {
        popup.OnMouseDown(p.x(), p.y());
        popup.OnMouseUp(p.x(), p.y());
    };
    click(f.Centre(kStyleRows[2]));
    EXPECT_EQ(f.board.DashStyle(), 2);
    EXPECT_EQ(f.Stroke().GetDashStyle(), 2);
    // Hover numbers are not row indexes: row 2 reads as 4, and 0 means that nothing is hit.
    EXPECT_EQ(popup.GetHover(), 4) << "the chosen row stays highlighted";

    click(f.Centre(kCapTab));
    EXPECT_EQ(popup.GetPage(), 1);
    EXPECT_EQ(f.board.ArrowStyle(), 0) << "a tab applies nothing";
    // The same row now sets the arrow, since the open page decides what a row means. The dash
    // style chosen earlier must survive.
    click(f.Centre(kStyleRows[2]));
    EXPECT_EQ(f.board.ArrowStyle(), 2);
    EXPECT_EQ(f.Stroke().GetArrowStyle(), 2);
    EXPECT_EQ(f.board.DashStyle(), 2);

    click(QPoint(128, 100)); // right of the rows
    EXPECT_EQ(popup.GetHover(), 0);
    const QImage shown = popup.Render();
    const QPoint row = f.Centre(kStyleRows[2]);
    EXPECT_EQ(shown.pixel(row.x(), row.y() - 8), popup.Render().pixel(row.x(), row.y() - 8));
    click(f.Centre(kStyleTab));
    EXPECT_EQ(popup.GetPage(), 0);
}

TEST(CLineStyleDlg, TheHoveredRowIsTinted)
{
    Fixture f;
    CLineStyleDlg popup(f.board, &f.parent);
    const QPoint p(kStyleRows[4].left + 3, kStyleRows[4].top + 3);
    const QRgb before = popup.Render().pixel(p);
    popup.OnMouseDown(p.x(), p.y());
    EXPECT_NE(popup.Render().pixel(p), before);
    popup.OnMouseMove(128, 100);
    EXPECT_EQ(popup.Render().pixel(p), before) << "moving off the row takes the tint away";
}

// ---- focus and skins -------------------------------------------------------------------------

// ---- undo ------------------------------------------------------------------------------------

// Each choice in a popup that changes the selection is an undo step of its own, made at once:
// the next stroke is not undone with it, and undo takes back that choice alone.
TEST(StylePopups, EachChoiceThatChangesThePageIsAnUndoStepOfItsOwn)
{
    Fixture f;
    f.SelectAll();
    f.board.SaveUndo();
    TestColorPopup colours(f.board, &f.parent);
    CLineWidthDlg widths(f.board, &f.parent);
    CTransparenceSettingDlg transparency(f.board, &f.parent);
    CLineStyleDlg styles(f.board, &f.parent);
    const auto click = [&f](CSkinPopup& popup, const CRect& at) {
        const QPoint p = f.Centre(at);
        popup.OnMouseDown(p.x(), p.y());
        popup.OnMouseUp(p.x(), p.y());
    };
    struct Step {
        const char* what;
        std::function<void()> choose;
        int steps;
    };
    // The order matters: the repeated colour has to follow the first one, and the tab comes last
    // because it leaves the style popup on its arrow page. The last number is how far the end of
    // the undo ring must move.
    const Step steps[] = {
        {"a colour", [&] { click(colours, kColorItems[8]); }, 1},
        {"the same colour again", [&] { click(colours, kColorItems[8]); }, 0},
        {"a fill", [&] { click(colours, kColorItems[kColorRightFirst + 2]); }, 1},
        {"a width", [&] { click(widths, kValuePresetCells[3]); }, 1},
        {"a transparency", [&] { click(transparency, kValuePresetCells[2]); }, 1},
        {"a dash style", [&] { click(styles, kStyleRows[2]); }, 1},
        {"the arrow tab", [&] { click(styles, kCapTab); }, 0},
    };
    std::vector<QByteArray> pages;
    // Saving to a stream lets whole pages be compared byte by byte, not just the property that was
    // chosen.
    const auto saved = [&f] {
        DataStream s;
        f.Page().Save(s);
        return s.ToByteArray();
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int64_t before = f.board.GetUndoRing().GetEnd();
        const QByteArray page = saved();
        step.choose();
        EXPECT_EQ(f.board.GetUndoRing().GetEnd() - before, step.steps);
        if (step.steps > 0)
            pages.push_back(page);
    }
    // Back one choice at a time (the selection aside, which undo drops).
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        // Goes from the newest stored page to the oldest, selecting again after each undo so that
        // both sides are compared with the same selection.
        f.board.Undo();
        f.SelectAll();
        EXPECT_EQ(saved(), *page);
    }
}

TEST(CSkinPopup, FocusLossHidesTheCompanionUnlessTheFocusWentThere)
{
    Fixture f;
    QWidget companion, elsewhere;
    CLineWidthDlg popup(f.board, &f.parent);
    popup.SetCompanion(&companion);
    // Shows both widgets anew, as the call before may have hidden them, and returns whether the
    // companion is still visible.
    const auto lose = [&](QWidget* to) {
        popup.show();
        companion.show();
        popup.OnFocusLost(to);
        EXPECT_FALSE(popup.isVisible());
        return companion.isVisible();
    };
    EXPECT_TRUE(lose(&companion)) << "the user presses another button of the sub-toolbar";
    EXPECT_FALSE(lose(&elsewhere));
    EXPECT_FALSE(lose(nullptr));

    // This popup has no companion set, so it may hide nothing but itself.
    CTransparenceSettingDlg alone(f.board, &f.parent);
    alone.show();
    companion.show();
    alone.OnFocusLost(nullptr);
    EXPECT_FALSE(alone.isVisible());
    EXPECT_TRUE(companion.isVisible()) << "the transparency popup closes alone";
}

TEST(StylePopupSkins, SwatchesAndCellsLieWhereTheHitTablesLook)
{
    const QImage colours = PaintColorSkin();
    ASSERT_EQ(colours.size(), QSize(kColorPopupWidth, kColorPopupHeight));
    for (int k = 0; k < kColorSwatchCount; ++k) {
        SCOPED_TRACE(k + 1);
        // Preset k is drawn twice, once in each panel. Items count from 1 but kColorItems is
        // indexed from 0, hence item - 1.
        for (int item : {k + 1, kColorRightFirst + k}) {
            const CRect& r = kColorItems[size_t(item - 1)];
            EXPECT_EQ(colours.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), kColorPresets[size_t(k)]);
        }
    }
    const QImage widths = PaintValueSkin(kLineWidthKind);
    ASSERT_EQ(widths.size(), QSize(kValuePopupWidth, kValuePopupHeight));
    // The widest preset's line fills more of its cell's height than the thinnest's.
    const auto inked = [&](const CRect& r) {
        // Counts dark pixels down the middle of the cell, skipping three at the top and bottom to
        // keep the cell's edge out of the count.
        int n = 0;
        for (int y = r.top + 3; y < r.bottom - 3; ++y)
            n += qGray(widths.pixel((r.left + r.right) / 2, y)) < 128;
        return n;
    };
    EXPECT_LE(inked(kValuePresetCells[0]), 2);
    EXPECT_GE(inked(kValuePresetCells[5]), 18);
}

TEST(StylePopupSkins, AMissingSkinGivesAPaintedPopupOfTheLayoutsSize)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The popups must be constructed while this empty folder is set. No ASSERT stands before the
    // second call, because its early return would leave the folder in force for later tests.
    SetProgramFolderForTests(empty.path());
    Fixture f;
    CColorSettingDlg colours(f.board, &f.parent);
    CLineWidthDlg widths(f.board, &f.parent);
    CLineStyleDlg styles(f.board, &f.parent);
    SetProgramFolderForTests(QString());
    EXPECT_EQ(colours.size(), QSize(kColorPopupWidth, kColorPopupHeight));
    EXPECT_EQ(widths.size(), QSize(kValuePopupWidth, kValuePopupHeight));
    EXPECT_EQ(styles.size(), QSize(kStylePopupWidth, kStylePopupHeight));
    const CRect& blue = kColorItems[8];
    EXPECT_EQ(colours.Render().pixel((blue.left + blue.right) / 2, (blue.top + blue.bottom) / 2), kColorPresets[8]);
}

TEST(StylePopupSkins, TheProgramFolderHoldsTheGeneratedSkins)
{
    Fixture f;
    CColorSettingDlg colours(f.board, &f.parent);
    EXPECT_EQ(colours.size(), QSize(kColorPopupWidth, kColorPopupHeight));
    // The size check can't reveal a missing file, as a painted popup has the same size. Loading
    // each skin by name does, so the test needs the files in the program folder.
    for (const QString& file : {kColorSkinFile, QStringLiteral("LineWidthDlg.png"), QStringLiteral("TransparenceDlg.png"),
                                kSliderThumbFile, kLineStyleSkinFile, kLineCapSkinFile})
        EXPECT_FALSE(CSkinPopup::LoadSkin(file).isNull()) << qPrintable(file);
}

} // namespace
