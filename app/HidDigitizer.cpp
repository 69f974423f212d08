#include "app/HidDigitizer.h"

#include "platform/RawDevices.h"
#include "platform/Tick.h"

#include <QSocketNotifier>

namespace {

constexpr uint32_t kDigitizerPage = 0x0D;
constexpr uint32_t kTouchScreenUsage = 0x04;
constexpr uint32_t kRepeatGuardMs = 50;

// One rule of the frame's report table; -1 matches any byte.
struct FrameRule {
    int kind, group, control, value;
    FrameAction::Kind action;
    int32_t command; // fixed command, or the offset added to the value when value is -1
    bool guarded;
};

constexpr FrameRule kFrameRules[] = {
    {0, -1, 30, 4, FrameAction::kCalibrate, 0, false},
    {0, -1, 31, 4, FrameAction::kToggleRightClick, 0, false},
    {0, -1, 30, -1, FrameAction::kCommand, 895, true},
    {0, -1, 31, -1, FrameAction::kCommand, 895, true},
    {0, -1, 32, -1, FrameAction::kCommand, 795, true},
    {0, 2, 34, 9, FrameAction::kCommand, 24, true},
    {1, 2, 34, 16, FrameAction::kCommand, 2, true},
    {1, 2, 34, 8, FrameAction::kCommand, 20, true},
    {1, 2, 46, 0, FrameAction::kZoomIn, 0, true},
    {1, 2, 45, 0, FrameAction::kZoomOut, 0, true},
    {1, 1, 15, 0, FrameAction::kRotateSelection, 15, true},
    {1, 1, 14, 0, FrameAction::kRotateSelection, 14, true},
    {1, 2, 34, 21, FrameAction::kCommand, 21, true},
    {1, 2, 34, 26, FrameAction::kCommand, 22, true},
    {1, 2, 34, 5, FrameAction::kCommand, 23, true},
};

bool Matches(int rule, int byte)
{
    return rule < 0 || rule == byte;
}

} // namespace

bool IsTouchScreenDescriptor(const QByteArray& descriptor)
{
    const auto* d = reinterpret_cast<const uint8_t*>(descriptor.constData());
    const qsizetype n = descriptor.size();
    std::vector<uint32_t> pageStack;
    uint32_t page = 0;
    std::vector<uint32_t> usages; // local usages since the last main item, with their pages
    qsizetype i = 0;
    while (i < n) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) { // long item: size, tag, data
            if (i + 1 >= n)
                break;
            i += 3 + d[i + 1];
            continue;
        }
        const int size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + size > n)
            break;
        uint32_t data = 0;
        for (int b = 0; b < size; ++b)
            data |= uint32_t(d[i + 1 + b]) << (8 * b);
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;
        if (type == 1) { // global
            if (tag == 0x0)
                page = data;
            else if (tag == 0xA)
                pageStack.push_back(page);
            else if (tag == 0xB && !pageStack.empty()) {
                page = pageStack.back();
                pageStack.pop_back();
            }
        } else if (type == 2 && tag == 0x0) { // local usage, with its page when given in full
            usages.push_back(size == 4 ? data : (page << 16) | data);
        } else if (type == 0) { // main
            if (tag == 0xA && data == 0x01) { // application collection
                for (uint32_t u : usages)
                    if (u == ((kDigitizerPage << 16) | kTouchScreenUsage))
                        return true;
            }
            usages.clear();
        }
        i += 1 + size;
    }
    return false;
}

FrameAction ParseFrameReport(const QByteArray& report)
{
    if (report.size() != 14)
        return {};
    const auto byte = [&](int i) { return int(uint8_t(report[i])); };
    if (byte(0) != 2 || byte(1) != 0x80 || byte(2) != 0)
        return {};
    const int group = byte(4), control = byte(5), value = byte(6), kind = byte(10);
    for (const FrameRule& r : kFrameRules) {
        if (!Matches(r.kind, kind) || !Matches(r.group, group) || !Matches(r.control, control) ||
            !Matches(r.value, value))
            continue;
        FrameAction action;
        action.kind = r.action;
        action.command = r.action == FrameAction::kCommand && r.value < 0 ? value + r.command : r.command;
        action.guarded = r.guarded;
        return action;
    }
    return {};
}

bool IsRepeatedCommand()
{
    static uint32_t last = 0;
    const uint32_t now = GetTickCount();
    const bool repeated = now - last < kRepeatGuardMs;
    last = now;
    return repeated;
}

HidDigitizer::HidDigitizer(ReportSink sink, const QString& sysRoot, const QString& devRoot) : sink(std::move(sink))
{
    for (const RawDeviceNode& node : ListRawDevices(sysRoot)) {
        if (!IsTouchScreenDescriptor(node.descriptor))
            continue;
        const int fd = OpenRawDevice(devRoot, node.name);
        if (fd < 0)
            continue; // not ours to read: no frame reports from it
        Device device;
        device.fd = fd;
        device.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        const size_t index = devices.size();
        connect(device.notifier.get(), &QSocketNotifier::activated, this, [this, index] { ReadReports(index); });
        devices.push_back(std::move(device));
    }
}

HidDigitizer::~HidDigitizer()
{
    for (Device& device : devices)
        Close(device);
}

void HidDigitizer::ReadReports(size_t index)
{
    Device& device = devices[index];
    QByteArray report;
    for (;;) {
        switch (ReadRawReport(device.fd, report)) {
        case RawRead::Report:
            if (sink)
                sink(report);
            continue;
        case RawRead::Nothing: return;
        case RawRead::Ended: // unplugged, or the writer went away: stop watching this node
            Close(device);
            return;
        }
    }
}

void HidDigitizer::Close(Device& device)
{
    device.notifier.reset();
    CloseRawDevice(device.fd);
    device.fd = -1;
}
