#include "platform/ShellOpen.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <utility>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// How often the programs being watched are asked whether they ended.
constexpr int kWatchPeriodMs = 200;

std::mutex& LauncherMutex()
{
    static std::mutex m;
    return m;
}

std::function<bool(const QString&, const QStringList&)>& TestLauncher()
{
    static std::function<bool(const QString&, const QStringList&)> f;
    return f;
}

bool Launch(const QString& program, const QStringList& arguments)
{
    {
        std::lock_guard<std::mutex> lock(LauncherMutex());
        if (TestLauncher())
            return TestLauncher()(program, arguments);
    }
    return QProcess::startDetached(program, arguments);
}

// The programs started with a watch that have not ended yet, asked on the interface thread by
// a timer that runs only while there are any. Nothing waits: the board never blocks on them.
struct Watched {
    pid_t pid;
    std::function<void(int)> failed;
};

std::vector<Watched>& WatchedPrograms()
{
    static std::vector<Watched> watched;
    return watched;
}

void CheckWatchedPrograms(QTimer& timer)
{
    std::vector<Watched>& watched = WatchedPrograms();
    std::vector<std::pair<std::function<void(int)>, int>> failures;
    for (auto it = watched.begin(); it != watched.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        // Reaped (or no longer ours to ask: nothing can be told of it). A signal counts as
        // the shell counts it.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done == it->pid && code != 0 && it->failed)
            failures.emplace_back(std::move(it->failed), code);
        it = watched.erase(it);
    }
    if (watched.empty())
        timer.stop();
    // Told after the list is settled: a failure may start another program.
    for (const auto& [failed, code] : failures)
        failed(code);
}

void Watch(pid_t pid, std::function<void(int)> failed)
{
    static QPointer<QTimer> timer;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // no interface thread to tell; the program still runs
    if (!timer) {
        timer = new QTimer(app);
        QTimer* t = timer;
        QObject::connect(t, &QTimer::timeout, t, [t] { CheckWatchedPrograms(*t); });
    }
    WatchedPrograms().push_back({pid, std::move(failed)});
    timer->start(kWatchPeriodMs);
}

bool IsAddress(const QString& text)
{
    // "C:\x" is a Windows path, not a scheme of one letter.
    const qsizetype colon = text.indexOf(u':');
    return colon > 1 && QUrl(text, QUrl::StrictMode).isValid() && !QUrl(text).scheme().isEmpty();
}

} // namespace

bool IsRunnableFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("#!") || head == QByteArray("\x7f" "ELF", 4);
}

bool OpenWithDesktop(const QString& pathOrAddress, std::function<void()> failed)
{
    if (pathOrAddress.isEmpty())
        return false;
    if (IsAddress(pathOrAddress)) {
        const QUrl url(pathOrAddress);
        static const QStringList kSchemes = {"http", "https", "ftp", "mailto", "file"};
        if (!kSchemes.contains(url.scheme().toLower()))
            return false;
        if (url.isLocalFile() && IsRunnableFile(url.toLocalFile()))
            return false;
        return StartWatchedProgram(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, std::move(failed));
    }
    if (IsRunnableFile(pathOrAddress))
        return false;
    // An absolute path: a name beginning with "-" must not read as an option.
    return StartWatchedProgram(QStringLiteral("xdg-open"), {QFileInfo(pathOrAddress).absoluteFilePath()},
                               std::move(failed));
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && Launch(program, arguments);
}

bool StartWatchedProgram(const QString& program, const QStringList& arguments, std::function<void()> failed)
{
    return StartWatchedProgramWithCode(program, arguments, [failed = std::move(failed)](int) {
        if (failed)
            failed();
    });
}

bool StartWatchedProgramWithCode(const QString& program, const QStringList& arguments, std::function<void(int)> failed)
{
    if (program.isEmpty())
        return false;
    {
        std::lock_guard<std::mutex> lock(LauncherMutex());
        if (TestLauncher())
            return TestLauncher()(program, arguments);
    }
    // Spawned as the board's own child, so that its end can be asked for; an argument list,
    // never a command line.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    Watch(pid, std::move(failed));
    return true;
}

bool SendFileByMail(const QString& path, std::function<void(int)> failed)
{
    if (path.isEmpty())
        return false;
    // An absolute path, so that no name reads as an option of the mailer.
    return StartWatchedProgramWithCode(QStringLiteral("xdg-email"),
                                       {QStringLiteral("--attach"), QFileInfo(path).absoluteFilePath()},
                                       std::move(failed));
}

void SetDesktopLauncherForTests(std::function<bool(const QString&, const QStringList&)> launcher)
{
    std::lock_guard<std::mutex> lock(LauncherMutex());
    TestLauncher() = std::move(launcher);
}
