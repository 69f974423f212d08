#pragma once
// The document converter: turns an Office or PDF document into one JPEG picture per page.
// Office documents are first made into a PDF by LibreOffice run headless (its own profile
// folder per run, since two runs sharing one fail); the PDF's pages are rendered with
// poppler onto white.
//
// Pictures: page 1 under the target path, page n >= 2 as "temp(n).jpg" beside it, which is
// where the importer looks for them.

#include <QString>
#include <cstdint>

class CConvertAgent {
public:
    enum Result : int32_t {
        kOk = 0,
        kNoConverter = 1,   // LibreOffice is not installed
        kNotConverted = 2,  // the document could not be read or converted in time
        kNoPages = 3,       // the PDF has no page that renders
        kNotWritten = 4,    // a page picture could not be written
    };

    // Checks that a converter can run. The printer name, quality and flag have no meaning
    // here; they are kept so callers read as before.
    int32_t InitAgent(const QString& printerName, int32_t quality, const QString& setupA,
                      const QString& setupB, bool flag);
    int32_t ConvertDoc(const QString& source, const QString& target);
    // An Office document made into one PDF file at targetPdf (replaced); kOk or a Result.
    int32_t ConvertToPdf(const QString& source, const QString& targetPdf);

    // How long one LibreOffice run may take before it is given up.
    int32_t timeoutMs = 120000;
    // Resolution of the page pictures.
    double dotsPerInch = 150.0;

private:
    // LibreOffice run on the document (an absolute path) in its own profile inside the work
    // folder; pdf: the PDF it wrote there.
    int32_t OfficeToPdf(const QString& absolute, const QString& workFolder, QString& pdf);
};

// Renders every page of the PDF at path into the pictures named as above; kOk or a Result.
int32_t RenderPdfPages(const QString& pdfPath, const QString& target, double dotsPerInch);
// The picture of page n (from 1) for target.
QString ConvertedPagePath(const QString& target, int page);
