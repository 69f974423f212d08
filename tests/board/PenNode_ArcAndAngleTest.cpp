/*
 * Checks a figure drawn from a box, a kind and two angles, as an open arc, a closed sector or a
 * bare pair of rays. Arc() sets up the figure through its properties, and OnCircle() gives the
 * pixel where its ink or a handle should be, so drawing, handles and hit tests are measured
 * against the same circle. Angles are in degrees and grow clockwise on screen; the sweep is end
 * minus start and keeps its sign, which decides the direction drawn. The later tests feed angles
 * in by dragging, as properties and from stored records, where a value that is not finite must be
 * refused.
 */
#include "board/PenNode_ArcAndAngle.h"
#include "tests/board/FigureFixtures.h"
#include "platform/Tick.h"

#include <QPainterPath>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF00C000;
constexpr double kPi = 3.14159265358979;

// Over (50, 50, 210, 210): the square (55, 55, 200, 200), centre (155, 155), radius 100.
std::unique_ptr<PenNode_ArcAndAngle> Arc(int kind, QRect bounds = QRect(50, 50, 210, 210))
{
    auto arc = std::make_unique<PenNode_ArcAndAngle>();
    arc->SetColor(kBlack);
    arc->SetProperty(kPropertyKind, {int32_t(kind)});
    // CRect takes right and bottom edges. They are added up here because QRect::right() is x +
    // width - 1: 50 + 210 gives 260, where right() would give 259.
    arc->SetProperty(kPropertyRect,
                     {CRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height())});
    return arc;
}

// The point at that angle (clockwise on screen) on a circle about (155, 155).
QPoint OnCircle(double degrees, double radius = 100)
{
    // Screen y grows downwards, so adding the sine turns clockwise: 90 degrees gives (155, 255),
    // straight below the centre.
    return QPoint(int(std::lround(155 + radius * std::cos(degrees * kPi / 180))),
                  int(std::lround(155 + radius * std::sin(degrees * kPi / 180))));
}

// Looks at the 3 by 3 block around p, since a rounded point can miss a thin line by a pixel.
// Nothing is clipped, so p must lie at least one pixel inside the image.
bool InkedNear(const QImage& image, QPoint p, QRgb colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (IsColour(image.pixel(p.x() + dx, p.y() + dy), colour, 120))
                return true;
    return false;
}

} // namespace

TEST(PenNode_ArcAndAngle, NormalisingTakesOffWholeTurnsInOneStep)
{
    struct Case { float in, out; };
    // A whole turn stays 360 and does not collapse to 0, so 720 gives 360 while 720.5 gives 0.5,
    // and negative angles keep their sign. At 1.0e30 neighbouring floats lie far more than 360
    // apart, so taking off one turn at a time would never change the value.
    const Case cases[] = {
        {30, 30}, {360, 360}, {361, 1}, {720, 360}, {720.5f, 0.5f}, {-90, -90},
        {-360, -360}, {-361, -1}, {-720, -360}, {1.0e30f, std::fmod(1.0e30f, 360.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        float a = c.in;
        PenNode_ArcAndAngle::NormalizeAngle(a);
        EXPECT_FLOAT_EQ(a, c.out);
    }
    PenNode_ArcAndAngle arc;
    EXPECT_EQ(arc.GetSweep(), 90.0f);
    arc.SetAngles(300, 30);
    // 30 - 300 is kept as -270 and not wrapped to the equivalent +90, which would draw the other
    // part of the circle.
    EXPECT_EQ(arc.GetSweep(), -270.0f);
}

TEST(PenNode_ArcAndAngle, ArcsRunClockwiseFromTheStartAngle)
{
    // The default arc: the quarter from 30 to 120 degrees, through 75, clockwise on screen.
    const auto arc = Arc(kArc);
    EXPECT_EQ(arc->GetStartAngle(), 30.0f);
    EXPECT_EQ(arc->GetEndAngle(), 120.0f);
    const QImage image = Rendered(*arc);
    EXPECT_TRUE(InkedNear(image, OnCircle(75), kBlack));
    for (double off : {0.0, 180.0, 270.0})
        EXPECT_FALSE(InkedNear(image, OnCircle(off), kBlack)) << off;
    EXPECT_EQ(arc->GetStartHandleRect(20), CRect(231, 195, 251, 215)); // (241.6, 205) truncated
    const CRect end = arc->GetEndHandleRect(20); // (105, 241.6), 105 possibly a hair under
    EXPECT_NEAR(end.left, 95, 1);
    EXPECT_EQ(end.top, 231);
    EXPECT_EQ(end.Width(), 20);

    // From 300 to 30 the sweep is -270: counter-clockwise, past 180, not past 345.
    arc->SetAngles(300, 30);
    const QImage back = Rendered(*arc);
    EXPECT_TRUE(InkedNear(back, OnCircle(180), kBlack));
    EXPECT_TRUE(InkedNear(back, OnCircle(90), kBlack));
    // 345 lies in the 90-degree gap between 300 and 30 that the backward sweep leaves open.
    EXPECT_FALSE(InkedNear(back, OnCircle(345), kBlack));

    // The handles follow the matrix: the end, now at 30 degrees, moved 10 px right.
    arc->Translate(10, 0);
    EXPECT_EQ(arc->GetEndHandleRect(20), CRect(241, 195, 261, 215));
}

TEST(PenNode_ArcAndAngle, SectorsCloseAndAnglesOpen)
{
    const auto sector = Arc(kSector);
    sector->SetFillColor(kGreen);
    const QImage image = Rendered(*sector);
    EXPECT_TRUE(IsColour(image.pixel(OnCircle(75, 50).x(), OnCircle(75, 50).y()), kGreen));
    // Same half radius, but 200 degrees is outside the 30 to 120 sweep, so the fill must stay
    // within the wedge.
    EXPECT_TRUE(IsColour(image.pixel(OnCircle(200, 50).x(), OnCircle(200, 50).y()), 0xFFFFFFFF, 10));
    EXPECT_TRUE(InkedNear(image, OnCircle(30, 60), kBlack)); // the first radius

    // An angle is its two rays: nothing on the arc between them, and a fill shows nowhere.
    const auto angle = Arc(kAngle);
    angle->SetFillColor(kGreen);
    const QImage rays = Rendered(*angle);
    EXPECT_TRUE(InkedNear(rays, OnCircle(30, 80), kBlack));
    EXPECT_TRUE(InkedNear(rays, OnCircle(120, 80), kBlack));
    EXPECT_FALSE(InkedNear(rays, OnCircle(75, 99), kBlack));
    EXPECT_EQ(ColorShare(rays, QRect(0, 0, 500, 400), kGreen, 40), 0.0);

    // Kinds 3 and above draw nothing and have no angle handles; the frame still works.
    const auto other = Arc(3);
    // An arc in a 5 by 5 box has no room left after the 5-px margin on each side, so its rendering
    // serves as the blank picture to compare with.
    EXPECT_EQ(Rendered(*other), Rendered(*Arc(kArc, QRect(0, 0, 5, 5))));
    EXPECT_EQ(other->GetStartHandleRect(20), CRect());
    EXPECT_EQ(other->HitTest(260, 50), kHandleMenu);
}

TEST(PenNode_ArcAndAngle, TheFigureIsASquareFromTheDraggedCorner)
{
    // A sector is used because its path starts at the centre, which makes element 0 the point to
    // check.
    const auto arc = Arc(kSector, QRect(50, 50, 310, 130));
    QPainterPath path;
    arc->BuildPath(path);
    // BuildPath writes the squared box back into the figure. The width sets the side: 310 wide
    // makes it 310 high, and less the two 5-px margins the circle is 300 across, centred at 50 + 5
    // + 150 = 205.
    EXPECT_EQ(arc->GetBounds(), QRect(50, 50, 310, 310));
    EXPECT_EQ(path.elementAt(0).x, 205); // the centre of the 300-px square
    EXPECT_EQ(path.elementAt(0).y, 205);
    // The width decides here too: 9 px is less than the two margins, so there is no handle despite
    // the height of 300.
    EXPECT_TRUE(Arc(kArc, QRect(50, 50, 9, 300))->GetStartHandleRect(20).IsRectEmpty());
}

TEST(PenNode_ArcAndAngle, SelectedAngleMarksItsVertex)
{
    const auto angle = Arc(kAngle);
    angle->SetState(kStateSelected);
    const QImage image = Rendered(*angle);
    EXPECT_TRUE(InkedNear(image, OnCircle(75, 25), 0xFFFF0000)); // red arc of radius 25
    EXPECT_FALSE(InkedNear(image, OnCircle(200, 25), 0xFFFF0000));
    EXPECT_GT(ColorShare(image, QRect(156, 157, 30, 13), 0xFF0000FF, 120), 0.03); // "90.0"
    // The same strip mirrored to the left of the vertex stays empty, so the label stands only on
    // the right.
    EXPECT_EQ(ColorShare(image, QRect(120, 157, 30, 13), 0xFF0000FF, 120), 0.0);
    // the two 20-px handles on the rays' ends
    EXPECT_TRUE(IsColour(image.pixel(OnCircle(30).x() + 5, OnCircle(30).y()), 0xFFFFFFFF, 10));
    EXPECT_TRUE(IsColour(image.pixel(OnCircle(120).x(), OnCircle(120).y() - 6), 0xFFFFFFFF, 10));

    // An arc shows no mark.
    const auto arc = Arc(kArc);
    arc->SetState(kStateSelected);
    EXPECT_FALSE(InkedNear(Rendered(*arc), OnCircle(75, 25), 0xFFFF0000));
}

TEST(PenNode_ArcAndAngle, HandlesTurnTheirRayToThePointer)
{
    for (int kind : {kArc, kSector, kAngle}) {
        SCOPED_TRACE(kind);
        const auto figure = Arc(kind);
        EXPECT_EQ(figure->HitTest(OnCircle(30).x(), OnCircle(30).y()), kHandleArcStart);
        EXPECT_EQ(figure->HitTest(OnCircle(120).x(), OnCircle(120).y()), kHandleArcEnd);
        // The point is above the centre, outside the 30 to 120 sweep, yet counts as inside: the
        // box answers, not the drawn shape.
        EXPECT_EQ(figure->HitTest(155, 100), kHandleInside);

        // The pointer straight below the centre sets the end to about 90 degrees, wherever
        // the move came from.
        figure->BeginHandle(kHandleArcEnd);
        // No owner is set, so unlike the move and scale drags of PenNode this one changes the
        // figure directly. Only the target point matters; the starting (0, 0) has no influence.
        figure->DragHandle(0, 0, 155, 300);
        EXPECT_NEAR(figure->GetEndAngle(), 90, 1);
        EXPECT_EQ(figure->GetStartAngle(), 30.0f);
        figure->BeginHandle(kHandleArcStart);
        figure->DragHandle(0, 0, 300, 155);
        // The angle must come out near 0 itself; 360 would point the same way but change the
        // sweep.
        EXPECT_NEAR(figure->GetStartAngle(), 0, 1);
    }
    const auto hidden = Arc(kArc);
    hidden->SetState(kStateHidden);
    EXPECT_EQ(hidden->HitTest(OnCircle(30).x(), OnCircle(30).y()), kHandleNone);
}

TEST(PenNode_ArcAndAngle, AnglesComeAsTwoNumbers)
{
    const auto arc = Arc(kArc);
    // A single number is ignored as a whole and does not set the start alone.
    arc->SetProperty(kPropertyAngles, {10.0f});
    EXPECT_EQ(arc->GetStartAngle(), 30.0f);
    arc->SetProperty(kPropertyAngles, {10.0f, 50.0f});
    EXPECT_EQ(arc->GetStartAngle(), 10.0f);
    EXPECT_EQ(arc->GetEndAngle(), 50.0f);
    // Integers are accepted as well as floats.
    arc->SetProperty(kPropertyAngles, {int32_t(-45), int32_t(200)});
    EXPECT_EQ(arc->GetStartAngle(), -45.0f);
    EXPECT_EQ(arc->GetEndAngle(), 200.0f);
    arc->SetProperty(kPropertyAngles, {std::numeric_limits<float>::infinity(), 5.0f});
    EXPECT_EQ(arc->GetStartAngle(), -45.0f);
    // the kind and the rectangle still reach the figure
    arc->SetProperty(kPropertyKind, {int32_t(kSector)});
    EXPECT_EQ(arc->GetKind(), kSector);
}

TEST(PenNode_ArcAndAngle, RecordMatchesTheHandMadeBytes)
{
    // Integers are stored low byte first: 32 is 50 and D2 is 210, the default box of Arc(). The
    // two angles close the record as texts.
    const QByteArray front = CommonRecord("0C 00 00 00", "32 00 00 00 32 00 00 00 D2 00 00 00 D2 00 00 00",
                                          "FF 00 00 00", "2.000000", {})
        + HexBytes("02 00 00 00 00 00 00 00 00");
    const QByteArray bytes = front + StreamText("-45.500000") + StreamText("200.000000");
    const std::unique_ptr<PenNode_ArcAndAngle> read = ReadRecord<PenNode_ArcAndAngle>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), kAngle);
    EXPECT_EQ(read->GetStartAngle(), -45.5f);
    EXPECT_EQ(Saved(*read), bytes);

    // A new object takes its id from the tick, so the tick must be fixed before Arc() runs or the
    // saved bytes would differ.
    ScopedFakeTick tick(1000);
    const auto made = Arc(kAngle);
    made->SetAngles(-45.5f, 200);
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);

    // An angle that is no number fails the record instead of reaching the drawing.
    for (const char* damaged : {"nan", "inf", "-inf"}) {
        // Each bad text is tried in both places, so a check on only one of the angles would be
        // noticed.
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(ReadRecord<PenNode_ArcAndAngle>(front + StreamText(damaged) + StreamText("10.000000")));
        EXPECT_FALSE(ReadRecord<PenNode_ArcAndAngle>(front + StreamText("10.000000") + StreamText(damaged)));
    }
    // A record that ends after the first angle fails too, instead of keeping a default end.
    EXPECT_FALSE(ReadRecord<PenNode_ArcAndAngle>(front + StreamText("10.000000")));
}
