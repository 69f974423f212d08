/*
 * Joins and cuts path names and finds the folders the program works in. The program and temporary
 * folders can be overridden by tests; those overrides and the remembered temporary folder are
 * function statics that the folder getters and setters use under one mutex. The temporary folder
 * is picked from up to three places, each accepted only if it is a real directory owned by this
 * user with mode 0700.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards the three strings below. It is not recursive: code that runs while it is held, such as
// ChoosePrivateTempFolder, must not call GetTempFolder or GetProgramFolder.
std::mutex& FolderMutex()
{
    static std::mutex m;
    return m;
}

QString& ProgramOverride()
{
    static QString s;
    return s;
}

QString& TempOverride()
{
    static QString s;
    return s;
}

QString& TempCache()
{
    static QString s;
    return s;
}

// Creates or accepts base/name as this user's own 0700 folder; empty when it is not ours.
QString OwnPrivateFolder(const QString& base, const QString& name)
{
    const QByteArray path = QFile::encodeName(JoinPath(base, name));
    // An existing entry is no error here; the checks below decide whether it can be used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test
    // even when it points to a folder of this user.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    // A folder of ours with wider rights, such as 0755, is narrowed to 0700 rather than refused.
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return QFile::decodeName(path);
}

} // namespace

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

QString UnusedFileStem(const QString& folder, const QString& stem)
{
    // One listing serves every candidate, since each of them begins with stem.
    const QStringList present = QDir(folder).entryList({stem + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::System);
    const auto taken = [&](const QString& candidate) {
        for (const QString& name : present)
            if (name == candidate || name.startsWith(candidate + u'.') || name.startsWith(candidate + u'_'))
                return true;
        return false;
    };
    QString candidate = stem;
    // With a.pdf and a-2_0.png present, a and a-2 are taken and the result is a-3. A file ab.pdf
    // does not take a, because only "." or "_" may follow the name.
    for (int n = 2; taken(candidate); ++n)
        candidate = QStringLiteral("%1-%2").arg(stem).arg(n);
    return candidate;
}

QString StripToFileName(const QString& storedName)
{
    // The later of the two separators counts, and -1 means neither occurs. In C:\Users\a.png the
    // last one is at 8, which leaves a.png; a name that ends in a separator gives an empty text.
    const qsizetype cut = std::max(storedName.lastIndexOf(u'/'), storedName.lastIndexOf(u'\\'));
    return cut < 0 ? storedName : storedName.mid(cut + 1);
}

QString BareFileName(const QString& storedName)
{
    QString name = StripToFileName(storedName);
    // A null character is refused too, as system calls would end the name there.
    if (name == u"." || name == u".." || name.contains(QChar(0)))
        return {};
    return name;
}

QString GetProgramPath()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

QString GetProgramFolder()
{
    // The first that applies wins: the test override, the environment variable, the executable's
    // folder, the current folder. The last serves code that runs without an application object.
    std::lock_guard<std::mutex> lock(FolderMutex());
    if (!ProgramOverride().isEmpty())
        return ProgramOverride();
    const QByteArray env = qgetenv("VANTORA_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(QFile::decodeName(env));
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString GetMyDocumentsFolder()
{
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    QDir().mkpath(docs);
    return QDir::cleanPath(docs);
}

QString GetTempFolder()
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    if (!TempOverride().isEmpty())
        return TempOverride().endsWith(u'/') ? TempOverride() : TempOverride() + u'/';
    // The remembered folder is checked on each call, so one deleted while the program runs is
    // chosen and made again. A failed choice is not remembered, and the next call tries anew.
    if (!TempCache().isEmpty() && QFileInfo(TempCache()).isDir())
        return TempCache();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = ChoosePrivateTempFolder(QDir::tempPath(), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                                   cache.isEmpty() ? JoinPath(QDir::homePath(), QStringLiteral(".cache")) : cache);
    if (folder.isEmpty())
        return {};
    TempCache() = folder;
    return TempCache();
}

QString GetPrivateRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QString own = OwnPrivateFolder(runtime, QStringLiteral("vantora"));
        if (!own.isEmpty())
            return own;
    }
    QString temp = GetTempFolder();
    // Both ways out of this function give a path without the trailing separator:
    // /tmp/vantora-1000/ becomes /tmp/vantora-1000.
    if (temp.endsWith(u'/'))
        temp.chop(1);
    return temp;
}

QString ChoosePrivateTempFolder(const QString& systemTemp, const QString& runtimeFolder, const QString& cacheFolder)
{
    QString folder = OwnPrivateFolder(systemTemp, QStringLiteral("vantora-%1").arg(::getuid()));
    // Someone else holds the usual name. A fresh random folder at every start would never
    // find the auto-save file again: one stable place of the user's own keeps recovery.
    if (folder.isEmpty() && !runtimeFolder.isEmpty())
        folder = OwnPrivateFolder(runtimeFolder, QStringLiteral("vantora"));
    // Only the cache folder is created when missing; the other two must already exist for their
    // subfolder to be made.
    if (folder.isEmpty() && !cacheFolder.isEmpty() && QDir().mkpath(cacheFolder))
        folder = OwnPrivateFolder(cacheFolder, QStringLiteral("vantora-temp"));
    return folder.isEmpty() ? QString() : folder + u'/';
}

void SetProgramFolderForTests(const QString& folder)
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    ProgramOverride() = folder;
}

void SetTempFolderForTests(const QString& folder)
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    TempOverride() = folder;
}
