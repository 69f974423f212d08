#pragma once
// Raw HID devices (hidraw nodes): their report descriptors, and their report bytes read
// without blocking. A node that is missing or not readable by this user is not there.

#include <QByteArray>
#include <QString>
#include <vector>

// Where the system lists the nodes and where they are read.
inline const QString kRawDeviceListRoot = QStringLiteral("/sys/class/hidraw");
inline const QString kRawDeviceRoot = QStringLiteral("/dev");

struct RawDeviceNode {
    QString name;          // "hidraw0"
    QByteArray descriptor; // its report descriptor
};

// The nodes under sysRoot ("hidraw*") whose descriptor <sysRoot>/<node>/device/report_descriptor
// can be read.
std::vector<RawDeviceNode> ListRawDevices(const QString& sysRoot);

// <devRoot>/<node> opened for reading without blocking; -1 when it cannot be.
int OpenRawDevice(const QString& devRoot, const QString& node);

enum class RawRead {
    Report,  // one report in the bytes
    Nothing, // nothing waiting now
    Ended,   // unplugged or closed by the writer: stop reading
};
// The next waiting report of an opened device.
RawRead ReadRawReport(int device, QByteArray& report);

void CloseRawDevice(int device);
