/*
 * Checks that loading a picture either gives an image or names the reason for refusing it. The
 * inputs are made here: a saved PNG, plain text, a PNG built chunk by chunk with a false size, and
 * a bare EMF header. For metafiles a shell script named soffice stands in for LibreOffice, in a
 * folder that is the whole PATH, and records the command line it was given. That test goes from no
 * converter to a working one and then to one that hangs, each step relying on the files left by
 * the step before.
 */
#include "platform/PictureFiles.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The smallest EMF header the content test knows: record type 1, " EMF" at offset 40.
QByteArray EmfHeader()
{
    QByteArray bytes(88, '\0');
    bytes[0] = 1;
    // The record's size, equal to the length of the array. Both 1 and 88 fit the low byte of their
    // little-endian fields, so one byte each is enough.
    bytes[4] = 88;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// The CRC-32 that PNG chunks carry, computed bit by bit. The term 0u - (crc & 1u) is all ones when
// the low bit is set and 0 otherwise, so the polynomial is mixed in only for a set bit.
uint32_t Crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a char of 0x80 or more could be sign-extended and change the upper bits
        // of the sum.
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length covers the data alone, while the checksum covers the type and the data; both are
// stored big-endian.
QByteArray PngChunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray length(4, '\0'), crc(4, '\0');
    qToBigEndian<uint32_t>(uint32_t(data.size()), length.data());
    qToBigEndian<uint32_t>(Crc32(body), crc.data());
    return length + body + crc;
}

// A PNG whose header claims width x height pixels, with only a few bytes of pixels behind it.
QByteArray PngClaiming(uint32_t width, uint32_t height)
{
    QByteArray header(13, '\0');
    qToBigEndian<uint32_t>(width, header.data());
    qToBigEndian<uint32_t>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // qCompress puts a four-byte length in front of its output, which a PNG must not contain.
    const QByteArray pixels = qCompress(QByteArray(10, '\0')).mid(4); // the zlib stream alone
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", pixels)
        + PngChunk("IEND", {});
}

// PATH points at a folder of our own for the test's life.
class ScopedPath {
public:
    // The old value is saved before the body changes PATH. The folder replaces PATH instead of
    // being added to it, so a LibreOffice installed on the machine is not found through it.
    explicit ScopedPath(const QString& folder) : old(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder)); }
    ~ScopedPath() { qputenv("PATH", old); }

private:
    QByteArray old;
};

// A failed ASSERT leaves only this helper, not the calling test. The file needs the execute
// permission to be started as a program.
void WriteScript(const QString& path, const QByteArray& body)
{
    ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\n" + body));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(PictureFiles, DecodesPicturesAndRefusesWhatIsNoneOrTooLarge)
{
    QTemporaryDir temp;
    const QString png = JoinPath(temp.path(), QStringLiteral("a.png"));
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(png));
    const LoadedPicture loaded = LoadPictureFile(png);
    EXPECT_EQ(loaded.problem, PictureProblem::None);
    EXPECT_EQ(loaded.image.size(), QSize(30, 20));

    const QString text = JoinPath(temp.path(), QStringLiteral("b.png"));
    WriteFileBytes(text, "words, not pixels");
    const QString huge = JoinPath(temp.path(), QStringLiteral("c.png"));
    // At four bytes a pixel this would take 3.6 GB, though the file itself is tiny.
    WriteFileBytes(huge, PngClaiming(30000, 30000));
    struct Case { const char* what; QString path; PictureProblem problem; };
    const Case cases[] = {
        {"no file", JoinPath(temp.path(), QStringLiteral("missing.png")), PictureProblem::NotAPicture},
        {"no path", QString(), PictureProblem::NotAPicture},
        {"text under a picture's name", text, PictureProblem::NotAPicture},
        {"a header claiming 900 million pixels", huge, PictureProblem::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedPicture refused = LoadPictureFile(c.path);
        EXPECT_TRUE(refused.image.isNull());
        EXPECT_EQ(refused.problem, c.problem);
    }
}

TEST(PictureFiles, MetafilesGoThroughTheConverterWithOurOwnNamesAndProfile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(QDir().mkpath(JoinPath(temp.path(), QStringLiteral("tmp"))));
    SetTempFolderForTests(JoinPath(temp.path(), QStringLiteral("tmp")));
    const QString bin = JoinPath(temp.path(), QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // A name that would read as an option if it reached the converter's command line.
    const QString emf = JoinPath(temp.path(), QStringLiteral("--outdir evil.emf"));
    WriteFileBytes(emf, EmfHeader());
    ASSERT_TRUE(IsMetafile(emf));

    {
        // The folder is still empty here, so the search of PATH finds nothing.
        ScopedPath path(bin);
        EXPECT_TRUE(FindMetafileConverter().isEmpty());
        const LoadedPicture none = LoadPictureFile(emf);
        EXPECT_EQ(none.problem, PictureProblem::NoConverter);
    }

    // A stand-in converter: it records its arguments and writes the PNG where it is asked.
    const QString png = JoinPath(temp.path(), QStringLiteral("converted.png"));
    QImage picture(12, 9, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 128, 255));
    ASSERT_TRUE(picture.save(png));
    const QString args = JoinPath(temp.path(), QStringLiteral("args"));
    // The script writes one argument a line, then shifts until only the last is left, noting the
    // value after --outdir on the way. From that last argument it cuts the folder and the
    // extension, so document.emf becomes document.png in the output folder. cp is called by its
    // full path because PATH holds only this folder.
    WriteScript(JoinPath(bin, QStringLiteral("soffice")),
                "for a in \"$@\"; do echo \"$a\"; done > '" + QFile::encodeName(args) + "'\n"
                "while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=$2; shift; done\n"
                "name=${1##*/}; /bin/cp '" + QFile::encodeName(png) + "' \"$out/${name%.*}.png\"\n");
    {
        ScopedPath path(bin);
        const LoadedPicture converted = LoadPictureFile(emf);
        EXPECT_EQ(converted.problem, PictureProblem::None);
        EXPECT_EQ(converted.image.size(), QSize(12, 9));
    }
    const QStringList given = QString::fromUtf8(ReadFileBytes(args)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(given.size(), 6);
    EXPECT_TRUE(given.contains(QStringLiteral("--headless")));
    const int convert = int(given.indexOf(QStringLiteral("--convert-to")));
    ASSERT_GE(convert, 0);
    EXPECT_EQ(given.value(convert + 1), QStringLiteral("png"));
    // A profile of its own inside the private temporary folder, and our own input name.
    const QString profile = given.filter(QStringLiteral("-env:UserInstallation=file://")).value(0);
    EXPECT_TRUE(profile.contains(JoinPath(temp.path(), QStringLiteral("tmp"))));
    EXPECT_TRUE(given.last().endsWith(QStringLiteral("/document.emf")));
    EXPECT_FALSE(given.join(u' ').contains(QStringLiteral("evil")));

    // A converter that does not finish in time is stopped and the picture refused.
    WriteScript(JoinPath(bin, QStringLiteral("soffice")), "exec /bin/sleep 20\n");
    {
        ScopedPath path(bin);
        EXPECT_EQ(LoadPictureFile(emf, 300).problem, PictureProblem::ConversionFailed);
    }
    SetTempFolderForTests(QString());
}
