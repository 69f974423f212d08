/*
 * Switches a window's click-through state and asks the user for a folder. The state lives only in
 * the native window's flags, which one function writes and the other reads.
 */
#include "ui/WindowUtilities.h"

#include <QFileDialog>
#include <QWidget>
#include <QWindow>

void SetClickThroughStyle(QWidget* window, int flag)
{
    // The handle is null until the native window exists; a request made before then is dropped,
    // not remembered.
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    const bool wanted = flag != 0;
    Qt::WindowFlags flags = handle->flags();
    if (flags.testFlag(Qt::WindowTransparentForInput) == wanted)
        return;
    // QWidget::setWindowFlag would hide and may recreate the window; the native window's
    // own flags change in place.
    handle->setFlags(flags.setFlag(Qt::WindowTransparentForInput, wanted));
}

bool IsClickThrough(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && handle->flags().testFlag(Qt::WindowTransparentForInput);
}

void BrowseForFolder(QWidget* owner, QString& path)
{
    // Cleared before the modal dialog runs, so code reading path meanwhile sees no old folder.
    path.clear();
    path = QFileDialog::getExistingDirectory(owner, QStringLiteral("BrowseFolder"), QString(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}
