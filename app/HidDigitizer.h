#pragma once
// The touch frame's own reports: button and gesture reports that the frame sends beside its
// touches, read from the hidraw nodes of touch-screen devices. Touches themselves reach the
// board as ordinary touch events; these reports only carry shortcut actions.
//
// A node that is missing or not readable by this user is simply not used: a board without
// frame reports works as before.

#include "platform/RawDevices.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

// Whether a HID report descriptor declares a touch-screen application collection (usage
// page 0x0D digitizers, usage 4 touch screen).
bool IsTouchScreenDescriptor(const QByteArray& descriptor);

// What one frame report asks for.
struct FrameAction {
    enum Kind { kNone, kCalibrate, kToggleRightClick, kCommand, kZoomIn, kZoomOut, kRotateSelection };
    Kind kind = kNone;
    int32_t command = 0; // kCommand: a shortcut command code; kRotateSelection: the frame's code
    bool guarded = true; // dropped when it repeats within the repeat guard's time
    bool operator==(const FrameAction&) const = default;
};

// A report counts only at exactly 14 bytes starting 02 80 00; byte 4 is the event group,
// 5 the control, 6 the value and 10 the report kind.
FrameAction ParseFrameReport(const QByteArray& report);

// The repeat guard of shortcut commands: stores the tick and answers true when less than
// 50 ms passed since the previous call (interface thread only).
bool IsRepeatedCommand();

class HidDigitizer : public QObject {
    Q_OBJECT
public:
    using ReportSink = std::function<void(const QByteArray&)>;

    // Opens every readable touch-screen node: descriptors are read from
    // <sysRoot>/<node>/device/report_descriptor, reports from <devRoot>/<node>.
    explicit HidDigitizer(ReportSink sink, const QString& sysRoot = kRawDeviceListRoot,
                          const QString& devRoot = kRawDeviceRoot);
    ~HidDigitizer() override;

    int DeviceCount() const { return int(devices.size()); }

private:
    struct Device {
        int fd = -1;
        std::unique_ptr<QSocketNotifier> notifier;
    };
    void ReadReports(size_t index);
    void Close(Device& device);

    ReportSink sink;
    std::vector<Device> devices;
};
