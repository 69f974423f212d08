/*
 * Drives the font bar through a set of recording callbacks and checks what it sends, with which
 * values and in which order. Each test builds a Board, hands its actions to the bar, then calls
 * the bar's handlers or clicks its buttons and compares the recorded strings. The recorder is
 * declared before the bar, so it outlives the bar that calls into it.
 */
#include "ui/CFontSettingDlg.h"

#include "tests/TestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// What the bar asked of the board, in order.
struct Board {
    QStringList calls;
    QStringList recognizers;
    QString current = QStringLiteral("Stored name");
    // The callbacks capture this, so the Board has to stay at its address while they are in use;
    // those of a copied Board would still write into the first one.
    FontSettingActions Actions()
    {
        FontSettingActions a;
        // arg(double) formats in the short general style, so 8.0 is recorded as "size 8" without
        // decimals.
        a.setSize = [this](float s) { calls << QStringLiteral("size %1").arg(double(s)); };
        a.setFamily = [this](const QString& f) { calls << "family " + f; };
        a.setBold = [this](bool on) { calls << QStringLiteral("bold %1").arg(on ? 1 : 0); };
        a.setItalic = [this](bool on) { calls << QStringLiteral("italic %1").arg(on ? 1 : 0); };
        a.setRecognizer = [this](const QString& n) { calls << "recognizer " + n; };
        a.listRecognizers = [this] { return recognizers; };
        a.currentRecognizer = [this] { return current; };
        a.launchKeyboard = [this] { calls << QStringLiteral("keyboard"); };
        a.activateBoard = [this] { calls << QStringLiteral("activate"); };
        a.closed = [this] { calls << QStringLiteral("closed"); };
        return a;
    }
};

} // namespace

TEST(CFontSettingDlg, StartsWithTheBoardsTextAndTheSizesSortedAsText)
{
    Board board;
    CFontSettingDlg bar(board.Actions());
    EXPECT_EQ(bar.SizeList()->currentText(), QStringLiteral("20"));
    EXPECT_EQ(bar.FontList()->currentText(), QStringLiteral("Tahoma"));
    // Sorting as text puts "10" before "8": 58 comes next to last at index 24 and 8 last at 25.
    ASSERT_EQ(bar.SizeList()->count(), 26);
    EXPECT_EQ(bar.SizeList()->itemText(0), QStringLiteral("10"));
    EXPECT_EQ(bar.SizeList()->itemText(24), QStringLiteral("58"));
    EXPECT_EQ(bar.SizeList()->itemText(25), QStringLiteral("8"));
    EXPECT_GT(bar.FontList()->count(), 0);
    // No recogniser installed: an empty list showing the stored name.
    EXPECT_EQ(bar.RecognizerList()->count(), 0);
    EXPECT_EQ(bar.RecognizerList()->currentText(), QStringLiteral("Stored name"));
    EXPECT_TRUE(board.calls.isEmpty()); // nothing is sent until a choice is made
}

TEST(CFontSettingDlg, EachChoiceGoesToTheBoardAndGivesItTheKeysBackButTheRecogniser)
{
    Board board;
    // Deliberately not alphabetical, so a bar that sorted the names would fail the check of item
    // 0.
    board.recognizers = {QStringLiteral("Zeta"), QStringLiteral("Alpha")};
    CFontSettingDlg bar(board.Actions());
    EXPECT_EQ(bar.RecognizerList()->itemText(0), QStringLiteral("Zeta")); // the board's order
    bar.OnSizeChosen(QStringLiteral("8"));
    bar.OnSizeChosen(QStringLiteral("x")); // not a size: nothing but the activation
    bar.OnFontChosen(QStringLiteral("DejaVu Serif"));
    QTest::mouseClick(bar.BoldButton(), Qt::LeftButton);
    QTest::mouseClick(bar.BoldButton(), Qt::LeftButton);
    QTest::mouseClick(bar.ItalicButton(), Qt::LeftButton);
    bar.OnRecognizerChosen(QStringLiteral("Alpha"));
    QTest::mouseClick(bar.KeyboardButton(), Qt::LeftButton);
    // The second "activate" in a row comes from the size "x". The two bold clicks toggle, giving 1
    // and then 0, and the recogniser is followed directly by "keyboard", with no activation of its
    // own.
    EXPECT_EQ(board.calls, (QStringList{"size 8", "activate", "activate", "family DejaVu Serif", "activate", "bold 1",
                                        "activate", "bold 0", "activate", "italic 1", "activate", "recognizer Alpha",
                                        "keyboard", "activate"}));
    board.calls.clear();
    bar.show();
    QTest::keyClick(&bar, Qt::Key_Escape); // closing ends the entry
    EXPECT_EQ(board.calls, QStringList{QStringLiteral("closed")});
    EXPECT_FALSE(bar.isVisible());
}
