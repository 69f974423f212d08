#include "tests/exchange/ArchiveFixtures.h"

#include <array>

namespace {

// Unix modes as the archives store them.
constexpr uint32_t kModeFile = 0100644, kModeFolder = 040755, kModeLink = 0120777, kModeCharDevice = 020644;
constexpr uint16_t kDosDate1980 = 0x21; // 1 January 1980
constexpr uint32_t kDosTime1980 = uint32_t(kDosDate1980) << 16;

uint32_t ModeOf(const ArchiveEntry& e)
{
    switch (e.kind) {
    case ArchiveEntry::kFolder: return kModeFolder;
    case ArchiveEntry::kSymlink: return kModeLink;
    case ArchiveEntry::kDevice: return kModeCharDevice;
    default: return kModeFile;
    }
}

void Le16(QByteArray& out, uint32_t v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void Le32(QByteArray& out, uint32_t v)
{
    Le16(out, v & 0xFFFF);
    Le16(out, v >> 16);
}

// RAR 5 numbers: seven bits a byte, lowest first, the top bit set while more follow.
QByteArray Vint(uint64_t v)
{
    QByteArray out;
    do {
        char b = char(v & 0x7F);
        v >>= 7;
        if (v)
            b = char(b | 0x80);
        out.append(b);
    } while (v);
    return out;
}

// Bits of a deflate stream, lowest bit first; Huffman codes go highest bit first.
class BitWriter {
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    QByteArray Finish()
    {
        if (used)
            bytes.append(char(current));
        return bytes;
    }

private:
    void Bit(uint32_t bit)
    {
        current |= uint8_t(bit << used);
        if (++used == 8) {
            bytes.append(char(current));
            current = 0;
            used = 0;
        }
    }
    QByteArray bytes;
    uint8_t current = 0;
    int used = 0;
};

} // namespace

uint32_t Crc32(const QByteArray& bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = table[(crc ^ uint8_t(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// ---- ZIP ----------------------------------------------------------------------------------

namespace {

struct ZipItem {
    QByteArray name;
    QByteArray data; // as stored (compressed for method 8)
    uint16_t method = 0;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t unpacked = 0;
    uint32_t mode = kModeFile;
};

QByteArray ZipOf(const std::vector<ZipItem>& items)
{
    QByteArray out, central;
    for (const ZipItem& item : items) {
        const uint32_t offset = uint32_t(out.size());
        Le32(out, 0x04034b50);
        Le16(out, 20);
        Le16(out, item.flags);
        Le16(out, item.method);
        Le16(out, 0);
        Le16(out, kDosDate1980);
        Le32(out, item.crc);
        Le32(out, uint32_t(item.data.size()));
        Le32(out, item.unpacked);
        Le16(out, uint32_t(item.name.size()));
        Le16(out, 0);
        out += item.name;
        out += item.data;

        Le32(central, 0x02014b50);
        Le16(central, (3u << 8) | 20); // made on Unix: the top half of the attributes is the mode
        Le16(central, 20);
        Le16(central, item.flags);
        Le16(central, item.method);
        Le16(central, 0);
        Le16(central, kDosDate1980);
        Le32(central, item.crc);
        Le32(central, uint32_t(item.data.size()));
        Le32(central, item.unpacked);
        Le16(central, uint32_t(item.name.size()));
        Le16(central, 0);
        Le16(central, 0);
        Le16(central, 0);
        Le16(central, 0);
        Le32(central, item.mode << 16);
        Le32(central, offset);
        central += item.name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    Le32(out, 0x06054b50);
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, uint32_t(items.size()));
    Le16(out, uint32_t(items.size()));
    Le32(out, uint32_t(central.size()));
    Le32(out, centralOffset);
    Le16(out, 0);
    return out;
}

} // namespace

QByteArray MakeZip(const std::vector<ArchiveEntry>& entries)
{
    std::vector<ZipItem> items;
    for (const ArchiveEntry& e : entries) {
        ZipItem item;
        item.name = e.kind == ArchiveEntry::kFolder && !e.name.endsWith('/') ? e.name + '/' : e.name;
        item.data = e.data;
        item.crc = Crc32(e.data);
        item.unpacked = e.statedSize ? e.statedSize : uint32_t(e.data.size());
        item.mode = ModeOf(e);
        item.flags = e.encrypted ? 1 : 0;
        items.push_back(item);
    }
    return ZipOf(items);
}

QByteArray MakeZipBomb(const QByteArray& name, int64_t unpacked, uint32_t statedSize)
{
    // One block of fixed codes: a literal 0, then matches of 258 bytes at distance 1.
    BitWriter bits;
    bits.Bits(1, 1); // the last block
    bits.Bits(1, 2); // fixed codes
    bits.Code(0x30, 8); // literal 0
    for (int64_t made = 1; made + 258 <= unpacked; made += 258) {
        bits.Code(0xC5, 8); // length 258 (code 285)
        bits.Code(0, 5);    // distance 1
    }
    bits.Code(0, 7); // end of block
    ZipItem item;
    item.name = name;
    item.data = bits.Finish();
    item.method = 8;
    item.unpacked = statedSize;
    return ZipOf({item});
}

// ---- RAR 4 --------------------------------------------------------------------------------

namespace {

// A header with its CRC: the low half of the CRC-32 of everything after the CRC field.
QByteArray Rar4Block(const QByteArray& afterCrc)
{
    QByteArray out;
    Le16(out, Crc32(afterCrc) & 0xFFFF);
    return out + afterCrc;
}

} // namespace

QByteArray MakeRar4(const std::vector<ArchiveEntry>& entries)
{
    QByteArray out("Rar!\x1a\x07\x00", 7);
    QByteArray main;
    main.append(char(0x73));
    Le16(main, 0);
    Le16(main, 13);
    Le16(main, 0);
    Le32(main, 0);
    out += Rar4Block(main);
    for (const ArchiveEntry& e : entries) {
        constexpr uint16_t kLongBlock = 0x8000, kDirectory = 0x00E0, kPassword = 0x0004;
        const QByteArray data = e.kind == ArchiveEntry::kFolder ? QByteArray() : e.data;
        QByteArray h;
        h.append(char(0x74));
        Le16(h, kLongBlock | (e.kind == ArchiveEntry::kFolder ? kDirectory : 0) | (e.encrypted ? kPassword : 0));
        Le16(h, 32 + uint32_t(e.name.size()));
        Le32(h, uint32_t(data.size()));
        Le32(h, e.statedSize ? e.statedSize : uint32_t(data.size()));
        h.append(char(3)); // Unix: the attributes are the mode
        Le32(h, Crc32(data));
        Le32(h, kDosTime1980);
        h.append(char(20));   // version 2.0 unpacks it
        h.append(char(0x30)); // stored
        Le16(h, uint32_t(e.name.size()));
        Le32(h, ModeOf(e));
        h += e.name;
        out += Rar4Block(h) + data;
    }
    QByteArray end;
    end.append(char(0x7B));
    Le16(end, 0x4000);
    Le16(end, 7);
    return out + Rar4Block(end);
}

// ---- RAR 5 --------------------------------------------------------------------------------

namespace {

// A header: its CRC-32 over the size and the rest, the size, then type, flags and fields.
QByteArray Rar5Header(const QByteArray& body)
{
    const QByteArray sized = Vint(uint64_t(body.size())) + body;
    QByteArray out;
    Le32(out, Crc32(sized));
    return out + sized;
}

} // namespace

QByteArray MakeRar5(const std::vector<ArchiveEntry>& entries)
{
    QByteArray out("Rar!\x1a\x07\x01\x00", 8);
    out += Rar5Header(Vint(1) + Vint(0) + Vint(0)); // main header, no flags, no archive flags
    for (const ArchiveEntry& e : entries) {
        constexpr uint64_t kHasExtra = 0x0001, kHasData = 0x0002;
        constexpr uint64_t kFileIsFolder = 0x0001, kFileHasCrc = 0x0004;
        constexpr uint64_t kRedirection = 5, kEncryption = 1;
        const bool isLink = e.kind == ArchiveEntry::kSymlink || e.kind == ArchiveEntry::kHardlink;
        const QByteArray data = e.kind == ArchiveEntry::kFolder || isLink ? QByteArray() : e.data;
        QByteArray extra;
        if (isLink) {
            const uint64_t how = e.kind == ArchiveEntry::kSymlink ? 1 : 4; // Unix link, hard link
            const QByteArray record = Vint(kRedirection) + Vint(how) + Vint(0) + Vint(uint64_t(e.data.size())) + e.data;
            extra = Vint(uint64_t(record.size())) + record;
        } else if (e.encrypted) {
            // Version 0, no flags, 2^15 rounds, a salt and an IV of zeros.
            const QByteArray record = Vint(kEncryption) + Vint(0) + Vint(0) + QByteArray(1, char(15)) +
                QByteArray(16, '\0') + QByteArray(16, '\0');
            extra = Vint(uint64_t(record.size())) + record;
        }
        QByteArray body = Vint(2) + Vint(kHasData | (extra.isEmpty() ? 0 : kHasExtra));
        if (!extra.isEmpty())
            body += Vint(uint64_t(extra.size()));
        body += Vint(uint64_t(data.size()));
        body += Vint((e.kind == ArchiveEntry::kFolder ? kFileIsFolder : 0) | kFileHasCrc);
        body += Vint(e.statedSize ? e.statedSize : uint64_t(data.size()));
        body += Vint(e.kind == ArchiveEntry::kHardlink ? kModeFile : ModeOf(e));
        Le32(body, Crc32(data));
        body += Vint(0); // version 0, stored
        body += Vint(1); // made on Unix
        body += Vint(uint64_t(e.name.size())) + e.name;
        body += extra;
        out += Rar5Header(body) + data;
    }
    return out + Rar5Header(Vint(5) + Vint(0) + Vint(0)); // end of archive
}
