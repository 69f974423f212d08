/*
 * Picks names for auto-save files in the temporary folder and writes a document to one of them in
 * the background. Tick serialises on the calling thread, then hands the finished bytes to a
 * worker; the atomic flag saving turns further ticks away until that worker clears it. SetPath and
 * RemoveFile wait first, so neither touches the path or the file under a running write.
 */
#include "app/AutoSaver.h"

#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <new>

QString GetAutoSavePath()
{
    return GetTempFolder() + QStringLiteral("AutoSave.tavdoc");
}

namespace {

QString KeptAutoSavePath(int n)
{
    return n == 0 ? GetAutoSavePath() : GetTempFolder() + QStringLiteral("AutoSave-%1.tavdoc").arg(n);
}

} // namespace

QString FindAutoSaveFile()
{
    if (QFileInfo::exists(GetAutoSavePath()))
        return GetAutoSavePath();
    // At most nine digits and no leading zero: toInt cannot overflow, and names such as
    // AutoSave-07 are passed over.
    const QRegularExpression kept(QStringLiteral("^AutoSave-([1-9][0-9]{0,8})\\.tavdoc$"));
    int lowest = 0;
    for (const QString& name : QDir(GetTempFolder()).entryList({QStringLiteral("AutoSave-*.tavdoc")}, QDir::Files)) {
        const QRegularExpressionMatch m = kept.match(name);
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n > 0 && (lowest == 0 || n < lowest))
            lowest = n;
    }
    return lowest ? KeptAutoSavePath(lowest) : QString();
}

QString FreeAutoSavePath()
{
    // With AutoSave.tavdoc and AutoSave-1.tavdoc present, n stops at 2.
    int n = 0;
    while (QFileInfo::exists(KeptAutoSavePath(n)))
        ++n;
    return KeptAutoSavePath(n);
}

AutoSaver::AutoSaver(QString autoSavePath, Writer write)
    : path(std::move(autoSavePath))
    , writer(std::move(write))
{
    if (!writer)
        writer = [](const DataStream& bytes, const QString& target) { return bytes.SaveToFile(target); };
}

AutoSaver::~AutoSaver()
{
    Wait();
}

bool AutoSaver::Tick(const std::function<void(DataStream&)>& serialise)
{
    if (saving.load())
        return false;
    std::lock_guard lock(threadMutex);
    if (worker.joinable())
        worker.join(); // ended already: saving is false
    std::unique_ptr<DataStream> bytes;
    try {
        bytes = std::make_unique<DataStream>(kDocumentStreamCapacity);
        serialise(*bytes);
    } catch (const std::bad_alloc&) {
        lastWriteOk = false; // no room for the copy: the previous auto-save stays
        return false;
    }
    // Raised before the thread exists: raised after it, a quick worker could clear the flag first
    // and leave it set for good.
    saving = true;
    worker = std::thread([this, bytes = std::move(bytes)] {
        // Stored before saving is cleared, so whoever sees the write end reads its own result.
        lastWriteOk = writer(*bytes, path);
        saving = false;
    });
    return true;
}

void AutoSaver::Wait()
{
    std::lock_guard lock(threadMutex);
    if (worker.joinable())
        worker.join();
}

void AutoSaver::SetPath(const QString& newPath)
{
    Wait();
    path = newPath;
}

bool AutoSaver::HasFile() const
{
    return QFileInfo::exists(path);
}

bool AutoSaver::RemoveFile()
{
    Wait();
    return !HasFile() || QFile::remove(path);
}
