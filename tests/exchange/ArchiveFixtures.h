#pragma once
// Archives spelt out byte by byte from the formats' layouts, independently of libarchive's
// writers: ZIP with stored entries (and a deflated bomb), RAR 4 and RAR 5 with stored entries,
// since no RAR tool can be installed here. Entries may be anything an archive can state,
// hostile ones included: names that lead out, links, devices, sizes that lie.

#include <QByteArray>
#include <cstdint>
#include <vector>

struct ArchiveEntry {
    enum Kind { kFile, kFolder, kSymlink, kHardlink, kDevice };
    QByteArray name;
    QByteArray data; // a file's bytes; a link's target
    Kind kind = kFile;
    // A stated unpacked size other than the data's (0: the data's own).
    uint32_t statedSize = 0;
    bool encrypted = false;
};

uint32_t Crc32(const QByteArray& bytes);

QByteArray MakeZip(const std::vector<ArchiveEntry>& entries);
QByteArray MakeRar4(const std::vector<ArchiveEntry>& entries);
QByteArray MakeRar5(const std::vector<ArchiveEntry>& entries);

// A ZIP of one deflated entry of `unpacked` zero bytes whose headers state `statedSize`: a few
// kilobytes per hundred megabytes.
QByteArray MakeZipBomb(const QByteArray& name, int64_t unpacked, uint32_t statedSize);
