#pragma once
// The lesson recorder: time-stamped copies of the pages and objects the teacher made while
// recording, kept in recording order and stored at the end of the board document, and their
// replay on the board at the pace they were made: a recorded page is shown whole, a freehand
// stroke is drawn again three points at a time, other objects whole. The sound of the lesson
// is taken and played by a sound unit the board hands in; the document does not store it.
//
// The replay runs on the interface thread, one record (or one piece of a stroke) per timer
// step, so it never draws while the interface thread edits and a Stop or Pause takes effect
// at the next step. It works on its own copies: nothing the teacher does meanwhile can pull
// an object from under it, and a recording started meanwhile ends it first.

#include <cstdint>
#include <memory>
#include <vector>

class DataStream;
class PageNode;
class PenNode;
class TimedSteps;

// Record kinds.
enum RecKind : int32_t { kRecPage = 0, kRecObject = 1 };

// Recorder states.
enum RecState : int32_t { kRecStopped = 0, kRecPaused = 1, kRecRecording = 2, kRecPlaying = 3 };

// A pause in the lesson longer than this is replayed as this long.
constexpr uint32_t kMaxReplayGap = 100000;
// How often a paused replay looks whether it may go on.
constexpr int32_t kPausedReplayPoll = 50;

// The wait between two time stamps: 0 when the second is not later (a clock that went back or
// a damaged file must not stall the replay), at most kMaxReplayGap.
uint32_t ReplayGap(uint32_t from, uint32_t to);

// One recorded event: a copy of an object or of a page, and when it was made.
struct RecData {
    RecData(); // kind 1 (object), stamped now
    ~RecData();
    RecData(const RecData&) = delete;
    RecData& operator=(const RecData&) = delete;

    std::unique_ptr<PenNode> node;
    std::unique_ptr<PageNode> page;
    int32_t kind = kRecObject;
    uint32_t tick = 0; // milliseconds
};

// The sound of the lesson, recorded while the lesson is and played with its replay.
class ILessonSound {
public:
    virtual ~ILessonSound() = default;
    virtual void Record() = 0;
    virtual void Stop() = 0;
    virtual void Play() = 0;
};

// Where the replay draws: one frame picture that a page replaces and objects draw over.
class IReplayPresenter {
public:
    virtual ~IReplayPresenter() = default;
    // The page drawn whole as the new frame, shown (the window layered for a transparent page).
    virtual void ShowReplayPage(PageNode& page) = 0;
    // The object (or a stroke's first points) drawn over the frame, shown.
    virtual void ShowReplayObject(PenNode& object) = 0;
    // While 1 the board takes no pointer input.
    virtual void SetPlaying(int32_t flag) {}
    // The replay is over: the board shows its document again.
    virtual void EndReplay() {}
};

class BoardRecorder {
public:
    BoardRecorder();
    virtual ~BoardRecorder();
    BoardRecorder(const BoardRecorder&) = delete;
    BoardRecorder& operator=(const BoardRecorder&) = delete;

    void SetOwner(IReplayPresenter* presenter) { this->presenter = presenter; }
    void SetSound(std::unique_ptr<ILessonSound> unit);
    ILessonSound* GetSound() const { return sound.get(); }
    void SetRecordSound(int32_t flag) { recordSound = flag; }
    int32_t GetRecordSound() const { return recordSound; }

    // Recording commands. Start ends a replay that is still running first.
    void Start();
    void Pause();
    void Stop();
    // Resumes a paused replay; otherwise starts a new replay of the records from the first.
    void Play();
    bool IsPlaying() const { return state == kRecPlaying; }
    int32_t GetState() const { return state; }
    // A copy of the page (first) and of the object, stamped now; only while recording.
    void RecordEvent(const PageNode* page, const PenNode* object);

    // Ends a replay and its sound, and empties the list.
    void ClearRecords();
    const std::vector<std::unique_ptr<RecData>>& GetRecords() const { return records; }
    void AppendRecord(std::unique_ptr<RecData> record);
    // Moves every record of other behind this recorder's own.
    void TakeRecords(BoardRecorder& other);

    // int32 count, then per record: int32 kind, int32 type number or page kind, the object's
    // or page's record, then the tick as "%d" text. A record that holds nothing is not
    // written, so every written record reads back.
    void Save(DataStream& stream) const;
    // Appends the records read; loaded pages and objects get no owner. A record of a kind
    // this board does not know ends the list there (its length is unknown), keeping the
    // records before it. False on a short or damaged stream: only the records read whole
    // are appended.
    bool Load(DataStream& stream);

    // The replay's timer; null before the first replay. Tests run it with RunNow.
    TimedSteps* GetReplaySteps() const { return replaySteps.get(); }

private:
    // One step of the replay: draws a frame and returns the wait after it, -1 at the end.
    int32_t StepReplay();
    int32_t BeginRecordFrame();
    int32_t StrokeFrame();
    void EndReplay();
    void StopReplay();

    IReplayPresenter* presenter = nullptr;
    int32_t state = kRecStopped;
    int32_t recordSound = 0;
    std::unique_ptr<ILessonSound> sound;
    std::vector<std::unique_ptr<RecData>> records;

    // Replay position: the next record, and the stroke being drawn piece by piece.
    std::unique_ptr<TimedSteps> replaySteps;
    size_t nextRecord = 0;
    std::unique_ptr<PenNode> stroke;        // the whole stroke
    std::unique_ptr<PenNode> strokePiece;   // its first points
    int32_t strokeShown = 0;                // points of the next piece
    uint32_t recordGap = 0;                 // wait after the stroke's last frame
};
