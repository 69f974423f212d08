/*
 * Draws cards for library files and finds their icons. The icon search falls through from a
 * desktop entry's own icon to the theme's icon for the file type and then to a picture file of the
 * program. Finished cards stay in a static cache, so the search and the painting run only for a
 * key that is new or was evicted.
 */
#include "exchange/FileCards.h"

#include "exchange/ResourcePanelLayout.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QCache>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QSettings>

namespace {

QString IconFile(const QString& name)
{
    return JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + name);
}

// A desktop entry's "Icon=": a theme name or a picture file.
QIcon DesktopEntryIcon(const QString& path)
{
    QSettings entry(path, QSettings::IniFormat);
    const QString icon = entry.value(QStringLiteral("Desktop Entry/Icon")).toString();
    if (icon.isEmpty())
        return {};
    if (icon.startsWith(u'/'))
        return QIcon(icon);
    return QIcon::fromTheme(icon);
}

} // namespace

QImage FileIcon(const QString& path, int size)
{
    const QString extension = GetFileExtension(path);
    QIcon icon;
    if (extension == QLatin1String("desktop"))
        icon = DesktopEntryIcon(path);
    if (icon.isNull()) {
        // MatchExtension goes by the name alone, so the file's contents are not read to find its
        // type.
        const QMimeType kind = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName()));
    }
    if (!icon.isNull()) {
        // An icon that is not null can still render to nothing; the test below then lets the
        // program's own icon step in.
        const QImage themed = icon.pixmap(size, size).toImage();
        if (!themed.isNull())
            return themed;
    }
    const QString own = extension == QLatin1String("url")       ? kResLinkIconFile
                        : extension == QLatin1String("desktop") ? kResToolIconFile
                                                                : kResOtherIconFile;
    return LoadImageFromFile(IconFile(own));
}

QImage FileCard(const QString& path, const QString& caption, int width, int height, float points, int captionLeft)
{
    // Cards are drawn again at every redraw of the panel; an icon from the theme may be a
    // drawing to render, so each card is kept while its file and its size stay the same.
    static QCache<QString, QImage> kept(256);
    // The modification time is in the key, so a changed file gets a new card; the old one stays
    // until the cache evicts it.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6|%7")
                            .arg(path, QFileInfo(path).lastModified().toString(Qt::ISODateWithMs), caption)
                            .arg(width)
                            .arg(height)
                            .arg(double(points))
                            .arg(captionLeft);
    if (const QImage* card = kept.object(key))
        return *card;
    QImage card(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    QPainter g(&card);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The lowest 30 px are kept for the caption. A card 160 x 120 gets an icon 90 px square at x
    // 35, y 5, and its caption box starts at y 90. At a height of 30 or less no icon is drawn.
    const int s = height - 30;
    if (const QImage icon = FileIcon(path, std::max(1, s)); !icon.isNull() && s > 0)
        g.drawImage(QRect((width - s) / 2, 5, s, s), icon);
    DrawTextInRectAtSize(g, 0xFF000000, caption, points, CRect(captionLeft, s, width, height), true);
    g.end();
    // The cache owns this copy and may delete it on a later insert, so callers get an image by
    // value.
    kept.insert(key, new QImage(card));
    return card;
}
