/*
 * Finds LibreOffice and runs it once per call to turn one document into another format. The source
 * is copied into a temporary folder that also holds the run's profile and its output. While the
 * process runs, the loop asks the caller's stop function and checks the time limit; afterwards the
 * result is read back and written to the caller's path. The temporary folder is removed when the
 * call returns, whatever the result.
 */
#include "platform/OfficeRunner.h"

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int kStartMs = 10000;
constexpr int kPollMs = 40;
constexpr int kEndMs = 5000;

// The copy's name keeps a plain extension, which LibreOffice picks its reader by; anything
// else in the extension is dropped (LibreOffice then reads the content to tell).
QString WorkingName(const QFileInfo& source)
{
    // Report.DOCX becomes document.docx; a name with no usable extension becomes plain document.
    QString extension;
    for (const QChar c : source.suffix().toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            extension += c;
    return extension.isEmpty() ? QStringLiteral("document") : QStringLiteral("document.") + extension;
}

// LibreOffice's launcher starts the office as a child of its own: the whole process group goes.
void EndProcessGroup(QProcess& process, qint64 group)
{
    // processId() is 0 for a process that did not start, and kill with 0 would signal the board's
    // own group, so only a positive id is used.
    if (group > 0)
        ::kill(-pid_t(group), SIGKILL);
    process.kill();
    process.waitForFinished(kEndMs);
}

} // namespace

QString FindOffice()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

OfficeRun RunOfficeConversion(const QString& source, const QString& format, const QString& output,
                              int timeoutMs, const OfficeStop& stop)
{
    const QString office = FindOffice();
    if (office.isEmpty())
        return OfficeRun::kNoOffice;
    const QFileInfo input(source);
    if (!input.isFile())
        return OfficeRun::kFailed;
    QTemporaryDir work(JoinPath(GetTempFolder(), QStringLiteral("office-XXXXXX")));
    if (!work.isValid())
        return OfficeRun::kFailed;
    const QString document = work.filePath(WorkingName(input));
    if (!QFile::copy(input.absoluteFilePath(), document))
        return OfficeRun::kFailed;
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before the program is loaded. The child leads a new group whose id is its
    // own process id, so killing that group does not touch the board.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(office, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                           QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                           QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir, document});
    if (!process.waitForStarted(kStartMs)) {
        EndProcessGroup(process, process.processId());
        return OfficeRun::kNoOffice;
    }
    // Kept now because processId() is 0 once the launcher has ended, while its group may still
    // hold children.
    const qint64 group = process.processId();
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(kPollMs)) {
        // waitForFinished also returns false for a process that has already ended; without this
        // check the loop would go on to the time limit.
        if (process.state() == QProcess::NotRunning)
            break;
        process.readAllStandardOutput(); // what it says is not read; the pipe must not fill
        const bool stopped = stop && stop();
        if (stopped || clock.elapsed() >= timeoutMs) {
            EndProcessGroup(process, group);
            return stopped ? OfficeRun::kCancelled : OfficeRun::kTimedOut;
        }
    }
    // Whatever the office left running in its group ends with the run.
    EndProcessGroup(process, group);
    // With format "docx:MS Word 2007 XML" and a copy named document.doc, the file looked for is
    // out/document.docx.
    const QString written = JoinPath(outDir, QFileInfo(document).completeBaseName() + u'.' +
                                                 format.section(u':', 0, 0));
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return OfficeRun::kFailed;
    // The last point at which a stop still leaves the caller's existing file untouched.
    if (stop && stop())
        return OfficeRun::kCancelled;
    return WriteFileAtomically(output, file.readAll()) ? OfficeRun::kOk : OfficeRun::kFailed;
}
