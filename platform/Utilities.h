#pragma once
// Small helpers shared by the whole program: screen metrics, images, text, files and folders.
// Failures are results (a null image, false, an empty text), never exceptions.
// The program, temporary and documents folders are in platform/Paths.h.

#include "platform/CRect.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

class QPainterPath;

// --- Screen -------------------------------------------------------------------------------
// The primary screen's size in pixels; 1920 x 1080 when there is no screen.
int GetScreenWidth();
int GetScreenHeight();
// Spins until that many milliseconds have passed on the tick (platform/Tick.h). A tick that
// does not move (a frozen fake in a test) ends the wait after the same real time.
void BusyWait(uint32_t milliseconds);

// --- Images and text ----------------------------------------------------------------------
// Null for empty or undecodable bytes.
QImage LoadImageFromMemory(const QByteArray& bytes);
bool EncodeImageToPng(const QImage& image, QByteArray& out);
// Whether the file is a picture of a kind the board opens (bmp, gif, jpeg, png, tiff, ico),
// judged by its content.
bool IsImageFile(const QString& path);
// The whole file is read and decoded from memory, so the file is not held open.
QImage LoadImageFromFile(const QString& path);
// Every pixel that is not fully transparent gets this alpha; 0 is stored as 1 so the pixel
// stays hit-testable. An image with alpha keeps its format; one without becomes ARGB32.
void SetImageAlpha(QImage& image, int alpha);
QFont CreateTimesFont(float points);
// The text in "Times New Roman" of em size `size`, 2 px below the top plus half the spare
// height; centred or left-aligned by the flag.
void AddTextToPath(QPainterPath& path, const QString& text, float size, const CRect& rect, bool centred);

// --- Files and folders --------------------------------------------------------------------
// Paths may use "/" or "\" as separators.
bool FileExists(const QString& path); // a file or a folder
// Creates the folder and every missing folder above it. A path that does not exist and has a
// "." in its last component is taken as a file: only its folders are made. True when the
// folder exists afterwards.
bool CreateFolderPath(const QString& path);
// Everything inside the folder, then the folder itself. Nothing for an empty path. Links are
// removed, never followed.
void DeleteFolderTree(const QString& folder);
// Everything inside the folder; the folder stays.
void DeleteFolderFiles(const QString& folder);
// Names (not paths), appended in name order; hidden files are not listed.
void ListFileNames(const QString& folder, QStringList& names);
void ListImageFiles(const QString& folder, QStringList& names);
void ListSubfolderNames(const QString& folder, QStringList& names);
// Files whose GetFileExtension is exactly `extension` (case counts).
void ListFilesByExtension(const QString& folder, const QString& extension, QStringList& names);
// The text after the last "." (even one inside a folder name); "" when there is no dot.
QString GetFileExtension(const QString& path);
// The text after / before the last separator; the whole path when there is none.
QString GetFileNameFromPath(const QString& path);
QString GetFolderFromPath(const QString& path);
// FF FE → 1 (UTF-16LE), FE FF → 2 (UTF-16BE), EF BB → 3 (UTF-8), else 0.
int DetectTextEncoding(const QByteArray& firstBytes);
// Local time as year-month-day-hour-minute-second without zero padding ("2024-3-7-9-5-0").
QString GetTimeStampText();
// "%f" without trailing zeros after the point, and without a point left at the end
// (2.5 → "2.5", 3 → "3", 10 → "10").
QString FormatFloat(float value);
