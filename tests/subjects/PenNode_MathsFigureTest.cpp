/*
 * Checks the maths figure without a board first: a figure is built from its properties, its
 * handles are dragged, and the path it draws is compared stroke by stroke with coordinates worked
 * out by hand. The same shape, 200 x 150 at (100, 100), serves nearly all tests, so their numbers
 * hang together. Within a test the drags build on one another, and each expectation starts from
 * where the last drag left the figure. The record test ties the same figure to fixed bytes, and
 * the last test goes through a board's tool, selection and undo.
 */
#include "subjects/PenNode_MathsFigure.h"

#include "platform/Tick.h"
#include "tests/board/FigureFixtures.h"
#include "tests/subjects/MathsFixtures.h"

#include <gtest/gtest.h>

namespace {

// The record test spells this colour as the bytes FF 00 A0 00, so the two have to change together.
constexpr QRgb kGreen = 0xFF00A000;

// Bounds (100, 100) 200 x 150: drawn inside (105, 105)-(295, 245), the axes crossing at
// (200, 175) with the first unit ending at (240, 175).
std::unique_ptr<PenNode_MathsFigure> Figure(int kind, QRect bounds = QRect(100, 100, 200, 150))
{
    auto figure = std::make_unique<PenNode_MathsFigure>();
    figure->SetColor(kGreen);
    // The kind goes in as a plain number, which lets a test ask for kinds that do not exist, such
    // as 7 and -1.
    figure->SetProperty(kPropertyKind, {int32_t(kind)});
    // CRect takes right and bottom as left + width and top + height: 300 and 250 here, where
    // QRect::right() would give 299. The far-off bounds used below still fit an int: 2147482000 +
    // 600 = 2147482600.
    figure->SetProperty(kPropertyRect,
                        {CRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height())});
    return figure;
}

QPainterPath Built(const PenNode_MathsFigure& figure)
{
    QPainterPath path;
    figure.BuildPath(path);
    return path;
}

// A letter's outline (a figure of more than one piece) over the box.
bool LetterIn(const QPainterPath& path, const QRect& box)
{
    // Strokes of two or three points are passed over, so axes and ticks never count as letters.
    // Any overlap with the box is enough, and which letter it is goes unchecked.
    for (const QPolygonF& f : Figures(path))
        if (f.size() > 3 && f.boundingRect().intersects(box))
            return true;
    return false;
}

// The code alone picks the handle; the pointer's place is not tested against it. The whole way is
// covered in one move.
void DragHandle(PenNode& figure, int code, QPoint from, QPoint to)
{
    figure.BeginHandle(code);
    figure.DragHandle(from.x(), from.y(), to.x(), to.y());
    figure.EndHandle();
}

} // namespace

TEST(PenNode_MathsFigure, NewAxesCrossInTheMiddleWithTicksEveryUnit)
{
    const auto figure = Figure(kMathsAxes);
    EXPECT_EQ(figure->GetType(), kTypeMathsFigure);
    EXPECT_EQ(figure->GetWidth(), 1.0f);
    EXPECT_EQ(figure->GetOrigin(), QPoint(200, 175));
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(240, 175));
    const QPainterPath path = Built(*figure);
    const std::vector<QLineF> pieces = Pieces(path);
    // Arrowheads reach 8 px back from the axis end. Ticks begin 2 px off the axis and are 8 px
    // long, below the x axis and to the right of the y axis, one every 40 px from the origin.
    const std::vector<QLineF> want = {
        {105, 175, 295, 175}, {287, 167, 295, 175}, {287, 183, 295, 175},  // x axis
        {200, 105, 200, 245}, {192, 113, 200, 105}, {208, 113, 200, 105},  // y axis
        {240, 177, 240, 185}, {280, 177, 280, 185}, {160, 177, 160, 185}, {120, 177, 120, 185},
        {202, 215, 210, 215}, {202, 135, 210, 135},
    };
    for (const QLineF& line : want)
        EXPECT_TRUE(HasPiece(pieces, line.p1(), line.p2())) << line.x1() << "," << line.y1();
    // The exact count rules out extra ticks: none at the origin, none at x 320 or 80, none at y
    // 255 or 95, which lie outside the drawing. The letters' outlines are not among the pieces.
    EXPECT_EQ(pieces.size(), want.size());
    EXPECT_TRUE(LetterIn(path, QRect(200, 175, 20, 20))); // "0"
    EXPECT_TRUE(LetterIn(path, QRect(265, 155, 20, 20))); // "x"
    EXPECT_TRUE(LetterIn(path, QRect(180, 110, 20, 10))); // "y"

    // Too small a rectangle grows to 70 x 70.
    EXPECT_EQ(Figure(kMathsAxes, QRect(10, 10, 5, 30))->GetBounds(), QRect(10, 10, 70, 70));
}

TEST(PenNode_MathsFigure, TheUnitPointStaysOnTheAxisAndTwentyPixelsOut)
{
    const auto figure = Figure(kMathsAxes);
    EXPECT_EQ(figure->HitTest(240, 175), kHandleUnitPoint);
    EXPECT_EQ(figure->HitTest(200, 175), kHandleOrigin);
    DragHandle(*figure, kHandleUnitPoint, {240, 175}, {205, 175});
    // The pointer ends 5 px from the origin, so the point stops at the least distance: 200 + 20 =
    // 220.
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(220, 175));
    const std::vector<QLineF> pieces = Pieces(Built(*figure));
    for (int x : {220, 260, 280, 180, 120})
        EXPECT_TRUE(HasPiece(pieces, QPointF(x, 177), QPointF(x, 185))) << x;
    // Dragged off the axis it comes back to it.
    DragHandle(*figure, kHandleUnitPoint, {220, 175}, {250, 200});
    // Only the pointer's x is used; y is the origin's 175.
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(250, 175));
    // The origin moves only inside the drawing, and takes the unit point's axis along.
    DragHandle(*figure, kHandleOrigin, {200, 175}, {170, 300});
    // Each coordinate is judged by itself: x 170 is inside and taken, while y 300 is past 245 and
    // leaves the old 175, not the limit.
    EXPECT_EQ(figure->GetOrigin(), QPoint(170, 175));
    DragHandle(*figure, kHandleOrigin, {170, 175}, {160, 160});
    EXPECT_EQ(figure->GetOrigin(), QPoint(160, 160));
    // The unit point keeps its x, so moving the origin changes the unit's length: 250 - 160 = 90
    // px, where it was 50 before the origin moved.
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(250, 160));
}

TEST(PenNode_MathsFigure, EdgesResizeAndKeepThePointsInside)
{
    const auto figure = Figure(kMathsAxes);
    EXPECT_EQ(figure->HitTest(300, 175), kHandleRightEdge);
    EXPECT_EQ(figure->HitTest(100, 175), kHandleLeftEdge);
    EXPECT_EQ(figure->HitTest(200, 250), kHandleBottomEdge);
    EXPECT_EQ(figure->HitTest(200, 110), kHandleTopEdge); // hangs under the edge
    DragHandle(*figure, kHandleRightEdge, {300, 175}, {180, 175});
    // The drawing now ends at x 175, which leaves the old origin at 200 outside. The new one is
    // 100 + 80 / 2 = 140, with the unit point 20 px from it.
    EXPECT_EQ(figure->GetBounds(), QRect(100, 100, 80, 150));
    EXPECT_EQ(figure->GetOrigin(), QPoint(140, 175)) << "back to the middle once outside";
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(160, 175));
    // No narrower than 70.
    DragHandle(*figure, kHandleRightEdge, {180, 175}, {170, 175});
    // A right edge at 170 would make the width exactly 70, and that is already refused: the edge
    // stays put.
    EXPECT_EQ(figure->GetBounds().width(), 80);
    DragHandle(*figure, kHandleLeftEdge, {100, 175}, {90, 175});
    EXPECT_EQ(figure->GetBounds(), QRect(90, 100, 90, 150));
    DragHandle(*figure, kHandleTopEdge, {135, 110}, {135, 130});
    // The handle is 10 px below the edge, but the edge moves by the drag's 20 px, not to the
    // pointer: 100 becomes 120, and the bottom stays at 250.
    EXPECT_EQ(figure->GetBounds(), QRect(90, 120, 90, 130));
    DragHandle(*figure, kHandleBottomEdge, {135, 250}, {135, 200});
    EXPECT_EQ(figure->GetBounds(), QRect(90, 120, 90, 80));
    // The middle is now (135, 160), yet the origin has not followed: it is still inside the
    // drawing, and only an origin left outside is centred again.
    EXPECT_EQ(figure->GetOrigin(), QPoint(140, 175));

    // A locked figure shows and takes no handles of its own.
    EXPECT_EQ(figure->HitTest(140, 175), kHandleOrigin);
    figure->SetLocked(1);
    EXPECT_EQ(figure->HitTest(140, 175), kHandleInside);
}

TEST(PenNode_MathsFigure, ThreeDimensionalAxesHaveAnObliqueZAxisAsLongAsTheRoomAllows)
{
    const auto figure = Figure(kMathsAxes3D);
    const std::vector<QLineF> pieces = Pieces(Built(*figure));
    // The z axis: 70 px down and left (the room below the origin), ticks every 28 px along it.
    for (const QLineF& line : {QLineF(200, 175, 130, 245), QLineF(130, 245, 130, 237), QLineF(130, 245, 138, 245),
                               QLineF(172, 203, 180, 211), QLineF(144, 231, 152, 239),
                               QLineF(200, 175, 295, 175), QLineF(200, 105, 200, 175),
                               QLineF(240, 177, 240, 185), QLineF(202, 135, 210, 135)})
        EXPECT_TRUE(HasPiece(pieces, line.p1(), line.p2())) << line.x1() << "," << line.y1();
    // Three pieces for each axis with its arrowhead make 9, and the ticks add two on x, one on y
    // and two on z. A third z tick would be 84 px out, past the axis end at 70.
    EXPECT_EQ(pieces.size(), 14u);

    // Near the bottom-left corner the z axis is short: the smaller room, here 15 px below.
    DragHandle(*figure, kHandleOrigin, {200, 175}, {130, 230});
    const std::vector<QLineF> cornered = Pieces(Built(*figure));
    // To the left there are 130 - 105 = 25 px, so the 15 px below decide: the end is (130 - 15,
    // 230 + 15).
    EXPECT_TRUE(HasPiece(cornered, {130, 230}, {115, 245}));
}

TEST(PenNode_MathsFigure, WavesAreOnePeriodWithoutPointHandles)
{
    for (int kind : {kMathsWaveUp, kMathsWaveDown}) {
        SCOPED_TRACE(kind);
        const auto wave = Figure(kind);
        EXPECT_EQ(wave->GetOrigin(), QPoint(0, 0));
        EXPECT_EQ(wave->GetUnitPoint(), QPoint(0, 0));
        EXPECT_EQ(wave->HitTest(200, 175), kHandleInside);
        const QPainterPath path = Built(*wave);
        // One move and two cubic curves of three points each: 1 + 3 + 3.
        ASSERT_EQ(path.elementCount(), 7);
        // y grows downwards, so the wave that starts upwards has its first control points at the
        // top, 105.
        const double first = kind == kMathsWaveUp ? 105 : 245, second = kind == kMathsWaveUp ? 245 : 105;
        const std::vector<QPointF> want = {{105, 175}, {128, first}, {177, first}, {200, 175},
                                           {223, second}, {272, second}, {295, 175}};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(QPointF(path.elementAt(i)), want[size_t(i)]) << i;
    }
    // An unknown kind draws nothing at all.
    EXPECT_TRUE(Built(*Figure(7)).isEmpty());
    EXPECT_TRUE(Built(*Figure(-1)).isEmpty());
}

TEST(PenNode_MathsFigure, RecordMatchesTheHandMadeBytes)
{
    // The bounds are stored as corner and size, low byte first: 64 is 100, C8 is 200, 96 is 150.
    // The last sixteen bytes are the origin (200, 175) and the unit point (240, 175).
    const QByteArray bytes = CommonRecord("10 00 00 00", "64 00 00 00 64 00 00 00 C8 00 00 00 96 00 00 00",
                                          "FF 00 A0 00", "1.000000", {})
        + HexBytes("00 00 00 00 00 00 00 00 00") + HexBytes("C8 00 00 00 AF 00 00 00 F0 00 00 00 AF 00 00 00");
    const auto read = ReadRecord<PenNode_MathsFigure>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetOrigin(), QPoint(200, 175));
    EXPECT_EQ(read->GetUnitPoint(), QPoint(240, 175));
    EXPECT_EQ(Saved(*read), bytes);

    ScopedFakeTick tick(1000);
    const auto made = Figure(kMathsAxes);
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);
    EXPECT_TRUE(made->IsEqual(*read));
    // One byte short, the unit point's y is incomplete, and the whole record has to be refused.
    EXPECT_FALSE(ReadRecord<PenNode_MathsFigure>(bytes.left(bytes.size() - 1)));

    // Each of its own fields is an edit the comparison sees.
    auto moved = made->Clone();
    DragHandle(*moved, kHandleOrigin, {200, 175}, {190, 170});
    EXPECT_FALSE(made->IsEqual(*moved));
    auto unit = made->Clone();
    DragHandle(*unit, kHandleUnitPoint, {240, 175}, {260, 175});
    EXPECT_FALSE(made->IsEqual(*unit));
    auto wider = made->Clone();
    // The origin and the unit point stay inside the wider drawing, so the bounds alone make the
    // difference.
    DragHandle(*wider, kHandleRightEdge, {300, 175}, {320, 175});
    EXPECT_FALSE(made->IsEqual(*wider));
    auto other = made->Clone();
    other->SetProperty(kPropertyKind, {int32_t(kMathsWaveUp)});
    EXPECT_FALSE(made->IsEqual(*other));
}

TEST(PenNode_MathsFigure, AFigureFarBeyondTheBoardStillDrawsAFewTicksAndEnds)
{
    for (QRect bounds : {QRect(0, 0, 2000000000, 2000000000), QRect(2147482000, -2147483000, 600, 300)}) {
        for (int kind : {kMathsAxes, kMathsAxes3D}) {
            const auto figure = Figure(kind, bounds);
            // Going through a record shows that such bounds are also survived when they are read,
            // not just when they are set.
            const auto read = ReadRecord<PenNode_MathsFigure>(Saved(*figure));
            ASSERT_TRUE(read);
            const QPainterPath path = Built(*read);
            EXPECT_TRUE(AllFinite(path));
            // At 40 px a tick, an axis of 2,000,000,000 px would need 50 million of them, so the
            // number must be capped for the drawing to end.
            EXPECT_LE(Pieces(path).size(), 5u * 1000 + 10);
            // The picture is not looked at; the call only has to return.
            Rendered(*read);
        }
    }
}

TEST(PenNode_MathsFigure, IsDraggedOutByItsToolAndItsOriginDraggedAsAnUndoStep)
{
    // Declared before the board, so it is destroyed after it and the board never outlives the fake
    // clock.
    ScopedFakeTick tick;
    MathsBoard b;
    b.board.SetColor(kGreen);
    b.board.SetMathsFigureTool(kMathsAxes3D);
    EXPECT_EQ(b.board.GetTool(), kTypeMathsFigure);
    b.Drag(kTypeMathsFigure, {100, 100}, {300, 250});
    const auto* figure = dynamic_cast<const PenNode_MathsFigure*>(b.First());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->GetKind(), kMathsAxes3D);
    EXPECT_EQ(figure->GetColor(), kGreen);
    EXPECT_EQ(figure->GetBounds(), QRect(100, 100, 200, 150));
    EXPECT_EQ(figure->GetOrigin(), QPoint(200, 175));

    const int64_t steps = b.board.GetUndoRing().GetPos();
    b.Drag(kToolSelect, {200, 175}, {170, 200});
    // Fetched again instead of reusing the pointer, so the test also holds where an edit replaces
    // the object on the page.
    figure = dynamic_cast<const PenNode_MathsFigure*>(b.First());
    EXPECT_EQ(figure->GetOrigin(), QPoint(170, 200));
    EXPECT_EQ(figure->GetUnitPoint(), QPoint(240, 200));
    EXPECT_EQ(b.board.GetUndoRing().GetPos(), steps + 1);
    b.board.Undo();
    EXPECT_EQ(dynamic_cast<const PenNode_MathsFigure*>(b.First())->GetOrigin(), QPoint(200, 175));
}
