#pragma once
// The board as a teacher meets it in the benchmarks: a real board window on the offscreen
// platform (its backing store stands in for the screen), started for a fresh user.
#include "app/CVantoraDlg.h"

#include <QPaintEvent>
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
