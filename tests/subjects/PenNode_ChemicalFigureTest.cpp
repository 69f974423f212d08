#include "subjects/PenNode_ChemicalFigure.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/ToolHandler.h"
#include "platform/Gfx.h"
#include "platform/Tick.h"
#include "subjects/ChemicalDrawings.h"
#include "tests/board/FigureFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr int kFigureLeft = 20, kFigureTop = 20;

// A figure of the kind dragged out over the rectangle, in black.
std::unique_ptr<PenNode_ChemicalFigure> Apparatus(int kind, const CRect& r, float width = 1.0f)
{
    auto figure = std::make_unique<PenNode_ChemicalFigure>();
    figure->SetColor(kBlack);
    figure->SetWidth(width);
    figure->SetProperty(kPropertyKind, {int32_t(kind)});
    figure->SetProperty(kPropertyRect, {r});
    return figure;
}

bool Dark(QRgb c)
{
    return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

bool Faint(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) > 150;
}

// Whether a pixel within `reach` px of p passes the test (or, for every, whether all do).
template <class Test>
bool Around(const QImage& image, QPointF p, int reach, Test test, bool every)
{
    const int x0 = int(std::floor(p.x())), y0 = int(std::floor(p.y()));
    for (int y = y0 - reach; y <= y0 + reach; ++y)
        for (int x = x0 - reach; x <= x0 + reach; ++x) {
            const bool passes = image.valid(x, y) && test(image.pixel(x, y));
            if (passes != every)
                return passes;
        }
    return every;
}

QRgb Blend(QRgb under, QRgb over)
{
    const int a = qAlpha(over);
    const auto mix = [a](int u, int o) { return (o * a + u * (255 - a)) / 255; };
    return qRgb(mix(qRed(under), qRed(over)), mix(qGreen(under), qGreen(over)), mix(qBlue(under), qBlue(over)));
}

const QRgb kLiquidOnWhite = Blend(0xFFFFFFFF, qRgba(0, 200, 150, 80));

bool Liquid(QRgb c)
{
    return std::abs(qRed(c) - qRed(kLiquidOnWhite)) <= 6 && std::abs(qGreen(c) - qGreen(kLiquidOnWhite)) <= 6
        && std::abs(qBlue(c) - qBlue(kLiquidOnWhite)) <= 6;
}

// ---- every kind at the points its drawing gives ----------------------------------------------

// Points are offsets from the working rectangle's top-left corner (L, T), in pixels, for a
// working rectangle of 400 × 400 (kind 29: 600 × 200), worked out from each kind's drawing:
// `on` lie on the outline, `off` well away from every part of it.
struct KindPoints {
    int kind;
    std::vector<QPointF> on;
    std::vector<QPointF> off;
};

const KindPoints kKindPoints[] = {
    // u = 40: wall at u, bottom, lip tip at (w, u/2), inner wall at 1.5u, rim line at u/2;
    // the line at 2u ends on the middle row and the rim line at w - 2u
    {0, {{40, 200}, {200, 400}, {400, 20}, {60, 200}, {200, 20}, {80, 150}}, {{200, 120}, {80, 260}, {330, 20}}},
    // u = 26, f = 80: neck wall at 2f, the side from (2f, u + 50) to (0, h - u), bottom, inner bottom
    {1, {{160, 50}, {80, 225}, {200, 400}, {200, 387}}, {{200, 300}}},
    // u = 20, f = 80, q = 300: neck walls at 2f and 3f, flat bottom, inner bottom line at h - u
    {2, {{160, 60}, {240, 60}, {200, 400}, {200, 380}}, {{200, 250}}},
    // s = 57, q = 300: cone side to (3s, q), stem wall, top edge, rim line from 2u to the middle
    {3, {{85.5, 150}, {171, 350}, {200, 0}, {140, 20}}, {{200, 100}, {300, 20}}},
    // in multiples of H = 400 (width 500): neck side, foot line, base, shoulder line
    {4, {{183, 79.5}, {250, 375}, {250, 400}, {250, 133}}, {{100, 300}}},
    // u = 40: walls, tube bottom, foot; marks from x = u + 2: a 15-px mark on y = 310, none
    // reaching 13 px on y = 335
    {5, {{40, 200}, {200, 360}, {400, 200}, {200, 400}, {44, 300}, {55, 310}}, {{56, 335}, {200, 200}}},
    // u = 40: wall, rim line, highlight at w - u - u/4 down to h - H/5, bottom curve's middle
    {6, {{40, 160}, {200, 20}, {350, 200}, {200, 370}}, {{200, 200}}},
    // stem, its oblique end, the mouth's top edge at 7/30w
    {7, {{220, 375}, {200, 395}, {200, 93.33}}, {{200, 200}}},
    // neck wall, the side arm (40 px) and its end, the body's bottom, the mouth line
    {8, {{180, 100}, {240, 80}, {260, 90}, {200, 400}, {200, 25}}, {{200, 300}}},
    // stem, top of the neck, the stopcock block's top
    {9, {{190, 370}, {205, 105}, {200, 315}}, {{200, 220}}},
    // neck wall, the body's bottom, the inner neck line
    {10, {{180, 120}, {200, 380}, {190, 120}}, {{200, 300}}},
    // plate strip, flange rectangle, the shaft's two edges
    {11, {{40, 200}, {5, 200}, {250, 160}, {250, 240}}, {{250, 200}}},
    // the tube's walls, the tip, the top of the bulb
    {12, {{170, 325}, {230, 325}, {200, 390}, {200, 30}}, {{200, 325}, {200, 150}}},
    // the rod's two sides and the highlight between them
    {13, {{210, 190}, {190, 210}, {191.25, 200}}, {{300, 100}}},
    // tube side, collar sides, the bulb's cap above the rectangle
    {14, {{220, 305}, {270, 170}, {130, 170}, {200, -12.5}}, {{200, 300}}},
    // stopper's top, wall, bottom, inner line
    {15, {{200, 0}, {340, 270}, {200, 400}, {330, 270}}, {{250, 270}}},
    // handle, the cup's bottom below the rectangle, the inner rim
    {16, {{380, 200}, {200, 405}, {200, 382.5}}, {{200, 200}}},
    // the tip of the handle, the scoop's end and its hollow's
    {17, {{340, 20}, {20, 280}, {40, 280}}, {{300, 300}}},
    // the rod at the level's x (200): its top, foot line, right side above and below the
    // level's row; the base plate and a foot
    {18, {{200, 20}, {200, 347}, {210, 100}, {210, 280}, {100, 350}, {10, 380}}, {{100, 200}, {160, 100}}},
    // block's right side, bar's top, stub, the boss's left end
    {19, {{380, 200}, {185, 140}, {10, 200}, {40, 200}}, {{320, 200}}},
    // lower box's top, its line, upper box's bottom
    {20, {{200, 260}, {200, 360}, {200, 220}}, {{200, 300}}},
    // the common base point, the first curve's end, the inner flames' tips
    {21, {{200, 380}, {380, 40}, {200, 140}, {200, 320}}, {{200, 60}}},
    // rim ends, the lip's lowest point, the bowl's middle
    {22, {{100, 240}, {200, 100}, {120, 270}, {181.25, 325}}, {{200, 200}}},
    // the bowl's and the rim's middle
    {23, {{200, 310}, {200, 47.5}, {60, 100}}, {{200, 200}}},
    // tube walls and top, the third long mark (on 1/3h - 50), a short mark's end, the stopcock's
    // knob; no mark on or above 0.15h
    {24, {{160, 100}, {240, 100}, {200, 10}, {175, 83.33}, {168, 63.33}, {255, 279.5}},
     {{175, 118.33}, {175, 58.33}, {166, 55}}},
    // tube top and wall, the fourth long mark, the tip, the valve's narrow side
    {25, {{200, 0}, {160, 100}, {175, 58.33}, {192.5, 346.67}, {180, 235}}, {{175, 33.33}, {200, 350}}},
    // the stem, the funnel's rim, the outlet tube
    {26, {{185, 280}, {200, 10}, {360, 150}}, {{100, 100}}},
    // tip, bottom, end of the highlight
    {27, {{200, 0}, {200, 400}, {200, 360}}, {{200, 200}}},
    // the rectangle's sides, a curve's end on the bottom
    {28, {{0, 200}, {200, 0}, {100, 400}}, {{350, 370}}},
    // the tube's top, a stopper's inner side, the outer and inner tube pieces
    {29, {{300, 10}, {180, 100}, {45, 90}, {217.5, 90}}, {{300, 100}}},
    // the collar, the horn's start and end
    {30, {{20, 40}, {80, 40}, {390, 320}}, {{300, 380}}},
    // joint piece, the tube's two walls along the top and down the right, its closed end
    {31, {{10, 0}, {10, 10}, {200, 3}, {200, 7}, {390, 200}, {386, 200}, {388, 400}}, {{200, 200}}},
    // joint piece in the middle, the left and right walls
    {32, {{200, 0}, {0, 200}, {4, 200}, {390, 200}}, {{200, 200}}},
    // plate edges, the bar's top
    {33, {{10, 120}, {10, 280}, {0, 200}, {200, 160}}, {{200, 200}}},
    // the base point and the three tips
    {34, {{200, 400}, {200, 340}, {200, 240}, {200, 40}}, {{200, 150}}},
    // a long edge and the centre line
    {35, {{80, 200}, {200, 200}}, {{300, 390}}},
    // the box's top and its right side beyond R, the first and the last bump; none further left
    {36, {{250, 70}, {410, 200}, {385, 65}, {215, 65}}, {{205, 64}, {250, 200}}},
};

TEST(PenNode_ChemicalFigure, EveryKindIsDrawnThroughItsPoints)
{
    static_assert(std::size(kKindPoints) == kChemicalKindCount);
    for (const KindPoints& c : kKindPoints) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " (" << ChemicalKindName(c.kind) << ")");
        const int w = c.kind == 29 ? 610 : 410, h = c.kind == 29 ? 210 : 410;
        const auto figure = Apparatus(c.kind, CRect(kFigureLeft, kFigureTop, kFigureLeft + w, kFigureTop + h), 3.0f);
        const QImage image = Rendered(*figure, QSize(560, 480));
        const QPointF origin(kFigureLeft + 5, kFigureTop + 5);
        for (const QPointF& p : c.on)
            EXPECT_TRUE(Around(image, origin + p, 1, Dark, false)) << "on the outline: " << p.x() << ", " << p.y();
        for (const QPointF& p : c.off)
            EXPECT_TRUE(Around(image, origin + p, 2, Faint, true)) << "away from it: " << p.x() << ", " << p.y();
    }
}

// ---- proportions and the level as placed -----------------------------------------------------

struct Dragged {
    const char* what;
    int kind;
    CRect dragged;
    QRect bounds;
    QPoint level;
};

const Dragged kDragged[] = {
    {"a 10 px drag makes 70 x 70, level in the middle", 0, CRect(10, 10, 20, 20), QRect(10, 10, 70, 70), {45, 45}},
    {"right to left is raised to 70 x 70 too", 0, CRect(100, 100, 50, 80), QRect(100, 100, 70, 70), {135, 135}},
    {"flat-bottomed flask: 3W/4 + 2u high", 2, CRect(0, 0, 200, 100), QRect(0, 0, 200, 170), {100, 50}},
    {"funnel: 3W/4 + 2u high, u = W/10", 3, CRect(0, 0, 200, 100), QRect(0, 0, 200, 190), {100, 50}},
    {"lamp: 5H/4 wide, level x held in the middle", 4, CRect(0, 0, 100, 100), QRect(0, 0, 122, 100), {61, 50}},
    {"cylinder: level x right of the lip", 5, CRect(0, 0, 200, 300), QRect(0, 0, 200, 300), {109, 150}},
    {"thistle funnel: at least square", 7, CRect(0, 0, 300, 100), QRect(0, 0, 300, 300), {150, 50}},
    {"medicine spoon: at least half as high", 17, CRect(0, 0, 400, 100), QRect(0, 0, 400, 205), {200, 50}},
    {"iron stand: level y held in the middle", 18, CRect(0, 0, 300, 200), QRect(0, 0, 300, 200), {150, 100}},
    {"flame: square of the height", 21, CRect(0, 0, 300, 200), QRect(0, 0, 200, 200), {150, 100}},
    {"generator: square, level held in the lower half", 26, CRect(0, 0, 300, 200), QRect(0, 0, 200, 200), {100, 100}},
    {"tube: three times as wide as high", 29, CRect(0, 0, 300, 200), QRect(0, 0, 580, 200), {150, 100}},
    {"tube: a wider one stays", 29, CRect(0, 0, 800, 200), QRect(0, 0, 800, 200), {400, 100}},
};

TEST(PenNode_ChemicalFigure, KeepsItsKindsProportionsAndLevel)
{
    for (const Dragged& c : kDragged) {
        SCOPED_TRACE(c.what);
        const auto figure = Apparatus(c.kind, c.dragged);
        EXPECT_EQ(figure->GetBounds(), c.bounds);
        EXPECT_EQ(figure->GetLiquidPoint(), c.level);
    }
}

TEST(PenNode_ChemicalFigure, StartsOnePixelWideInTheToolsColourAndSaysWhatItHolds)
{
    PenNode_ChemicalFigure figure;
    EXPECT_EQ(figure.GetType(), kTypeChemicalFigure);
    EXPECT_EQ(figure.GetKind(), 0);
    EXPECT_EQ(figure.GetWidth(), 1.0f);
    EXPECT_EQ(figure.GetLiquidFlag(), 1);
    figure.SetKind(37);
    figure.SetKind(-1);
    EXPECT_EQ(figure.GetKind(), 0) << "a kind no drawing has is not taken";
    figure.SetKind(11);
    EXPECT_EQ(figure.GetLiquidFlag(), 0) << "a clamp holds no liquid";

    const auto holds = [](int kind) { return LevelOfChemicalKind(kind) != ChemicalLevel::None; };
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 24, 25, 26})
        EXPECT_TRUE(holds(kind)) << kind;
    for (int kind : {11, 13, 16, 17, 19, 20, 21, 22, 23, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, -1})
        EXPECT_FALSE(holds(kind)) << kind;
}

// ---- handles ---------------------------------------------------------------------------------

// The handle's centre on the screen.
QPoint Centre(const CRect& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Drag(PenNode& figure, int code, QPoint from, QPoint to)
{
    figure.BeginHandle(code);
    figure.DragHandle(from.x(), from.y(), to.x(), to.y());
    figure.EndHandle();
}

TEST(PenNode_ChemicalFigure, TheLevelHandleAndTheLiquidComeWithTheFirstDrawing)
{
    const auto beaker = Apparatus(0, CRect(100, 100, 300, 300));
    const QPoint level = beaker->GetLiquidPoint();
    EXPECT_FALSE(beaker->ShowsLevel());
    EXPECT_TRUE(beaker->GetHandleRect(kHandleLiquidLevel, 20).IsRectEmpty());
    EXPECT_NE(beaker->HitTest(level.x(), level.y()), kHandleLiquidLevel);
    EXPECT_NE(beaker->Clone()->HitTest(level.x(), level.y()), kHandleLiquidLevel);

    const QImage drawn = Rendered(*beaker);
    EXPECT_TRUE(Liquid(drawn.pixel(200, 250))) << "below the level";
    EXPECT_EQ(drawn.pixel(200, 180), 0xFFFFFFFF) << "above it";
    EXPECT_EQ(beaker->HitTest(level.x(), level.y()), kHandleLiquidLevel);
    EXPECT_EQ(Centre(beaker->GetHandleRect(kHandleLiquidLevel, 20)), level);
    EXPECT_EQ(beaker->Clone()->HitTest(level.x(), level.y()), kHandleLiquidLevel) << "a copy as drawn";
}

TEST(PenNode_ChemicalFigure, TheLevelIsDraggedWithinTenPixelsOfTheEdges)
{
    const auto beaker = Apparatus(0, CRect(100, 100, 300, 300));
    (void)Rendered(*beaker);
    Drag(*beaker, kHandleLiquidLevel, {200, 200}, {230, 140});
    EXPECT_EQ(beaker->GetLiquidPoint(), QPoint(200, 140)) << "only up and down";
    const QImage higher = Rendered(*beaker);
    EXPECT_TRUE(Liquid(higher.pixel(200, 180))) << "the liquid is seen higher";
    EXPECT_EQ(higher.pixel(200, 130), 0xFFFFFFFF);

    Drag(*beaker, kHandleLiquidLevel, {200, 140}, {200, 110}); // to Y + 10: too far
    EXPECT_EQ(beaker->GetLiquidPoint(), QPoint(200, 140));
    Drag(*beaker, kHandleLiquidLevel, {200, 140}, {200, 111});
    EXPECT_EQ(beaker->GetLiquidPoint(), QPoint(200, 111));
    Drag(*beaker, kHandleLiquidLevel, {200, 111}, {200, 290}); // to Bottom - 10
    EXPECT_EQ(beaker->GetLiquidPoint(), QPoint(200, 111));
}

TEST(PenNode_ChemicalFigure, KindsThatHoldTheLevelKeepIt)
{
    // The lamp's level stays in the middle however it is dragged sideways.
    const auto lamp = Apparatus(4, CRect(0, 0, 100, 100));
    Drag(*lamp, kHandleLiquidLevel, {61, 50}, {90, 40});
    EXPECT_EQ(lamp->GetLiquidPoint(), QPoint(61, 40));

    // The generator's stays in its lower half, 10 px above the working rectangle's bottom.
    const auto generator = Apparatus(26, CRect(0, 0, 300, 200)); // bounds 200 x 200, T 5, B 195
    Drag(*generator, kHandleLiquidLevel, {100, 100}, {100, 60});
    EXPECT_EQ(generator->GetLiquidPoint(), QPoint(100, 100)) << "held at T + H/2";
    Drag(*generator, kHandleLiquidLevel, {100, 100}, {100, 189});
    EXPECT_EQ(generator->GetLiquidPoint(), QPoint(100, 185)) << "held at B - 10";

    // The stand's rod slides along the base, strictly between X + W/8 and Right - W/9.
    const auto stand = Apparatus(18, CRect(0, 0, 400, 300), 3.0f);
    (void)Rendered(*stand);
    ASSERT_TRUE(stand->ShowsLevel());
    Drag(*stand, kHandleLiquidLevel, {200, 150}, {230, 100});
    EXPECT_EQ(stand->GetLiquidPoint(), QPoint(230, 150));
    const QImage moved = Rendered(*stand);
    EXPECT_TRUE(Around(moved, QPointF(240, 200), 1, Dark, false)) << "the rod's side followed";
    EXPECT_FALSE(Around(moved, QPointF(210, 200), 1, Dark, false)) << "and left its old place";
    EXPECT_FALSE(Liquid(moved.pixel(100, 270))) << "a stand holds no liquid";
    Drag(*stand, kHandleLiquidLevel, {230, 150}, {50, 150}); // X + W/8 = 50
    EXPECT_EQ(stand->GetLiquidPoint(), QPoint(230, 150));
    Drag(*stand, kHandleLiquidLevel, {230, 150}, {356, 150}); // Right - W/9 = 356
    EXPECT_EQ(stand->GetLiquidPoint(), QPoint(230, 150));
    Drag(*stand, kHandleLiquidLevel, {230, 150}, {355, 150});
    EXPECT_EQ(stand->GetLiquidPoint(), QPoint(355, 150));
}

struct EdgeDrag {
    const char* what;
    int kind;
    int code;
    QPoint by;
    QRect bounds;
    QPoint level;
};

const EdgeDrag kEdgeDrags[] = {
    {"left edge in by 30", 0, kHandleLeftEdge, {30, 5}, QRect(130, 100, 170, 200), {215, 200}},
    {"left edge to a width of 70: dropped", 0, kHandleLeftEdge, {130, 0}, QRect(100, 100, 200, 200), {200, 200}},
    {"right edge out by 50", 0, kHandleRightEdge, {50, 0}, QRect(100, 100, 250, 200), {225, 200}},
    {"right edge to a width of 70: dropped", 0, kHandleRightEdge, {-130, 0}, QRect(100, 100, 200, 200), {200, 200}},
    {"top edge down, still above the level", 0, kHandleTopEdge, {0, 50}, QRect(100, 150, 200, 150), {200, 200}},
    {"top edge below the level: level to the middle", 0, kHandleTopEdge, {0, 110}, QRect(100, 210, 200, 90), {200, 255}},
    {"bottom edge above the level: level to the middle", 0, kHandleBottomEdge, {0, -110}, QRect(100, 100, 200, 90), {200, 145}},
    {"bottom edge to a height of 70: dropped", 0, kHandleBottomEdge, {0, -130}, QRect(100, 100, 200, 200), {200, 200}},
    {"thistle funnel: the bottom cannot come above the width", 7, kHandleBottomEdge, {0, -50}, QRect(100, 100, 200, 200), {200, 200}},
    {"flame: the side follows a dragged width", 21, kHandleRightEdge, {50, 0}, QRect(100, 100, 250, 250), {225, 200}},
    {"flame: the side follows a dragged height", 21, kHandleBottomEdge, {0, 30}, QRect(100, 100, 230, 230), {200, 200}},
};

TEST(PenNode_ChemicalFigure, EdgeHandlesResizeAboveSeventyPixels)
{
    for (const EdgeDrag& c : kEdgeDrags) {
        SCOPED_TRACE(c.what);
        const auto figure = Apparatus(c.kind, CRect(100, 100, 300, 300));
        const QPoint from = Centre(figure->GetHandleRect(c.code, 20));
        EXPECT_EQ(figure->HitTest(from.x(), from.y()), c.code);
        Drag(*figure, c.code, from, from + c.by);
        EXPECT_EQ(figure->GetBounds(), c.bounds);
        EXPECT_EQ(figure->GetLiquidPoint(), c.level);
    }
}

TEST(PenNode_ChemicalFigure, EachSquareFigureKeepsItsOwnWidth)
{
    // Drawn one after the other, a small and a large flame: a drag of the small one's bottom
    // edge makes it follow its own new height, whatever the large one is.
    const auto small = Apparatus(21, CRect(0, 0, 300, 200));
    const auto large = Apparatus(21, CRect(400, 0, 900, 400));
    (void)Rendered(*small);
    (void)Rendered(*large);
    ASSERT_EQ(small->GetBounds(), QRect(0, 0, 200, 200));
    ASSERT_EQ(large->GetBounds(), QRect(400, 0, 400, 400));
    Drag(*small, kHandleBottomEdge, {100, 200}, {100, 210});
    (void)Rendered(*large);
    EXPECT_EQ(small->GetBounds(), QRect(0, 0, 210, 210));
    EXPECT_EQ(large->GetBounds(), QRect(400, 0, 400, 400));
}

TEST(PenNode_ChemicalFigure, HandlesFollowTheMatrixAndALockedFigureOffersNone)
{
    auto beaker = Apparatus(0, CRect(100, 100, 300, 300));
    beaker->SetState(kStateSelected);
    QTransform turn;
    AppendRotateAt(turn, 90, QPointF(200, 200));
    beaker->SetMatrix(turn);
    const QImage image = Rendered(*beaker);
    // Turned a quarter clockwise, the beaker lies on its side; the level point stays at the
    // centre, and the liquid fills the outline below it on the screen.
    EXPECT_TRUE(Liquid(image.pixel(230, 230)));
    EXPECT_TRUE(Liquid(image.pixel(170, 230)));
    EXPECT_EQ(image.pixel(230, 170), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(170, 170), 0xFFFFFFFF);
    // The left edge's handle is now at the top, and the level handle on the centre.
    EXPECT_EQ(Centre(beaker->GetHandleRect(kHandleLeftEdge, 20)), QPoint(200, 100));
    EXPECT_EQ(beaker->HitTest(200, 100), kHandleLeftEdge);
    EXPECT_EQ(beaker->HitTest(200, 200), kHandleLiquidLevel);
    EXPECT_TRUE(IsColour(image.pixel(200, 94), 0xFFFFFFFF, 10)) << "the handle's white disc";

    beaker->SetLocked(1);
    EXPECT_NE(beaker->HitTest(200, 100), kHandleLeftEdge);
    EXPECT_NE(beaker->HitTest(200, 200), kHandleLiquidLevel);
    Drag(*beaker, kHandleLeftEdge, {200, 100}, {200, 150});
    EXPECT_EQ(beaker->GetBounds(), QRect(100, 100, 200, 200));
}

TEST(PenNode_ChemicalFigure, NoLiquidAtOrBelowTheOutlinesBottomAndAllAboveItsTop)
{
    // The test tube's rounded bottom lies at about T + 176 (y 281).
    const auto tube = Apparatus(6, CRect(100, 100, 300, 300));
    (void)Rendered(*tube);
    Drag(*tube, kHandleLiquidLevel, {209, 200}, {209, 289});
    ASSERT_EQ(tube->GetLiquidPoint(), QPoint(209, 289));
    EXPECT_FALSE(Liquid(Rendered(*tube).pixel(200, 260)));

    // The dropper's bulb begins at T + 0.075W (y 119): a level above it fills the bulb too.
    const auto dropper = Apparatus(12, CRect(100, 100, 300, 400));
    (void)Rendered(*dropper);
    Drag(*dropper, kHandleLiquidLevel, {200, 250}, {200, 111});
    ASSERT_EQ(dropper->GetLiquidPoint(), QPoint(200, 111));
    EXPECT_TRUE(Liquid(Rendered(*dropper).pixel(200, 125)));
}

// ---- the record ------------------------------------------------------------------------------

TEST(PenNode_ChemicalFigure, RecordMatchesTheHandMadeBytes)
{
    // A conical flask in (50, 60, 200, 220), black, 1 px, no fill; level (150, 170), liquid.
    const QByteArray bytes = CommonRecord("0D 00 00 00", "32 00 00 00 3C 00 00 00 C8 00 00 00 DC 00 00 00",
                                          "FF 00 00 00", "1.000000", {})
        + HexBytes("01 00 00 00 00 00 00 00 00") + HexBytes("96 00 00 00 AA 00 00 00 01 00 00 00");
    const std::unique_ptr<PenNode_ChemicalFigure> read = ReadRecord<PenNode_ChemicalFigure>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), 1);
    EXPECT_EQ(read->GetBounds(), QRect(50, 60, 200, 220));
    EXPECT_EQ(read->GetLiquidPoint(), QPoint(150, 170));
    EXPECT_EQ(Saved(*read), bytes);

    ScopedFakeTick tick(1000);
    const auto made = Apparatus(1, CRect(50, 60, 250, 280));
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);
    EXPECT_FALSE(ReadRecord<PenNode_ChemicalFigure>(bytes.left(bytes.size() - 1)));

    // A clamp stored with its liquid flag set holds no liquid, and says so when saved again.
    QByteArray clamp = bytes;
    clamp[clamp.size() - 21] = 11;
    const auto readClamp = ReadRecord<PenNode_ChemicalFigure>(clamp);
    ASSERT_TRUE(readClamp);
    EXPECT_EQ(readClamp->GetLiquidFlag(), 0);
    (void)Rendered(*readClamp);
    EXPECT_FALSE(readClamp->ShowsLevel());
    EXPECT_NE(readClamp->HitTest(150, 170), kHandleLiquidLevel);

    // A kind no drawing has is a damaged record.
    QByteArray unknown = bytes;
    unknown[unknown.size() - 21] = 37;
    EXPECT_FALSE(ReadRecord<PenNode_ChemicalFigure>(unknown));
    unknown[unknown.size() - 21] = char(0xFF);
    EXPECT_FALSE(ReadRecord<PenNode_ChemicalFigure>(unknown));
}

TEST(PenNode_ChemicalFigure, ComparesTheKindTheRectangleAndTheLevel)
{
    const auto a = Apparatus(0, CRect(100, 100, 300, 300));
    EXPECT_TRUE(a->IsEqual(*a->Clone()));
    const std::pair<const char*, std::function<void(PenNode_ChemicalFigure&)>> edits[] = {
        {"kind", [](PenNode_ChemicalFigure& f) { f.SetKind(1); }},
        {"level", [](PenNode_ChemicalFigure& f) { Drag(f, kHandleLiquidLevel, {200, 200}, {200, 150}); }},
        {"edge", [](PenNode_ChemicalFigure& f) { Drag(f, kHandleRightEdge, {300, 200}, {320, 200}); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        std::unique_ptr<PenNode> copy = a->Clone();
        auto& figure = static_cast<PenNode_ChemicalFigure&>(*copy);
        (void)Rendered(figure);
        edit(figure);
        EXPECT_FALSE(a->IsEqual(figure));
    }
}

// ---- on the board ----------------------------------------------------------------------------

PenNode_ChemicalFigure* FirstApparatus(const FileNode& board)
{
    const PageNode* page = board.GetCurrentPage();
    return page && page->GetObjectCount() > 0 ? dynamic_cast<PenNode_ChemicalFigure*>(const_cast<PenNode*>(page->GetObject(0)))
                                              : nullptr;
}

TEST(PenNode_ChemicalFigure, DraggedOutByTheToolItsLevelDragIsOneUndoStepAndItIsSavedWithIt)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("apparatus.tavdoc"));
    {
        FileNode board;
        board.NewPage(0xFFFFFFFF);
        board.SetColor(0xFF0000C0);
        board.SetChemicalFigureTool(1);
        ToolInput input(board);
        input.Press({100, 100});
        input.Move({200, 200});
        input.Release({300, 400});
        const PenNode_ChemicalFigure* flask = FirstApparatus(board);
        ASSERT_NE(flask, nullptr);
        EXPECT_EQ(flask->GetKind(), 1);
        EXPECT_EQ(flask->GetColor(), 0xFF0000C0u);
        EXPECT_EQ(flask->GetWidth(), 1.0f) << "not the pen's width (2)";
        EXPECT_EQ(flask->GetBounds(), QRect(100, 100, 200, 300));
        EXPECT_EQ(board.GetTool(), kToolSelect);

        board.Redraw();
        const int64_t steps = board.GetUndoRing().GetPos();
        input.Press({200, 250});
        input.Move({200, 230});
        input.Move({200, 200});
        input.Release({200, 200});
        ASSERT_NE(FirstApparatus(board), nullptr);
        EXPECT_EQ(FirstApparatus(board)->GetLiquidPoint(), QPoint(200, 200));
        EXPECT_EQ(board.GetUndoRing().GetPos(), steps + 1) << "the level's drag is one undo step";
        board.Undo();
        EXPECT_EQ(FirstApparatus(board)->GetLiquidPoint(), QPoint(200, 250));
        board.Redo();
        EXPECT_EQ(FirstApparatus(board)->GetLiquidPoint(), QPoint(200, 200));
        ASSERT_TRUE(board.SaveDocument(path));
    }
    FileNode board;
    ASSERT_EQ(board.OpenDocument(path), DocumentRead::Ok);
    const PenNode_ChemicalFigure* read = FirstApparatus(board);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), 1);
    EXPECT_EQ(read->GetLiquidPoint(), QPoint(200, 200));
    board.Redraw();
    EXPECT_TRUE(Liquid(board.GetBackBuffer().pixel(200, 220)));
}

TEST(PenNode_ChemicalFigure, ADocumentWithAnUnknownKindIsDamagedAndLoadsNothing)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("apparatus.tavdoc"));
    {
        FileNode board;
        board.NewPage(0xFFFFFFFF);
        board.SetChemicalFigureTool(5);
        ToolInput input(board);
        input.Press({123, 111});
        input.Release({456, 444});
        ASSERT_NE(FirstApparatus(board), nullptr);
        ASSERT_EQ(FirstApparatus(board)->GetLiquidPoint(), QPoint(305, 277)); // x right of the lip
        ASSERT_TRUE(board.SaveDocument(path));
    }
    // The record ends with the kind, the empty fill (5 bytes), the level and the flag.
    QByteArray bytes = ReadFileBytes(path);
    DataStream level;
    level.WritePoint(QPoint(305, 277)).WriteInt(1);
    const QByteArray tail = HexBytes("05 00 00 00 00 00 00 00 00") + level.ToByteArray();
    const qsizetype at = bytes.indexOf(tail);
    ASSERT_GE(at, 0);
    bytes[at] = 37;
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    FileNode board;
    board.NewPage(0xFFFFFFFF);
    EXPECT_EQ(board.OpenDocument(path), DocumentRead::Damaged);
    EXPECT_EQ(FirstApparatus(board), nullptr);
}

// ---- rows of marks and bumps -----------------------------------------------------------------

// Figures of the outline that are one horizontal line of that length starting in column x.
int MarksOf(const QPainterPath& path, double x, double length)
{
    int count = 0;
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i), b = path.elementAt(i + 1);
        if (a.isMoveTo() && b.isLineTo() && a.x == x && b.y == a.y && std::abs(b.x - a.x - length) < 1e-9)
            ++count;
    }
    return count;
}

TEST(PenNode_ChemicalFigure, GraduationsAndBumpsCountAsTheHeightAndWidthAllow)
{
    const ChemicalRect tall{0, 0, 100, 390};
    QPainterPath burette, valveBurette, cylinder;
    AddChemicalOutline(24, tall, {}, burette);
    AddChemicalOutline(25, tall, {}, valveBurette);
    EXPECT_EQ(MarksOf(burette, 40, 10), 15);
    EXPECT_EQ(MarksOf(burette, 40, 20), 3);
    EXPECT_EQ(MarksOf(valveBurette, 40, 10), 19);
    EXPECT_EQ(MarksOf(valveBurette, 40, 20), 4);
    // u = 10: from B - 10 while above T + 10, at x = u + 2
    AddChemicalOutline(5, ChemicalRect{0, 0, 100, 200}, {}, cylinder);
    EXPECT_EQ(MarksOf(cylinder, 12, 5), 36);
    EXPECT_EQ(MarksOf(cylinder, 12, 10), 8);
    EXPECT_EQ(MarksOf(cylinder, 12, 15), 4);

    QPainterPath box;
    AddChemicalOutline(36, ChemicalRect{0, 0, 400, 200}, {}, box);
    std::vector<double> bumps;
    for (int i = 0; i < box.elementCount(); ++i)
        if (box.elementAt(i).isMoveTo() && std::abs(box.elementAt(i).y - 35) < 1e-6 && box.elementAt(i).x > 200)
            bumps.push_back(box.elementAt(i).x);
    ASSERT_EQ(bumps.size(), 18u);
    EXPECT_NEAR(bumps.front(), 380, 1e-6);
    EXPECT_NEAR(bumps.back(), 210, 1e-6);

    // A damaged document's giant figure gets a bounded row, not billions of marks.
    QPainterPath giant;
    AddChemicalOutline(24, ChemicalRect{0, 0, 100, 3000000000}, {}, giant);
    EXPECT_LT(giant.elementCount(), 4 * 3 * 4096 + 200);
}

// ---- the sheet of all kinds for a person to look at ------------------------------------------

// Where pictures for a person to look at are kept beside the test results.
QString TestOutputPath(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

// Each kind at the size of its card in the starter collection, with its name and size.
TEST(PenNode_ChemicalFigure, SheetOfAllKindsForAPersonToLookAt)
{
    constexpr int kColumns = 7, kCellWidth = 400, kCellHeight = 430;
    QImage sheet(kColumns * kCellWidth, (kChemicalKindCount + kColumns - 1) / kColumns * kCellHeight,
                 QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter g(&sheet);
    g.setFont(PointFont(QStringLiteral("Arial"), 11));
    for (int kind = 0; kind < kChemicalKindCount; ++kind) {
        const int x = kind % kColumns * kCellWidth, y = kind / kColumns * kCellHeight;
        const QSize size = ChemicalStarterSize(kind);
        const int left = x + (kCellWidth - size.width()) / 2, top = y + 20 + (370 - size.height()) / 2;
        const auto figure = Apparatus(kind, CRect(left, top, left + size.width(), top + size.height()));
        figure->DrawOnDevice(g);
        g.setPen(Qt::black);
        g.drawText(QRect(x, y + kCellHeight - 40, kCellWidth, 30), Qt::AlignCenter,
                   QStringLiteral("%1 %2  (%3 x %4)")
                       .arg(kind)
                       .arg(QString::fromLatin1(ChemicalKindName(kind)))
                       .arg(figure->GetBounds().width())
                       .arg(figure->GetBounds().height()));
        EXPECT_EQ(figure->GetBounds().size(), size) << "kind " << kind << " keeps its card's size";
    }
    g.end();
    const QString path = TestOutputPath(QStringLiteral("chemistry-kinds.png"));
    ASSERT_TRUE(sheet.save(path));
    std::printf("the sheet of all chemistry apparatus: %s\n", qPrintable(path));
}

} // namespace
