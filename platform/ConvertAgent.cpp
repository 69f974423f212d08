#include "platform/ConvertAgent.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <poppler-qt6.h>

#include <memory>

namespace {

QString FindOffice()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace

QString ConvertedPagePath(const QString& target, int page)
{
    if (page <= 1)
        return target;
    return JoinPath(QFileInfo(target).path(), QStringLiteral("temp(%1).jpg").arg(page));
}

int32_t RenderPdfPages(const QString& pdfPath, const QString& target, double dotsPerInch)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document || document->isLocked())
        return CConvertAgent::kNotConverted;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const int count = document->numPages();
    int written = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            continue;
        const QImage rendered = page->renderToImage(dotsPerInch, dotsPerInch);
        if (rendered.isNull())
            continue;
        // Blank areas may come out transparent; a page picture is paper-white.
        QImage picture(rendered.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter g(&picture);
        g.drawImage(0, 0, rendered);
        g.end();
        if (!picture.save(ConvertedPagePath(target, written + 1), "JPEG", 90))
            return CConvertAgent::kNotWritten;
        ++written;
    }
    return written > 0 ? CConvertAgent::kOk : CConvertAgent::kNoPages;
}

int32_t CConvertAgent::InitAgent(const QString&, int32_t, const QString&, const QString&, bool)
{
    return FindOffice().isEmpty() ? kNoConverter : kOk;
}

int32_t CConvertAgent::ConvertDoc(const QString& source, const QString& target)
{
    const QFileInfo input(source);
    if (!input.isFile())
        return kNotConverted;
    // An absolute path can never be taken for one of the converter's options.
    const QString absolute = input.absoluteFilePath();
    if (input.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return RenderPdfPages(absolute, target, dotsPerInch);

    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("convert-XXXXXX")));
    if (!work.isValid())
        return kNotConverted;
    QString pdf;
    if (const int32_t made = OfficeToPdf(absolute, work.path(), pdf); made != kOk)
        return made;
    return RenderPdfPages(pdf, target, dotsPerInch);
}

int32_t CConvertAgent::ConvertToPdf(const QString& source, const QString& targetPdf)
{
    const QFileInfo input(source);
    if (!input.isFile())
        return kNotConverted;
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("convert-XXXXXX")));
    if (!work.isValid())
        return kNotConverted;
    QString pdf;
    if (const int32_t made = OfficeToPdf(input.absoluteFilePath(), work.path(), pdf); made != kOk)
        return made;
    QFile::remove(targetPdf);
    return QFile::rename(pdf, targetPdf) || QFile::copy(pdf, targetPdf) ? kOk : kNotWritten;
}

int32_t CConvertAgent::OfficeToPdf(const QString& absolute, const QString& workFolder, QString& pdf)
{
    const QString office = FindOffice();
    if (office.isEmpty())
        return kNoConverter;
    const QString profile = QUrl::fromLocalFile(JoinPath(workFolder, QStringLiteral("profile"))).toString();
    const QString outDir = JoinPath(workFolder, QStringLiteral("out"));
    QDir().mkpath(outDir);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                           QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), outDir, absolute});
    if (!process.waitForStarted(10000))
        return kNoConverter;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return kNotConverted;
    }
    // The converter's exit code is 0 even when nothing was converted: the file tells.
    pdf = JoinPath(outDir, QFileInfo(absolute).completeBaseName() + QStringLiteral(".pdf"));
    return QFileInfo(pdf).isFile() ? kOk : kNotConverted;
}
