#pragma once
// An IWB export or import run behind the board: the package's half (exchange/IwbPackage.h) on a
// thread of its own, so that the board goes on taking the pen while it runs; the board's half
// (copying the pages at the start; putting the read pages in, or telling the user, at the end)
// on the interface thread, which the end is queued to. One transfer at a time.

#include "exchange/BehindBoard.h"
#include "exchange/IwbPackage.h"

#include <QString>
#include <functional>
#include <memory>

class FileNode;

class IwbTransfer {
public:
    // progressChanged runs on the interface thread whenever the progress moved on by a whole
    // percent, and once more when the transfer has ended (IsRunning false).
    IwbTransfer(FileNode& board, std::function<void()> progressChanged);
    // Stops the work and waits for it; nothing then reaches the board.
    ~IwbTransfer() = default;
    IwbTransfer(const IwbTransfer&) = delete;
    IwbTransfer& operator=(const IwbTransfer&) = delete;

    // Every page of the board into the package at the chosen path (IwbPackagePath). False,
    // starting nothing, while a transfer runs or when there is no page.
    bool StartExport(const QString& chosenPath);
    // The package's pages after the page current when they arrive. False while a transfer runs.
    bool StartImport(const QString& path);
    bool IsRunning() const { return behind.IsRunning(); }
    bool IsImporting() const { return IsRunning() && importing; }
    // 0 to 1.
    double GetProgress() const { return behind.GetProgress(); }
    // Waits for the work and ends the transfer at once, as its queued end would.
    void Finish() { behind.Finish(); }
    // How the last transfer that ended came out.
    IwbResult GetLastResult() const { return lastResult; }

private:
    struct Job;
    bool Start(std::shared_ptr<Job> job);

    FileNode& board;
    bool importing = false; // what the transfer on its way does
    IwbResult lastResult = IwbResult::kOk;
    BehindBoard behind; // last: its work ends before what it uses goes
};
