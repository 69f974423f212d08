/*
 * Lists shortcut files as cards and opens the address found in one when its card is pressed. The
 * press arrives through CLaunchRes, which calls Launch; the file is read anew each time, so a
 * changed shortcut takes effect at the next press.
 */
#include "exchange/CNetRes.h"

#include "exchange/CTextRes.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QUrl>

namespace {

constexpr qint64 kLargestShortcut = 64 * 1024;

} // namespace

QString ReadInternetShortcut(const QByteArray& bytes)
{
    QString section, address;
    for (const QString& raw : ReadTextResourceLines(bytes)) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // Only the first equals sign splits the line, so "URL=x?a=1" gives "x?a=1". A line without
        // one, or with nothing before it, is skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        // The proper section settles the matter, even with an empty value, and overrides an
        // address met earlier. Elsewhere the first value that is not empty is kept as a fallback.
        if (section.compare(QLatin1String("InternetShortcut"), Qt::CaseInsensitive) == 0) {
            address = value;
            break;
        }
        if (address.isEmpty())
            address = value;
    }
    // An address of a scheme ("C:\..." is a drive, not a scheme).
    const QUrl url(address);
    if (!url.isValid() || url.scheme().size() < 2)
        return {};
    return address;
}

QString ReadInternetShortcutFile(const QString& path)
{
    QFile file(path);
    // The size is tested before opening, so an oversized file is never loaded; one of exactly
    // 65536 bytes is still read.
    if (file.size() > kLargestShortcut || !file.open(QIODevice::ReadOnly))
        return {};
    return ReadInternetShortcut(file.readAll());
}

CNetRes::CNetRes()
{
    folder = kFolder;
}

CNetRes::~CNetRes() = default;

void CNetRes::Reload()
{
    ListFolder(QStringLiteral("url"));
}

QString CNetRes::Caption(const QString& path) const
{
    // Relies on the path coming from the list, which holds "url" files alone: "news.url" becomes
    // "news".
    return GetFileNameFromPath(path).chopped(4);
}

bool CNetRes::Launch(int index)
{
    if (!HasItem(index))
        return false;
    const QString address = ReadInternetShortcutFile(items[size_t(index)]);
    return !address.isEmpty() && OpenWithDesktop(address);
}
