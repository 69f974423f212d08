/*
 * Pins down the byte format of DataStream and its behaviour on damaged input, embedded files and
 * the disk. Values carry no type tags, so reads must follow the order of the writes; a test that
 * reads from the stream it wrote calls Rewind in between. Integers are little-endian, floats
 * travel as decimal texts in UTF-16, and matrices, pictures, fonts and files start with a byte
 * saying whether they are there. A failed read sets a lasting error that makes later reads give
 * zero. Embedded files are gathered while reading and reach the disk through WriteEmbeddedFiles.
 */
#include "board/DataStream.h"

#include "platform/NumberText.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <random>

TEST(DataStream, WritesTheDocumentedByteEncodings)
{
    struct Case { const char* what; std::function<void(DataStream&)> write; QByteArray bytes; };
    // The six numbers all differ, so a swapped pair in the written order would show.
    const QTransform shear(1, 0.5, 0, 2, 10, -3);
    const StreamFont font{QStringLiteral("A"), 12.0f, 1, 3};
    // 20130923 is 0x01332C6B and is stored lowest byte first, as 6B 2C 33 01. A colour goes the
    // other way, alpha first: 0xFFFF0000 becomes FF FF 00 00. The count before a text counts
    // UTF-16 units and not bytes, so "ab" has count 2 and four bytes.
    const Case cases[] = {
        {"int 20130923", [](DataStream& s) { s.WriteInt(20130923); }, HexBytes("6B 2C 33 01")},
        {"opaque red", [](DataStream& s) { s.WriteColor(0xFFFF0000u); }, HexBytes("FF FF 00 00")},
        {"empty string", [](DataStream& s) { s.WriteString(QString()); }, HexBytes("00 00 00 00")},
        {"string ab", [](DataStream& s) { s.WriteString(QStringLiteral("ab")); }, HexBytes("02 00 00 00 61 00 62 00")},
        {"float 2.0", [](DataStream& s) { s.WriteFloat(2.0f); }, StreamText("2.000000")},
        {"float keeps six decimals", [](DataStream& s) { s.WriteFloat(0.1234567f); }, StreamText("0.123457")},
        {"int text -12", [](DataStream& s) { s.WriteIntText(-12); }, StreamText("-12")},
        {"short", [](DataStream& s) { s.WriteShort(0x1234); }, HexBytes("34 12")},
        {"rect x y w h", [](DataStream& s) { s.WriteRect(QRect(1, 2, 3, 4)); },
         HexBytes("01000000 02000000 03000000 04000000")},
        {"no matrix", [](DataStream& s) { s.WriteMatrix(nullptr); }, HexBytes("00")},
        {"matrix", [&](DataStream& s) { s.WriteMatrix(&shear); },
         HexBytes("01") + StreamText("1.000000") + StreamText("0.500000") + StreamText("0.000000")
             + StreamText("2.000000") + StreamText("10.000000") + StreamText("-3.000000")},
        {"no image", [](DataStream& s) { s.WriteImage(nullptr); }, HexBytes("00")},
        {"font", [&](DataStream& s) { s.WriteFont(&font); },
         HexBytes("01 01000000 4100") + StreamText("12.000000") + HexBytes("01000000 03000000")},
        {"int array", [](DataStream& s) { s.WriteIntArray({7, -1}); }, HexBytes("02000000 07000000 FFFFFFFF")},
        {"blob", [](DataStream& s) { s.WriteBlob(QByteArray("xy")); }, HexBytes("02000000 7879")},
        {"missing file", [](DataStream& s) { s.WriteFile(QStringLiteral("/no/such/file.png")); }, HexBytes("00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataStream s;
        c.write(s);
        // Compared as hex text so that a mismatch prints readable bytes.
        EXPECT_EQ(s.ToByteArray().toHex(' '), c.bytes.toHex(' '));
    }
}

TEST(DataStream, FloatTextsIgnoreTheProcessLocale)
{
    // German uses a decimal comma: a writer that followed the process locale would store
    // "2,000000", and a reader that followed it would stop at the point in "2.000000".
    GermanLocale german;
    if (!german.active)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    DataStream s;
    s.WriteFloat(2.0f).WriteFloat(-1.5f);
    EXPECT_EQ(s.ToByteArray(), StreamText("2.000000") + StreamText("-1.500000"));
    s.Rewind();
    float a = 0, b = 0;
    s.ReadFloat(a).ReadFloat(b);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, -1.5f);
}

TEST(DataStream, FloatTextsReadAsTheRunTimeReadsThem)
{
    GermanLocale german;
    if (!german.active)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    struct Case { const char* text; float value; };
    // Reading stops at the first character that no longer fits a number. "1,500000" gives 1
    // although the comma is the locale's decimal sign, "12.5e2" gives 1250 because an exponent
    // fits, and "--1.000000" has no valid start and gives 0. A value beyond the range, such as
    // 1e400, becomes infinity.
    const Case cases[] = {
        // the writer's own form
        {"2.000000", 2.0f},
        {"-123.456789", -123.456789f},
        {"0.000000", 0.0f},
        {"999999999.999999", 1e9f},
        {"1919.999999", 1919.999999f},
        {"0.100000", 0.1f},
        {"00012.500000", 12.5f},
        // every other form: the longest valid prefix
        {"1.5", 1.5f},
        {"+1.500000", 1.5f},
        {" 1.500000", 1.5f},
        {"1.500000abc", 1.5f},
        {"1.5000001", 1.5000001f},
        {"1,500000", 1.0f},
        {"1.50000x", 1.5f},
        {"12.5e2", 1250.0f},
        {"1234567890.000000", 1234567890.0f},
        {".500000", 0.5f},
        {"-.500000", -0.5f},
        {"1.", 1.0f},
        {"--1.000000", 0.0f},
        {"-", 0.0f},
        {"", 0.0f},
        {"abc", 0.0f},
        {"1e400", INFINITY},
        {"1.000000\u00e9", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        DataStream s;
        s.WriteString(text);
        s.Rewind();
        // Starts at a value no case expects, so a read that leaves the variable alone is noticed.
        float f = -7.0f;
        s.ReadFloat(f);
        EXPECT_EQ(f, c.value);
        // A text without a number gives 0 but is no stream error: its bytes were read in full.
        EXPECT_FALSE(s.Failed());
    }
    // The sign of zero survives both paths.
    for (const char* zero : {"-0.000000", "-0.0"}) {
        DataStream s;
        s.WriteString(QString::fromLatin1(zero));
        s.Rewind();
        float f = 1.0f;
        s.ReadFloat(f);
        // -0.0 compares equal to 0.0, so the sign has to be asked for separately.
        EXPECT_TRUE(f == 0.0f && std::signbit(f)) << zero;
    }
    // Whatever the writer writes reads back as the general reading gives it.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> anywhere(-2e9f, 2e9f), onPage(-100.0f, 4000.0f);
    for (int i = 0; i < 20000; ++i) {
        // Even steps take values of the size found on a page, odd ones values up to 2e9, whose
        // whole part can have ten digits.
        const float written = i % 2 ? anywhere(random) : onPage(random);
        DataStream s;
        s.WriteFloat(written);
        s.Rewind();
        QString text;
        s.ReadString(text);
        s.Rewind();
        float read = 0.0f;
        s.ReadFloat(read);
        // The reference is the general parser's result for the stored text and not the written
        // float, because six decimals already round small values.
        ASSERT_EQ(read, float(ParseDoublePrefix(text))) << text.toStdString();
    }
}

TEST(DataStream, ReadsBackWhatItWrote)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    const QTransform m(0, 1, -1, 0, 5.25, 6);
    const StreamFont font{QStringLiteral("Tahoma"), 20.0f, 2, 3};
    DataStream s;
    // The values have their top bits set or are negative, so a wrong width or a lost sign would
    // change them.
    s.WriteByte(7).WriteShort(0xBEEF).WriteInt(-5).WriteUInt(0xFFFFFFF0u).WriteColor(0x80112233u);
    s.WritePoint({-3, 4}).WriteRectEdges(1, 2, 30, 40).WriteString(QStringLiteral("Tafel \u4E2D"));
    s.WriteFloat(1.5f).WriteIntText(-12).WritePointF({0.25, 100.5}).WriteStringArray({"a", "", "ccc"});
    s.WriteMatrix(&m).WriteImage(&image).WriteFont(&font).WriteFont(nullptr);

    s.Rewind();
    uint8_t b = 0; uint16_t sh = 0; int32_t i = 0; uint32_t u = 0, c = 0;
    QPoint p; int32_t l, t, r, bt; QString str; float f = 0; int32_t it = 0; QPointF pf; QStringList list;
    std::unique_ptr<QTransform> rm; std::unique_ptr<QImage> ri; std::unique_ptr<StreamFont> rf, none;
    s.ReadByte(b).ReadShort(sh).ReadInt(i).ReadUInt(u).ReadColor(c).ReadPoint(p).ReadRectEdges(l, t, r, bt);
    s.ReadString(str).ReadFloat(f).ReadIntText(it).ReadPointF(pf).ReadStringArray(list);
    // Filled beforehand, because the stored null font must delete it; an empty pointer would prove
    // nothing.
    none = std::make_unique<StreamFont>();
    s.ReadMatrix(rm).ReadImage(ri).ReadFont(rf).ReadFont(none);
    ASSERT_FALSE(s.Failed());
    EXPECT_EQ(b, 7); EXPECT_EQ(sh, 0xBEEF); EXPECT_EQ(i, -5); EXPECT_EQ(u, 0xFFFFFFF0u); EXPECT_EQ(c, 0x80112233u);
    EXPECT_EQ(p, QPoint(-3, 4)); EXPECT_EQ(r, 30); EXPECT_EQ(bt, 40);
    EXPECT_EQ(str, QStringLiteral("Tafel \u4E2D"));
    EXPECT_EQ(f, 1.5f); EXPECT_EQ(it, -12); EXPECT_EQ(pf, QPointF(0.25, 100.5));
    EXPECT_EQ(list, QStringList({"a", "", "ccc"}));
    ASSERT_TRUE(rm); EXPECT_EQ(*rm, m);
    ASSERT_TRUE(ri); EXPECT_EQ(ri->size(), QSize(3, 2)); EXPECT_EQ(ri->pixel(1, 1), qRgba(10, 20, 30, 255));
    ASSERT_TRUE(rf); EXPECT_EQ(*rf, font);
    EXPECT_FALSE(none);
    // Each read has taken exactly as many bytes as its write put in; a leftover byte would mean
    // that the two sides disagree.
    EXPECT_EQ(s.BytesLeft(), 0u);
}

TEST(DataStream, ByteZeroDeletesMatrixAndImage)
{
    DataStream s;
    s.WriteByte(0).WriteByte(0);
    s.Rewind();
    // Both pointers start filled, so the checks below show that the zero byte itself empties them.
    auto m = std::make_unique<QTransform>();
    auto img = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32);
    s.ReadMatrix(m).ReadImage(img);
    EXPECT_FALSE(m);
    EXPECT_FALSE(img);
}

TEST(DataStream, ReserveGrowsByTwiceTheRequestAndAtLeastAKilobyte)
{
    DataStream a;
    // Twice 4 is 8, so the minimum of 1024 applies; the 1000 further down gives 2000.
    a.Reserve(4);
    EXPECT_EQ(a.GetCapacity(), 1024u);
    DataStream b;
    b.Reserve(1000);
    EXPECT_EQ(b.GetCapacity(), 2000u);
    // Many small appends stay amortised: the capacity at least doubles each time.
    DataStream c;
    uint32_t grows = 0, last = 0;
    for (int i = 0; i < 1000000; ++i) {
        c.WriteInt(i);
        if (c.GetCapacity() != last) {
            ++grows;
            last = c.GetCapacity();
        }
    }
    // The loop writes 4,000,000 bytes. Plain doubling from 1024 passes that at 4,194,304 after 12
    // steps, so about 13 changes are expected and 20 leaves some room.
    EXPECT_LT(grows, 20u);
}

TEST(DataStream, TruncatedAndHostileStreamsFailCleanly)
{
    struct Case { const char* what; QByteArray bytes; std::function<void(DataStream&)> read; };
    // Most cases promise more than the bytes hold: the cut string claims five characters and has
    // two, the float text claims 16 and has one. A huge or negative count has to be refused before
    // memory is taken for it.
    const Case cases[] = {
        {"int cut short", HexBytes("01 02"), [](DataStream& s) { int32_t v; s.ReadInt(v); EXPECT_EQ(v, 0); }},
        {"string cut mid-way", HexBytes("05000000 6100 6200"), [](DataStream& s) { QString v; s.ReadString(v); EXPECT_TRUE(v.isEmpty()); }},
        {"string count 2^31-1", HexBytes("FFFFFF7F 6100"), [](DataStream& s) { QString v; s.ReadString(v); }},
        {"negative string count", HexBytes("FFFFFFFF"), [](DataStream& s) { QString v; s.ReadString(v); }},
        {"float text too long", HexBytes("10000000 3100"), [](DataStream& s) { float v; s.ReadFloat(v); EXPECT_EQ(v, 0.0f); }},
        {"blob longer than stream", HexBytes("FFFFFFFF 00"), [](DataStream& s) { QByteArray v; s.ReadBlob(v); EXPECT_TRUE(v.isEmpty()); }},
        {"int array count huge", HexBytes("FFFFFF7F 01000000"), [](DataStream& s) { std::vector<int32_t> v; s.ReadIntArray(v); EXPECT_TRUE(v.empty()); }},
        {"string array count huge", HexBytes("FFFFFF7F"), [](DataStream& s) { QStringList v; s.ReadStringArray(v); }},
        {"matrix cut after flag", HexBytes("01"), [](DataStream& s) { std::unique_ptr<QTransform> m; s.ReadMatrix(m); EXPECT_FALSE(m); }},
        {"image that is not PNG", HexBytes("01 03000000 010203"), [](DataStream& s) { std::unique_ptr<QImage> i; s.ReadImage(i); EXPECT_FALSE(i); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataStream s(c.bytes.constData(), uint32_t(c.bytes.size()));
        c.read(s);
        // This case has a complete blob of three bytes that merely does not decode. The stream
        // still stands at the right place behind it, so later reads may go on and Failed stays
        // false.
        if (QByteArray(c.what) != "image that is not PNG") {
            EXPECT_TRUE(s.Failed());
            // sticky: nothing more is read once a read failed
            int32_t after = 99;
            s.ReadInt(after);
            // A read after a failure sets its target to 0 instead of leaving the old 99, so
            // callers don't go on with stale values.
            EXPECT_EQ(after, 0);
        } else {
            EXPECT_FALSE(s.Failed());
        }
    }
}

TEST(DataStream, EmbeddedFilesLandInTheFolderUnderTheirBareName)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(WriteFileBytes(source, "lesson"));
    DataStream s;
    s.WriteFile(source);
    // The first 13 bytes are the flag, the four-byte length 9 of "notes.txt" and its first four
    // characters at two bytes each.
    EXPECT_EQ(s.ToByteArray().left(13), HexBytes("01 09000000 6E006F0074006500"));
    s.Rewind();
    const QString out = dir.filePath(QStringLiteral("out"));
    QString path;
    s.ReadFile(out, path);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("notes.txt"));
    // Two steps up from the file lead to out, so one further folder lies between out and the file.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(), out);
    EXPECT_FALSE(QFile::exists(path)) << "written only once the whole read succeeded";
    // The folder out does not exist yet, so WriteEmbeddedFiles must also create the folders on the
    // path.
    ASSERT_TRUE(WriteEmbeddedFiles(s.TakeEmbeddedFiles()));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("lesson"));
    // Taking the files moves them out of the stream, so a second call has none to give.
    EXPECT_TRUE(s.TakeEmbeddedFiles().empty());
}

TEST(DataStream, PicturesPastTheBudgetOrUndecodableAreKeptAsStored)
{
    QImage small(10, 10, QImage::Format_ARGB32);
    small.fill(0xff2040c0);
    DataStream out;
    out.WriteImage(&small).WriteImage(&small).WriteImage(&small);
    // The layout of a stored picture made by hand, a flag byte and a blob, with content that no
    // decoder accepts.
    out.WriteByte(1).WriteBlob(QByteArray("not a picture"));
    const QByteArray stored = out.ToByteArray();

    DataStream in(stored.constData(), uint32_t(stored.size()));
    // Two pictures use 200 of the 250 pixels, and the 50 left are too few for the third.
    in.SetDecodedPixelBudget(250); // two of the three 100-pixel pictures
    std::unique_ptr<QImage> images[4];
    QByteArray kept[4];
    for (int i = 0; i < 4; ++i)
        in.ReadImage(images[i], &kept[i]);
    ASSERT_FALSE(in.Failed());
    EXPECT_NE(images[0], nullptr);
    EXPECT_NE(images[1], nullptr);
    EXPECT_TRUE(kept[0].isEmpty());
    EXPECT_EQ(images[2], nullptr);
    EXPECT_EQ(images[3], nullptr);
    EXPECT_EQ(kept[3], QByteArray("not a picture"));
    // The two reasons are counted apart: the third picture is over the budget, the fourth cannot
    // be decoded.
    EXPECT_EQ(in.GetPicturesOverBudget(), 1);
    EXPECT_EQ(in.GetUndecodablePictures(), 1);

    // What was not shown goes back out as it came in.
    DataStream again;
    for (int i = 0; i < 4; ++i)
        again.WriteImage(images[i].get(), kept[i]);
    // The first two pictures are encoded anew and the last two go out from their kept bytes.
    // Equality therefore also needs the encoder to give the same bytes for the same pixels.
    EXPECT_EQ(again.ToByteArray(), stored);
    DataStream third(again.ToByteArray().constData(), uint32_t(again.GetSize()));
    std::unique_ptr<QImage> image;
    for (int i = 0; i < 3; ++i)
        third.ReadImage(image);
    ASSERT_NE(image, nullptr) << "the third picture, saved from its stored bytes, still decodes";
    EXPECT_EQ(image->pixel(5, 5), 0xff2040c0u);
}

TEST(DataStream, StoredNamesCannotLeaveTheFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("in"));
    struct Case { QString stored; QString expected; };
    // Slashes and backslashes both separate folders, whatever the platform, and the last part
    // alone is kept. A name with nothing usable behind the separators, such as ".." or "sub/",
    // gives an empty file name.
    const Case cases[] = {
        {QStringLiteral("..\\..\\evil.txt"), QStringLiteral("evil.txt")},
        {QStringLiteral("../../evil2.txt"), QStringLiteral("evil2.txt")},
        {QStringLiteral("C:\\Users\\t\\pic.png"), QStringLiteral("pic.png")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral(""), QString()},
        {QStringLiteral("sub/"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        DataStream s;
        s.WriteByte(1).WriteString(c.stored).WriteBlob(QByteArray("x"));
        s.Rewind();
        // ReadFile must overwrite this even for an unusable name, or the expected empty name would
        // not match.
        QString path = QStringLiteral("unchanged");
        s.ReadFile(folder, path);
        EXPECT_FALSE(s.Failed());
        EXPECT_EQ(QFileInfo(path).fileName(), c.expected);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(), folder);
        }
        EXPECT_TRUE(WriteEmbeddedFiles(s.TakeEmbeddedFiles()));
    }
    // From the folder inside in, two steps up end in dir itself, which is where a name with its
    // dots left in would have put the file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil2.txt"))));
}

TEST(DataStream, SaveReplacesTheFileWholeOrNotAtAll)
{
    QTemporaryDir dir;
    // The folders deep/er are not there, so the save has to create them.
    const QString path = dir.filePath(QStringLiteral("deep/er/board.tavdoc"));
    DataStream s;
    s.WriteInt(20130923);
    ASSERT_TRUE(s.SaveToFile(path));
    DataStream back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.ToByteArray(), HexBytes("6B 2C 33 01"));

    // A folder where the file should be: the save fails and reports it.
    QDir().mkpath(dir.filePath(QStringLiteral("taken.tavdoc")));
    EXPECT_FALSE(s.SaveToFile(dir.filePath(QStringLiteral("taken.tavdoc"))));

    // A read-only folder: the old file stays as it was.
    const QString ro = dir.filePath(QStringLiteral("ro"));
    QDir().mkpath(ro);
    const QString old = ro + QStringLiteral("/old.tavdoc");
    DataStream first;
    first.WriteInt(1);
    ASSERT_TRUE(first.SaveToFile(old));
    // Without write permission on the folder no file in it can be created or replaced, though
    // old.tavdoc itself stays writable.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    // A user such as root can write in spite of the permissions, and then the failure cannot be
    // provoked. The permissions are put back before the skip so that the temporary folder can be
    // removed.
    if (QFileInfo(ro).isWritable()) {
        QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running as a user that ignores folder permissions";
    }
    EXPECT_FALSE(s.SaveToFile(old));
    // Put back before the checks that can end the test, so that QTemporaryDir can delete the
    // folder.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DataStream kept;
    ASSERT_TRUE(kept.LoadFromFile(old));
    EXPECT_EQ(kept.ToByteArray(), HexBytes("01000000"));

    DataStream missing;
    EXPECT_FALSE(missing.LoadFromFile(dir.filePath(QStringLiteral("none.tavdoc"))));
    EXPECT_EQ(missing.GetSize(), 0u);
}

TEST(DataStream, PointsReadInOneCallAsFieldByField)
{
    // The writer's forms and others, whole and cut short: one call reads what the four
    // reads give, and stops where they stop.
    const char* ticks[] = {"123456789", "-45", "0", "1234567890", "+5", " 7", "12a", ""};
    const char* coordinates[] = {"1919.999999", "-0.500000", "12.5", "1e3", "abc", "-0.000000"};
    for (const char* tick : ticks)
        for (const char* x : coordinates)
            for (const char* y : {"7.250000", "3,5"}) {
                SCOPED_TRACE(std::string(tick) + " " + x + " " + y);
                DataStream written;
                written.WriteString(QString::fromLatin1(tick)).WriteString(QString::fromLatin1(x));
                written.WriteString(QString::fromLatin1(y)).WriteByte(1).WriteInt(77);
                const QByteArray bytes = written.ToByteArray();
                // The whole bytes; five fewer, which takes away the byte and the integer at the
                // end; and the first nine, which end within the tick or the first coordinate.
                for (const int cut : {int(bytes.size()), int(bytes.size()) - 5, 9}) {
                    DataStream one(bytes.constData(), uint32_t(cut)), four(bytes.constData(), uint32_t(cut));
                    int32_t t1 = -1, t4 = -1, next1 = 0, next4 = 0;
                    float x1 = -1, x4 = -1, y1 = -1, y4 = -1;
                    uint8_t v1 = 9, v4 = 9;
                    // The integer 77 behind the point shows whether both streams stand at the same
                    // place after it.
                    one.ReadTextPoint(t1, x1, y1, v1).ReadInt(next1);
                    four.ReadIntText(t4).ReadFloat(x4).ReadFloat(y4).ReadByte(v4).ReadInt(next4);
                    EXPECT_EQ(t1, t4);
                    // One coordinate is "-0.000000", and == alone would not notice a lost sign.
                    EXPECT_TRUE(x1 == x4 && std::signbit(x1) == std::signbit(x4)) << x1 << " " << x4;
                    EXPECT_EQ(y1, y4);
                    EXPECT_EQ(v1, v4);
                    EXPECT_EQ(next1, next4);
                    EXPECT_EQ(one.Failed(), four.Failed());
                    // The positions must agree after a failure too, so both ways give up at the
                    // same field.
                    EXPECT_EQ(one.GetPosition(), four.GetPosition());
                }
            }
}

TEST(DataStream, ALargeFileReadsWhileItArrives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    // 5 << 20 is 5,242,880 integers, or 20,971,520 bytes. The largest value stored, 5,242,879 * 7
    // = 36,700,153, still fits an int32_t.
    constexpr int32_t kInts = 5 << 20; // 20 MB
    {
        DataStream s;
        for (int32_t i = 0; i < kInts; ++i)
            s.WriteInt(i * 7);
        ASSERT_TRUE(s.SaveToFile(path));
    }
    DataStream s;
    ASSERT_TRUE(s.LoadFromFile(path));
    // The full size is known as soon as the load returns, even if part of the content is still on
    // its way.
    EXPECT_EQ(s.GetSize(), uint32_t(kInts) * 4);
    bool same = true;
    for (int32_t i = 0; i < kInts && same; ++i) {
        int32_t v = 0;
        s.ReadInt(v);
        same = v == i * 7;
    }
    EXPECT_TRUE(same);
    int32_t past = 0;
    // One integer past the end must fail and not wait for bytes that will never come.
    s.ReadInt(past);
    EXPECT_TRUE(s.Failed());
    // Taken whole at once, and read again, it is the file.
    DataStream again;
    ASSERT_TRUE(again.LoadFromFile(path));
    // Asked for directly after loading, ToByteArray must not return before the last byte is in.
    EXPECT_EQ(again.ToByteArray(), ReadFileBytes(path));
    // A reader that reads once from start to end gives the bytes behind it back and still
    // reads every one.
    DataStream once;
    ASSERT_TRUE(once.LoadFromFile(path));
    // Switched on before the first read. Bytes already read may be gone afterwards, so this suits
    // a single pass from start to end.
    once.ForgetReadBytes();
    same = true;
    for (int32_t i = 0; i < kInts && same; ++i) {
        int32_t v = 0;
        once.ReadInt(v);
        same = v == i * 7;
    }
    EXPECT_TRUE(same);
    EXPECT_FALSE(once.Failed());
    // Loaded and dropped before a byte was read: nothing waits forever.
    DataStream dropped;
    // The stream is destroyed right after this, perhaps with the file still arriving. The test
    // ends only if the destructor returns.
    EXPECT_TRUE(dropped.LoadFromFile(path));
}
