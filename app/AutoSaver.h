#pragma once
// The board's auto-save: at each tick of the board's auto-save timer the open document is
// written into memory on the interface thread, so the file always holds one consistent
// state of it, and a worker thread only writes those bytes to "AutoSave.tavdoc" in the
// temporary folder (a temporary file renamed over the old one: a save that dies midway
// leaves the previous auto-save whole). While one write still runs, further ticks are
// skipped.

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class DataStream;

// "<temporary folder>/AutoSave.tavdoc"
QString GetAutoSavePath();
// The auto-save file an earlier run left, to ask about: "AutoSave.tavdoc", else the kept
// "AutoSave-<n>.tavdoc" of the lowest n; "" when there is none.
QString FindAutoSaveFile();
// The first of those names that no file has: where a run auto-saves without overwriting a
// file it has not asked about.
QString FreeAutoSavePath();

class AutoSaver {
public:
    // How the bytes reach the file; the default writes atomically (DataStream::SaveToFile).
    using Writer = std::function<bool(const DataStream& bytes, const QString& path)>;

    explicit AutoSaver(QString path = GetAutoSavePath(), Writer writer = {});
    // Waits for a write that still runs.
    ~AutoSaver();
    AutoSaver(const AutoSaver&) = delete;
    AutoSaver& operator=(const AutoSaver&) = delete;

    // Interface thread, at every tick: serialise writes the whole document into the stream
    // (FileNode::WriteDocument); the worker then writes it. False when nothing was handed to
    // the worker: the previous write still runs (the tick is skipped), or there was no
    // memory for the bytes.
    bool Tick(const std::function<void(DataStream&)>& serialise);
    bool IsSaving() const { return saving.load(); }
    // Until the running write (if any) has ended.
    void Wait();
    // Whether the last finished write reached the file.
    bool LastWriteSucceeded() const { return lastWriteOk.load(); }

    const QString& GetPath() const { return path; }
    // Where the following writes go (waits for a running write first).
    void SetPath(const QString& newPath);
    bool HasFile() const;
    // A normal exit: waits for a running write, then deletes the file. True when no file is left.
    bool RemoveFile();

private:
    QString path;
    Writer writer;
    std::mutex threadMutex; // guards worker
    std::thread worker;
    std::atomic<bool> saving{false};
    std::atomic<bool> lastWriteOk{false};
};
