/*
 * Turns a document into page pictures in up to two stages: an office run makes a PDF in a
 * temporary folder, then poppler draws its pages one after the other. A source that is already a
 * PDF skips the first stage. One progress callback spans both, with kOfficeShare as the point
 * where the second takes over. Failures come back as Result codes, and the temporary folder is
 * removed when ConvertDoc returns.
 */
#include "platform/ConvertAgent.h"

#include "platform/OfficeRunner.h"
#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <poppler-qt6.h>

#include <memory>

namespace {

// The share of the progress bar the LibreOffice run fills, which tells nothing of its own: it
// creeps towards it over a typical run's time.
constexpr double kOfficeShare = 0.5;
constexpr double kTypicalOfficeMs = 8000.0;

void RemovePagePictures(const QString& target, int count)
{
    for (int page = 1; page <= count; ++page)
        QFile::remove(ConvertedPagePath(target, page));
}

} // namespace

QString ConvertedPagePath(const QString& target, int page)
{
    if (page <= 1)
        return target;
    // Only the folder of the target counts from page 2 on: for /a/x.jpg, page 3 is /a/temp(3).jpg.
    return JoinPath(QFileInfo(target).path(), QStringLiteral("temp(%1).jpg").arg(page));
}

int32_t RenderPdfPages(const QString& pdfPath, const QString& target, double dotsPerInch,
                       const ConvertProgress& progress, double first)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document || document->isLocked())
        return CConvertAgent::kNotConverted;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const int count = document->numPages();
    if (count == 0)
        return CConvertAgent::kNoPages;
    // Every page or none: a page left out would shift the ones after it.
    int written = 0;
    const auto giveUp = [&](int32_t result) {
        RemovePagePictures(target, written);
        return result;
    };
    for (int i = 0; i < count; ++i) {
        // Reported before each page is drawn. With first at 0.5 and four pages the values are 0.5,
        // 0.625, 0.75 and 0.875, and the 1.0 follows after the loop.
        if (progress && !progress(first + (1.0 - first) * i / count))
            return giveUp(CConvertAgent::kCancelled);
        std::unique_ptr<Poppler::Page> page = document->page(i);
        const QImage rendered = page ? page->renderToImage(dotsPerInch, dotsPerInch) : QImage();
        if (rendered.isNull())
            return giveUp(CConvertAgent::kNoPages);
        // Blank areas may come out transparent; a page picture is paper-white.
        QImage picture(rendered.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter g(&picture);
        g.drawImage(0, 0, rendered);
        // The painter must let go of the picture before it is saved.
        g.end();
        if (!picture.save(ConvertedPagePath(target, written + 1), "JPEG", 90))
            return giveUp(CConvertAgent::kNotWritten);
        ++written;
    }
    // All pictures are written by now, so the callback's answer is ignored and can no longer
    // cancel.
    if (progress)
        progress(1.0);
    return CConvertAgent::kOk;
}

int32_t CConvertAgent::InitAgent(const QString&, int32_t, const QString&, const QString&, bool)
{
    // Only looks for the office program. ConvertDoc does not depend on this call, and a PDF source
    // needs no office at all.
    return FindOffice().isEmpty() ? kNoConverter : kOk;
}

int32_t CConvertAgent::ConvertDoc(const QString& source, const QString& target, const ConvertProgress& progress)
{
    const QFileInfo input(source);
    if (!input.isFile())
        return kNotConverted;
    // A PDF is recognised by its suffix alone, in upper or lower case.
    if (input.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return RenderPdfPages(input.absoluteFilePath(), target, dotsPerInch, progress);
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("convert-XXXXXX")));
    if (!work.isValid())
        return kNotConverted;
    const QString pdf = work.filePath(QStringLiteral("document.pdf"));
    if (const int32_t made = OfficeToPdf(input.absoluteFilePath(), pdf, progress, kOfficeShare); made != kOk)
        return made;
    return RenderPdfPages(pdf, target, dotsPerInch, progress, kOfficeShare);
}

int32_t CConvertAgent::ConvertToPdf(const QString& source, const QString& targetPdf, const ConvertProgress& progress)
{
    const QFileInfo input(source);
    if (!input.isFile())
        return kNotConverted;
    // No drawing stage follows, so the office run gets the whole progress range.
    return OfficeToPdf(input.absoluteFilePath(), targetPdf, progress, 1.0);
}

int32_t CConvertAgent::OfficeToPdf(const QString& absolute, const QString& pdf, const ConvertProgress& progress,
                                   double share)
{
    QElapsedTimer clock;
    clock.start();
    const OfficeStop stop = [&] {
        const double ms = double(clock.elapsed());
        // The fraction rises quickly at first and never reaches share, however long the run takes.
        // With a share of 0.5 it is 0.25 after 8 seconds and 0.375 after 24. Without a callback
        // the run cannot be cancelled and only the timeout limits it.
        return progress && !progress(share * ms / (ms + kTypicalOfficeMs));
    };
    switch (RunOfficeConversion(absolute, QStringLiteral("pdf"), pdf, timeoutMs, stop)) {
    case OfficeRun::kOk:
        return kOk;
    case OfficeRun::kNoOffice:
        return kNoConverter;
    case OfficeRun::kCancelled:
        return kCancelled;
    case OfficeRun::kFailed:
    case OfficeRun::kTimedOut:
        break;
    }
    return kNotConverted;
}
