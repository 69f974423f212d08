#include "exchange/HtmlExport.h"

#include "platform/Gfx.h"

#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kJpegQuality = 100;

// The header and the row of each page; the picture's name is put in where %1 stands.
constexpr char kHeader[] = "<HTML><HEAD><TITLE>DadidIruda \t\t\t\t\t\t Viewer!</TITLE></HEAD><BODY><FONT SIZE = 5 "
                           "\t\t\t\t\t\t ALIGN = CENTER COLOR = RED>DadidIruda</FONT><P><HR></P>";
constexpr char kRow[] = "<table border = 0 width = 100%><tr><td> <a href = %1><img src= %1 width = 200 height "
                        "=120</img></a>  </td></tr></table>\r\n";
constexpr char kFooter[] = "</body></html>";

// The picture's name as a link: its letters percent-encoded, so a name with blanks or letters
// of any language stays one link and the page text stays plain ASCII.
QString LinkName(const QString& picturePath)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(picturePath).fileName()));
}

} // namespace

QString HtmlIndexPath(const QString& chosenPath)
{
    return chosenPath.endsWith(QLatin1String("htm")) ? chosenPath : chosenPath + QStringLiteral(".htm");
}

QString HtmlPicturePath(const QString& indexPath, int index)
{
    const QFileInfo page(indexPath);
    QString stem = indexPath;
    stem.chop(page.fileName().size() - page.completeBaseName().size()); // ".htm"
    return QStringLiteral("%1-%2.jpg").arg(stem).arg(index, 2, 10, QLatin1Char('0'));
}

QByteArray HtmlIndexText(const QString& indexPath, int count)
{
    QString text = QString::fromLatin1(kHeader);
    for (int i = 0; i < count; ++i)
        text += QString::fromLatin1(kRow).arg(LinkName(HtmlPicturePath(indexPath, i)));
    text += QString::fromLatin1(kFooter);
    return text.toLatin1();
}

HtmlPagesWriter::HtmlPagesWriter(const QString& chosenPath) : indexPath(HtmlIndexPath(chosenPath)) {}

bool HtmlPagesWriter::Begin(int pages)
{
    count = pages;
    return !indexPath.isEmpty();
}

bool HtmlPagesWriter::Write(const ExportedPage& page)
{
    QByteArray bytes;
    return EncodeImage(page.picture, QStringLiteral("image/jpeg"), bytes, kJpegQuality)
        && files.Add(HtmlPicturePath(indexPath, page.index), bytes);
}

bool HtmlPagesWriter::End(bool complete)
{
    // The index last: a page that shows links only once its pictures are there.
    if (!complete || !files.Add(indexPath, HtmlIndexText(indexPath, count))) {
        files.Discard();
        return false;
    }
    return files.Commit();
}
