/*
 * Drives the table and link dialogs without showing them: each test builds a board on a fake
 * window, sets the dialog's fields, and calls its handlers directly. What the dialogs ask of the
 * user goes through the board's host, which records the question or file filter and answers at
 * once. The tests then read the result back from the board's current page, the undo ring and the
 * dialog's result code.
 */
#include "ui/CLinkSettingDlg.h"
#include "ui/CTableSettingDlg.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_Table.h"
#include "tests/board/FakeBoardWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The board is its own test fixture: the constructor body runs after window and host exist, so
// both can be handed to the base class there. The host is built before the lists it writes to,
// which works because its constructor only keeps the reference.
class DialogBoard : public FileNode {
public:
    DialogBoard() : window(800, 600)
    {
        Init(&window, this, this);
        SetHost(&host);
        NewPage(0xFFFFFFFF);
    }
    struct Host : IBoardHost {
        explicit Host(DialogBoard& board) : board(board) {}
        int32_t Ask(const QString& text, int32_t) override
        {
            board.asked << text;
            return 1;
        }
        QStringList ChooseFiles(const QString& filter, const QString& initialName, bool multiple) override
        {
            board.filters << filter;
            return board.chosen;
        }
        DialogBoard& board;
    } host{*this};
    // Looks only at the newest object of the page; an empty page or a last object of another type
    // gives null, which the tests read as "no table made".
    const PenNode_Table* LastTable() const
    {
        const PageNode* page = GetCurrentPage();
        return page->GetObjectCount() ? dynamic_cast<const PenNode_Table*>(page->GetObject(page->GetObjectCount() - 1))
                                      : nullptr;
    }
    FakeBoardWindow window;
    QStringList asked, filters, chosen;
};

TEST(CTableSettingDlg, OkAtOnceInsertsAFiveByFourTable)
{
    DialogBoard board;
    CTableSettingDlg dialog(board);
    ASSERT_EQ(dialog.Rows()->count(), 15);
    EXPECT_EQ(dialog.Rows()->itemText(14), QStringLiteral("15"));
    dialog.OnOK();
    const PenNode_Table* table = board.LastTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetRows(), 5);
    EXPECT_EQ(table->GetColumns(), 4);
    EXPECT_EQ(table->GetTitle(), QStringLiteral("Table"));
    EXPECT_EQ(table->GetState(), kStateSelected);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CTableSettingDlg, TypedCountsBelowOneAreRefusedAndLargeOnesCapped)
{
    // A madeRows of 0 marks input that must be refused. One bad count is enough: 5 rows with -3
    // columns makes nothing. 99999999999 does not fit in 32 bits, yet must still end as 100.
    struct Case { const char* what; const char* rows; const char* columns; int madeRows, madeColumns; };
    const Case cases[] = {
        {"no number", "abc", "4", 0, 0},
        {"zero", "0", "4", 0, 0},
        {"negative", "5", "-3", 0, 0},
        {"leading digits count", "7 rows", "2x", 7, 2},
        {"above a hundred", "250", "99999999999", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogBoard board;
        CTableSettingDlg dialog(board);
        dialog.Rows()->setEditText(QString::fromLatin1(c.rows));
        dialog.Columns()->setEditText(QString::fromLatin1(c.columns));
        dialog.OnOK();
        const PenNode_Table* table = board.LastTable();
        if (c.madeRows == 0) {
            EXPECT_EQ(table, nullptr);
            EXPECT_EQ(board.asked.size(), 1) << "the user is told";
            EXPECT_NE(dialog.result(), QDialog::Accepted) << "and may type again";
        } else {
            // A fatal assertion, as the table is dereferenced next; it leaves the whole test, so
            // later cases do not run.
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->GetRows(), c.madeRows);
            EXPECT_EQ(table->GetColumns(), c.madeColumns);
        }
    }
}

TEST(CLinkSettingDlg, OkStoresBothLinksAndBrowsingKeepsTheOtherField)
{
    DialogBoard board;
    auto object = std::make_unique<PenNode>();
    object->AddPoint(10, 10, 1, 0);
    object->AddPoint(50, 40, 1, 0);
    board.AddObject(std::move(object), 0);
    // The object link is read back through the page's selection, so the object has to be selected
    // before OnOK.
    board.GetCurrentPage()->EditObject(0)->SetState(kStateSelected);

    CLinkSettingDlg dialog(board);
    dialog.SetLinks(QStringLiteral("/old/page.mp3"), QString());
    EXPECT_EQ(dialog.PageLinkEdit()->text(), QStringLiteral("/old/page.mp3"));
    dialog.PageLinkEdit()->setText(QStringLiteral("/typed/page.wav"));
    board.chosen = {QStringLiteral("/music/bell.mp3")};
    // False browses for the object link and true for the page link; the chosen file may replace
    // only that field.
    dialog.Browse(false);
    EXPECT_EQ(dialog.ObjectLinkEdit()->text(), QStringLiteral("/music/bell.mp3"));
    EXPECT_EQ(dialog.PageLinkEdit()->text(), QStringLiteral("/typed/page.wav")) << "what was typed stays";
    ASSERT_EQ(board.filters.size(), 1);
    EXPECT_TRUE(board.filters[0].startsWith(QStringLiteral("MP3 Files (*.mp3)|*.mp3|")));
    // An empty list is how the host reports a cancelled file choice.
    board.chosen = {};
    dialog.Browse(true); // cancelled
    EXPECT_EQ(dialog.PageLinkEdit()->text(), QStringLiteral("/typed/page.wav"));

    // Saves the state with the object and no links first, so that the step counted below holds the
    // links alone and Undo returns to a page that still has object 0.
    board.SaveUndo();
    const int64_t steps = board.GetUndoRing().GetEnd();
    dialog.OnOK();
    EXPECT_EQ(board.GetCurrentPage()->GetLink(), QStringLiteral("/typed/page.wav"));
    EXPECT_EQ(board.GetCurrentPage()->GetSelectedLink(), QStringLiteral("/music/bell.mp3"));

    // Both links are one undo step, which takes both back.
    EXPECT_EQ(board.GetUndoRing().GetEnd(), steps + 1);
    board.Undo();
    EXPECT_TRUE(board.GetCurrentPage()->GetLink().isEmpty());
    EXPECT_TRUE(board.GetCurrentPage()->GetObject(0)->GetLink().isEmpty());
}

TEST(CLinkSettingDlg, CancelStoresNothing)
{
    DialogBoard board;
    CLinkSettingDlg dialog(board);
    dialog.SetLinks(QString(), QString());
    dialog.PageLinkEdit()->setText(QStringLiteral("/typed.mp3"));
    dialog.reject();
    EXPECT_TRUE(board.GetCurrentPage()->GetLink().isEmpty());
}

} // namespace
