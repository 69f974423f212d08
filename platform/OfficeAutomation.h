#pragma once
// What the board asks of the Office programs, done with LibreOffice run headless
// (platform/OfficeRunner.h): a Word document or a presentation built from page pictures.
//
// Nothing here reaches a document that a running Office program has open: LibreOffice runs
// once per conversion and is not attached to. So the board never finds a Word or Excel
// document being edited, and runs no macro inside one.

#include "platform/OfficeRunner.h"

#include <QString>
#include <QStringList>

// Always false: no running Office program is attached to.
bool IsWordEditing();
bool IsExcelEditing();
// Always false, running nothing, for the same reason.
bool RunWordMacro(const QString& macro);
bool RunExcelMacro(const QString& templatePath, const QString& workbook, const QString& macro);

enum class WordFormat { kDoc, kDocx };
enum class SlidesFormat { kPpt, kPptx };

// A document of one page per picture, the picture fitted to the page, written to path in that
// format whatever path's extension. Empty list: nothing written, kFailed.
OfficeRun ExportWordDocument(const QStringList& pictures, const QString& path, WordFormat format,
                             int timeoutMs, const OfficeStop& stop = {});

// The slide size of the presentation ImagesToPowerPoint writes, in points.
inline constexpr double kSlideWidth = 720.0;
inline constexpr double kSlideHeight = 540.0;

// Where a picture of w by h pixels goes on a slide of sw by sh points: fitted to the slide's
// width or height, embedded, centred about the point (360, 270).
struct SlidePlace {
    double left, top, width, height;
};
SlidePlace PlacePictureOnSlide(double w, double h, double sw, double sh);

// A presentation of one slide per picture that loads (the others are skipped), written to path
// in that format whatever path's extension. No picture: nothing written, kFailed.
OfficeRun ImagesToPowerPoint(const QStringList& pictures, const QString& path, SlidesFormat format,
                             int timeoutMs, const OfficeStop& stop = {});
