#include "ui/CFileContainer.h"

#include "board/ConvertDocument.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "platform/Utilities.h"
#include "ui/LanguageText.h"

#include <QFile>
#include <QPdfDocument>
#include <QPdfView>
#include <QThread>

namespace {

constexpr int kGripSize = 30;
constexpr int kBandHeight = 30;
constexpr int kMinimumSize = 120;
constexpr int kExitTextId = 184;

const QStringList kOfficeExtensions = {"doc", "docx", "ppt", "pptx", "xls", "xlsx"};

} // namespace

CFileContainer::CFileContainer(QWidget* parent)
    : CViewerWindow(parent, kGripSize, 0), document(std::make_unique<QPdfDocument>()), view(new QPdfView(this))
{
    view->setDocument(document.get());
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->hide();
    AddButton(this, LoadLanguageText(QString::number(kExitTextId), QStringLiteral("Exit")), kExitButton, CRect(),
              JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/ResDel.png")), QString(), QString(), QString());
    resize(2 * kMinimumSize, 2 * kMinimumSize);
    Layout();
}

CFileContainer::~CFileContainer()
{
    WaitForConversion();
    view->setDocument(nullptr);
}

bool CFileContainer::IsOfficeExtension(const QString& extension)
{
    return kOfficeExtensions.contains(extension);
}

QRect CFileContainer::ViewRect(QSize window) const
{
    return QRect(0, 0, window.width(), window.height() - kBandHeight);
}

void CFileContainer::Layout()
{
    CViewerWindow::Layout();
    view->setGeometry(ViewRect(size()));
    SetButtonRect(kExitButton, width() - 60, height() - 27, width() - 35, height() - 2);
}

void CFileContainer::PlaceAt(int x, int y, int w, int h)
{
    // The view is hidden while the window changes; an opening or the end of a resize shows it.
    view->hide();
    setGeometry(x, y, std::max(w, kMinimumSize), std::max(h, kMinimumSize));
    Layout();
    Redraw();
}

void CFileContainer::ResizeBy(QPoint delta)
{
    PlaceAt(x(), y(), width() + delta.x(), height() + delta.y());
}

void CFileContainer::OnResizeEnd()
{
    if (document->status() == QPdfDocument::Status::Ready && GetMessage().isEmpty())
        view->show();
}

void CFileContainer::OpenDocument(const QString& path)
{
    ++generation;
    // The copy shown before is let go before it is replaced.
    document->close();
    ShowMessage(QString());
    const QString copy = CopyIntoTempFiles(path);
    QFile readable(copy);
    if (!readable.open(QIODevice::ReadOnly))
        return;
    readable.close();
    const QString extension = GetFileExtension(copy);
    if (extension == QLatin1String("pdf")) {
        shownView = kPdfView;
        ShowPdf(copy);
        return;
    }
    if (!IsOfficeExtension(extension))
        return;
    shownView = kOfficeView;
    view->hide();
    // Beside the copy under a name of its own, so a PDF of the same name keeps its copy.
    const QString pdf = TempFilesCopyPath(copy) + QStringLiteral(".pdf");
    WaitForConversion();
    const int opening = generation;
    // LibreOffice takes a second or more: the board goes on meanwhile.
    converting.reset(QThread::create([this, copy, pdf, opening] {
        const int result = ConvertDocumentToPdf(copy, pdf);
        QMetaObject::invokeMethod(this, [this, opening, result, pdf] { Converted(opening, result, pdf); },
                                  Qt::QueuedConnection);
    }));
    convertingFor = opening;
    converting->start();
}

void CFileContainer::Converted(int opening, int result, const QString& pdfPath)
{
    if (opening == convertingFor)
        WaitForConversion();
    if (opening != generation)
        return;
    if (result != 0) {
        ShowMessage(LoadLanguageText(kTextDocumentNotShown));
        return;
    }
    ShowPdf(pdfPath);
}

void CFileContainer::WaitForConversion()
{
    if (converting) {
        converting->wait();
        converting.reset();
    }
}

void CFileContainer::ShowPdf(const QString& pdfPath)
{
    if (document->load(pdfPath) != QPdfDocument::Error::None || document->pageCount() < 1) {
        document->close();
        view->hide();
        ShowMessage(LoadLanguageText(kTextDocumentNotShown));
        return;
    }
    view->setGeometry(ViewRect(size()));
    view->show();
}

void CFileContainer::CloseDocument()
{
    ++generation;
    // A PDF stays open behind the hidden window; a converted document is closed.
    if (shownView == kOfficeView)
        document->close();
    hide();
}

void CFileContainer::OnButtonClicked(int buttonId)
{
    if (buttonId == kExitButton)
        CloseDocument();
}
