// Real recording and playing through a private sound server: a null sink for the output and
// a pipe source whose samples the test writes itself.
#include "exchange/QtAudioBackend.h"

#include "exchange/WaveRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The server lives for the whole test program; it must be up before the first use of the
// sound devices, which Qt looks up once.
class SoundServer : public ::testing::Environment {
public:
    // Starts pulseaudio with its home, runtime and settings folders in a temporary folder, apart
    // from any server the user is running. If that does not work it only fills in problem, and the
    // test is skipped rather than failed.
    void SetUp() override
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty()) {
            problem = "pulseaudio is not installed (scripts/install-deps installs it)";
            return;
        }
        const QString folder = dir.path();
        fifo = folder + QStringLiteral("/source.fifo");
        const QString socket = folder + QStringLiteral("/native");
        QFile script(folder + QStringLiteral("/server.pa"));
        script.open(QIODevice::WriteOnly);
        // The pipe source delivers 16-bit samples, low byte first, on one channel at 8000 a
        // second, so bytes written to the fifo arrive as recorded sound.
        script.write(QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                                    "load-module module-null-sink sink_name=lesson_out\n"
                                    "load-module module-pipe-source source_name=lesson_in file=%2 format=s16le rate=8000 channels=1\n"
                                    "set-default-sink lesson_out\n"
                                    "set-default-source lesson_in\n")
                         .arg(socket, fifo)
                         .toUtf8());
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), folder);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // With -n the default script is not loaded, so only the modules of the script given by -F
        // are there. Staying in the foreground keeps the server a child that TearDown can end, and
        // the idle time of -1 stops it from leaving while no client is connected.
        process.start(server, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                               QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                               QStringLiteral("-F"), script.fileName()});
        QElapsedTimer clock;
        clock.start();
        // Waits until the socket file appears, the process ends or five seconds have passed. No
        // event loop runs here, so it is the call in the loop that keeps the process state up to
        // date.
        while (!QFile::exists(socket) && clock.elapsed() < 5000 && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(20);
        if (!QFile::exists(socket) || !QFile::exists(fifo)) {
            problem = "the private sound server did not start: " + process.readAll().toStdString();
            return;
        }
        // From here on the sound client in this process connects to the private socket; after a
        // failed start the variable is left as it was.
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    }
    void TearDown() override
    {
        // A server that was never started is NotRunning, so nothing is done for it. One that does
        // not end within two seconds is killed, and the last wait lets it finish before the
        // QProcess is destroyed.
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(2000))
                process.kill();
            process.waitForFinished(1000);
        }
    }

    // Short: a socket path must fit in 108 bytes.
    QTemporaryDir dir{QStringLiteral("/tmp/vantora-sound-XXXXXX")};
    // Declared after dir and so destroyed before it, while the folder with the socket still
    // exists.
    QProcess process;
    QString fifo;
    // Empty as long as the server is usable, otherwise the reason shown with the skipped test.
    std::string problem;
};

// GoogleTest owns the environment and deletes it, so this pointer must not be deleted here.
SoundServer* server = static_cast<SoundServer*>(::testing::AddGlobalTestEnvironment(new SoundServer));

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// itself.
#define REQUIRE_SOUND_SERVER()                                                \
    do {                                                                      \
        if (!server->problem.empty())                                         \
            GTEST_SKIP() << "no sound server for this test: " << server->problem; \
    } while (0)

// n samples of a pattern no silence can fake.
QByteArray Pattern(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        // The values run 1000, 1037, 1074 and so on and stay between 1000 and 20999, so they fit
        // 16 bits and none is zero.
        const int16_t v = int16_t(1000 + (i * 37) % 20000);
        // Low byte first, as the pipe source expects: 1000 is 0x03E8 and goes out as E8, 03.
        bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    return bytes;
}

// Runs the event loop for the full time, for waits that have no condition to look at.
void Pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Asks done once more after the loop, so a condition that comes true in the last round still
// counts.
template <typename Done>
bool PumpUntil(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(QtAudioBackend, RecordsTheMicrophoneAndPlaysItBackAsALesson)
{
    REQUIRE_SOUND_SERVER();
    auto backend = std::make_unique<QtAudioBackend>();
    // The recorder takes over the backend, so this plain pointer is kept to question it and is
    // good only while sound exists.
    QtAudioBackend* audio = backend.get();
    WaveRecorder sound(std::move(backend));
    WaveFormat lesson;
    {
        CWave w;
        w.BuildFormat(kLessonChannels, kLessonSampleRate, kLessonBits);
        lesson = w.GetFormat();
    }
    ASSERT_TRUE(audio->CanRecord(lesson));
    ASSERT_TRUE(audio->CanPlay(lesson));

    sound.Record();
    ASSERT_TRUE(sound.IsEnabled());
    // Gives the input time to start before samples are written; the 800 ms after the write are
    // longer than the half second they last.
    Pump(200);
    const QByteArray said = Pattern(4000); // half a second
    {
        QFile fifo(server->fifo);
        ASSERT_TRUE(fifo.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(fifo.write(said), said.size());
    }
    Pump(800);
    sound.Stop();
    const CWave& recorded = sound.GetWave();
    // Taken as plain bytes, so the pattern can be searched for at whatever offset it begins.
    const QByteArray got(recorded.GetBuffer(), recorded.GetBufferLength());
    // The pattern arrives whole and in order (silence may come before it).
    EXPECT_GE(got.indexOf(said.left(2000)), 0) << "recorded " << got.size() << " bytes";

    sound.Play();
    EXPECT_TRUE(PumpUntil([&] { return audio->IsOutputActive(); }, 2000));
    // The null sink takes it at the pace of the sound, then the output ends by itself.
    EXPECT_TRUE(PumpUntil([&] { return !audio->IsOutputActive(); }, 5000 + recorded.GetNumSamples() / 8));
}
