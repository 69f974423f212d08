// The main menu's exchange items: import takes pictures, IWB packages and, converted behind the
// board, Office and PDF documents (app/BoardOffice.cpp); export all writes every page into
// the file type chosen in its dialog (pictures, PDF, HTML, IWB, the office documents) and the
// current page's export writes that page as a picture. Packages (exchange/IwbTransfer.h) and
// pages (exchange/PageExport.h) are written behind the board while the teacher goes on writing,
// their progress drawn over the bottom of the board, the pages' with a Cancel.
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "exchange/HtmlExport.h"
#include "exchange/IwbTransfer.h"
#include "exchange/OfficeExports.h"
#include "exchange/OfficeTransfer.h"
#include "exchange/PageExport.h"
#include "exchange/PdfExport.h"
#include "exchange/PictureExport.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <span>

namespace {

const QString kImportFilter = QStringLiteral(
    "(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|(*.tif)|*.tif|(*.emf)|*.emf|(*.png)|*.png|(*.wmf)|*.wmf|"
    "(*.ppt)|*.ppt|(*.pptx)|*.pptx|(*.doc)|*.doc|(*.docx)|*.docx|(*.xls)|*.xls|(*.xlsx)|*.xlsx|(*.pdf)|*.pdf|"
    "(CFF *.iwb)|*.iwb|(*.*)|*.*||");

// A file type of the export dialogs: its word, the dialog's label for it and what writes it.
using Exporter = bool (*)(CVantoraDlg& board, const QString& path, const QString& type);
struct ExportType {
    const char* type;
    const char* label;
    Exporter exporter;
};

constexpr Exporter kPictures = [](CVantoraDlg& board, const QString& path, const QString& type) {
    return board.ExportPictures(path, type);
};
constexpr Exporter kPdf = [](CVantoraDlg& board, const QString& path, const QString&) { return board.ExportPdf(path); };
constexpr Exporter kHtml = [](CVantoraDlg& board, const QString& path, const QString&) { return board.ExportHtml(path); };
constexpr Exporter kPowerPoint = [](CVantoraDlg& board, const QString& path, const QString& type) {
    return board.ExportPowerPoint(path, type);
};
constexpr Exporter kWord = [](CVantoraDlg& board, const QString& path, const QString& type) {
    return board.ExportWord(path, type);
};
constexpr Exporter kIwb = [](CVantoraDlg& board, const QString& path, const QString&) {
    return board.StartIwbExport(path);
};

// Export all, in the dialog's order.
constexpr ExportType kExportAllTypes[] = {
    {"bmp", "(*.bmp)", kPictures}, {"jpg", "(*.jpg)", kPictures},      {"gif", "(*.gif)", kPictures},
    {"tif", "(*.tif)", kPictures}, {"png", "(*.png)", kPictures},      {"pdf", "(*.pdf)", kPdf},
    {"ppt", "(*.ppt)", kPowerPoint}, {"pptx", "(*.pptx)", kPowerPoint}, {"doc", "(*.doc)", kWord},
    {"docx", "(*.docx)", kWord},   {"htm", "(*.htm)", kHtml},          {"iwb", "(CFF *.iwb)", kIwb},
};
// The current page's export, in the dialog's order (emf and wmf hold PNG data).
constexpr ExportType kPageImageTypes[] = {
    {"bmp", "(*.bmp)", nullptr}, {"jpg", "(*.jpg)", nullptr}, {"gif", "(*.gif)", nullptr}, {"tif", "(*.tif)", nullptr},
    {"emf", "(*.emf)", nullptr}, {"png", "(*.png)", nullptr}, {"wmf", "(*.wmf)", nullptr},
};

QString TypeFilter(std::span<const ExportType> types)
{
    QString filter;
    for (const ExportType& t : types)
        filter += QStringLiteral("%1|*.%2|").arg(QLatin1String(t.label), QLatin1String(t.type));
    return filter + u'|';
}

// The type chosen in the dialog: the entry's, unless the typed name ends in another of the
// list's types, which is what the teacher then asked for ("lesson.pdf" with pictures shown).
const ExportType* ChosenType(const QString& path, int entry, std::span<const ExportType> types)
{
    const QString typed = QFileInfo(path).suffix().toLower();
    for (const ExportType& t : types)
        if (typed == QLatin1String(t.type))
            return &t;
    return entry >= 0 && entry < int(types.size()) ? &types[size_t(entry)] : nullptr;
}

// The dialogs start on a name of the time of day that nothing in the folder has yet.
QString InitialExportName(const QString& documents)
{
    return JoinPath(documents, UnusedFileStem(documents, GetTimeStampText()));
}

constexpr int kProgressWidth = 440;
constexpr int kProgressHeight = 62;
constexpr int kProgressBottomGap = 80;
constexpr int kProgressGap = 10; // between the package's box and the pages' above it
constexpr int kProgressInset = 14;
constexpr int kProgressBarHeight = 12;
constexpr int kCancelWidth = 90;
constexpr int kCancelHeight = 30;
constexpr QRgb kProgressBack = 0xE6303A48;
constexpr QRgb kProgressTrack = 0xFF5A6472;
constexpr QRgb kProgressFill = 0xFF4DA3FF;
constexpr QRgb kProgressText = 0xFFFFFFFF;
constexpr QRgb kCancelBack = 0xFF5A6472;

// The Cancel button at the right of a progress box.
QRect CancelRectOf(const QRect& box)
{
    return QRect(box.right() - kProgressInset - kCancelWidth + 1, box.center().y() - kCancelHeight / 2, kCancelWidth,
                 kCancelHeight);
}

// A progress box: the label and the percent over the bar; a button at the right when cancel
// is not empty.
void DrawProgressBox(QPainter& g, const QRect& box, const QString& label, double progress, const QRect& cancel,
                     const QString& cancelText)
{
    const int percent = std::clamp(int(progress * 100.0), 0, 100);
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath back;
    back.addRoundedRect(QRectF(box), 10, 10);
    g.fillPath(back, QColor::fromRgba(kProgressBack));
    const int right = cancel.isEmpty() ? box.right() - kProgressInset : cancel.left() - kProgressInset;
    const QRect text(box.x() + kProgressInset, box.y() + 6, right - box.x() - kProgressInset,
                     box.height() - kProgressBarHeight - 18);
    g.setPen(QColor::fromRgba(kProgressText));
    g.setFont(PointFont(QStringLiteral("Tahoma"), 11));
    g.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
    g.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    const QRectF track(text.x(), box.bottom() - kProgressInset - kProgressBarHeight + 1, text.width(),
                       kProgressBarHeight);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, kProgressBarHeight / 2.0, kProgressBarHeight / 2.0);
    g.fillPath(trackPath, QColor::fromRgba(kProgressTrack));
    if (percent > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(track.x(), track.y(), track.width() * percent / 100.0, track.height()),
                            kProgressBarHeight / 2.0, kProgressBarHeight / 2.0);
        g.fillPath(fill, QColor::fromRgba(kProgressFill));
    }
    if (!cancel.isEmpty()) {
        QPainterPath button;
        button.addRoundedRect(QRectF(cancel), 6, 6);
        g.fillPath(button, QColor::fromRgba(kCancelBack));
        g.drawText(cancel, Qt::AlignCenter, cancelText);
    }
    g.restore();
}

} // namespace

void CVantoraDlg::Import()
{
    if (IwbTransferBusy() || OfficeTransferBusy())
        return;
    const QStringList chosen = Host().ChooseFiles(kImportFilter, QString(), false);
    if (chosen.isEmpty())
        return;
    const QString& path = chosen.front();
    if (IsImageFile(path)) {
        NewImagePage(path);
        Redraw();
    } else if (GetFileExtension(path) == QLatin1String("iwb")) {
        StartIwbImport(path);
    } else {
        StartDocumentImport(path);
    }
}

void CVantoraDlg::ExportAll()
{
    if (GetPageCount() == 0 || ExportBusy())
        return;
    int entry = -1;
    const QString chosen
        = Host().ChooseSaveFileOfType(TypeFilter(kExportAllTypes), InitialExportName(GetDocumentsFolder()), entry);
    if (chosen.isEmpty())
        return;
    if (const ExportType* type = ChosenType(chosen, entry, kExportAllTypes))
        type->exporter(*this, chosen, QLatin1String(type->type));
}

void CVantoraDlg::ExportPageImage()
{
    if (GetPageCount() == 0 || ExportBusy())
        return;
    int entry = -1;
    const QString chosen
        = Host().ChooseSaveFileOfType(TypeFilter(kPageImageTypes), InitialExportName(GetDocumentsFolder()), entry);
    if (chosen.isEmpty())
        return;
    if (const ExportType* type = ChosenType(chosen, entry, kPageImageTypes))
        StartPageExport(std::make_unique<PagePicturesWriter>(chosen, QLatin1String(type->type), false), kTextExporting,
                        {}, {GetCurrentPageIndex()});
}

bool CVantoraDlg::ExportPictures(const QString& path, const QString& type)
{
    return StartPageExport(std::make_unique<PagePicturesWriter>(path, type, true), kTextExporting);
}

bool CVantoraDlg::ExportPdf(const QString& path)
{
    return StartPageExport(std::make_unique<PdfPagesWriter>(path), kTextExporting);
}

bool CVantoraDlg::ExportHtml(const QString& path)
{
    return StartPageExport(std::make_unique<HtmlPagesWriter>(path), kTextExporting);
}

bool CVantoraDlg::ExportWord(const QString& path, const QString& type)
{
    return StartPageExport(std::make_unique<OfficePagesWriter>(path, type), kTextDocumentExporting);
}

bool CVantoraDlg::ExportPowerPoint(const QString& path, const QString& type)
{
    return StartPageExport(std::make_unique<OfficePagesWriter>(path, type), kTextDocumentExporting);
}

bool CVantoraDlg::StartPageExport(std::unique_ptr<IPageWriter> writer, int32_t labelText,
                                  std::function<void(PageExportResult)> done, const std::vector<int>& which,
                                  int32_t failedText)
{
    if (ExportBusy())
        return false;
    const auto ended = [this, done = std::move(done), failedText](PageExportResult result) {
        if (windowDestroyed)
            return;
        if (result == PageExportResult::kFailed)
            Ask(Host().GetLanguageText(failedText), kAskOk);
        if (done)
            done(result);
    };
    return pageExport->Start(std::move(writer), Host().GetLanguageText(labelText), ended, which);
}

bool CVantoraDlg::ExportBusy()
{
    if (IwbTransferBusy())
        return true;
    if (!pageExport)
        pageExport = std::make_unique<PageExport>(*this, [this] {
            if (!windowDestroyed)
                RedrawRect(PageExportProgressRect());
        });
    if (!pageExport->IsRunning())
        return false;
    Ask(Host().GetLanguageText(kTextExportBusy), kAskOk);
    return true;
}

bool CVantoraDlg::IwbTransferBusy()
{
    if (!iwbTransfer)
        iwbTransfer = std::make_unique<IwbTransfer>(*this, [this] {
            if (!windowDestroyed)
                RedrawRect(IwbProgressRect());
        });
    if (!iwbTransfer->IsRunning())
        return false;
    Ask(Host().GetLanguageText(kTextPackageBusy), kAskOk);
    return true;
}

bool CVantoraDlg::StartIwbImport(const QString& path)
{
    return !IwbTransferBusy() && iwbTransfer->StartImport(path);
}

bool CVantoraDlg::StartIwbExport(const QString& path)
{
    return !IwbTransferBusy() && iwbTransfer->StartExport(path);
}

QRect CVantoraDlg::IwbProgressRect() const
{
    const QSize board = size().isEmpty() ? QSize(GetScreenWidth(), GetScreenHeight()) : size();
    return QRect((board.width() - kProgressWidth) / 2, board.height() - kProgressBottomGap - kProgressHeight,
                 kProgressWidth, kProgressHeight);
}

QRect CVantoraDlg::PageExportProgressRect() const
{
    // Above the package's box, which may be shown at the same time.
    return IwbProgressRect().translated(0, -(kProgressHeight + kProgressGap));
}

QRect CVantoraDlg::PageExportCancelRect() const
{
    return CancelRectOf(PageExportProgressRect());
}

QRect CVantoraDlg::OfficeProgressRect() const
{
    // Above the pages' box, which may be shown at the same time.
    return PageExportProgressRect().translated(0, -(kProgressHeight + kProgressGap));
}

QRect CVantoraDlg::OfficeCancelRect() const
{
    return CancelRectOf(OfficeProgressRect());
}

bool CVantoraDlg::OfficeProgressTakesPress(int x, int y)
{
    if (!officeTransfer || !officeTransfer->IsRunning() || !OfficeProgressRect().contains(x, y))
        return false;
    if (OfficeCancelRect().contains(x, y))
        officeTransfer->Cancel();
    return true;
}

bool CVantoraDlg::ExportCancelTakesPress(int x, int y)
{
    if (!pageExport || !pageExport->IsRunning() || !PageExportProgressRect().contains(x, y))
        return false;
    // The box itself takes the press too, so that a stroke does not start under it.
    if (PageExportCancelRect().contains(x, y))
        pageExport->Cancel();
    return true;
}

void CVantoraDlg::DrawIwbProgress(QPainter& g)
{
    if (!iwbTransfer || !iwbTransfer->IsRunning())
        return;
    const int label = iwbTransfer->IsImporting() ? kTextPackageImporting : kTextPackageExporting;
    DrawProgressBox(g, IwbProgressRect(), Host().GetLanguageText(label), iwbTransfer->GetProgress(), QRect(), QString());
}

void CVantoraDlg::DrawPageExportProgress(QPainter& g)
{
    if (!pageExport || !pageExport->IsRunning())
        return;
    DrawProgressBox(g, PageExportProgressRect(), pageExport->GetLabel(), pageExport->GetProgress(),
                    PageExportCancelRect(), Host().GetLanguageText(kTextCancel));
}

void CVantoraDlg::DrawOfficeProgress(QPainter& g)
{
    if (!officeTransfer || !officeTransfer->IsRunning())
        return;
    DrawProgressBox(g, OfficeProgressRect(), Host().GetLanguageText(kTextDocumentImporting),
                    officeTransfer->GetProgress(), OfficeCancelRect(), Host().GetLanguageText(kTextCancel));
}
