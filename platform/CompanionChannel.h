#pragma once
// The way companion tools reach the board: a local socket in a folder only this user can
// enter, and on it frames of (data kind int32, payload length int32, payload bytes), all
// little-endian. Every frame gets one answer, an int32: what the board's handler returned
// (1 taken, 0 refused). A header whose length is negative or larger than kCompanionMaxPayload
// is answered 0 and ends the connection: nothing after it can be trusted to start a frame.
// Only processes of the board's own user may connect; any other peer is dropped unread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Drawing commands and formulas are a few hundred bytes; a megabyte is far beyond any of them.
inline constexpr int32_t kCompanionMaxPayload = 1 << 20;
inline constexpr int kCompanionHeaderSize = 8;

struct CompanionFrame {
    int32_t kind = 0;
    QByteArray payload;
};

enum class FrameTake { NeedMore, Frame, Bad };

// Takes the first whole frame off the front of pending. NeedMore leaves pending as it is;
// Bad (a length out of range) leaves it too, for the caller to drop with the connection.
FrameTake TakeCompanionFrame(QByteArray& pending, CompanionFrame& frame);
QByteArray MakeCompanionFrame(int32_t kind, const QByteArray& payload);

// "<private runtime folder>/companion"; empty when the user has no private folder.
QString CompanionSocketPath();

// True when the process at the other end of the connected local socket runs as this user.
bool PeerIsSameUser(intptr_t socketDescriptor);

class CompanionServer : public QObject {
public:
    // Called on the interface thread for every whole frame; its result is the answer.
    using Handler = std::function<int32_t(int32_t kind, const QByteArray& payload)>;
    explicit CompanionServer(Handler handler);
    ~CompanionServer() override;

    // Listens at path (CompanionSocketPath() when empty). False when the path is unusable or
    // another board answers there already; a socket file left by a board that ended is
    // replaced.
    bool Listen(const QString& path = QString());
    bool IsListening() const;
    QString GetPath() const { return path; }
    // Peers refused for running as another user, since the start.
    int32_t GetRefusedPeers() const { return refusedPeers; }

private:
    void OnNewConnection();
    void OnReadable(QLocalSocket* socket);

    Handler handler;
    std::unique_ptr<QLocalServer> server;
    QString path;
    int32_t refusedPeers = 0;
};

// One frame to the board at path and its answer; nullopt when no board took the connection
// or none answered within timeoutMs.
std::optional<int32_t> SendCompanionBytes(const QString& path, const QByteArray& bytes, int timeoutMs = 3000);
