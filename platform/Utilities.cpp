/*
 * Gathers helpers for screen size, waiting, pictures, folders, file names and small texts.
 * Pictures go through PictureReader, which picks the decoder from the content and not from the
 * file name; LoadImageFromFile first asks IsImageFile, which also limits the kinds, and then
 * decodes from memory. Paths may hold either slash, and LocalPath turns them into "/" before Qt's
 * file classes see them. The List functions append to the caller's list instead of clearing it.
 */
#include "platform/Utilities.h"

#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Tick.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <chrono>
#include <memory>
#include <thread>

namespace {

QSize PrimaryScreenSize()
{
    // primaryScreen needs a QGuiApplication; under a plain QCoreApplication, or with no
    // application or screen, the size is 1920 x 1080.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? screen->geometry().size() : QSize(1920, 1080);
}

// The picture kinds the board opens; the reader's other formats (SVG, icons of other
// systems, raw bitmaps) are not pictures to the board.
bool IsBoardPictureFormat(const QByteArray& format)
{
    static const QByteArray kFormats[] = {"bmp", "gif", "jpeg", "jpg", "png", "tiff", "tif", "ico"};
    for (const QByteArray& f : kFormats) {
        if (format == f)
            return true;
    }
    return false;
}

// The format that a picture's first bytes name, for the kinds the board's skins and most
// pictures are. Asking every image plug-in whether it knows the bytes loads them all, which
// costs the first skin several milliseconds.
QByteArray SignatureFormat(const QByteArray& head)
{
    struct Signature {
        QByteArrayView bytes;
        const char* format;
    };
    static const Signature kSignatures[] = {
        {"\x89PNG\r\n\x1a\n", "png"}, {"BM", "bmp"}, {"\xFF\xD8\xFF", "jpeg"}, {"GIF87a", "gif"}, {"GIF89a", "gif"},
    };
    for (const Signature& s : kSignatures)
        if (head.startsWith(s.bytes))
            return s.format;
    return {};
}

// A reader of `device` that decides the format from its content: the named format's own
// decoder when the first bytes name one and it can read them, else every decoder there is.
std::unique_ptr<QImageReader> PictureReader(QIODevice* device)
{
    // Peeking leaves the device at its start for the decoder; 8 bytes cover the longest signature,
    // that of PNG.
    const QByteArray format = SignatureFormat(device->peek(8));
    if (!format.isEmpty()) {
        auto reader = std::make_unique<QImageReader>(device, format);
        // Otherwise the reader could go on to other plug-ins when the named one refuses, which is
        // the loading that SignatureFormat avoids.
        reader->setAutoDetectImageFormat(false);
        if (reader->canRead())
            return reader;
    }
    auto reader = std::make_unique<QImageReader>(device);
    reader->setDecideFormatFromContent(true);
    return reader;
}

int LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QString LocalPath(const QString& path)
{
    QString local = path;
    local.replace(u'\\', u'/');
    return local;
}

void ListEntries(const QString& folder, QDir::Filters filters, QStringList& names)
{
    // QDir takes an empty path for the current directory, whose entries would then be listed.
    if (folder.isEmpty())
        return;
    const QDir dir(LocalPath(folder));
    names += dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace

int GetScreenWidth()
{
    return PrimaryScreenSize().width();
}

int GetScreenHeight()
{
    return PrimaryScreenSize().height();
}

void BusyWait(uint32_t milliseconds)
{
    const uint32_t start = GetTickCount();
    const auto realStart = std::chrono::steady_clock::now();
    const auto realLimit = std::chrono::milliseconds(milliseconds);
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The real clock is
    // the second limit, since a fake tick may stand still and would never end the loop.
    while (GetTickCount() - start < milliseconds && std::chrono::steady_clock::now() - realStart < realLimit)
        std::this_thread::yield();
}

QImage LoadImageFromMemory(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    // The reader does not own the device, so the buffer must live until read returns. Kinds are
    // not limited here; IsImageFile does that for files.
    return PictureReader(&buffer)->read();
}

bool EncodeImageToPng(const QImage& image, QByteArray& out)
{
    return EncodeImage(image, QStringLiteral("image/png"), out);
}

bool IsImageFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(LocalPath(path)).isFile())
        return false;
    QFile file(LocalPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::unique_ptr<QImageReader> reader = PictureReader(&file);
    return reader->canRead() && IsBoardPictureFormat(reader->format()) && reader->size().isValid();
}

QImage LoadImageFromFile(const QString& path)
{
    if (!IsImageFile(path))
        return {};
    QFile file(LocalPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    return LoadImageFromMemory(bytes);
}

void SetImageAlpha(QImage& image, int alpha)
{
    if (image.isNull())
        return;
    // An alpha of 0 is raised to 1, because the loop skips pixels at 0 and a later call could not
    // bring them back.
    const uint a = uint(std::clamp(alpha, 1, 255));
    const QImage::Format original = image.format();
    const bool keepFormat = image.hasAlphaChannel();
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The alpha is replaced, not multiplied: 0x80FF0000 with 64 becomes 0x40FF0000. Fully
            // transparent pixels stay so.
            if (qAlpha(row[x]) != 0)
                row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
    // A format without alpha would lose the result, so such an image stays ARGB32.
    image = keepFormat ? argb.convertToFormat(original) : argb;
}

QFont CreateTimesFont(float points)
{
    return PointFont(QStringLiteral("Times New Roman"), points);
}

void AddTextToPath(QPainterPath& path, const QString& text, float size, const CRect& rect, bool centred)
{
    AddTextToPathInRect(path, text, size, rect, centred);
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(LocalPath(path));
}

bool CreateFolderPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString folder = LocalPath(path);
    // A missing path whose last part holds a dot is taken for a file: "data/a/b.txt" creates
    // "data/a", and "b.txt" alone needs no folder. An existing path is used whole, so a present
    // folder named "v1.2" is not cut.
    if (!QFileInfo::exists(folder)) {
        const int cut = folder.lastIndexOf(u'/');
        if (folder.indexOf(u'.', cut + 1) >= 0)
            folder = cut > 0 ? folder.left(cut) : (cut == 0 ? QStringLiteral("/") : QString());
    }
    if (folder.isEmpty())
        return true;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

void DeleteFolderFiles(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(LocalPath(folder));
    if (!dir.exists())
        return;
    // System brings in broken links and pipes, which would otherwise stay and keep
    // DeleteFolderTree from removing the folder.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link; its target keeps its files.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

void DeleteFolderTree(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo info(LocalPath(folder));
    // Tested before emptying, since DeleteFolderFiles would reach through the link and delete the
    // target's entries.
    if (info.isSymLink()) {
        QFile::remove(info.filePath());
        return;
    }
    DeleteFolderFiles(folder);
    QDir().rmdir(info.filePath());
}

void ListFileNames(const QString& folder, QStringList& names)
{
    ListEntries(folder, QDir::Files, names);
}

void ListImageFiles(const QString& folder, QStringList& names)
{
    QStringList files;
    ListFileNames(folder, files);
    for (const QString& name : files) {
        if (IsImageFile(JoinPath(LocalPath(folder), name)))
            names << name;
    }
}

void ListSubfolderNames(const QString& folder, QStringList& names)
{
    ListEntries(folder, QDir::Dirs, names);
}

void ListFilesByExtension(const QString& folder, const QString& extension, QStringList& names)
{
    QStringList files;
    ListFileNames(folder, files);
    for (const QString& name : files) {
        // The comparison is case-sensitive and without the dot: "png" does not match "a.PNG".
        if (GetFileExtension(name) == extension)
            names << name;
    }
}

QString GetFileExtension(const QString& path)
{
    const int dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString GetFileNameFromPath(const QString& path)
{
    return StripToFileName(path);
}

QString GetFolderFromPath(const QString& path)
{
    const int cut = LastSeparator(path);
    return cut < 0 ? path : path.left(cut);
}

int DetectTextEncoding(const QByteArray& firstBytes)
{
    if (firstBytes.size() < 2)
        return 0;
    // These are byte order marks: FF FE is UTF-16 little-endian (1), FE FF big-endian (2), and EF
    // BB begins the UTF-8 mark (3). The casts are needed because a signed char holding 0xFF would
    // compare as -1.
    const auto b0 = uchar(firstBytes[0]), b1 = uchar(firstBytes[1]);
    if (b0 == 0xFF && b1 == 0xFE)
        return 1;
    if (b0 == 0xFE && b1 == 0xFF)
        return 2;
    if (b0 == 0xEF && b1 == 0xBB)
        return 3;
    return 0;
}

QString GetTimeStampText()
{
    // The clock is read once, so date and time belong together even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const int parts[] = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    QString text;
    for (const int part : parts) {
        if (!text.isEmpty())
            text += u'-';
        text += FormatIntQ(part);
    }
    return text;
}

QString FormatFloat(float value)
{
    char buffer[400];
    const int n = FormatFloatFixed6To(value, buffer, int(sizeof buffer));
    QString text = QString::fromLatin1(buffer, n);
    // Only a text with a point is trimmed, or "100" would become "1"; "2.500000" becomes "2.5" and
    // "3.000000" becomes "3".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
