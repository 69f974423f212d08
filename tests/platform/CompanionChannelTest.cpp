// The companion channel: frames on the wire, and a board's server answering a tool.
#include "platform/CompanionChannel.h"
#include "tests/CompanionTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Holds one call of the server's handler, so that a test can check afterwards what was handed on.
struct Received {
    int32_t kind;
    QByteArray payload;
};

} // namespace

// A frame is a four-byte kind, a four-byte payload length and then the payload, so nothing can be
// taken before eight bytes and the payload they announce have arrived.
TEST(CompanionChannel, FramesAreTakenWholeAndLengthsOutOfRangeAreBad)
{
    struct Case { const char* what; QByteArray bytes; FrameTake took; int32_t kind; QByteArray payload; qsizetype left; };
    // The last column is what must remain in the buffer. With 4 bytes announced and "ab" present,
    // all 4 + 4 + 2 = 10 bytes stay for a later try. A whole frame of 8 + 2 bytes is cut off the
    // front and leaves the 4 bytes of the next kind. A bad length removes nothing.
    const Case cases[] = {
        {"half a header", StreamInt(100).left(3), FrameTake::NeedMore, 0, {}, 3},
        {"a header without all its payload", StreamInt(100) + StreamInt(4) + "ab", FrameTake::NeedMore, 0, {}, 10},
        {"a whole frame, the next begun", StreamInt(100) + StreamInt(2) + "ab" + StreamInt(7), FrameTake::Frame, 100, "ab", 4},
        {"an empty payload", StreamInt(101) + StreamInt(0), FrameTake::Frame, 101, {}, 0},
        {"a negative length", StreamInt(100) + StreamInt(-1) + "abcd", FrameTake::Bad, 0, {}, 12},
        {"a length past the limit", StreamInt(100) + StreamInt(kCompanionMaxPayload + 1), FrameTake::Bad, 0, {}, 8},
        {"the largest length waits for its bytes", StreamInt(100) + StreamInt(kCompanionMaxPayload), FrameTake::NeedMore, 0, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taking a frame shortens the buffer it is given, so the call works on a copy of the
        // constant row.
        QByteArray pending = c.bytes;
        CompanionFrame frame;
        EXPECT_EQ(TakeCompanionFrame(pending, frame), c.took);
        EXPECT_EQ(pending.size(), c.left);
        // Kind and payload mean something only when a frame was taken; in the other rows they are
        // fillers.
        if (c.took == FrameTake::Frame) {
            EXPECT_EQ(frame.kind, c.kind);
            EXPECT_EQ(frame.payload, c.payload);
        }
    }
    EXPECT_EQ(MakeCompanionFrame(100, "xyz"), StreamInt(100) + StreamInt(3) + "xyz");
}

TEST(CompanionChannel, TheServerAnswersEachFrameAndSurvivesAHostileHeader)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared ahead of the server, whose handler refers to it, so it is destroyed after the
    // server.
    std::vector<Received> received;
    CompanionServer server([&](int32_t kind, const QByteArray& payload) {
        received.push_back({kind, payload});
        // The handler's result is the answer the tool reads back: 1 for kind 100, 0 for any other
        // kind.
        return kind == 100 ? 1 : 0;
    });
    const QString path = dir.filePath(QStringLiteral("companion"));
    ASSERT_TRUE(server.Listen(path));
    EXPECT_TRUE(server.IsListening());
    // Only the owner may even open the socket.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    EXPECT_EQ(ExchangeWithServer(path, MakeCompanionFrame(100, "line")), 1);
    EXPECT_EQ(ExchangeWithServer(path, MakeCompanionFrame(55, QByteArray())), 0);
    // Stops the test here if a frame got lost, as the lines below index into the vector.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, 100);
    EXPECT_EQ(received[0].payload, QByteArray("line"));

    // A length no frame has: refused unread, the connection ended.
    EXPECT_EQ(ExchangeWithServer(path, StreamInt(100) + StreamInt(-5) + MakeCompanionFrame(100, "after")), 0);
    // The largest 32-bit length: adding the eight header bytes to it in 32 bits would overflow.
    EXPECT_EQ(ExchangeWithServer(path, StreamInt(100) + StreamInt(0x7FFFFFFF)), 0);
    // A frame cut short is never handed on; the tool gets no answer.
    EXPECT_EQ(ExchangeWithServer(path, StreamInt(100) + StreamInt(10) + "abc", 300), std::nullopt);
    // The handler answers 0 as well, as it did for kind 55, so the answers above do not prove a
    // refusal by themselves. The unchanged count does, and it shows that the frame "after" behind
    // the bad header was not read either.
    EXPECT_EQ(received.size(), 2u);
    // And the board still answers the next tool.
    EXPECT_EQ(ExchangeWithServer(path, MakeCompanionFrame(100, "next")), 1);
    EXPECT_EQ(received.back().payload, QByteArray("next"));
}

TEST(CompanionChannel, ASecondBoardDoesNotTakeTheSocketOfOneThatAnswers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("companion"));
    CompanionServer first([](int32_t, const QByteArray&) { return 1; });
    ASSERT_TRUE(first.Listen(path));
    // Answers 0 where the first board answers 1, so the exchange below tells which of the two
    // holds the socket.
    CompanionServer second([](int32_t, const QByteArray&) { return 0; });
    EXPECT_FALSE(second.Listen(path));
    EXPECT_EQ(ExchangeWithServer(path, MakeCompanionFrame(100, "x")), 1);
}

TEST(CompanionChannel, PeersAreCheckedByTheirUser)
{
    int pair[2];
    // Both ends belong to this process, so the peer's user is certain to be our own.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(PeerIsSameUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(PeerIsSameUser(pipeEnds[0])); // no socket, no peer to trust
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_FALSE(PeerIsSameUser(-1));
}

TEST(CompanionChannel, TheSocketLiesInTheUsersOwnRuntimeFolder)
{
    const QString path = CompanionSocketPath();
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo folder(QFileInfo(path).absolutePath());
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.ownerId(), ::getuid());
    // One bit for the group or for others is enough to fail: the folder may be open to its owner
    // alone.
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
}
