#pragma once
// The archives of IWB packages, in process: a package is written as a ZIP file (no RAR writer
// exists here) and read from ZIP, RAR 4 and RAR 5 files.
//
// Unpacking trusts nothing in the archive: an entry whose name leads out of the folder (".."
// parts, an absolute or drive name), that is no plain file or folder (a symbolic or hard link,
// a device, a pipe), that is encrypted, or that would take the unpacked size or the number of
// entries past the limits refuses the whole archive. Files are created new inside the folder,
// never through a link; what was unpacked before the refusal is removed again.
//
// Both directions run on any thread; progress reports come on the same thread and may ask to
// stop.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// Fraction done, 0 to 1; false stops the work (it then reports kCancelled).
using ArchiveProgress = std::function<bool(double done)>;

struct UnpackLimits {
    // What a board of hundreds of pages full of objects unpacks to, with room to spare; far
    // below the disk that a bomb of a few kilobytes would otherwise fill.
    int64_t totalBytes = int64_t(1) << 30;
    int32_t entries = 100000;
};

enum class ArchiveResult {
    kOk,
    kNotAnArchive,   // no ZIP or RAR file at all, or it cannot be opened
    kDamaged,        // cut short, a bad checksum, a header that does not read
    kEncrypted,      // a password is needed
    kUnsafeEntry,    // a name leading out of the folder, a link, a device
    kTooLarge,       // more bytes or entries than the limits allow
    kWriteFailed,    // the folder could not take the files
    kCancelled,
};

// Unpacks every entry of the archive into folder (which must exist; what it held is removed
// first), keeping the entries' relative paths. On any result but kOk the folder is left empty.
// Checksums are checked where the reader can: every ZIP entry, the compressed RAR entries.
ArchiveResult ArchiveExtract(const QString& archivePath, const QString& folder, const UnpackLimits& limits = {},
                             const ArchiveProgress& progress = {});

// A ZIP file written entry by entry into a temporary file beside its path, which replaces
// the path only when Commit succeeds; dropped uncommitted, it leaves nothing behind.
class ZipArchiveWriter {
public:
    explicit ZipArchiveWriter(const QString& path);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    // False once anything failed; every later call then fails too.
    bool IsOk() const;
    // A file entry of name ("images/1.png") with the bytes of sourcePath. Stored as they are
    // when compress is false (pictures that are compressed already), else deflated.
    bool AddFile(const QString& name, const QString& sourcePath, bool compress);
    bool AddFolder(const QString& name);
    bool Commit();

private:
    struct State;
    std::unique_ptr<State> state;
};

// Every file and folder under folder, as relative paths with "/" separators, in name order,
// a folder before what it holds.
QStringList ListFolderEntries(const QString& folder);
