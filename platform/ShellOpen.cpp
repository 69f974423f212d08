#include "platform/ShellOpen.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <mutex>

namespace {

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

bool OpenWithDesktop(const QString& pathOrAddress)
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
        return Launch(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    }
    if (IsRunnableFile(pathOrAddress))
        return false;
    // An absolute path: a name beginning with "-" must not read as an option.
    return Launch(QStringLiteral("xdg-open"), {QFileInfo(pathOrAddress).absoluteFilePath()});
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && Launch(program, arguments);
}

void SetDesktopLauncherForTests(std::function<bool(const QString&, const QStringList&)> launcher)
{
    std::lock_guard<std::mutex> lock(LauncherMutex());
    TestLauncher() = std::move(launcher);
}
