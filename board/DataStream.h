#pragma once
// The one byte-level serialiser: a growing little-endian memory buffer with a write end and
// a read position, plus whole-file read and write. Every object and page record, the board
// document, the recorder and companion-tool messages are written and read with it.
//
// Reads never go past the end: a read that the remaining bytes cannot satisfy (a short
// stream, a count or length larger than what is left) fails, leaves its target empty or
// zero, and sets a sticky failed flag. Callers check Failed() after reading a record; a
// failed stream reads nothing more.

#include "board/FileVersions.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>


// A font as the stream stores it: family, size, style bits (1 bold, 2 italic, 4 underline,
// 8 strikeout) and unit (2 pixel, 3 point, as the drawing library numbers them).
struct StreamFont {
    QString family;
    float size = 0.0f;
    int32_t style = 0;
    int32_t unit = 3;
    bool operator==(const StreamFont&) const = default;
};

// The font to draw a stored font with, at 96 dpi: points for unit 3, pixels for the other
// units (world and display count as pixels). A size no font can have (a damaged record:
// not a number, 0, far too large) draws at the nearest sensible size; the record keeps it.
QFont FontFromStream(const StreamFont& font);
// A font as the stream stores it, in points when it was made in points, else in pixels.
StreamFont StreamFontOf(const QFont& font);

// A file that a record embeds, read but not yet written: where it goes and its bytes.
struct EmbeddedFile {
    QString path;
    QByteArray bytes;
};

// Writes each file (its folder created first); false when any could not be written.
bool WriteEmbeddedFiles(const std::vector<EmbeddedFile>& files);

class DataStream {
public:
    DataStream();
    explicit DataStream(uint32_t capacity);
    // A copy of length bytes in a buffer of capacity bytes (-1: the length).
    DataStream(const void* data, uint32_t length, int64_t capacity = -1);
    virtual ~DataStream();

    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    void Allocate(uint32_t capacity);
    void Reserve(uint32_t n);
    uint32_t GetSize() const { return size; }
    uint32_t GetCapacity() const { return capacity; }
    const uint8_t* GetData(uint32_t offset = 0) const;
    QByteArray ToByteArray() const;
    void Rewind();
    bool HasBytes(uint32_t n) const { return int64_t(size) >= int64_t(position) + int64_t(n); }
    int32_t GetPosition() const { return position; }
    uint32_t BytesLeft() const { return position < 0 || uint32_t(position) > size ? 0 : size - uint32_t(position); }

    // Sticky: once a read failed, every later read fails too.
    bool Failed() const { return failed; }
    void SetFailed() { failed = true; }

    // The document version whose layout this stream holds. Older documents store some
    // fields differently; the version belongs to the read in progress, not to the program.
    int32_t GetFileVersion() const { return fileVersion; }
    void SetFileVersion(int32_t version) { fileVersion = version; }

    DataStream& WriteByte(uint8_t v);
    DataStream& WriteShort(uint16_t v);
    DataStream& WriteInt(int32_t v);
    DataStream& WriteUInt(uint32_t v);
    DataStream& WriteColor(uint32_t argb);
    DataStream& WritePoint(const QPoint& p);
    // X, Y, Width, Height
    DataStream& WriteRect(const QRect& r);
    // left, top, right, bottom of a rectangle of edges
    DataStream& WriteRectEdges(int32_t left, int32_t top, int32_t right, int32_t bottom);
    DataStream& WriteString(const QString& s);
    DataStream& WriteFloat(float f);
    DataStream& WriteIntText(int32_t v);
    DataStream& WritePointF(const QPointF& p);
    DataStream& WriteIntArray(const std::vector<int32_t>& values);
    DataStream& WriteStringArray(const QStringList& values);
    DataStream& WriteBlob(const void* bytes, uint32_t length);
    DataStream& WriteBlob(const QByteArray& bytes);
    DataStream& WriteMatrix(const QTransform* matrix);
    // Without an image, stored bytes that did not decode are written back unchanged.
    DataStream& WriteImage(const QImage* image, const QByteArray& undecoded = QByteArray());
    DataStream& WriteFont(const StreamFont* font);
    DataStream& WriteFile(const QString& path);

    DataStream& ReadByte(uint8_t& v);
    DataStream& ReadShort(uint16_t& v);
    DataStream& ReadInt(int32_t& v);
    DataStream& ReadUInt(uint32_t& v);
    DataStream& ReadColor(uint32_t& argb);
    DataStream& ReadPoint(QPoint& p);
    DataStream& ReadRect(QRect& r);
    // Fails on edges whose width or height lies outside the integers.
    DataStream& ReadRectEdges(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
    DataStream& ReadString(QString& s);
    DataStream& ReadFloat(float& f);
    DataStream& ReadIntText(int32_t& v);
    // A stroke point as documents store it: ReadIntText(tick), ReadFloat(x), ReadFloat(y),
    // ReadByte(visible), in one call.
    DataStream& ReadTextPoint(int32_t& tick, float& x, float& y, uint8_t& visible);
    DataStream& ReadPointF(QPointF& p);
    DataStream& ReadIntArray(std::vector<int32_t>& values);   // appends
    DataStream& ReadStringArray(QStringList& values);          // appends
    DataStream& ReadBlob(QByteArray& bytes);
    // Byte 1 replaces the matrix (created when null); byte 0 deletes it.
    DataStream& ReadMatrix(std::unique_ptr<QTransform>& matrix);
    // Byte 1 decodes a PNG blob; byte 0 leaves no image. A picture that does not decode, or
    // that would take the read past its budget of decoded pixels, leaves the image null and
    // its stored bytes in undecoded (when given), so that it can be saved unchanged; the
    // stream counts it.
    DataStream& ReadImage(std::unique_ptr<QImage>& image, QByteArray* undecoded = nullptr);
    DataStream& ReadFont(std::unique_ptr<StreamFont>& font);
    // Byte 1 gives the path the stored file will have: its bare name in a folder of its own
    // inside folder, so two stored files of one name stay apart. Nothing is written yet: the
    // file joins the stream's embedded files, which the reader writes once the whole read
    // succeeded (a refused document changes nothing). Byte 0, or a name that is not a plain
    // file name, gives "".
    DataStream& ReadFile(const QString& folder, QString& path);
    // Pictures of one read share this many decoded pixels (12 photos of 5600 x 5600 would
    // take 1.5 GB); past it they are kept undecoded.
    static constexpr uint64_t kDecodedPixelBudget = 256ull * 1024 * 1024;
    void SetDecodedPixelBudget(uint64_t pixels) { pixelBudget = pixels; }
    // Pictures read that could not be decoded at all, and those left undecoded by the budget.
    int32_t GetUndecodablePictures() const { return undecodablePictures; }
    int32_t GetPicturesOverBudget() const { return picturesOverBudget; }

    // The files read so far by ReadFile, handed over (the stream forgets them).
    std::vector<EmbeddedFile> TakeEmbeddedFiles() { return std::move(embedded); }

    // The whole file replaces the contents; false (and an empty stream) when it cannot be
    // opened. A large file goes on arriving while the stream is read: a read waits for the
    // bytes it takes, and fails as past the end where the file ends early.
    bool LoadFromFile(const QString& path);
    // For a reader that reads once from start to end: the bytes it has read, well behind
    // its position, are given back to the system as it goes on, so that a document of a
    // hundred megabytes does not stay whole in memory beside what it becomes. Those bytes
    // then read as zero.
    void ForgetReadBytes() { forgetting = true; }
    // Writes the first size bytes to a temporary file beside path and renames it over path,
    // creating the folders first. False, with the old file untouched, when anything fails.
    bool SaveToFile(const QString& path) const;

private:
    uint8_t* Append(uint32_t n);
    const uint8_t* Take(uint32_t n);
    // A count of items of at least itemSize bytes each that the rest of the stream can hold.
    bool TakeCount(int32_t& count, uint32_t itemSize);

    // The bytes from position to end have arrived (a file still arriving), else false.
    bool Arrived(uint64_t end);
    // Waits for the whole file and ends its filling; a file that ended early leaves the
    // stream as long as what arrived.
    void FinishFill() const;

    struct FreeDeleter {
        void operator()(uint8_t* p) const;
    };
    class FileFill;
    std::unique_ptr<uint8_t, FreeDeleter> buffer;
    // The file LoadFromFile is still copying into the buffer, and how much has arrived.
    mutable std::unique_ptr<FileFill> fill;
    mutable uint32_t arrived = 0;
    bool forgetting = false;
    uint32_t forgotten = 0; // bytes from the start given back
    void ForgetBehind();
    uint32_t capacity = 0;
    uint32_t size = 0;
    int32_t position = 0;
    bool failed = false;
    int32_t fileVersion = kNewestFileVersion;
    std::vector<EmbeddedFile> embedded;
    uint64_t pixelBudget = kDecodedPixelBudget;
    uint64_t decodedPixels = 0;
    int32_t undecodablePictures = 0;
    int32_t picturesOverBudget = 0;
};
