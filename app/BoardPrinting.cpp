// The main menu's printing: the print dialog, then the pages chosen drawn behind the board and
// put on the sheets of one job (exchange/PagePrinting.h).
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "exchange/PagePrinting.h"
#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QFile>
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
    // The printer is the pages' while they print; the dialog waits for them.
    if (ExportBusy())
        return;
    FinishDocumentRead(); // every page there to be chosen
    const int32_t pageCount = GetPageCount();
    if (pageCount == 0)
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
        printer->setOutputFileName(JoinPath(folder, UnusedFileStem(folder, GetTimeStampText()) + QStringLiteral(".pdf")));
    }
    QPrintDialog dialog(printer.get(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    printer->setFromTo(1, pageCount);
    dialog.setPrintRange(allPages ? QAbstractPrintDialog::AllPages : QAbstractPrintDialog::CurrentPage);
    if (RunModal(dialog) != QDialog::Accepted)
        return;

    std::vector<int> pages;
    if (printer->printRange() == QPrinter::CurrentPage) {
        pages.push_back(GetCurrentPageIndex());
    } else {
        // Pages from .. to count from 1; all pages otherwise.
        const bool range = printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0;
        const int first = range ? std::clamp(printer->fromPage(), 1, int(pageCount)) - 1 : 0;
        const int last = range ? std::clamp(printer->toPage(), first + 1, int(pageCount)) - 1 : pageCount - 1;
        for (int i = first; i <= last; ++i)
            pages.push_back(i);
    }
    if (printer->pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    // A PDF file takes no copy count: its copies are sheets of their own.
    std::vector<int> sheets;
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    for (int copy = 0; copy < copies; ++copy)
        sheets.insert(sheets.end(), pages.begin(), pages.end());
    QPrinter* const device = printer.get();
    auto writer = std::make_unique<SheetWriter>(*device, [device] {
        device->abort();
        if (device->outputFormat() == QPrinter::PdfFormat && !device->outputFileName().isEmpty())
            QFile::remove(device->outputFileName());
    });
    StartPageExport(std::move(writer), kTextPrinting, {}, sheets, kTextPrintFailed);
}
