/*
 * Turns a desktop entry file into a program with its arguments and starts it, for a list of cards
 * that each stand for such a file. ReadDesktopEntryCommand finds the command line in the entry's
 * bytes and SplitExec breaks it into words, so no shell has to. LaunchDesktopEntry reads the file
 * and starts the first word with the rest as arguments; Launch does this with the path of a listed
 * card.
 */
#include "exchange/CAuxiliaryTools.h"

#include "exchange/CTextRes.h"
#include "platform/ShellOpen.h"
#include "platform/Utilities.h"

#include <QFile>

namespace {

constexpr qint64 kLargestEntry = 256 * 1024;

// The Exec value's words: blanks separate them, double quotes hold one together, inside
// them a backslash takes the next character as it is; the field codes go.
QStringList SplitExec(const QString& exec)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Tested before the closing quote, so an escaped quote stays in the word; a backslash
            // that ends the value is kept as it is.
            if (c == u'\\' && i + 1 < exec.size())
                word += exec[++i];
            else if (c == u'"')
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == u'"') {
            // The word counts from its opening quote on, so a pair of quotes with nothing between
            // them still gives an empty argument.
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    QStringList command;
    for (const QString& w : words) {
        // A word that is a field code alone stands for files or addresses the board never
        // gives: it goes. "%%" is a percent sign.
        if (w.size() == 2 && w[0] == u'%' && w[1] != u'%')
            continue;
        // Replaced only after the test above: "%%f" has to end as the plain word "%f" and not be
        // dropped as a code.
        QString kept = w;
        kept.replace(QLatin1String("%%"), QLatin1String("%"));
        command << kept;
    }
    return command;
}

} // namespace

QStringList ReadDesktopEntryCommand(const QByteArray& bytes)
{
    QString group, exec, type;
    bool hidden = false;
    for (const QString& raw : ReadTextResourceLines(bytes)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            group = line;
            continue;
        }
        if (group != QLatin1String("[Desktop Entry]"))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Type"))
            type = value;
        else if ((key == QLatin1String("Hidden") || key == QLatin1String("NoDisplay")) && value == QLatin1String("true"))
            hidden = true;
    }
    if (type != QLatin1String("Application") || hidden)
        return {};
    return SplitExec(exec);
}

bool LaunchDesktopEntry(const QString& path)
{
    QFile file(path);
    // The size is tested before anything is read, so a huge file is not loaded; exactly 262144
    // bytes still pass.
    if (file.size() > kLargestEntry || !file.open(QIODevice::ReadOnly))
        return false;
    const QStringList command = ReadDesktopEntryCommand(file.readAll());
    // front() needs a word to take, hence the emptiness test first.
    return !command.isEmpty() && StartProgram(command.front(), command.mid(1));
}

CAuxiliaryTools::CAuxiliaryTools()
{
    folder = kFolder;
}

CAuxiliaryTools::~CAuxiliaryTools() = default;

void CAuxiliaryTools::Reload()
{
    ListFolder(QStringLiteral("desktop"));
}

QString CAuxiliaryTools::Caption(const QString& path) const
{
    return GetFileNameFromPath(path);
}

bool CAuxiliaryTools::Launch(int index)
{
    return HasItem(index) && LaunchDesktopEntry(items[size_t(index)]);
}
