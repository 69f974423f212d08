#include "board/BoardRecorder.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "platform/Tick.h"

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

} // namespace

RecData::RecData()
    : tick(GetTickCount())
{
}

RecData::~RecData() = default;

BoardRecorder::BoardRecorder() = default;

BoardRecorder::~BoardRecorder()
{
    ClearRecords();
}

void BoardRecorder::ClearRecords()
{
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
        int32_t tick = 0;
        stream.ReadIntText(tick);
        record->tick = uint32_t(tick);
        if (!stream.Failed() && StoredKind(*record) >= 0) // another kind holds nothing
            records.push_back(std::move(record));
    }
    return !stream.Failed();
}
