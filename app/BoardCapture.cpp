// The screen capture as the board drives it: the capture toolbar under the screen-camera
// button, and the capture window that its buttons start or switch to the other source. Both
// are made hidden on first use and kept, so the mode and source chosen last hold.
#include "app/CCameraDlg.h"
#include "app/CVantoraDlg.h"

#include "ui/CCameraToolBarDlg.h"
#include "ui/CSubToolbarDlg.h"

void CVantoraDlg::StartScreenCapture(int mode, bool toggleCamera)
{
    if (!captureWindow) {
        captureWindow = std::make_unique<CCameraDlg>(*this);
        captureWindow->OnInitDialog();
    }
    if (toggleCamera) {
        captureWindow->ToggleState();
        return;
    }
    captureWindow->SetMode(mode);
    captureWindow->Start();
}

void CVantoraDlg::ShowCameraToolbar(QPoint at)
{
    if (!cameraToolbar) {
        cameraToolbar = std::make_unique<CCameraToolBarDlg>(this);
        cameraToolbar->OnInitDialog();
        // The sub-toolbar the bar was opened from stays while the bar has the focus.
        if (subToolbar) {
            subToolbar->KeepOpenFor(cameraToolbar.get());
            cameraToolbar->SetCompanion(subToolbar.get());
        }
    }
    cameraToolbar->ShowAt(at);
}
