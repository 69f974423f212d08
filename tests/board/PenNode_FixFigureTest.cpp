#include "board/PenNode_FixFigure.h"
#include "tests/board/FigureFixtures.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Tick.h"

#include <QPainterPath>
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGreen = 0xFF00C000;

std::unique_ptr<PenNode_FixFigure> Figure(int kind, QRect bounds, float width = 2)
{
    auto figure = std::make_unique<PenNode_FixFigure>();
    figure->SetColor(kBlack);
    figure->SetWidth(width);
    figure->SetProperty(kPropertyKind, {int32_t(kind)});
    figure->SetProperty(kPropertyRect,
                        {CRect(bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height())});
    return figure;
}

QPainterPath PathOf(PenNode_FixFigure& figure)
{
    QPainterPath path;
    path.moveTo(1, 1); // the builder starts from an empty path whatever it is given
    figure.BuildPath(path);
    return path;
}

QPointF At(const QPainterPath& path, int i)
{
    return QPointF(path.elementAt(i).x, path.elementAt(i).y);
}

// Share of the columns x0..x1 where the ellipse's upper (or lower) edge is inked.
double InkAlongEllipse(const QImage& image, QRectF ellipse, bool upper, int x0, int x1)
{
    const double a = ellipse.width() / 2, b = ellipse.height() / 2;
    const QPointF c = ellipse.center();
    int hit = 0;
    for (int x = x0; x < x1; ++x) {
        const double u = x + 0.5 - c.x();
        const double y = c.y() + (upper ? -1 : 1) * b * std::sqrt(1 - u * u / (a * a));
        hit += IsColour(image.pixel(x, int(y)), kBlack, 120) || IsColour(image.pixel(x, int(y) + (upper ? 1 : -1)), kBlack, 120);
    }
    return double(hit) / (x1 - x0);
}

// Takes only what a subject figure would: its own outline and hooks on the virtual setters.
class DiamondFigure : public PenNode_FixFigure {
public:
    void BuildPath(QPainterPath& path) const override
    {
        path = QPainterPath();
        const QRect r = bounds;
        path.addPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                   QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        path.closeSubpath();
    }
    void SetKind(int value) override
    {
        kindCalls++;
        PenNode_FixFigure::SetKind(value * 10);
    }
    void SetRect(int left, int top, int right, int bottom) override
    {
        rectCalls++;
        PenNode_FixFigure::SetRect(left, top, right + 10, bottom + 10);
    }
    int kindCalls = 0, rectCalls = 0;
};

} // namespace

TEST(PenNode_FixFigure, ShapesStandInsideTheirBounds)
{
    // Too narrow or too low: nothing, whatever the kind.
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(PathOf(*Figure(kind, QRect(50, 50, 9, 200))).isEmpty());
        EXPECT_TRUE(PathOf(*Figure(kind, QRect(50, 50, 200, 9))).isEmpty());
        EXPECT_EQ(PathOf(*Figure(kind, QRect(50, 50, 200, 100))).isEmpty(), kind == 6);
    }

    const auto ellipse = Figure(kFixEllipse, QRect(50, 50, 210, 110));
    EXPECT_EQ(PathOf(*ellipse).boundingRect(), QRectF(55, 55, 200, 100));

    // A circle takes the longer side, from the dragged rectangle's top-left corner.
    const auto circle = Figure(kFixCircle, QRect(50, 50, 310, 110));
    EXPECT_EQ(PathOf(*circle).boundingRect(), QRectF(55, 55, 300, 300));
    EXPECT_EQ(circle->GetBounds(), QRect(50, 50, 310, 310));
    circle->RecalcBounds(); // keeps the rectangle it was given
    EXPECT_EQ(circle->GetBounds(), QRect(50, 50, 310, 310));

    // A rounded rectangle of 200 x 100: straight edges of 80 along the top, 40 down the side.
    const QPainterPath round = PathOf(*Figure(kFixRoundRect, QRect(50, 50, 210, 110)));
    EXPECT_EQ(At(round, 0), QPointF(115, 55));
    EXPECT_EQ(At(round, 1), QPointF(195, 55));
    EXPECT_EQ(At(round, 4), QPointF(255, 85));
    EXPECT_EQ(At(round, 5), QPointF(255, 125));

    // A cube of pen width 2: its hidden edges are dashes 6 long every 12 px, each its own
    // closed figure, down from (L + w / 4, T).
    const QPainterPath cube = PathOf(*Figure(kFixCube, QRect(50, 50, 210, 110)));
    EXPECT_EQ(At(cube, 0), QPointF(105, 55));
    EXPECT_EQ(At(cube, 1), QPointF(105, 61));
    EXPECT_EQ(cube.elementAt(3).type, QPainterPath::MoveToElement);
    EXPECT_EQ(At(cube, 3), QPointF(105, 67));
}

TEST(PenNode_FixFigure, SolidsDashTheirFarHalves)
{
    // Cylinder in (55, 55)-(355, 455): top ellipse (55, 55, 300, 100) solid, bottom ellipse
    // (55, 355, 300, 100) dashed along its far (upper) half and solid along the near half.
    const auto cylinder = Figure(kFixCylinder, QRect(50, 50, 310, 410));
    const QImage image = Rendered(*cylinder, QSize(500, 500));
    EXPECT_GT(InkAlongEllipse(image, QRectF(55, 55, 300, 100), true, 85, 325), 0.97);
    EXPECT_GT(InkAlongEllipse(image, QRectF(55, 55, 300, 100), false, 85, 325), 0.97);
    const double far = InkAlongEllipse(image, QRectF(55, 355, 300, 100), true, 85, 325);
    EXPECT_GT(far, 0.35);
    EXPECT_LT(far, 0.75);
    EXPECT_GT(InkAlongEllipse(image, QRectF(55, 355, 300, 100), false, 85, 325), 0.97);
    // the sides stand apart: nothing crosses the body
    EXPECT_TRUE(IsColour(image.pixel(205, 255), kWhite, 10));
    EXPECT_TRUE(IsColour(image.pixel(55, 250), kBlack, 120));
    EXPECT_TRUE(IsColour(image.pixel(354, 250), kBlack, 120));

    const auto cone = Figure(kFixCone, QRect(50, 50, 310, 410));
    const QImage coneImage = Rendered(*cone, QSize(500, 500));
    EXPECT_TRUE(IsColour(coneImage.pixel(205, 56), kBlack, 120)); // the apex
    EXPECT_GT(InkAlongEllipse(coneImage, QRectF(55, 355, 300, 100), false, 85, 325), 0.97);
}

TEST(PenNode_FixFigure, DashLoopsEndForAnyPenAndEveryPointIsANumber)
{
    // A hair-thin or zero pen would make a dash step of 0; the step stays at least 1 px and
    // the ellipse's ends, where the root of a tiny negative would appear, stay on the axis.
    for (float width : {0.0f, 0.1f, 0.3f, 1.0f, 3.7f}) {
        for (int kind : {kFixCube, kFixCone, kFixCylinder}) {
            for (QRect r : {QRect(0, 0, 310, 110), QRect(3, 7, 11, 13), QRect(1, 1, 10, 10), QRect(0, 0, 333, 97)}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(width).arg(kind).arg(r.width()).toStdString());
                const QPainterPath path = PathOf(*Figure(kind, r, width));
                EXPECT_LT(path.elementCount(), 20000);
                for (int i = 0; i < path.elementCount(); ++i)
                    ASSERT_TRUE(std::isfinite(path.elementAt(i).x) && std::isfinite(path.elementAt(i).y)) << i;
            }
        }
    }
    QPainterPath half;
    PenNode_FixFigure::AddHalfDashedEllipse(half, 0, 0, 300, 100, 0);
    EXPECT_GT(half.elementCount(), 0);
    EXPECT_EQ(At(half, 0), QPointF(0, 50));

    // The dashes of a board-sized figure keep the pen's step; a cone of a damaged document
    // a billion pixels wide once asked for a billion pieces and gigabytes.
    QPainterPath wide, huge;
    PenNode_FixFigure::AddHalfDashedEllipse(wide, 0, 0, 4000, 100, 10);
    const int piece = 3; // move, line, close
    EXPECT_NEAR(wide.elementCount(), piece * (400 + 1200), piece);
    PenNode_FixFigure::AddHalfDashedEllipse(huge, -1e9f, 0, 2e9f, 100, 10);
    EXPECT_LE(huge.elementCount(), piece * 4 * 4097);
}

TEST(PenNode_FixFigure, OutlineFirstThenFillsAndSelectionOnTop)
{
    const auto ellipse = Figure(kFixEllipse, QRect(45, 45, 310, 210), 10);
    ellipse->SetFillColor(kGreen);
    const QImage image = Rendered(*ellipse);
    // The outline is 10 px wide about x = 50; the fill covers its inner half.
    EXPECT_TRUE(IsColour(image.pixel(47, 150), kBlack));
    EXPECT_TRUE(IsColour(image.pixel(52, 150), kGreen));
    EXPECT_TRUE(IsColour(image.pixel(200, 150), kGreen));
    EXPECT_TRUE(IsColour(image.pixel(43, 150), kWhite, 10));

    ellipse->SetState(kStateSelected);
    const QImage selected = Rendered(*ellipse);
    EXPECT_TRUE(IsColour(selected.pixel(355, 252), kWhite, 10)); // scale handle over the figure
    ellipse->SetState(kStateHidden);
    EXPECT_EQ(Rendered(*ellipse), Rendered(*Figure(kFixEllipse, QRect(0, 0, 0, 0))));

    // A rectangle given right-to-left has a negative width and draws nothing.
    const auto backwards = Figure(kFixEllipse, QRect(0, 0, 0, 0));
    backwards->SetProperty(kPropertyRect, {CRect(100, 100, 50, 80)});
    EXPECT_EQ(backwards->GetBounds().width(), -50);
    EXPECT_TRUE(PathOf(*backwards).isEmpty());
}

TEST(PenNode_FixFigure, RecordMatchesTheHandMadeBytes)
{
    // A cylinder in (50, 60, 200, 100), opaque black, width 2, fill 0x80112233, no picture.
    const QByteArray bytes = CommonRecord("0B 00 00 00", "32 00 00 00 3C 00 00 00 C8 00 00 00 64 00 00 00",
                                          "FF 00 00 00", "2.000000", {})
        + HexBytes("05 00 00 00 80 11 22 33 00");
    const std::unique_ptr<PenNode_FixFigure> read = ReadRecord<PenNode_FixFigure>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), kFixCylinder);
    EXPECT_EQ(read->GetFillColor(), 0x80112233u);
    EXPECT_EQ(Saved(*read), bytes);

    ScopedFakeTick tick(1000);
    const auto made = Figure(kFixCylinder, QRect(50, 60, 200, 100));
    made->SetFillColor(0x80112233);
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);
    EXPECT_FALSE(ReadRecord<PenNode_FixFigure>(bytes.left(bytes.size() - 1)));
}

TEST(PenNode_FixFigure, ImportsAnSvgEllipseAsAWhiteEllipse)
{
    CXmlNodeWrapper element(SvgElement("svg:ellipse", {{"cx", "200"}, {"cy", "150"}, {"rx", "50"}, {"ry", "30"}}));
    PenNode_FixFigure ellipse;
    ellipse.SetKind(kFixCube);
    ellipse.ImportSvgElement(element);
    EXPECT_EQ(ellipse.GetBounds(), QRect(150, 120, 100, 60));
    EXPECT_EQ(ellipse.GetKind(), kFixEllipse);
    EXPECT_EQ(ellipse.GetColor(), 0x00000000u);
    EXPECT_EQ(ellipse.GetFillColor(), 0xFFFFFFFFu);

    CXmlNodeWrapper styled(SvgElement("svg:ellipse", {{"stroke", "#0000FF"}, {"stroke-width", "2.5"},
                                                      {"fill", "#00FF00"}, {"cx", "-99999999999"}, {"rx", "10"}}));
    PenNode_FixFigure other;
    other.ImportSvgElement(styled);
    EXPECT_EQ(other.GetColor(), 0xFF0000FFu);
    EXPECT_EQ(other.GetWidth(), 2.5f);
    EXPECT_EQ(other.GetFillColor(), 0xFF00FF00u);
    EXPECT_EQ(other.GetBounds(), QRect(-1000010, 0, 20, 0));
}

TEST(PenNode_FixFigure, SubclassesGetDrawingFillsAndHitsFromTheirPathAlone)
{
    DiamondFigure diamond;
    diamond.SetColor(kBlack);
    diamond.SetProperty(kPropertyKind, {int32_t(3)});
    diamond.SetProperty(kPropertyRect, {CRect(100, 100, 290, 290)});
    EXPECT_EQ(diamond.kindCalls, 1);
    EXPECT_EQ(diamond.rectCalls, 1);
    EXPECT_EQ(diamond.GetKind(), 30);
    EXPECT_EQ(diamond.GetBounds(), QRect(100, 100, 200, 200));

    diamond.SetFillColor(kGreen);
    const QImage image = Rendered(diamond);
    EXPECT_TRUE(IsColour(image.pixel(200, 200), kGreen));
    EXPECT_TRUE(IsColour(image.pixel(110, 110), kWhite, 10));
    EXPECT_EQ(diamond.HitTest(110, 110), kHandleInside); // the frame, not the outline
    EXPECT_EQ(diamond.HitTest(299, 299), kHandleScale);

    DataStream s;
    diamond.Save(s);
    DataStream in(s.GetData(), s.GetSize());
    DiamondFigure back;
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetKind(), 30);
    EXPECT_EQ(back.GetFillColor(), uint32_t(kGreen));
    EXPECT_EQ(back.kindCalls, 0); // reading sets the field, not through the hook
}
