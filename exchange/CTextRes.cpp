/*
 * Shows a text file's lines as cards and turns the selected one into a text drag. Reload finds the
 * file, LoadLines reads it, and ReadTextResourceLines decodes and splits it into the items that
 * DrawItem and BeginDrag use by index.
 */
#include "exchange/CTextRes.h"

#include "exchange/ResourceFolders.h"
#include "platform/Gfx.h"
#include "platform/SkinDraw.h"
#include "platform/TextCodecs.h"
#include "platform/Utilities.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace {

constexpr float kCardPoints = 9.0f;
constexpr float kDragPoints = 16.0f;
constexpr int kLargestDragPicture = 4096;

// The byte-order mark is cut off before decoding, so it does not become part of the first card.
QString DecodeTextResource(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return DecodeGbk(bytes);
}

} // namespace

// An empty line inside the text becomes an empty card: a, CR LF, CR LF, b, LF gives "a", "" and
// "b".
QStringList ReadTextResourceLines(const QByteArray& bytes)
{
    const QString text = DecodeTextResource(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF is one line end; without this step the LF would add an empty card.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

CTextRes::CTextRes()
{
    folder = kDefaultFile;
}

CTextRes::~CTextRes() = default;

void CTextRes::SetRect(int left, int top, int right, int bottom)
{
    Place(left, top, right, bottom, kCardWidth);
}

void CTextRes::Reload()
{
    // The longer name is kept in folder, so a second Reload does not add the ending again.
    if (!folder.endsWith(QLatin1String(".txt")))
        folder += QStringLiteral(".txt");
    const QString path = FindLibraryFile(folder);
    if (QFileInfo(path).isFile())
        LoadLines(path);
}

void CTextRes::LoadLines(const QString& path)
{
    // The old lines go before the file is opened, so a failed open leaves no cards; Reload's
    // isFile test is what keeps them when the file is missing.
    RemoveAllItems();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : ReadTextResourceLines(file.readAll()))
        items.push_back(line);
}

void CTextRes::DrawItem(QPainter& g, int index)
{
    if (!HasItem(index))
        return;
    QImage card(itemWidth, itemHeight, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        DrawTextInRectAtSize(p, 0xFF000000, items[size_t(index)], kCardPoints,
                             CRect(2, 2, itemWidth - 5, itemHeight - 5), false);
    }
    DrawCell(g, index, card);
}

void CTextRes::BeginDrag()
{
    if (!HasItem(selected) || !sink)
        return;
    const QString& line = items[size_t(selected)];
    const QSizeF size = MeasureText(PointFont(QStringLiteral("Tahoma"), kDragPoints), line);
    // A very long line is cut off in its picture, not made into one of gigabytes.
    const int w = std::clamp(int(std::ceil(std::min(size.width(), 1e6))) + 2, 1, kLargestDragPicture);
    const int h = std::clamp(int(std::ceil(std::min(size.height(), 1e6))), 1, kLargestDragPicture);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        DrawTextInRectAtSize(p, 0xFF000000, line, kDragPoints, CRect(0, 0, w, h), true);
    }
    sink->StartDrag(kDragText, picture, DragValue{line, nullptr});
}
