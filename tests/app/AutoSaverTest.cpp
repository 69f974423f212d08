#include "app/AutoSaver.h"

#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <csignal>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<PenNode> Stroke(int n)
{
    auto s = std::make_unique<PenNode>();
    for (int i = 0; i < n; ++i)
        s->AddPoint(float(10 + i % 500), float(10 + i / 500), 1, uint32_t(i));
    return s;
}

void Serialise(DataStream& s, const std::vector<std::unique_ptr<PageNode>>& pages)
{
    WriteBoardDocument(s, pages, int32_t(pages.size()) - 1, BoardRecorder());
}

// A writer that waits until the test lets it go, so a write can be held "running".
struct HeldWriter {
    std::mutex m;
    std::condition_variable cv;
    bool released = false;
    int writes = 0;
    void Release()
    {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
    AutoSaver::Writer Writer()
    {
        return [this](const DataStream& bytes, const QString& path) {
            std::unique_lock lock(m);
            cv.wait(lock, [this] { return released; });
            ++writes;
            return bytes.SaveToFile(path);
        };
    }
};

TEST(AutoSaver, TicksWhileAWriteRunsAreSkipped)
{
    QTemporaryDir dir;
    HeldWriter held;
    AutoSaver saver(dir.filePath(QStringLiteral("AutoSave.tavdoc")), held.Writer());
    int serialised = 0;
    auto serialise = [&](DataStream& s) {
        ++serialised;
        s.WriteInt(serialised);
    };
    EXPECT_TRUE(saver.Tick(serialise));
    EXPECT_TRUE(saver.IsSaving());
    EXPECT_FALSE(saver.Tick(serialise));
    EXPECT_FALSE(saver.Tick(serialise));
    EXPECT_EQ(serialised, 1); // a skipped tick does not even copy the document
    held.Release();
    saver.Wait();
    EXPECT_FALSE(saver.IsSaving());
    EXPECT_TRUE(saver.LastWriteSucceeded());
    EXPECT_EQ(ReadFileBytes(saver.GetPath()), HexBytes("01 00 00 00"));
    EXPECT_TRUE(saver.Tick(serialise));
    saver.Wait();
    EXPECT_EQ(held.writes, 2);
    EXPECT_EQ(ReadFileBytes(saver.GetPath()), HexBytes("02 00 00 00"));
    EXPECT_TRUE(saver.RemoveFile());
    EXPECT_FALSE(saver.HasFile());
}

TEST(AutoSaver, FileOpensWholeWhileTheBoardKeepsEditing)
{
    QTemporaryDir dir;
    AutoSaver saver(dir.filePath(QStringLiteral("AutoSave.tavdoc")));
    std::vector<std::unique_ptr<PageNode>> pages;
    pages.push_back(std::make_unique<PageNode>());
    int saves = 0;
    size_t objectsAtLastSave = 0;
    for (int edit = 0; edit < 400; ++edit) {
        // The interface thread goes on editing the very pages the last tick copied.
        if (edit % 50 == 49)
            pages.push_back(std::make_unique<PageNode>());
        pages.back()->AddObject(Stroke(2000));
        if (!pages.front()->GetObjects().empty())
            pages.front()->EditObject(0)->Translate(1, 0);
        size_t objects = 0;
        for (const auto& p : pages)
            objects += p->GetObjects().size();
        if (saver.Tick([&](DataStream& s) { Serialise(s, pages); })) {
            ++saves;
            objectsAtLastSave = objects;
        }
    }
    saver.Wait();
    EXPECT_GE(saves, 2);
    ASSERT_TRUE(saver.LastWriteSucceeded());
    BoardDocument doc;
    ASSERT_EQ(ReadBoardDocumentFile(saver.GetPath(), nullptr, nullptr, doc), DocumentRead::Ok);
    size_t objects = 0;
    for (const auto& p : doc.pages) {
        objects += p->GetObjects().size();
        for (const auto& o : p->GetObjects())
            ASSERT_EQ(o->GetPointCount(), 2000);
    }
    EXPECT_EQ(objects, objectsAtLastSave);
}

// Run as a separate process by the next test: one auto-save of a large document, killed
// from outside while it is written.
TEST(AutoSaverChild, WritesOneLargeSave)
{
    const QString path = qEnvironmentVariable("VANTORA_AUTOSAVE_CHILD");
    if (path.isEmpty())
        GTEST_SKIP() << "only run by AutoSaver.SaveKilledMidwayLeavesThePreviousFile";
    const uint32_t size = uint32_t(qEnvironmentVariableIntValue("VANTORA_AUTOSAVE_BYTES"));
    AutoSaver saver(path);
    saver.Tick([size](DataStream& s) {
        s.Reserve(size);
        for (uint32_t i = 0; i < size / 4; ++i)
            s.WriteInt(int32_t(i));
    });
    saver.Wait();
}

// The size of a file that process pid has open in folder and that is not yet in place
// there (a temporary file, named or not); 0 when there is none.
int64_t BytesBeingWritten(qint64 pid, const QString& folder)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds + u'/' + fd);
        if (target.startsWith(folder + u'/') && !target.endsWith(QStringLiteral("/AutoSave.tavdoc")))
            return QFileInfo(fds + u'/' + fd).size();
    }
    return 0;
}

TEST(AutoSaver, SaveKilledMidwayLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AutoSave.tavdoc"));
    std::vector<std::unique_ptr<PageNode>> pages;
    pages.push_back(std::make_unique<PageNode>());
    pages.back()->AddObject(Stroke(10));
    {
        AutoSaver first(path);
        ASSERT_TRUE(first.Tick([&](DataStream& s) { Serialise(s, pages); }));
    }
    const QByteArray previous = ReadFileBytes(path);
    ASSERT_FALSE(previous.isEmpty());

    bool killedMidway = false;
    for (int64_t bytes = 64 << 20; bytes <= (1 << 30) && !killedMidway; bytes *= 2) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VANTORA_AUTOSAVE_CHILD"), path);
        env.insert(QStringLiteral("VANTORA_AUTOSAVE_BYTES"), QString::number(bytes));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AutoSaverChild.WritesOneLargeSave")});
        ASSERT_TRUE(child.waitForStarted());
        // Kill it as soon as the new bytes are on their way to the disk: a file the child holds
        // open for writing in that folder (it may have no name there yet) has grown.
        for (int i = 0; i < 40000 && child.state() == QProcess::Running && !killedMidway; ++i) {
            if (BytesBeingWritten(child.processId(), dir.path()) > 0) {
                ::kill(pid_t(child.processId()), SIGKILL);
                killedMidway = true;
            }
            QThread::usleep(250);
        }
        child.waitForFinished();
    }
    ASSERT_TRUE(killedMidway) << "every save finished before it could be killed";
    EXPECT_EQ(ReadFileBytes(path), previous);
    BoardDocument doc;
    EXPECT_EQ(ReadBoardDocumentFile(path, nullptr, nullptr, doc), DocumentRead::Ok);
    EXPECT_EQ(doc.pages.size(), 1u);
}

} // namespace
