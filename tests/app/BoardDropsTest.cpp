// Library items dropped on the board, a dragged selection dropped on the dustbin or the
// resource panel, the media, documents and links objects open, and the page's corner icons.
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"

#include "board/IResourcePanel.h"
#include "tests/app/BoardFixture.h"
#include "board/DataStream.h"
#include "board/DragImageHelper.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Media.h"
#include "board/TextTable.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"
#include "tests/TestSupport.h"
#include "tests/ui/ViewerFixtures.h"
#include "ui/CDustbinDlg.h"
#include "ui/CFileContainer.h"
#include "ui/CVideoDlg.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The board under test with a host that stands in for its message boxes and keeps their texts in
// host.asked. The host is a member, so it is built after the CVantoraDlg part it refers to and
// destroyed before it.
class DropBoard : public CVantoraDlg {
public:
    AnsweringHost host{*this};
    PageNode* Page() const { return GetCurrentPage(); }
    // The object placed last, as new ones go to the end of the page's list. back() needs a page
    // that isn't empty, so check Objects() before calling this.
    const PenNode* Top() const { return Page()->GetObjects().back(); }
    DragImageHelper* Helper() const { return GetDragHelper(); }
};

class FakePanel : public IResourcePanel {
public:
    bool IsShown() const override { return shown; }
    void Toggle() override { shown = !shown; }
    void SetShown(bool show) override { shown = show; }
    // In screen coordinates, x from 0 to 199 and y from 300 to 599. A release at board point (100,
    // 400) has to map into this to count as a drop on the panel.
    QRect ScreenRect() const override { return QRect(0, 300, 200, 300); }
    void DropOnCurrent(const PageNode& page, QPoint screenPoint) override
    {
        // The bounds are copied at the moment of the call, so a test can tell whether the
        // selection had already been moved back when the board handed it over.
        for (const PenNode* o : page.GetObjects())
            if (o->GetState() == kStateSelected)
                kept.push_back(o->GetTransformedBounds());
        droppedAt = screenPoint;
    }
    void Redraw() override { ++redraws; }
    void OnLanguageChanged() override {}
    int32_t GetCategory() const override { return 0; }
    std::vector<QRect> kept;
    QPoint droppedAt;
    bool shown = true;
    int redraws = 0;
};

// Each launch the board asks of the desktop ends up in launched as one string, the program first
// and its arguments after it, and nothing is really started.
class BoardDropsTest : public BoardFixture<DropBoard> {
protected:
    void SetUp() override
    {
        // Installed before the fixture's own set-up, so that no launch from there reaches the real
        // desktop. The lambda reads opens at each call, so a test can change the answer halfway.
        SetDesktopLauncherForTests([this](const QString& program, const QStringList& args) {
            launched << program + u' ' + args.join(u' ');
            return opens;
        });
        BoardFixture::SetUp();
        board->show();
        sw = GetScreenWidth();
        sh = GetScreenHeight();
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the fixture is torn down while the recorder is still in place,
        // and the lambda that captures this is dropped before the test object goes.
        BoardFixture::TearDown();
        SetDesktopLauncherForTests({});
    }
    // The default content is a single byte, so a test that passes no bytes shows what the name
    // alone decides.
    QString File(const QString& name, const QByteArray& bytes = "x")
    {
        const QString path = QDir(temp.path()).filePath(name);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
    static std::unique_ptr<PenNode> Line(QPoint a, QPoint b)
    {
        auto line = std::make_unique<PenNode_Line>();
        line->AddPoint(a.x(), a.y(), uint8_t(1), 0);
        line->AddPoint(b.x(), b.y(), uint8_t(1), 0);
        line->RecalcBounds();
        return line;
    }
    int Objects() const { return board->Page()->GetObjectCount(); }

    QStringList launched;
    bool opens = true; // what the desktop's opener answers
    int sw = 0, sh = 0;
};

QImage Card(QColor colour)
{
    QImage card(80, 60, QImage::Format_ARGB32_Premultiplied);
    card.fill(colour);
    return card;
}

} // namespace

TEST_F(BoardDropsTest, ADraggedPictureFollowsThePointerAndLandsInItsSquare)
{
    board->StartResourceDrag(kDragPicture, Card(Qt::blue), {});
    ASSERT_TRUE(board->Helper());
    EXPECT_EQ(board->Helper()->GetImageSize(), 200);
    EXPECT_TRUE(board->Helper()->DragTo(300, 250));
    // The square reaches 100 px to each side of the pointer, here from x = 200 to 400. After the
    // move to 500 it runs from 400 to 600, so the pixel at 300 has to show the board again.
    EXPECT_EQ(board->GetWindowImage().pixel(300, 250), 0xFF0000FFu);
    EXPECT_TRUE(board->Helper()->DragTo(500, 250));
    EXPECT_EQ(board->GetWindowImage().pixel(300, 250) & 0xFFFFFF, 0xFAFAFAu); // the square moved on
    EXPECT_EQ(board->GetWindowImage().pixel(500, 250), 0xFF0000FFu);
    EXPECT_TRUE(board->Helper()->Drop(500, 250));
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetType(), kTypePicture);
    // In the 200 px square around the point (5 px more), as wide as it and as high as the
    // picture's shape allows.
    const QRect placed = board->Top()->GetTransformedBounds();
    // 500 - 100 - 5 = 395 on the left, and 200 + 2 * 5 = 210 in width. The 80 by 60 card would
    // then be 157.5 high, which is no whole number, hence the 1 px allowed for the centre below.
    EXPECT_EQ(placed.left(), 395);
    EXPECT_EQ(placed.width(), 210);
    EXPECT_NEAR(placed.center().y(), 250, 1);
    EXPECT_FALSE(board->Helper()->IsDragging());
    EXPECT_FALSE(board->Helper()->Drop(500, 250)); // over: a second drop adds nothing
    EXPECT_EQ(Objects(), 1);
}

TEST_F(BoardDropsTest, DragSquaresFollowTheKind)
{
    struct Case { int32_t kind; int32_t side; };
    // All cases run on one board, so the order counts: the first kDragFile follows a text drag and
    // finds 80, the last follows a picture drag and finds 200. Sorting or thinning the list would
    // lose that check.
    const Case cases[] = {{kDragObject, 200}, {kDragText, 80}, {kDragFile, 80}, {kDragOther, 80}, {kDragPicture, 200},
                          {kDragFile, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        board->StartResourceDrag(c.kind, Card(Qt::red), {});
        EXPECT_EQ(board->Helper()->GetImageSize(), c.side); // a file keeps the size it had
    }
}

TEST_F(BoardDropsTest, ADroppedObjectIsACopyCentredOnThePointAndAloneSelected)
{
    // An object already selected, so that the count of 1 further down proves the drop cleared the
    // earlier selection.
    board->AddObject(Line({10, 10}, {50, 10}), 1);
    board->SelectAt(CRect(0, 0, 60, 60));
    std::shared_ptr<const PenNode> library = Line({0, 0}, {100, 40});
    const QRect stored = library->GetTransformedBounds();
    board->StartResourceDrag(kDragObject, Card(Qt::red), {QString(), library});
    board->Helper()->Drop(400, 300);
    ASSERT_EQ(Objects(), 2);
    const QRect placed = board->Top()->GetTransformedBounds();
    // The copy is shifted by the point less half its size, and the stored corner stays in the sum.
    // Bounds 100 wide and 40 high, for instance, would shift by (350, 280). Integer division cuts
    // the halves here.
    EXPECT_EQ(placed.topLeft(), stored.topLeft() + QPoint(400 - stored.width() / 2, 300 - stored.height() / 2));
    EXPECT_EQ(board->Top()->GetState(), kStateSelected);
    EXPECT_EQ(board->CountSelected(), 1);
    EXPECT_EQ(library->GetTransformedBounds(), stored); // the library's own stays as it was
    EXPECT_EQ(board->GetTool(), kToolSelect);
}

TEST_F(BoardDropsTest, ASavedObjectFileIsReadBoundsCheckedAndPlaced)
{
    DataStream saved;
    SavePenNode(saved, *Line({0, 0}, {120, 0}));
    const QString good = File(QStringLiteral("line.dat"), saved.ToByteArray());
    const QString cut = File(QStringLiteral("cut.dat"), saved.ToByteArray().left(saved.GetSize() - 6));
    // The length is given because the text holds zero bytes; without it QByteArray would stop at
    // the first and keep one byte.
    const QString foreign = File(QStringLiteral("foreign.dat"), QByteArray("\x63\0\0\0junk", 8));
    for (const QString& bad : {cut, foreign}) {
        board->host.asked.clear();
        board->DropFile(bad, 300, 300);
        EXPECT_EQ(Objects(), 0);
        EXPECT_EQ(board->host.asked, QStringList{EnglishText(kTextResourceDamaged)}); // told, once
    }
    board->DropFile(good, 300, 300);
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetType(), kTypeLine);
    EXPECT_EQ(board->Top()->GetState(), kStateSelected);
    // launched is not cleared in this test, so this covers the two damaged files as well: they
    // aren't passed on to the desktop either.
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(BoardDropsTest, LibraryFilesGoWhereTheirKindSendsThem)
{
    const QString avi = File(QStringLiteral("film.avi"));
    board->DropFile(avi, 400, 300);
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetType(), kTypeMedia);
    const QRect media = board->Top()->GetTransformedBounds();
    EXPECT_NEAR(media.center().x(), 400, 1);
    EXPECT_NEAR(media.center().y(), 300, 1);
    EXPECT_NEAR(media.width(), sw / 3, 2);
    EXPECT_EQ(board->Top()->GetState(), kStateSelected);
    // And it plays at once in the board's player, over the object.
    ASSERT_TRUE(board->GetVideoWindow());
    EXPECT_TRUE(board->GetVideoWindow()->isVisible());
    // The window reaches 15 px past the object to the left and right, so its width grows by 30: an
    // object 640 wide gets a window of 670.
    EXPECT_EQ(board->GetVideoWindow()->geometry().topLeft(), board->mapToGlobal(media.topLeft() - QPoint(15, 15)));
    EXPECT_EQ(board->GetVideoWindow()->width(), media.width() + 30);
    EXPECT_TRUE(launched.isEmpty());

    // A "ram" file is a media object too, but no player opens it.
    launched.clear();
    board->DropFile(File(QStringLiteral("radio.ram")), 400, 300);
    EXPECT_EQ(Objects(), 2);
    EXPECT_TRUE(launched.isEmpty());

    // A document lies in the middle of the screen wherever it is dropped.
    const QString pdf = File(QStringLiteral("lesson.pdf"));
    board->DropFile(pdf, 10, 10);
    ASSERT_EQ(Objects(), 3);
    EXPECT_EQ(board->Top()->GetType(), kTypeFile);
    const QPoint middle = board->Top()->GetTransformedBounds().center();
    EXPECT_NEAR(middle.x(), sw / 2, 1);
    EXPECT_NEAR(middle.y(), sh / 2, 1);
    ASSERT_TRUE(board->GetDocumentWindow());
    EXPECT_TRUE(board->GetDocumentWindow()->isVisible());
    EXPECT_EQ(board->GetDocumentWindow()->geometry().size(), board->Top()->GetTransformedBounds().size() + QSize(30, 30));
    EXPECT_TRUE(launched.isEmpty());

    // A picture by its content, in the 200 px square around the point.
    QImage card = Card(Qt::green);
    const QString png = QDir(temp.path()).filePath(QStringLiteral("card.png"));
    ASSERT_TRUE(card.save(png));
    board->DropFile(png, 500, 400);
    ASSERT_EQ(Objects(), 4);
    EXPECT_EQ(board->Top()->GetType(), kTypePicture);
    const QPoint centre = board->Top()->GetTransformedBounds().center();
    EXPECT_NEAR(centre.x(), 500, 1);
    EXPECT_NEAR(centre.y(), 400, 1);

    // Anything else the desktop shows; an upper-case "AVI" is no video.
    launched.clear();
    const QString upper = File(QStringLiteral("FILM.AVI"));
    // The ending is compared with its case, so this goes the way of an unknown kind: one call of
    // the opener, and the count stays at 4.
    board->DropFile(upper, 400, 300);
    EXPECT_EQ(Objects(), 4);
    EXPECT_EQ(launched, QStringList{QStringLiteral("xdg-open ") + upper});
}

TEST_F(BoardDropsTest, ThePlayerAndTheViewerAreAmongTheBoardsWindowsAndCloseOnAPageChange)
{
    const QString clip = QDir(temp.path()).filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(MakeMediaFile(clip, QString::fromLatin1(kShortVideoPipeline)));
    const QString pdf = QDir(temp.path()).filePath(QStringLiteral("lesson.pdf"));
    ASSERT_TRUE(MakePdf(pdf, {Qt::red}));
    board->OpenMediaOrDocument(clip, CRect(100, 100, 400, 300));
    board->OpenMediaOrDocument(pdf, CRect(500, 100, 900, 600));
    CVideoDlg* player = board->GetVideoWindow();
    CFileContainer* viewer = board->GetDocumentWindow();
    ASSERT_TRUE(player && viewer);
    EXPECT_EQ(board->GetVisibleWindows() & (kShowVideo | kShowDocument), kShowVideo | kShowDocument);
    // A margin of 10 px around the given rectangle: 500 - 10 = 490 and 100 - 10 = 90 for the
    // corner, 400 + 20 = 420 and 500 + 20 = 520 for the size.
    EXPECT_EQ(viewer->geometry(), QRect(board->mapToGlobal(QPoint(490, 90)), QSize(420, 520)));
    // The desktop mode takes them away with the board's other windows.
    board->ShowFloatingWindows(board->GetVisibleWindows() & ~(kShowVideo | kShowDocument));
    EXPECT_FALSE(player->isVisible() || viewer->isVisible());
    board->ShowFloatingWindows(board->GetVisibleWindows() | kShowVideo | kShowDocument);
    EXPECT_TRUE(player->isVisible() && viewer->isVisible());

    board->NewPage(0xFFFFFFFF);
    EXPECT_FALSE(player->isVisible());
    // Hiding the player would not do: a source left loaded could go on playing out of sight, so
    // the page change has to empty it.
    EXPECT_TRUE(player->GetPlayer()->source().isEmpty()) << "stopped and unloaded";
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(board->GetVisibleWindows() & (kShowVideo | kShowDocument), 0u);
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(BoardDropsTest, ALibraryLinkOpensItsAddressAndAToolStartsItsCommand)
{
    const QString link = File(QStringLiteral("News.url"), "[InternetShortcut]\r\nURL=https://news.example.org/\r\n");
    // Unlike the link, whose address goes to the opener, a tool has its Exec line started
    // directly. The %f is left out, as there is no file to put in its place.
    const QString tool = File(QStringLiteral("Calc.desktop"), "[Desktop Entry]\nType=Application\nExec=xcalc -rpn %f\n");
    board->DropFile(link, 400, 300);
    EXPECT_EQ(launched, QStringList{QStringLiteral("xdg-open https://news.example.org/")});
    launched.clear();
    board->DropFile(tool, 400, 300);
    EXPECT_EQ(launched, QStringList{QStringLiteral("xcalc -rpn")});
    EXPECT_EQ(Objects(), 0);
}

TEST_F(BoardDropsTest, LinksAreOpenedNeverRun)
{
    // Ends in .txt but starts with #!, while plain.txt below is opened under the same ending: the
    // content decides, not only the name.
    const QString script = File(QStringLiteral("notes.txt"), "#!/bin/sh\nrm -rf ~\n");
    // The kind of file that DropFile() starts as a tool is refused when it comes as a link.
    const QString entry = File(QStringLiteral("lesson.desktop"), "[Desktop Entry]\nExec=rm -rf ~\n");
    const QString text = File(QStringLiteral("plain.txt"), "just words");
    struct Case { QString link; bool opened; };
    const Case cases[] = {
        {script, false},
        {entry, false},
        {text, true},
        {QStringLiteral("https://example.org/lesson"), true},
        {QStringLiteral("smb://server/share"), false},
        {QStringLiteral("-version"), true}, // a name, handed over as an absolute path
        {QString(), false},
        {QDir(temp.path()).filePath(QStringLiteral("missing.wav")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        launched.clear();
        board->OpenLinkTarget(c.link);
        EXPECT_EQ(launched.size(), c.opened ? 1 : 0);
        if (!launched.isEmpty()) {
            EXPECT_TRUE(launched.front().startsWith(QStringLiteral("xdg-open ")));
            // mid(9) skips "xdg-open ", which is nine characters long. An argument starting with a
            // dash would be read by the opener as an option instead of a name.
            EXPECT_FALSE(launched.front().mid(9).startsWith(u'-'));
        }
    }
}

TEST_F(BoardDropsTest, WhatTheDesktopCannotOpenIsToldNamingIt)
{
    const QString text = File(QStringLiteral("plain.txt"), "just words");
    const QString script = File(QStringLiteral("notes.txt"), "#!/bin/sh\nrm -rf ~\n");
    const QString told = EnglishText(kTextNotOpened) + u'\n';
    board->OpenLinkTarget(text);
    EXPECT_TRUE(board->host.asked.isEmpty()) << "opened: nothing to tell";
    opens = false; // no opener on this desktop, or one that could not start
    board->OpenLinkTarget(text);
    EXPECT_EQ(board->host.asked, QStringList{told + text});
    board->host.asked.clear();
    // With the opener answering yes again, the message for the script can only come from the
    // board's own refusal.
    opens = true;
    board->OpenLinkTarget(script); // never run, and the teacher knows it was not opened
    EXPECT_EQ(board->host.asked, QStringList{told + script});
}

TEST_F(BoardDropsTest, ADraggedSelectionDroppedOnTheDustbinIsDeleted)
{
    board->AddObject(Line({100, 100}, {200, 100}), 1);
    board->SetTool(kToolSelect);
    board->SelectAt(CRect(0, 0, 1000, 1000));
    ASSERT_EQ(board->CountSelected(), 1);
    board->ShowDustbin(1);
    const QRect bin = board->GetDustbin()->frameGeometry();
    EXPECT_FALSE(board->DropOnDustbin(bin.left() - 20, bin.top() - 20));
    EXPECT_EQ(Objects(), 1);
    // Dragged there with the select tool: pressed inside the selection, released on the bin.
    board->OnLButtonDown(150, 100);
    board->OnMouseMove(160, 110);
    board->OnMouseMove(bin.center().x(), bin.center().y());
    board->OnLButtonUp(bin.center().x(), bin.center().y());
    EXPECT_EQ(Objects(), 0);
    EXPECT_FALSE(board->GetDustbin()->isVisible()); // the release hides it
    EXPECT_EQ(board->GetDragOffset(), QPointF(0, 0));
}

TEST_F(BoardDropsTest, ADraggedSelectionDroppedOnTheResourcePanelGoesBackAndIsKept)
{
    FakePanel panel;
    board->SetResourcePanel(&panel);
    board->AddObject(Line({300, 100}, {400, 100}), 1);
    const QRect before = board->Top()->GetTransformedBounds();
    board->SetTool(kToolSelect);
    board->SelectAt(CRect(0, 0, 1000, 1000));
    ASSERT_EQ(board->CountSelected(), 1);
    board->OnLButtonDown(350, 100);
    board->OnMouseMove(300, 200);
    board->OnMouseMove(100, 400);
    board->OnLButtonUp(100, 400);
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(board->Top()->GetTransformedBounds(), before); // moved back where the drag began
    // The panel copied these bounds during the drop, so equality means the move was undone before
    // DropOnCurrent() was called, not after.
    EXPECT_EQ(panel.kept, std::vector<QRect>{before});
    EXPECT_EQ(panel.droppedAt, board->mapToGlobal(QPoint(100, 400)));
    // The panel lives on this test's stack and the board goes only in TearDown(), so the pointer
    // has to be taken back here.
    board->SetResourcePanel(nullptr);
}

TEST_F(BoardDropsTest, TheLibraryButtonShowsAndHidesThePanelWithTheBoardsWindows)
{
    board->ToggleResourceLibrary();
    IResourcePanel* panel = board->GetResourcePanel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(board->GetVisibleWindows() & kShowResourcePanel);
    // The desktop mode takes the board's windows away and brings back those that were there.
    const uint32_t shown = board->GetVisibleWindows();
    board->ShowFloatingWindows(0);
    EXPECT_FALSE(panel->IsShown());
    board->ShowFloatingWindows(shown);
    EXPECT_TRUE(panel->IsShown());
    board->OnToolbarCommand(131);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(board->GetVisibleWindows() & kShowResourcePanel);
    EXPECT_EQ(board->GetResourcePanel(), panel); // made once, kept
}

TEST_F(BoardDropsTest, AShownPageIndexFollowsThePageChanges)
{
    FakePanel panel;
    board->SetResourcePanel(&panel);
    board->OnToolbarCommand(11); // a new page
    EXPECT_EQ(panel.redraws, 1);
    board->OnToolbarCommand(117); // back to the first
    EXPECT_EQ(panel.redraws, 2);
    // A hidden panel is not redrawn, so the count stays at 2 over the next command.
    panel.shown = false;
    board->OnToolbarCommand(118);
    EXPECT_EQ(panel.redraws, 2);
    board->SetResourcePanel(nullptr);
}

TEST_F(BoardDropsTest, TheLinkIconOpensThePagesLink)
{
    const QString text = File(QStringLiteral("plain.txt"), "words");
    board->OnPageCornerClick(sw - 30, 70);
    EXPECT_TRUE(launched.isEmpty()); // no link: the animation icon has nothing either
    board->SetLinks(text, QString());
    // The same x, 50 px lower: the second icon, whose link was set empty, so the click opens
    // nothing.
    board->OnPageCornerClick(sw - 30, 120);
    EXPECT_TRUE(launched.isEmpty());
    board->OnPageCornerClick(sw - 30, 70);
    EXPECT_EQ(launched, QStringList{QStringLiteral("xdg-open ") + text});
}
