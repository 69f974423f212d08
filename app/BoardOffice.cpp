// The board's Office items: documents imported behind the board (their progress and Cancel are
// drawn with the other exchanges', app/BoardExchange.cpp), and the save-notes command.
#include "app/CVantoraDlg.h"

#include "board/TextTable.h"
#include "exchange/OfficeExports.h"
#include "exchange/OfficeTransfer.h"
#include "platform/OfficeAutomation.h"
#include "ui/CMainToolBar.h"

bool CVantoraDlg::OfficeTransferBusy()
{
    if (!officeTransfer)
        officeTransfer = std::make_unique<OfficeTransfer>(*this, [this] {
            if (!windowDestroyed)
                RedrawRect(OfficeProgressRect());
        });
    if (!officeTransfer->IsRunning())
        return false;
    Ask(Host().GetLanguageText(kTextDocumentBusy), kAskOk);
    return true;
}

bool CVantoraDlg::StartDocumentImport(const QString& path)
{
    return !OfficeTransferBusy() && officeTransfer->StartImport(path);
}

void CVantoraDlg::SaveNotesToOffice()
{
    const bool word = IsWordEditing();
    const bool excel = IsExcelEditing();
    if (!word && !excel) {
        Ask(Host().GetLanguageText(278), kAskOk);
        return;
    }
    if (Ask(Host().GetLanguageText(283), kAskYesNo) != kAnswerYes)
        return;
    if (word)
        ExportStrokesToWord(*this);
    if (excel)
        ExportStrokesToExcel(*this);
    // Back to the desktop, where the document is.
    if (mainToolBar)
        mainToolBar->OnButtonClicked(122);
}
