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
#include "tests/CompanionTestSupport.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

namespace {

QByteArray LinePayload(int x0, int y0, int x1, int y1)
{
    return StreamInt(0) + StreamInt(x0) + StreamInt(y0) + StreamInt(x1) + StreamInt(y1);
}

class CompanionBoard : public CVantoraDlg {
public:
    QStringList started;
    bool realStart = false;
    AnsweringHost host{*this};
    PageNode* Page() const { return GetCurrentPage(); }

protected:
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
        BoardFixture::SetUp();
        board->show();
    }
    void TearDown() override
    {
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
    ASSERT_EQ(Objects(), 1);
    const auto* line = dynamic_cast<const PenNode_Line*>(board->Page()->GetObjects().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetPoints()[1].ToPointF(), QPointF(400, 200));
    EXPECT_EQ(board->GetTool(), kToolSelect);
}

TEST_F(CompanionToolsTest, DamagedAndHostileMessagesChangeNothingAndTheBoardAnswersOn)
{
    struct Case { const char* what; QByteArray bytes; std::optional<int32_t> answer; };
    const Case cases[] = {
        {"a line without its end", MakeCompanionFrame(kCompanionDrawing, LinePayload(1, 2, 3, 4).left(12)), 0},
        {"an empty drawing", MakeCompanionFrame(kCompanionDrawing, QByteArray()), 0},
        {"an empty formula", MakeCompanionFrame(kCompanionFormula, QByteArray()), 0},
        {"a formula while the board has no formula objects", MakeCompanionFrame(kCompanionFormula, StreamInt(1)), 0},
        {"a negative length", StreamInt(kCompanionDrawing) + StreamInt(-8) + LinePayload(1, 2, 3, 4), 0},
        {"a length of two gigabytes", StreamInt(kCompanionDrawing) + StreamInt(0x7FFFFFFF) + LinePayload(1, 2, 3, 4), 0},
        {"a frame that never ends", StreamInt(kCompanionDrawing) + StreamInt(20) + StreamInt(0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Send(c.bytes, c.answer ? 3000 : 300), c.answer);
        EXPECT_EQ(Objects(), 0);
    }
    // Another data kind is taken and ignored; a command without a meaning likewise.
    EXPECT_EQ(Send(MakeCompanionFrame(7, "x")), 1);
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionDrawing, StreamInt(42))), 1);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Send(MakeCompanionFrame(kCompanionDrawing, LinePayload(10, 10, 90, 90))), 1);
    EXPECT_EQ(Objects(), 1);
}

TEST_F(CompanionToolsTest, AHiddenBoardRefusesMessages)
{
    board->hide();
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
    SetDesktopLauncherForTests([&](const QString& program, const QStringList& args) {
        opened << program + u' ' + args.join(u' ');
        return true;
    });
    board->ShowHelp();
    EXPECT_TRUE(opened.isEmpty()); // none: nothing happens
    ASSERT_TRUE(WriteFileBytes(programs.filePath(QStringLiteral("Help.pdf")), "%PDF-1.4"));
    board->ShowHelp();
    ASSERT_TRUE(WriteFileBytes(programs.filePath(QStringLiteral("English.chm")), "ITSF"));
    board->ShowHelp();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("xdg-open ") + programs.filePath(QStringLiteral("Help.pdf")),
                                   QStringLiteral("xdg-open ") + programs.filePath(QStringLiteral("English.chm"))}));
}
