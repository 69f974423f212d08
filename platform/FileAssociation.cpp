/*
 * Registers a file type for the current user by writing two files under the user's data folder: a
 * MIME description that ties the file ending to a type, and a desktop entry that names the program
 * as able to open that type. Each file is first compared with what is on disk, so repeating a
 * registration that still stands writes nothing and starts no tool.
 */
#include "platform/FileAssociation.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString XmlEscape(QString s)
{
    // The ampersand must go first. Done later, it would escape the entities made by the other
    // lines, turning &lt; into &amp;lt;.
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    return s;
}

// Writes content unless the file already holds it; false when it cannot be written.
bool WriteIfChanged(const QString& path, const QByteArray& content, bool& changed)
{
    QFile existing(path);
    // A missing or unreadable file fails to open and is treated like one with different content,
    // so it is written anew.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    if (!WriteFileAtomically(path, content))
        return false;
    changed = true;
    return true;
}

} // namespace

QString DesktopExecLine(const QString& programPath)
{
    // Desktop-entry quoting: inside double quotes, escape " ` $ and \ ; a literal % is %%.
    QString quoted;
    for (QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // The path /opt/50%/app becomes "/opt/50%%/app" %f. The closing %f stays outside the
        // quotes, where the desktop replaces it with the file to open.
        if (c == u'%') {
            quoted += QStringLiteral("%%");
            continue;
        }
        quoted += c;
    }
    return u'"' + quoted + QStringLiteral("\" %f");
}

FileAssociationResult RegisterFileAssociation(const QString& extension, const QString& programPath,
                                              const QString& typeName, const QString& icon,
                                              const QString& description)
{
    FileAssociationResult result;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || extension.isEmpty() || programPath.isEmpty())
        return result;
    QString ext = extension;
    // One leading dot is dropped, so ".abc" and "abc" both give application/x-abc and the same two
    // file names.
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    const QString mime = QStringLiteral("application/x-") + ext;

    // The values go in through a single arg call, which fills all places in one pass, so a "%2"
    // inside a value is not taken for a place marker.
    const QByteArray mimeXml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%1\">\n"
        "    <comment>%2</comment>\n"
        "    <glob pattern=\"*.%3\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n").arg(XmlEscape(mime), XmlEscape(description), XmlEscape(ext)).toUtf8();

    QString desktop = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nComment=%2\nExec=%3\nMimeType=%4;\nTerminal=false\nNoDisplay=true\n")
                          .arg(typeName, description, DesktopExecLine(programPath), mime);
    if (!icon.isEmpty())
        desktop += QStringLiteral("Icon=%1\n").arg(icon);

    const QString mimeFile = data + QStringLiteral("/mime/packages/vantora-") + ext + QStringLiteral(".xml");
    const QString desktopFile = data + QStringLiteral("/applications/vantora-") + ext + QStringLiteral(".desktop");
    bool mimeChanged = false;
    bool desktopChanged = false;
    // Both files are attempted even if the first fails. ok needs both, while changed is set by
    // either.
    const bool okMime = WriteIfChanged(mimeFile, mimeXml, mimeChanged);
    const bool okDesktop = WriteIfChanged(desktopFile, desktop.toUtf8(), desktopChanged);
    result.ok = okMime && okDesktop;
    result.changed = mimeChanged || desktopChanged;

    // Refresh the desktop's databases in the background when they exist; their absence is fine.
    const auto refresh = [](const QString& name, const QString& folder) {
        const QString tool = QStandardPaths::findExecutable(name);
        if (!tool.isEmpty())
            QProcess::startDetached(tool, {folder});
    };
    // The tool takes the mime folder itself, not the packages folder below it that holds the new
    // file.
    if (mimeChanged)
        refresh(QStringLiteral("update-mime-database"), data + QStringLiteral("/mime"));
    if (desktopChanged)
        refresh(QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications"));
    return result;
}
