// The style popups the board opens under the toolbar buttons that ask for them: made once on
// first use and kept, placed under the button again at every command, hidden by a press on
// the board or a page change.
#include "app/CVantoraDlg.h"

#include "ui/CColorSettingDlg.h"
#include "ui/CLineStyleDlg.h"
#include "ui/CLineWidthDlg.h"
#include "ui/CSubToolbarDlg.h"

namespace {

// Made on first use; the sub-toolbar stays open while its popups have the focus, and closes
// with them when the focus goes elsewhere (unless `companion` is false).
template <class Popup>
Popup& KeptPopup(std::unique_ptr<Popup>& popup, CVantoraDlg& board, bool companion)
{
    if (!popup) {
        popup = std::make_unique<Popup>(board, &board);
        if (CSubToolbarDlg* bar = board.GetSubToolbar()) {
            bar->KeepOpenFor(popup.get());
            if (companion)
                popup->SetCompanion(bar);
        }
    }
    return *popup;
}

} // namespace

void CVantoraDlg::ShowLineWidthPopup(QPoint at)
{
    KeptPopup(lineWidthPopup, *this, true).ShowAt(at);
}

void CVantoraDlg::ShowLineStylePopup(QPoint at)
{
    KeptPopup(lineStylePopup, *this, true).ShowAt(at);
}

void CVantoraDlg::ShowColorPopup(QPoint at)
{
    KeptPopup(colorPopup, *this, true).ShowAt(at);
}

void CVantoraDlg::ShowTransparencyPopup(QPoint at)
{
    KeptPopup(transparencyPopup, *this, false).ShowAt(at);
}

void CVantoraDlg::HidePopups()
{
    QWidget* const popups[] = {colorPopup.get(), lineWidthPopup.get(), lineStylePopup.get(), transparencyPopup.get(),
                               mainMenu.get()};
    for (QWidget* popup : popups)
        if (popup && popup->isVisible())
            popup->hide();
}
