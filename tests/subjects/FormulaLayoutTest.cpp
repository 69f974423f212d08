// Formula layout and drawing: the level fonts, the boxes of every kind against values worked
// out by hand from the board's one measure of text, the pixels of bars and radical signs, the
// depth layout goes to, and a whole formula's value display.
#include "subjects/FormulaLayout.h"

#include "platform/Gfx.h"
#include "platform/Utilities.h"
#include "subjects/CMathNode.h"
#include "subjects/FormulaTree.h"
#include "tests/subjects/FormulaBuilders.h"
#include "tests/subjects/FormulaPictures.h"

#include <QFontInfo>
#include <limits>
#include <gtest/gtest.h>

using namespace formula;

namespace {

constexpr QRgb kBlack = 0xFF000000;
// A box of 10 by 10 well away from the picture's edge, so that parts rising above the start line
// or ink left of it can still be seen. Expected boxes below are written out from its left 400 and
// top 300.
const CRect kStart(400, 300, 410, 310);

// The formula fonts are shared state outside the fixture, and one test leaves them at another
// size. Setting them up again before each test keeps the tests independent of their order.
class FormulaLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test measures with
        // missing fonts.
        ASSERT_EQ(CreateFormulaFonts(24), 1);
        SetFormulaColor(kBlack);
        a0 = int(MeasureText(CreateTimesFont(24), QStringLiteral("A")).height());
        // The same number as a0 under a second name: a0 serves for offsets and narrowing, h0 for
        // the height of a line at level 0, and h1 for the height one level down.
        h0 = a0;
        h1 = int(MeasureText(CreateTimesFont(12), QStringLiteral("A")).height());
    }

    // What a formula text measures by hand: the board's measure of it, a sixth of the em on
    // each side, one pixel more, truncated.
    static int W(const char16_t* text, double points = 24)
    {
        // At 24 points the em is 24 * 96 / 72 = 32 px and the two sides add 32 / 3 = 10.67. A
        // measured width of 15.2 would thus give 26.87, cut to 26.
        return int(MeasureText(CreateTimesFont(float(points)), QString::fromUtf16(text)).width() + points * 96 / 72 / 3 + 1);
    }
    // One character narrowed by a fifth (identifiers and numbers) or a tenth (operators) of A0.
    int Wn(const char16_t* text, double points = 24) const { return W(text, points) - a0 / 5; }
    int Wo(const char16_t* text) const { return W(text) - a0 / 10; }

    int a0 = 0, h0 = 0, h1 = 0;
};

// The node's box and its children's, laid out from kStart.
struct Laid {
    CRect box;
    std::vector<CRect> children;
};

Laid LayOut(CMathNode& node)
{
    // Layout has to run before any box is read, as it is what sets the boxes of the node and its
    // children. A leaf fails the cast below and keeps an empty list.
    Laid laid{node.Layout(kStart), {}};
    EXPECT_EQ(laid.box, node.GetRect()) << "the box returned is the box kept";
    if (auto* row = dynamic_cast<CRowNode*>(&node))
        for (int i = 0; i < row->GetChildCount(); ++i)
            laid.children.push_back(row->GetChild(i)->GetRect());
    return laid;
}

} // namespace

TEST_F(FormulaLayout, LevelFontsAreTimesNewRomanHalvingFromTheBoardSize)
{
    // Each level halves the one before: 24 / 2 / 2 / 2 / 2 = 1.5.
    const double sizes[] = {24, 12, 6, 3, 1.5};
    for (int level = 0; level < kFormulaLevels; ++level) {
        SCOPED_TRACE(level);
        const QFont* font = GetFormulaFont(level);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->family(), QStringLiteral("Times New Roman"));
        // QFont gives back the family asked for, while QFontInfo gives the one really used, so the
        // two lines together show the substitution.
        EXPECT_EQ(QFontInfo(*font).family(), QStringLiteral("Liberation Serif")) << "through the shipped alias";
        EXPECT_DOUBLE_EQ(font->pointSizeF(), sizes[level]);
    }
    EXPECT_EQ(GetFormulaFont(5), nullptr);
    EXPECT_EQ(GetFormulaFont(-1), nullptr);
    EXPECT_EQ(GetFormulaFontSize(), 24);
    EXPECT_EQ(FormulaLineWidth(), 1) << "24 / 15";
    EXPECT_EQ(GetFormulaA0(), a0);

    // Size 0 is refused, and the earlier fonts are gone as well instead of staying in use.
    // Measuring without a font gives 1 by 0, the size the leaf test expects for a level beyond the
    // fonts.
    EXPECT_EQ(CreateFormulaFonts(0), 0);
    EXPECT_EQ(GetFormulaFont(0), nullptr) << "a failed set leaves no fonts";
    EXPECT_EQ(MeasureFormulaText(QStringLiteral("x"), GetFormulaFont(0)), QSize(1, 0));
    EXPECT_EQ(CreateFormulaFonts(30), 1);
    EXPECT_EQ(GetFormulaFontSize(), 30);
    // 30 / 15 is exactly 2, while the 1.6 from 24 points is cut to 1.
    EXPECT_EQ(FormulaLineWidth(), 2);
}

TEST_F(FormulaLayout, LeavesAreTheirMeasuredTextOneCharacterNarrowedByKind)
{
    // A bare CMathNode stands for plain text: same letter as the identifier x, but without the
    // narrowing that the derived kinds apply.
    auto text = std::make_unique<CMathNode>();
    text->SetText(QStringLiteral("x"));
    auto small = I(u"x");
    small->SetLevel(1);
    auto beyondFonts = std::make_unique<CMathNode>();
    beyondFonts->SetText(QStringLiteral("x"));
    beyondFonts->SetLevel(5);
    struct Case { const char* what; CMathNode* node; CRect box; };
    // The table holds plain pointers, so these owners have to live until the loop is done.
    auto x = I(u"x"), ab = I(u"ab"), two = N(u"2"), twelve = N(u"12"), plus = O(u"+"), sin = O(u"sin");
    const Case cases[] = {
        {"an identifier of one character", x.get(), {400, 300, 400 + Wn(u"x"), 300 + h0}},
        {"an identifier of two keeps its width", ab.get(), {400, 300, 400 + W(u"ab"), 300 + h0}},
        {"a number of one character", two.get(), {400, 300, 400 + Wn(u"2"), 300 + h0}},
        {"a number of two", twelve.get(), {400, 300, 400 + W(u"12"), 300 + h0}},
        {"an operator of one character", plus.get(), {400, 300, 400 + Wo(u"+"), 300 + h0}},
        {"a function name", sin.get(), {400, 300, 400 + W(u"sin"), 300 + h0}},
        {"plain text is never narrowed", text.get(), {400, 300, 400 + W(u"x"), 300 + h0}},
        {"the next level is half the size", small.get(), {400, 300, 400 + W(u"x", 12) - a0 / 5, 300 + h1}},
        {"a level without a font: 1 px wide, no height", beyondFonts.get(), {400, 300, 401, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayOut(*c.node).box, c.box);
    }
}

TEST_F(FormulaLayout, StructuresPlaceTheirPartsAsWorkedOutByHand)
{
    const int wx = Wn(u"x"), wPlus = Wo(u"+"), w1 = Wn(u"1"), w12 = W(u"12"), w3 = Wn(u"3"), w8 = Wn(u"8");
    // Scripts are measured at 12 points but narrowed by a fifth of the full-size A0, not of their
    // own smaller height.
    const int s1 = W(u"1", 12) - a0 / 5, s2 = W(u"2", 12) - a0 / 5, s3 = W(u"3", 12) - a0 / 5;
    // The fraction bar lies half an A0 below the start line, so a numerator of height h0 rises
    // above 300. The bracket's width is the full measure, without the narrowing of one-character
    // operators.
    const int bar = 300 + a0 / 2, fence = W(u"(");
    struct Case { const char* what; std::unique_ptr<CMathNode> node; CRect box; std::vector<CRect> children; };
    // Child boxes are listed in child order, not from left to right: a root has its radicand first
    // although the index stands left of it. Centring uses whole pixels: widths of 41 and 24 would
    // indent the denominator by 17 / 2 = 8. The empty row's box is inverted, with left 10000 and
    // right 0, and a row holding just that row ends up with the same box.
    Case cases[] = {
        {"a row: each from the last one's right edge, all on the top line", Row(I(u"x"), O(u"+"), N(u"1")),
         {400, 300, 400 + wx + wPlus + w1, 300 + h0},
         {{400, 300, 400 + wx, 300 + h0}, {400 + wx, 300, 400 + wx + wPlus, 300 + h0},
          {400 + wx + wPlus, 300, 400 + wx + wPlus + w1, 300 + h0}}},
        {"a fraction: standing on and hanging from the bar half an A0 down, centred", Frac(N(u"12"), N(u"3")),
         {400, bar - h0, 400 + w12, bar + h0},
         {{400, bar - h0, 400 + w12, bar}, {400 + (w12 - w3) / 2, bar, 400 + (w12 - w3) / 2 + w3, bar + h0}}},
        {"a square root: the radicand 15 px in", Sqrt(I(u"x")), {400, 300, 415 + wx, 300 + h0}, {{415, 300, 415 + wx, 300 + h0}}},
        {"a root: the radicand after the index and the sign, the index raised a quarter", Root(Row(N(u"8")), N(u"3")),
         {410, 300 - h0 / 4, 400 + s3 + 15 + w8, 300 + h0},
         {{400 + s3 + 15, 300, 400 + s3 + 15 + w8, 300 + h0}, {410, 300 - h0 / 4, 410 + s3, 300 - h0 / 4 + h1}}},
        {"a power: the exponent smaller at the base's top right", Sup(I(u"x"), N(u"2")), {400, 300, 400 + wx + s2, 300 + h0},
         {{400, 300, 400 + wx, 300 + h0}, {400 + wx, 300, 400 + wx + s2, 300 + h1}}},
        {"an index: half the base lower", Sub(I(u"x"), N(u"1")), {400, 300, 400 + wx + s1, 300 + h0 / 2 + h1},
         {{400, 300, 400 + wx, 300 + h0}, {400 + wx, 300 + h0 / 2, 400 + wx + s1, 300 + h0 / 2 + h1}}},
        {"both scripts", RowOf<CSubSupNode>(List(I(u"x"), N(u"1"), N(u"2"))),
         {400, 300, 400 + wx + std::max(s1, s2), 300 + h0 / 2 + h1},
         {{400, 300, 400 + wx, 300 + h0}, {400 + wx, 300 + h0 / 2, 400 + wx + s1, 300 + h0 / 2 + h1},
          {400 + wx, 300, 400 + wx + s2, 300 + h1}}},
        {"brackets: a character wide on each side, as tall as the fraction", Fenced(u"()", Frac(N(u"1"), N(u"2"))),
         {400, bar - h0, 400 + fence + w1 + fence, bar + h0}, {{400 + fence, bar - h0, 400 + fence + w1, bar + h0}}},
        {"an empty row", Row(), {10000, 10000, 0, 0}, {}},
        {"a row holding an empty row takes its box in", Row(Row()), {10000, 10000, 0, 0}, {{10000, 10000, 0, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Laid laid = LayOut(*c.node);
        EXPECT_EQ(laid.box, c.box);
        EXPECT_EQ(laid.children, c.children);
    }
}

TEST_F(FormulaLayout, AStructureWithoutItsPartsKeepsItsBoxAndDrawsNothing)
{
    auto lone = RowOf<CFractionNode>(List(N(u"1")));
    // A box unlike the start box, so that the next two checks can tell them apart: Layout hands
    // back the start box but leaves the node's own alone.
    lone->SetRect({1, 2, 3, 4});
    EXPECT_EQ(lone->Layout(kStart), kStart);
    EXPECT_EQ(lone->GetRect(), CRect(1, 2, 3, 4));
    // The child gets a real box of its own first. Without one, an empty picture could come from
    // the missing box rather than from Draw leaving the child out.
    lone->GetChild(0)->Layout(kStart);
    EXPECT_TRUE(InkBox(Drawn([&](QPainter& g) { lone->Draw(g); })).isEmpty());
}

TEST_F(FormulaLayout, AFractionBarRunsAcrossTheFractionOnItsLine)
{
    auto fraction = Frac(N(u"12"), N(u"3"));
    const CRect box = fraction->Layout(kStart);
    const int y = 300 + a0 / 2;
    const QImage image = Drawn([&](QPainter& g) { fraction->Draw(g); });
    // The right edge is exclusive: the bar covers box.left to box.right - 1, and the pixels just
    // outside on both sides are checked to be white further down.
    for (int x = box.left; x < box.right; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixel(x, y), kBlack) << "a 1 px bar on the line";
    }
    const int middle = (box.left + box.right) / 2;
    for (int dy : {-2, 2})
        EXPECT_EQ(image.pixel(middle, y + dy), 0xFFFFFFFF) << dy << ": nothing else touches the bar";
    EXPECT_EQ(image.pixel(box.left - 1, y), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(box.right, y), 0xFFFFFFFF);
    // Both areas keep clear of the bar, ending 3 px above it and starting 3 px below, so the ink
    // found must come from the digits.
    EXPECT_FALSE(InkBox(image, QRect(box.left, box.top, box.Width(), y - box.top - 2)).isEmpty()) << "the numerator above";
    EXPECT_FALSE(InkBox(image, QRect(box.left, y + 3, box.Width(), box.bottom - y - 3)).isEmpty()) << "the denominator below";
}

TEST_F(FormulaLayout, ARadicalSignTicksRisesAndCoversTheRadicand)
{
    auto root = Sqrt(Row(I(u"x")));
    const CRect box = root->Layout(kStart);
    const QImage image = Drawn([&](QPainter& g) { root->Draw(g); });
    // Finds the darkest grey on a stretch of one pixel row, both ends included: 0 is black, 255
    // white. The slanted strokes are smoothed and need not reach full black on any pixel, hence
    // limits such as 100 and 160 instead of equality.
    const auto darkest = [&](int x0, int x1, int y) {
        int least = 255;
        for (int x = x0; x <= x1; ++x)
            least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    // The sign takes the first 15 px, so the bar is checked from just right of where the radicand
    // begins.
    for (int x = box.left + 16; x < box.right; ++x)
        EXPECT_EQ(image.pixel(x, box.top), kBlack) << x << ": the bar over the radicand";
    EXPECT_LT(darkest(box.left + 4, box.left + 6, box.bottom - 10), 100) << "the tick's top";
    EXPECT_LT(darkest(box.left, box.left + 1, box.bottom), 160) << "the tick's start";
    const int halfway = (box.top + box.bottom) / 2;
    EXPECT_LT(darkest(box.left + 11, box.left + 14, halfway), 160) << "the long stroke, smoothed";
    EXPECT_EQ(darkest(box.left + 1, box.left + 9, box.top + 3), 255) << "nothing over the tick";
    EXPECT_EQ(darkest(box.left - 5, box.left - 1, halfway), 255) << "nothing left of the sign";
    // Starting 15 px in and 2 px down leaves out the sign and the bar, so this ink belongs to the
    // radicand.
    EXPECT_FALSE(InkBox(image, QRect(box.left + 15, box.top + 2, box.Width() - 15, box.Height())).isEmpty()) << "the radicand";

    // An n-th root puts its sign 15 px left of its radicand.
    auto cube = Root(Row(N(u"8")), N(u"3"));
    cube->Layout(kStart);
    // Child 0 is the radicand and child 1 the index, so the bar is looked for at the left end of
    // child 0.
    const CRect radicand = static_cast<CRowNode&>(*cube).GetChild(0)->GetRect();
    const QImage cubeImage = Drawn([&](QPainter& g) { cube->Draw(g); });
    EXPECT_EQ(cubeImage.pixel(radicand.left + 1, radicand.top), kBlack);
}

TEST_F(FormulaLayout, BracketsStretchToWhatTheyEnclose)
{
    auto fenced = Fenced(u"()", Frac(N(u"1"), N(u"2")));
    const CRect box = fenced->Layout(kStart);
    const int fence = W(u"(");
    const QImage image = Drawn([&](QPainter& g) { fenced->Draw(g); });
    // The search is limited to a strip one bracket wide at either end, so the fraction between
    // them adds nothing to the height found.
    const QRect left = InkBox(image, QRect(box.left, box.top, fence, box.Height()));
    const QRect right = InkBox(image, QRect(box.right - fence, box.top, fence, box.Height()));
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    // one character tall would be about h0; the fences reach most of the two lines
    EXPECT_GT(left.height(), h0 * 3 / 2);
    // The fraction is two lines of h0 tall. A bracket left at normal size would stay near h0 and
    // fail the limit of one and a half.
    EXPECT_GT(right.height(), h0 * 3 / 2);
}

TEST_F(FormulaLayout, ATreeNestedAThousandDeepLaysOutAndDrawsWhatFitsOnly)
{
    // Every row holds the next one and a number after it: the numbers of the rows beyond the
    // depth would be drawn over the others' if they were drawn at all.
    const auto nested = [](int depth) {
        // Built from the inside out, with the 0 innermost, giving as many rows as depth says.
        std::unique_ptr<CRowNode> row = Row(N(u"0"));
        // Counting down makes i the row's place from the outside, so trees of different depth
        // carry the same number at the same level: 1 in the outermost row, 7 in the next. Without
        // that the two pictures could not be compared.
        for (int i = depth - 1; i > 0; --i)
            row = Row(std::move(row), O(u"+"), N(i % 2 ? u"1" : u"7"));
        return row;
    };
    auto deep = nested(1000);
    // the same down to the depth, and only a number below it
    auto cut = nested(kMaxFormulaLayoutDepth);
    EXPECT_EQ(deep->Layout(kStart), cut->Layout(kStart));
    const QImage deepImage = Drawn([&](QPainter& g) { deep->Draw(g); }, 2000, 400);
    EXPECT_EQ(deepImage, Drawn([&](QPainter& g) { cut->Draw(g); }, 2000, 400));
    CMathNode* node = deep.get();
    // Child 0 is the nested row, so this many steps from the root lead to the first node past the
    // limit.
    for (int depth = 1; depth <= kMaxFormulaLayoutDepth; ++depth)
        node = static_cast<CRowNode*>(node)->GetChild(0);
    EXPECT_EQ(node->GetRect(), CRect(400, 300, 400, 300)) << "beyond the depth: an empty box where it starts";

    // A tree as deep as a read takes is drawn whole: the number at its bottom too.
    auto whole = nested(kMaxFormulaDepth);
    // A different limit from the one above: here the tree has the greatest depth a read accepts,
    // and nothing of it may be left out.
    whole->Layout(kStart);
    auto withoutNumber = nested(kMaxFormulaDepth);
    CRowNode* bottom = withoutNumber.get();
    // One step fewer than the depth, which ends at the innermost row and not at the number in it.
    for (int depth = 1; depth < kMaxFormulaDepth; ++depth)
        bottom = static_cast<CRowNode*>(bottom->GetChild(0));
    // Clearing the text keeps the shape of the tree. Had layout stopped above this number, its
    // text would not matter and both pictures would be the same.
    bottom->GetChild(0)->SetText(QString());
    withoutNumber->Layout(kStart);
    EXPECT_NE(Drawn([&](QPainter& g) { whole->Draw(g); }, 2000, 400), Drawn([&](QPainter& g) { withoutNumber->Draw(g); }, 2000, 400));
}

TEST_F(FormulaLayout, BoxesFromADamagedRecordNeverOverflow)
{
    auto row = Row(Frac(N(u"1"), N(u"2")), I(u"x"));
    // The calls below start at the end of the int range, move the boxes by as much again, and then
    // use a start box whose width, twice this value, no int can hold.
    const int far = std::numeric_limits<int>::max();
    row->Layout(CRect(far - 10, far - 10, far, far));
    row->Offset(far, far);
    row->Layout(CRect(-far, -far, far, far));
    EXPECT_LE(row->GetRect().right, kFormulaCoordinateLimit);
}

TEST_F(FormulaLayout, AFormulaLaysOutFromWhereTheBoardPlacesIt)
{
    auto tree = TreeFromFile("fraction-and-root.formula");
    ASSERT_NE(tree, nullptr);
    const CRect box = tree->Layout(kStart);
    EXPECT_EQ(box.left, 400);
    // The bar lies a0 / 2 below 300 and the numerator stands on it with height h0, so the top is
    // less than 300.
    EXPECT_EQ(box.top, 300 + a0 / 2 - h0) << "the numerator rises above the start line";
    EXPECT_EQ(box, tree->GetRect());
    EXPECT_EQ(box, tree->GetRoot()->GetRect());
    // The start box's left, top and right are kept, but its bottom of 100 gives way to one line of
    // height: 6 + a0.
    EXPECT_EQ(FormulaTree().Layout(CRect(5, 6, 7, 100)), CRect(5, 6, 7, 6 + a0)) << "without a root: the start box";
}

TEST_F(FormulaLayout, TheValueRowGoesBelowTheFormulaAfterALinePerEntry)
{
    auto tree = TreeFromFile("fraction-and-root.formula");
    ASSERT_NE(tree, nullptr);
    const CRect root = tree->Layout(kStart);
    // With no entries the value row takes its highest place. The box is copied here as the
    // baseline, before the second call moves the row down by two lines.
    tree->SetVariableValues({});
    const CRect none = tree->GetValueRow()->GetRect();
    tree->SetVariableValues({"a:11", "b:4"});
    const CRect two = tree->GetValueRow()->GetRect();
    EXPECT_EQ(two.top - none.top, 2 * a0);
    EXPECT_EQ(two.left, root.left + a0 / 2);
    EXPECT_GT(two.top, root.top + root.Height()) << "below the formula";
    // The stored formula is (a + 1) / sqrt(b), so the values give (11 + 1) / 2 = 6.
    EXPECT_TRUE(tree->Evaluate());
    EXPECT_EQ(FormatFormulaNumber(tree->GetValue()), "6");
}

TEST_F(FormulaLayout, TheValueDisplayShowsTheValuesTheFilledInFormulaAndTheResult)
{
    // The formula is y = 2x + 1, which is 7 for x = 3. Its left side and the equals sign have to
    // be set aside by the evaluation, since neither y nor = has a value.
    auto tree = TreeOf(*Row(I(u"y"), O(u"="), N(u"2"), I(u"x"), O(u"+"), N(u"1")));
    ASSERT_NE(tree, nullptr);
    tree->Layout(kStart);
    tree->SetVariableValues({"x:3"});
    ASSERT_TRUE(tree->Evaluate());
    const QImage shown = Drawn([&](QPainter& g) { tree->DrawWithValues(g); });
    const auto lines = InkLines(shown);
    ASSERT_EQ(lines.size(), 4u) << "the formula, x = 3, the filled-in formula, the result";
    // Cuts one line of ink out of the picture; the second number of the pair is the last pixel
    // row, hence the + 1.
    const auto ink = [](const QImage& image, std::pair<int, int> line) {
        return Ink(image, QRect(0, line.first, image.width(), line.second - line.first + 1));
    };
    // Draws a row by itself at the start box. As the lines of the display stand elsewhere,
    // matching it compares the shape of the ink and not its place.
    const auto alone = [&](std::unique_ptr<CRowNode> row) {
        auto other = TreeOf(*row);
        other->Layout(kStart);
        return Ink(Drawn([&](QPainter& g) { other->Draw(g); }));
    };
    EXPECT_EQ(ink(shown, lines[0]), alone(Row(I(u"y"), O(u"="), N(u"2"), I(u"x"), O(u"+"), N(u"1"))));
    EXPECT_EQ(ink(shown, lines[1]), alone(Row(I(u"x"), O(u"="), N(u"3"))));
    EXPECT_EQ(ink(shown, lines[3]), alone(Row(O(u"="), N(u"7"))));
    const CRect valueRow = tree->GetValueRow()->GetRect();
    // The filled-in formula is checked by its place alone: it has to lie within the value row's
    // box.
    EXPECT_GE(lines[2].first, valueRow.top);
    EXPECT_LE(lines[2].second, valueRow.bottom + 2) << "text is drawn 2 px below its box's top";

    // Without variables: the formula and right under it the result.
    auto plain = TreeOf(*Row(N(u"2"), O(u"+"), N(u"3")));
    plain->Layout(kStart);
    plain->SetVariableValues({});
    ASSERT_TRUE(plain->Evaluate());
    const QImage result = Drawn([&](QPainter& g) { plain->DrawWithValues(g); });
    const auto plainLines = InkLines(result);
    // No entries means no lines for them and no filled-in formula either, as it would repeat the
    // first line.
    ASSERT_EQ(plainLines.size(), 2u);
    EXPECT_EQ(ink(result, plainLines[1]), alone(Row(O(u"="), N(u"5"))));
}

// Ties the stored files to formulas that can be read here. The layout and value tests above rely
// on the first file's content for their expected numbers, so a changed file shows up here as a
// difference in bytes.
TEST_F(FormulaLayout, TheFixtureFormulaIsTheOneItsNameSays)
{
    // y = (a + 1) / sqrt(b), as tests/data holds it for the companion checks
    auto written = Row(I(u"y"), O(u"="), Frac(Row(I(u"a"), O(u"+"), N(u"1")), Sqrt(Row(I(u"b")))));
    DataStream s;
    TreeOf(*written)->Save(s);
    EXPECT_EQ(s.ToByteArray(), ReadFileBytes(TestDataPath(QStringLiteral("fraction-and-root.formula"))));
    DataStream six;
    TreeOf(*Row(O(u"="), N(u"6")))->Save(six);
    EXPECT_EQ(six.ToByteArray(), ReadFileBytes(TestDataPath(QStringLiteral("equals-six.formula"))));
}
