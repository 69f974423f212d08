#pragma once
// The board as a teacher meets it in the benchmarks: a real board window on the offscreen
// platform (its backing store stands in for the screen), started for a fresh user.
#include "app/CVantoraDlg.h"

#include <QPaintEvent>
#include <chrono>
#include <functional>
#include <memory>

// Counts the paints the window made.
class MeasuredBoard : public CVantoraDlg {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        CVantoraDlg::paintEvent(e);
        ++paints;
    }
};

// A fresh user (no settings, no auto-save file to ask about), so the board starts on a
// white page without questions.
void FreshUser();

// The window paints what was asked for (the backing store is flushed).
void PaintNow();

// The board window started and shown at 1920 x 1080 for a fresh user, before any object.
std::unique_ptr<MeasuredBoard> ShownBoard();

// strokes pen strokes of points points each on the current page, wandering over the 1920 x
// 1080 board as handwriting does (points 5 px apart, as the point filter leaves them).
void AddHandwriting(FileNode& board, int strokes, int points);

// The large document of the benchmarks: 100 pages holding 2,000,000 pen-stroke points (40
// strokes of 500 points a page, wandering over a 1920 x 1080 page with fractional coordinates
// and millisecond ticks as a real pen writes them), first page current.
inline constexpr int kLargePages = 100;
inline constexpr int kLargeStrokesPerPage = 40;
inline constexpr int kLargePointsPerStroke = 500;
void FillLargeDocument(FileNode& board);
// The same saved at path; false when it could not be written.
bool WriteLargeDocument(const QString& path);

// Kilobytes of one line of the process's status ("VmRSS:", "VmHWM:").
double StatusKb(const char* field);
// The peak of the resident memory starts again from what is resident now.
void ResetPeak();

// What a run of work behind the board cost, and how the board answered meanwhile.
struct BehindTheBoard {
    double seconds = 0;
    double peakMb = 0; // the process's peak above what it held at the start
    double longestMoveMs = 0;
    int progressSteps = 0;
    // The worst of both runs.
    void Take(const BehindTheBoard& run);
};
// The work the board started, watched until running() is false while a pen writes on the
// current page as a hand does, a move every 10 ms: strokes of 60 moves, each move and the
// paint it asks for timed from the moment it was due, between them the board's event loop.
// started: when the work was asked for; residentKb: what the process held then.
BehindTheBoard WatchBehindTheBoard(MeasuredBoard& board, std::chrono::steady_clock::time_point started,
                                   double residentKb, const std::function<bool()>& running,
                                   const std::function<double()>& progress);
