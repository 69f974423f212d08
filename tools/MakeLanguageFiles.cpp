// Writes the language files that ship in the program folder from the program's own text
// table: "<name>.lng" INI files with sections "Language", "Text" and one per dialog.
// Usage: MakeLanguageFiles <program folder>
#include "board/TextTable.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <cstdio>
#include <set>

namespace {

// A value that the reader would trim or unquote is written inside one pair of quotes.
QString IniValue(const char* utf8)
{
    // Trimming is compared with the text itself, so blanks at either end bring quotes: " OK" is
    // written as "\" OK\"". Text already in matching quotes gets a second pair, so that a reader
    // stripping one pair leaves its own; a lone quote character, of size 1, is written bare.
    const QString v = QString::fromUtf8(utf8);
    const bool quoted = v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
    if (v != v.trimmed() || quoted)
        return u'"' + v + u'"';
    return v;
}

QString FileText(const LanguageFileRow& file)
{
    const QString eol = QStringLiteral("\r\n");
    QString text;
    text += QStringLiteral("[Language]") + eol;
    text += QStringLiteral("Language=") + QString::number(file.languageId) + eol;
    text += QStringLiteral("FontName=") + QString::fromUtf8(file.fontName) + eol;
    text += QStringLiteral("FontSize=") + QString::number(file.fontSize) + eol;
    text += eol + QStringLiteral("[Text]") + eol;
    for (const LanguageTextRow& row : kLanguageTexts)
        text += QString::number(row.id) + u'=' + IniValue(file.chinese ? row.chinese : row.english) + eol;
    // A section header is written whenever the dialog number changes from the row before, so the
    // rows of one dialog must stand together in the table; otherwise its section would appear
    // twice. The start value -1 makes the first row open a section, provided no dialog has that
    // number.
    int dialog = -1;
    for (const DialogTextRow& row : kDialogTexts) {
        if (row.dialog != dialog) {
            dialog = row.dialog;
            text += eol + u'[' + QString::number(dialog) + u']' + eol;
        }
        text += QString::number(row.control) + u'=' + IniValue(file.chinese ? row.chinese : row.english) + eol;
    }
    return text;
}

// Runs before anything is written, so a repeated key stops the tool with the existing files
// untouched. Text ids must be unique by themselves, but a control id only within its dialog:
// control 1 may occur in dialogs 10 and 11, not twice in 10.
bool TableIsSound()
{
    std::set<int> ids;
    for (const LanguageTextRow& row : kLanguageTexts) {
        if (!ids.insert(row.id).second) {
            std::fprintf(stderr, "MakeLanguageFiles: text id %d appears twice\n", row.id);
            return false;
        }
    }
    std::set<std::pair<int, int>> controls;
    for (const DialogTextRow& row : kDialogTexts) {
        if (!controls.insert({row.dialog, row.control}).second) {
            std::fprintf(stderr, "MakeLanguageFiles: control %d of dialog %d appears twice\n", row.control, row.dialog);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeLanguageFiles <program folder>\n");
        return 2;
    }
    if (!TableIsSound())
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result is not checked here; a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(folder);
    for (const LanguageFileRow& file : kLanguageFiles) {
        const QString text = FileText(file);
        QByteArray bytes;
        if (file.chinese) {
            QStringEncoder encoder(QStringConverter::Utf16LE);
            // The encoder writes no byte order mark by default, so FF FE is put in front by hand;
            // the other files are UTF-8 without one.
            bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
        } else {
            bytes = text.toUtf8();
        }
        QSaveFile out(folder + u'/' + QString::fromUtf8(file.fileName) + QStringLiteral(".lng"));
        // QSaveFile replaces the target only on commit, so a failed write leaves that file as it
        // was. Files finished earlier in the loop stay written.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            std::fprintf(stderr, "MakeLanguageFiles: cannot write %s.lng\n", file.fileName);
            return 1;
        }
    }
    return 0;
}
