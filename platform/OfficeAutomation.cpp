/*
 * Turns a list of picture files into a word-processor document or a slide show by building flat
 * OpenDocument XML in memory and having it converted. Both exports take the same path:
 * StartDocument opens the root, PageLayout and MasterPage set up the page, each readable picture
 * becomes one page, and Convert saves the XML in a temporary folder and runs the conversion. The
 * helpers share one QXmlStreamWriter, so the order of calls is the order of elements. The editing
 * queries and macro calls just answer false.
 */
#include "platform/OfficeAutomation.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace {

constexpr char kOffice[] = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr char kStyle[] = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr char kText[] = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr char kDraw[] = "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
constexpr char kFo[] = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr char kSvg[] = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr char kPresentation[] = "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0";

// A landscape A4 page with 1 cm margins; the picture keeps a little height spare so that it
// never pushes its paragraph onto a page of its own.
constexpr double kPageWidthCm = 29.7, kPageHeightCm = 21.0, kMarginCm = 1.0;
constexpr double kPictureWidthCm = kPageWidthCm - 2 * kMarginCm;
constexpr double kPictureHeightCm = kPageHeightCm - 2 * kMarginCm - 0.6;

// An empty size marks a picture that could not be read; both exports skip it.
struct Picture {
    QByteArray bytes;
    QSize size;
};

// The file's bytes are kept for embedding unchanged; QImageReader is asked only for the pixel
// size. A file whose size it cannot tell counts as unreadable.
Picture ReadPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Picture picture{file.readAll(), {}};
    QBuffer buffer(&picture.bytes);
    picture.size = QImageReader(&buffer).size();
    return picture.size.isEmpty() ? Picture{} : picture;
}

// QString::number always uses the C locale, so the XML gets a decimal point: 29.7 with "cm"
// becomes "29.700cm".
QString Length(double value, const char* unit)
{
    return QString::number(value, 'f', 3) + QLatin1String(unit);
}

// Leaves the root element open for the caller to fill; writeEndDocument closes it.
void StartDocument(QXmlStreamWriter& xml, const char* mimetype)
{
    xml.writeStartDocument();
    // Namespaces written before the first start tag are declared on that tag, so the whole
    // document shares these prefixes; the writer would otherwise make up its own.
    xml.writeNamespace(QLatin1String(kOffice), QStringLiteral("office"));
    xml.writeNamespace(QLatin1String(kStyle), QStringLiteral("style"));
    xml.writeNamespace(QLatin1String(kText), QStringLiteral("text"));
    xml.writeNamespace(QLatin1String(kDraw), QStringLiteral("draw"));
    xml.writeNamespace(QLatin1String(kFo), QStringLiteral("fo"));
    xml.writeNamespace(QLatin1String(kSvg), QStringLiteral("svg"));
    xml.writeNamespace(QLatin1String(kPresentation), QStringLiteral("presentation"));
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("document"));
    xml.writeAttribute(QLatin1String(kOffice), QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeAttribute(QLatin1String(kOffice), QStringLiteral("mimetype"), QLatin1String(mimetype));
}

// Must be called inside an open automatic-styles element. The name "Layout" is what MasterPage
// refers to.
void PageLayout(QXmlStreamWriter& xml, const QString& width, const QString& height, const QString& margin)
{
    xml.writeStartElement(QLatin1String(kStyle), QStringLiteral("page-layout"));
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("name"), QStringLiteral("Layout"));
    // The attributes that follow belong to this empty element, which needs no end call; the
    // writeEndElement below closes page-layout.
    xml.writeEmptyElement(QLatin1String(kStyle), QStringLiteral("page-layout-properties"));
    xml.writeAttribute(QLatin1String(kFo), QStringLiteral("page-width"), width);
    xml.writeAttribute(QLatin1String(kFo), QStringLiteral("page-height"), height);
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("print-orientation"), QStringLiteral("landscape"));
    for (const char* side : {"margin-top", "margin-bottom", "margin-left", "margin-right"})
        xml.writeAttribute(QLatin1String(kFo), QLatin1String(side), margin);
    xml.writeEndElement();
}

// Ties the layout to pages under the name "Standard". It comes after automatic-styles and before
// body, the order OpenDocument sets.
void MasterPage(QXmlStreamWriter& xml)
{
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("master-styles"));
    xml.writeEmptyElement(QLatin1String(kStyle), QStringLiteral("master-page"));
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("name"), QStringLiteral("Standard"));
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("page-layout-name"), QStringLiteral("Layout"));
    xml.writeEndElement();
}

// The picture embedded in the frame being written.
void Image(QXmlStreamWriter& xml, const Picture& picture)
{
    xml.writeStartElement(QLatin1String(kDraw), QStringLiteral("image"));
    xml.writeTextElement(QLatin1String(kOffice), QStringLiteral("binary-data"), QString::fromLatin1(picture.bytes.toBase64()));
    xml.writeEndElement();
}

void ParagraphStyle(QXmlStreamWriter& xml, const QString& name, bool newPage)
{
    xml.writeStartElement(QLatin1String(kStyle), QStringLiteral("style"));
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("name"), name);
    xml.writeAttribute(QLatin1String(kStyle), QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(QLatin1String(kStyle), QStringLiteral("paragraph-properties"));
    xml.writeAttribute(QLatin1String(kFo), QStringLiteral("text-align"), QStringLiteral("center"));
    // Only the style for later pictures breaks the page, so each of them starts a new page and
    // none is left empty before the first.
    if (newPage)
        xml.writeAttribute(QLatin1String(kFo), QStringLiteral("break-before"), QStringLiteral("page"));
    xml.writeEndElement();
}

// The flat document converted into the format and written to path.
OfficeRun Convert(const QByteArray& flat, const char* extension, const QString& format, const QString& path,
                  int timeoutMs, const OfficeStop& stop)
{
    // QTemporaryDir deletes the folder when this function returns, whatever the outcome, so source
    // is there only for the length of the conversion call.
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("build-XXXXXX")));
    const QString source = work.filePath(QStringLiteral("document.") + QLatin1String(extension));
    if (!work.isValid() || !WriteFileAtomically(source, flat))
        return OfficeRun::kFailed;
    return RunOfficeConversion(source, format, path, timeoutMs, stop);
}

} // namespace

bool IsWordEditing()
{
    return false;
}

bool IsExcelEditing()
{
    return false;
}

bool RunWordMacro(const QString&)
{
    return false;
}

bool RunExcelMacro(const QString&, const QString&, const QString&)
{
    return false;
}

// A picture that cannot be read is left out; with none left the function fails before any
// conversion starts, so path is not touched.
OfficeRun ExportWordDocument(const QStringList& pictures, const QString& path, WordFormat format, int timeoutMs,
                             const OfficeStop& stop)
{
    QByteArray flat;
    QXmlStreamWriter xml(&flat);
    StartDocument(xml, "application/vnd.oasis.opendocument.text");
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("automatic-styles"));
    PageLayout(xml, Length(kPageWidthCm, "cm"), Length(kPageHeightCm, "cm"), Length(kMarginCm, "cm"));
    ParagraphStyle(xml, QStringLiteral("First"), false);
    ParagraphStyle(xml, QStringLiteral("Next"), true);
    xml.writeEndElement();
    MasterPage(xml);
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("body"));
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("text"));
    int pages = 0;
    for (const QString& file : pictures) {
        const Picture picture = ReadPicture(file);
        if (picture.size.isEmpty())
            continue;
        // The tighter side sets the scale, and small pictures are enlarged too. For 1920 x 1080
        // pixels the width allows 0.01443 cm per pixel and the height 0.01704, so the picture
        // becomes 27.700 x 15.581 cm.
        const double scale = std::min(kPictureWidthCm / picture.size.width(), kPictureHeightCm / picture.size.height());
        xml.writeStartElement(QLatin1String(kText), QStringLiteral("p"));
        // pages counts pictures written, not list positions, so the first readable one gets
        // "First" even when earlier files were skipped.
        xml.writeAttribute(QLatin1String(kText), QStringLiteral("style-name"), pages ? QStringLiteral("Next") : QStringLiteral("First"));
        xml.writeStartElement(QLatin1String(kDraw), QStringLiteral("frame"));
        // Anchored as a character, the frame flows in its paragraph, so the style's centring
        // applies to it.
        xml.writeAttribute(QLatin1String(kText), QStringLiteral("anchor-type"), QStringLiteral("as-char"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("width"), Length(picture.size.width() * scale, "cm"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("height"), Length(picture.size.height() * scale, "cm"));
        Image(xml, picture);
        xml.writeEndElement();
        xml.writeEndElement();
        ++pages;
    }
    // Closes every element still open: text, body and the root. It must come before flat is used.
    xml.writeEndDocument();
    if (pages == 0)
        return OfficeRun::kFailed;
    const QString filter = format == WordFormat::kDoc ? QStringLiteral("doc:MS Word 97") : QStringLiteral("docx:MS Word 2007 XML");
    return Convert(flat, "fodt", filter, path, timeoutMs, stop);
}

// rw and rh are picture pixels per slide point; the larger one decides, so the whole picture fits
// with its proportions kept. On a 720 x 540 slide, 1000 x 500 gives rw 1.389 and rh 0.926: full
// width, height 360, top 270 - 180 = 90. A 600 x 900 picture fills the height instead: width 360,
// left 360 - 180 = 180. All sizes must be above zero.
SlidePlace PlacePictureOnSlide(double w, double h, double sw, double sh)
{
    const double rw = w / sw, rh = h / sh;
    if (rh <= rw)
        return {0.0, 270.0 - h / (2.0 * rw), sw, h / rw};
    return {360.0 - w / (2.0 * rh), 0.0, w / rh, sh};
}

OfficeRun ImagesToPowerPoint(const QStringList& pictures, const QString& path, SlidesFormat format, int timeoutMs,
                             const OfficeStop& stop)
{
    QByteArray flat;
    QXmlStreamWriter xml(&flat);
    StartDocument(xml, "application/vnd.oasis.opendocument.presentation");
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("automatic-styles"));
    PageLayout(xml, Length(kSlideWidth, "pt"), Length(kSlideHeight, "pt"), QStringLiteral("0pt"));
    xml.writeEndElement();
    MasterPage(xml);
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("body"));
    xml.writeStartElement(QLatin1String(kOffice), QStringLiteral("presentation"));
    int slides = 0;
    for (const QString& file : pictures) {
        const Picture picture = ReadPicture(file);
        if (picture.size.isEmpty())
            continue; // a picture that cannot be loaded is skipped
        const SlidePlace place = PlacePictureOnSlide(picture.size.width(), picture.size.height(), kSlideWidth, kSlideHeight);
        xml.writeStartElement(QLatin1String(kDraw), QStringLiteral("page"));
        // The number rises only for a picture that is placed, so slide names run on without gaps.
        xml.writeAttribute(QLatin1String(kDraw), QStringLiteral("name"), QStringLiteral("Slide %1").arg(++slides));
        xml.writeAttribute(QLatin1String(kDraw), QStringLiteral("master-page-name"), QStringLiteral("Standard"));
        xml.writeStartElement(QLatin1String(kDraw), QStringLiteral("frame"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("x"), Length(place.left, "pt"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("y"), Length(place.top, "pt"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("width"), Length(place.width, "pt"));
        xml.writeAttribute(QLatin1String(kSvg), QStringLiteral("height"), Length(place.height, "pt"));
        Image(xml, picture);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    if (slides == 0)
        return OfficeRun::kFailed;
    const QString filter = format == SlidesFormat::kPpt ? QStringLiteral("ppt:MS PowerPoint 97")
                                                        : QStringLiteral("pptx:Impress MS PowerPoint 2007 XML");
    // The extension has to match the mimetype given to StartDocument: a flat presentation here, a
    // flat text ("fodt") in the Word export.
    return Convert(flat, "fodp", filter, path, timeoutMs, stop);
}
