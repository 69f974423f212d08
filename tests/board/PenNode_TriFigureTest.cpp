#include "board/PenNode_TriFigure.h"
#include "tests/board/FigureFixtures.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/SvgParse.h"
#include "platform/Tick.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF00C000;
constexpr double kPi = 3.14159265358979;

std::vector<QPointF> Vertices(const PenNode& figure)
{
    std::vector<QPointF> out;
    for (const PointNode& p : figure.GetPoints())
        out.push_back(p.ToPointF());
    return out;
}

std::unique_ptr<PenNode_TriFigure> Figure(int kind, QRect r, uint32_t colour = kBlack)
{
    auto figure = std::make_unique<PenNode_TriFigure>();
    figure->SetColor(colour);
    figure->SetProperty(kPropertyKind, {int32_t(kind)});
    figure->SetProperty(kPropertyRect, {CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height())});
    return figure;
}

// Share of the points of a circle (every degree over [from, to)) that fall on ink.
double InkOnCircle(const QImage& image, QPointF centre, double radius, int from, int to)
{
    int hit = 0, all = 0;
    for (int a = from; a < to; ++a, ++all) {
        const QPointF p = centre + QPointF(std::cos(a * kPi / 180), std::sin(a * kPi / 180)) * radius;
        hit += IsColour(image.pixel(int(p.x()), int(p.y())), kBlack, 120);
    }
    return double(hit) / all;
}

} // namespace

TEST(PenNode_TriFigure, KindsMakeTheirVerticesInTheDraggedRectangle)
{
    // Dragged from (100, 100) to (300, 200): w 200, h 100.
    struct Case { int kind; std::vector<QPointF> vertices; };
    const Case cases[] = {
        {0, {{200, 100}, {300, 200}, {100, 200}}},
        {1, {{100, 100}, {300, 200}, {100, 200}}},
        {2, {{100, 100}, {300, 100}, {300, 200}, {100, 200}}},
        {6, {{200, 100}, {300, 150}, {200, 200}, {100, 150}}},
        {7, {{100, 125}, {250, 125}, {250, 100}, {300, 150}, {250, 200}, {250, 175}, {100, 175}}},
        {8, {{100, 150}, {150, 100}, {150, 125}, {250, 125}, {250, 100}, {300, 150}, {250, 200}, {250, 175},
             {150, 175}, {150, 200}}},
        {9, {{166, 100}, {300, 100}, {234, 200}, {100, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto figure = Figure(c.kind, QRect(100, 100, 200, 100));
        EXPECT_EQ(Vertices(*figure), c.vertices);
        EXPECT_EQ(figure->GetBounds(), QRect(100, 100, 200, 100));
        figure->RecalcBounds();
        EXPECT_EQ(figure->GetBounds().topLeft(), QPoint(90, 90));
    }

    // Star, pentagon and hexagon stand on a circle in the 200 x 200 square over the corner.
    for (int kind : {3, 4, 5}) {
        SCOPED_TRACE(kind);
        const auto figure = Figure(kind, QRect(100, 100, 200, 100));
        EXPECT_EQ(figure->GetBounds(), QRect(100, 100, 210, 210));
        const std::vector<QPointF> v = Vertices(*figure);
        ASSERT_EQ(v.size(), kind == 5 ? 6u : 5u);
        for (const QPointF& p : v)
            EXPECT_NEAR(std::hypot(p.x() - 200, p.y() - 200), 100, 1.5);
    }
    const std::vector<QPointF> star = Vertices(*Figure(3, QRect(100, 100, 200, 100)));
    const std::vector<QPointF> pentagon = Vertices(*Figure(4, QRect(100, 100, 200, 100)));
    const std::vector<QPointF> hexagon = Vertices(*Figure(5, QRect(100, 100, 200, 100)));
    EXPECT_EQ(star[1], QPointF(199, 100)); // the star's whole-pixel top comes second
    EXPECT_NEAR(pentagon[0].x(), 200, 0.1);
    EXPECT_NEAR(pentagon[0].y(), 100, 0.1);
    EXPECT_NEAR(pentagon[1].x(), 295, 1); // then clockwise on screen
    EXPECT_NEAR(hexagon[0].x(), 300, 0.1);
    EXPECT_NEAR(hexagon[1].y(), 286.6, 0.5);
    // star: lower left, top, lower right, upper left, upper right
    EXPECT_LT(star[0].x(), 200);
    EXPECT_GT(star[0].y(), 200);
    EXPECT_GT(star[2].x(), 200);
    EXPECT_GT(star[2].y(), 200);
    EXPECT_LT(star[3].x(), 200);
    EXPECT_GT(star[4].x(), 200);

    // A kind outside the table keeps the vertices it has.
    const auto figure = Figure(2, QRect(10, 10, 50, 50));
    figure->SetKind(10);
    figure->MakePolygon(0, 0, 400, 400);
    EXPECT_EQ(Vertices(*figure), (std::vector<QPointF>{{10, 10}, {60, 10}, {60, 60}, {10, 60}}));
}

TEST(PenNode_TriFigure, OutlineThenFillsAndTheStarKeepsItsCentreOpen)
{
    const auto star = Figure(3, QRect(100, 50, 300, 300));
    star->SetFillColor(kGreen);
    const QImage image = Rendered(*star);
    EXPECT_TRUE(IsColour(image.pixel(250, 90), kGreen)); // the top point
    EXPECT_TRUE(IsColour(image.pixel(250, 205), 0xFFFFFFFF, 10)); // the central pentagon
    EXPECT_TRUE(IsColour(image.pixel(20, 20), 0xFFFFFFFF, 10));

    // The fill covers the inner half of a wide outline.
    const auto rectangle = Figure(2, QRect(100, 100, 200, 100));
    rectangle->SetWidth(10);
    rectangle->SetFillColor(kGreen);
    const QImage filled = Rendered(*rectangle);
    EXPECT_TRUE(IsColour(filled.pixel(97, 150), kBlack));
    EXPECT_TRUE(IsColour(filled.pixel(102, 150), kGreen));
    EXPECT_TRUE(IsColour(filled.pixel(200, 150), kGreen));
}

TEST(PenNode_TriFigure, TrianglesShowTheirCirclesOnRequest)
{
    // Right triangle (100, 100), (300, 300), (100, 300): its incircle has radius 58.6 about
    // (158.6, 241.4); its circumcircle has radius 141.4 about the middle of the long side.
    const QPointF inCentre(158.58, 241.42), outCentre(200, 200);
    struct Case { int kind; uint32_t flags; bool inCircle, outCircle; };
    const Case cases[] = {
        {1, 0, false, false},
        {1, kFlagIncircle, true, false},
        {1, kFlagCircumcircle, false, true},
        {1, kFlagIncircle | kFlagCircumcircle, true, true},
        {2, kFlagIncircle | kFlagCircumcircle, false, false}, // a rectangle has none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags + 10 * c.kind);
        const auto figure = Figure(c.kind, QRect(100, 100, 200, 200));
        figure->SetFlags(c.flags);
        const QImage image = Rendered(*figure);
        // Dashed: much of the circle is drawn, not all of it. The incircle is looked at away
        // from where it touches the sides, the circumcircle outside the triangle.
        const double in = (InkOnCircle(image, inCentre, 58.58, 0, 60) + InkOnCircle(image, inCentre, 58.58, 200, 290)) / 2;
        const double out = InkOnCircle(image, outCentre, 141.42, 280, 350);
        for (auto [share, shown] : {std::pair(in, c.inCircle), std::pair(out, c.outCircle)}) {
            if (shown) {
                EXPECT_GT(share, 0.45);
                EXPECT_LT(share, 0.9);
            } else {
                EXPECT_LT(share, 0.1);
            }
        }
    }
}

TEST(PenNode_TriFigure, DegenerateTrianglesSkipTheirAnglesAndCircles)
{
    // Collinear vertices, and a side of no length: neither circle exists and no angle is
    // written, while the sides keep their lengths.
    struct Case { const char* what; int vertex; float dx, dy; };
    const Case cases[] = {
        {"flat", 0, 0, 200},       // (200, 300) lies on the base
        {"no side", 0, -100, 200}, // onto vertex 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto triangle = Figure(0, QRect(100, 100, 200, 200));
        triangle->MoveVertex(c.vertex, c.dx, c.dy);
        triangle->SetFlags(kFlagIncircle | kFlagCircumcircle);
        triangle->SetState(kStateSelected);
        for (int i = 0; i < 3; ++i) {
            float angle = -1, side = 0;
            QPointF at, middle;
            EXPECT_FALSE(triangle->GetVertexLabels(i, angle, at, side, middle));
            EXPECT_EQ(angle, 0.0f);
            EXPECT_EQ(at, triangle->GetPoints()[i].ToPointF());
        }
        const QImage image = Rendered(*triangle); // no division by zero on the way
        EXPECT_TRUE(IsColour(image.pixel(200, 150), 0xFFFFFFFF, 10));
    }
}

TEST(PenNode_TriFigure, SelectedFigureLabelsAnglesAndQuarterSides)
{
    const auto triangle = Figure(1, QRect(100, 100, 200, 200));
    struct Case { int vertex; float angle, side; QPointF middle; };
    const Case cases[] = {
        {0, 45, 282.8427f, {200, 200}},
        {1, 45, 200, {200, 300}},
        {2, 90, 200, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        float angle = 0, side = 0;
        QPointF at, middle;
        EXPECT_TRUE(triangle->GetVertexLabels(c.vertex, angle, at, side, middle));
        EXPECT_NEAR(angle, c.angle, 0.01);
        EXPECT_NEAR(side, c.side, 0.01);
        EXPECT_EQ(middle, c.middle);
    }
    float angle = 1, side = 1;
    QPointF at(1, 1), middle(1, 1);
    EXPECT_FALSE(triangle->GetVertexLabels(3, angle, at, side, middle));
    EXPECT_EQ(side, 0.0f);
    EXPECT_EQ(middle, QPointF(0, 0));

    // A 400 px side is labelled 100; the labels and vertex handles show when selected.
    const auto rectangle = Figure(2, QRect(50, 50, 400, 200));
    rectangle->SetState(kStateSelected);
    const QImage image = Rendered(*rectangle);
    EXPECT_GT(ColorShare(image, QRect(251, 52, 24, 14), 0xFF0000FF, 120), 0.05); // "100" at the top side's middle
    EXPECT_GT(ColorShare(image, QRect(459, 253, 7, 10), 0xFF0000FF, 120), 0.05); // "90" right of a corner's handle
    EXPECT_GT(ColorShare(image, QRect(451, 151, 16, 14), 0xFF0000FF, 120), 0.05); // "50" on the right side
    EXPECT_EQ(ColorShare(image, QRect(420, 151, 25, 14), 0xFF0000FF, 120), 0.0);
    EXPECT_TRUE(IsColour(image.pixel(446, 246), 0xFFFFFFFF, 10)); // inside a vertex handle
}

TEST(PenNode_TriFigure, VertexHandlesMoveOneVertex)
{
    const auto triangle = Figure(0, QRect(100, 100, 200, 200));
    triangle->RecalcBounds();
    EXPECT_EQ(triangle->HitTest(200, 100), 100);
    EXPECT_EQ(triangle->HitTest(107, 293), 102);
    EXPECT_EQ(triangle->GetVertexHandleRect(1, 16), CRect(292, 292, 308, 308));
    EXPECT_EQ(triangle->HitTest(200, 250), kHandleInside);
    triangle->BeginHandle(102);
    triangle->DragHandle(100, 300, 60, 320);
    EXPECT_EQ(Vertices(*triangle), (std::vector<QPointF>{{200, 100}, {300, 300}, {60, 320}}));
    EXPECT_EQ(triangle->GetBounds(), QRect(50, 90, 260, 240));
    triangle->MoveVertex(3, 5, 5);
    triangle->MoveVertex(-1, 5, 5);
    EXPECT_EQ(Vertices(*triangle)[0], QPointF(200, 100));
}

TEST(PenNode_TriFigure, RecordMatchesTheHandMadeBytes)
{
    // A green rhombus of width 2 with vertices (10, 20) and (30.5, 40), kind 6, an opaque
    // blue fill and no picture.
    const QByteArray bytes = CommonRecord("0A 00 00 00", "0A 00 00 00 14 00 00 00 14 00 00 00 14 00 00 00",
                                          "FF 00 FF 00", "2.000000",
                                          {PointBytes("1000", "10.000000", "20.000000"),
                                           PointBytes("1000", "30.500000", "40.000000")})
        + HexBytes("06 00 00 00 FF 00 00 FF 00");
    const std::unique_ptr<PenNode_TriFigure> read = ReadRecord<PenNode_TriFigure>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), 6);
    EXPECT_EQ(read->GetFillColor(), 0xFF0000FFu);
    EXPECT_EQ(Saved(*read), bytes);

    ScopedFakeTick tick(1000);
    PenNode_TriFigure made;
    made.SetColor(0xFF00FF00);
    made.SetKind(6);
    made.SetFillColor(0xFF0000FF);
    const QPointF v[] = {{10, 20}, {30.5, 40}};
    made.SetPoints(v);
    made.SetRect(10, 20, 30, 40);
    EXPECT_EQ(Saved(made), bytes);

    // With a picture: the PNG follows its flag byte and reads back as the same pixels.
    QImage tile(4, 3, QImage::Format_ARGB32);
    tile.fill(0xFFFF8000);
    made.SetFillImage(tile);
    const QByteArray withPicture = Saved(made);
    EXPECT_EQ(withPicture.mid(bytes.size() - 1, 1), HexBytes("01"));
    const std::unique_ptr<PenNode_TriFigure> back = ReadRecord<PenNode_TriFigure>(withPicture);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->GetFillImage());
    EXPECT_EQ(back->GetFillImage()->convertToFormat(QImage::Format_ARGB32), tile);
    EXPECT_EQ(Saved(*back->Clone()), withPicture);
    EXPECT_FALSE(ReadRecord<PenNode_TriFigure>(bytes.left(bytes.size() - 1)));
}

TEST(PenNode_TriFigure, ImportsAnSvgRectAsAWhiteRectangle)
{
    CXmlNodeWrapper element(SvgElement("svg:rect", {{"x", "10"}, {"y", "20"}, {"width", "100"}, {"height", "50"}}));
    PenNode_TriFigure rect;
    rect.SetKind(4);
    rect.ImportSvgElement(element);
    EXPECT_EQ(rect.GetKind(), 2);
    EXPECT_EQ(rect.GetColor(), 0x00000000u);
    EXPECT_EQ(rect.GetFillColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Vertices(rect), (std::vector<QPointF>{{10, 20}, {110, 20}, {110, 70}, {10, 70}}));

    CXmlNodeWrapper styled(SvgElement("svg:rect", {{"stroke", "#FF0000"}, {"stroke-width", "inf"}, {"fill", "#80112233"},
                                                   {"width", "99999999999"}, {"height", "40"}}));
    PenNode_TriFigure other;
    other.ImportSvgElement(styled);
    EXPECT_EQ(other.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(other.GetWidth(), 2.0f); // not a number to draw or store
    EXPECT_EQ(other.GetFillColor(), 0x80112233u);
    EXPECT_EQ(other.GetBounds(), QRect(0, 0, kMaxSvgCoordinate, 40));
}
