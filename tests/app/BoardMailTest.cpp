/*
 * Drives item 109 of the main menu and checks what reaches the mail program and what the user is
 * told. The fixture makes a folder of its own the whole PATH and names a documents folder full of
 * shell characters in the user file, so a test decides whether xdg-email exists and how it ends. A
 * recording script writes its arguments to a file, which Runs() reads back and the test compares
 * with the copies Saved() finds on disk. The mailer runs beside the board, so the tests wait for
 * its traces.
 */
#include "app/CVantoraDlg.h"
#include "tests/app/AnsweringHost.h"
#include "tests/app/BoardFixture.h"

#include "board/PenNode.h"
#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class MailBoard : public CVantoraDlg {
public:
    // asked keeps the messages the board puts up, which is how the tests see what the user was
    // told.
    AnsweringHost host{*this, kAnswerOk};
};

// The mail program is a stand-in on a PATH of the test's own; the documents folder is one
// whose name a shell would read as commands.
class BoardMailTest : public BoardFixture<MailBoard> {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the script folder lies in its temporary folder, and the
        // lines below need the board.
        BoardFixture::SetUp();
        keptPath = qgetenv("PATH");
        bin = JoinPath(temp.path(), QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        // PATH holds this folder alone, so an installed xdg-email is not found and a script here
        // has to do with what the shell has built in.
        qputenv("PATH", QFile::encodeName(bin));
        lessons = JoinPath(temp.path(), QStringLiteral("my lessons; touch hacked & 'x' \"$(touch hacked)\" `touch hacked` *"));
        userFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/UI/UserConfig.xml");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
        // Escaping turns the quotes and ampersands of the folder's name into entities, which keeps
        // the attribute whole.
        ASSERT_TRUE(WriteFileBytes(userFile, "<Users CurName=\"Anna\"><User Name=\"Anna\" DefPath=\"" +
                                                 lessons.toHtmlEscaped().toUtf8() + "\" Keys=\"\"/></Users>"));
        // The user file is written after OnInitDialog(), so this also shows that the folder is not
        // fixed when the board starts.
        ASSERT_EQ(board->GetDocumentsFolder(), lessons);
        auto stroke = std::make_unique<PenNode>();
        stroke->AddPoint(100, 100, uint8_t(1), 0);
        stroke->AddPoint(300, 200, uint8_t(1), 0);
        board->AddObject(std::move(stroke), 0);
    }
    void TearDown() override
    {
        qputenv("PATH", keptPath);
        QFile::remove(userFile);
        BoardFixture::TearDown();
    }
    // xdg-email as a script of these lines.
    void Mailer(const QByteArray& body)
    {
        const QString path = JoinPath(bin, QStringLiteral("xdg-email"));
        ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\n" + body + "\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The arguments of each run of the recording mailer.
    QList<QStringList> Runs() const
    {
        QList<QStringList> runs;
        // A run is one line and each argument ends with a zero byte: "--attach", 0, path, 0 splits
        // into three pieces, of which the last is empty and is dropped below.
        for (const QByteArray& run : ReadFileBytes(JoinPath(bin, QStringLiteral("runs"))).split('\n')) {
            if (run.isEmpty())
                continue;
            QStringList arguments;
            for (const QByteArray& a : run.split('\0'))
                arguments << QString::fromUtf8(a);
            arguments.removeLast(); // after the last separator
            runs << arguments;
        }
        return runs;
    }
    QStringList Saved() const { return QDir(lessons).entryList({QStringLiteral("*.tavdoc")}, QDir::Files, QDir::Name); }

    QByteArray keptPath;
    QString bin, lessons, userFile;
};

} // namespace

TEST_F(BoardMailTest, TheSavedCopyIsAttachedAsOneArgumentWhateverItsName)
{
    Mailer("printf '%s\\0' \"$@\" >>\"${0%/*}/runs\"; printf '\\n' >>\"${0%/*}/runs\"");
    board->OnMenuItem(CVantoraDlg::kMainMenu, 109);
    board->OnMenuItem(CVantoraDlg::kMainMenu, 109); // again within the second, as likely as not
    ASSERT_TRUE(QTest::qWaitFor([&] { return Runs().size() == 2; }, 10000));
    const QList<QStringList> runs = Runs();
    const QStringList saved = Saved();
    ASSERT_EQ(saved.size(), 2) << "each mailing keeps its own copy";
    QStringList attached;
    for (const QStringList& run : runs) {
        ASSERT_EQ(run.size(), 2);
        EXPECT_EQ(run[0], QStringLiteral("--attach"));
        EXPECT_GT(QFileInfo(run[1]).size(), 0);
        attached << QFileInfo(run[1]).fileName();
        EXPECT_EQ(QFileInfo(run[1]).absolutePath(), lessons);
    }
    // The two mailers may write in either order, while Saved() is sorted by name.
    attached.sort();
    EXPECT_EQ(attached, saved);
    QTest::qWait(500); // the mailer's end is looked at
    EXPECT_TRUE(board->host.asked.isEmpty()) << board->host.asked.join(u'|').toStdString();
    for (const QString& folder : {QDir::currentPath(), QDir::homePath(), temp.path(), lessons, bin})
        EXPECT_FALSE(QFileInfo::exists(JoinPath(folder, QStringLiteral("hacked")))) << folder.toStdString();
}

TEST_F(BoardMailTest, NoMailProgramIsToldAndTheCopyStaysSaved)
{
    struct Case { const char* what; QByteArray mailer; const char* code; };
    // The code is the exit status in eight hex digits: 3 gives 0x00000003, and 0x7f is 127, the
    // status a shell gives for a command it cannot find.
    const Case cases[] = {
        {"xdg-email finds no mail program", "exit 3", "0x00000003"},
        {"no xdg-email at all", {}, "0x0000007f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(JoinPath(bin, QStringLiteral("xdg-email")));
        if (!c.mailer.isEmpty())
            Mailer(c.mailer);
        // The cases share one board, so messages are cleared and saved copies are counted from
        // here.
        board->host.asked.clear();
        const int savedBefore = int(Saved().size());
        board->OnMenuItem(CVantoraDlg::kMainMenu, 109);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !board->host.asked.isEmpty(); }, 10000));
        ASSERT_EQ(board->host.asked.size(), 1);
        const QString told = board->host.asked[0];
        EXPECT_TRUE(told.startsWith(QStringLiteral("No e-mail program could take the board document"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.code))) << told.toStdString();
        EXPECT_EQ(Saved().size(), savedBefore + 1);
        // The last line of the message is the path of the saved copy.
        const QFileInfo shown(told.section(u'\n', -1));
        EXPECT_TRUE(shown.isFile()) << told.toStdString();
        EXPECT_EQ(shown.absolutePath(), lessons);
    }
}
