#pragma once
// The web links of the library: the Internet shortcut files (".url") of "NetRes", each a card
// with its icon and its name. A press on a card opens its address in the user's browser; the
// delete icon deletes the shortcut, after asking. There is no drag and no menu.
//
// Only the shortcut's "URL=" line is read, and only a web or mail address is opened (by the
// desktop's opener): a shortcut is never run.

#include "exchange/CFileRes.h"

#include <QByteArray>
#include <QString>

// The address of an Internet shortcut's bytes ("URL=" of its "[InternetShortcut]" section,
// else of the first that has one); empty when there is no address of a scheme.
QString ReadInternetShortcut(const QByteArray& bytes);
// The same of a shortcut file; empty when it cannot be read (or is far too large for one).
QString ReadInternetShortcutFile(const QString& path);

class CNetRes : public CLaunchRes {
public:
    static inline const QString kFolder = QStringLiteral("NetRes");

    CNetRes();
    ~CNetRes() override;

    // The folder's "url" files; the page stays.
    void Reload() override;
    // The address in the browser; true when the desktop was given it.
    bool Launch(int index) override;

protected:
    // The file's name without ".url", at 9 points.
    QString Caption(const QString& path) const override;
    float CaptionPoints() const override { return 9.0f; }
    int CaptionLeft() const override { return 5; }
};
