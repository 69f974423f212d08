// The board and its companion tools: messages over the board's socket, starting the tools
// and the help file.
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"

#include "tests/app/BoardFixture.h"

#include "board/CompanionCommand.h"
#include "board/PageNode.h"
#include "board/PenNode_Line.h"
#include "platform/CompanionChannel.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "subjects/FormulaTree.h"
#include "subjects/PenNode_Formula.h"
#include "tests/CompanionTestSupport.h"
#include "tests/TestSupport.h"
#include "tests/subjects/FormulaBuilders.h"
#include "tests/subjects/FormulaPictures.h"
#include "ui/CFormulaDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

// Five integers, command 0 and then the start and end points. The first 12 bytes alone hold the
// command and the start but no end, which the damaged-message test makes use of.
QByteArray LinePayload(int x0, int y0, int x1, int y1)
{
    return StreamInt(0) + StreamInt(x0) + StreamInt(y0) + StreamInt(x1) + StreamInt(y1);
}

QByteArray FormulaFile(const char* name)
{
    return ReadFileBytes(TestDataPath(QString::fromLatin1(name)));
}

// A formula whose rows hold one another this deep, as a damaged or hostile editor might send.
QByteArray NestedFormula(int depth)
{
    QByteArray rows;
    // Each row is followed by its child count, 1 until the innermost row's 0, and each row but the
    // first is preceded by its kind. Depth 2 thus gives record, 1, kMathRow, record, 0.
    for (int i = 0; i < depth; ++i)
        rows += (i ? formula::Le(kMathRow) : QByteArray()) + formula::Record(kMathRow, "") + formula::Le(i + 1 < depth ? 1 : 0);
    return rows + formula::Le(0) + formula::Le(0) + formula::Le(0) + formula::Le(0) + StreamText("0.000000") + formula::Le(0)
        + formula::Le(0);
}

// The values dialog filled in with a and b, then "Calculate".
std::function<int(QDialog&)> EnterValues(const char* a, const char* b)
{
    // The lambda copies the two pointers, not their text, so the strings must outlive it; the
    // literals passed in these tests do. The cast is unchecked, so this may only drive an action
    // that opens a CFormulaDlg.
    return [=](QDialog& d) {
        auto& values = static_cast<CFormulaDlg&>(d);
        values.ValueEdit(0)->setText(QString::fromLatin1(a));
        values.ValueEdit(1)->setText(QString::fromLatin1(b));
        values.OnCalculate();
        return d.result();
    };
}

// A real board with two steps overridden: modal dialogs are handed to drive instead of waiting for
// a user, and tool starts are written down before they are, optionally, carried out.
class CompanionBoard : public CVantoraDlg {
public:
    // One entry per start request: the program, a space, then the arguments joined by spaces.
    // Without arguments the space stays, so such an entry ends in one.
    QStringList started;
    bool realStart = false;
    AnsweringHost host{*this};
    // With no function set, a modal dialog counts as rejected, so a test must set this before the
    // action that opens one.
    std::function<int(QDialog&)> drive;
    PageNode* Page() const { return GetCurrentPage(); }

protected:
    int RunModal(QDialog& dialog) override { return drive ? drive(dialog) : QDialog::Rejected; }
    bool StartCompanionProcess(const QString& program, const QStringList& arguments) override
    {
        started << program + u' ' + arguments.join(u' ');
        return realStart ? CVantoraDlg::StartCompanionProcess(program, arguments) : true;
    }
};

class CompanionToolsTest : public BoardFixture<CompanionBoard> {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the board must exist before it is shown, and it has
        // to be shown because a hidden board answers messages with 0.
        BoardFixture::SetUp();
        board->show();
    }
    void TearDown() override
    {
        // The launcher and the program folder are set through free functions, outside the board,
        // so they are cleared here to keep one test's values from reaching the next.
        BoardFixture::TearDown();
        SetDesktopLauncherForTests({});
        SetProgramFolderForTests(QString());
    }
    // A tool's message through the board's socket, served meanwhile; the board's answer.
    std::optional<int32_t> Send(const QByteArray& bytes, int timeoutMs = 3000)
    {
        return ExchangeWithServer(board->CompanionSocket(), bytes, timeoutMs);
    }
    int Objects() const { return board->Page()->GetObjectCount(); }
};

} // namespace

TEST_F(CompanionToolsTest, ALineSentByAToolLandsOnTheBoard)
{
    ASSERT_FALSE(board->CompanionSocket().isEmpty());
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionDrawing, LinePayload(100, 200, 400, 200))), 1);
    // The test must stop here when no object arrived, since back() on an empty list is undefined.
    ASSERT_EQ(Objects(), 1);
    const auto* line = dynamic_cast<const PenNode_Line*>(board->Page()->GetObjects().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetPoints()[1].ToPointF(), QPointF(400, 200));
    EXPECT_EQ(board->GetTool(), kToolSelect);
}

// Refused messages are answered with 0, the unfinished one gets no answer, and the page must stay
// empty after each. All go to the same board, so the valid line at the end shows that none of them
// stopped it from serving.
TEST_F(CompanionToolsTest, DamagedAndHostileMessagesChangeNothingAndTheBoardAnswersOn)
{
    struct Case { const char* what; QByteArray bytes; std::optional<int32_t> answer; };
    const Case cases[] = {
        {"a line without its end", MakeCompanionFrame(kCompanionDrawing, LinePayload(1, 2, 3, 4).left(12)), 0},
        {"an empty drawing", MakeCompanionFrame(kCompanionDrawing, QByteArray()), 0},
        {"an empty formula", MakeCompanionFrame(kCompanionFormula, QByteArray()), 0},
        {"a formula cut short", MakeCompanionFrame(kCompanionFormula, FormulaFile("fraction-and-root.formula").chopped(9)), 0},
        {"a formula of one number only", MakeCompanionFrame(kCompanionFormula, StreamInt(1)), 0},
        {"a formula nested a thousand deep", MakeCompanionFrame(kCompanionFormula, NestedFormula(1000)), 0},
        {"a formula holding a kind no formula has",
         MakeCompanionFrame(kCompanionFormula, formula::Record(kMathRow, "") + StreamInt(1) + StreamInt(12) + formula::Record(12, "")), 0},
        {"a negative length", StreamInt(kCompanionDrawing) + StreamInt(-8) + LinePayload(1, 2, 3, 4), 0},
        {"a length of two gigabytes", StreamInt(kCompanionDrawing) + StreamInt(0x7FFFFFFF) + LinePayload(1, 2, 3, 4), 0},
        {"a frame that never ends", StreamInt(kCompanionDrawing) + StreamInt(20) + StreamInt(0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without an answer has to wait its timeout out, so it gets 300 ms instead of
        // 3000.
        EXPECT_EQ(Send(c.bytes, c.answer ? 3000 : 300), c.answer);
        EXPECT_EQ(Objects(), 0);
    }
    // Another data kind is taken and ignored; a command without a meaning likewise.
    EXPECT_EQ(Send(MakeCompanionFrame(7, "x")), 1);
    // The answer 1 means the message was taken, not that something was drawn, so the object count
    // is checked separately.
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionDrawing, StreamInt(42))), 1);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionDrawing, LinePayload(10, 10, 90, 90))), 1);
    EXPECT_EQ(Objects(), 1);
}

TEST_F(CompanionToolsTest, AToolsFormulaIsPlacedCalculatedWithTheValuesGivenSavedAndOpenedAgain)
{
    // y = (a + 1) / sqrt(b)
    const QByteArray sent = FormulaFile("fraction-and-root.formula");
    // The board refuses an empty formula, so test data without content is caught here first.
    ASSERT_FALSE(sent.isEmpty());
    // Undo positions are compared with this one: placing the formula adds one step and calculating
    // it a second.
    const int64_t steps = board->GetUndoRing().GetPos();
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionFormula, sent)), 1);
    ASSERT_EQ(Objects(), 1);
    const auto* placed = dynamic_cast<const PenNode_Formula*>(board->Page()->GetObject(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetState(), kStateSelected);
    EXPECT_EQ(placed->GetBounds().left(), 400);
    EXPECT_LT(placed->GetBounds().top(), 300) << "the numerator above the line the formula starts on";
    EXPECT_EQ(placed->GetColor(), board->GetPenColor());
    EXPECT_EQ(board->GetTool(), kToolSelect);
    EXPECT_EQ(board->GetUndoRing().GetPos(), steps + 1);
    board->Redraw();
    EXPECT_GT(ColorShare(board->GetBackBuffer(), placed->GetBounds(), board->GetPenColor(), 10), 0.02) << "drawn on the board";

    // The dialog opens inside OnMenuItem, so its answers must be in place beforehand. With a = 11
    // and b = 4 the result is (11 + 1) / sqrt(4) = 12 / 2 = 6.
    board->drive = EnterValues("11", "4");
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 25);
    // The object is fetched from the page again, since the calculation may have put another one in
    // its place; placed is not used past this point.
    const auto* calculated = dynamic_cast<const PenNode_Formula*>(board->Page()->GetObject(0));
    ASSERT_NE(calculated, nullptr);
    ASSERT_TRUE(calculated->IsCalculated());
    EXPECT_EQ(FormatFormulaNumber(calculated->GetTree()->GetValue()), "6");
    EXPECT_EQ(calculated->GetTree()->GetEntries(), QStringList({"a:11", "b:4"}));
    EXPECT_EQ(board->GetUndoRing().GetPos(), steps + 2) << "the calculation is an undo step of its own";
    EXPECT_TRUE(board->host.asked.isEmpty());

    const QString path = temp.filePath(QStringLiteral("formula.tavdoc"));
    ASSERT_TRUE(board->SaveDocument(path));
    // Reading into a separate FileNode makes the checks below depend on the saved file, not on the
    // open board.
    FileNode again;
    ASSERT_EQ(again.OpenDocument(path), DocumentRead::Ok);
    const PenNode_Formula* read = formula::OnlyFormula(again);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsCalculated());
    EXPECT_EQ(FormatFormulaNumber(read->GetTree()->GetValue()), "6");
    EXPECT_TRUE(read->GetTree()->IsEqual(*calculated->GetTree()));

    // Values that give no result (the root of a negative number) are told and change nothing.
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 25); // off
    board->drive = EnterValues("1", "-4");
    // Taken after the calculation was switched off, so that a step made by switching off is not
    // counted against the failed calculation.
    const int64_t before = board->GetUndoRing().GetPos();
    board->OnMenuItem(CVantoraDlg::kObjectMenu, 25);
    const auto* kept = dynamic_cast<const PenNode_Formula*>(board->Page()->GetObject(0));
    EXPECT_FALSE(kept->IsCalculated()) << "no \"= 0\" for a formula without a result";
    EXPECT_EQ(kept->GetTree()->GetEntries(), QStringList({"a:11", "b:4"}));
    EXPECT_EQ(board->host.asked, QStringList{"This formula gives no result with these values."});
    EXPECT_EQ(board->GetUndoRing().GetPos(), before);
}

TEST_F(CompanionToolsTest, AHiddenBoardRefusesMessages)
{
    board->hide();
    // Called directly rather than through the socket, with the same payload before and after
    // showing the board, so visibility is the only difference.
    EXPECT_EQ(board->OnCopyData(kCompanionDrawing, LinePayload(100, 200, 400, 200)), 0);
    EXPECT_EQ(Objects(), 0);
    board->show();
    EXPECT_EQ(board->OnCopyData(kCompanionDrawing, LinePayload(100, 200, 400, 200)), 1);
    EXPECT_EQ(Objects(), 1);
}

TEST_F(CompanionToolsTest, AToolStartsOnceWithTheLaunchWordAndEndsWithTheBoard)
{
    QTemporaryDir programs;
    SetProgramFolderForTests(programs.path());
    const QString ruler = programs.filePath(QStringLiteral("VantoraRuler"));
    // A script stands in for the ruler and runs for 30 seconds, long enough to be alive at the
    // second command. With exec, sleep replaces the shell, so there is one process to end, not a
    // shell with a child.
    ASSERT_TRUE(WriteFileBytes(ruler, "#!/bin/sh\nexec sleep 30\n"));
    QFile::setPermissions(ruler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    board->realStart = true;
    board->OnToolbarCommand(85);
    board->OnToolbarCommand(85); // its window is not up yet: still once
    EXPECT_EQ(board->started, QStringList{ruler + QStringLiteral(" boardcompany")});
    board->OnToolbarCommand(999);
    EXPECT_EQ(board->started.size(), 1);
    board.reset(); // ends the ruler; the test would wait for it otherwise
}

TEST_F(CompanionToolsTest, TheRecorderAndTheCalibrationStartFromTheirFolders)
{
    QTemporaryDir root;
    // The program folder sits one level below the temporary root because the calibration is looked
    // for beside it, while the recorder lies inside it. Neither program exists here; the
    // overridden start only records the paths.
    const QString programs = QDir(root.path()).filePath(QStringLiteral("Vantora"));
    QDir().mkpath(programs);
    SetProgramFolderForTests(programs);
    board->LaunchRecorder();
    board->LaunchCalibration();
    EXPECT_EQ(board->started, (QStringList{programs + QStringLiteral("/ToolBox/Recorder/VantoraRecorder "),
                                           root.path() + QStringLiteral("/Calibrate/VantoraCalibrate ")}));
}

TEST_F(CompanionToolsTest, HelpOpensTheFirstHelpFileThatExists)
{
    QTemporaryDir programs;
    SetProgramFolderForTests(programs.path());
    QStringList opened;
    // The launcher keeps a reference to the local list, so it must not be called once this test
    // has returned. It records the request and reports success without opening anything.
    SetDesktopLauncherForTests([&](const QString& program, const QStringList& args) {
        opened << program + u' ' + args.join(u' ');
        return true;
    });
    board->ShowHelp();
    EXPECT_TRUE(opened.isEmpty()); // none: nothing happens
    ASSERT_TRUE(WriteFileBytes(programs.filePath(QStringLiteral("Help.pdf")), "%PDF-1.4"));
    board->ShowHelp();
    // Help.pdf is still there, so the last call shows that English.chm is preferred when both
    // exist.
    ASSERT_TRUE(WriteFileBytes(programs.filePath(QStringLiteral("English.chm")), "ITSF"));
    board->ShowHelp();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("xdg-open ") + programs.filePath(QStringLiteral("Help.pdf")),
                                   QStringLiteral("xdg-open ") + programs.filePath(QStringLiteral("English.chm"))}));
}
