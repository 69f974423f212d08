#include "exchange/CNetRes.h"

#include "exchange/CTextRes.h"
#include "exchange/FileCards.h"
#include "exchange/ResourceFolders.h"
#include "platform/Paths.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QUrl>

namespace {

constexpr float kCaptionPoints = 9.0f;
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
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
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

CNetRes::CNetRes()
{
    folder = kFolder;
}

CNetRes::~CNetRes() = default;

void CNetRes::Reload()
{
    RemoveAllItems();
    for (const QString& name : ListLibraryFilesByExtension(folder, QStringLiteral("url")))
        items.push_back(FindLibraryFile(JoinPath(folder, name)));
}

void CNetRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    const QString& path = items[size_t(index)];
    const QString caption = GetFileNameFromPath(path).chopped(4);
    DrawCell(g, index, FileCard(path, caption, itemWidth, itemHeight, kCaptionPoints, 5));
}

bool CNetRes::OnMouseDown(int x, int y)
{
    if (!CBaseRes::OnMouseDown(x, y))
        return false;
    if (pressedIndex != -1)
        OpenItem(selected);
    return true;
}

bool CNetRes::OpenItem(int index)
{
    if (!HasItem(index))
        return false;
    QFile file(items[size_t(index)]);
    if (file.size() > kLargestShortcut || !file.open(QIODevice::ReadOnly))
        return false;
    const QString address = ReadInternetShortcut(file.readAll());
    return !address.isEmpty() && OpenWithDesktop(address);
}

void CNetRes::RemoveItem(int index)
{
    if (!HasItem(index))
        return;
    DeleteLibraryFile(items[size_t(index)]);
    CBaseRes::RemoveItem(index);
}
