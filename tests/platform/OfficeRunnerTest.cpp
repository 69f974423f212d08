/*
 * Runs the installed LibreOffice through RunOfficeConversion and checks the result, the files left
 * behind and the processes still alive. The fixture gives each test a folder of its own, which
 * holds the sources and outputs and also serves as the program's temporary folder. Because
 * LibreOffice's profile lies under it, the folder's path is also what picks out its processes in
 * /proc. Without LibreOffice the tests are skipped.
 */
#include "platform/OfficeRunner.h"

#include "platform/Paths.h"
#include "tests/OfficeFixtures.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The processes whose command line names the folder: LibreOffice runs with its profile there.
int ProcessesNaming(const QString& folder)
{
    int count = 0;
    const QByteArray needle = folder.toLocal8Bit();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // Entries that are not process numbers, such as "self", convert to 0 and are passed over,
        // as is the test program itself.
        if (pid.toInt() <= 0 || pid.toInt() == QCoreApplication::applicationPid())
            continue;
        if (ReadFileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(needle))
            ++count;
    }
    return count;
}

class OfficeRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, but TearDown still runs.
        if (FindOffice().isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
        SetTempFolderForTests(temp.path());
    }
    void TearDown() override { SetTempFolderForTests(QString()); }
    QString Path(const QString& name) const { return QDir(temp.path()).filePath(name); }

    // As a member it outlives TearDown, so the override is dropped before the folder is deleted.
    QTemporaryDir temp;
};

} // namespace

TEST_F(OfficeRunnerTest, ANameLikeAnOptionHoldingShellCharactersIsReadAsTheDocument)
{
    // Were the name read as options or by a shell, it would convert elsewhere or touch files.
    const QString name = QStringLiteral("--outdir=. ; touch hacked $(touch hacked) `touch hacked` & 'a' \"b\" |x.fodt");
    ASSERT_TRUE(WriteFileBytes(Path(name), FlatText(2)));
    const QString pdf = Path(QStringLiteral("out.pdf"));
    ASSERT_EQ(RunOfficeConversion(Path(name), QStringLiteral("pdf"), pdf, 120000), OfficeRun::kOk);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    // Hidden entries are listed too, so a forgotten lock file or profile would show up here.
    QStringList left = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({name, QStringLiteral("out.pdf")}));
    // The relative name is looked up in the working directory, where a shell started from this
    // process would have created it.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("hacked")));
}

TEST_F(OfficeRunnerTest, ARunStoppedOrOverItsTimeEndsLibreOfficeAndWritesNothing)
{
    // Long enough to convert that neither run can end by itself in time.
    const QString source = Path(QStringLiteral("long.fodt"));
    ASSERT_TRUE(WriteFileBytes(source, FlatText(3000)));
    struct Case { const char* what; int timeoutMs; bool stop; OfficeRun result; };
    // In the first case the callback ends the run long before 120 seconds; in the second the
    // callback never returns true, so only the time limit can end it.
    const Case cases[] = {
        {"stopped by the caller", 120000, true, OfficeRun::kCancelled},
        {"over its time", 2500, false, OfficeRun::kTimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = Path(QStringLiteral("long.pdf"));
        bool officeSeen = false;
        QElapsedTimer seen;
        // Both cases use this callback as a probe as well: officeSeen proves that LibreOffice had
        // really started before it was ended. Once set, it also spares further scans of /proc.
        const OfficeStop stop = [&] {
            // Two processes: the launcher and the office it started.
            if (!officeSeen && ProcessesNaming(temp.path()) >= 2) {
                officeSeen = true;
                seen.start();
            }
            // The timer is read only after officeSeen is set, because it has not been started
            // before. The half second lets the office get into its work.
            return c.stop && officeSeen && seen.elapsed() > 500;
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(RunOfficeConversion(source, QStringLiteral("pdf"), pdf, c.timeoutMs, stop), c.result);
        EXPECT_TRUE(officeSeen);
        EXPECT_LT(clock.elapsed(), 20000);
        // Counted straight after the return, so the processes must be gone by then, not merely
        // told to end.
        EXPECT_EQ(ProcessesNaming(temp.path()), 0);
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(OfficeRunnerTest, WhatLibreOfficeCannotReadIsAFailure)
{
    const QString source = Path(QStringLiteral("broken.docx"));
    // The four leading bytes are a ZIP signature, as a real .docx has, but no archive follows.
    ASSERT_TRUE(WriteFileBytes(source, QByteArrayLiteral("PK\x03\x04 not really a document")));
    EXPECT_EQ(RunOfficeConversion(source, QStringLiteral("pdf"), Path(QStringLiteral("broken.pdf")), 120000),
              OfficeRun::kFailed);
    EXPECT_EQ(RunOfficeConversion(Path(QStringLiteral("missing.docx")), QStringLiteral("pdf"),
                                  Path(QStringLiteral("missing.pdf")), 120000),
              OfficeRun::kFailed);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("broken.pdf"))));
}
