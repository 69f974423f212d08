/*
 * Checks that ConvertDocument turns a PDF or an office document into one JPEG per page, named from
 * the target: temp.jpg, then temp(2).jpg and temp(3).jpg. The inputs are made in a temporary
 * folder, PDFs with QPdfWriter and the text document with libarchive, so no sample files are
 * needed. A result of 0 means success, and a cancelled or failed conversion must leave no picture
 * at the target. Pictures are judged by their shares of light and dark pixels, since exact pixels
 * depend on the renderer.
 */
#include "board/ConvertDocument.h"

#include "platform/ConvertAgent.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A real two-page ODF text document, packed as its format asks (the "mimetype" entry first,
// uncompressed; the others are stored too, which the format allows).
bool WriteTwoPageOdt(const QString& path)
{
    const QByteArray mimetype = "application/vnd.oasis.opendocument.text";
    const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The paragraph style "Next" breaks the page before its paragraph, so two short paragraphs
    // make exactly two pages. The office test counts on that number.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">"
        "<office:automatic-styles><style:style style:name=\"Next\" style:family=\"paragraph\">"
        "<style:paragraph-properties fo:break-before=\"page\"/></style:style></office:automatic-styles>"
        "<office:body><office:text><text:p>First page of the lesson</text:p>"
        "<text:p text:style-name=\"Next\">Second page of the lesson</text:p></office:text></office:body>"
        "</office:document-content>";

    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    archive_write_set_format_option(zip, "zip", "compression", "store");
    if (archive_write_open_filename(zip, path.toLocal8Bit().constData()) != ARCHIVE_OK) {
        archive_write_free(zip);
        return false;
    }
    bool ok = true;
    // The loop writes the entries in this order, so "mimetype" has to stay first. The pairs hold
    // pointers to the arrays above, which must outlive the loop.
    const std::pair<const char*, const QByteArray*> entries[] = {
        {"mimetype", &mimetype}, {"META-INF/manifest.xml", &manifest}, {"content.xml", &content}};
    for (const auto& [name, bytes] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name);
        archive_entry_set_size(entry, bytes->size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // After a first failure the && chain skips further writes, while each entry is still freed
        // below. archive_write_data returns the number of bytes taken, so a short write counts as
        // a failure too.
        ok = ok && archive_write_header(zip, entry) == ARCHIVE_OK &&
             archive_write_data(zip, bytes->constData(), size_t(bytes->size())) == bytes->size();

        archive_entry_free(entry);
    }
    // Close stands before ok so that it runs even after a failed entry. It writes the zip's
    // directory, so a failure here also spoils the file.
    ok = archive_write_close(zip) == ARCHIVE_OK && ok;
    archive_write_free(zip);
    return ok;
}

// Share of the picture that is nearly white, and whether anything dark (text) is on it.
void ExpectPaperWithText(const QString& path)
{
    SCOPED_TRACE(path.toStdString());
    // QImage is null for a missing file as well as for an undecodable one, so the next check also
    // proves that the picture was written.
    const QImage page(path);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.height(), page.width()); // an upright page
    EXPECT_GT(ColorShare(page, page.rect(), qRgb(255, 255, 255), 20), 0.9);
    EXPECT_GT(ColorShare(page, page.rect(), qRgb(0, 0, 0), 100), 0.0);
}

} // namespace

TEST(ConvertDocument, PdfPagesBecomePicturesNamedForTheImporter)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slides.pdf"));
    {
        // The painter and the writer live in this block alone: their destructors finish the PDF,
        // and the conversion must not read it earlier.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter g(&writer);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                writer.newPage();
            // At QPdfWriter's default 1200 dpi an A4 page is about 9900 by 14000 dots. The band
            // covers under 2 percent of it, which leaves the white share above the 0.9 that is
            // asked for.
            g.fillRect(QRect(0, 0, 3000, 800), Qt::black); // a dark band at the top of each page
        }
    }
    const QString target = dir.filePath(QStringLiteral("out/temp.jpg"));
    QDir().mkpath(QFileInfo(target).path());
    ASSERT_EQ(ConvertDocument(pdf, target), 0);
    for (const QString& name : {QStringLiteral("temp.jpg"), QStringLiteral("temp(2).jpg"), QStringLiteral("temp(3).jpg")})
        ExpectPaperWithText(dir.filePath(QStringLiteral("out/") + name));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out/temp(4).jpg"))));
}

TEST(ConvertDocument, AConversionStoppedHalfwayLeavesNoPicture)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slides.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter g(&writer);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                writer.newPage();
            g.fillRect(QRect(0, 0, 3000, 800), Qt::black);
        }
    }
    const QString target = dir.filePath(QStringLiteral("temp.jpg"));
    std::vector<double> told;
    // Notes each progress value and returns false on the third call, when told holds three values;
    // false asks the conversion to stop.
    const ConvertProgress stopAtThird = [&](double done) {
        told.push_back(done);
        return told.size() < 3;
    };
    EXPECT_EQ(ConvertDocument(pdf, target, stopAtThird), CConvertAgent::kCancelled);
    // Progress is told before each page as pages done out of three, so the call that stops the
    // work comes at 2/3.
    EXPECT_EQ(told, (std::vector<double>{0.0, 1.0 / 3, 2.0 / 3}));
    // Two pages were reported done by then, yet their pictures must be gone as well.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.jpg")}, QDir::Files), QStringList());
}

TEST(ConvertDocument, OfficeDocumentConvertsToPagePictures)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs it)";
    QTemporaryDir dir;
    const QString odt = dir.filePath(QStringLiteral("-lesson.odt")); // a name like an option
    ASSERT_TRUE(WriteTwoPageOdt(odt));
    const QString target = dir.filePath(QStringLiteral("temp.jpg"));
    ASSERT_EQ(ConvertDocument(odt, target), 0);
    ExpectPaperWithText(target);
    ExpectPaperWithText(dir.filePath(QStringLiteral("temp(2).jpg")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("temp(3).jpg"))));
}

TEST(ConvertDocument, WhatCannotBeConvertedWritesNothing)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("temp.jpg"));
    const QString brokenPdf = dir.filePath(QStringLiteral("broken.pdf"));
    // The file starts like a PDF but has no objects or page tree, so it gets past a look at its
    // first bytes and fails on opening.
    ASSERT_TRUE(WriteFileBytes(brokenPdf, "%PDF-1.4 this is no document"));
    EXPECT_NE(ConvertDocument(dir.filePath(QStringLiteral("missing.docx")), target), 0);
    EXPECT_NE(ConvertDocument(brokenPdf, target), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
}
