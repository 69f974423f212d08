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
//   panel <path>               the resource panel's places on the screen, one a line (none
//                              while it is hidden): "tab <category> <l> <t> <r> <b>", "arrow
//                              ..." for the tabs with a menu, "cell <index> <l> <t> <r> <b>
//                              [<file>]" for the shown list's visible items, and "menu <id> <l>
//                              <t> <r> <b> <text>" for the open category menu's entries, and
//                              "prev 0 ..." and "next 0 ..." for the paging buttons
//   state <path>               "runs <count> game <0|1>": the objects playing and the game flag
// Everything else (strokes, dialogs, questions) is given on the screen as a teacher gives it.
#include "app/CVantoraApp.h"
#include "app/CResClassifyDlg.h"
#include "app/CResIndexDlg.h"
#include "app/CVantoraDlg.h"
#include "board/ObjectRuns.h"
#include "board/DragImageHelper.h"
#include "board/TypeTable.h"
#include "exchange/CCustomRes.h"
#include "exchange/CImageRes.h"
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
void WriteWhole(const QString& path, const QByteArray& text)
{
    QFile file(path + QStringLiteral(".part"));
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) {
        file.close();
        QFile::remove(path);
        file.rename(path);
    }
}

QByteArray Place(const char* what, int index, const CRect& r, QPoint offset, const QString& tail = QString())
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6%7\n")
        .arg(QLatin1String(what))
        .arg(index)
        .arg(r.left + offset.x())
        .arg(r.top + offset.y())
        .arg(r.right + offset.x())
        .arg(r.bottom + offset.y())
        .arg(tail.isEmpty() ? QString() : u' ' + tail)
        .toUtf8();
}

void WritePanelPlaces(const CVantoraDlg& board, const QString& path)
{
    QByteArray text;
    auto* panel = dynamic_cast<CResIndexDlg*>(board.GetResourcePanel());
    if (panel && panel->isVisible()) {
        const QPoint at = panel->frameGeometry().topLeft();
        for (const CategoryTab& tab : CResIndex::Tabs()) {
            text += Place("tab", tab.category, panel->GetTabRect(tab.category), at);
            if (tab.arrow)
                text += Place("arrow", tab.category, panel->GetArrowRect(tab.category), at);
        }
        text += Place("prev", 0, panel->GetPrevButton(), at);
        text += Place("next", 0, panel->GetNextButton(), at);
        CBaseRes* list = panel->GetCategoryList(panel->GetCategory());
        for (int i = list->GetFirstVisible(); i <= list->GetLastVisible() && i < list->GetItemCount(); ++i) {
            QString file;
            if (const auto* custom = dynamic_cast<const CCustomRes*>(list))
                file = custom->PathOf(i);
            else if (const auto* pictures = dynamic_cast<const CImageRes*>(list))
                file = pictures->PathOf(i);
            text += Place("cell", i, list->GetItemRect(i), at, file);
        }
        if (const CResClassifyDlg* menu = panel->GetClassifyMenu(); menu && menu->isVisible()) {
            const QPoint menuAt = menu->frameGeometry().topLeft();
            for (int i = 0; i < menu->Items().Count(); ++i)
                text += Place("menu", menu->Items()[i].id, menu->Items()[i].rect, menuAt, menu->Items()[i].text);
        }
    }
    WriteWhole(path, text);
}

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
    WriteWhole(path, text);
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
            else if (line.startsWith(QLatin1String("panel ")))
                WritePanelPlaces(board, line.mid(6));
            else if (line.startsWith(QLatin1String("state ")))
                WriteWhole(line.mid(6), QStringLiteral("runs %1 game %2\n")
                                            .arg(board.GetObjectRuns().Count())
                                            .arg(board.IsGameRunning() ? 1 : 0)
                                            .toUtf8());
        }
    });
    board.DoModal();
    return 0;
}
