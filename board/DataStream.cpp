/*
 * Reads and writes the document's binary form in one growing memory buffer. Writes append at the
 * end, while reads advance a separate position through Take, which checks the length left. The
 * first failed read sets a lasting flag, after which Take gives nothing more until Rewind or
 * Allocate clears it, so callers can chain reads and check once. A large file is copied in by a
 * second thread during reading: size then already states the full length, Arrived waits for the
 * bytes a read needs, and FinishFill waits for the rest before the buffer is grown, copied out or
 * saved.
 */
#include "board/DataStream.h"

#include "platform/AtomicFile.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Bytes are placed one by one, low byte first, so neither the machine's byte order nor an odd
// address matters: 0x1234 becomes 34 12.
inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline uint16_t GetU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const uint8_t* p)
{
    // Each byte is widened before its shift; the top one shifted as a plain int could overflow
    // into the sign.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The form the writer gives every float ("%f" of a float below a billion): an optional '-',
// one to nine digits, '.', six digits and nothing more, as UTF-16 units. Its value is
// digits / 10^6 with both exact in a double (fewer than 2^53), so one correctly rounded
// division gives the double the general reading gives. Any other text answers false.
bool ReadWriterFloat(const uint8_t* p, int32_t count, double& value)
{
    // The shortest form is "0.000000" with 8 units; the longest has a sign, nine digits, the point
    // and six digits, 17 in all.
    if (count < 8 || count > 17)
        return false;
    const bool negative = GetU16(p) == '-';
    const int32_t first = negative ? 1 : 0;
    // The point's place follows from the length: "-12.500000" has 10 units, so the point is at 3,
    // the digits make 12500000 and the value is -12.5.
    const int32_t point = count - 7;
    if (point - first < 1 || point - first > 9 || GetU16(p + 2 * point) != '.')
        return false;
    uint64_t digits = 0;
    for (int32_t i = first; i < count; ++i) {
        if (i == point)
            continue;
        // The subtraction is unsigned, so a unit below '0' wraps to a huge number and the one
        // comparison refuses both sides.
        const uint32_t d = uint32_t(GetU16(p + 2 * i)) - '0';
        if (d > 9)
            return false;
        digits = digits * 10 + d;
    }
    value = double(digits) / 1e6;
    // The sign is put on the double and not on the digits, which keeps a negative zero negative.
    if (negative)
        value = -value;
    return true;
}

// The form the writer gives every int text: an optional '-' and one to nine digits, as
// UTF-16 units, whose value always fits. Any other text answers false.
inline bool ReadWriterInt(const uint8_t* p, int32_t count, int32_t& value)
{
    // Nine digits reach 999999999 at most and cannot overflow. A ten-digit number is refused here
    // and goes through the caller's general reading.
    if (count < 1 || count > 10)
        return false;
    const bool negative = GetU16(p) == '-';
    const int32_t first = negative ? 1 : 0;
    if (count - first < 1 || count - first > 9)
        return false;
    int32_t digits = 0;
    for (int32_t i = first; i < count; ++i) {
        const uint32_t d = uint32_t(GetU16(p + 2 * i)) - '0';
        if (d > 9)
            return false;
        digits = digits * 10 + int32_t(d);
    }
    value = negative ? -digits : digits;
    return true;
}

// A large buffer about to be filled whole is asked to live in large pages: a document of
// a hundred megabytes then costs a few page faults instead of tens of thousands.
void AdviseLargePages(void* start, size_t length)
{
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    if (length < 4 * kLargePage)
        return;
    // The start is rounded up and the end down, to stay inside the buffer: 10 MiB starting at
    // address 3 MiB give the range from 4 to 12 MiB.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + length) & ~(kLargePage - 1);
    // This is only a hint; if the system declines it, the buffer works as before, so the result is
    // not looked at.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// The folder a file goes into, created when missing.
bool EnsureFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QDir().mkpath(folder);
}

} // namespace

void DataStream::FreeDeleter::operator()(uint8_t* p) const
{
    // The buffer comes from malloc and realloc, so it has to go back through free; delete would be
    // undefined.
    std::free(p);
}

// A file copied into the stream's buffer on a thread of its own, piece by piece, while the
// stream is read: the copy and the reading of the document overlap.
class DataStream::FileFill {
public:
    // The thread's function owns the file, while the target stays the stream's. The target must
    // therefore neither move nor be freed until this object is destroyed.
    FileFill(std::unique_ptr<QFile> file, uint8_t* target, uint32_t length)
        : thread([this, source = std::move(file), target, length] {
              constexpr uint32_t kPiece = 4u << 20;
              uint32_t done = 0;
              while (done < length) {
                  const qint64 got = source->read(reinterpret_cast<char*>(target + done), std::min(kPiece, length - done));
                  // An error and an early end look alike: the count stays below the length, and
                  // the ended flag set below releases whoever waits.
                  if (got <= 0)
                      break;
                  done += uint32_t(got);
                  {
                      // The count is atomic, yet it changes under the lock: otherwise a reader
                      // that has just tested its condition, but does not sleep yet, could miss the
                      // wake-up. The release order makes the copied bytes visible to a reader that
                      // sees the new count.
                      std::lock_guard<std::mutex> hold(lock);
                      arrived.store(done, std::memory_order_release);
                  }
                  moved.notify_all();
              }
              {
                  std::lock_guard<std::mutex> hold(lock);
                  ended = true;
              }
              moved.notify_all();
          })
    {
    }

    // Joining waits for the copy to run to its end; there is no way to cancel it, so dropping a
    // large load early can take a while.
    ~FileFill() { thread.join(); }

    // The bytes arrived once at least `end` have, or the file ended.
    uint32_t WaitFor(uint32_t end)
    {
        // Most waits are avoided here without touching the lock, when the bytes have already come.
        const uint32_t now = arrived.load(std::memory_order_acquire);
        if (now >= end)
            return now;
        std::unique_lock<std::mutex> hold(lock);
        moved.wait(hold, [&] { return ended || arrived.load(std::memory_order_relaxed) >= end; });
        // The result can be below the requested end when the file ended early, so the caller has
        // to compare.
        return arrived.load(std::memory_order_acquire);
    }

private:
    std::mutex lock;
    std::condition_variable moved;
    std::atomic<uint32_t> arrived{0};
    bool ended = false;
    std::thread thread; // last: it starts once everything above exists
};

bool DataStream::Arrived(uint64_t end)
{
    // The stream keeps its own copy of the count, so reads inside the part known to have arrived
    // cost no atomic access. Without a filling thread the buffer is complete.
    if (!fill || end <= arrived)
        return true;
    arrived = fill->WaitFor(uint32_t(std::min<uint64_t>(end, size)));
    // Once the whole length is there, the thread is joined and later calls take the short way out.
    if (arrived >= size)
        fill.reset();
    return end <= arrived;
}

void DataStream::FinishFill() const
{
    if (!fill)
        return;
    arrived = fill->WaitFor(size);
    fill.reset();
    // A file that ended early holds what arrived.
    const_cast<DataStream*>(this)->size = std::min(size, arrived);
}

const uint8_t* DataStream::GetData(uint32_t offset) const
{
    // Waits for the whole file even for an early offset, because the caller may read on from
    // there. The pointer holds only until the buffer grows or is replaced.
    FinishFill();
    return buffer.get() + offset;
}

DataStream::DataStream() = default;

DataStream::DataStream(uint32_t initialCapacity)
{
    Allocate(initialCapacity);
}

DataStream::DataStream(const void* data, uint32_t length, int64_t initialCapacity)
{
    // A negative capacity means just the data, and a smaller one is raised to fit: 100 bytes with
    // a capacity of 10 get 100.
    const uint32_t cap = initialCapacity < 0 ? length : uint32_t(std::max<int64_t>(initialCapacity, length));
    Allocate(cap);
    if (length > 0)
        std::memcpy(buffer.get(), data, length);
    size = length;
}

DataStream::~DataStream()
{
    fill.reset(); // the filling thread writes into the buffer until it ends
}

void DataStream::Allocate(uint32_t newCapacity)
{
    // The filling thread must have ended before its target buffer is freed below.
    fill.reset();
    arrived = 0;
    forgetting = false;
    forgotten = 0;
    // A capacity of 0 leaves a null buffer, which is no error; the first write makes one.
    buffer.reset(newCapacity ? static_cast<uint8_t*>(std::malloc(newCapacity)) : nullptr);
    if (newCapacity && !buffer)
        throw std::bad_alloc();
    capacity = newCapacity;
    size = 0;
    position = 0;
    failed = false;
}

void DataStream::Reserve(uint32_t n)
{
    // Growing may move the buffer, which must not happen under a thread still writing into it.
    FinishFill();
    if (capacity - size >= n)
        return;
    // Grows by at least twice the request and 1024 bytes, and at least doubles, so that a
    // document of millions of small records is not copied once per kilobyte.
    uint64_t grown = uint64_t(capacity) + std::max<uint64_t>(uint64_t(n) * 2, 1024);
    // A full buffer of 1000 bytes asked for 10 more grows to 2024, by the 1024-byte minimum; one
    // of 4096 doubles to 8192.
    grown = std::max<uint64_t>(grown, uint64_t(capacity) * 2);
    // Sizes are 32-bit, so growth stops just below 4 GiB; a request that still does not fit
    // throws.
    grown = std::min<uint64_t>(grown, 0xFFFFFFFFull);
    if (grown - size < n)
        throw std::bad_alloc();
    // realloc moves large buffers by remapping pages instead of copying and re-faulting them
    auto* bigger = static_cast<uint8_t*>(std::realloc(buffer.get(), size_t(grown)));
    // When realloc fails the old block is still valid and still owned, so the stream is unchanged
    // by the throw.
    if (!bigger)
        throw std::bad_alloc();
    (void)buffer.release();
    // realloc has already disposed of the old block, so it is released first; reset alone would
    // free it a second time.
    buffer.reset(bigger);
    capacity = uint32_t(grown);
}

QByteArray DataStream::ToByteArray() const
{
    FinishFill();
    return QByteArray(reinterpret_cast<const char*>(buffer.get()), qsizetype(size));
}

void DataStream::Rewind()
{
    position = 0;
    failed = false;
}

uint8_t* DataStream::Append(uint32_t n)
{
    // Reserve may move the buffer, so the returned pointer is good only until the next append. The
    // caller must fill all n bytes, which count as written from here on.
    Reserve(n);
    uint8_t* p = buffer.get() + size;
    size += n;
    return p;
}

void DataStream::ForgetBehind()
{
    // Whole large pages only, and a margin behind the position for what a read still holds.
    constexpr uint32_t kStep = 8u << 20, kMargin = 4u << 20;
    // Acts once the position is 12 MiB past the last mark: at 12 MiB it gives back up to 8 MiB,
    // and next acts at 20 MiB.
    if (uint32_t(position) < forgotten + kStep + kMargin)
        return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(buffer.get());
    constexpr uintptr_t kPage = uintptr_t(2) << 20;
    const uintptr_t from = (start + forgotten + kPage - 1) & ~(kPage - 1);
    const uintptr_t to = (start + uint32_t(position) - kMargin) & ~(kPage - 1);
    // The pages are handed back to the system and their content is lost, so this suits only a
    // single pass forwards.
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    forgotten = uint32_t(position) - kMargin;
}

const uint8_t* DataStream::Take(uint32_t n)
{
    // The cheap tests come first, and Arrived, which may block, last. A refused read leaves the
    // position where it was.
    if (failed || BytesLeft() < n || !Arrived(uint64_t(position) + n)) {
        failed = true;
        return nullptr;
    }
    // Forgetting happens before the pointer is taken and stays 4 MiB behind it.
    if (forgetting)
        ForgetBehind();
    const uint8_t* p = buffer.get() + position;
    position += int32_t(n);
    return p;
}

bool DataStream::TakeCount(int32_t& count, uint32_t itemSize)
{
    count = 0;
    const uint8_t* p = Take(4);
    if (!p)
        return false;
    const int32_t n = int32_t(GetU32(p));
    // The product is formed in 64 bits: 0x40000000 items of 4 bytes would wrap to 0 in 32 bits and
    // pass. Refusing here also keeps a damaged count from causing a huge allocation, and count
    // stays 0 for the caller's loop.
    if (n < 0 || uint64_t(n) * itemSize > BytesLeft()) {
        failed = true;
        return false;
    }
    count = n;
    return true;
}

// ---- writes ----

DataStream& DataStream::WriteByte(uint8_t v)
{
    *Append(1) = v;
    return *this;
}

DataStream& DataStream::WriteShort(uint16_t v)
{
    PutU16(Append(2), v);
    return *this;
}

DataStream& DataStream::WriteInt(int32_t v)
{
    PutU32(Append(4), uint32_t(v));
    return *this;
}

DataStream& DataStream::WriteUInt(uint32_t v)
{
    PutU32(Append(4), v);
    return *this;
}

DataStream& DataStream::WriteColor(uint32_t argb)
{
    uint8_t* p = Append(4);
    // Colours go high byte first, unlike the integers: 0xFF102030 is stored as FF 10 20 30, where
    // WriteUInt would give 30 20 10 FF.
    p[0] = uint8_t(argb >> 24);
    p[1] = uint8_t(argb >> 16);
    p[2] = uint8_t(argb >> 8);
    p[3] = uint8_t(argb);
    return *this;
}

DataStream& DataStream::WritePoint(const QPoint& pt)
{
    return WriteInt(pt.x()).WriteInt(pt.y());
}

DataStream& DataStream::WriteRect(const QRect& r)
{
    // Position and size are stored here, edges in WriteRectEdges. Both are four ints with nothing
    // to tell them apart, so each must be read by its own counterpart.
    return WriteInt(r.x()).WriteInt(r.y()).WriteInt(r.width()).WriteInt(r.height());
}

DataStream& DataStream::WriteRectEdges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return WriteInt(left).WriteInt(top).WriteInt(right).WriteInt(bottom);
}

DataStream& DataStream::WriteString(const QString& s)
{
    // The count is in UTF-16 units, so a character outside the basic plane counts as two. There is
    // no terminator: "A" becomes 01 00 00 00 41 00.
    const uint32_t count = uint32_t(s.size());
    uint8_t* p = Append(4 + 2 * count);
    PutU32(p, count);
    p += 4;
    const char16_t* units = reinterpret_cast<const char16_t*>(s.utf16());
    for (uint32_t i = 0; i < count; ++i, p += 2)
        PutU16(p, uint16_t(units[i]));
    return *this;
}

// Appends an ASCII text as a stream string: count, then one 16-bit unit per character.
static inline void PutAsciiString(uint8_t* p, const char* text, int n)
{
    PutU32(p, uint32_t(n));
    p += 4;
    for (int i = 0; i < n; ++i, p += 2) {
        p[0] = uint8_t(text[i]);
        p[1] = 0;
    }
}

DataStream& DataStream::WriteFloat(float f)
{
    // The longest float in this form has a sign, 39 digits, the point and six decimals, 47
    // characters. As an example of the size, 1.5 is written as "1.500000" and takes 4 + 16 bytes.
    char text[400];
    const int n = FormatFloatFixed6To(f, text, sizeof text);
    PutAsciiString(Append(4 + 2 * uint32_t(n)), text, n);
    return *this;
}

DataStream& DataStream::WriteIntText(int32_t v)
{
    const std::string text = FormatInt(v);
    PutAsciiString(Append(4 + 2 * uint32_t(text.size())), text.data(), int(text.size()));
    return *this;
}

DataStream& DataStream::WritePointF(const QPointF& pt)
{
    // Coordinates are narrowed to float and then to six decimals, so a double does not come back
    // exactly.
    return WriteFloat(float(pt.x())).WriteFloat(float(pt.y()));
}

DataStream& DataStream::WriteIntArray(const std::vector<int32_t>& values)
{
    WriteInt(int32_t(values.size()));
    for (int32_t v : values)
        WriteInt(v);
    return *this;
}

DataStream& DataStream::WriteStringArray(const QStringList& values)
{
    WriteInt(int32_t(values.size()));
    for (const QString& s : values)
        WriteString(s);
    return *this;
}

DataStream& DataStream::WriteBlob(const void* bytes, uint32_t length)
{
    // The source must not lie in this stream's own buffer, since making room can move it.
    uint8_t* p = Append(4 + length);
    PutU32(p, length);
    if (length)
        std::memcpy(p + 4, bytes, length);
    return *this;
}

DataStream& DataStream::WriteBlob(const QByteArray& bytes)
{
    return WriteBlob(bytes.constData(), uint32_t(bytes.size()));
}

DataStream& DataStream::WriteMatrix(const QTransform* m)
{
    if (!m)
        return WriteByte(0);
    WriteByte(1);
    // Only the six affine values are stored; the reader fills the last column with 0, 0, 1.
    return WriteFloat(float(m->m11()))
        .WriteFloat(float(m->m12()))
        .WriteFloat(float(m->m21()))
        .WriteFloat(float(m->m22()))
        .WriteFloat(float(m->dx()))
        .WriteFloat(float(m->dy()));
}

DataStream& DataStream::WriteImage(const QImage* image, const QByteArray& undecoded)
{
    // A picture that could not be decoded goes back with the bytes it came with, so saving does
    // not lose it. A decoded image takes precedence over such bytes.
    if ((!image || image->isNull()) && !undecoded.isEmpty())
        return WriteByte(1).WriteBlob(undecoded);
    if (!image || image->isNull())
        return WriteByte(0);
    // The picture is encoded before the flag is written, so a failed encoding leaves a plain "no
    // image" record and not a flag without data.
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image->save(&out, "PNG"))
        return WriteByte(0);
    WriteByte(1);
    return WriteBlob(png);
}

QFont FontFromStream(const StreamFont& f)
{
    constexpr int kPointUnit = 3, kInchUnit = 4, kDocumentUnit = 5, kMillimetreUnit = 6;
    constexpr double kLargest = 2000.0;
    // A size that is not a finite number becomes 12, since clamping cannot repair a NaN.
    const double size = std::isfinite(f.size) ? std::clamp(double(f.size), 1.0, kLargest) : 12.0;
    if (f.unit == kPointUnit)
        return PointFont(f.family, size, f.style);
    // Units not listed here count as pixels. A size of 25.4 in millimetres gives exactly kFontDpi
    // pixels.
    double pixels = size;
    if (f.unit == kInchUnit)
        pixels = size * kFontDpi;
    else if (f.unit == kDocumentUnit)
        pixels = size * kFontDpi / 300.0;
    else if (f.unit == kMillimetreUnit)
        pixels = size * kFontDpi / 25.4;
    QFont font = PointFont(f.family, 12.0, f.style);
    // The pixel size replaces the 12 points given above. It is limited again because the
    // conversion can lift a permitted size beyond the largest, and Qt accepts only sizes above 0.
    font.setPixelSize(std::max(1, int(std::min(pixels, kLargest))));
    return font;
}

StreamFont StreamFontOf(const QFont& font)
{
    // Qt reports -1 pixels for a font set in points, which tells the two cases apart. The units 2
    // and 3 are the ones FontFromStream reads as pixels and points.
    if (font.pixelSize() > 0)
        return StreamFont{font.family(), float(font.pixelSize()), FontStyleBitsOf(font), 2};
    return StreamFont{font.family(), float(font.pointSizeF()), FontStyleBitsOf(font), 3};
}

DataStream& DataStream::WriteFont(const StreamFont* font)
{
    if (!font)
        return WriteByte(0);
    WriteByte(1);
    return WriteString(font->family).WriteFloat(font->size).WriteInt(font->style).WriteInt(font->unit);
}

DataStream& DataStream::WriteFile(const QString& path)
{
    QFile file(path);
    QFileInfo info(path);
    // A missing or unreadable file is stored as absent, and saving goes on.
    if (path.isEmpty() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return WriteByte(0);
    const QByteArray bytes = file.readAll();
    WriteByte(1);
    // Only the bare name is stored, not the folder it came from.
    WriteString(StripToFileName(path));
    return WriteBlob(bytes);
}

// ---- reads ----

DataStream& DataStream::ReadByte(uint8_t& v)
{
    const uint8_t* p = Take(1);
    // A read that fails yields 0 and not an old value, as do the other number reads below.
    v = p ? *p : 0;
    return *this;
}

DataStream& DataStream::ReadShort(uint16_t& v)
{
    const uint8_t* p = Take(2);
    v = p ? GetU16(p) : 0;
    return *this;
}

DataStream& DataStream::ReadInt(int32_t& v)
{
    const uint8_t* p = Take(4);
    v = p ? int32_t(GetU32(p)) : 0;
    return *this;
}

DataStream& DataStream::ReadUInt(uint32_t& v)
{
    const uint8_t* p = Take(4);
    v = p ? GetU32(p) : 0;
    return *this;
}

DataStream& DataStream::ReadColor(uint32_t& argb)
{
    const uint8_t* p = Take(4);
    argb = p ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]) : 0;
    return *this;
}

DataStream& DataStream::ReadPoint(QPoint& pt)
{
    int32_t x = 0, y = 0;
    ReadInt(x).ReadInt(y);
    pt = QPoint(x, y);
    return *this;
}

DataStream& DataStream::ReadRect(QRect& r)
{
    int32_t x = 0, y = 0, w = 0, h = 0;
    ReadInt(x).ReadInt(y).ReadInt(w).ReadInt(h);
    // A rectangle whose far edge lies outside the integers is no rectangle of a real record
    // (and the rectangle type could not even be made from it).
    const auto fits = [](int32_t origin, int32_t extent) {
        const int64_t end = int64_t(origin) + extent;
        // The rectangle type keeps the last pixel, origin + extent - 1. An origin of 2147483640
        // passes with an extent of 7, and is refused with 8 because its end exceeds the largest
        // int.
        return extent != INT32_MIN && end - 1 >= INT32_MIN && end <= INT32_MAX;
    };
    if (!fits(x, w) || !fits(y, h)) {
        failed = true;
        r = QRect();
        return *this;
    }
    r = QRect(x, y, w, h);
    return *this;
}

DataStream& DataStream::ReadRectEdges(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    ReadInt(left).ReadInt(top).ReadInt(right).ReadInt(bottom);
    // Edges whose width or height lies outside the integers, or whose last pixel would lie
    // before the first integer, are no rectangle of a real record.
    const auto fits = [](int32_t from, int32_t to) {
        // The difference needs 64 bits: edges at -2000000000 and 2000000000 lie 4000000000 apart,
        // which is refused.
        const int64_t extent = int64_t(to) - from;
        return extent >= INT32_MIN && extent <= INT32_MAX && to != INT32_MIN;
    };
    if (!fits(left, right) || !fits(top, bottom)) {
        failed = true;
        left = top = right = bottom = 0;
    }
    return *this;
}

DataStream& DataStream::ReadString(QString& s)
{
    s.clear();
    int32_t count = 0;
    if (!TakeCount(count, 2) || count == 0)
        return *this;
    const uint8_t* p = Take(uint32_t(count) * 2);
    s.resize(count);
    // The units are put together byte by byte because the text may start at an odd address.
    char16_t* units = reinterpret_cast<char16_t*>(s.data());
    for (int32_t i = 0; i < count; ++i, p += 2)
        units[i] = char16_t(GetU16(p));
    return *this;
}

DataStream& DataStream::ReadFloat(float& f)
{
    f = 0.0f;
    int32_t count = 0;
    if (!TakeCount(count, 2))
        return *this;
    const uint8_t* p = Take(uint32_t(count) * 2);
    // The count was checked against the stated length, but a file that ended early can still leave
    // nothing to take.
    if (!p)
        return *this;
    double value = 0.0;
    if (ReadWriterFloat(p, count, value)) {
        f = float(value);
        return *this;
    }
    // Numbers are ASCII; the first other unit ends the number as it ends the run-time's scan.
    char text[512];
    // The text has already been taken whole, so the position ends behind it even when the number
    // stops early or exceeds the 512 characters kept here.
    int n = 0;
    for (int32_t i = 0; i < count && n < int(sizeof text); ++i, p += 2) {
        const uint16_t u = GetU16(p);
        if (u > 127)
            break;
        text[n++] = char(u);
    }
    f = float(ParseDoublePrefix(text, n));
    return *this;
}

DataStream& DataStream::ReadTextPoint(int32_t& tick, float& x, float& y, uint8_t& visible)
{
    // The writer's forms straight from the buffer; anything else, or a point that reaches
    // past the bytes arrived so far, the way each read alone goes.
    constexpr uint32_t kLongest = 3 * 4 + 2 * (10 + 17 + 17) + 1;
    const uint32_t left = BytesLeft();
    if (!failed && Arrived(uint64_t(position) + std::min(left, kLongest))) {
        const uint8_t* p = buffer.get() + position;
        const uint8_t* const end = p + left;
        // Values go into locals first. The position and the caller's variables change only when
        // the whole point fits, so the ordinary reads at the end can start again from its first
        // byte.
        int32_t t = 0;
        double fx = 0.0, fy = 0.0;
        const auto text = [&](int32_t& count) {
            if (end - p < 4)
                return false;
            count = int32_t(GetU32(p));
            p += 4;
            if (count < 0 || end - p < int64_t(count) * 2)
                return false;
            p += 2 * count;
            return true;
        };
        int32_t tc = 0, xc = 0, yc = 0;
        // The start of the units is noted before text() moves p past both the count and the units.
        const uint8_t* tp = p + 4;
        // The order of these tests matters: each text must pass its form, which limits its length,
        // before the next count is read. That keeps the reading within the bytes waited for above.
        if (text(tc) && ReadWriterInt(tp, tc, t)) {
            const uint8_t* xp = p + 4;
            if (text(xc) && ReadWriterFloat(xp, xc, fx)) {
                const uint8_t* yp = p + 4;
                if (text(yc) && ReadWriterFloat(yp, yc, fy) && end - p >= 1) {
                    tick = t;
                    x = float(fx);
                    y = float(fy);
                    visible = *p++;
                    position = int32_t(p - buffer.get());
                    return *this;
                }
            }
        }
    }
    return ReadIntText(tick).ReadFloat(x).ReadFloat(y).ReadByte(visible);
}

DataStream& DataStream::ReadIntText(int32_t& v)
{
    v = 0;
    int32_t count = 0;
    if (!TakeCount(count, 2))
        return *this;
    const uint8_t* p = Take(uint32_t(count) * 2);
    if (ReadWriterInt(p, count, v))
        return *this;
    char16_t text[64];
    // At most 64 units take part in the general reading.
    const int n = std::min<int32_t>(count, 64);
    for (int i = 0; i < n; ++i, p += 2)
        text[i] = char16_t(GetU16(p));
    v = ParseLongPrefix(text, n);
    return *this;
}

DataStream& DataStream::ReadPointF(QPointF& pt)
{
    float x = 0, y = 0;
    ReadFloat(x).ReadFloat(y);
    pt = QPointF(x, y);
    return *this;
}

DataStream& DataStream::ReadIntArray(std::vector<int32_t>& values)
{
    int32_t count = 0;
    if (!TakeCount(count, 4))
        return *this;
    // Values are added behind those already there, so a caller who wants only the stored ones
    // clears first. The reserve is bounded, as TakeCount has compared the count with the bytes
    // left.
    values.reserve(values.size() + size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t v = 0;
        ReadInt(v);
        values.push_back(v);
    }
    return *this;
}

DataStream& DataStream::ReadStringArray(QStringList& values)
{
    int32_t count = 0;
    // The smallest string is an empty one, whose count alone takes 4 bytes. As with the ints, the
    // values are appended.
    if (!TakeCount(count, 4))
        return *this;
    for (int32_t i = 0; i < count && !failed; ++i) {
        QString s;
        ReadString(s);
        if (!failed)
            values.append(s);
    }
    return *this;
}

DataStream& DataStream::ReadBlob(QByteArray& bytes)
{
    bytes.clear();
    uint32_t length = 0;
    ReadUInt(length);
    // The length is checked by Take before any memory is set aside for the copy.
    const uint8_t* p = Take(length);
    if (p && length)
        bytes = QByteArray(reinterpret_cast<const char*>(p), qsizetype(length));
    return *this;
}

DataStream& DataStream::ReadMatrix(std::unique_ptr<QTransform>& matrix)
{
    uint8_t flag = 0;
    ReadByte(flag);
    if (failed)
        return *this;
    if (flag == 0) {
        matrix.reset();
        return *this;
    }
    float e[6] = {};
    for (float& v : e)
        ReadFloat(v);
    // After a failed read the caller's matrix stays as it was; only a stored flag of 0 removes it.
    if (failed)
        return *this;
    if (!matrix)
        matrix = std::make_unique<QTransform>();
    matrix->setMatrix(e[0], e[1], 0, e[2], e[3], 0, e[4], e[5], 1);
    return *this;
}

DataStream& DataStream::ReadImage(std::unique_ptr<QImage>& image, QByteArray* undecoded)
{
    uint8_t flag = 0;
    ReadByte(flag);
    image.reset();
    if (undecoded)
        undecoded->clear();
    if (failed || flag == 0)
        return *this;
    QByteArray png;
    ReadBlob(png);
    if (failed || png.isEmpty())
        return *this;
    QBuffer buffer(&png);
    QImageReader reader(&buffer);
    // The header tells the size before any pixel is decoded.
    const QSize size = reader.size();
    // A header without a size counts as 0 pixels and so passes the budget test; the decoded size
    // is what gets added below.
    const uint64_t pixels = size.isValid() ? uint64_t(size.width()) * uint64_t(size.height()) : 0;
    QImage decoded;
    // The min keeps the subtraction from wrapping below zero once the budget is used up. With a
    // budget of 100 and 70 used, a picture of 40 is left undecoded because only 30 remain.
    if (pixels > pixelBudget - std::min(decodedPixels, pixelBudget)) {
        ++picturesOverBudget;
    } else if (decoded = reader.read(); decoded.isNull()) {
        ++undecodablePictures;
    } else {
        decodedPixels += uint64_t(decoded.width()) * uint64_t(decoded.height());
        image = std::make_unique<QImage>(std::move(decoded));
        return *this;
    }
    // A picture that is not decoded does not fail the stream: its bytes go to the caller, who can
    // pass them to WriteImage again.
    if (undecoded)
        *undecoded = std::move(png);
    return *this;
}

DataStream& DataStream::ReadFont(std::unique_ptr<StreamFont>& font)
{
    uint8_t flag = 0;
    ReadByte(flag);
    font.reset();
    if (failed || flag == 0)
        return *this;
    auto f = std::make_unique<StreamFont>();
    ReadString(f->family).ReadFloat(f->size).ReadInt(f->style).ReadInt(f->unit);
    // The font is handed over only when read completely; otherwise the caller gets null, as for an
    // absent one.
    if (!failed)
        font = std::move(f);
    return *this;
}

DataStream& DataStream::ReadFile(const QString& folder, QString& path)
{
    path.clear();
    uint8_t flag = 0;
    ReadByte(flag);
    if (failed || flag == 0)
        return *this;
    QString name;
    QByteArray bytes;
    ReadString(name).ReadBlob(bytes);
    if (failed)
        return *this;
    // A stored name is only ever a name: never a path that leads out of the folder.
    const QString bare = BareFileName(name);
    if (bare.isEmpty())
        return *this;
    // A folder per file: names stay as stored, and no file of this run is ever replaced by
    // another of the same name (a page and an object may both link "note.txt").
    static std::atomic<uint32_t> counter{0};
    // The process id separates programs sharing a folder, and the atomic counter separates files
    // and threads within one, as in "embedded-4711-3".
    const QString own = QStringLiteral("embedded-%1-%2").arg(::getpid()).arg(++counter);
    path = JoinPath(JoinPath(folder, own), bare);
    // Nothing reaches the disk yet: the path is already given out, but the file exists only after
    // WriteEmbeddedFiles has run.
    embedded.push_back({path, std::move(bytes)});
    return *this;
}

bool WriteEmbeddedFiles(const std::vector<EmbeddedFile>& files)
{
    bool written = true;
    // The earlier result stands last in the chain, so a failure does not stop the remaining files
    // from being tried.
    for (const EmbeddedFile& f : files)
        written = EnsureFolderOf(f.path) && WriteFileAtomically(f.path, f.bytes) && written;
    return written;
}

// ---- files ----

bool DataStream::LoadFromFile(const QString& path)
{
    // Emptied first, so that a file that cannot be opened leaves an empty stream and not the
    // previous content.
    Allocate(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 length = file.size();
    if (length < 0 || length > qint64(0xFFFFFFFEu))
        return false;
    Allocate(uint32_t(length));
    AdviseLargePages(buffer.get(), size_t(length));
    // A large document is read while it arrives; a small file at once.
    constexpr qint64 kFilledAlongside = 8 << 20;
    if (length >= kFilledAlongside) {
        // The thread gets a file object of its own, because the local one closes when this
        // function returns.
        auto source = std::make_unique<QFile>(path);
        if (!source->open(QIODevice::ReadOnly))
            return false;
        // The full length is stated before a byte has arrived. Success therefore means only that
        // loading began; a file that ends early shows up later as a failed read or a smaller size.
        size = uint32_t(length);
        fill = std::make_unique<FileFill>(std::move(source), buffer.get(), uint32_t(length));
        return true;
    }
    if (length > 0 && file.read(reinterpret_cast<char*>(buffer.get()), length) != length) {
        Allocate(0);
        return false;
    }
    size = uint32_t(length);
    return true;
}

bool DataStream::SaveToFile(const QString& path) const
{
    if (path.isEmpty() || !EnsureFolderOf(path))
        return false;
    // A stream still being loaded has to be complete before its buffer and size are handed on.
    FinishFill();
    // The buffer is handed over without a copy: documents can be hundreds of megabytes.
    return WriteFileAtomically(path, QByteArray::fromRawData(reinterpret_cast<const char*>(buffer.get()), qsizetype(size)));
}
