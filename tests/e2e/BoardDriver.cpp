// The board as the end-to-end script runs it to give commands without a toolbar window taking
// the keyboard: the program's own start-up and board window, plus the board's command table
// reachable from standard input, one command a line:
//   menu <menu id> <item id>   an item of a drawn menu (100 the object menu)
//   toolbar <button id>        a toolbar button
//   drop <path>                a file dropped on the board (what the window's drop hands on)
//   items <path>               the object menu's rows as the board lays them out, one a line:
//                              "<id> <left> <top> <right> <bottom> <text>" (none while hidden)
//   library <x> <y> <path>     a file of the resource library dragged to the point and dropped
//   tool 13 <kind>             the chemistry tool with that apparatus
// Everything else (strokes, dialogs, questions) is given on the screen as a teacher gives it.
#include "app/CVantoraApp.h"
#include "app/CVantoraDlg.h"
#include "board/DragImageHelper.h"
#include "board/TypeTable.h"
#include "platform/CommandLine.h"
#include "subjects/SubjectKinds.h"
#include "ui/CVirMenu.h"
#include "ui/LanguageText.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <unistd.h>

namespace {

// Written whole and renamed, so the script never reads half a list.
void WriteMenuItems(const CVantoraDlg& board, const QString& path)
{
    QByteArray text;
    if (const CVirMenu* menu = board.GetObjectMenu(); menu && menu->IsVisible()) {
        for (int i = 0; i < menu->Items().Count(); ++i) {
            const MenuItem& item = menu->Items()[i];
            text += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                        .arg(item.id)
                        .arg(item.rect.left)
                        .arg(item.rect.top)
                        .arg(item.rect.right)
                        .arg(item.rect.bottom)
                        .arg(item.text)
                        .toUtf8();
        }
    }
    QFile file(path + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) {
        file.close();
        QFile::remove(path);
        file.rename(path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    InstallKinds();
    CVantoraApp::PrepareEnvironment();
    QApplication qt(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    qt.setQuitOnLastWindowClosed(false);
    SetLanguageSettingsPath(UserLanguageSettingsPath());
    LoadLanguage();
    CVantoraDlg board(BoardCommandLine(QCoreApplication::arguments().mid(1)));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false); // the script closed its end
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(pending.left(end));
            const QStringList words = line.split(' ', Qt::SkipEmptyParts);
            if (line.startsWith(QLatin1String("drop ")))
                board.OnDropFiles({line.mid(5)});
            else if (words.size() >= 4 && words[0] == QLatin1String("library")) {
                // As the library's panel does it: the drag starts, follows the pointer, drops.
                const int x = words[1].toInt(), y = words[2].toInt();
                QImage icon(48, 48, QImage::Format_ARGB32_Premultiplied);
                icon.fill(Qt::gray);
                board.StartResourceDrag(kDragFile, icon, {line.section(u' ', 3), nullptr});
                board.GetDragHelper()->DragTo(x, y);
                board.GetDragHelper()->Drop(x, y);
            }
            else if (words.size() == 3 && words[0] == QLatin1String("menu"))
                board.OnMenuItem(words[1].toInt(), words[2].toInt());
            else if (words.size() == 2 && words[0] == QLatin1String("toolbar"))
                board.OnToolbarCommand(words[1].toInt());
            else if (words.size() == 3 && words[0] == QLatin1String("tool") && words[1].toInt() == kTypeChemicalFigure)
                board.SetChemicalFigureTool(words[2].toInt());
            else if (line.startsWith(QLatin1String("items ")))
                WriteMenuItems(board, line.mid(6));
        }
    });
    board.DoModal();
    return 0;
}
