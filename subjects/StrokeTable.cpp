/*
 * Packs characters' strokes into the bytes of one table and finds a single character's strokes
 * again by binary search over its index. WriteStrokeTable builds head, index and records as
 * separate streams and joins them at the end, because the index holds offsets that count from the
 * start of the head. Reading goes through Reader, whose failure flag lets callers take several
 * fields in a row and test once afterwards. FindCharacterStrokes serves lookups from one mapped
 * file, shared by all callers under a lock.
 */
#include "subjects/StrokeTable.h"

#include "board/DataStream.h"
#include "platform/Paths.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <mutex>

namespace {

constexpr char kMagic[] = "VSTROKES";
constexpr uint32_t kVersion = 1;
constexpr int kFixed = 8; // eighths of a unit
constexpr int kMaxStrokes = 256;
constexpr int kMaxElements = 4096;

enum ElementKind : uint8_t { kMove = 0, kLine = 1, kCubic = 2 };

void PutBytes(DataStream& out, QByteArrayView bytes)
{
    for (char c : bytes)
        out.WriteByte(uint8_t(c));
}

bool PutPoint(DataStream& out, QPointF p)
{
    // Rounds to the nearest eighth: 100.3 becomes 802 and reads back as 100.25.
    const double x = std::round(p.x() * kFixed), y = std::round(p.y() * kFixed);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    // The largest coordinate that fits is 32767 / 8 = 4095.875 units.
    if (!(std::abs(x) <= 32767) || !(std::abs(y) <= 32767))
        return false;
    // The cast through int16_t keeps the sign in two's complement: -1.5 is -12, stored as 0xFFF4,
    // and Point turns it back.
    out.WriteShort(uint16_t(int16_t(x))).WriteShort(uint16_t(int16_t(y)));
    return true;
}

// A record: its strokes' elements as QPainterPath holds them (a quadratic curve is held as a
// cubic one, exactly).
bool PutRecord(DataStream& out, const std::vector<QPainterPath>& strokes)
{
    if (strokes.size() > size_t(kMaxStrokes))
        return false;
    out.WriteShort(uint16_t(strokes.size()));
    for (const QPainterPath& stroke : strokes) {
        const int n = stroke.elementCount();
        // The elements go to a stream of their own because their count precedes them and is known
        // only after the loop.
        DataStream elements;
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = stroke.elementAt(i);
            if (e.type == QPainterPath::CurveToElement) {
                // QPainterPath spreads a cubic over three elements: the first control point, the
                // second, then the end. A path that stops in the middle of one is refused.
                if (i + 2 >= n)
                    return false;
                elements.WriteByte(kCubic);
                if (!PutPoint(elements, e) || !PutPoint(elements, stroke.elementAt(i + 1)) || !PutPoint(elements, stroke.elementAt(i + 2)))
                    return false;
                i += 2;
            } else {
                elements.WriteByte(e.type == QPainterPath::MoveToElement ? kMove : kLine);
                if (!PutPoint(elements, e))
                    return false;
            }
            // Counts stored elements, not those of QPainterPath: a move, a line and a cubic are 5
            // elements there and 3 here.
            ++count;
        }
        if (count > kMaxElements)
            return false;
        out.WriteShort(uint16_t(count));
        PutBytes(out, elements.ToByteArray());
    }
    return true;
}

// A reader that never goes past the end: a short read fails and stays failed.
struct Reader {
    QByteArrayView bytes;
    qsizetype at = 0;
    bool failed = false;

    // Every read asks here first, so once failed is set all later reads return 0 and leave the
    // position alone.
    bool Has(qsizetype n) const { return !failed && n >= 0 && at + n <= bytes.size(); }
    uint32_t U32()
    {
        if (!Has(4)) {
            failed = true;
            return 0;
        }
        const uint32_t v = qFromLittleEndian<uint32_t>(bytes.data() + at);
        at += 4;
        return v;
    }
    uint16_t U16()
    {
        if (!Has(2)) {
            failed = true;
            return 0;
        }
        const uint16_t v = qFromLittleEndian<uint16_t>(bytes.data() + at);
        at += 2;
        return v;
    }
    uint8_t U8()
    {
        if (!Has(1)) {
            failed = true;
            return 0;
        }
        return uint8_t(bytes[at++]);
    }
    QPointF Point()
    {
        // Two declarators are evaluated in order, so x is taken from the bytes before y.
        const int16_t x = int16_t(U16()), y = int16_t(U16());
        return QPointF(double(x) / kFixed, double(y) / kFixed);
    }
};

// The number of entries, the reader placed at the first; 0 for bytes that are no table.
uint32_t OpenIndex(Reader& r)
{
    // The length is checked before the view over the first 8 bytes is made. The 8 also leaves out
    // the closing zero of kMagic.
    if (!r.Has(8) || QByteArrayView(r.bytes.data(), 8) != QByteArrayView(kMagic, 8))
        return 0;
    r.at = 8;
    if (r.U32() != kVersion)
        return 0;
    const uint32_t notice = r.U32();
    if (!r.Has(qsizetype(notice)))
        return 0;
    r.at += qsizetype(notice);
    const uint32_t count = r.U32();
    // The whole index, 8 bytes an entry, must lie within the bytes, so the search can't run off
    // its end. The product is taken in qsizetype so that a large count doesn't wrap at 32 bits.
    if (r.failed || !r.Has(qsizetype(count) * 8))
        return 0;
    return count;
}

// The view points into the mapping that file owns, so it is valid only as long as that QFile lives
// and keeps the file mapped.
struct KeptTable {
    std::mutex lock;
    QString path;
    std::unique_ptr<QFile> file;
    QByteArrayView bytes;
};

} // namespace

// One stroke list that PutRecord refuses, for a point out of range or too many strokes or
// elements, makes the whole result empty rather than leaving that character out.
QByteArray WriteStrokeTable(const QString& notice, const std::map<char32_t, std::vector<QPainterPath>>& characters)
{
    const QByteArray text = notice.toUtf8();
    DataStream head, index, records;
    PutBytes(head, QByteArrayView(kMagic, 8));
    head.WriteUInt(kVersion).WriteUInt(uint32_t(text.size()));
    PutBytes(head, text);
    head.WriteUInt(uint32_t(characters.size()));
    // Where the records begin: with a notice of 10 bytes and two characters the head takes 8 + 4 +
    // 4 + 10 + 4 = 30 bytes and the index 16, so the first record is at 46.
    const uint32_t first = head.GetSize() + uint32_t(characters.size()) * 8;
    for (const auto& [code, strokes] : characters) {
        // The offset is taken before the record is written, while the size of records is still
        // that record's start. std::map hands out its keys in ascending order, which the binary
        // search relies on.
        index.WriteUInt(uint32_t(code)).WriteUInt(first + records.GetSize());
        if (!PutRecord(records, strokes))
            return {};
    }
    return head.ToByteArray() + index.ToByteArray() + records.ToByteArray();
}

QString ReadStrokeTableNotice(QByteArrayView table)
{
    Reader r{table};
    // 16 bytes are the magic, the version and the length of the notice. The entries are not looked
    // at, so a notice can be read even where the index is cut short.
    if (!r.Has(16) || QByteArrayView(table.data(), 8) != QByteArrayView(kMagic, 8))
        return {};
    r.at = 8;
    if (r.U32() != kVersion)
        return {};
    const uint32_t length = r.U32();
    if (!r.Has(qsizetype(length)))
        return {};
    return QString::fromUtf8(table.data() + r.at, qsizetype(length));
}

std::vector<QPainterPath> ReadCharacterStrokes(QByteArrayView table, char32_t code)
{
    Reader r{table};
    // A count of 0, also given for bytes that are no table, skips the search and ends in an empty
    // result.
    const uint32_t count = OpenIndex(r);
    const qsizetype index = r.at;
    // The entries ascend by code point.
    uint32_t low = 0, high = count;
    uint32_t offset = 0;
    bool found = false;
    while (low < high) {
        // Halves the range [low, high): with 5 entries it looks at entry 2, then for a larger code
        // at entry 4, then at 3 if that was too large.
        const uint32_t mid = low + (high - low) / 2;
        r.at = index + qsizetype(mid) * 8;
        const uint32_t c = r.U32();
        if (c == uint32_t(code)) {
            // U32 has just moved past the code point, so the next four bytes are this entry's
            // offset.
            offset = r.U32();
            found = true;
            break;
        }
        if (c < uint32_t(code))
            low = mid + 1;
        else
            high = mid;
    }
    if (!found || r.failed)
        return {};
    // An offset beyond the end needs no test here: the next read fails, gives 0 strokes, and the
    // check after the loop returns nothing.
    r.at = qsizetype(offset);
    const uint16_t strokes = r.U16();
    if (strokes > kMaxStrokes)
        return {};
    std::vector<QPainterPath> out;
    for (uint16_t s = 0; s < strokes && !r.failed; ++s) {
        const uint16_t elements = r.U16();
        if (elements > kMaxElements)
            return {};
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (uint16_t e = 0; e < elements && !r.failed; ++e) {
            // A failed read gives 0, which is kMove, so a path may gain a false point at the
            // origin. The final check on failed discards it with all the other strokes.
            switch (r.U8()) {
            case kMove: path.moveTo(r.Point()); break;
            case kLine: path.lineTo(r.Point()); break;
            case kCubic: {
                // Separate declarators fix the order of the three reads; as arguments of cubicTo
                // their order would be unspecified.
                const QPointF c1 = r.Point(), c2 = r.Point(), end = r.Point();
                path.cubicTo(c1, c2, end);
                break;
            }
            default: return {};
            }
        }
        path.closeSubpath();
        out.push_back(std::move(path));
    }
    if (r.failed)
        return {};
    return out;
}

// The lock is held through the reading as well, because another thread could otherwise replace the
// mapping under the view.
std::vector<QPainterPath> FindCharacterStrokes(char32_t code)
{
    static KeptTable kept;
    const std::lock_guard<std::mutex> guard(kept.lock);
    const QString path = JoinPath(GetProgramFolder(), QString::fromLatin1(kStrokeTableName));
    if (path != kept.path) {
        kept.path = path;
        // The view is cleared before the old QFile goes, which ends its mapping. It stays empty
        // when opening or mapping fails, and since the path is already noted, that file isn't
        // tried again until the path changes.
        kept.bytes = {};
        kept.file = std::make_unique<QFile>(path);
        if (kept.file->open(QIODevice::ReadOnly)) {
            // Mapped, not read: a character needs a few hundred bytes of several megabytes.
            if (const uchar* mapped = kept.file->map(0, kept.file->size()))
                kept.bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), kept.file->size());
        }
    }
    return ReadCharacterStrokes(kept.bytes, code);
}
