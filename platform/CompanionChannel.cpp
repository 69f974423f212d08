/*
 * Runs both ends of a framed request-and-answer exchange over a local socket. The server checks
 * the user behind each new connection, collects its bytes until whole frames can be cut off, hands
 * each frame to the handler and writes the result back. Bytes of an unfinished frame wait in a
 * property of the socket itself, so connections share no buffer. The client function blocks: it
 * sends its bytes and waits for one four-byte answer.
 */
#include "platform/CompanionChannel.h"

#include "platform/Paths.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int32_t GetInt32(const char* p)
{
    // Reading through unsigned bytes keeps a byte of 0x80 or more from being sign-extended over
    // the higher ones. The bytes 2C 01 00 00 give 44 + 256 = 300.
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return int32_t(uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24);
}

void PutInt32(QByteArray& out, int32_t v)
{
    const auto u = uint32_t(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((u >> shift) & 0xFF));
}

// The per-connection bytes not yet taken as frames.
constexpr char kPendingProperty[] = "vantoraPending";

} // namespace

FrameTake TakeCompanionFrame(QByteArray& pending, CompanionFrame& frame)
{
    if (pending.size() < kCompanionHeaderSize)
        return FrameTake::NeedMore;
    const int32_t length = GetInt32(pending.constData() + 4);
    // Tested before the payload has arrived, so a bad header is refused at once. A negative length
    // would also pass the size test below.
    if (length < 0 || length > kCompanionMaxPayload)
        return FrameTake::Bad;
    if (pending.size() - kCompanionHeaderSize < length)
        return FrameTake::NeedMore;
    frame.kind = GetInt32(pending.constData());
    frame.payload = pending.mid(kCompanionHeaderSize, length);
    // Exactly one frame goes, and what follows it stays for the next call. With 20 bytes pending
    // and a length of 5, 13 are removed and 7 remain, which is less than a header and so gives
    // NeedMore.
    pending.remove(0, kCompanionHeaderSize + length);
    return FrameTake::Frame;
}

QByteArray MakeCompanionFrame(int32_t kind, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(kCompanionHeaderSize + payload.size());
    PutInt32(out, kind);
    PutInt32(out, int32_t(payload.size()));
    out.append(payload);
    return out;
}

QString CompanionSocketPath()
{
    const QString folder = GetPrivateRuntimeFolder();
    return folder.isEmpty() ? QString() : JoinPath(folder, QStringLiteral("companion"));
}

bool PeerIsSameUser(intptr_t socketDescriptor)
{
    // The kernel fills in these credentials, so the answer does not rest on anything the peer
    // sends.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer)
        return false;
    return peer.uid == ::getuid();
}

CompanionServer::CompanionServer(Handler handler) : handler(std::move(handler)) {}

CompanionServer::~CompanionServer()
{
    if (server)
        server->close();
}

bool CompanionServer::Listen(const QString& at)
{
    path = at.isEmpty() ? CompanionSocketPath() : at;
    if (path.isEmpty())
        return false;
    {
        // A board that answers keeps its socket; only a file nobody listens on is replaced.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(200))
            return false;
    }
    // A socket file left on disk would make listen fail because the address is taken. It must go
    // only after the probe above found nobody answering.
    QLocalServer::removeServer(path);
    server = std::make_unique<QLocalServer>();
    // The folder already keeps other users out; the socket's own mode says the same.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        server.reset();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &CompanionServer::OnNewConnection);
    return true;
}

bool CompanionServer::IsListening() const
{
    return server && server->isListening();
}

void CompanionServer::OnNewConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            ++refusedPeers;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        // Bytes that came in before readyRead was connected may raise no further signal, so they
        // are read here.
        if (socket->bytesAvailable() > 0)
            OnReadable(socket);
    }
}

void CompanionServer::OnReadable(QLocalSocket* socket)
{
    // The handler may run an event loop of its own: the socket can go meanwhile.
    QPointer<QLocalSocket> alive(socket);
    QByteArray pending = socket->property(kPendingProperty).toByteArray();
    pending.append(socket->readAll());
    for (;;) {
        CompanionFrame frame;
        const FrameTake took = TakeCompanionFrame(pending, frame);
        if (took == FrameTake::NeedMore)
            break;
        QByteArray answer;
        if (took == FrameTake::Bad) {
            PutInt32(answer, 0);
            socket->write(answer);
            socket->flush();
            socket->disconnectFromServer();
            return;
        }
        const int32_t result = handler ? handler(frame.kind, frame.payload) : 0;
        if (!alive)
            return;
        PutInt32(answer, result);
        socket->write(answer);
        socket->flush();
    }
    socket->setProperty(kPendingProperty, pending);
}

std::optional<int32_t> SendCompanionBytes(const QString& path, const QByteArray& bytes, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    socket.write(bytes);
    // waitForBytesWritten also returns false when nothing is left to write, so a false result
    // counts as a failure only while bytes are still queued.
    if (!socket.waitForBytesWritten(timeoutMs) && socket.bytesToWrite() > 0)
        return std::nullopt;
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    // The answer may come in pieces, so each round asks only for the bytes still missing. One
    // clock covers all rounds: after 1000 of 3000 ms the next wait is at most 2000. Connecting and
    // writing above each had a timeoutMs of their own.
    while (answer.size() < 4 && clock.elapsed() < timeoutMs) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(timeoutMs - clock.elapsed())))
            break;
        answer.append(socket.read(4 - answer.size()));
    }
    if (answer.size() < 4)
        return std::nullopt;
    return GetInt32(answer.constData());
}
