/*
 * Checks unpacking and writing of package archives against real files in temporary folders. The
 * makers build ZIP, RAR 4 and RAR 5 archives in memory from one list of entries; Unpacking writes
 * such an archive to disk, extracts it and lists what is found afterwards. The rule behind these
 * tests is all or nothing: whether an archive is refused, damaged, over a limit or cancelled, the
 * target folder ends up empty. ZipArchiveWriter follows the same rule, as its file appears at the
 * path with Commit and not before.
 */
#include "exchange/IwbArchive.h"

#include "platform/Paths.h"
#include "tests/TestSupport.h"
#include "tests/exchange/ArchiveFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Maker = QByteArray (*)(const std::vector<ArchiveEntry>&);
// The maker's address also serves as the format's identity: the tests below compare it with
// &MakeZip and &MakeRar4.
struct Format {
    const char* name;
    Maker make;
};
const Format kFormats[] = {{"zip", &MakeZip}, {"rar4", &MakeRar4}, {"rar5", &MakeRar5}};

// A folder to unpack into, beside a sentinel folder that nothing may reach, and the archive.
struct Unpacking {
    // Stays the first member: the paths below are built from it, and members are initialised in
    // the order they are declared.
    QTemporaryDir temp;
    QString folder = JoinPath(temp.path(), QStringLiteral("work/121"));
    QString outside = JoinPath(temp.path(), QStringLiteral("work"));
    QString archive = JoinPath(temp.path(), QStringLiteral("package.iwb"));

    // Makes "work" along with "121", so a listing of "work" has just "121" in it before an archive
    // is unpacked.
    Unpacking() { QDir().mkpath(folder); }
    // Each run writes its archive over the last one but keeps the folder, so a second run also
    // meets what the first one left there.
    ArchiveResult Run(const QByteArray& bytes, const UnpackLimits& limits = {})
    {
        EXPECT_TRUE(WriteFileBytes(archive, bytes));
        return ArchiveExtract(archive, folder, limits);
    }
    // Everything under the work folder, the unpacking folder's own contents marked "121/".
    std::string Found() const
    {
        // Hidden and system entries are listed too, so a stray link or device would not go
        // unnoticed.
        QStringList found;
        QDirIterator it(outside, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(outside).relativeFilePath(it.next());
        // The order in which a directory gives its entries is not fixed; sorting makes the string
        // comparable.
        found.sort();
        return found.join(u' ').toStdString();
    }
};

std::vector<ArchiveEntry> PackageEntries()
{
    // "images/deeper" has no entry of its own, so unpacking has to create it for its file. The
    // picture's 16 bytes are 13 letters and the bytes 0, 1 and 2; the length is stated because a
    // zero would end the text early.
    return {
        {"content.xml", "<iwb/>"},
        {"images", {}, ArchiveEntry::kFolder},
        {"images/1.png", QByteArray("picture bytes\0\1\2", 16)},
        {"images/deeper/2.png", "second"},
    };
}

} // namespace

TEST(IwbArchive, ZipAndBothRarFormatsUnpackWithTheirFolders)
{
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        Unpacking u;
        ASSERT_EQ(u.Run(format.make(PackageEntries())), ArchiveResult::kOk);
        EXPECT_EQ(u.Found(), "121 121/content.xml 121/images 121/images/1.png 121/images/deeper 121/images/deeper/2.png");
        EXPECT_EQ(ReadFileBytes(JoinPath(u.folder, "images/1.png")), QByteArray("picture bytes\0\1\2", 16));
        EXPECT_EQ(ReadFileBytes(JoinPath(u.folder, "images/deeper/2.png")), "second");
    }
}

TEST(IwbArchive, HostileEntriesRefuseTheWholeArchiveAndLeaveNothing)
{
    struct Case {
        const char* what;
        ArchiveEntry entry;
        ArchiveResult result;
        bool zip, rar4, rar5; // the formats that can state it
    };
    // The huge entry carries a single byte but states 0xF0000000, about 4 GB, so it has to be
    // refused by its stated size.
    const Case cases[] = {
        {"a name climbing out", {"../evil.png", "x"}, ArchiveResult::kUnsafeEntry, true, true, true},
        {"a name climbing out midway", {"images/../../evil.png", "x"}, ArchiveResult::kUnsafeEntry, true, true, true},
        {"a name climbing out with backslashes", {"..\\evil.png", "x"}, ArchiveResult::kUnsafeEntry, true, true, true},
        {"an absolute name", {"/tmp/evil.png", "x"}, ArchiveResult::kUnsafeEntry, true, true, true},
        {"a drive's name", {"C:\\evil.png", "x"}, ArchiveResult::kUnsafeEntry, true, true, true},
        {"a symbolic link out", {"images/link.png", "/etc/passwd", ArchiveEntry::kSymlink},
         ArchiveResult::kUnsafeEntry, true, true, true},
        {"a hard link", {"images/hard.png", "content.xml", ArchiveEntry::kHardlink}, ArchiveResult::kUnsafeEntry,
         false, false, true},
        {"a device", {"images/tty", {}, ArchiveEntry::kDevice}, ArchiveResult::kUnsafeEntry, true, true, false},
        {"a huge entry", {"images/huge.png", "x", ArchiveEntry::kFile, 0xF0000000u}, ArchiveResult::kTooLarge, true,
         true, true},
        {"an encrypted entry", {"images/secret.png", "x", ArchiveEntry::kFile, 0, true}, ArchiveResult::kEncrypted,
         true, true, false},
    };
    for (const Case& c : cases) {
        for (const Format& format : kFormats) {
            const bool states = format.make == &MakeZip ? c.zip : format.make == &MakeRar4 ? c.rar4 : c.rar5;
            if (!states)
                continue;
            SCOPED_TRACE(std::string(c.what) + " in " + format.name);
            Unpacking u;
            std::vector<ArchiveEntry> entries = PackageEntries();
            // Placed third, behind content.xml and the images folder, so that there is something
            // to take back when the entry is refused.
            entries.insert(entries.begin() + 2, c.entry);
            EXPECT_EQ(u.Run(format.make(entries)), c.result);
            EXPECT_EQ(u.Found(), "121"); // what came before it is gone again
            // A name climbing one level ends in "work", where Found would list it; this looks one
            // level further up.
            EXPECT_FALSE(QFileInfo::exists(JoinPath(u.temp.path(), "evil.png")));
        }
    }
}

TEST(IwbArchive, ABombStopsAtTheLimitWhateverItsHeaderSays)
{
    Unpacking u;
    UnpackLimits limits;
    // 8 << 20 is 8 MB. The bomb's stated 1000 bytes would pass this limit, so the bytes have to be
    // counted as they come out.
    limits.totalBytes = 8 << 20;
    // 20 MB of zeros in under 1 % of that, stated as 1000 bytes.
    const QByteArray bomb = MakeZipBomb("images/1.png", 20 << 20, 1000);
    EXPECT_LT(bomb.size(), (20 << 20) / 100);
    EXPECT_EQ(u.Run(bomb, limits), ArchiveResult::kTooLarge);
    EXPECT_EQ(u.Found(), "121");
}

TEST(IwbArchive, TooManyEntriesStopAtTheLimit)
{
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < 50; ++i)
        entries.push_back({"images/" + QByteArray::number(i) + ".png", "x"});
    Unpacking u;
    UnpackLimits limits;
    // Fifty entries against a limit of 49 are refused; below, a limit of exactly 50 lets them
    // through.
    limits.entries = 49;
    EXPECT_EQ(u.Run(MakeZip(entries), limits), ArchiveResult::kTooLarge);
    EXPECT_EQ(u.Found(), "121");
    limits.entries = 50;
    EXPECT_EQ(u.Run(MakeZip(entries), limits), ArchiveResult::kOk);
}

TEST(IwbArchive, DamagedArchivesAndOtherFilesAreToldApart)
{
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        const QByteArray whole = format.make(PackageEntries());
        Unpacking u;
        // Cut inside the second picture's bytes.
        const qsizetype at = whole.indexOf("second") + 3;
        EXPECT_EQ(u.Run(whole.left(at)), ArchiveResult::kDamaged);
        EXPECT_EQ(u.Found(), "121");
        // A picture's bytes changed after its checksum was taken: the reader checks the sums
        // of ZIP entries (a stored RAR entry's are not, and the picture's own break instead).
        if (format.make != &MakeZip)
            continue;
        QByteArray changed = whole;
        // The length stays the same and one letter differs, so nothing but the checksum can show
        // it.
        changed[whole.indexOf("picture bytes")] = 'P';
        EXPECT_EQ(u.Run(changed), ArchiveResult::kDamaged);
        EXPECT_EQ(u.Found(), "121");
    }
    Unpacking u;
    EXPECT_EQ(u.Run("just some text, not an archive"), ArchiveResult::kNotAnArchive);
    EXPECT_EQ(u.Run({}), ArchiveResult::kNotAnArchive);
    // A missing file gets the same answer as a file that is no archive.
    EXPECT_EQ(ArchiveExtract(JoinPath(u.temp.path(), "missing.iwb"), u.folder), ArchiveResult::kNotAnArchive);
    // Two entries of one name: which is meant cannot be told.
    EXPECT_EQ(u.Run(MakeZip({{"content.xml", "a"}, {"content.xml", "b"}})), ArchiveResult::kDamaged);
}

TEST(IwbArchive, TheWriterStoresPicturesAndDeflatesTheRest)
{
    QTemporaryDir temp;
    const QString source = JoinPath(temp.path(), "source");
    ASSERT_TRUE(QDir().mkpath(JoinPath(source, "images")));
    // 4011 bytes, nearly all one letter, so that deflating has a plain effect on the size checked
    // further down.
    const QByteArray content = QByteArray("<iwb>") + QByteArray(4000, 'a') + "</iwb>";
    ASSERT_TRUE(WriteFileBytes(JoinPath(source, "content.xml"), content));
    ASSERT_TRUE(WriteFileBytes(JoinPath(source, "images/7.png"), "\x89PNG picture"));
    // Names are relative to the folder, folders are listed as well, and a folder comes before what
    // it holds.
    EXPECT_EQ(ListFolderEntries(source), QStringList({"content.xml", "images", "images/7.png"}));

    const QString path = JoinPath(temp.path(), "out.iwb");
    {
        ZipArchiveWriter zip(path);
        ASSERT_TRUE(zip.AddFile("content.xml", JoinPath(source, "content.xml"), true));
        ASSERT_TRUE(zip.AddFolder("images"));
        ASSERT_TRUE(zip.AddFile("images/7.png", JoinPath(source, "images/7.png"), false));
        EXPECT_FALSE(QFileInfo::exists(path)); // nothing at the path before the commit
        ASSERT_TRUE(zip.Commit());
    }
    const QByteArray zip = ReadFileBytes(path);
    // Local headers: signature, version, flags, then the method (8 deflate, 0 stored).
    const auto methodOf = [&](const QByteArray& name) {
        const qsizetype header = zip.indexOf(QByteArray("PK\x03\x04", 4));
        for (qsizetype at = header; at >= 0; at = zip.indexOf(QByteArray("PK\x03\x04", 4), at + 4)) {
            const int nameLength = uint8_t(zip[at + 26]) | uint8_t(zip[at + 27]) << 8;
            if (zip.mid(at + 30, nameLength) == name)
                return int(uint8_t(zip[at + 8]) | uint8_t(zip[at + 9]) << 8);
        }
        return -1;
    };
    EXPECT_EQ(methodOf("content.xml"), 8);
    EXPECT_EQ(methodOf("images/7.png"), 0);
    // The whole archive, with headers and the stored picture, is still smaller than content.xml
    // alone.
    EXPECT_LT(zip.size(), content.size());

    Unpacking u;
    ASSERT_EQ(ArchiveExtract(path, u.folder), ArchiveResult::kOk);
    EXPECT_EQ(ReadFileBytes(JoinPath(u.folder, "content.xml")), content);
    EXPECT_EQ(ReadFileBytes(JoinPath(u.folder, "images/7.png")), "\x89PNG picture");

    // Dropped without a commit, a writer leaves no file and the old one stands.
    {
        ZipArchiveWriter dropped(path);
        dropped.AddFile("content.xml", JoinPath(source, "content.xml"), true);
    }
    EXPECT_EQ(ReadFileBytes(path), zip);
    ZipArchiveWriter missing(JoinPath(temp.path(), "other.iwb"));
    EXPECT_FALSE(missing.AddFile("x", JoinPath(temp.path(), "no such file"), true));
    // One file that could not be added makes the whole archive fail, rather than giving one that
    // lacks an entry.
    EXPECT_FALSE(missing.Commit());
    // The writer above still exists at this point, and even so no working file lies in the folder.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList({"out.iwb"}));
}

TEST(IwbArchive, ProgressGrowsAndMayStopTheWork)
{
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back({"images/" + QByteArray::number(i) + ".png", QByteArray(100000, char('a' + i))});
    Unpacking u;
    ASSERT_TRUE(WriteFileBytes(u.archive, MakeZip(entries)));
    std::vector<double> told;
    ASSERT_EQ(ArchiveExtract(u.archive, u.folder, {}, [&](double done) {
                  told.push_back(done);
                  return true;
              }),
              ArchiveResult::kOk);
    ASSERT_GE(told.size(), 20u);
    // Equal neighbours are allowed, so the same progress may be told twice, but it must not go
    // back.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_NEAR(told.back(), 1.0, 0.01);

    int calls = 0;
    // The callback says yes four times and no at the fifth call. The count staying at 5 shows that
    // it is not asked again after that.
    EXPECT_EQ(ArchiveExtract(u.archive, u.folder, {}, [&](double) { return ++calls < 5; }), ArchiveResult::kCancelled);
    EXPECT_EQ(calls, 5);
    // The folder still held the files of the first, complete run; after the cancelled one these
    // are gone as well.
    EXPECT_EQ(u.Found(), "121");
}
