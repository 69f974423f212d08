/*
 * Spells out flat ODF documents as strings and has them converted to other formats, so that tests
 * need no stored office files. The three Flat functions share one root element and differ in the
 * body they add. MakeOfficeFixture takes such bytes to a file in the wanted format, and
 * PdfPageCount measures a resulting PDF.
 */
#include "tests/OfficeFixtures.h"

#include "platform/OfficeRunner.h"
#include "tests/TestSupport.h"

#include <QFileInfo>
#include <poppler-qt6.h>

namespace {

// Stops inside the root element's start tag: each user must add its office:mimetype attribute and
// the closing bracket.
const QByteArray kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\"";

// Belongs inside office:automatic-styles; the text spans refer to it by the name Big.
const QByteArray kBigText =
    "<style:style style:name=\"Big\" style:family=\"text\">"
    "<style:text-properties fo:font-size=\"40pt\" fo:font-weight=\"bold\" fo:color=\"#000000\"/></style:style>";

} // namespace

// Page breaks come from the paragraph style Next, which breaks before its paragraph. The first
// paragraph goes without it: for 3 pages, only paragraphs 2 and 3 carry the style.
QByteArray FlatText(int pages)
{
    QByteArray xml = kHead + " office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                             "<office:automatic-styles>" + kBigText +
                     "<style:style style:name=\"Next\" style:family=\"paragraph\">"
                     "<style:paragraph-properties fo:break-before=\"page\"/></style:style>"
                     "</office:automatic-styles><office:body><office:text>";
    for (int i = 1; i <= pages; ++i)
        xml += QByteArray("<text:p") + (i > 1 ? " text:style-name=\"Next\"" : "") +
               "><text:span text:style-name=\"Big\">Page " + QByteArray::number(i) + " of the lesson</text:span></text:p>";
    return xml + "</office:text></office:body></office:document>";
}

// The slide's number appears both in the page name and in the visible title, so a rendered slide
// can be told from its neighbours.
QByteArray FlatPresentation(int slides)
{
    QByteArray xml = kHead + " office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
                             "<office:automatic-styles>" + kBigText +
                     "</office:automatic-styles><office:body><office:presentation>";
    for (int i = 1; i <= slides; ++i)
        xml += "<draw:page draw:name=\"Slide " + QByteArray::number(i) +
               "\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"4cm\"><draw:text-box>"
               "<text:p><text:span text:style-name=\"Big\">Slide " + QByteArray::number(i) +
               "</text:span></text:p></draw:text-box></draw:frame></draw:page>";
    return xml + "</office:presentation></office:body></office:document>";
}

QByteArray FlatSpreadsheet(int sheets)
{
    // No automatic styles here, as the cells use none.
    QByteArray xml = kHead + " office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                             "<office:body><office:spreadsheet>";
    for (int i = 1; i <= sheets; ++i) {
        xml += "<table:table table:name=\"Sheet" + QByteArray::number(i) + "\">";
        // The second column differs from sheet to sheet: sheet 2 shows 200 to 204 beside Row 0 to
        // Row 4. The cells declare no value type, so these figures are plain text.
        for (int row = 0; row < 5; ++row)
            xml += "<table:table-row><table:table-cell><text:p>Row " + QByteArray::number(row) +
                   "</text:p></table:table-cell><table:table-cell><text:p>" + QByteArray::number(i * 100 + row) +
                   "</text:p></table:table-cell></table:table-row>";
        xml += "</table:table>";
    }
    return xml + "</office:spreadsheet></office:body></office:document>";
}

bool MakeOfficeFixture(const QByteArray& flat, const char* flatExtension, const QString& format, const QString& path)
{
    // The source name is built on the full target name, so lesson.docx with the extension fodt
    // gives lesson.docx.flat.fodt and the two can't collide. Nothing here removes it afterwards.
    const QString source = path + QStringLiteral(".flat.") + QLatin1String(flatExtension);
    // The conversion is started only once the source has been written in full.
    return WriteFileBytes(source, flat) && RunOfficeConversion(source, format, path, 120000) == OfficeRun::kOk;
}

int PdfPageCount(const QString& path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A document that loads but is still locked by a password counts as unreadable too.
    return document && !document->isLocked() ? document->numPages() : -1;
}
