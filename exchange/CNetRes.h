#pragma once
// The web links of the library: the Internet shortcut files (".url") of "NetRes", each a card
// with its icon and its name. A press on a card opens its address in the user's browser; the
// delete icon deletes the shortcut, after asking. There is no drag and no menu.
//
// Only the shortcut's "URL=" line is read, and only a web or mail address is opened (by the
// desktop's opener): a shortcut is never run.

#include "exchange/CBaseRes.h"

#include <QByteArray>
#include <QString>

// The address of an Internet shortcut's bytes ("URL=" of its "[InternetShortcut]" section,
// else of the first that has one); empty when there is no address of a scheme.
QString ReadInternetShortcut(const QByteArray& bytes);

class CNetRes : public ResItems<QString> {
public:
    static inline const QString kFolder = QStringLiteral("NetRes");

    CNetRes();
    ~CNetRes() override;

    void DrawItem(QPainter& g, int index) override;
    // The base's press; a press that lands on a link (not on its delete icon) opens it.
    bool OnMouseDown(int x, int y) override;
    // The folder's "url" files; the page stays.
    void Reload() override;
    void RemoveItem(int index) override;
    bool RemovalAsks() const override { return true; }

    // True when the desktop was given the address.
    bool OpenItem(int index);
    const QString& PathOf(int index) const { return items[size_t(index)]; }
};
