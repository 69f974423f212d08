// Office documents imported behind the shown board, as the main menu gives them:
// - the pen on the board while a document is imported: the mean time of a pen move (with the
//   paint it asks for) during the import, beside the same without one, and their ratio;
// - a three-page Word document from the command to its pages on the board, beside
//   LibreOffice's own conversion of the same document to PDF run alone, and their ratio.
#include "bench/BoardWindow.h"
#include "exchange/OfficeTransfer.h"
#include "platform/OfficeRunner.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// A Word document of three pages of text, made by LibreOffice once from a flat text.
QString ThreePageDocument()
{
    const QString docx = JoinPath(GetTempFolder(), QStringLiteral("three pages.docx"));
    if (QFile::exists(docx))
        return docx;
    QByteArray flat =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document"
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\""
        " office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
        "<style:style style:name=\"P\" style:family=\"paragraph\"><style:paragraph-properties fo:break-before=\"page\"/>"
        "</style:style></office:automatic-styles><office:body><office:text>";
    for (int page = 1; page <= 3; ++page) {
        flat += "<text:p text:style-name=\"P\">Lesson page " + QByteArray::number(page) + "</text:p>";
        for (int line = 0; line < 30; ++line)
            flat += "<text:p>The pupils write a line of the lesson here, number " + QByteArray::number(line) + ".</text:p>";
    }
    flat += "</office:text></office:body></office:document>";
    const QString source = JoinPath(GetTempFolder(), QStringLiteral("three pages.fodt"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(flat) != flat.size())
        return {};
    file.close();
    return RunOfficeConversion(source, QStringLiteral("docx:MS Word 2007 XML"), docx, 120000) == OfficeRun::kOk ? docx : QString();
}

// The shown board painted and the document made; empty, the benchmark skipped, without LibreOffice.
QString ReadyForTheDocument(benchmark::State& state)
{
    PaintNow();
    const QString docx = ThreePageDocument();
    if (docx.isEmpty())
        state.SkipWithError("no LibreOffice to make the document");
    return docx;
}

// A pen writing as a hand does, a move every 10 ms in strokes of 60 moves, for as long as
// going() holds (and at least `least` moves); the mean time of a move and its paint, in ms.
double PenMoves(MeasuredBoard& board, const std::function<bool()>& going, int least)
{
    constexpr auto kMoveEvery = std::chrono::milliseconds(10);
    double total = 0;
    int move = 0;
    auto due = Clock::now();
    while (going() || move < least) {
        while (Clock::now() < due)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        due += kMoveEvery;
        const auto t0 = Clock::now();
        if (move % 60 == 0)
            board.OnPenDown(200 + move % 600, 300);
        board.OnPenMove(200 + move % 600 + 5 * (move % 60), 300 + int(40 * std::sin(move * 0.2)));
        if (move % 60 == 59)
            board.OnPenUp(200 + move % 600 + 300, 300);
        PaintNow();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++move;
    }
    board.OnPenUp(0, 0);
    return total / move;
}

void BM_PenMovesDuringADocumentImport(benchmark::State& state)
{
    const auto board = ShownBoard();
    const QString docx = ReadyForTheDocument(state);
    if (docx.isEmpty())
        return;
    double without = 0, during = 0;
    for (auto _ : state) {
        without += PenMoves(*board, [] { return false; }, 300);
        if (!board->StartDocumentImport(docx)) {
            state.SkipWithError("the import did not start");
            return;
        }
        const OfficeTransfer* transfer = board->GetOfficeTransfer();
        during += PenMoves(*board, [transfer] { return transfer->IsRunning(); }, 1);
        board->Undo(); // the pages go again, the board as it was
    }
    const double n = double(state.iterations());
    state.counters["move_ms_without"] = without / n;
    state.counters["move_ms_during"] = during / n;
    state.counters["during_per_without"] = without > 0 ? during / without : 0;
}
BENCHMARK(BM_PenMovesDuringADocumentImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ThreePageDocumentToPages(benchmark::State& state)
{
    const auto board = ShownBoard();
    const QString docx = ReadyForTheDocument(state);
    if (docx.isEmpty())
        return;
    const QString pdf = JoinPath(GetTempFolder(), QStringLiteral("three pages.pdf"));
    double office = 0, import = 0;
    for (auto _ : state) {
        // Side by side: LibreOffice alone, then the import that runs it.
        auto started = Clock::now();
        if (RunOfficeConversion(docx, QStringLiteral("pdf"), pdf, 120000) != OfficeRun::kOk) {
            state.SkipWithError("LibreOffice did not convert the document");
            return;
        }
        office += Seconds(started);
        const int pages = board->GetPageCount();
        started = Clock::now();
        if (!board->StartDocumentImport(docx)) {
            state.SkipWithError("the import did not start");
            return;
        }
        while (board->GetOfficeTransfer()->IsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        import += Seconds(started);
        if (board->GetPageCount() != pages + 3) {
            state.SkipWithError("the document did not arrive as three pages");
            return;
        }
        board->Undo();
    }
    const double n = double(state.iterations());
    state.counters["office_alone_s"] = office / n;
    state.counters["import_s"] = import / n;
    state.counters["import_per_office"] = office > 0 ? import / office : 0;
}
BENCHMARK(BM_ThreePageDocumentToPages)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
