#pragma once
// The teacher's own tools: the programs of "AuxiliaryToolsRes", each a card with its icon
// and its file name. A press on a card starts the tool; the delete icon deletes the card's
// file, after asking. There is no drag and no menu.
//
// A tool is a desktop entry (".desktop"), the shortcut of this system: it is started from its
// "Exec" line as a program and its arguments, field codes left out, never through a shell.

#include "exchange/CBaseRes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program and its arguments of a desktop entry's bytes: the "Exec" line of its
// "[Desktop Entry]" group, split as the entry format quotes it, the field codes ("%f", "%U"
// and the like) left out and "%%" read as "%". Empty for an entry that is no application, is
// hidden, or has no command.
QStringList ReadDesktopEntryCommand(const QByteArray& bytes);

class CAuxiliaryTools : public ResItems<QString> {
public:
    static inline const QString kFolder = QStringLiteral("AuxiliaryToolsRes");

    CAuxiliaryTools();
    ~CAuxiliaryTools() override;

    void DrawItem(QPainter& g, int index) override;
    // The base's press; a press that lands on a tool (not on its delete icon) starts it.
    bool OnMouseDown(int x, int y) override;
    // The folder's desktop entries; the page stays.
    void Reload() override;
    void RemoveItem(int index) override;
    bool RemovalAsks() const override { return true; }

    // True when the tool's program was started.
    bool LaunchTool(int index);
    const QString& PathOf(int index) const { return items[size_t(index)]; }
};
