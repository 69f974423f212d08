/*
 * Checks the drawn physics apparatus from four sides: the geometry of its path, how it answers
 * drags, its saved record, and its life on a board with undo. Most tests build a figure with
 * Apparatus, take its outline with PathOf and look for exact segments or glyph runs in it with
 * HasLine and HasLabel, so expected coordinates are worked out by hand for rectangles that mostly
 * start at (100, 100). Colour checks render the figure instead and measure the share of a colour
 * in a small rectangle. The board tests go through PhysicsBoard, which feeds press, move and
 * release events under a fake clock. One test renders a sheet to look at and asserts only that it
 * could be saved.
 */
#include "subjects/PenNode_PhysicalFigure.h"

#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"
#include "subjects/PenNode_PhyMovement.h"
#include "subjects/PhysicalDrawings.h"
#include "tests/board/FakeBoardWindow.h"
#include "tests/board/FigureFixtures.h"

#include <QPainterPath>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

constexpr QRgb kBlack = 0xFF000000;
// Handles show up in this same blue, so the handle tests draw the figure itself in black: blue
// found around a handle's position then cannot come from the drawing.
constexpr QRgb kBlue = 0xFF0000FF;

// The kind is set before the rectangle, so the rectangle is held to the right kind's rules from
// the start. A micrometer asked for at 90 x 100, for example, comes out 110 x 100. Callers must
// therefore read GetBounds rather than assume they got r.
std::unique_ptr<PenNode_PhysicalFigure> Apparatus(int kind, QRect r, QRgb colour = kBlack)
{
    auto figure = std::make_unique<PenNode_PhysicalFigure>();
    figure->SetProperty(kPropertyKind, {int32_t(kind)});
    figure->SetColor(colour);
    figure->SetProperty(kPropertyRect, {CRect::FromQRect(r)});
    return figure;
}

QPainterPath PathOf(const PenNode_FixFigure& figure)
{
    QPainterPath path;
    figure.BuildPath(path);
    return path;
}

// Gives the end of element i. For a curve, Qt stores the two control points and then the end point
// as separate elements, so the element just before a line is where that line starts, whatever came
// before it.
QPointF At(const QPainterPath& path, int i)
{
    return QPointF(path.elementAt(i).x, path.elementAt(i).y);
}

// Whether the path has a straight piece from a to b (either way).
bool HasLine(const QPainterPath& path, QPointF a, QPointF b)
{
    // Starts at 1 because a line needs the element before it as its starting point. This also
    // makes an empty path, or one with a single element, return false.
    for (int i = 1; i < path.elementCount(); ++i) {
        if (!path.elementAt(i).isLineTo())
            continue;
        // Only a whole segment counts: a longer line that merely passes through a and b is not
        // found. That is why the expected lines list short leads such as (111, 222) to (115, 222)
        // separately from the coil that continues them. QPointF's equality tolerates tiny rounding
        // differences.
        const QPointF p = At(path, i - 1), q = At(path, i);
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

// Whether the path holds the label's glyph outlines, exactly as a label of that number in that
// box is laid out.
bool HasLabel(const QPainterPath& path, int value, CRect box, float size, bool centred)
{
    // The expected glyphs come from the same AddTextToPath call with the same number, size and
    // box, so the comparison does not depend on which font the machine has. It does depend on all
    // the arguments: a box one pixel off gives shifted points and no match.
    QPainterPath label;
    AddTextToPath(label, QString::number(value), size, box, centred);
    // A label without outlines would match at the first position and make the check pass for
    // nothing, so it counts as not found.
    const int n = label.elementCount();
    if (n == 0)
        return false;
    // Slides the label along the path and needs its elements to be consecutive. With 100 path
    // elements and a label of 20, the starts tried are 0 to 80. Element types are compared too, so
    // a line cannot stand in for a move to the same point.
    for (int start = 0; start + n <= path.elementCount(); ++start) {
        int i = 0;
        while (i < n && At(path, start + i) == At(label, i) && path.elementAt(start + i).type == label.elementAt(i).type)
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// The sheet: every kind as a teacher drags it out, its readable settings, and the game.
struct SheetEntry {
    const char* caption;
    int kind; // -1: the motion game
    QRect rect;
    std::optional<QPoint> first; // dragged to, after creation
};
// A zero coordinate in the fourth field means "keep the figure's own", as the sheet test reads it.
// QPoint(230, 0) moves the rheostat's slider to x 230 and leaves its y alone. These are page
// coordinates, not offsets, hence 200 + 730 for the caliper whose left edge is at 730.
const SheetEntry kSheet[] = {
    {"0 slide rheostat", kRheostat, QRect(20, 40, 300, 150), QPoint(230, 0)},
    {"1 micrometer, thimble at 48", kMicrometer, QRect(360, 40, 330, 110), std::nullopt},
    {"2 vernier caliper", kVernierCaliper, QRect(730, 40, 420, 120), QPoint(200 + 730, 0)},
    {"3 spring balance", kSpringBalance, QRect(40, 280, 100, 100), QPoint(0, 430)},
    {"4 light source", kLightSource, QRect(240, 280, 160, 120), std::nullopt},
    {"5 light ray", kLightRay, QRect(450, 280, 260, 150), std::nullopt},
    {"6 concave lens", kConcaveLens, QRect(760, 280, 120, 220), std::nullopt},
    {"7 convex lens", kConvexLens, QRect(940, 280, 120, 220), std::nullopt},
    {"15 motion game", -1, QRect(240, 560, 360, 300), std::nullopt},
};

} // namespace

TEST(PenNode_PhysicalFigure, SheetOfEveryKindIsRenderedForALook)
{
    QImage sheet(1200, 900, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter g(&sheet);
    for (const SheetEntry& e : kSheet) {
        SCOPED_TRACE(e.caption);
        // The common base type lets the motion game and the apparatus share the drawing and
        // caption code below, though they are built differently.
        std::unique_ptr<PenNode_FixFigure> figure;
        if (e.kind < 0) {
            auto game = std::make_unique<PenNode_PhyMovement>();
            game->SetColor(kBlack);
            game->SetProperty(kPropertyRect, {CRect::FromQRect(e.rect)});
            figure = std::move(game);
        } else {
            auto apparatus = Apparatus(e.kind, e.rect);
            // The figure is 110 px high and its thimble 100 px after a 5 px margin at top and
            // bottom, so a division is 2 px. That gives y = 40 + 5 + 96 + 1 = 142; the extra pixel
            // lands inside division 48 instead of on its boundary.
            if (e.kind == kMicrometer) // the thimble at 48 of its 50 divisions
                apparatus->SetPoints(QPoint(0, apparatus->GetBounds().y() + 5 + 48 * 100 / 50 + 1), QPoint());
            // Runs after creation because the zero coordinates are filled in from the first point
            // the figure chose for itself.
            if (e.first) {
                const QPoint at = apparatus->GetFirstPoint();
                apparatus->SetPoints(QPoint(e.first->x() ? e.first->x() : at.x(), e.first->y() ? e.first->y() : at.y()),
                                     QPoint());
            }
            figure = std::move(apparatus);
        }
        figure->DrawOnDevice(g);
        // Read back from the figure, since its rules may have changed the rectangle it was given;
        // the dotted frame shows the result and not the request.
        const QRect b = figure->GetBounds();
        g.setPen(QColor(0, 0, 255));
        g.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        g.drawText(QPoint(b.x(), b.y() - 6), QString::fromLatin1(e.caption));
        g.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        g.drawRect(b.adjusted(0, 0, -1, -1));
    }
    // The painter must finish with the image before the image is saved.
    g.end();
    const QString path = TestResultPath(QStringLiteral("physics-apparatus.png"));
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
}

namespace {

// A kind dragged out over a rectangle: where its bounds and first point are held, and pieces
// of its drawing at the coordinates they must have (lines either way, labels as laid out).
struct LabelAt {
    int value;
    CRect box;
    float size;
    bool centred;
};
// Empty lines or labels mean that only the bounds and the first point are pinned for that case,
// plus the check that something is drawn. A first point of (0, 0) stands for a kind that has no
// such point.
struct GeometryCase {
    const char* what;
    int kind;
    QRect dragged;
    QRect bounds;
    QPoint first;
    std::vector<std::pair<QPointF, QPointF>> lines;
    std::vector<LabelAt> labels;
};

const std::vector<GeometryCase>& GeometryCases()
{
    static const std::vector<GeometryCase> cases = {
        // L 105, T 105, R 395, B 245: a = 23, coil axis 222, m = 8, the coil from 115 to 385.
        {"rheostat: slider at a third of the height", kRheostat, QRect(100, 100, 300, 150), QRect(100, 100, 300, 150),
         QPoint(250, 151),
         {{{111, 222}, {115, 222}}, {{115, 222}, {120, 245}}, {{120, 245}, {125, 222}}, {{125, 222}, {130, 199}},
          {{375, 222}, {380, 245}}, {{380, 245}, {385, 222}}, {{385, 222}, {389, 222}}, {{111, 117}, {389, 117}},
          {{250, 117}, {250, 199}}, {{242, 191}, {250, 199}}, {{258, 191}, {250, 199}}},
         {}},
        {"rheostat: never under 70 x 70", kRheostat, QRect(100, 100, 30, 40), QRect(100, 100, 70, 70), QPoint(135, 125),
         {}, {}},
        // H 90, u 9, axis 150: sleeve ticks from x 128 every 2 px, the thimble at 25 of 50.
        {"micrometer: sleeve and thimble", kMicrometer, QRect(100, 100, 200, 100), QRect(100, 100, 200, 100),
         QPoint(259, 150),
         {{{123, 123}, {222, 123}}, {{123, 150}, {222, 150}}, {{123, 177}, {222, 177}}, {{128, 148}, {128, 134}},
          {{130, 152}, {130, 158}}, {{132, 148}, {132, 142}}, {{148, 148}, {148, 134}}, {{225, 118}, {239, 118}},
          {{225, 122}, {231, 122}}, {{259, 105}, {259, 195}}, {{255, 150}, {263, 150}}},
         {{0, CRect(118, 114, 143, 134), 10, true}, {5, CRect(138, 114, 163, 134), 10, true},
          {25, CRect(241, 108, 261, 128), 10, true}, {30, CRect(241, 128, 261, 148), 10, true}}},
        {"micrometer: narrower than its height widened", kMicrometer, QRect(100, 100, 90, 100),
         QRect(100, 100, 110, 100), QPoint(169, 150), {}, {}},
        // H 90: V 135, q 18, f 14.21 (ticks every 14 px from 110), the beam from 114 to 168.
        {"vernier caliper: slider where it was put", kVernierCaliper, QRect(100, 100, 400, 100),
         QRect(100, 100, 400, 100), QPoint(200, 186),
         {{{105, 114}, {187, 114}}, {{495, 114}, {495, 168}}, {{187, 195}, {220, 195}}, {{110, 166}, {110, 143}},
          {{124, 166}, {124, 151}}, {{180, 166}, {180, 143}}, {{194, 159}, {194, 151}}, {{187, 159}, {187, 171}},
          {{199, 159}, {199, 167}}},
         {{0, CRect(100, 123, 120, 143), 9, true}, {5, CRect(170, 123, 190, 143), 9, true},
          {0, CRect(185, 169, 202, 179), 9, true}, {5, CRect(245, 169, 262, 179), 9, true}}},
        {"vernier caliper: narrower than twice its height widened", kVernierCaliper, QRect(100, 100, 150, 100),
         QRect(100, 100, 210, 100), QPoint(137, 186), {}, {}},
        // W 90: a 22, t 9, h 45, the case from 172, the slot from 194, a division every 13 px.
        {"spring balance: its height from its width and pointer", kSpringBalance, QRect(100, 100, 100, 300),
         QRect(100, 100, 100, 325), QPoint(150, 194),
         {{{146, 150}, {154, 150}}, {{146, 150}, {146, 172}}, {{139, 194}, {161, 194}}, {{146, 194}, {146, 374}},
          {{161, 194}, {171, 194}}, {{161, 207}, {166, 207}}, {{161, 259}, {171, 259}}, {{161, 324}, {171, 324}}},
         {{0, CRect(171, 184, 186, 204), 9, false}, {5, CRect(171, 249, 186, 269), 9, false},
          {10, CRect(171, 314, 186, 334), 9, false}}},
        {"light source: a square of its longer side", kLightSource, QRect(100, 100, 200, 120), QRect(100, 100, 200, 200),
         QPoint(0, 0), {{{256, 200}, {295, 200}}}, {}},
        {"light ray: always 80 px high", kLightRay, QRect(100, 100, 300, 150), QRect(100, 100, 300, 80), QPoint(0, 0),
         {{{105, 140}, {395, 140}}, {{193, 135}, {201, 140}}, {{193, 145}, {201, 140}}, {{291, 135}, {299, 140}}},
         {}},
        {"concave lens: one closed outline", kConcaveLens, QRect(100, 100, 120, 220), QRect(100, 100, 120, 220),
         QPoint(0, 0), {{{105, 315}, {215, 315}}, {{215, 105}, {105, 105}}}, {}},
        // An odd width: the two faces' ends a pixel apart are joined.
        {"convex lens: two faces joined", kConvexLens, QRect(100, 100, 121, 220), QRect(100, 100, 121, 220),
         QPoint(0, 0), {{{160, 315}, {161, 315}}}, {}},
    };
    return cases;
}

} // namespace

TEST(PenNode_PhysicalFigure, EachKindIsDrawnAtItsCoordinatesWithItsScales)
{
    for (const GeometryCase& c : GeometryCases()) {
        // Puts the case's name into a failure message, as all the cases fail from the same lines.
        SCOPED_TRACE(c.what);
        const auto figure = Apparatus(c.kind, c.dragged);
        // The bounds are compared with the held rectangle, not the dragged one: the spring balance
        // dragged to 300 px high must come out at 325, and the light ray at 80.
        EXPECT_EQ(figure->GetBounds(), c.bounds);
        EXPECT_EQ(figure->GetFirstPoint(), c.first);
        const QPainterPath path = PathOf(*figure);
        EXPECT_FALSE(path.isEmpty());
        for (const auto& [a, b] : c.lines)
            EXPECT_TRUE(HasLine(path, a, b)) << "(" << a.x() << ", " << a.y() << ") - (" << b.x() << ", " << b.y() << ")";
        for (const LabelAt& l : c.labels)
            EXPECT_TRUE(HasLabel(path, l.value, l.box, l.size, l.centred)) << l.value << " at " << l.box.left;
        // Its rules hold already: held again, nothing moves.
        figure->SetKind(c.kind);
        EXPECT_EQ(figure->GetBounds(), c.bounds);
        EXPECT_EQ(figure->GetFirstPoint(), c.first);
    }
}

TEST(PenNode_PhysicalFigure, ScalesReadWhatTheirSettingsSay)
{
    // The thimble turned to 48: its fifteen divisions read 48, 49, 0, 1 ... 12, labelled 0, 5, 10.
    const auto micrometer = Apparatus(kMicrometer, QRect(100, 100, 200, 100));
    // Only y matters here; x is put back on the index by the figure. With the thimble from 105 and
    // 90 px high, (192 - 105) * 50 / 90 is 48.3, which reads 48.
    micrometer->SetPoints(QPoint(0, 192), QPoint());
    const QPainterPath thimble = PathOf(*micrometer);
    // The visible divisions are 4 px apart from y 118, and one with a label has a longer tick, to
    // x 239 instead of 231. So 48 at 118 must be short, while 0 lies two divisions on at 126, the
    // middle of the label box 116 to 136.
    EXPECT_TRUE(HasLine(thimble, {225, 118}, {231, 118})) << "48 is no label";
    EXPECT_TRUE(HasLabel(thimble, 0, CRect(241, 116, 261, 136), 10, true));
    EXPECT_TRUE(HasLabel(thimble, 5, CRect(241, 136, 261, 156), 10, true));
    EXPECT_TRUE(HasLabel(thimble, 10, CRect(241, 156, 261, 176), 10, true));
    // The scale wraps at 50: the division after 49 must read 0, so 50 may not appear in the very
    // box where 0 was just found. The next check looks where 45 would fall, three divisions above
    // the first visible one.
    EXPECT_FALSE(HasLabel(thimble, 50, CRect(241, 116, 261, 136), 10, true));
    EXPECT_FALSE(HasLabel(thimble, 45, CRect(241, 96, 261, 116), 10, true));

    // The vernier as far left as it goes reads 0: its zero on the main scale's first tick.
    const auto vernier = Apparatus(kVernierCaliper, QRect(100, 100, 400, 100));
    vernier->SetPoints(QPoint(10, 10), QPoint());
    // The vernier's zero tick is 13 px left of the first point: 200 gave 187 in the geometry
    // table, and 123 gives 110, which is the main scale's zero.
    EXPECT_EQ(vernier->GetFirstPoint(), QPoint(123, 186));
    const QPainterPath zero = PathOf(*vernier);
    // Main ticks above the vernier start at 159, where it begins, while uncovered ones start at
    // 166. With both zeros at x 110, one tick runs up from 159 and the other down from it, forming
    // a single line as a reading of 0 should.
    EXPECT_TRUE(HasLine(zero, {110, 159}, {110, 143})) << "main zero";
    EXPECT_TRUE(HasLine(zero, {110, 159}, {110, 171})) << "vernier zero";
    EXPECT_TRUE(HasLabel(zero, 0, CRect(108, 169, 125, 179), 9, true));
    // ... and no further than where the vernier ends at the beam's end.
    vernier->SetPoints(QPoint(490, 10), QPoint());
    EXPECT_EQ(vernier->GetFirstPoint(), QPoint(374, 186));

    // The spring balance's pointer dragged 50 px down: the rod and hook follow, the figure
    // grows by as much.
    const auto balance = Apparatus(kSpringBalance, QRect(100, 100, 100, 300));
    // BeginHandle fixes which handle later DragHandle calls move. The second drag further down
    // relies on this mode still being set.
    balance->BeginHandle(balance->HitTest(150, 194));
    EXPECT_EQ(balance->GetMode(), kHandleFirstPoint);
    balance->DragHandle(150, 194, 150, 244);
    EXPECT_EQ(balance->GetFirstPoint(), QPoint(150, 244));
    // The height follows the pointer one for one: 325 with the pointer at 194, so 375 with it at
    // 244.
    EXPECT_EQ(balance->GetBounds(), QRect(100, 100, 100, 375));
    EXPECT_TRUE(HasLine(PathOf(*balance), {139, 244}, {161, 244}));
    // Past the slot's end it stops at 10.
    balance->DragHandle(150, 244, 150, 420);
    // The pointer travels from 194 to 330, which is 136 px, and the height again grows by the same
    // amount: 325 + 136 = 461.
    EXPECT_EQ(balance->GetFirstPoint(), QPoint(150, 330));
    EXPECT_EQ(balance->GetBounds(), QRect(100, 100, 100, 461));
    balance->SetPoints(QPoint(150, 120), QPoint());
    EXPECT_EQ(balance->GetFirstPoint(), QPoint(150, 194)) << "above 0: at 0";

    // The rheostat's slider keeps its x, held at a third of the height; the micrometer's
    // index keeps its y, held on the thimble's body.
    const auto rheostat = Apparatus(kRheostat, QRect(100, 100, 300, 150));
    rheostat->SetPoints(QPoint(180, 230), QPoint());
    // The y of 230 is ignored and 151 comes back, since this height is a rule of the kind; only
    // the sideways part of a request counts.
    EXPECT_EQ(rheostat->GetFirstPoint(), QPoint(180, 151));
    micrometer->SetPoints(QPoint(130, 170), QPoint());
    // The mirror case: x is fixed at 259 on the index, and 170 is kept because it lies between the
    // thimble's ends at 105 and 195.
    EXPECT_EQ(micrometer->GetFirstPoint(), QPoint(259, 170));
}

TEST(PenNode_PhysicalFigure, EdgesResizeButNeverTo70AndPointsKeepInside)
{
    const auto figure = Apparatus(kRheostat, QRect(100, 100, 300, 150));
    figure->SetState(kStateSelected);
    struct Drag { const char* what; QPoint from; QPoint to; QRect bounds; QPoint first; };
    // The drags run in this order on one figure, so each row starts from what the row before left,
    // and inserting or moving a row changes the ones after it. In the first, the slider at 250
    // falls outside the new left edge of 300 and goes to the middle, 350. A drag moves by its
    // difference, not to the pointer: taken at y 110 and moved to 60, the top edge goes from 100
    // to 50. The last is refused because 596 lies past 600 - 5.
    const Drag drags[] = {
        {"left edge in by 200", {100, 175}, {300, 175}, QRect(300, 100, 100, 150), QPoint(350, 151)},
        {"left edge to 70 px: refused", {300, 175}, {330, 175}, QRect(300, 100, 100, 150), QPoint(350, 151)},
        {"bottom edge up to 71 px", {350, 250}, {350, 171}, QRect(300, 100, 100, 71), QPoint(350, 125)},
        {"bottom edge to 70 px: refused", {350, 171}, {350, 170}, QRect(300, 100, 100, 71), QPoint(350, 125)},
        {"top edge, hit below the edge", {350, 110}, {350, 60}, QRect(300, 50, 100, 121), QPoint(350, 92)},
        {"right edge out", {400, 110}, {600, 110}, QRect(300, 50, 300, 121), QPoint(350, 92)},
        {"the slider sideways", {350, 92}, {500, 92}, QRect(300, 50, 300, 121), QPoint(500, 92)},
        {"the slider past the inner margin: refused", {500, 92}, {596, 92}, QRect(300, 50, 300, 121), QPoint(500, 92)},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.what);
        // The code is found by position, so the row also checks that the handle sits where the
        // earlier drags have left it.
        const int code = figure->HitTest(d.from.x(), d.from.y());
        EXPECT_GE(code, kHandleLeftEdge);
        figure->BeginHandle(code);
        figure->DragHandle(d.from.x(), d.from.y(), d.to.x(), d.to.y());
        EXPECT_EQ(figure->GetBounds(), d.bounds);
        EXPECT_EQ(figure->GetFirstPoint(), d.first);
    }

    // A point that may move both ways (a light ray's, which no rule holds) moves in the axis
    // that stays inside and keeps the other.
    const auto ray = Apparatus(kLightRay, QRect(100, 100, 300, 150));
    ray->SetPoints(QPoint(150, 150), QPoint(300, 120));
    ray->BeginHandle(kHandleFirstPoint);
    // The ray is 80 px high, from 100 to 180, so y 180 is past the inner margin and is dropped,
    // while x moves by its 30 px. The result is (180, 150), not a refusal of the whole move.
    ray->DragHandle(150, 150, 180, 180);
    EXPECT_EQ(ray->GetFirstPoint(), QPoint(180, 150));
    ray->BeginHandle(ray->HitTest(300, 120));
    EXPECT_EQ(ray->GetMode(), kHandleSecondPoint);
    ray->DragHandle(300, 120, 320, 130);
    EXPECT_EQ(ray->GetSecondPoint(), QPoint(320, 130));
}

TEST(PenNode_PhysicalFigure, AbsentPointsHaveNoHandleAndALockedFigureOnlyItsFrameAndMenu)
{
    const auto lens = Apparatus(kConvexLens, QRect(300, 200, 120, 220), kBlack);
    lens->SetState(kStateSelected);
    EXPECT_EQ(lens->GetFirstPoint(), QPoint(0, 0));
    // An absent point is stored as (0, 0), which is also a real place on the page. Its handle
    // rectangle has to be empty, or a press in the page's corner would grab a lens lying far away.
    EXPECT_TRUE(lens->HandleRect(kHandleFirstPoint, 20).IsRectEmpty());
    // The page's corner is not a handle of a figure far from it.
    EXPECT_EQ(lens->HitTest(0, 0), kHandleNone);
    EXPECT_EQ(lens->HitTest(2, 3), kHandleNone);
    EXPECT_EQ(lens->HitTest(300, 310), kHandleLeftEdge);

    const auto rheostat = Apparatus(kRheostat, QRect(100, 100, 300, 150), kBlack);
    rheostat->SetState(kStateSelected);
    const QImage open = Rendered(*rheostat);
    // Squares of 21 px centred on the handles: the left edge's middle at (100, 175), the slider at
    // (250, 151) and the bottom right corner at (400, 250). They follow from the figure's
    // rectangle and must change with it.
    const QRect leftHandle(90, 165, 21, 21), slider(240, 141, 21, 21), scale(390, 240, 21, 21);
    EXPECT_GT(ColorShare(open, leftHandle, kBlue), 0.02);
    EXPECT_GT(ColorShare(open, slider, kBlue), 0.02);
    EXPECT_GT(ColorShare(open, scale, kBlue), 0.02);
    rheostat->SetLocked(1);
    const QImage locked = Rendered(*rheostat);
    EXPECT_EQ(ColorShare(locked, leftHandle, kBlue), 0.0);
    EXPECT_EQ(ColorShare(locked, slider, kBlue), 0.0);
    EXPECT_EQ(ColorShare(locked, scale, kBlue), 0.0);
    EXPECT_GT(ColorShare(locked, QRect(390, 90, 21, 21), kBlue), 0.02) << "the menu handle stays";
    // Locked, its own handles still answer (the board refuses the drags of locked objects).
    EXPECT_EQ(rheostat->HitTest(100, 175), kHandleLeftEdge);

    const std::unique_ptr<PenNode> copy = rheostat->Clone();
    // Clone returns the base type, so the cast also proves that the copy is of the same class
    // before its kind and points are read.
    const auto* clone = dynamic_cast<const PenNode_PhysicalFigure*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetLocked(), 1);
    EXPECT_EQ(clone->GetKind(), kRheostat);
    EXPECT_EQ(clone->GetFirstPoint(), rheostat->GetFirstPoint());
    EXPECT_TRUE(clone->IsEqual(*rheostat));
}

TEST(PenNode_PhysicalFigure, LensesAreHatchedInTheirColourAndOthersAreNotFilled)
{
    const auto lens = Apparatus(kConcaveLens, QRect(100, 100, 120, 220), kBlue);
    const QImage image = Rendered(*lens);
    const QRect inside(150, 190, 20, 40);
    // The share has to lie between the two limits: above 0.05 shows that the inside is painted,
    // below 0.5 that it is hatched and not filled solid.
    EXPECT_GT(ColorShare(image, inside, kBlue, 120), 0.05);
    EXPECT_LT(ColorShare(image, inside, kBlue, 120), 0.5);
    EXPECT_EQ(ColorShare(image, QRect(100, 80, 120, 15), kBlue, 120), 0.0) << "nothing outside";

    const auto rheostat = Apparatus(kRheostat, QRect(100, 100, 300, 150), kBlue);
    // Green occurs nowhere else in this figure, and the rectangle measured lies between the rod at
    // y 117 and the coil's top at 199, so one green pixel there would mean that the fill is drawn.
    rheostat->SetFillColor(0xFF00FF00);
    EXPECT_EQ(ColorShare(Rendered(*rheostat), QRect(150, 130, 60, 40), 0xFF00FF00), 0.0) << "the fill is kept, not drawn";
}

TEST(PenNode_PhysicalFigure, RecordMatchesTheHandMadeBytes)
{
    // A rheostat in (100, 100, 300, 150), opaque black, width 1, no fill, its slider at
    // (250, 151), no second point.
    const QByteArray bytes = CommonRecord("0E 00 00 00", "64 00 00 00 64 00 00 00 2C 01 00 00 96 00 00 00",
                                          "FF 00 00 00", "1.000000", {})
        + HexBytes("00 00 00 00 00 00 00 00 00") + HexBytes("FA 00 00 00 97 00 00 00 00 00 00 00 00 00 00 00");
    // The same bytes are used both ways: read and saved again, and produced from a figure made by
    // hand. A field swapped in both the reader and the writer would survive the first check but
    // not the second.
    const std::unique_ptr<PenNode_PhysicalFigure> read = ReadRecord<PenNode_PhysicalFigure>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetFirstPoint(), QPoint(250, 151));
    EXPECT_EQ(Saved(*read), bytes);

    // The clock is held before the figure is made, so anything the record takes from the tick is
    // the same on each run.
    ScopedFakeTick tick(1000);
    const auto made = Apparatus(kRheostat, QRect(100, 100, 300, 150));
    EXPECT_EQ(Saved(*made), bytes);
    EXPECT_EQ(Saved(*made->Clone()), bytes);
    // One byte short has to give no figure at all, not one with a partly read last point.
    EXPECT_FALSE(ReadRecord<PenNode_PhysicalFigure>(bytes.left(bytes.size() - 1)));

    // A figure stored outside its kind's rules (a micrometer too narrow, its index anywhere)
    // reads back held to them.
    const QByteArray narrow = CommonRecord("0E 00 00 00", "64 00 00 00 64 00 00 00 50 00 00 00 64 00 00 00",
                                           "FF 00 00 00", "1.000000", {})
        + HexBytes("01 00 00 00 00 00 00 00 00") + HexBytes("0A 00 00 00 96 00 00 00 00 00 00 00 00 00 00 00");
    const std::unique_ptr<PenNode_PhysicalFigure> held = ReadRecord<PenNode_PhysicalFigure>(narrow);
    ASSERT_TRUE(held);
    // Reading applies the same rules as dragging: this is the same 110 px width and the same index
    // at (169, 150) as for the narrow micrometer in the geometry table.
    EXPECT_EQ(held->GetBounds(), QRect(100, 100, 110, 100));
    EXPECT_EQ(held->GetFirstPoint(), QPoint(169, 150));
}

namespace {

// A board with one white page, driven like the real one. The object is its own board and passes
// itself to Init, which runs in the constructor's body because the window it is given has to exist
// by then.
class PhysicsBoard : public FileNode {
public:
    PhysicsBoard() : window(1000, 800)
    {
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
    }
    // Sends the move in two parts with 20 ticks between events, so the board sees a drag in
    // progress and not a jump. Dragging from (100, 100) to (200, 400) passes through (150, 250).
    void Drag(QPoint from, QPoint to)
    {
        input.Press(from);
        tick.Advance(20);
        input.Move((from + to) / 2);
        tick.Advance(20);
        input.Move(to);
        tick.Advance(20);
        input.Release(to);
    }
    // Null when the object at that index is of another class. The tests ask for it again after an
    // edit or undo and do not keep the pointer.
    const PenNode_PhysicalFigure* Figure(int index = 0) const
    {
        return dynamic_cast<const PenNode_PhysicalFigure*>(GetCurrentPage()->GetObject(index));
    }
    // Compared before and after an edit, so a test can ask for exactly one more step without
    // knowing how many came from setting up the board.
    int64_t Steps() const { return GetUndoRing().GetEnd(); }

    // Members are built in this order, so the fake clock is in place before the window and the
    // input. They are destroyed in reverse, so the input, which is given the board, goes first.
    ScopedFakeTick tick{5000};
    FakeBoardWindow window;
    ToolInput input{*this};
};

} // namespace

TEST(PenNode_PhysicalFigure, ThePhysicsToolDragsOneOutAndEveryEditIsOneUndoStep)
{
    PhysicsBoard board;
    board.SetColor(kBlue);
    board.SetPhysicalFigureTool(kSpringBalance);
    board.Drag({100, 100}, {200, 400});
    const PenNode_PhysicalFigure* balance = board.Figure();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetKind(), kSpringBalance);
    EXPECT_EQ(balance->GetColor(), kBlue);
    EXPECT_EQ(balance->GetWidth(), 1.0f) << "not the pen's width";
    EXPECT_EQ(balance->GetBounds(), QRect(100, 100, 100, 325));
    EXPECT_EQ(balance->GetState(), kStateSelected);
    // The drags below depend on this: with the tool back to selecting and the new figure selected,
    // a press on its pointer grabs the handle instead of dragging out another balance.
    EXPECT_EQ(board.GetTool(), kToolSelect);
    board.Redraw();
    EXPECT_GT(ColorShare(board.GetBackBuffer(), QRect(140, 152, 12, 18), kBlue, 130), 0.0) << "the neck on the board";

    const int64_t placed = board.Steps();
    board.Drag({150, 194}, {150, 244});
    EXPECT_EQ(board.Figure()->GetFirstPoint(), QPoint(150, 244));
    EXPECT_EQ(board.Steps(), placed + 1) << "the pointer's drag";
    // The right edge's handle is at half the present height: 100 + 375 / 2 gives 287. It would be
    // elsewhere had the pointer's drag not lengthened the figure first.
    board.Drag({200, 287}, {260, 287});
    EXPECT_EQ(board.Figure()->GetBounds(), QRect(100, 100, 160, 535)) << "wider: the balance grows to match";
    // The wider balance has a slot that starts lower, at 254, so the old 244 would be above its
    // zero and is brought down to it. Its x is the new middle, 100 + 160 / 2.
    EXPECT_EQ(board.Figure()->GetFirstPoint(), QPoint(180, 254)) << "its pointer held to the wider slot";
    EXPECT_EQ(board.Steps(), placed + 2) << "the edge's drag";

    board.Undo();
    // A single undo has to bring back both the width and the pointer, although the resize changed
    // the pointer only as a side effect.
    EXPECT_EQ(board.Figure()->GetBounds(), QRect(100, 100, 100, 375));
    EXPECT_EQ(board.Figure()->GetFirstPoint(), QPoint(150, 244));
    board.Undo();
    EXPECT_EQ(board.Figure()->GetFirstPoint(), QPoint(150, 194));
    EXPECT_EQ(board.Figure()->GetBounds(), QRect(100, 100, 100, 325));
    board.Redo();
    EXPECT_EQ(board.Figure()->GetFirstPoint(), QPoint(150, 244));

    // The same point moved through the object alone (no revision compared) is still told apart.
    const std::unique_ptr<PenNode> moved = board.Figure()->Clone();
    auto* figure = dynamic_cast<PenNode_PhysicalFigure*>(moved.get());
    // Sets the point on a copy directly, without the board, so the comparison has to notice the
    // point itself.
    figure->SetPoints(QPoint(150, 250), QPoint());
    EXPECT_FALSE(figure->IsEqual(*board.Figure()));
}

TEST(PenNode_PhysicalFigure, FactoryMakesEveryKindFromItsNumber)
{
    const std::unique_ptr<PenNode> figure = CreatePenNode(kTypePhysicalFigure);
    ASSERT_NE(dynamic_cast<PenNode_PhysicalFigure*>(figure.get()), nullptr);
    EXPECT_EQ(figure->GetType(), kTypePhysicalFigure);
    EXPECT_EQ(figure->GetWidth(), 1.0f);
    for (int kind = 0; kind < kPhysicalKindCount; ++kind)
        EXPECT_STRNE(PhysicalKindName(kind), "");
    // The count is the first number past the last kind and has to give an empty name rather than
    // read beyond the names.
    EXPECT_STREQ(PhysicalKindName(kPhysicalKindCount), "");
    // A kind no drawing has draws nothing.
    EXPECT_TRUE(PathOf(*Apparatus(kPhysicalKindCount, QRect(0, 0, 200, 200))).isEmpty());
}

TEST(PenNode_PhysicalFigure, TheStarterPhysicsCollectionHoldsEveryApparatusAndTheGame)
{
    const QByteArray bytes =
        ReadFileBytes(QStringLiteral(VANTORA_PROGRAM_DIR) + QStringLiteral("/ResLib/VirtualClassRes/Physics.dat"));
    ASSERT_FALSE(bytes.isEmpty());
    // The collection is a count followed by that many objects, each read by the loader that its
    // stored type selects.
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    int32_t count = 0;
    in.ReadInt(count);
    std::vector<int> kinds;
    int games = 0;
    for (int32_t i = 0; i < count; ++i) {
        const std::unique_ptr<PenNode> object = LoadPenNode(in);
        // Stops the test at once, as the stream's position means nothing after an object that
        // failed to load.
        ASSERT_TRUE(object) << "object " << i;
        if (const auto* figure = dynamic_cast<const PenNode_PhysicalFigure*>(object.get())) {
            kinds.push_back(figure->GetKind());
            EXPECT_FALSE(PathOf(*figure).isEmpty());
            EXPECT_EQ(figure->GetTransformedBounds().topLeft(), QPoint(0, 0)) << "stored at the page's origin";
        }
        // The comparison adds 1 for a motion game and 0 otherwise.
        games += object->GetType() == kTypePhyMovement;
    }
    // Nothing left over shows that the loaders together took exactly the bytes stored; one that
    // read too little would leave a rest here even if its object looked right.
    EXPECT_EQ(in.BytesLeft(), 0u);
    // Sorted so that the order in the collection is free, while a missing or doubled kind still
    // fails the comparison.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(games, 1);
}
