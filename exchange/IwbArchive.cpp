/*
 * Unpacks a package into a folder under given limits, and packs files into a new zip. Reading goes
 * entry by entry: the name and the type are checked, folders are made, then a new file is filled
 * block by block; a failure on the way clears the folder again. Writing keeps one flag that every
 * step tests and updates, so a failure sticks and later calls do nothing. The zip appears at its
 * path only through Commit; the destructor drops a file that was not committed.
 */
#include "exchange/IwbArchive.h"

#include "platform/Paths.h"
#include "platform/Utilities.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64_t kCopyBlock = 1 << 16;
// How often, in bytes unpacked or packed, the progress is told between entries.
constexpr int64_t kProgressStep = 1 << 20;
// Longer names are no package's; the file system would refuse them anyway.
constexpr int kLongestName = 1024;
// Counted in parts, after empty and "." parts have been dropped.
constexpr int kDeepestName = 32;

// Frees the reader on every way out of the extraction; freeing it also closes the archive file.
struct ReadArchive {
    archive* a = archive_read_new();
    ~ReadArchive() { archive_read_free(a); }
};

// The entry's name as parts below the folder: "\" counts as a separator as on the system that
// wrote many packages, "." parts are dropped. Nothing for a name that is empty, absolute, a
// drive's, or that holds "..".
std::optional<QStringList> NameParts(const QString& name)
{
    // Separators are unified before any test, so "..\x" is caught just like "../x". The name
    // "a\.\b//c.txt" gives a, b and c.txt, while "C:\x" and "a/../b" give nothing.
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.isEmpty() || n.size() > kLongestName || n.startsWith(u'/') || n.contains(QChar(0)))
        return std::nullopt;
    if (n.size() >= 2 && n[1] == u':' && n[0].isLetter())
        return std::nullopt;
    QStringList parts;
    for (const QString& part : n.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    if (parts.isEmpty() || parts.size() > kDeepestName)
        return std::nullopt;
    return parts;
}

// The UTF-8 form is preferred, then the raw name in the local encoding. An entry without either
// yields an empty name, which NameParts refuses.
QString EntryName(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* local = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(local);
    return {};
}

// A folder made inside the unpacking folder: an existing one must be a real folder, never a
// link or a file.
bool MakeFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) == 0)
        return true;
    struct stat info {};
    // errno is tested first because lstat may overwrite it. lstat looks at the link itself, so a
    // link to a folder does not pass as a folder.
    return errno == EEXIST && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes the first count parts one level at a time, so each level passes MakeFolder's check. A file
// entry leaves out its last part, the file's own name.
bool MakeFolders(const QString& folder, const QStringList& parts, int count)
{
    QString path = folder;
    for (int i = 0; i < count; ++i) {
        path = JoinPath(path, parts[i]);
        if (!MakeFolder(QFile::encodeName(path)))
            return false;
    }
    return true;
}

// Serves one archive: the counters run across all its entries. It keeps references to the folder,
// the limits and the callback, so these must outlive it.
class Unpacker {
public:
    Unpacker(const QString& folder, const UnpackLimits& limits, const ArchiveProgress& progress, int64_t archiveSize)
        : folder(folder), limits(limits), progress(progress), archiveSize(archiveSize)
    {
    }

    ArchiveResult Run(archive* a)
    {
        for (;;) {
            archive_entry* entry = nullptr;
            const int r = archive_read_next_header(a, &entry);
            if (r == ARCHIVE_EOF)
                return ArchiveResult::kOk;
            // Warnings end the run as well; only a clean header is taken.
            if (r != ARCHIVE_OK)
                return ArchiveResult::kDamaged;
            // Folders count too. Exactly limits.entries entries pass, one more is too many.
            if (++entries > limits.entries)
                return ArchiveResult::kTooLarge;
            if (const ArchiveResult result = Entry(a, entry); result != ArchiveResult::kOk)
                return result;
            // Told after each entry, so an archive of many small files can be cancelled too.
            if (!Tell(a))
                return ArchiveResult::kCancelled;
        }
    }

private:
    ArchiveResult Entry(archive* a, archive_entry* entry)
    {
        if (archive_entry_is_encrypted(entry))
            return ArchiveResult::kEncrypted;
        const std::optional<QStringList> parts = NameParts(EntryName(entry));
        if (!parts)
            return ArchiveResult::kUnsafeEntry;
        // Links of either kind and everything but plain files and folders could reach out
        // of the folder or block on open.
        const mode_t type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || (type != AE_IFREG && type != AE_IFDIR))
            return ArchiveResult::kUnsafeEntry;
        if (type == AE_IFDIR)
            return MakeFolders(folder, *parts, int(parts->size())) ? ArchiveResult::kOk : ArchiveResult::kWriteFailed;
        // Refuses by the stated size before a file is made. The subtraction avoids the overflow
        // that adding a huge stated size could cause: with a limit of 100 and 70 unpacked, 30
        // passes and 31 does not.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.totalBytes - unpacked)
            return ArchiveResult::kTooLarge;
        if (!MakeFolders(folder, *parts, int(parts->size()) - 1))
            return ArchiveResult::kWriteFailed;
        const QByteArray path = QFile::encodeName(JoinPath(folder, parts->join(u'/')));
        // A new file, never one already there (a second entry of the same name) nor a link.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A name already taken is put down to the archive, any other failure to the disk.
        if (fd < 0)
            return errno == EEXIST ? ArchiveResult::kDamaged : ArchiveResult::kWriteFailed;
        const ArchiveResult result = Copy(a, fd);
        // close is evaluated first, so it runs whatever Copy returned. Its failure replaces only a
        // success; an earlier reason is kept.
        return ::close(fd) == 0 || result != ArchiveResult::kOk ? result : ArchiveResult::kWriteFailed;
    }

    ArchiveResult Copy(archive* a, int fd)
    {
        std::vector<char> buffer(static_cast<size_t>(kCopyBlock));
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
            if (n == 0)
                return ArchiveResult::kOk;
            // A bad checksum comes as a warning: it is damage all the same.
            if (n < 0)
                return archive_errno(a) == ENOMEM ? ArchiveResult::kTooLarge : ArchiveResult::kDamaged;
            // Counted as it comes, whatever the header said: a bomb states small sizes.
            unpacked += n;
            // Tested before the block is written, so no more than the limit reaches the disk.
            if (unpacked > limits.totalBytes)
                return ArchiveResult::kTooLarge;
            // write may take fewer bytes than offered, so the rest is offered again; a call
            // interrupted by a signal is simply repeated.
            for (la_ssize_t written = 0; written < n;) {
                const ssize_t w = ::write(fd, buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    return ArchiveResult::kWriteFailed;
                written += w;
            }
            // Keeps one large entry from going silent: with full blocks of 64 KiB this tells once
            // every 16 blocks.
            if (unpacked - told >= kProgressStep && !Tell(a))
                return ArchiveResult::kCancelled;
        }
    }

    // False means the callback asked to stop. Without a callback or a known archive size there is
    // nothing to tell, and unpacking goes on.
    bool Tell(archive* a)
    {
        told = unpacked;
        if (!progress || archiveSize <= 0)
            return true;
        // Filter -1 is the one nearest the file, so this measures packed bytes read against the
        // archive's size: 5 MB of 20 MB gives 0.25.
        return progress(std::min(1.0, double(archive_filter_bytes(a, -1)) / double(archiveSize)));
    }

    const QString& folder;
    const UnpackLimits& limits;
    const ArchiveProgress& progress;
    const int64_t archiveSize;
    int64_t unpacked = 0;
    int64_t told = 0;
    int32_t entries = 0;
};

} // namespace

ArchiveResult ArchiveExtract(const QString& archivePath, const QString& folder, const UnpackLimits& limits,
                             const ArchiveProgress& progress)
{
    // Leftovers would make the exclusive open fail as if the archive held a name twice.
    DeleteFolderFiles(folder);
    ReadArchive reader;
    archive* a = reader.a;
    // Only the formats packages come in: every other reader is surface an archive could attack.
    archive_read_support_format_zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    // A file that none of them takes for its own fails here.
    if (archive_read_open_filename(a, QFile::encodeName(archivePath).constData(), size_t(kCopyBlock)) != ARCHIVE_OK)
        return ArchiveResult::kNotAnArchive;
    Unpacker unpacker(folder, limits, progress, QFileInfo(archivePath).size());
    const ArchiveResult result = unpacker.Run(a);
    if (result != ArchiveResult::kOk)
        DeleteFolderFiles(folder);
    return result;
}

// ---- writing --------------------------------------------------------------------------------

struct ZipArchiveWriter::State {
    explicit State(const QString& path) : file(path) {}
    QSaveFile file;
    archive* a = nullptr;
    bool ok = false;
    // Set once Commit has closed the zip, whether or not that worked; it bars a second Commit and
    // tells the destructor that the file has been dealt with.
    bool closed = false;

    // libarchive takes -1 as failure, so a short write is reported as one instead of as a partial
    // count.
    static la_ssize_t Write(archive*, void* self, const void* data, size_t size)
    {
        auto* s = static_cast<State*>(self);
        return s->file.write(static_cast<const char*>(data), qint64(size)) == qint64(size) ? la_ssize_t(size) : -1;
    }

    // The size is stated ahead of the data, so the caller has to deliver just that many bytes
    // afterwards.
    bool Header(const QString& name, mode_t type, int64_t size, bool compress)
    {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, name.toUtf8().constData());
        archive_entry_set_filetype(entry, type);
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_size(entry, size);
        archive_entry_set_mtime(entry, QDateTime::currentSecsSinceEpoch(), 0);
        // The method applies to the entries whose headers follow, so it has to be set before the
        // header is written.
        const int how = compress ? archive_write_zip_set_compression_deflate(a) : archive_write_zip_set_compression_store(a);
        const bool written = how == ARCHIVE_OK && archive_write_header(a, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
        return written;
    }
};

ZipArchiveWriter::ZipArchiveWriter(const QString& path) : state(std::make_unique<State>(path))
{
    // Unbuffered: libarchive hands over whole blocks, and a short write must fail here.
    if (!state->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    state->a = archive_write_new();
    archive_write_set_format_zip(state->a);
    archive_write_set_format_option(state->a, "zip", "hdrcharset", "UTF-8");
    // A last block size of 1 means no padding after the end of the zip.
    archive_write_set_bytes_in_last_block(state->a, 1);
    // The callback gets the State's address, which stays the same because the State lives on the
    // heap.
    state->ok = archive_write_open2(state->a, state.get(), nullptr, &State::Write, nullptr, nullptr) == ARCHIVE_OK;
}

ZipArchiveWriter::~ZipArchiveWriter()
{
    // Freed while the file still exists: freeing an archive that is still open closes it, and that
    // can call State::Write once more.
    if (state->a)
        archive_write_free(state->a);
    if (!state->closed)
        state->file.cancelWriting();
}

bool ZipArchiveWriter::IsOk() const
{
    return state->ok;
}

bool ZipArchiveWriter::AddFolder(const QString& name)
{
    // A trailing slash marks a folder in a zip, so "img" is stored as "img/".
    state->ok = state->ok && state->Header(name.endsWith(u'/') ? name : name + u'/', AE_IFDIR, 0, false);
    return state->ok;
}

bool ZipArchiveWriter::AddFile(const QString& name, const QString& sourcePath, bool compress)
{
    if (!state->ok)
        return false;
    QFile source(sourcePath);
    state->ok = source.open(QIODevice::ReadOnly) && state->Header(name, AE_IFREG, source.size(), compress);
    std::vector<char> buffer(static_cast<size_t>(kCopyBlock));
    // Runs for the size stated in the header. A source that ends early makes the read return 0,
    // which fails the whole zip instead of leaving a short entry.
    for (int64_t left = state->ok ? source.size() : 0; left > 0 && state->ok;) {
        const qint64 n = source.read(buffer.data(), qint64(buffer.size()));
        state->ok = n > 0 && archive_write_data(state->a, buffer.data(), size_t(n)) == n;
        left -= n;
    }
    state->ok = state->ok && archive_write_finish_entry(state->a) == ARCHIVE_OK;
    return state->ok;
}

bool ZipArchiveWriter::Commit()
{
    if (!state->ok || state->closed)
        return false;
    // Closing writes the zip's directory through State::Write, so it must succeed before the file
    // is put in place.
    state->ok = archive_write_close(state->a) == ARCHIVE_OK;
    archive_write_free(state->a);
    state->a = nullptr;
    state->closed = true;
    if (!state->ok) {
        state->file.cancelWriting();
        return false;
    }
    state->ok = state->file.commit();
    return state->ok;
}

QStringList ListFolderEntries(const QString& folder)
{
    QStringList entries;
    const QDir root(folder);
    // Hidden files are listed, links are not, and linked folders are not entered.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << root.relativeFilePath(it.filePath());
    }
    // Sorted, so the order does not depend on the file system; a folder such as "img" comes before
    // "img/a.png".
    entries.sort();
    return entries;
}
