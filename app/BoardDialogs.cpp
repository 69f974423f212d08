// The modal dialogs the board runs for the toolbar and the object menu: the new table, the
// links and a new chart. The dialogs of the subject objects' editors are in app/KindEditors.cpp.
#include "app/CVantoraDlg.h"

#include "app/KindEditors.h"
#include "board/PageNode.h"
#include "ui/CLinkSettingDlg.h"
#include "ui/CTableSettingDlg.h"

int CVantoraDlg::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

void CVantoraDlg::ShowTableDialog()
{
    CTableSettingDlg dialog(*this, this);
    RunModal(dialog);
}

void CVantoraDlg::ShowLinkDialog()
{
    HideObjectMenus();
    CLinkSettingDlg dialog(*this, this);
    dialog.SetKeyboardLauncher([this] { LaunchOnScreenKeyboard(); });
    dialog.SetLinks(currentPage ? currentPage->GetLink() : QString(), currentPage ? currentPage->GetSelectedLink() : QString());
    RunModal(dialog);
}

void CVantoraDlg::ShowChartDialog()
{
    kindEditors->NewChart();
}
