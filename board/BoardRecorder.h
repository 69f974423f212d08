#pragma once
// The lesson recorder's records: time-stamped copies of the pages and objects the teacher
// made while recording, kept in recording order and stored at the end of the board document.
// Recording and playback are not here yet; the document only keeps, saves and reads records.

#include <cstdint>
#include <memory>
#include <vector>

class DataStream;
class PageNode;
class PenNode;

// Record kinds.
enum RecKind : int32_t { kRecPage = 0, kRecObject = 1 };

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

class BoardRecorder {
public:
    BoardRecorder();
    virtual ~BoardRecorder();
    BoardRecorder(const BoardRecorder&) = delete;
    BoardRecorder& operator=(const BoardRecorder&) = delete;

    void ClearRecords();
    const std::vector<std::unique_ptr<RecData>>& GetRecords() const { return records; }
    void AppendRecord(std::unique_ptr<RecData> record);
    // Moves every record of other behind this recorder's own.
    void TakeRecords(BoardRecorder& other);

    // int32 count, then per record: int32 kind, int32 type number or page kind, the object's
    // or page's record, then the tick as "%d" text. A record that holds nothing is not
    // written, so every written record reads back.
    void Save(DataStream& stream) const;
    // Appends the records read; loaded pages and objects get no owner. False on a short or
    // damaged stream: only the records read whole are appended.
    bool Load(DataStream& stream);

private:
    std::vector<std::unique_ptr<RecData>> records;
};
