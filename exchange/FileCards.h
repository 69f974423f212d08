#pragma once
// The card a library file is shown as when it is no picture: its icon over its caption on
// white. The web links, the tools and the custom resources' other files share it.

#include <QImage>
#include <QString>

// The file's icon from the desktop's icon theme (a desktop entry's own icon first); where
// the theme has none, the library's own icon for a web link, a tool or any other file. Null
// when there is none at all.
QImage FileIcon(const QString& path, int size);
// A card of width x height: the icon (height - 30 px square) centred 5 px from the top, the
// caption centred below it in black at `points` from captionLeft to the right edge.
QImage FileCard(const QString& path, const QString& caption, int width, int height, float points, int captionLeft);
