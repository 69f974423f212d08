/*
 * Exercises the message box from its geometry to its answer. LayoutTipPop computes the rectangles,
 * and the same rectangles, read through Layout(), serve as click targets and as the places where
 * the drawn pixels are examined. Answer queues the input before DoModal blocks, and the number
 * DoModal returns is the button chosen: 1 Ok, 2 Cancel, 6 Yes, 7 No. Expected widths are measured
 * with the box's own font, so they follow the fonts installed. The program folder and the language
 * are shared by the whole process, so tests that change them put them back.
 */
#include "ui/CTipPopDlg.h"

#include "platform/Gfx.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"
#include "tests/TestSupport.h"
#include "ui/LanguageText.h"
#include "ui/TipPopLayout.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Measures the label at run time instead of fixing a pixel count, as the width depends on the font
// the system supplies. The cast drops the fraction before the padding is added.
int LabelWidth(const char* label)
{
    return int(MeasureText(PointFont("Times New Roman", kTipTextSize), label).width()) + kTipLabelPadding;
}

QPoint Centre(const CRect& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Runs the box modally and feeds it input once its loop runs.
int Answer(CTipPopDlg& box, const std::function<void()>& input)
{
    // Both timers name the box as their context, so a timer still pending when the box is
    // destroyed is dropped and never touches a dead box.
    QTimer::singleShot(0, &box, input);
    QTimer::singleShot(2000, &box, [&box] { // a broken test must not hang
        ADD_FAILURE() << "the box was not answered";
        // Escape ends the types that have an Ok or Cancel to fall back on; a Yes-No box ignores
        // it, and N ends that one.
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(&box, Qt::Key_N);
    });
    return box.DoModal();
}

// Pixels darker than this count as ink of a black text.
int InkIn(const QImage& image, const CRect& r)
{
    // Right and bottom are exclusive, as in CRect, so neighbouring rectangles share no pixel.
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            ink += qGray(image.pixel(x, y)) < 110;
    return ink;
}

} // namespace

TEST(CTipPopDlg, LaysButtonsOutAroundTheCentre)
{
    const int ok = LabelWidth("Ok"), yes = LabelWidth("Yes"), no = LabelWidth("No"), cancel = LabelWidth("Cancel");
    const QString shortText = "Exit?";
    const int w = int(MeasureText(PointFont("Times New Roman", kTipTextSize), shortText).width()) + 120;

    const TipPopLayout one = LayoutTipPop(shortText, TipBoxOk, 96, 24);
    EXPECT_EQ(one.width, w);
    EXPECT_EQ(one.height, 96) << "the box is as tall as its skin";
    // A single button halves the difference, while the middle one of three below halves each width
    // by itself. With w 200 and a label of 31 the first gives 84 and the second 100 - 15 = 85, so
    // the two forms can't be swapped.
    EXPECT_EQ(one.ok, CRect((w - ok) / 2, 60, (w - ok) / 2 + ok, 84));
    EXPECT_TRUE(one.yes.IsRectEmpty() && one.no.IsRectEmpty() && one.cancel.IsRectEmpty());
    EXPECT_EQ(one.message, CRect(50, 15, w, 70));

    const TipPopLayout two = LayoutTipPop(shortText, TipBoxYesNo, 96, 24);
    // Two buttons leave 10 px free on either side of the centre line, which makes the 20 px gap.
    EXPECT_EQ(two.yes, CRect(w / 2 - 10 - yes, 60, w / 2 - 10, 84));
    EXPECT_EQ(two.no, CRect(w / 2 + 10, 60, w / 2 + 10 + no, 84));

    const TipPopLayout three = LayoutTipPop(shortText, TipBoxOkCancel, 96, 24);
    EXPECT_EQ(three.ok.right, w / 2 - 10);
    EXPECT_EQ(three.ok.Width(), ok);
    EXPECT_EQ(three.cancel.left - three.ok.right, 20) << "side by side, 20 px apart";
    EXPECT_EQ(three.cancel.Width(), cancel);

    // A skin height of 100 and a button height of 30 show that the button's bottom follows the
    // skin (60 + 30 = 90) while its top stays at 60.
    const TipPopLayout four = LayoutTipPop(shortText, TipBoxYesNoCancel, 100, 30);
    EXPECT_EQ(four.no, CRect(w / 2 - no / 2, 60, w / 2 - no / 2 + no, 90));
    EXPECT_EQ(four.yes, CRect(four.no.left - 20 - yes, 60, four.no.left - 20, 90));
    EXPECT_EQ(four.cancel, CRect(four.no.right + 20, 60, four.no.right + 20 + cancel, 90));

    // Sixty wide letters measure far more than 200 px, so the width is 200 + 120 = 320.
    EXPECT_EQ(LayoutTipPop(QString(60, u'W'), TipBoxOk, 96, 24).width, 320) << "the text width is capped at 200";
}

TEST(CTipPopDlg, IsCentredOnTheScreen)
{
    // Half of what is left over on each axis: (1920 - 320) / 2 = 800 and (1080 - 96) / 2 = 492.
    EXPECT_EQ(CentreOnScreen(320, 96, 1920, 1080), QPoint(800, 492));
    CTipPopDlg box(nullptr, "Save this file?", TipBoxYesNo);
    EXPECT_EQ(box.geometry().topLeft(), CentreOnScreen(box.width(), box.height(), GetScreenWidth(), GetScreenHeight()));
    EXPECT_EQ(box.size(), QSize(box.Layout().width, box.Layout().height));
}

TEST(CTipPopDlg, AnswersByMouse)
{
    struct Case {
        int type;
        // A pointer to member lets the table name the button, while its position is read later
        // from the layout of the box under test.
        CRect TipPopLayout::*button;
        int result;
    };
    const Case cases[] = {
        {TipBoxOk, &TipPopLayout::ok, 1},          {TipBoxYesNo, &TipPopLayout::yes, 6},
        {TipBoxYesNo, &TipPopLayout::no, 7},       {TipBoxOkCancel, &TipPopLayout::ok, 1},
        {TipBoxOkCancel, &TipPopLayout::cancel, 2}, {TipBoxYesNoCancel, &TipPopLayout::yes, 6},
        {TipBoxYesNoCancel, &TipPopLayout::no, 7},  {TipBoxYesNoCancel, &TipPopLayout::cancel, 2},
    };
    for (const Case& c : cases) {
        // Results stay below 10, so type and result can be read off one number in a failure
        // message.
        SCOPED_TRACE(c.type * 10 + c.result);
        CTipPopDlg box(nullptr, "Question", c.type);
        const CRect r = box.Layout().*c.button;
        bool stayedOpen = false;
        const int result = Answer(box, [&] {
            // The top-left pixel of a button is inside it; the skin beside it answers nothing.
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(r.left - 1, r.top + 2));
            // The bottom is exclusive, so this point lies one row below the button.
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(r.left + 3, r.bottom));
            QTest::mouseClick(&box, Qt::RightButton, {}, Centre(r));
            // Must be read in here, before the last click: once DoModal returns, the box is closed
            // either way.
            stayedOpen = box.isVisible() && box.Result() == 0;
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(r.left, r.top));
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST(CTipPopDlg, AnswersByKey)
{
    struct Case {
        int type;
        std::vector<Qt::Key> keys;
        int result;
    };
    const Case cases[] = {
        {TipBoxOk, {Qt::Key_Return}, 1},
        {TipBoxOk, {Qt::Key_Escape}, 1},
        {TipBoxYesNo, {Qt::Key_Return}, 6},
        {TipBoxYesNo, {Qt::Key_Escape, Qt::Key_A, Qt::Key_N}, 7}, // Escape does not decide Yes-No
        {TipBoxYesNo, {Qt::Key_Y}, 6},
        {TipBoxOkCancel, {Qt::Key_Enter}, 1},
        {TipBoxOkCancel, {Qt::Key_Y, Qt::Key_Escape}, 2},
        {TipBoxYesNoCancel, {Qt::Key_Escape}, 2},
        {TipBoxYesNoCancel, {Qt::Key_N}, 7},
        {TipBoxYesNoCancel, {Qt::Key_Return}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.result);
        // Keys are sent in order to one box, so a key that decides nothing must leave it open for
        // the next.
        CTipPopDlg box(nullptr, "Question", c.type);
        EXPECT_EQ(Answer(box, [&] {
                      for (Qt::Key k : c.keys)
                          QTest::keyClick(&box, k);
                  }),
                  c.result);
    }
    // An unknown type still offers a way out.
    CTipPopDlg odd(nullptr, "Question", 9);
    EXPECT_FALSE(odd.Layout().ok.IsRectEmpty());
    // AskWithTipBox makes its own box, which the test has no pointer to, so it is looked up among
    // the top-level widgets. The box named odd is one of them too, but it was never shown and the
    // visibility test passes over it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<CTipPopDlg*>(w))
                w->close();
    });
    EXPECT_EQ(AskWithTipBox(nullptr, "Question", TipBoxOkCancel), 2) << "closed from outside: Cancel";
}

TEST(CTipPopDlg, RendersSkinTextAndButtonsWhereItsHitRectanglesAre)
{
    CTipPopDlg box(nullptr, "Save this file?", TipBoxYesNoCancel);
    ASSERT_TRUE(box.HasSkins()) << "the generated skins are in the program folder";
    box.show();
    const QImage image = box.grab().toImage();
    box.hide();
    const TipPopLayout& l = box.Layout();
    ASSERT_EQ(image.size(), QSize(l.width, l.height));

    // A one pixel wide column at the left edge, with 20 px left out at the top and at the bottom.
    EXPECT_GT(ColorShare(image, QRect(0, 20, 1, l.height - 40), kTipFrameColor, 8), 0.99) << "box frame";
    // The message rectangle reaches down to 70 but the buttons start at 60, so the count stops at
    // 58 to keep button pixels out of it.
    EXPECT_GT(InkIn(image, CRect(l.message.left, l.message.top, l.message.left + 100, 58)), 30) << "message";
    EXPECT_EQ(InkIn(image, CRect(4, 4, l.message.left - 2, kTipButtonTop - 2)), 0) << "nothing left of the message";
    for (const CRect* r : {&l.yes, &l.no, &l.cancel}) {
        const int y = (r->top + r->bottom) / 2;
        // The button's frame fills its hit rectangle exactly: first and last columns inside,
        // the columns beside it are the box's fill.
        EXPECT_GT(ColorShare(image, QRect(r->left, y - 3, 1, 7), kTipButtonFrameColor, 8), 0.99);
        // CRect's right is exclusive, so the last column inside is right - 1, and right itself
        // already belongs to the box.
        EXPECT_GT(ColorShare(image, QRect(r->right - 1, y - 3, 1, 7), kTipButtonFrameColor, 8), 0.99);
        EXPECT_EQ(ColorShare(image, QRect(r->left - 1, y - 3, 1, 7), kTipButtonFrameColor, 8), 0.0);
        EXPECT_EQ(ColorShare(image, QRect(r->right, y - 3, 1, 7), kTipButtonFrameColor, 8), 0.0);
        EXPECT_GT(ColorShare(image, QRect(r->left, r->bottom - 1, r->Width(), 1), kTipButtonFrameColor, 8), 0.99);
        EXPECT_GT(InkIn(image, *r), 10) << "label";
    }
}

TEST(CTipPopDlg, WithoutItsSkinsDrawsAPlainBoxThatCanBeAnswered)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath("UI/Icon"));
    QFile broken(folder.filePath("UI/Icon/TipDlg.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close(); // and TipButton.png is missing altogether
    // The folder is redirected just while the box is constructed. The box still lacks its skins
    // after the reset, so they are looked for in the constructor and not again when drawing.
    SetProgramFolderForTests(folder.path());
    CTipPopDlg box(nullptr, "Exit?", TipBoxYesNo);
    SetProgramFolderForTests(QString());

    EXPECT_FALSE(box.HasSkins());
    // With no picture to take the height from, the box falls back to this constant.
    EXPECT_EQ(box.height(), kTipSkinHeight);
    const QImage image = box.Render();
    const TipPopLayout& l = box.Layout();
    EXPECT_GT(ColorShare(image, QRect(0, 0, l.width, 1), 0xFF000000, 8), 0.99) << "a plain frame";
    EXPECT_GT(ColorShare(image, QRect(5, 5, 30, 30), 0xFFFFFFFF, 8), 0.99) << "on white";
    EXPECT_GT(InkIn(image, l.message), 30);
    EXPECT_GT(ColorShare(image, QRect(l.no.left, l.no.top, 1, l.no.Height()), 0xFF000000, 8), 0.99);
    // Two pixels are cut off on each side so that the black frame isn't counted as ink of the
    // label.
    EXPECT_GT(InkIn(image, CRect(l.no.left + 2, l.no.top + 2, l.no.right - 2, l.no.bottom - 2)), 10);
    EXPECT_EQ(Answer(box, [&] { QTest::mouseClick(&box, Qt::LeftButton, {}, Centre(l.no)); }), 7);
}

TEST(CTipPopDlg, ShowsChineseTextsFromTheChineseLanguageFile)
{
    ASSERT_TRUE(QFontDatabase::families().contains("WenQuanYi Micro Hei"));
    QTemporaryDir home;
    // Switching the language stores the choice, so the settings go to a temporary file and the
    // user's own stay as they are.
    SetLanguageSettingsPath(home.filePath("Language.ini"));
    SwitchLanguage(QString::fromUtf8("简体中文"));
    ASSERT_EQ(LoadLanguageText(268), QString::fromUtf8("取消"));

    // Real glyphs: two different characters draw differently and unlike a character no
    // font has, where each would be the same empty box.
    auto draw = [](const QString& text) {
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        DrawTextInRectAtSize(g, 0xFF000000, text, kTipTextSize, CRect(0, 0, 40, 30), true);
        return image;
    };
    const QImage que = draw(QString::fromUtf8("确")), ding = draw(QString::fromUtf8("定"));
    // U+E000 is in Unicode's private use area, which has no standard character, so it draws as a
    // font's missing glyph would.
    const QImage missing = draw(QString(QChar(0xE000)));
    EXPECT_GT(InkIn(que, CRect(0, 0, 40, 30)), 15);
    EXPECT_GT(InkIn(ding, CRect(0, 0, 40, 30)), 15);
    EXPECT_NE(que, ding);
    EXPECT_NE(que, missing);

    CTipPopDlg box(nullptr, LoadLanguageText(270), TipBoxYesNoCancel);
    const QImage image = box.Render();
    const TipPopLayout& l = box.Layout();
    // The same rule as for Latin text: the measured width, at most 200, plus 120.
    EXPECT_EQ(l.width, std::min(int(MeasureText(PointFont("Times New Roman", kTipTextSize),
                                                QString::fromUtf8("是否保存此文件？")).width()), 200) + 120);
    EXPECT_GT(InkIn(image, l.message), 60);
    for (const CRect* r : {&l.yes, &l.no, &l.cancel})
        EXPECT_GT(InkIn(image, CRect(r->left + 2, r->top + 2, r->right - 2, r->bottom - 2)), 15);

    WritePrivateProfileString("Main", "Language", "0", home.filePath("Language.ini"));
    // Reloads while the settings path still points at the temporary file just written; the path is
    // given back after that, so the order matters.
    LoadLanguage();
    SetLanguageSettingsPath(QString());
}
