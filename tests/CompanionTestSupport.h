#pragma once
// What the tests of the companion channel share: int32 fields as the wire holds them, and a
// tool's exchange with a server that this thread serves meanwhile.

#include "platform/CompanionChannel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <future>

// Four bytes, low byte first, spelled out apart from the code under test.
inline QByteArray StreamInt(int32_t v)
{
    QByteArray out;
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((uint32_t(v) >> shift) & 0xFF));
    return out;
}

// The bytes sent from a thread of their own while this thread runs the server; its answer.
inline std::optional<int32_t> ExchangeWithServer(const QString& path, const QByteArray& bytes, int timeoutMs = 3000)
{
    auto answer = std::async(std::launch::async, [&] { return SendCompanionBytes(path, bytes, timeoutMs); });
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return answer.get();
}
