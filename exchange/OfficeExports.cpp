/*
 * Two separate routes lead from the board to Office. The stroke exports turn the current page into
 * a line of numbers, write it to a file and then run a macro in the open document.
 * OfficePagesWriter instead saves each page as a picture between Begin and End, and End has the
 * document built from the collected list. Both routes use the one stroke data file, which a Word
 * export overwrites with its page count.
 */
#include "exchange/OfficeExports.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/TypeTable.h"
#include "platform/OfficeAutomation.h"
#include "platform/Paths.h"

#include <QFile>
#include <algorithm>
#include <locale>
#include <sstream>

namespace {

// Objects of other types leave no record in the data file.
constexpr int32_t kStrokeTypes[] = {kTypeCurve, kTypeBrush, kTypeHighlighter, kTypeWritingBrush, kTypeTexture};

void Put(std::ostringstream& out, float value)
{
    out << value << ' ';
}

void Put(std::ostringstream& out, int value)
{
    out << value << ' ';
}

} // namespace

QString StrokeDataFilePath()
{
    return JoinPath(GetTempFolder(), QStringLiteral("worddate.txt"));
}

QByteArray StrokeDataText(const PageNode& page)
{
    std::ostringstream out;
    out.imbue(std::locale::classic()); // a decimal point whatever the user's language
    for (int i = 0; i < page.GetObjectCount(); ++i) {
        const PenNode* stroke = page.GetObject(i);
        // The empty stroke must be skipped: front() below needs a first point.
        if (std::find(std::begin(kStrokeTypes), std::end(kStrokeTypes), stroke->GetType()) == std::end(kStrokeTypes) || stroke->GetState() == kStateHidden ||
            stroke->GetPointCount() == 0)
            continue;
        // Alpha sits in the top byte and is written last, after the width: 0x80FF2010 at width 3
        // gives "255 32 16 3 128 ".
        const uint32_t color = stroke->GetColor();
        Put(out, int((color >> 16) & 0xFF));
        Put(out, int((color >> 8) & 0xFF));
        Put(out, int(color & 0xFF));
        Put(out, int(stroke->GetWidth()));
        Put(out, int(color >> 24));
        // The first point goes out twice, shifted and then as itself: a stroke starting at (10,
        // 20.5) gives "9 19.5 10 20.5 " before its second point.
        const PointNode& first = stroke->GetPoints().front();
        Put(out, first.x - 1.0f);
        Put(out, first.y - 1.0f);
        for (const PointNode& point : stroke->GetPoints()) {
            Put(out, point.x);
            Put(out, point.y);
        }
        Put(out, -1);
    }
    return QByteArray::fromStdString(out.str());
}

QByteArray PageCountText(int pages)
{
    // 12 pages give "12 ".
    return QByteArray::number(pages) + ' ';
}

bool WriteStrokeDataFile(const QByteArray& text)
{
    // Truncated in place, as the macros expect the file where it always is.
    QFile file(StrokeDataFilePath());
    // A short write counts as failure, while an empty text succeeds and leaves an empty file.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

bool ExportStrokesToWord(FileNode& board)
{
    const PageNode* page = board.GetCurrentPage();
    // The macro runs only after a full write, so it does not draw from a partial or earlier file.
    if (!page || !WriteStrokeDataFile(StrokeDataText(*page)))
        return false;
    return RunWordMacro(QStringLiteral("AddLines"));
}

bool ExportStrokesToExcel(FileNode& board)
{
    const PageNode* page = board.GetCurrentPage();
    if (!page || !WriteStrokeDataFile(StrokeDataText(*page)))
        return false;
    return RunExcelMacro(JoinPath(GetProgramFolder(), QStringLiteral("Excel.xlt")), QStringLiteral("Excel1"),
                         QStringLiteral("Excel1!AddLines"));
}

// The first letter picks the program and the exact name the older format: "doc" sets both flags,
// "docx" only word, "pptx" neither.
OfficePagesWriter::OfficePagesWriter(const QString& path, const QString& type)
    : path(path), word(type.startsWith(u'd')), legacy(type == QLatin1String("doc") || type == QLatin1String("ppt"))
{
}

bool OfficePagesWriter::Begin(int count)
{
    const QString exchange = GetExchangeFolder();
    if (exchange.isEmpty())
        return false;
    // Qt replaces the XXXXXX with characters that make the name unique.
    folder = std::make_unique<QTemporaryDir>(JoinPath(exchange, QStringLiteral("office-XXXXXX")));
    if (!folder->isValid())
        return false;
    if (word)
        WriteStrokeDataFile(PageCountText(count)); // as a Word document's own macro reads it
    return true;
}

bool OfficePagesWriter::Write(const ExportedPage& page)
{
    const QString name = word ? QStringLiteral("Expword_%1.png").arg(page.index) : QStringLiteral("%1.jpg").arg(page.index);
    // Listed in the order written, which becomes the order of the document's pages or slides.
    pictures << folder->filePath(name);
    return page.picture.save(pictures.back(), word ? "PNG" : "JPEG", 100);
}

bool OfficePagesWriter::End(bool complete)
{
    // Stays so when the export is incomplete or already cancelled, and End then returns false
    // without building anything.
    OfficeRun run = OfficeRun::kCancelled;
    if (complete && !cancelled) {
        // Polled during the build; the flag is atomic because Cancel sets it from another thread.
        const OfficeStop stop = [this] { return cancelled.load(); };
        run = word ? ExportWordDocument(pictures, path, legacy ? WordFormat::kDoc : WordFormat::kDocx, timeoutMs, stop)
                   : ImagesToPowerPoint(pictures, path, legacy ? SlidesFormat::kPpt : SlidesFormat::kPptx, timeoutMs, stop);
    }
    // Only now, since the build reads the pictures from this folder.
    folder.reset();
    return run == OfficeRun::kOk;
}
