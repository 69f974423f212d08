// The main menu's printing: the print dialog, then the pages chosen on sheets of one job
// (exchange/PagePrinting.h).
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "exchange/PagePrinting.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <vector>

void CVantoraDlg::PrintCurrentPage()
{
    PrintFromDialog(false);
}

void CVantoraDlg::PrintAllPages()
{
    PrintFromDialog(true);
}

void CVantoraDlg::PrintFromDialog(bool allPages)
{
    FinishDocumentRead(); // every page there to be chosen
    if (GetPageCount() == 0)
        return;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(QStringLiteral("Printing"));
        // A board page is wider than high: it takes most of an A4 sheet across.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Landscape);
    }
    // No printer installed: a PDF file, named afresh each time in the folder of the last one.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        const QString last = printer->outputFileName();
        const QString folder = last.isEmpty() ? GetDocumentsFolder() : QFileInfo(last).absolutePath();
        printer->setOutputFileName(UniqueStampedPath(folder, GetTimeStampText(), QStringLiteral("pdf")));
    }
    const int32_t pageCount = GetPageCount();
    QPrintDialog dialog(printer.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    printer->setFromTo(1, pageCount);
    dialog.setPrintRange(allPages ? QAbstractPrintDialog::AllPages : QAbstractPrintDialog::CurrentPage);
    if (RunModal(dialog) != QDialog::Accepted)
        return;

    std::vector<PageNode*> pages;
    if (printer->printRange() == QPrinter::CurrentPage) {
        pages.push_back(GetCurrentPage());
    } else {
        // Pages from .. to count from 1; all pages otherwise.
        const bool range = printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0;
        const int32_t first = range ? std::clamp(printer->fromPage(), 1, pageCount) - 1 : 0;
        const int32_t last = range ? std::clamp(printer->toPage(), first + 1, pageCount) - 1 : pageCount - 1;
        for (int32_t i = first; i <= last; ++i)
            pages.push_back(GetPage(i));
    }
    if (printer->pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    // A PDF file takes no copy count: its copies are sheets of their own.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    const int count = int(pages.size());
    const bool printed = PrintPictures(*printer, count * copies,
                                       [&](int i) { return PrintedPagePicture(*pages[size_t(i % count)]); }) &&
                         printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
    if (!printed)
        Ask(Host().GetLanguageText(kTextPrintFailed), kAskOk);
}
