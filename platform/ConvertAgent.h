#pragma once
// The document converter: turns an Office or PDF document into one JPEG picture per page.
// Office documents are first made into a PDF by LibreOffice run headless
// (platform/OfficeRunner.h); the PDF's pages are rendered with poppler onto white.
//
// Pictures: page 1 under the target path, page n >= 2 as "temp(n).jpg" beside it, which is
// where the importer looks for them. A conversion that fails or is stopped leaves none of them.

#include <QString>
#include <cstdint>
#include <functional>

// How far a conversion has come, 0 to 1; false stops it. Called on the converting thread.
using ConvertProgress = std::function<bool(double done)>;

class CConvertAgent {
public:
    enum Result : int32_t {
        kOk = 0,
        kNoConverter = 1,   // LibreOffice is not installed
        kNotConverted = 2,  // the document could not be read or converted in time
        kNoPages = 3,       // the PDF has no page that renders
        kNotWritten = 4,    // a page picture could not be written
        kCancelled = 5,     // stopped by its progress
    };

    // Checks that a converter can run. The printer name, quality and flag have no meaning
    // here; they are kept so callers read as before.
    int32_t InitAgent(const QString& printerName, int32_t quality, const QString& setupA,
                      const QString& setupB, bool flag);
    int32_t ConvertDoc(const QString& source, const QString& target, const ConvertProgress& progress = {});
    // An Office document made into one PDF file at targetPdf (replaced); kOk or a Result.
    int32_t ConvertToPdf(const QString& source, const QString& targetPdf, const ConvertProgress& progress = {});

    // How long one LibreOffice run may take before it is given up.
    int32_t timeoutMs = 120000;
    // Resolution of the page pictures.
    double dotsPerInch = 150.0;

private:
    // LibreOffice's PDF of the Office document written to pdf; kOk or a Result. The progress
    // creeps up to share while it runs.
    int32_t OfficeToPdf(const QString& absolute, const QString& pdf, const ConvertProgress& progress, double share);
};

// Renders every page of the PDF at path into the pictures named as above; kOk or a Result.
// progress runs from first to 1 over the pages.
int32_t RenderPdfPages(const QString& pdfPath, const QString& target, double dotsPerInch,
                       const ConvertProgress& progress = {}, double first = 0.0);
// The picture of page n (from 1) for target.
QString ConvertedPagePath(const QString& target, int page);
