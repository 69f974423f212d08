/*
 * Resolves library-relative paths over two roots, the user's folder and the shipped one. Reading
 * tries the user's first, writing uses only the user's, and listing merges both. Deletion takes a
 * full path instead, which IsInsideLibrary checks with links resolved. Both roots are worked out
 * at each call, so an override takes effect at once.
 */
#include "exchange/ResourceFolders.h"

#include "platform/Paths.h"
#include "platform/UserConfig.h"
#include "platform/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kLibrary = QStringLiteral("ResLib");

QString& ShippedOverride()
{
    static QString folder;
    return folder;
}

QString& UserOverride()
{
    static QString folder;
    return folder;
}

// Each name once, in the listing helpers' name order.
QStringList Merged(QStringList names)
{
    // Names equal but for case are ordered by exact comparison, which keeps identical ones
    // adjacent for unique. Without it "a.png", "A.png", "a.png" could keep its duplicate.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool Within(const QString& canonical, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The slash keeps "/data/ResLibrary/x" from matching "/data/ResLib". An empty root, from a
    // folder that does not exist, would otherwise match any path beginning with "/".
    return !root.isEmpty() && canonical.startsWith(root + u'/');
}

} // namespace

QString ShippedLibraryFolder()
{
    return ShippedOverride().isEmpty() ? JoinPath(GetProgramFolder(), kLibrary) : ShippedOverride();
}

QString UserLibraryFolder()
{
    return UserOverride().isEmpty() ? WritableUserDataFile(kLibrary) : UserOverride();
}

QString FindLibraryFile(const QString& relative)
{
    const QString user = JoinPath(UserLibraryFolder(), relative);
    if (QFileInfo::exists(user))
        return user;
    return JoinPath(ShippedLibraryFolder(), relative);
}

QString WritableLibraryFile(const QString& relative)
{
    return JoinPath(UserLibraryFolder(), relative);
}

QStringList ListLibraryFiles(const QString& relativeFolder)
{
    QStringList names;
    ListFileNames(JoinPath(UserLibraryFolder(), relativeFolder), names);
    ListFileNames(JoinPath(ShippedLibraryFolder(), relativeFolder), names);
    return Merged(names);
}

QStringList ListLibrarySubfolders(const QString& relativeFolder)
{
    QStringList names;
    ListSubfolderNames(JoinPath(UserLibraryFolder(), relativeFolder), names);
    ListSubfolderNames(JoinPath(ShippedLibraryFolder(), relativeFolder), names);
    return Merged(names);
}

QStringList ListLibraryFilesByExtension(const QString& relativeFolder, const QString& extension)
{
    QStringList names;
    for (const QString& name : ListLibraryFiles(relativeFolder))
        if (GetFileExtension(name) == extension)
            names << name;
    return names;
}

bool IsInsideLibrary(const QString& path)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return false;
    // A ".." part is refused even if the path would end up inside.
    for (const QString& part : QDir::fromNativeSeparators(path).split(u'/'))
        if (part == QLatin1String(".."))
            return false;
    const QFileInfo file(path);
    // Plain folders are refused. A broken link passes here, but its empty target refuses it below.
    if (!file.isFile() && !file.isSymLink())
        return false;
    // The folder the name lies in, and what the name leads to, must both be the library's.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString target = file.canonicalFilePath();
    const auto inside = [](const QString& canonical) {
        return Within(canonical, ShippedLibraryFolder()) || Within(canonical, UserLibraryFolder());
    };
    // The added slash lets a file directly in the library's root pass Within.
    return !target.isEmpty() && inside(folder + u'/') && inside(target);
}

bool DeleteLibraryFile(const QString& path)
{
    // For a link, the link itself is removed, not what it leads to.
    return IsInsideLibrary(path) && QFile::remove(path);
}

void SetLibraryFoldersForTests(const QString& shipped, const QString& user)
{
    ShippedOverride() = shipped;
    UserOverride() = user;
}
