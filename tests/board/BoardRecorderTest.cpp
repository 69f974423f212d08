/*
 * Builds lessons in the recorder, by hand or by recording, and checks what the replay shows and
 * how long it waits after each frame. The replay's timed steps are run by hand through RunNow,
 * which hands the waits to a callback, so no test sits through a pause. Fakes note the frames, the
 * playing flag and the sound commands in the order they come. The later tests go through a whole
 * board: saving and reopening a lesson, and painting it into a window image. Presenters are
 * declared before the recorder that points at them, or are swapped out again before they go away.
 */
#include "board/BoardRecorder.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/TimedSteps.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the replay showed: per frame a page (-1) or an object's point count, and the wait
// after it.
class FakePresenter : public IReplayPresenter {
public:
    void ShowReplayPage(PageNode&) override { frames.push_back(-1); }
    void ShowReplayObject(PenNode& object) override { frames.push_back(object.GetPointCount()); }
    void SetPlaying(int32_t flag) override { playing.push_back(flag); }
    void EndReplay() override { ++ends; }

    std::vector<int32_t> frames;
    std::vector<int32_t> playing;
    int ends = 0;
};

class FakeSound : public ILessonSound {
public:
    // Keeps a reference, not a copy, so the test can still read the calls after handing the sound
    // over to the recorder. The vector must outlive that recorder.
    explicit FakeSound(std::vector<std::string>& calls) : calls(calls) {}
    void Record() override { calls.push_back("record"); }
    void Stop() override { calls.push_back("stop"); }
    void Play() override { calls.push_back("play"); }
    std::vector<std::string>& calls;
};

// A pen stroke (type 1) of n points written 30 ms apart from tick start.
std::unique_ptr<PenNode> Stroke(int n, uint32_t start = 1000)
{
    std::unique_ptr<PenNode> stroke = CreatePenNode(1);
    // The qualified call runs PenNode's own AddPoint, whatever the created type overrides, so the
    // stroke keeps exactly n points at known places. Point i lies at (100 + 10i, 100 + 3i): the
    // second at (110, 103), the eighth at (170, 121). The pixel checks further down rely on these
    // places.
    for (int i = 0; i < n; ++i)
        stroke->PenNode::AddPoint(float(100 + 10 * i), float(100 + 3 * i), 1, start + 30 * uint32_t(i));
    return stroke;
}

std::unique_ptr<RecData> ObjectRecord(std::unique_ptr<PenNode> object, uint32_t tick)
{
    // Takes over the object. The tick is the record's own time and need not match the times of the
    // stroke's points: the recorder paces records by the one and the pieces of a stroke by the
    // other.
    auto r = std::make_unique<RecData>();
    r->kind = kRecObject;
    r->node = std::move(object);
    r->tick = tick;
    return r;
}

std::unique_ptr<RecData> PageRecord(uint32_t tick)
{
    auto r = std::make_unique<RecData>();
    r->kind = kRecPage;
    r->page = CreatePageNode(kPagePlain);
    r->tick = tick;
    return r;
}

// Plays the records to the end at once; the waits in order.
std::vector<int32_t> ReplayNow(BoardRecorder& recorder)
{
    std::vector<int32_t> waits;
    recorder.Play();
    // Play can leave no steps behind when there is nothing to replay, hence the null check. RunNow
    // without a step limit runs on to the end of the replay.
    if (TimedSteps* steps = recorder.GetReplaySteps())
        steps->RunNow([&](int32_t w) { waits.push_back(w); });
    return waits;
}

} // namespace

// A piece is shown after every third point as long as that count is below the number of points
// less one; then the whole stroke follows. With 10 points, 3 and 6 are below 9 but 9 is not, so
// the frames are 3, 6, 10. With 5 points, 3 is below 4, which gives 3, 5.
TEST(BoardRecorder, StrokesReplayEveryThirdPointThenWhole)
{
    struct Case { int points; std::vector<int32_t> frames; };
    const Case cases[] = {
        {2, {2}},
        {4, {4}},          // 3 is not below 3: no piece
        {5, {3, 5}},
        {10, {3, 6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        FakePresenter presenter;
        BoardRecorder recorder;
        recorder.SetOwner(&presenter);
        recorder.AppendRecord(ObjectRecord(Stroke(c.points), 1000));
        ReplayNow(recorder);
        EXPECT_EQ(presenter.frames, c.frames);
        // The flag goes up once and down once per replay, however many pieces the stroke was cut
        // into.
        EXPECT_EQ(presenter.playing, (std::vector<int32_t>{1, 0}));
        EXPECT_EQ(recorder.GetState(), kRecStopped);
    }
}

TEST(BoardRecorder, ReplayKeepsThePaceCappedAndNeverWaitsAfterTheLast)
{
    FakePresenter presenter;
    BoardRecorder recorder;
    recorder.SetOwner(&presenter);
    recorder.AppendRecord(PageRecord(1000));
    recorder.AppendRecord(ObjectRecord(Stroke(10, 1500), 2000));          // 5 minutes to the next
    // This object has no points, so it appears as a single frame with count 0 instead of being cut
    // into pieces.
    recorder.AppendRecord(ObjectRecord(CreatePenNode(0), 2000 + 300000)); // a polyline, whole; clock went back next
    recorder.AppendRecord(PageRecord(500));
    const std::vector<int32_t> waits = ReplayNow(recorder);
    EXPECT_EQ(presenter.frames, (std::vector<int32_t>{-1, 3, 6, 10, 0, -1}));
    // Page: 1000 ms to the stroke; pieces at the pace of their points (90 ms per 3 points);
    // after the whole stroke the lesson's own pause, capped; no wait for a clock that went
    // back; none after the last record.
    EXPECT_EQ(waits, (std::vector<int32_t>{1000, 90, 90, int32_t(kMaxReplayGap), 0, 0}));
}

// Of the six events, just the second leaves anything: one call with both a page and an object
// makes two records. Events before Start, during a pause and after Stop are dropped, and an event
// with neither page nor object adds nothing.
TEST(BoardRecorder, RecordsOnlyWhileRecording)
{
    PageNode page;
    PenNode object;
    BoardRecorder recorder;
    recorder.RecordEvent(&page, &object);
    recorder.Start();
    recorder.RecordEvent(&page, &object);
    recorder.RecordEvent(nullptr, nullptr);
    recorder.Pause();
    recorder.RecordEvent(&page, &object);
    recorder.Stop();
    recorder.RecordEvent(&page, nullptr);
    ASSERT_EQ(recorder.GetRecords().size(), 2u);
    EXPECT_EQ(recorder.GetRecords()[0]->kind, kRecPage); // the page comes first
    EXPECT_EQ(recorder.GetRecords()[1]->kind, kRecObject);
    // The record owns its node through a unique_ptr while the object here lives on the stack.
    // Storing the caller's pointer would delete a stack object, so a copy is needed.
    EXPECT_NE(recorder.GetRecords()[1]->node.get(), &object); // a copy
}

TEST(BoardRecorder, PauseHoldsTheReplayAndPlayResumesIt)
{
    FakePresenter presenter;
    BoardRecorder recorder;
    recorder.SetOwner(&presenter);
    recorder.AppendRecord(PageRecord(1000));
    recorder.AppendRecord(ObjectRecord(CreatePenNode(0), 1010));
    recorder.Play();
    TimedSteps* steps = recorder.GetReplaySteps();
    std::vector<int32_t> waits;
    // The limit of 1 stops after the page. Its wait is the gap to the next record, 1010 - 1000 =
    // 10 ms.
    steps->RunNow([&](int32_t w) { waits.push_back(w); }, 1);
    recorder.Pause();
    // While paused, a step shows nothing and asks to be called again after the poll interval. The
    // steps stay alive that way, so a later Play can carry on from the same place.
    steps->RunNow([&](int32_t w) { waits.push_back(w); }, 3);
    EXPECT_EQ(presenter.frames.size(), 1u);
    EXPECT_EQ(waits, (std::vector<int32_t>{10, kPausedReplayPoll, kPausedReplayPoll, kPausedReplayPoll}));
    recorder.Play(); // resumes, does not start again
    steps->RunNow();
    EXPECT_EQ(presenter.frames, (std::vector<int32_t>{-1, 0}));
    EXPECT_EQ(presenter.ends, 1);
}

// Starting a recording in the middle of a replay must end that replay first. Otherwise its steps
// would go on over a list that has been cleared and is being filled again. The flag sequence 1, 0
// shows that the presenter was told of the end, and the state must stay at recording afterwards,
// not drop to stopped.
TEST(BoardRecorder, ANewRecordingEndsTheReplayAndKeepsItsState)
{
    FakePresenter presenter;
    BoardRecorder recorder;
    recorder.SetOwner(&presenter);
    recorder.AppendRecord(PageRecord(1000));
    recorder.AppendRecord(ObjectRecord(Stroke(30), 2000));
    recorder.Play();
    recorder.GetReplaySteps()->RunNow({}, 2); // the page and a piece of the stroke
    recorder.ClearRecords();
    recorder.Start();
    EXPECT_FALSE(recorder.GetReplaySteps()->IsRunning());
    EXPECT_EQ(recorder.GetState(), kRecRecording);
    EXPECT_EQ(presenter.playing, (std::vector<int32_t>{1, 0}));
    // The temporary stroke dies at the end of this statement, so the recorder has to copy it
    // during the call. Without a page the event makes one record, and the cleared ones do not come
    // back.
    recorder.RecordEvent(nullptr, Stroke(3).get());
    EXPECT_EQ(recorder.GetRecords().size(), 1u);
}

// Sound is off until SetRecordSound(1), so the first Start and Stop stay silent. After that the
// list reads: record from Start, stop from Pause, nothing from the resuming Play, stop from Stop,
// play from the last Play.
TEST(BoardRecorder, SoundFollowsTheCommandsOnlyWhenAsked)
{
    std::vector<std::string> calls;
    FakePresenter presenter;
    BoardRecorder recorder;
    recorder.SetOwner(&presenter);
    recorder.SetSound(std::make_unique<FakeSound>(calls));
    recorder.Start();
    recorder.Stop();
    EXPECT_TRUE(calls.empty());
    recorder.SetRecordSound(1);
    recorder.Start();
    recorder.Pause();
    recorder.Play(); // resuming a pause: no new sound
    recorder.Stop();
    recorder.Play();
    EXPECT_EQ(calls, (std::vector<std::string>{"record", "stop", "stop", "play"}));
}

TEST(BoardRecorder, UnknownRecordKindEndsTheListKeepingTheRecordsBefore)
{
    BoardRecorder written;
    written.AppendRecord(ObjectRecord(Stroke(3), 1234));
    DataStream stream;
    written.Save(stream);
    QByteArray bytes = stream.ToByteArray();
    // The stream begins with the record count, low byte first, so changing this byte turns 1 into
    // 2. Load still succeeds: an unknown kind gives no way to tell how long its record is, so
    // reading ends there and the stroke with tick 1234 is kept.
    bytes[0] = 2; // two records promised; the second is of a kind no board writes
    bytes.append(QByteArray::fromHex("07000000"));
    bytes.append(QByteArray::fromHex("DEADBEEF"));
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    BoardRecorder read;
    EXPECT_TRUE(read.Load(in));
    ASSERT_EQ(read.GetRecords().size(), 1u);
    EXPECT_EQ(read.GetRecords()[0]->tick, 1234u);
}

TEST(BoardRecorder, AbsurdGapsNeverStallTheReplay)
{
    EXPECT_EQ(ReplayGap(1000, 1000), 0u);
    // Plain unsigned subtraction would give 0xFFFFFFFF here, so a clock that went back has to be
    // caught before subtracting.
    EXPECT_EQ(ReplayGap(1000, 999), 0u);
    // The ticks compare as unsigned: as a signed difference this would be -1 and give 0, not the
    // cap.
    EXPECT_EQ(ReplayGap(0, 0xFFFFFFFFu), kMaxReplayGap);
    EXPECT_EQ(ReplayGap(1000, 1000 + 5 * 60000), kMaxReplayGap);
    EXPECT_EQ(ReplayGap(1000, 1250), 250u);
}

// ---- through the document ---------------------------------------------------------------

namespace {

class RecordingBoard : public FileNode {
public:
    // The window member is already constructed when the constructor body runs, so Init gets a
    // finished window.
    RecordingBoard() : window(320, 200) { Init(&window, this, this); }
    FakeBoardWindow window;
};

} // namespace

TEST(BoardRecorder, ALessonSavedWithTheDocumentReplaysTheSameFramesReopened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.tavdoc"));
    std::vector<int32_t> recordedFrames;
    {
        // The fake clock sets the times in this block: the strokes start 500 ms apart whatever the
        // speed of the machine.
        ScopedFakeTick tick;
        RecordingBoard board;
        board.NewPage(0xFFFFFFFF);
        board.StartRecording();
        EXPECT_TRUE(board.IsRecording());
        for (int n : {4, 10, 7}) {
            tick.Advance(500);
            board.AddObject(Stroke(n, tick.Now()), 0);
        }
        board.StopRecording();
        // Four records for three strokes: the page is recorded once, ahead of them.
        ASSERT_EQ(board.GetRecorder().GetRecords().size(), 4u);
        ASSERT_TRUE(board.SaveDocument(path));
        FakePresenter presenter;
        board.GetRecorder().SetOwner(&presenter);
        ReplayNow(board.GetRecorder());
        recordedFrames = presenter.frames;
        // The presenter ends with this block, before the board does, so the recorder must be
        // pointed back at the board first.
        board.GetRecorder().SetOwner(&board);
    }
    RecordingBoard reopened;
    ASSERT_EQ(reopened.OpenDocument(path), DocumentRead::Ok);
    FakePresenter presenter;
    reopened.GetRecorder().SetOwner(&presenter);
    ReplayNow(reopened.GetRecorder());
    // The page, then the strokes of 4, 10 and 7 points: 4 whole; 3, 6, 10; and 3, 7, since 6 is
    // not below 6.
    EXPECT_EQ(presenter.frames, (std::vector<int32_t>{-1, 4, 3, 6, 10, 3, 7}));
    EXPECT_EQ(presenter.frames, recordedFrames);
    reopened.GetRecorder().SetOwner(&reopened);
}

TEST(BoardRecorder, ReplayDrawsOnTheBoardAndGivesThePointerBack)
{
    RecordingBoard board;
    board.NewPage(0xFFFFFFFF);
    board.StartRecording();
    auto stroke = Stroke(10);
    stroke->SetWidth(6);
    board.AddObject(std::move(stroke), 0);
    board.StopRecording();
    // Black appears neither on the page nor in the stroke, so a white or red pixel later on must
    // have been painted by the replay.
    board.window.image.fill(Qt::black);
    board.PlayRecording();
    EXPECT_TRUE(board.IsPlaying());
    TimedSteps* steps = board.GetRecorder().GetReplaySteps();
    steps->RunNow({}, 2); // the recorded page, white, and the stroke's first three points
    const auto isRed = [&](int x, int y) {
        const QRgb p = board.window.image.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
    };
    EXPECT_EQ(board.window.image.pixel(300, 190), 0xFFFFFFFFu);
    EXPECT_TRUE(isRed(110, 103));
    // The eighth point lies here. The first piece ends at the third point, (120, 106), so the
    // page's white still shows.
    EXPECT_EQ(board.window.image.pixel(170, 121), 0xFFFFFFFFu); // not written yet
    steps->RunNow();
    EXPECT_TRUE(isRed(170, 121));
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_EQ(board.GetRecorder().GetState(), kRecStopped);
}

TEST(BoardRecorder, PlayWithNoRecordsEndsAtOnce)
{
    FakePresenter presenter;
    BoardRecorder recorder;
    recorder.SetOwner(&presenter);
    for (int round = 0; round < 2; ++round) { // and the next Play does the same
        SCOPED_TRACE(round);
        recorder.Play();
        EXPECT_EQ(recorder.GetState(), kRecStopped);
        // The steps may not exist at all when nothing was replayed, so the pointer is tested
        // before it is asked.
        EXPECT_FALSE(recorder.GetReplaySteps() && recorder.GetReplaySteps()->IsRunning());
        EXPECT_TRUE(presenter.playing.empty()) << "the pointer was never taken";
        EXPECT_TRUE(presenter.frames.empty());
    }

    // Through the board: nothing plays and the pointer stays the board's.
    RecordingBoard board;
    board.NewPage(0xFFFFFFFF);
    board.PlayRecording();
    EXPECT_FALSE(board.IsPlaying());
    EXPECT_EQ(board.GetRecorder().GetState(), kRecStopped);
}
