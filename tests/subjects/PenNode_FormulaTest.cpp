// The formula object: placed as the board places a received formula, drawn in its own colour
// through its matrix, calculated, compared, stored and read back, hidden.
#include "subjects/PenNode_Formula.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/HitCodes.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"
#include "subjects/FormulaLayout.h"
#include "tests/subjects/FormulaBuilders.h"
#include "tests/subjects/FormulaPictures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace formula;

namespace {

// Both are opaque ARGB values with the alpha in the top byte, so they can be compared directly
// with rendered pixels.
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

std::unique_ptr<PenNode_Formula> Placed(const char* file = "fraction-and-root.formula", uint32_t colour = kRed)
{
    auto tree = TreeFromFile(file);
    // A file that yields no tree gives a null object, which lets a test stop with its own
    // assertion. The tree is a local here, so callers see only the object's own tree through
    // GetTree.
    return tree ? PlaceFormula(*tree, colour) : nullptr;
}

// The fixture's formula calculated with a = 11 and b = 4: y = 6.
std::unique_ptr<PenNode_Formula> Calculated()
{
    auto object = Placed();
    // The values go in before IsEvaluable is asked and the value display is switched on. The check
    // is EXPECT and not ASSERT because ASSERT leaves a function with a bare return, which does not
    // compile in one that returns a pointer.
    object->SetVariableValues({"a:11", "b:4"});
    EXPECT_TRUE(object->IsEvaluable());
    object->SetCalculated(true);
    return object;
}

QByteArray Stored(const PenNode& object)
{
    // The saved bytes serve two purposes: they are input for ReadBack, and comparing them shows
    // that two objects store the same record.
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

std::unique_ptr<PenNode> ReadBack(const QByteArray& bytes)
{
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    auto object = LoadPenNode(s);
    // The stream's failure flag decides, so an object built from a failed read is dropped. The
    // move is required because the conditional would otherwise have to copy a unique_ptr.
    return s.Failed() ? nullptr : std::move(object);
}

QImage DrawnOnPage(const PenNode& object)
{
    // DrawOnDevice also shows the selection, which Draw leaves out. Tests that want the formula
    // alone call Draw themselves.
    return Drawn([&](QPainter& g) { object.DrawOnDevice(g); });
}

class PenNodeFormula : public ::testing::Test {
protected:
    // Text cannot be measured or drawn without the fonts, so they are created before each test. A
    // fatal failure in SetUp makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_EQ(CreateFormulaFonts(24), 1); }
};

} // namespace

TEST_F(PenNodeFormula, IsPlacedWithItsBoxFromTheFirstLayout)
{
    auto tree = TreeFromFile("fraction-and-root.formula");
    ASSERT_NE(tree, nullptr);
    const auto object = PlaceFormula(*tree, kBlue);
    EXPECT_EQ(object->GetType(), kTypeFormula);
    // PlaceFormula lays out the tree it is given, so the caller's tree and the object must report
    // the same box. SetFormula differs in this and leaves the given tree untouched.
    EXPECT_EQ(CRect::FromQRect(object->GetBounds()), tree->GetRect()) << "the caller's tree was laid out too";
    EXPECT_EQ(object->GetBounds().left(), 400);
    EXPECT_EQ(object->GetTree()->GetRect(), tree->GetRect());
    EXPECT_EQ(object->GetColor(), kBlue);
    EXPECT_FALSE(object->IsCalculated());
    EXPECT_EQ(object->GetVariables(), QStringList({"a", "b"}));
    const QRect ink = InkBox(DrawnOnPage(*object));
    EXPECT_TRUE(object->GetBounds().adjusted(-2, -2, 2, 2).contains(ink)) << "drawn within its bounds";
}

TEST_F(PenNodeFormula, EachObjectDrawsInItsOwnColour)
{
    auto red = Placed();
    auto blue = Placed("fraction-and-root.formula", kBlue);
    ASSERT_TRUE(red && blue);
    // The shift of 200 keeps the two boxes apart. Without it the checks for exactly 0.0 of the
    // other colour would find the neighbour's ink.
    blue->Translate(0, 200);
    // The lambda captures by reference and renders afresh on each call, so later calls show the
    // changed alpha and colour.
    const auto both = [&] {
        return Drawn([&](QPainter& g) {
            red->Draw(g);
            blue->Draw(g);
        });
    };
    const QImage image = both();
    const QRect redBox = red->GetTransformedBounds(), blueBox = blue->GetTransformedBounds();
    EXPECT_GT(ColorShare(image, redBox, kRed, 10), 0.02);
    EXPECT_EQ(ColorShare(image, redBox, kBlue, 60), 0.0);
    EXPECT_GT(ColorShare(image, blueBox, kBlue, 10), 0.02);
    EXPECT_EQ(ColorShare(image, blueBox, kRed, 60), 0.0);

    // The bars, radical signs and text of the one changed go pale; the other's stay.
    red->SetAlpha(60);
    const QImage pale = both();
    EXPECT_EQ(ColorShare(pale, redBox, kRed, 10), 0.0);
    // On white, red with alpha 60 leaves green and blue at 255 - 60 = 195. The expected shade has
    // 0xC4 = 196 there, well inside the tolerance of 20.
    EXPECT_GT(ColorShare(pale, redBox, 0xFFFFC4C4, 20), 0.02);
    // The blue object's ink must be unchanged, which shows that the alpha belongs to one object
    // and does not carry over to the next one drawn.
    EXPECT_EQ(Ink(pale, blueBox), Ink(image, blueBox));
    blue->SetColor(0xFF00A000);
    EXPECT_GT(ColorShare(both(), blueBox, 0xFF00A000, 10), 0.02);
}

TEST_F(PenNodeFormula, MovesScalesAndTurnsThroughItsMatrixKeepingItsOwnCoordinates)
{
    auto object = Placed();
    ASSERT_NE(object, nullptr);
    const QRect bounds = object->GetBounds();
    const CRect treeBox = object->GetTree()->GetRect();
    const QImage before = DrawnOnPage(*object);
    object->Translate(120, 80);
    const QImage moved = DrawnOnPage(*object);
    // A move by whole pixels must shift the ink box exactly and keep the amount of ink, so no
    // tolerance is needed here. Scaling gets 4 pixels of slack.
    EXPECT_EQ(InkBox(moved), InkBox(before).translated(120, 80));
    EXPECT_EQ(Ink(moved), Ink(before));
    object->ScaleAt(2, 2, object->GetTransformedBoundsPoint(0));
    EXPECT_NEAR(InkBox(DrawnOnPage(*object)).width(), 2 * InkBox(before).width(), 4);
    object->RotateAt(90, object->GetTransformedBoundsPoint(4));
    const QRect turned = InkBox(DrawnOnPage(*object));
    EXPECT_GT(turned.height(), turned.width()) << "a formula turned upright";
    // The three transformations add up in the matrix alone. The object's bounds and the tree's box
    // must still be those taken before the first of them.
    EXPECT_EQ(object->GetBounds(), bounds);
    EXPECT_EQ(object->GetTree()->GetRect(), treeBox);
}

TEST_F(PenNodeFormula, ACalculatedFormulaShowsItsValuesAndKeepsThemInItsRecord)
{
    auto object = Placed();
    ASSERT_NE(object, nullptr);
    const QImage plain = DrawnOnPage(*object);
    object->SetVariableValues({"a:11", "b:4"});
    ASSERT_TRUE(object->IsEvaluable());
    object->SetCalculated(true);
    const QImage calculated = DrawnOnPage(*object);
    const QRect bounds = object->GetBounds();
    // For a QRect, y + height is one past the last row, so this area starts 3 pixels clear of the
    // formula. Untransformed bounds will do because the object has not been moved since it was
    // placed.
    const QRect below(0, bounds.y() + bounds.height() + 3, plain.width(), plain.height());
    // The area is empty before the calculation, so ink found there afterwards can only come from
    // the value display.
    EXPECT_TRUE(InkBox(plain, below).isEmpty());
    EXPECT_GT(InkBox(calculated, below).height(), 4 * GetFormulaA0()) << "a = 11, b = 4, the filled-in formula, = 6";
    EXPECT_EQ(FormatFormulaNumber(object->GetTree()->GetValue()), "6");

    const auto read = ReadBack(Stored(*object));
    ASSERT_NE(read, nullptr);
    const auto& formula = dynamic_cast<const PenNode_Formula&>(*read);
    EXPECT_TRUE(formula.IsCalculated());
    EXPECT_EQ(formula.GetTree()->GetEntries(), QStringList({"a:11", "b:4"}));
    EXPECT_TRUE(formula.IsEqual(*object));
    // Nothing is set or evaluated on the object that was read, so an identical picture means the
    // record holds all that the display needs.
    EXPECT_EQ(DrawnOnPage(formula), calculated) << "drawn with its value display without a new calculation";
    const auto copy = object->Clone();
    EXPECT_TRUE(dynamic_cast<const PenNode_Formula&>(*copy).IsCalculated());
    EXPECT_EQ(DrawnOnPage(*copy), calculated);
    // Equal bytes go further than an equal picture: they also cover stored fields that do not show
    // in the drawing.
    EXPECT_EQ(Stored(*copy), Stored(*object));
}

TEST_F(PenNodeFormula, AFormulaWithoutVariablesCalculatesAtOnce)
{
    auto tree = TreeOf(*Row(N(u"2"), O(u"+"), N(u"3")));
    auto object = PlaceFormula(*tree, kRed);
    EXPECT_TRUE(object->GetVariables().isEmpty());
    // The empty list is handed over in the same order as real values: set, ask IsEvaluable, then
    // show.
    object->SetVariableValues({});
    ASSERT_TRUE(object->IsEvaluable());
    object->SetCalculated(true);
    EXPECT_EQ(InkLines(DrawnOnPage(*object)).size(), 2u) << "the formula and = 5";
}

TEST_F(PenNodeFormula, ComparesItsFormulaAndItsValueDisplay)
{
    const auto a = Placed();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsEqual(*a->Clone()));
    auto values = Placed();
    // Only the values differ here, as the display stays off. The comparison is made both ways
    // round because an object without values could otherwise pass as equal from one side.
    values->SetVariableValues({"a:1", "b:1"});
    EXPECT_FALSE(a->IsEqual(*values));
    EXPECT_FALSE(values->IsEqual(*a));
    auto calculated = Placed();
    // No values are given this time, so the flag alone has to make the objects unequal.
    calculated->SetCalculated(true);
    EXPECT_FALSE(a->IsEqual(*calculated));
    auto six = Placed("equals-six.formula");
    // QRect's right() and bottom() are the last pixel inside, while SetRect takes the edge after
    // it. A box with left 400 and width 100 has right() 499 and needs 500. With equal places, only
    // the formula is left to differ.
    six->SetRect(a->GetBounds().left(), a->GetBounds().top(), a->GetBounds().right() + 1, a->GetBounds().bottom() + 1);
    EXPECT_FALSE(a->IsEqual(*six)) << "another formula in the same place";
    EXPECT_FALSE(a->IsEqual(PenNode_Formula()));
    EXPECT_TRUE(PenNode_Formula().IsEqual(PenNode_Formula()));
}

TEST_F(PenNodeFormula, AnEditOfTheFormulaIsOneUndoStep)
{
    FileNode board;
    board.NewPage(0xFFFFFFFF);
    board.AddObject(Calculated(), 0);
    // This records the state with 11 and 4 as the step to return to. The ring position is read
    // after it, so the later difference counts the edit alone.
    board.SaveUndo();
    const int64_t before = board.GetUndoRing().GetPos();
    // The object is obtained through EditObject for changing, while the check after Undo uses the
    // read-only GetObject.
    auto& formula = dynamic_cast<PenNode_Formula&>(*board.GetCurrentPage()->EditObject(0));
    formula.SetVariableValues({"a:3", "b:1"});
    ASSERT_TRUE(formula.IsEvaluable());
    board.SaveUndo();
    EXPECT_EQ(board.GetUndoRing().GetPos(), before + 1);
    board.Undo();
    // The object is fetched again after Undo, since the earlier reference need not belong to the
    // object now on the page.
    const auto& back = dynamic_cast<const PenNode_Formula&>(*board.GetCurrentPage()->GetObject(0));
    EXPECT_EQ(back.GetTree()->GetEntries(), QStringList({"a:11", "b:4"}));
    EXPECT_EQ(FormatFormulaNumber(back.GetTree()->GetValue()), "6");
}

TEST_F(PenNodeFormula, AHiddenFormulaIsNeitherDrawnNorHit)
{
    auto object = Placed();
    ASSERT_NE(object, nullptr);
    const QPoint inside = object->GetBounds().center();
    object->SetState(kStateHidden);
    EXPECT_TRUE(InkBox(DrawnOnPage(*object)).isEmpty());
    EXPECT_EQ(object->HitTest(inside.x(), inside.y()), kHandleNone);
    EXPECT_FALSE(object->HitSelect(inside.x(), inside.y()));
    // A rectangle of 2000 by 2000 surely encloses the formula, so only the hidden state can make
    // this false.
    EXPECT_FALSE(object->CoveredBy(CRect(0, 0, 2000, 2000)));
    object->SetState(kStateNormal);
    EXPECT_FALSE(InkBox(DrawnOnPage(*object)).isEmpty());
    EXPECT_EQ(object->HitTest(inside.x(), inside.y()), kHandleInside);
    // This call does more than test: it selects the object, and the two drawings compared below
    // rely on that.
    EXPECT_TRUE(object->HitSelect(inside.x(), inside.y()));
    const QImage selected = DrawnOnPage(*object);
    // Both pictures are of the same selected object, one through DrawOnDevice and one through
    // Draw, so the difference is the selection.
    EXPECT_NE(selected, Drawn([&](QPainter& g) { object->Draw(g); })) << "the selection is drawn too";
}

TEST_F(PenNodeFormula, WithoutAFormulaItDrawsAndCalculatesNothingAndStaysReadable)
{
    PenNode_Formula empty;
    EXPECT_TRUE(InkBox(Drawn([&](QPainter& g) { empty.Draw(g); })).isEmpty());
    EXPECT_TRUE(empty.GetVariables().isEmpty());
    // Values given to an object without a tree must be accepted quietly and leave it not
    // evaluable.
    empty.SetVariableValues({"a:1"});
    EXPECT_FALSE(empty.IsEvaluable());
    const auto read = ReadBack(Stored(empty));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetType(), kTypeFormula);
}

TEST_F(PenNodeFormula, ARecordCutShortIsRefused)
{
    auto object = Placed();
    const QByteArray bytes = Stored(*object);
    // The cuts fall near the start, in the middle and one byte before the end. The last one shows
    // that even the final field is checked.
    for (int n : {20, int(bytes.size()) / 2, int(bytes.size()) - 1}) {
        SCOPED_TRACE(n);
        // Only the length passed is shortened while the array keeps all its bytes, so the stream
        // has to honour its length. The object returned by LoadPenNode is ignored and the flag
        // alone counts.
        DataStream s(bytes.constData(), uint32_t(n));
        LoadPenNode(s);
        EXPECT_TRUE(s.Failed());
    }
}

TEST_F(PenNodeFormula, IsSavedInABoardDocumentAndOpenedAgain)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("formula.tavdoc"));
    // The picture is declared outside the block because it must outlive the first board, which is
    // gone before the document is opened. The second board can therefore take its contents only
    // from the file.
    QImage shown;
    {
        FileNode board;
        board.NewPage(0xFFFFFFFF);
        board.AddObject(Calculated(), 0);
        // The back buffer is redrawn before it is copied, and again on the opened board, so both
        // pictures show finished pages.
        board.Redraw();
        shown = board.GetBackBuffer().copy();
        ASSERT_TRUE(board.SaveDocument(path));
    }
    FileNode board;
    ASSERT_EQ(board.OpenDocument(path), DocumentRead::Ok);
    const PenNode_Formula* formula = OnlyFormula(board);
    ASSERT_NE(formula, nullptr);
    EXPECT_TRUE(formula->IsCalculated());
    EXPECT_EQ(FormatFormulaNumber(formula->GetTree()->GetValue()), "6");
    board.Redraw();
    EXPECT_EQ(board.GetBackBuffer(), shown);
}

TEST_F(PenNodeFormula, AFormulaTheProgramWritesIsLaidOutFromTheObjectsCorner)
{
    PenNode_Formula object;
    // The rectangle has no extent and gives only the corner. SetFormula then replaces it with the
    // box of the layout.
    object.SetRect(30, 40, 30, 40);
    const auto tree = TreeFromFile("fraction-and-root.formula");
    object.SetFormula(*tree);
    const CRect box = object.GetTree()->GetRect();
    EXPECT_EQ(box.left, 30);
    EXPECT_LT(box.top, 40) << "the numerator above the corner's line";
    EXPECT_EQ(CRect::FromQRect(object.GetBounds()), box);
    EXPECT_TRUE(tree->GetRect().IsRectEmpty()) << "the formula given is not laid out";
    EXPECT_EQ(object.GetVariables(), QStringList({"a", "b"}));
}

TEST_F(PenNodeFormula, TheStarterMathsCollectionHoldsAFractionARootAndTheQuadraticFormula)
{
    DataStream s;
    ASSERT_TRUE(s.LoadFromFile(QStringLiteral(VANTORA_PROGRAM_DIR) + QStringLiteral("/ResLib/VirtualClassRes/Maths.dat")));
    int32_t count = 0;
    // The collection starts with the number of objects, followed by the records one after another.
    s.ReadInt(count);
    std::vector<std::unique_ptr<PenNode>> formulas;
    // The failure test stops the loop at the first bad record, however large the count read.
    // Objects of other types are read and dropped, which keeps the stream in step.
    for (int32_t i = 0; i < count && !s.Failed(); ++i)
        if (auto object = LoadPenNode(s); object && object->GetType() == kTypeFormula)
            formulas.push_back(std::move(object));
    ASSERT_FALSE(s.Failed());
    ASSERT_EQ(formulas.size(), 3u);
    // The lists are compared element by element, so the order counts: x, b, a, c is expected just
    // so and not sorted.
    const QStringList variables[] = {{}, {"a", "b"}, {"x", "b", "a", "c"}};
    for (size_t i = 0; i < formulas.size(); ++i) {
        SCOPED_TRACE(i);
        auto& formula = dynamic_cast<PenNode_Formula&>(*formulas[i]);
        EXPECT_EQ(formula.GetTransformedBounds().topLeft(), QPoint(0, 0)) << "stored at the origin, as the collection keeps objects";
        EXPECT_FALSE(formula.IsCalculated());
        EXPECT_EQ(formula.GetVariables(), variables[i]);
        // The object is moved away from the image's corner before its ink is measured. At the
        // origin, ink above or left of the box would be cut off and go unnoticed.
        formula.Translate(100, 100);
        const QRect ink = InkBox(DrawnOnPage(formula));
        EXPECT_TRUE(formula.GetTransformedBounds().adjusted(-3, -3, 3, 3).contains(ink)) << "drawn in its box";
        EXPECT_GT(ink.width(), 60);
    }
    // The fraction and the root calculate: 1/2 + 1/3, and the root of 3² + 4².
    auto& sum = dynamic_cast<PenNode_Formula&>(*formulas[0]);
    // 1/2 + 1/3 = 0.8333..., formatted with six digits after the point. The root gives 9 + 16 = 25
    // and so a whole 5, written without decimals.
    sum.SetVariableValues({});
    ASSERT_TRUE(sum.IsEvaluable());
    EXPECT_EQ(FormatFormulaNumber(sum.GetTree()->GetValue()), "0.833333");
    auto& root = dynamic_cast<PenNode_Formula&>(*formulas[1]);
    root.SetVariableValues({"a:3", "b:4"});
    ASSERT_TRUE(root.IsEvaluable());
    EXPECT_EQ(FormatFormulaNumber(root.GetTree()->GetValue()), "5");
}

TEST_F(PenNodeFormula, ACalculatedFormulaDrawsItsValuesWhereThePageRedrawsIt)
{
    auto object = Calculated();
    const QRect ink = InkBox(DrawnOnPage(*object));
    EXPECT_GT(ink.bottom(), object->GetTransformedBounds().bottom() + 3 * GetFormulaA0()) << "the values reach below the bounds";
    // The page must count the values as part of the object's area, or a redraw of that area would
    // leave part of them stale.
    EXPECT_TRUE(PageNode::DrawnArea(*object).contains(ink));
    object->SetCalculated(false);
    // With the display off nothing reaches below the formula, so the drawn bounds shrink back to
    // the transformed ones.
    EXPECT_EQ(object->GetDrawnBounds(), object->GetTransformedBounds());
    object->SetCalculated(true);
    object->RotateAt(90, object->GetTransformedBoundsPoint(4));
    EXPECT_TRUE(PageNode::DrawnArea(*object).contains(InkBox(DrawnOnPage(*object)))) << "turned with its matrix";
}

TEST_F(PenNodeFormula, AFullPageOfFormulasOfTwoColoursDrawsAsEachDrawsAlone)
{
    // Enough objects for the page to draw in bands on several threads.
    FileNode board;
    board.NewPage(0xFFFFFFFF);
    for (int i = 0; i < 90; ++i) {
        // Every third object is calculated and every second is blue, so plain and calculated
        // formulas occur in both colours.
        auto object = i % 3 == 2 ? Calculated() : Placed();
        object->SetColor(i % 2 ? kBlue : kRed);
        // Nine columns 200 apart and ten rows 100 apart. Formulas are placed at x = 400, so the
        // columns start at 10 and, for i % 9 = 8, at 400 + 1600 - 390 = 1610, inside the 1920 wide
        // image.
        object->Translate(float(i % 9 * 200 - 390), float(i / 9 * 100 - 250));
        board.AddObject(std::move(object), 0);
    }
    const PageNode& page = *board.GetCurrentPage();
    const auto alone = Drawn([&](QPainter& g) {
        for (int i = 0; i < page.GetObjectCount(); ++i)
            page.GetObject(i)->DrawOnDevice(g);
    }, 1920, 1080);
    const auto together = Drawn([&](QPainter& g) { board.GetCurrentPage()->DrawAll(g); }, 1920, 1080);
    // a band's edge may cut a smoothed line a shade apart; a colour drawn with another's is far off
    int apart = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const QRgb a = together.pixel(x, y), b = alone.pixel(x, y);
            // Keeps the largest difference found in one channel over the whole image. A red pixel
            // drawn blue would give 255, far above the 8 allowed.
            apart = std::max({apart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(apart, 8);
    // Guards the comparison above, which two blank or wholly red pictures would also pass.
    EXPECT_GT(ColorShare(together, QRect(0, 0, 1920, 1080), kBlue, 10), 0.002);
}
