/*
 * Lists hidraw nodes with their report descriptors and reads reports from an opened one. The
 * caller owns the descriptor from OpenRawDevice and gives it back to CloseRawDevice.
 */
#include "platform/RawDevices.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::vector<RawDeviceNode> ListRawDevices(const QString& sysRoot)
{
    std::vector<RawDeviceNode> found;
    const QStringList nodes = QDir(sysRoot).entryList(QStringList{QStringLiteral("hidraw*")},
                                                      QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& node : nodes) {
        QFile descriptor(sysRoot + u'/' + node + QStringLiteral("/device/report_descriptor"));
        if (descriptor.open(QIODevice::ReadOnly))
            found.push_back({node, descriptor.readAll()});
    }
    return found;
}

int OpenRawDevice(const QString& devRoot, const QString& node)
{
    const QByteArray path = QFile::encodeName(devRoot + u'/' + node);
    // O_CLOEXEC keeps programs the board starts from inheriting the device.
    return ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

RawRead ReadRawReport(int device, QByteArray& report)
{
    // Each read takes at most 256 bytes.
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(device, buffer, sizeof buffer);
        if (got > 0) {
            report = QByteArray(buffer, int(got));
            return RawRead::Report;
        }
        // A signal interrupted the read before any data came, so it is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return RawRead::Nothing;
        // Reached on end of file (0) and on other errors; report is left unchanged, as it is for
        // Nothing.
        return RawRead::Ended;
    }
}

void CloseRawDevice(int device)
{
    // Accepts the -1 of a failed OpenRawDevice.
    if (device >= 0)
        ::close(device);
}
