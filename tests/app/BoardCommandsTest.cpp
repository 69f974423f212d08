#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "board/KindEditor.h"
#include "tests/app/BoardFixture.h"

#include "app/SettingData.h"
#include "board/LassoEraser.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PointEraser.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Paths.h"
#include "platform/ShortcutKeyLibrary.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"
#include "platform/WindowMessage.h"
#include "ui/CMainMenuDlg.h"
#include "ui/CMainToolBar.h"
#include "ui/CSubToolbarDlg.h"
#include "ui/CVirButton.h"
#include "ui/CVirMenu.h"
#include "ui/ToolBarLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTransform>
#include <QtTest/QTest>
#include <cmath>
#include <set>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A 14-byte report of the touch frame: kind in byte 10, group 4, control 5, value 6.
QByteArray FrameReport(int kind, int group, int control, int value)
{
    QByteArray r(14, '\0');
    r[0] = 2;
    r[1] = char(0x80);
    r[4] = char(group);
    r[5] = char(control);
    r[6] = char(value);
    r[10] = char(kind);
    return r;
}

// An editor of a kind that records its opening in place of the board's own.
class RecordingEditor : public KindEditor {
public:
    RecordingEditor(int32_t type, const char* name, QStringList& calls) : KindEditor(type), name(name), calls(calls) {}
    void Edit(FileNode&) override { calls << name; }

private:
    const char* name;
    QStringList& calls;
};

// The board with the windows and tools that other parts of the program open replaced by a
// record of what was asked for, and the keys that reach the window recorded.
class RecordingBoard : public CVantoraDlg {
public:
    QStringList calls;
    QList<int> windowKeys;
    RecordingEditor editors[4] = {{kTypeFormula, "calculate", calls}, {kTypeStrokeOrder, "stroke order", calls},
                                  {kTypeMathsCurve, "maths curve", calls}, {kTypeDataGraph, "chart data", calls}};
    RecordingBoard()
    {
        for (RecordingEditor& e : editors)
            SetKindEditor(e.Type(), &e);
    }
    ~RecordingBoard() override
    {
        for (RecordingEditor& e : editors)
            SetKindEditor(e.Type(), nullptr);
    }

    uint32_t PenColor() const { return penColor; }
    float PenWidth() const { return penWidth; }
    int32_t ToolKind() const { return toolKind; }
    // "Save this file?" on exit: No.
    AnsweringHost host{*this};
    // What the next file dialog answers; empty: cancelled.
    QStringList& chosenFiles = host.chosen;
    void LaunchCalibration() override { calls << "calibrate"; }
    void LaunchCompanionTool(int id) override { calls << QStringLiteral("companion %1").arg(id); }
    void LaunchRecorder() override { calls << "recorder"; }
    void SaveNotesToOffice() override { calls << "notes"; }
    void TakeCameraSnapshot() override { calls << "snapshot"; }
    int CombineTable() override { calls << "combine table"; return 0; }
    bool PrepareCoverImage() override { calls << "cover picture"; return true; }
    void FinishTextInput() override { calls << "finish text"; }
    void ShowFontPanel() override { calls << "text bar"; }
    void ShowHelp() override { calls << "help"; }
    void ShowTableDialog() override { calls << "table dialog"; }
    void ShowChartDialog() override { calls << "chart dialog"; }
    void ToggleResourceLibrary() override { calls << "resources"; }
    void LaunchOnScreenKeyboard() override { calls << "keyboard"; }
    void LaunchHandwritingPad() override { calls << "handwriting"; }
    void StartScreenCapture(int mode, bool camera) override { calls << QStringLiteral("capture %1 %2").arg(mode).arg(camera); }
    void ShowTransparencyPopup(QPoint at) override { calls << QStringLiteral("transparency %1,%2").arg(at.x()).arg(at.y()); }
    void ShowObjectSubMenu(int item) override { calls << QStringLiteral("submenu %1").arg(item); }
    void ShowLinkDialog() override { calls << "link"; }
    void PhoneticizeSelected() override { calls << "pinyin"; }
    void ToggleIncircle() override { calls << "incircle"; }
    void ToggleCircumcircle() override { calls << "circumcircle"; }
    void Import() override { calls << "import"; }
    void ExportPageImage() override { calls << "export page"; }
    void ExportAll() override { calls << "export all"; }
    void PrintCurrentPage() override { calls << "print page"; }
    void PrintAllPages() override { calls << "print all"; }
    void MailDocument() override { calls << "mail"; }

protected:
    void keyPressEvent(QKeyEvent* e) override { windowKeys << e->key(); }
};

// Every button id of the toolbar layout the program ships, the groups' rows included.
std::set<int32_t> ShippedButtons()
{
    CXmlDocumentWrapper layout;
    EXPECT_TRUE(layout.Load(JoinPath(GetProgramFolder(), kMainToolBarFile)));
    std::set<int32_t> ids;
    std::function<void(const XmlNodePtr&)> walk = [&](const XmlNodePtr& node) {
        for (const XmlNodePtr& child : node->Children()) {
            if (!child->IsElement())
                continue;
            const CXmlNodeWrapper element(child);
            if (element.NumAttributes() >= 10)
                ids.insert(element.GetAttribValue(1).toInt());
            walk(child);
        }
    };
    if (const XmlNodePtr root = layout.GetRootElement())
        walk(root);
    return ids;
}

// A freehand stroke of the points, on top of the board's page.
void AddStroke(CVantoraDlg& board, std::initializer_list<QPoint> points)
{
    auto stroke = std::make_unique<PenNode>();
    for (const QPoint p : points)
        stroke->AddPoint(p.x(), p.y(), uint8_t(1), 0);
    board.AddObject(std::move(stroke), 0);
}

class BoardCommandsTest : public BoardFixture<RecordingBoard> {
protected:
    void Configure(SettingData& s) override { s.gusture = 1; }
    void SetUp() override
    {
        BoardFixture::SetUp();
        board->show();
    }
    // One key pressed on the board as the keyboard reports it.
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyPress(board.get(), Qt::Key(key), mods); }
    void Release(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyRelease(board.get(), Qt::Key(key), mods); }
    QStringList Calls() { return std::exchange(board->calls, {}); }
};

} // namespace

TEST_F(BoardCommandsTest, ButtonsAndMenuItemsReachTheirActions)
{
    struct Case { CommandId id; QStringList calls; };
    const Case cases[] = {
        {ToolbarCommand(81), {"companion 81"}}, {ToolbarCommand(93), {"companion 93"}},
        {ToolbarCommand(89), {"recorder"}}, {ToolbarCommand(94), {"handwriting"}},
        {ToolbarCommand(95), {"snapshot"}}, {ToolbarCommand(321), {"combine table"}},
        {ToolbarCommand(68), {"table dialog"}}, {ToolbarCommand(69), {"chart dialog"}},
        {ToolbarCommand(160), {"capture 0 0"}},
        {ToolbarCommand(162), {"capture 2 0"}}, {ToolbarCommand(164), {"capture 0 1"}},
        {ToolbarCommand(62), {"finish text", "text bar"}}, {ToolbarCommand(66), {"cover picture"}},
        {MenuCommand(1001, 103), {"import"}}, {MenuCommand(1001, 104), {"export page"}},
        {MenuCommand(1001, 106), {"export all"}}, {MenuCommand(1001, 107), {"print page"}},
        {MenuCommand(1001, 108), {"print all"}}, {MenuCommand(1001, 109), {"mail"}},
        {MenuCommand(1001, 112), {"help"}}, {MenuCommand(100, 16), {"submenu 16"}},
        {MenuCommand(100, 21), {"submenu 21"}}, {MenuCommand(100, 23), {"link"}},
        {MenuCommand(100, 25), {"calculate"}}, {MenuCommand(100, 26), {"stroke order"}},
        {MenuCommand(100, 27), {"pinyin"}}, {MenuCommand(100, 28), {"maths curve"}},
        {MenuCommand(100, 29), {"incircle"}}, {MenuCommand(100, 30), {"circumcircle"}},
        {MenuCommand(100, 31), {"chart data"}}, {MenuCommand(100, 32), {"combine table"}},
        {ShortcutCommand(822), {"keyboard"}}, {ShortcutCommand(920), {"keyboard"}},
        {ToolbarCommand(131), {"resources"}}, {ShortcutCommand(900), {"resources"}},
        {ShortcutCommand(821), {"resources"}}, {ToolbarCommand(130), {"notes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("source %1 group %2 code %3").arg(int(c.id.source)).arg(c.id.group).arg(c.id.code).toStdString());
        if (c.id.source == CommandSource::Toolbar)
            board->OnToolbarCommand(c.id.code);
        else if (c.id.source == CommandSource::Menu)
            board->OnMenuItem(c.id.group, c.id.code);
        else
            board->OnShortcutCommand(c.id.code);
        EXPECT_EQ(Calls(), c.calls);
    }
    // The tools the buttons end in.
    EXPECT_EQ(board->GetTool(), kTypeCover);
    board->OnToolbarCommand(62);
    EXPECT_EQ(board->GetTool(), kTypeText);
    board->OnToolbarCommand(72);
    EXPECT_EQ(board->GetTool(), kToolPointEraser);
    board->OnMenuItem(1001, 114);
    EXPECT_TRUE(board->ExitRequested());
}

TEST_F(BoardCommandsTest, ToolAndColourButtonsChooseWhatTheirRowSays)
{
    // Each tool button with the tool and, for the figure tools, the kind it gives; 38 and 37
    // give the polygon kinds 3 and 4, out of the buttons' order.
    struct Case { int32_t button; int32_t tool; int32_t kind; };
    const Case tools[] = {
        {21, kToolPen, -1}, {22, kTypeBrush, -1}, {23, kTypeHighlighter, -1}, {20, kToolPen, -1},
        {25, kTypeWritingBrush, -1}, {26, kTypeSmartPen, -1}, {28, kTypeLaser, -1}, {30, kTypeLine, -1},
        {31, kTypeLine, -1}, {32, kTypeTriFigure, 0}, {33, kTypeTriFigure, 1}, {34, kTypeTriFigure, 2},
        {38, kTypeTriFigure, 3}, {37, kTypeTriFigure, 4}, {39, kTypeTriFigure, 5}, {40, kTypeTriFigure, 6},
        {41, kTypeTriFigure, 7}, {42, kTypeTriFigure, 8}, {50, kTypeTriFigure, 9}, {35, kTypeFixFigure, 0},
        {36, kTypeFixFigure, 1}, {47, kTypeFixFigure, 2}, {44, kTypeFixFigure, 3}, {46, kTypeFixFigure, 4},
        {45, kTypeFixFigure, 5}, {48, kTypeArcAndAngle, 0}, {49, kTypeArcAndAngle, 1}, {43, kTypeArcAndAngle, 2},
        {70, kToolLassoEraser, -1}, {71, kToolLassoEraser, -1}, {75, kToolCoverEraser, -1}, {91, kToolFill, -1},
        {113, kToolPan, -1}, {119, kToolSelect, -1}, {137, kToolReadAloud, -1},
    };
    for (const Case& c : tools) {
        SCOPED_TRACE(c.button);
        board->SetTool(kTypeHighlighter == c.tool ? kTypeBrush : kTypeHighlighter);
        board->OnToolbarCommand(c.button);
        EXPECT_EQ(board->GetTool(), c.tool);
        if (c.kind >= 0) {
            EXPECT_EQ(board->ToolKind(), c.kind);
        }
    }

    // The colour buttons set the colour of the next objects only.
    board->SetTool(kToolPen);
    const std::pair<int32_t, uint32_t> colours[] = {
        {300, 0xFFFF0000}, {301, 0xFF000000}, {302, 0x7DF8F400}, {303, 0xFF0000FF}, {304, 0xFF008000}, {305, 0xFF800080},
    };
    for (const auto& [button, colour] : colours) {
        SCOPED_TRACE(button);
        board->OnToolbarCommand(button);
        EXPECT_EQ(board->PenColor(), colour);
        EXPECT_EQ(board->GetTool(), kToolPen);
    }

    // The texture and stamp tools come only with a picture that loaded: a cancelled or
    // unreadable choice keeps the tool there was.
    QImage tile(6, 6, QImage::Format_ARGB32);
    tile.fill(Qt::green);
    const QString picture = QDir(temp.path()).filePath(QStringLiteral("tile.png"));
    ASSERT_TRUE(tile.save(picture));
    const QString words = QDir(temp.path()).filePath(QStringLiteral("words.png"));
    QFile file(words);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    for (const auto& [button, tool] : {std::pair{24, kTypeTexture}, std::pair{27, kTypeStamp}}) {
        SCOPED_TRACE(button);
        board->SetTool(kTypeBrush);
        board->chosenFiles = {};
        board->OnToolbarCommand(button);
        EXPECT_EQ(board->GetTool(), kTypeBrush);
        board->chosenFiles = {words};
        board->OnToolbarCommand(button);
        EXPECT_EQ(board->GetTool(), kTypeBrush);
        board->chosenFiles = {picture};
        board->OnToolbarCommand(button);
        EXPECT_EQ(board->GetTool(), tool);
    }
}

TEST_F(BoardCommandsTest, EveryCommandCanBeGivenByAButtonAMenuItemOrAKey)
{
    // Buttons and main-menu items that later work brings with the windows they open; until
    // then their rows stand without a way to them.
    const std::set<CommandId> later = {};
    // Rows whose command a dialog gives: the main menu has no item for printing all pages,
    // the print dialog of "Print this Page" chooses all pages instead.
    const std::map<CommandId, CommandId> throughDialogs = {
        {MenuCommand(CVantoraDlg::kMainMenu, 108), MenuCommand(CVantoraDlg::kMainMenu, 107)},
    };
    // Object-menu items shown only when the selection is of their kind.
    const std::set<int32_t> conditionalItems = {25, 26, 27, 28, 29, 30, 31, 32};

    std::set<int32_t> buttons = ShippedButtons();
    ASSERT_FALSE(buttons.empty());
    for (const CameraButtonRow& b : kCameraButtons) // the screen-capture toolbar's
        buttons.insert(b.id);
    board->ShowMainMenu(QPoint(400, 60));
    ASSERT_NE(board->GetMainMenu(), nullptr);
    board->BuildObjectMenu();
    std::set<int32_t> subItems;
    for (int32_t opener : {16, 17, 19, 20, 21}) {
        board->CVantoraDlg::ShowObjectSubMenu(opener);
        ASSERT_NE(board->GetObjectSubMenu(), nullptr);
        const MenuItemList& items = board->GetObjectSubMenu()->Items();
        for (int i = 0; i < items.Count(); ++i)
            subItems.insert(items[i].id);
    }
    const auto given = [&](const CommandId& id) {
        switch (id.source) {
        case CommandSource::Toolbar:
            return buttons.contains(id.code);
        case CommandSource::Menu:
            if (id.group == CVantoraDlg::kMainMenu)
                return board->GetMainMenu()->FindItem(id.code) != nullptr;
            if (id.group == CVantoraDlg::kObjectMenu)
                return board->GetObjectMenu()->FindItem(id.code) != nullptr || conditionalItems.contains(id.code);
            return id.group == CVantoraDlg::kObjectSubMenu && subItems.contains(id.code);
        default:
            return true; // keys, chords, the pad's keys, the frame's buttons and the tools' messages
        }
    };
    // A row is reached when any of its ids is.
    std::map<CommandId, bool> reached;
    for (const auto& [id, row] : board->Commands().Entries())
        reached[row] = reached[row] || given(id) || (throughDialogs.contains(id) && given(throughDialogs.at(id)));
    for (const auto& [row, yes] : reached) {
        SCOPED_TRACE(QStringLiteral("source %1 group %2 code %3").arg(int(row.source)).arg(row.group).arg(row.code).toStdString());
        EXPECT_NE(yes, later.contains(row)) << (yes ? "given, but listed for later" : "nothing gives this command");
    }
}

TEST_F(BoardCommandsTest, ClearPageEmptiesThePageInOneUndoStep)
{
    AddStroke(*board, {{100, 100}, {140, 140}});
    AddStroke(*board, {{200, 100}, {240, 140}});
    board->SaveUndo();
    board->OnToolbarCommand(120);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 0);
    board->OnToolbarCommand(115);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 2);
    // Hidden in desktop mode the board clears nothing.
    board->hide();
    board->OnToolbarCommand(120);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 2);
}

TEST_F(BoardCommandsTest, EachZoomIsAnUndoStepOfItsOwn)
{
    AddStroke(*board, {{100, 100}, {140, 140}});
    board->SaveUndo();
    // Zoomed by the button, then by the key: undo takes back one zoom at a time, and a
    // stroke drawn after a zoom goes back alone.
    board->OnToolbarCommand(111);
    const float once = board->GetCurrentPage()->GetZoom();
    ASSERT_GT(once, 1.0f);
    Press(Qt::Key_Plus);
    Release(Qt::Key_Plus);
    ASSERT_GT(board->GetCurrentPage()->GetZoom(), once);
    AddStroke(*board, {{300, 300}, {340, 340}});
    board->SaveUndo();
    board->OnToolbarCommand(115);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 1);
    EXPECT_GT(board->GetCurrentPage()->GetZoom(), once) << "the stroke's undo keeps the zoom";
    board->OnToolbarCommand(115);
    EXPECT_FLOAT_EQ(board->GetCurrentPage()->GetZoom(), once);
    board->OnToolbarCommand(115);
    EXPECT_FLOAT_EQ(board->GetCurrentPage()->GetZoom(), 1.0f);
}

TEST_F(BoardCommandsTest, ThePointEraserButtonsGiveItsSquareTheirSide)
{
    // A point 25 px beside the press: only the largest square reaches it.
    struct Case { int32_t button; int side; bool hides; };
    for (const Case& c : {Case{72, 20, false}, Case{73, 40, false}, Case{74, 60, true}}) {
        SCOPED_TRACE(c.button);
        board->ClearPage();
        AddStroke(*board, {{100, 100}, {100, 300}});
        board->OnToolbarCommand(c.button);
        EXPECT_EQ(board->GetTool(), kToolPointEraser);
        EXPECT_EQ(board->GetPointEraser().GetRect().Width(), c.side);
        EXPECT_EQ(board->GetPointEraser().GetRect().Height(), c.side);
        board->OnLButtonDown(125, 100);
        board->OnLButtonUp(125, 100);
        const PenNode* stroke = board->GetCurrentPage()->GetObject(0);
        EXPECT_EQ(stroke->GetPoints()[0].visible == 0, c.hides);
        EXPECT_EQ(stroke->GetPoints()[1].visible, 1);
    }
}

TEST_F(BoardCommandsTest, ShortcutCodesSetPensPagesAndTools)
{
    // Pens: colour and tool; 22 is black on either white of a plain page, white elsewhere.
    board->SetTool(kTypeHighlighter);
    board->OnShortcutCommand(21);
    EXPECT_EQ(board->PenColor(), 0xFFFF0000u);
    EXPECT_EQ(board->GetTool(), kToolPen);
    ASSERT_EQ(board->GetCurrentPage()->GetBackground(), 0xFFFAFAFAu); // the start page
    board->OnShortcutCommand(22);
    EXPECT_EQ(board->PenColor(), 0xFF000000u);
    board->OnShortcutCommand(802); // a green page
    board->OnShortcutCommand(22);
    EXPECT_EQ(board->PenColor(), 0xFFFFFFFFu);
    board->OnShortcutCommand(909); // the pad's white page
    EXPECT_EQ(board->GetCurrentPage()->GetBackground(), 0xFFFAFAFFu);
    board->OnShortcutCommand(22);
    EXPECT_EQ(board->PenColor(), 0xFF000000u);
    board->OnShortcutCommand(23);
    EXPECT_EQ(board->PenColor(), 0xFF0000FFu);

    // The frame's new white page is the white-page button: one row for both.
    ScopedFakeTick tick(50000);
    const int pages = board->GetPageCount();
    board->OnFrameReport(FrameReport(0, 0, 32, 6));
    EXPECT_EQ(board->GetPageCount(), pages + 1);
    EXPECT_EQ(board->GetCurrentPage()->GetBackground(), 0xFFFAFAFFu);
    tick.Advance(20); // within the repeat guard: one page for two reports
    board->OnFrameReport(FrameReport(0, 0, 32, 6));
    EXPECT_EQ(board->GetPageCount(), pages + 1);
    tick.Advance(60);
    board->OnFrameReport(FrameReport(0, 0, 30, 4)); // control 30 value 4: calibration
    EXPECT_EQ(Calls(), QStringList{"calibrate"});

    // Widths, tools, pages, zoom.
    board->OnShortcutCommand(918);
    EXPECT_EQ(board->PenWidth(), 1.0f);
    board->OnShortcutCommand(919);
    EXPECT_EQ(board->PenWidth(), 5.0f);
    board->OnShortcutCommand(911);
    EXPECT_EQ(board->GetTool(), kToolLassoEraser);
    board->OnShortcutCommand(806);
    EXPECT_EQ(board->GetTool(), kTypeBrush);
    const int index = board->GetCurrentPageIndex();
    board->OnShortcutCommand(906);
    EXPECT_EQ(board->GetCurrentPageIndex(), index - 1);
    board->OnShortcutCommand(815);
    EXPECT_EQ(board->GetCurrentPageIndex(), index);
    const float zoom = board->GetCurrentPage()->GetZoom();
    board->OnShortcutCommand(903);
    EXPECT_NEAR(board->GetCurrentPage()->GetZoom(), zoom * 1.1f, 1e-4);

    // Hidden in desktop mode the board takes no pen or page from the pad.
    board->hide();
    board->OnShortcutCommand(21);
    board->OnShortcutCommand(801);
    EXPECT_EQ(board->PenColor(), 0xFF0000FFu);
    EXPECT_EQ(board->GetPageCount(), pages + 1);
}

TEST_F(BoardCommandsTest, GesturesReturnToTheToolUsedBefore)
{
    board->SetTool(kTypeBrush);
    board->OnShortcutCommand(2); // the frame's pan gesture
    EXPECT_EQ(board->GetTool(), kToolPan);
    EXPECT_EQ(board->GetMainToolBar()->GetDragMode(), 1);
    board->OnShortcutCommand(24); // its end
    EXPECT_EQ(board->GetTool(), kTypeBrush);
    board->OnShortcutCommand(20); // the eraser gesture
    EXPECT_EQ(board->GetTool(), kToolLassoEraser);
    board->OnShortcutCommand(20);
    // A loop left drawn around a stroke erases it when the gesture ends.
    auto stroke = std::make_unique<PenNode>();
    stroke->AddPoint(100, 100, uint8_t(1), 0);
    stroke->AddPoint(150, 150, uint8_t(1), 0);
    board->AddObject(std::move(stroke), 0);
    for (const QPoint p : {QPoint(50, 50), QPoint(250, 50), QPoint(250, 250), QPoint(50, 250)})
        board->GetLassoEraser().AddPoint(p.x(), p.y());
    board->OnShortcutCommand(24);
    EXPECT_EQ(board->GetTool(), kTypeBrush);
    EXPECT_EQ(board->GetCurrentPage()->GetObjectCount(), 0);
    EXPECT_TRUE(board->GetLassoEraser().GetPoints().empty());
}

TEST_F(BoardCommandsTest, KeyChordsAndBoardKeys)
{
    ScopedFakeTick tick(100000);
    // Shift+5+R: the keyboard reports the digit as "%" while Shift is down.
    board->SetTool(kTypeHighlighter);
    Press(Qt::Key_Shift, Qt::ShiftModifier);
    Press(Qt::Key_Percent, Qt::ShiftModifier);
    Press(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(board->PenColor(), 0xFFFF0000u);
    EXPECT_EQ(board->GetTool(), kToolPen);
    Press(Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(board->PenColor(), 0xFF0000FFu);
    Release(Qt::Key_Percent, Qt::ShiftModifier);
    Release(Qt::Key_Shift);
    // Shift+1+A calibrates, Shift+2+letter gives letter + 834, Shift+R alone nothing.
    Press(Qt::Key_Shift, Qt::ShiftModifier);
    Press(Qt::Key_Exclam, Qt::ShiftModifier);
    Press(Qt::Key_A, Qt::ShiftModifier);
    Release(Qt::Key_Exclam, Qt::ShiftModifier);
    Press(Qt::Key_At, Qt::ShiftModifier);
    Press(Qt::Key_V, Qt::ShiftModifier); // 'V' + 834 = 920: the on-screen keyboard
    Release(Qt::Key_At, Qt::ShiftModifier);
    board->SetTool(kTypeBrush);
    Press(Qt::Key_R, Qt::ShiftModifier);
    Release(Qt::Key_Shift);
    EXPECT_EQ(Calls(), (QStringList{"calibrate", "keyboard"}));
    EXPECT_EQ(board->GetTool(), kTypeBrush);

    // Ctrl+E: the lasso eraser.
    Press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(board->GetTool(), kToolLassoEraser);

    // Ctrl+K with nothing selected: only the temporary select mode.
    board->SetTool(kToolPen);
    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(board->GetTool(), kToolSelect);
    EXPECT_EQ(board->GetCurrentPage()->CountSelected(), 0);

    // Enter is swallowed; K and L without Ctrl reach the window.
    board->windowKeys.clear();
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    Press(Qt::Key_K);
    Press(Qt::Key_L);
    EXPECT_EQ(board->windowKeys, (QList<int>{Qt::Key_K, Qt::Key_L}));
    EXPECT_FALSE(board->ExitRequested());

    // Arrows turn pages, once per 50 ms however fast the key repeats.
    board->OnShortcutCommand(801);
    board->OnShortcutCommand(801);
    ASSERT_EQ(board->GetCurrentPageIndex(), 2);
    tick.Advance(100);
    Press(Qt::Key_Left);
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    tick.Advance(30);
    Press(Qt::Key_Up);
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    tick.Advance(60);
    Press(Qt::Key_Up);
    EXPECT_EQ(board->GetCurrentPageIndex(), 0);
    tick.Advance(60);
    Press(Qt::Key_Right);
    EXPECT_EQ(board->GetCurrentPageIndex(), 1);
    tick.Advance(60);
    Press(Qt::Key_Down);
    EXPECT_EQ(board->GetCurrentPageIndex(), 2);

    // + and - zoom by 1.1 and 0.9, from the main keys and the keypad.
    const float zoom = board->GetCurrentPage()->GetZoom();
    tick.Advance(60);
    Press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NEAR(board->GetCurrentPage()->GetZoom(), zoom * 1.1f, 1e-4);
    tick.Advance(60);
    Press(Qt::Key_Minus);
    EXPECT_NEAR(board->GetCurrentPage()->GetZoom(), zoom * 1.1f * 0.9f, 1e-4);
    tick.Advance(60);
    Press(Qt::Key_Equal);
    EXPECT_NEAR(board->GetCurrentPage()->GetZoom(), zoom * 1.1f * 0.9f * 1.1f, 1e-4);

    // Escape ends the board.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(board->ExitRequested());
    EXPECT_LE(board->KeyHistory().size(), 15u);
}

TEST_F(BoardCommandsTest, DeleteAndTurnKeysEditTheSelection)
{
    ScopedFakeTick tick(100000);
    // Three lines: selected, selected and locked, not selected.
    const auto line = [](int y, int32_t state, bool locked) {
        auto node = std::make_unique<PenNode>();
        node->AddPoint(100, y, uint8_t(1), 0);
        node->AddPoint(300, y, uint8_t(1), 0);
        node->SetState(state);
        node->SetLocked(locked);
        return node;
    };
    board->AddObject(line(100, kStateSelected, false), 0);
    board->AddObject(line(200, kStateSelected, true), 0);
    board->AddObject(line(300, kStateNormal, false), 0);
    board->SaveUndo();
    const PageNode* page = board->GetCurrentPage();
    const auto angle = [&](int i) {
        const QTransform& m = page->GetObject(i)->GetMatrix();
        return std::atan2(m.m12(), m.m11()) * 180.0 / M_PI;
    };

    // Ctrl+K turns the selection, locked objects too, by 45 degrees; the frame's code 15 and
    // Ctrl+L turn it back, each in temporary select mode.
    struct Step { const char* what; std::function<void()> act; double turned; };
    const Step steps[] = {
        {"Ctrl+K", [&] { Press(Qt::Key_K, Qt::ControlModifier); }, 45},
        {"frame 15", [&] { board->OnFrameReport(FrameReport(1, 1, 15, 0)); }, 0},
        {"Ctrl+L", [&] { Press(Qt::Key_L, Qt::ControlModifier); }, -45},
        {"frame 14", [&] { board->OnFrameReport(FrameReport(1, 1, 14, 0)); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        board->SetTool(kToolPen);
        tick.Advance(60);
        step.act();
        EXPECT_EQ(board->GetTool(), kToolSelect);
        const CVirButton* select = board->GetMainToolBar()->FindButton(119);
        ASSERT_TRUE(select);
        EXPECT_EQ(select->GetState(), kButtonSelected);
        EXPECT_NEAR(angle(0), step.turned, 1e-3);
        EXPECT_NEAR(angle(1), step.turned, 1e-3);
        EXPECT_NEAR(angle(2), 0, 1e-9);
    }
    tick.Advance(60);
    Press(Qt::Key_K, Qt::ControlModifier);
    tick.Advance(10); // within the repeat guard: one turn for two presses
    Press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_NEAR(angle(0), 45, 1e-3);

    // Delete removes the selected objects that are not locked; one undo brings them back, the
    // next goes back one turn.
    Press(Qt::Key_Delete);
    ASSERT_EQ(page->GetObjectCount(), 2);
    EXPECT_TRUE(page->GetObject(0)->GetLocked());
    EXPECT_EQ(page->GetObject(1)->GetState(), kStateNormal);
    board->Undo();
    ASSERT_EQ(page->GetObjectCount(), 3);
    EXPECT_NEAR(angle(0), 45, 1e-3);
    board->Undo();
    EXPECT_NEAR(angle(0), 0, 1e-3);
}

TEST_F(BoardCommandsTest, RightClickToggleTellsItsStateAndTheBannerKeys)
{
    const bool before = board->RightClickEnabled();
    board->OnFrameReport(FrameReport(0, 0, 31, 4));
    EXPECT_NE(board->RightClickEnabled(), before);
    const QImage& shown = board->GetWindowImage();
    const int w = GetScreenWidth(), h = GetScreenHeight();
    // The white banner framed in blue at the bottom middle of the screen.
    EXPECT_EQ(shown.pixel(w / 2 - 200, h - 30), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(w / 2 - 190, h - 45), 0xFFFFFFFFu);
    bool text = false;
    for (int x = w / 2 - 190; x < w / 2 + 190 && !text; ++x)
        text = qGray(shown.pixel(x, h - 30)) < 100;
    EXPECT_TRUE(text);

    for (int key : {Qt::Key_V, Qt::Key_A, Qt::Key_N, Qt::Key_T, Qt::Key_O, Qt::Key_R, Qt::Key_A})
        Press(key);
    EXPECT_EQ(shown.pixel(w / 2 - 200, h / 2), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(w / 2 - 195, h / 2 - 45), 0xFFFFFFFFu);
}

TEST_F(BoardCommandsTest, PopupsOpenUnderTheirButtonInTheBarThatShowsIt)
{
    board->ShowFloatingWindows(board->GetVisibleWindows() | kShowMainToolBar);
    CMainToolBar* bar = board->GetMainToolBar();
    ASSERT_TRUE(bar && bar->isVisible());
    // A button of the main toolbar, then one of the sub-toolbar it opened.
    const CRect next = bar->GetButtonRect(118);
    EXPECT_EQ(board->PopupAnchor(118), QPoint(bar->geometry().left() + (next.left + next.right) / 2,
                                               bar->geometry().top() + next.bottom));
    bar->OnButtonClicked(110);
    CSubToolbarDlg* sub = board->GetSubToolbar();
    ASSERT_TRUE(sub->isVisible());
    const CRect zoom = sub->GetButtonRect(111);
    EXPECT_EQ(board->PopupAnchor(111), QPoint(sub->geometry().left() + (zoom.left + zoom.right) / 2,
                                               sub->geometry().top() + zoom.bottom));
    // No bar shows the transparency button: no popup.
    EXPECT_EQ(board->PopupAnchor(136), std::nullopt);
    board->OnToolbarCommand(136);
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(BoardCommandsTest, PadKeysArePostedOnceOnRelease)
{
    // Without the library, or with a file that is no library, the board has no pad.
    EXPECT_FALSE(board->OpenShortcutKeyDevice(temp.path()));
    QFile junk(QDir(temp.path()).filePath(ShortcutKeyLibrary::FileName()));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    EXPECT_FALSE(board->OpenShortcutKeyDevice(temp.path()));
    EXPECT_FALSE(board->HasShortcutKeyDevice());

    // The scripted pad: a failed read, key 3 held and released, key 5 reading 0 before its
    // release.
    struct Recorder : QObject {
        QList<intptr_t> codes;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == WindowMessage::EventType() && static_cast<WindowMessage*>(e)->message == WM_SHORTCUT_COMMAND)
                codes << static_cast<WindowMessage*>(e)->wParam;
            return false;
        }
    } recorder;
    board->installEventFilter(&recorder);
    ASSERT_TRUE(board->OpenShortcutKeyDevice(QStringLiteral(VANTORA_FAKE_PAD_DIR)));
    ASSERT_TRUE(board->HasShortcutKeyDevice());
    QTest::qWait(900);
    EXPECT_EQ(recorder.codes, QList<intptr_t>{902});

    const QByteArray path = QFile::encodeName(QDir(QStringLiteral(VANTORA_FAKE_PAD_DIR)).filePath(ShortcutKeyLibrary::FileName()));
    void* fake = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(fake, nullptr);
    const auto counter = [&](const char* name) { return reinterpret_cast<int (*)()>(dlsym(fake, name))(); };
    EXPECT_EQ(counter("FakeShortcutKeyOpens"), 2); // opened again after the failed read
    // 50 ms between reads: no busy loop.
    EXPECT_LT(counter("FakeShortcutKeyReads"), 40);
    board->removeEventFilter(&recorder);
    board.reset(); // joins the reader and closes the pad
    EXPECT_EQ(counter("FakeShortcutKeyCloses"), 1);
    dlclose(fake);
}

TEST(ShortcutKeyTracker, GivesTheKeyOnceOnRelease)
{
    struct Case { const char* what; std::vector<std::pair<uint32_t, uint8_t>> reports; std::vector<int32_t> commands; };
    const Case cases[] = {
        {"held then released", {{1, 3}, {1, 3}, {0, 0}, {0, 0}}, {902}},
        {"keys 1 and 21", {{1, 1}, {0, 0}, {4, 21}, {0, 0}}, {900, 920}},
        {"a key reading 0 while still down", {{1, 5}, {1, 0}, {0, 0}}, {}},
        {"a release without a press", {{0, 0}, {0, 7}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShortcutKeyTracker tracker;
        std::vector<int32_t> got;
        for (const auto& [state, key] : c.reports)
            if (const int32_t command = tracker.Feed(state, key))
                got.push_back(command);
        EXPECT_EQ(got, c.commands);
    }
}
