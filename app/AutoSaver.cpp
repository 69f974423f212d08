#include "app/AutoSaver.h"

#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <new>

QString GetAutoSavePath()
{
    return GetTempFolder() + QStringLiteral("AutoSave.tavdoc");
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
    saving = true;
    worker = std::thread([this, bytes = std::move(bytes)] {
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

bool AutoSaver::HasFile() const
{
    return QFileInfo::exists(path);
}

bool AutoSaver::RemoveFile()
{
    Wait();
    return !HasFile() || QFile::remove(path);
}
