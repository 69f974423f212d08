#include "board/BoardRecorder.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TimedSteps.h"
#include "platform/Tick.h"

#include <algorithm>

namespace {

// Which kind of record a RecData is written as, or -1 when it holds nothing to write.
int32_t StoredKind(const RecData& r)
{
    if (r.kind == kRecObject && r.node)
        return kRecObject;
    if (r.kind == kRecPage && r.page)
        return kRecPage;
    return -1;
}

// The freehand kinds (pen, brush, highlighter, stamp, writing brush, texture) are replayed
// as they were written; every other object appears whole.
bool IsReplayedProgressively(const PenNode& object)
{
    return object.GetType() >= 1 && object.GetType() <= 6;
}

// Points shown by the first piece of a stroke, and by how many each next piece grows.
constexpr int32_t kStrokePiecePoints = 3;

} // namespace

uint32_t ReplayGap(uint32_t from, uint32_t to)
{
    if (to <= from)
        return 0;
    return std::min(to - from, kMaxReplayGap);
}

RecData::RecData()
    : tick(GetTickCount())
{
}

RecData::~RecData() = default;

BoardRecorder::BoardRecorder() = default;

BoardRecorder::~BoardRecorder()
{
    // The owner is going away with this recorder: the replay must not call it any more.
    presenter = nullptr;
    StopReplay();
    records.clear();
}

void BoardRecorder::SetSound(std::unique_ptr<ILessonSound> unit)
{
    sound = std::move(unit);
}

// ---- commands ---------------------------------------------------------------------------

void BoardRecorder::Start()
{
    StopReplay();
    state = kRecRecording;
    if (recordSound && sound)
        sound->Record();
}

void BoardRecorder::Pause()
{
    state = kRecPaused;
    if (recordSound && sound)
        sound->Stop();
}

void BoardRecorder::Stop()
{
    state = kRecStopped;
    if (recordSound && sound)
        sound->Stop();
}

void BoardRecorder::Play()
{
    if (state == kRecPaused) {
        // A paused replay goes on where it stood; a recording paused has nothing to resume.
        state = kRecPlaying;
        return;
    }
    state = kRecPlaying;
    if (!replaySteps)
        replaySteps = std::make_unique<TimedSteps>();
    nextRecord = 0;
    stroke.reset();
    strokePiece.reset();
    if (records.empty() || !presenter) {
        // Nothing to show: the replay is over at once (and Play works again next time).
        state = kRecStopped;
    } else {
        presenter->SetPlaying(1);
        replaySteps->Start([this] { return StepReplay(); }, [this] { EndReplay(); });
    }
    if (recordSound && sound)
        sound->Play();
}

void BoardRecorder::RecordEvent(const PageNode* page, const PenNode* object)
{
    if (state != kRecRecording)
        return;
    if (page) {
        auto record = std::make_unique<RecData>();
        record->kind = kRecPage;
        record->page = page->Clone();
        records.push_back(std::move(record));
    }
    if (object) {
        auto record = std::make_unique<RecData>();
        record->kind = kRecObject;
        record->node = object->Clone();
        records.push_back(std::move(record));
    }
}

// ---- replay -----------------------------------------------------------------------------

int32_t BoardRecorder::StepReplay()
{
    if (state == kRecPaused)
        return kPausedReplayPoll;
    if (state != kRecPlaying || !presenter)
        return -1;
    if (stroke)
        return StrokeFrame();
    while (nextRecord < records.size()) {
        const int32_t wait = BeginRecordFrame();
        if (wait >= 0)
            return wait;
    }
    return -1;
}

// Shows the next record; -1 when it showed nothing (an empty record is skipped unwaited).
int32_t BoardRecorder::BeginRecordFrame()
{
    const size_t index = nextRecord++;
    RecData& r = *records[index];
    const uint32_t gap = nextRecord < records.size() ? ReplayGap(r.tick, records[nextRecord]->tick) : 0;
    if (r.kind == kRecPage && r.page) {
        presenter->ShowReplayPage(*r.page);
        return int32_t(gap);
    }
    if (r.kind != kRecObject || !r.node)
        return -1;
    if (!IsReplayedProgressively(*r.node)) {
        presenter->ShowReplayObject(*r.node);
        return int32_t(gap);
    }
    stroke = r.node->Clone();
    stroke->SetState(kStateNormal);
    strokePiece = stroke->Clone();
    strokeShown = kStrokePiecePoints;
    recordGap = gap;
    return StrokeFrame();
}

// One piece of the stroke being replayed, or the whole stroke once no piece is left.
int32_t BoardRecorder::StrokeFrame()
{
    const std::vector<PointNode>& points = stroke->GetPoints();
    const int32_t count = int32_t(points.size());
    if (strokeShown < count - 1) {
        strokePiece->ClearPoints();
        for (int32_t i = 0; i < strokeShown; ++i) {
            const PointNode& p = points[size_t(i)];
            strokePiece->PenNode::AddPoint(p.x, p.y, p.visible, p.tick);
        }
        presenter->ShowReplayObject(*strokePiece);
        const int32_t shown = strokeShown;
        strokeShown += kStrokePiecePoints;
        // The next piece follows at the pace its points were written.
        if (strokeShown < count)
            return int32_t(ReplayGap(points[size_t(shown)].tick, points[size_t(strokeShown)].tick));
        return int32_t(ReplayGap(points[size_t(shown)].tick, points.back().tick));
    }
    presenter->ShowReplayObject(*stroke);
    stroke.reset();
    strokePiece.reset();
    // What follows the stroke keeps the lesson's own pause, so the replay stays with its sound.
    return int32_t(recordGap);
}

void BoardRecorder::EndReplay()
{
    stroke.reset();
    strokePiece.reset();
    // A recording started meanwhile keeps its state.
    if (state == kRecPlaying || state == kRecPaused)
        state = kRecStopped;
    if (presenter) {
        presenter->EndReplay();
        presenter->SetPlaying(0);
    }
}

void BoardRecorder::StopReplay()
{
    if (replaySteps && replaySteps->IsRunning()) {
        replaySteps->Stop();
        EndReplay();
    }
}

// ---- records ----------------------------------------------------------------------------

void BoardRecorder::ClearRecords()
{
    if (replaySteps && replaySteps->IsRunning()) {
        StopReplay();
        if (recordSound && sound)
            sound->Stop();
    }
    records.clear();
}

void BoardRecorder::AppendRecord(std::unique_ptr<RecData> record)
{
    if (record)
        records.push_back(std::move(record));
}

void BoardRecorder::TakeRecords(BoardRecorder& other)
{
    for (auto& r : other.records)
        records.push_back(std::move(r));
    other.records.clear();
}

void BoardRecorder::Save(DataStream& stream) const
{
    int32_t count = 0;
    for (const auto& r : records)
        count += StoredKind(*r) >= 0;
    stream.WriteInt(count);
    for (const auto& r : records) {
        switch (StoredKind(*r)) {
        case kRecObject:
            stream.WriteInt(kRecObject);
            SavePenNode(stream, *r->node);
            break;
        case kRecPage:
            stream.WriteInt(kRecPage);
            SavePageNode(stream, *r->page);
            break;
        default: continue;
        }
        stream.WriteIntText(int32_t(r->tick));
    }
}

bool BoardRecorder::Load(DataStream& stream)
{
    int32_t count = 0;
    stream.ReadInt(count);
    if (count < 0)
        stream.SetFailed();
    for (int32_t i = 0; i < count && !stream.Failed(); ++i) {
        auto record = std::make_unique<RecData>();
        stream.ReadInt(record->kind);
        if (record->kind == kRecObject)
            record->node = LoadPenNode(stream);
        else if (record->kind == kRecPage)
            record->page = LoadPageNode(stream, nullptr, nullptr);
        else
            break; // nothing after it can be found again
        int32_t tick = 0;
        stream.ReadIntText(tick);
        record->tick = uint32_t(tick);
        if (!stream.Failed() && StoredKind(*record) >= 0)
            records.push_back(std::move(record));
    }
    return !stream.Failed();
}
