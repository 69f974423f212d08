/*
 * Runs the main tool bar and the row of sub-buttons below it against a fake board that records
 * what they send. Most tests build the same trio of board, row and bar, send mouse or key events
 * to a window, then compare the recorded commands with the window's place, markers and buttons.
 * The layout is either the default one, checked against the tables in the code, or a small
 * hand-written file in a temporary folder. Clicks on group buttons link the two windows: the bar
 * posts the id, moves its marker and opens or hides the row.
 */
#include "ui/CMainToolBar.h"

#include "board/TextTable.h"
#include "platform/Paths.h"
#include "platform/WindowMessage.h"
#include "tests/TestSupport.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/CVirButton.h"
#include "ui/PopupPlacement.h"
#include "ui/ToolBarLayout.h"
#include "tests/ui/ToolbarTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A program-like folder holding a hand-written layout and its pictures.
class LayoutFolder {
public:
    explicit LayoutFolder(const QByteArray& xml)
    {
        // The folder has to exist before the picture is saved, since QImage::save creates no
        // directories. The 200 x 40 skin is also the size the bar is expected to take.
        QDir().mkpath(dir.filePath("Icon"));
        QImage skin(200, 40, QImage::Format_ARGB32);
        skin.fill(Qt::gray);
        skin.save(dir.filePath("Icon/bar.png"));
        WriteFileBytes(Path(), xml);
    }
    QString Path() const { return dir.filePath("layout.xml"); }

private:
    // Deletes the folder when it goes out of scope, so a LayoutFolder has to live as long as
    // windows may still read from it.
    QTemporaryDir dir;
};

// Attribute names mean nothing: only their positions do.
const QByteArray kHandLayout = R"(<?xml version="1.0"?>
<!-- a comment is no element -->
<q>
  <!-- nor here -->
  <z a="40" b="50" c="bar.png">
    <k n="One" i="5" x="2" y="3" w="10" h="12" p1="" p2="" p3="" p4=""/>
    <k n="Nine attributes" i="6" x="20" y="3" w="10" h="12" p1="" p2="" p3=""/>
    <k n="Group" i="7" x="40" y="3" w="10" h="12" p1="" p2="" p3="" p4="">
      <k n="A" i="71" x="0" y="0" w="5" h="5" p1="" p2="" p3="" p4=""/>
      <k n="B" i="72" x="0" y="0" w="5" h="5" p1="" p2="" p3="" p4=""/>
      <k n="C" i="73" x="0" y="0" w="5" h="5" p1="" p2="" p3="" p4=""/>
    </k>
  </z>
  <z a="0" b="0" c="bar.png"><k n="Second bar" i="8" x="0" y="0" w="5" h="5" p1="" p2="" p3="" p4=""/></z>
</q>
)";

// The member order matters: the row takes a pointer to the board, and the bar takes pointers to
// both. Members are destroyed in reverse, so neither window outlives what it points to.
struct Bars {
    FakeBoard board;
    CSubToolbarDlg sub{&board};
    CMainToolBar bar{&board, &sub};
    explicit Bars(const QString& layout = QString())
    {
        // Both windows get the path, because the bar's buttons and the groups' buttons come from
        // the same file. It is set before OnInitDialog, which is where the bar takes its layout;
        // with no path given, both keep their default.
        if (!layout.isEmpty()) {
            bar.SetLayoutPath(layout);
            sub.SetLayoutPath(layout);
        }
        bar.OnInitDialog();
        bar.show();
    }
};

} // namespace

TEST(CMainToolBar, TheShippedLayoutPlacesEveryButtonWithItsPictures)
{
    Bars bars;
    EXPECT_EQ(bars.bar.geometry(), QRect(kMainBarX, kMainBarY, kMainBarWidth, kMainBarHeight));
    const QImage picture = bars.bar.ComposeImage();
    for (const ToolButtonRow& row : kMainButtons) {
        SCOPED_TRACE(row.name);
        const CRect rect = bars.bar.GetButtonRect(row.id);
        EXPECT_EQ(rect, CRect(row.x, kMainButtonTop, row.x + kMainButtonWidth, kMainButtonTop + kMainButtonHeight));
        // Counts the dark pixels inside the button. A grey value below 110 is taken as part of an
        // icon, and more than 15 of them show that a picture was really drawn. The loops stop
        // before right and bottom, as these edges lie outside the rectangle.
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                ink += qGray(picture.pixel(x, y)) < 110;
        EXPECT_GT(ink, 15) << "the button's icon";
    }
    for (const ToolGroup& group : kToolGroups) {
        SCOPED_TRACE(group.groupId);
        // Each group is loaded into the same row, so the size check after it also shows that the
        // buttons of the group before are gone. It is an ASSERT because the loop below indexes by
        // the table's size.
        EXPECT_EQ(bars.sub.LoadGroup(group.groupId), 1);
        ASSERT_EQ(bars.sub.ButtonsA().size(), group.buttons.size());
        for (size_t i = 0; i < group.buttons.size(); ++i)
            EXPECT_EQ(bars.sub.ButtonsA()[i]->GetId(), group.buttons[i].id);
    }
}

TEST(CMainToolBar, AButtonsTooltipIsItsNameInEveryLanguageTextOfItsId)
{
    // The tooltip is the language text of the button's id: no text of another meaning may
    // stand at the id of a shipped button.
    std::vector<ToolButtonRow> rows(kMainButtons.begin(), kMainButtons.end());
    for (const ToolGroup& group : kToolGroups)
        rows.insert(rows.end(), group.buttons.begin(), group.buttons.end());
    for (const ToolButtonRow& row : rows) {
        SCOPED_TRACE(row.id);
        const QString text = EnglishText(row.id);
        // An id without a language text passes; a text that exists has to equal the button's name,
        // apart from upper and lower case.
        EXPECT_TRUE(text.isEmpty() || text.compare(QString::fromUtf8(row.name), Qt::CaseInsensitive) == 0)
            << text.toStdString();
    }
}

TEST(CMainToolBar, ReadsTheLayoutByPositionAndSkipsShortButtons)
{
    LayoutFolder folder(kHandLayout);
    Bars bars(folder.Path());
    // 40 and 50 are the first two attributes of the bar's element; 200 x 40 is the size of its
    // skin.
    EXPECT_EQ(bars.bar.geometry(), QRect(40, 50, 200, 40));
    // The first bar has three direct children. The one with nine attributes is dropped, which
    // leaves "One" and "Group"; the children of "Group" do not count as buttons of the bar.
    ASSERT_EQ(bars.bar.ButtonsA().size(), 2u);
    // Position and size become edges: x 2 + width 10 gives right 12, y 3 + height 12 gives bottom
    // 15.
    EXPECT_EQ(bars.bar.GetButtonRect(5), CRect(2, 3, 12, 15));
    EXPECT_EQ(bars.bar.ButtonsA()[0]->GetText(), "One");
    EXPECT_EQ(bars.bar.GetButtonRect(6), CRect()) << "nine attributes are not a button";
    EXPECT_EQ(bars.bar.GetButtonRect(8), CRect()) << "only the first bar is read";
}

TEST(CMainToolBar, ALayoutThatCannotBeReadLeavesASmallVisibleFrame)
{
    // Covers the second way to fail: the file parses, but the picture it names is not there. The
    // replacement works on a copy, so the shared layout stays as it is for other tests.
    LayoutFolder noSkin(QByteArray(kHandLayout).replace("bar.png", "missing.png"));
    for (const QString& path : {QStringLiteral("/nonexistent/MainToolBar.xml"), noSkin.Path()}) {
        SCOPED_TRACE(path.toStdString());
        Bars bars(path);
        EXPECT_EQ(bars.bar.LoadFromXml(path), 0);
        EXPECT_TRUE(bars.bar.ButtonsA().empty());
        const QRect shown = bars.bar.geometry();
        EXPECT_GE(shown.width(), 40);
        EXPECT_GE(shown.height(), 30);
        const QImage picture = bars.bar.ComposeImage();
        // The middle is opaque white, while the left edge only has to be opaque, so that the empty
        // bar can still be seen.
        EXPECT_EQ(picture.pixel(shown.width() / 2, shown.height() / 2), 0xFFFFFFFFu);
        EXPECT_EQ(qAlpha(picture.pixel(0, shown.height() / 2)), 255) << "a frame one can see";
    }
}

TEST(CMainToolBar, AClickPostsTheButtonIdToTheBoard)
{
    Bars bars;
    for (int id : {115, 116, 122}) {
        Click(bars.bar, CentreOf(bars.bar.GetButtonRect(id)));
        EXPECT_EQ(bars.bar.FindButton(id)->GetState(), kButtonSelected);
    }
    EXPECT_EQ(bars.board.Commands(), (std::vector<int>{115, 116, 122}));
    ASSERT_FALSE(bars.board.messages.empty());
    EXPECT_EQ(bars.board.messages.front().first, 3024);
}

TEST(CMainToolBar, AGroupButtonOpensItsRowUnderTheBarAndMarksTheGroup)
{
    Bars bars;
    const QRect bar = bars.bar.geometry();
    Click(bars.bar, CentreOf(bars.bar.GetButtonRect(60)));
    EXPECT_EQ(bars.bar.GetMarkerIndex(), 5);
    ASSERT_TRUE(bars.sub.isVisible());
    const int width = SubToolbarWidth(int(std::size(kInsertButtons)));
    // Centred on the bar's left + 207 unless that would start left of the bar's left + 2.
    const int left = std::max(bar.left() + 207 - width / 2, bar.left() + 2);
    // QRect::bottom() is the last row inside the bar, so + 1 puts the sub-row directly below it
    // without overlap.
    EXPECT_EQ(bars.sub.geometry(), QRect(left, bar.bottom() + 1, width, kSubSkinHeight));
    // The marker sits under the group's button.
    const QImage picture = bars.bar.ComposeImage();
    // The marker index counts from 1 and the position table from 0, so marker 5 is drawn at
    // kMarkerX[4].
    EXPECT_EQ(picture.pixel(kMarkerX[4] + kMarkerWidth / 2, kMarkerY + 2), kMarkerColor);

    // The page group's row would start left of the bar: it starts at the bar's left + 2.
    Click(bars.bar, CentreOf(bars.bar.GetButtonRect(10)));
    EXPECT_EQ(bars.sub.geometry().left(), bar.left() + 2);
    // Buttons are 29 px wide and start 36 px apart: the first runs from 9 to 38, the second from
    // 45 to 74.
    EXPECT_EQ(bars.sub.GetButtonRect(11), CRect(9, 8, 38, 37));
    EXPECT_EQ(bars.sub.GetButtonRect(12), CRect(45, 8, 74, 37));

    // This button has a marker of its own but no row, so clicking it hides the open one. Its id is
    // posted like those of the group buttons before it.
    Click(bars.bar, CentreOf(bars.bar.GetButtonRect(119)));
    EXPECT_EQ(bars.bar.GetMarkerIndex(), 9);
    EXPECT_FALSE(bars.sub.isVisible());
    EXPECT_EQ(bars.board.Commands(), (std::vector<int>{60, 10, 119}));
}

TEST(CMainToolBar, PressesOffTheButtonsDragsFarFromAButtonOrInDragModeMoveTheBar)
{
    Bars bars;
    const QPoint start = bars.bar.pos();
    const QPoint background(300, kMainBarHeight - 4);
    Mouse(bars.bar, QEvent::MouseButtonPress, background, start + background);
    // The screen position moves by (50, 30) while the position inside the bar stays the same,
    // which is what a window following the pointer would see.
    Mouse(bars.bar, QEvent::MouseMove, background, start + background + QPoint(50, 30));
    Mouse(bars.bar, QEvent::MouseButtonRelease, background, start + background + QPoint(50, 30));
    EXPECT_EQ(bars.bar.pos(), start + QPoint(50, 30));

    // Pressed on a button and moved more than 20 px: the bar moves and nothing is clicked,
    // even when the pointer comes back over the button.
    const QPoint undo = CentreOf(bars.bar.GetButtonRect(115));
    const QPoint at = bars.bar.pos();
    Mouse(bars.bar, QEvent::MouseButtonPress, undo, at + undo);
    Mouse(bars.bar, QEvent::MouseMove, undo + QPoint(15, 0), at + undo + QPoint(15, 0));
    EXPECT_EQ(bars.bar.pos(), at) << "15 px is still a click";
    Mouse(bars.bar, QEvent::MouseMove, undo + QPoint(0, 25), at + undo + QPoint(0, 25));
    // The pointer is back over the button here but 60 px lower on the screen. The drag began at 25
    // px, past the limit of 20, and must not turn back into a click.
    Mouse(bars.bar, QEvent::MouseMove, undo, at + undo + QPoint(0, 60));
    Mouse(bars.bar, QEvent::MouseButtonRelease, undo, at + undo + QPoint(0, 60));
    EXPECT_NE(bars.bar.pos(), at);

    // In drag mode a press on a button drags too; the drop ends the mode.
    bars.bar.SetDragMode(1);
    const QPoint redo = CentreOf(bars.bar.GetButtonRect(116));
    // The press and release of this first click are used up as a drag and its drop, so no command
    // follows, not even from the longer drag above. The same click posts 116 once the mode has
    // ended.
    Click(bars.bar, redo);
    EXPECT_EQ(bars.bar.GetDragMode(), 0);
    EXPECT_TRUE(bars.board.Commands().empty());
    Click(bars.bar, redo);
    EXPECT_EQ(bars.board.Commands(), std::vector<int>{116});
}

TEST(CMainToolBar, SwallowsReturnAndEscapeAndHandsShiftLettersToTheBoard)
{
    Bars bars;
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&bars.bar, &press);
        EXPECT_TRUE(press.isAccepted());
    }
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B");
    QCoreApplication::sendEvent(&bars.bar, &shifted);
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QCoreApplication::sendEvent(&bars.bar, &plain);
    // Delivers whatever is still queued, so that a key handed over by posting is recorded before
    // the checks. Only the B typed with Shift may arrive; the plain C must not.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(bars.bar.isVisible());
    EXPECT_EQ(bars.board.keys, std::vector<int>{Qt::Key_B});
}

TEST(CSubToolbarDlg, LaysTheGroupOutInARowCentredOnTheAnchor)
{
    LayoutFolder folder(kHandLayout);
    Bars bars(folder.Path());
    ASSERT_EQ(bars.sub.Popup(500, 100, 0, 7), 1);
    // The anchor is the middle of the row: 500 - 124 / 2 = 438.
    EXPECT_EQ(bars.sub.geometry(), QRect(438, 100, 124, kSubSkinHeight)) << "3 buttons: 124 px wide";
    // The third button starts at 9 + 2 x 36 = 81 and is 29 px wide, whatever the file says; there
    // it stands at 0, 0 with a size of 5 x 5.
    EXPECT_EQ(bars.sub.GetButtonRect(73), CRect(81, 8, 110, 37)) << "the file's place is replaced";
    // The third argument is the leftmost start allowed. Centring would give 438, which is less
    // than 450, so the row starts at 450.
    ASSERT_EQ(bars.sub.Popup(500, 100, 450, 7), 1);
    EXPECT_EQ(bars.sub.geometry().left(), 450);
    // Under a bar at the screen's right edge the row moves left to stay on the screen.
    const QRect screen = ScreenRectAt(QPoint(500, 100));
    ASSERT_EQ(bars.sub.Popup(screen.right() - 10, 100, screen.right() - 100, 7), 1);
    // The least left of screen.right() - 100 leaves too little room for 124 px, so staying on the
    // screen wins over it. The + 1 is there because QRect::right() is the last column inside.
    EXPECT_EQ(bars.sub.geometry(), QRect(screen.right() + 1 - 124, 100, 124, kSubSkinHeight));

    Click(bars.sub, CentreOf(bars.sub.GetButtonRect(72)));
    EXPECT_EQ(bars.board.Commands(), std::vector<int>{72});

    // A failed Popup also clears the buttons of the group shown before and hides the row, so no
    // stale button can be clicked.
    EXPECT_EQ(bars.sub.Popup(500, 100, 0, 99), 0) << "no group has that id";
    EXPECT_TRUE(bars.sub.ButtonsA().empty());
    EXPECT_FALSE(bars.sub.isVisible());
}
