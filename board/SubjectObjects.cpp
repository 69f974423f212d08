#include "board/SubjectObjects.h"

#include "board/DataStream.h"

namespace {
// Below every value a chart is expected to show.
constexpr float kLowestMax = -10000.0f;
// The least an item takes in a stream: an empty caption, an empty value text, a colour.
constexpr uint32_t kLeastItemBytes = 4 + 4 + 4;
} // namespace

float ChartData::GetTotal() const
{
    float total = 0.0f;
    for (const DataItem& item : items)
        total += item.value;
    return total;
}

float ChartData::GetMax() const
{
    float max = kLowestMax;
    for (const DataItem& item : items)
        if (item.value > max)
            max = item.value;
    return max;
}

bool ChartData::IsEqual(const ChartData& other) const
{
    return title == other.title && kind == other.kind && items.size() == other.items.size();
}

void ChartData::Save(DataStream& s) const
{
    s.WriteString(title).WriteInt(kind).WriteInt(int32_t(items.size()));
    for (const DataItem& item : items)
        s.WriteString(item.caption).WriteFloat(item.value).WriteColor(item.color);
}

bool ChartData::Load(DataStream& s)
{
    items.clear();
    int32_t count = 0;
    s.ReadString(title).ReadInt(kind).ReadInt(count);
    // A damaged count must not make room for items the stream cannot hold.
    if (!s.Failed() && (count < 0 || uint64_t(count) * kLeastItemBytes > s.BytesLeft()))
        s.SetFailed();
    if (s.Failed())
        return false;
    items.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        DataItem item;
        s.ReadString(item.caption).ReadFloat(item.value).ReadColor(item.color);
        if (s.Failed())
            return false;
        items.push_back(std::move(item));
    }
    return true;
}
