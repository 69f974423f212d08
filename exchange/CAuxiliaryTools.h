#pragma once
// The teacher's own tools: the programs of "AuxiliaryToolsRes", each a card with its icon
// and its file name. A press on a card starts the tool; the delete icon deletes the card's
// file, after asking. There is no drag and no menu.
//
// A tool is a desktop entry (".desktop"), the shortcut of this system: it is started from its
// "Exec" line as a program and its arguments, field codes left out, never through a shell.

#include "exchange/CFileRes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program and its arguments of a desktop entry's bytes: the "Exec" line of its
// "[Desktop Entry]" group, split as the entry format quotes it, the field codes ("%f", "%U"
// and the like) left out and "%%" read as "%". Empty for an entry that is no application, is
// hidden, or has no command.
QStringList ReadDesktopEntryCommand(const QByteArray& bytes);
// The desktop entry file's command started; false when there is none or it cannot start.
bool LaunchDesktopEntry(const QString& path);

class CAuxiliaryTools : public CLaunchRes {
public:
    static inline const QString kFolder = QStringLiteral("AuxiliaryToolsRes");

    CAuxiliaryTools();
    ~CAuxiliaryTools() override;

    // The folder's desktop entries; the page stays.
    void Reload() override;
    // The tool's command; true when its program was started.
    bool Launch(int index) override;

protected:
    // The whole file name, at 8 points.
    QString Caption(const QString& path) const override;
    float CaptionPoints() const override { return 8.0f; }
    int CaptionLeft() const override { return 0; }
};
