/*
 * Checks the popups for pen colour, line width, line style and transparency that open from the
 * sub-toolbar. The pens' row has to be open before a style command is sent, because the popup is
 * placed by the button in that row. The tests compare window positions with PlacePopup(), click
 * cells by their layout tables, and read the pen's values back from the board. They also check
 * what closes a popup: a press on the board or a new page, and for the colours the choice itself.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "app/SettingData.h"
#include "platform/Paths.h"
#include "ui/CColorSettingDlg.h"
#include "ui/CLineStyleDlg.h"
#include "ui/CLineWidthDlg.h"
#include "ui/CMainToolBar.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/PopupPlacement.h"
#include "ui/StylePopupLayout.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Opens the board's pen colour and width to the tests for reading.
class PopupBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this};
    uint32_t PenColor() const { return penColor; }
    float PenWidth() const { return penWidth; }
};

class BoardPopupsTest : public BoardFixture<PopupBoard> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // The row is opened from the main toolbar and the popups hang from the row, so these
        // windows must be up before a test begins.
        board->ShowFloatingWindows(kShowBoard | kShowMainToolBar);
        QApplication::processEvents();
    }
    // The pens' row under the main toolbar, as a click on its group button opens it.
    CSubToolbarDlg& OpenPens()
    {
        board->GetMainToolBar()->OnButtonClicked(20);
        QApplication::processEvents();
        return *board->GetSubToolbar();
    }
    // Where a popup of that size hangs under the button of the sub-toolbar (moved in from
    // the screen's edge where it must).
    QPoint UnderButton(CSubToolbarDlg& bar, int id, QSize size)
    {
        // The button's rectangle is relative to the bar, so the bar's position is added to get a
        // point on the screen: the middle of the button's lower edge.
        const CRect b = bar.GetButtonRect(id);
        const QPoint anchor(bar.x() + (b.left + b.right) / 2, bar.y() + b.bottom);
        return PlacePopup(anchor, size, ScreenRectAt(anchor));
    }
};

TEST_F(BoardPopupsTest, EachStyleButtonOpensItsPopupUnderIt)
{
    // popup fetches the window from the board anew each time, which lets the test see whether a
    // second command made another one.
    struct Case { int id; QWidget* (*popup)(PopupBoard&); };
    const Case cases[] = {
        {135, [](PopupBoard& b) -> QWidget* { return b.GetColorPopup(); }},
        {132, [](PopupBoard& b) -> QWidget* { return b.GetLineWidthPopup(); }},
        {133, [](PopupBoard& b) -> QWidget* { return b.GetLineStylePopup(); }},
        {136, [](PopupBoard& b) -> QWidget* { return b.GetTransparencyPopup(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CSubToolbarDlg& bar = OpenPens();
        ASSERT_TRUE(bar.isVisible());
        ASSERT_NE(bar.FindButton(c.id), nullptr);
        board->OnToolbarCommand(c.id);
        QApplication::processEvents();
        QWidget* popup = c.popup(*board);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->pos(), UnderButton(bar, c.id, popup->size()));
        EXPECT_TRUE(bar.isVisible()) << "the row stays open while its popup has the focus";
        // A second command moves the same window under the button again.
        popup->move(0, 0);
        // The popup was moved to the corner, so its position is right only if this command places
        // it again.
        board->OnToolbarCommand(c.id);
        EXPECT_EQ(c.popup(*board), popup);
        EXPECT_EQ(popup->pos(), UnderButton(bar, c.id, popup->size()));
        // Hidden so that the next button starts with no popup left open.
        popup->hide();
    }
}

TEST_F(BoardPopupsTest, ASwatchClickColoursThePenAndAPressOnTheBoardClosesPopups)
{
    OpenPens();
    board->OnToolbarCommand(135);
    CColorSettingDlg* colours = board->GetColorPopup();
    ASSERT_NE(colours, nullptr);
    // Cell and preset share an index: a click in cell 8 must give the pen colour 8.
    const CRect& blue = kColorItems[8];
    QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint((blue.left + blue.right) / 2, (blue.top + blue.bottom) / 2));
    EXPECT_EQ(board->PenColor(), kColorPresets[8]);
    EXPECT_FALSE(colours->isVisible());

    board->OnToolbarCommand(132);
    CLineWidthDlg* widths = board->GetLineWidthPopup();
    // Cell 5 sets a width of 20; the click goes 5 pixels inside its corner.
    const CRect& widest = kValuePresetCells[5];
    QTest::mouseClick(widths, Qt::LeftButton, {}, QPoint(widest.left + 5, widest.top + 5));
    EXPECT_EQ(board->PenWidth(), 20.0f);
    EXPECT_TRUE(widths->isVisible()) << "the width popup stays open while it is used";
    board->OnLButtonDown(700, 500);
    board->OnLButtonUp(700, 500);
    EXPECT_FALSE(widths->isVisible());

    // A page change closes them too.
    OpenPens();
    board->OnToolbarCommand(133);
    ASSERT_TRUE(board->GetLineStylePopup()->isVisible());
    // The popup is checked as open just before, so that the new page is what closes it.
    board->NewPage(0xFFFFFFFF);
    EXPECT_FALSE(board->GetLineStylePopup()->isVisible());
}

} // namespace
