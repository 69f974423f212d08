#pragma once
// Window switches shared by the board and its popups.

#include <QString>

class QWidget;

// Lets clicks go through the window to what lies below (flag 1) or takes them again (0).
// Toggled in place on the native window, only when it differs, so the window is neither
// hidden nor recreated. Nothing for a null window or one not yet created.
void SetClickThroughStyle(QWidget* window, int flag);
bool IsClickThrough(const QWidget* window);

// Empties path, then asks for a folder ("BrowseFolder"); path stays empty on cancel.
void BrowseForFolder(QWidget* owner, QString& path);
