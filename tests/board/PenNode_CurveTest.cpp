#include "board/PenNodeFactory.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Intelligence.h"
#include "board/PenNode_Object.h"
#include "board/PenNode_Semitransparent.h"
#include "board/PenNode_Texture.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Every freehand type number.
const int kFreehandTypes[] = {1, 2, 3, 4, 5, 6, 7, 31};

QImage Picture(QRgb colour, int w = 8, int h = 8)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A stroke of every kind with its own fields set away from their defaults.
std::unique_ptr<PenNode_Curve> FilledStroke(int type)
{
    ScopedFakeTick tick(5000);
    std::unique_ptr<PenNode> made = CreatePenNode(type);
    auto* stroke = dynamic_cast<PenNode_Curve*>(made.get());
    EXPECT_TRUE(stroke) << type;
    made.release();
    std::unique_ptr<PenNode_Curve> s(stroke);
    s->SetColor(0xFF102030);
    s->SetDashStyle(3);
    s->SetArrowStyle(4);
    for (int i = 0; i < 6; ++i) {
        tick.Advance(20);
        s->AddPoint(100.25f + 13 * i, 200.5f + 7 * i, uint8_t(i != 3), tick.Now());
    }
    s->Translate(4, -2);
    s->RecalcBounds();
    if (auto* h = dynamic_cast<PenNode_Semitransparent*>(s.get()))
        h->SetTransparency(0x1A7);
    if (auto* o = dynamic_cast<PenNode_Object*>(s.get()))
        o->SetImage(Picture(0xFF00FF00, 12, 9));
    if (auto* t = dynamic_cast<PenNode_Texture*>(s.get()))
        t->SetImage(Picture(0xFF0000FF, 6, 6));
    if (auto* p = dynamic_cast<PenNode_Intelligence*>(s.get()))
        p->Recognize();
    return s;
}

QByteArray Saved(const PenNode& object)
{
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

// The pen record written out by hand: bounds (5, 15, 110, 60), normal, opaque blue, no
// transform, type 1, width 3, not locked, id 1000, no link, points (10, 20) at tick 1000 and
// (110.5, 70.25) at tick 1016 hidden, then dash style 2 and arrow style 5.
QByteArray PenRecord()
{
    return HexBytes("01 00 00 00"                                     // type number in front
                    " 05 00 00 00 0F 00 00 00 6E 00 00 00 3C 00 00 00" // bounds
                    " 00 00 00 00"                                     // state
                    " FF 00 00 FF"                                     // colour A R G B
                    " 01")                                             // matrix
        + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000") + StreamText("1.000000")
        + StreamText("0.000000") + StreamText("0.000000")
        + HexBytes("01 00 00 00") + StreamText("3.000000")
        + HexBytes("00 00 00 00 E8 03 00 00 00 02 00 00 00")
        + StreamText("1000") + StreamText("10.000000") + StreamText("20.000000") + HexBytes("01")
        + StreamText("1016") + StreamText("110.500000") + StreamText("70.250000") + HexBytes("00")
        + HexBytes("02 00 00 00 05 00 00 00");
}

// The common record of a new object with no points: bounds (0, 0, 0, 0), normal, the given
// colour, no transform, width 2, id 1000, no link; the type number stands in front.
QByteArray EmptyRecord(const char* type, const char* colour)
{
    return HexBytes(type) + HexBytes("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        + HexBytes(colour) + HexBytes("01") + StreamText("1.000000") + StreamText("0.000000")
        + StreamText("0.000000") + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000")
        + HexBytes(type) + StreamText("2.000000") + HexBytes("00 00 00 00 E8 03 00 00 00 00 00 00 00");
}

double Alpha(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

} // namespace

TEST(PenNode_Curve, SmoothingAveragesTheFivePointsBeforeTheNewest)
{
    // Window after each point, and what comes out: the first point fills the window with
    // five copies of itself; later ones are the mean of the five entries before them.
    std::vector<QPointF> window;
    QPointF p(10, 20);
    PenNode_Curve::SmoothPoint(window, p);
    EXPECT_EQ(p, QPointF(10, 20));
    EXPECT_EQ(window, std::vector<QPointF>(5, QPointF(10, 20)));
    p = QPointF(60, 20);
    PenNode_Curve::SmoothPoint(window, p);
    EXPECT_EQ(p, QPointF(10, 20)); // the new point enters the mean one call later
    p = QPointF(60, 70);
    PenNode_Curve::SmoothPoint(window, p);
    EXPECT_EQ(p, QPointF(20, 20));
    EXPECT_EQ(window, (std::vector<QPointF>{{10, 20}, {10, 20}, {10, 20}, {60, 20}, {60, 70}}));

    // Stored: the first two both at the first raw point, the second moved 1 px down; a point
    // left more than 10 px behind the pen is smoothed twice and stored twice.
    ScopedFakeTick tick(700);
    PenNode_Curve stroke;
    struct Step { QPointF raw; std::vector<QPointF> stored; };
    const Step steps[] = {
        {{0, 0}, {{0, 0}}},
        {{10, 0}, {{0, 1}}},           // 10 px behind: not more than 10, one point
        {{20, 0}, {{2, 0}, {6, 0}}},   // 18 px behind: once more with (20, 0) entering again
        {{19, 0}, {{10, 0}}},          // mean of 0, 0, 10, 20, 20
    };
    size_t count = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.raw.x());
        stroke.AddPoint(float(s.raw.x()), float(s.raw.y()), 1, 700);
        ASSERT_EQ(stroke.GetPoints().size(), count + s.stored.size());
        for (const QPointF& want : s.stored)
            EXPECT_EQ(stroke.GetPoints()[count++].ToPointF(), want);
    }
    EXPECT_EQ(stroke.GetLastPoint(), QPointF(10, 0));
    EXPECT_EQ(stroke.GetLastTick(), 700u);
    EXPECT_EQ(PenNode_Curve().GetLastPoint(), QPointF(0, 0));
    EXPECT_EQ(PenNode_Curve().GetLastTick(), 0u);
}

TEST(PenNode_Curve, PenRecordMatchesTheHandMadeBytes)
{
    const QByteArray bytes = PenRecord();
    DataStream in(bytes.constData(), uint32_t(bytes.size()));
    const std::unique_ptr<PenNode> read = LoadPenNode(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(in.BytesLeft(), 0u);
    const auto* pen = dynamic_cast<const PenNode_Curve*>(read.get());
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->GetDashStyle(), 2);
    EXPECT_EQ(pen->GetArrowStyle(), 5);
    ASSERT_EQ(pen->GetPointCount(), 2);
    EXPECT_EQ(pen->GetPoints()[1], PointNode(110.5f, 70.25f, 0, 1016));
    EXPECT_EQ(Saved(*read), bytes);

    // Built through the operations, the same object writes the same bytes.
    ScopedFakeTick tick(1000);
    PenNode_Curve made;
    made.SetColor(0xFF0000FF);
    made.SetWidth(3);
    made.SetProperty(kPropertyDashStyle, {int32_t(2)});
    made.SetProperty(kPropertyArrowStyle, {int32_t(5)});
    made.PenNode::AddPoint(10.0f, 20.0f, 1, 1000);
    made.PenNode::AddPoint(110.5f, 70.25f, 0, 1016);
    made.RecalcBounds();
    EXPECT_EQ(Saved(made), bytes);

    // a record cut short reads as a failure, not as a stroke
    DataStream cut(bytes.constData(), uint32_t(bytes.size() - 2));
    EXPECT_FALSE(LoadPenNode(cut));
    EXPECT_TRUE(cut.Failed());
}

TEST(PenNode_Curve, KindsWithTheirOwnFieldWriteItAfterTheStyles)
{
    // The highlighter's transparency is stored as given, unmasked; the smart pen's shape
    // kind follows the styles the same way.
    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"highlighter", EmptyRecord("03 00 00 00", "FF FF 00 00") + HexBytes("01 00 00 00 00 00 00 00 A7 01 00 00")},
        {"smart pen", EmptyRecord("07 00 00 00", "FF FF 00 00") + HexBytes("03 00 00 00 02 00 00 00 05 00 00 00")},
        {"stamp without picture", EmptyRecord("04 00 00 00", "FF FF 00 00") + HexBytes("01 00 00 00 00 00 00 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataStream in(c.bytes.constData(), uint32_t(c.bytes.size()));
        const std::unique_ptr<PenNode> read = LoadPenNode(in);
        ASSERT_TRUE(read);
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_EQ(Saved(*read), c.bytes);
    }
    ScopedFakeTick tick(1000);
    PenNode_Semitransparent highlighter;
    highlighter.SetTransparency(0x1A7);
    EXPECT_EQ(Saved(highlighter), cases[0].bytes);
    const QByteArray smart = cases[1].bytes;
    DataStream in(smart.constData(), uint32_t(smart.size()));
    const std::unique_ptr<PenNode> read = LoadPenNode(in);
    EXPECT_EQ(dynamic_cast<const PenNode_Intelligence&>(*read).GetShapeKind(), kShapeEllipse);
}

TEST(PenNode_Curve, EveryFreehandRecordRoundTripsByteForByte)
{
    for (int type : kFreehandTypes) {
        SCOPED_TRACE(type);
        const std::unique_ptr<PenNode_Curve> stroke = FilledStroke(type);
        const QByteArray first = Saved(*stroke);
        DataStream in(first.constData(), uint32_t(first.size()));
        const std::unique_ptr<PenNode> read = LoadPenNode(in);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetType(), type);
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_EQ(Saved(*read), first);
    }
}

TEST(PenNode_Curve, CloneCopiesTheStrokeButStartsDrawingAfresh)
{
    for (int type : kFreehandTypes) {
        SCOPED_TRACE(type);
        const std::unique_ptr<PenNode_Curve> stroke = FilledStroke(type);
        stroke->SetState(kStateSelected);
        stroke->BoundsFromIndex();
        stroke->DrawIncrement();
        ASSERT_TRUE(type == 7 || stroke->GetDrawnUpTo() > 0);
        ASSERT_FALSE(stroke->GetSmoothWindow().empty());

        const std::unique_ptr<PenNode> clone = stroke->Clone();
        const auto* copy = dynamic_cast<const PenNode_Curve*>(clone.get());
        ASSERT_TRUE(copy);
        EXPECT_EQ(typeid(*copy), typeid(*stroke));
        EXPECT_TRUE(copy->IsEqual(*stroke));
        EXPECT_EQ(copy->GetId(), stroke->GetId());
        EXPECT_EQ(copy->GetPoints(), stroke->GetPoints());
        EXPECT_EQ(copy->GetDrawnUpTo(), 0);
        EXPECT_TRUE(copy->GetSmoothWindow().empty());
        // the record carries the styles and the kind's own field
        EXPECT_EQ(Saved(*copy), Saved(*stroke));
        if (auto* o = dynamic_cast<const PenNode_Object*>(copy)) {
            ASSERT_TRUE(o->GetImage());
            EXPECT_NE(o->GetImage(), dynamic_cast<const PenNode_Object&>(*stroke).GetImage());
        }
    }
}

TEST(PenNode_Curve, PropertiesReachOnlyTheKindsThatTakeThem)
{
    struct Case { int type; bool styles; bool rect; };
    const Case cases[] = {
        {1, true, true}, {31, true, true}, {6, true, true}, {2, false, false},
        {3, false, false}, {4, false, false}, {5, false, false}, {7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<PenNode> object = CreatePenNode(c.type);
        auto& stroke = dynamic_cast<PenNode_Curve&>(*object);
        stroke.SetProperty(kPropertyDashStyle, {int32_t(6)});
        stroke.SetProperty(kPropertyArrowStyle, {int32_t(2)});
        stroke.SetProperty(kPropertyRect, {CRect(1, 2, 11, 22)});
        EXPECT_EQ(stroke.GetDashStyle(), c.styles ? 6 : 1);
        EXPECT_EQ(stroke.GetArrowStyle(), c.styles ? 2 : 0);
        EXPECT_EQ(stroke.GetBounds() == QRect(1, 2, 10, 20), c.rect);
        // a wrong number of arguments changes nothing
        stroke.SetProperty(kPropertyDashStyle, {int32_t(4), int32_t(5)});
        stroke.SetProperty(kPropertyDashStyle, {});
        EXPECT_EQ(stroke.GetDashStyle(), c.styles ? 6 : 1);
    }
}

TEST(PenNode_Curve, IncrementsPaintOnlyTheNewestPieceAndAddUpToTheWholeStroke)
{
    // An arc drawn point by point, each piece laid on a page-sized canvas where it belongs.
    ScopedFakeTick tick(100);
    PenNode_Curve stroke;
    stroke.SetColor(0xFF000000);
    stroke.SetWidth(4);
    QImage pieces(600, 500, QImage::Format_ARGB32_Premultiplied);
    pieces.fill(Qt::transparent);
    EXPECT_FALSE(stroke.DrawIncrement()); // nothing to draw yet
    for (int i = 0; i <= 60; ++i) {
        const double a = 3.14159 * i / 60;
        stroke.AddPoint(float(300 - 200 * std::cos(a)), float(400 - 200 * std::sin(a)), 1, tick.Now());
        tick.Advance(16);
        const int from = stroke.GetDrawnUpTo();
        const CRect r = stroke.BoundsFromIndex();
        std::unique_ptr<QImage> piece = stroke.DrawIncrement();
        if (stroke.GetPointCount() < 2) {
            EXPECT_FALSE(piece);
            continue;
        }
        ASSERT_TRUE(piece);
        ASSERT_EQ(piece->size(), QSize(r.Width(), r.Height()));
        EXPECT_EQ(stroke.GetDrawnUpTo(), stroke.GetPointCount() - 1);
        // a move the filter dropped brings no new point, so there is no piece to paint
        EXPECT_FALSE(stroke.DrawIncrement());
        // Only the newest piece is painted: every inked pixel lies within reach of the pen
        // along the points from where the last piece ended.
        const auto& pts = stroke.GetPoints();
        for (int y = 0; y < piece->height(); ++y) {
            for (int x = 0; x < piece->width(); ++x) {
                if (Alpha(*piece, x, y) == 0)
                    continue;
                const QPointF page(r.left + x + 0.5, r.top + y + 0.5);
                double nearest = 1e9;
                for (size_t k = size_t(from); k < pts.size(); ++k)
                    nearest = std::min(nearest, std::hypot(page.x() - pts[k].x, page.y() - pts[k].y));
                const double chord = std::hypot(pts.back().x - pts[size_t(from)].x, pts.back().y - pts[size_t(from)].y);
                ASSERT_LE(nearest, 2 + 1.5 + chord / 2) << "pixel " << page.x() << "," << page.y();
            }
        }
        QPainter g(&pieces);
        g.drawImage(QPoint(r.left, r.top), *piece);
    }

    // The whole stroke drawn as one piece covers the same pixels.
    const std::unique_ptr<PenNode> fresh = stroke.Clone();
    auto& whole = dynamic_cast<PenNode_Curve&>(*fresh);
    const CRect r = whole.BoundsFromIndex();
    const std::unique_ptr<QImage> once = whole.DrawIncrement();
    ASSERT_TRUE(once);
    QImage all(600, 500, QImage::Format_ARGB32_Premultiplied);
    all.fill(Qt::transparent);
    QPainter(&all).drawImage(QPoint(r.left, r.top), *once);
    int inked = 0, differ = 0;
    for (int y = 0; y < all.height(); ++y) {
        for (int x = 0; x < all.width(); ++x) {
            const double a = Alpha(all, x, y), b = Alpha(pieces, x, y);
            if (a > 0 || b > 0)
                ++inked;
            if (std::abs(a - b) > 160)
                ++differ;
            if (a == 255) {
                EXPECT_GT(b, 100) << x << "," << y;
            }
            if (b == 255) {
                EXPECT_GT(a, 100) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inked, 1500);
    EXPECT_LT(differ, inked / 100);

    // a hidden stroke draws no piece
    stroke.SetState(kStateHidden);
    EXPECT_FALSE(stroke.DrawIncrement());
}

TEST(PenNode_Curve, IncrementBoundsCoverTheNewPointsWithAMargin)
{
    PenNode_Curve stroke;
    stroke.SetWidth(3); // margin 3 * 5 + 10 = 25
    stroke.PenNode::AddPoint(100.7f, 50.2f, 1, 0);
    stroke.PenNode::AddPoint(140.2f, 80.9f, 1, 0);
    EXPECT_EQ(stroke.BoundsFromIndex(), CRect(75, 25, 165, 105));
    stroke.DrawIncrement();
    stroke.PenNode::AddPoint(150.0f, 60.0f, 1, 0);
    // from the last point drawn on
    EXPECT_EQ(stroke.BoundsFromIndex(), CRect(115, 35, 175, 105));
}

TEST(PenNode_Curve, DrawsItsDashAndArrowStylesAndHiddenPointsSplitTheLine)
{
    const auto draw = [](int dash, int arrow, uint8_t thirdVisible) {
        PenNode_Curve stroke;
        stroke.SetColor(0xFF000000);
        stroke.SetWidth(4);
        stroke.SetDashStyle(dash);
        stroke.SetArrowStyle(arrow);
        for (int i = 0; i <= 10; ++i)
            stroke.PenNode::AddPoint(float(50 + 40 * i), 100.0f, uint8_t(i == 3 ? thirdVisible : 1), 0);
        QImage image(520, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        stroke.Draw(g);
        return image;
    };
    const auto inked = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // dot: 4 px dots, 4 px gaps from x = 50
    const QImage dotted = draw(3, 0, 1);
    EXPECT_TRUE(inked(dotted, 52, 100));
    EXPECT_FALSE(inked(dotted, 56, 100));
    // filled arrow at the end (x = 450), none at the start
    const QImage arrowed = draw(1, 3, 1);
    EXPECT_TRUE(inked(arrowed, 440, 96));
    EXPECT_FALSE(inked(arrowed, 60, 96));
    // style 0: nothing shows
    const QImage invisible = draw(0, 4, 1);
    EXPECT_FALSE(inked(invisible, 250, 100));
    // the hidden point at x = 170 takes its segments with it: runs 50-130 and 210-450
    const QImage split = draw(1, 0, 0);
    EXPECT_FALSE(inked(split, 170, 100));
    EXPECT_FALSE(inked(split, 200, 100));
    EXPECT_TRUE(inked(split, 120, 100));
    EXPECT_TRUE(inked(split, 215, 100));
}

TEST(PenNode_Curve, DashesCutOnceShowWhereThePainterPutsThem)
{
    // Dashed strokes keep their dashes cut with their outline and go through the
    // rasteriser; a clipped painter strokes them the painter's way. Each dash is where the
    // painter's is: every inked pixel of one lies next to ink in the other, and the ink is
    // about as much.
    const auto inked = [](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.rect().contains(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < 160)
                    return true;
        return false;
    };
    for (const int dash : {2, 3, 4, 6})
        for (const float width : {2.0f, 6.0f}) {
            SCOPED_TRACE(std::to_string(dash) + " at width " + std::to_string(width));
            PenNode_Curve stroke;
            stroke.SetColor(0xFF000000);
            stroke.SetWidth(width);
            stroke.SetDashStyle(dash);
            for (int i = 0; i <= 12; ++i)
                stroke.PenNode::AddPoint(float(30 + 35 * i), float(100 + 50 * std::sin(i * 0.6)), 1, 0);
            QImage fast(500, 220, QImage::Format_ARGB32_Premultiplied), painted = fast;
            fast.fill(Qt::white);
            painted.fill(Qt::white);
            {
                QPainter f(&fast);
                stroke.Draw(f);
                QPainter p(&painted);
                p.setClipRect(painted.rect());
                stroke.Draw(p);
            }
            int inkFast = 0, inkPainted = 0, stray = 0;
            for (int y = 0; y < fast.height(); ++y)
                for (int x = 0; x < fast.width(); ++x) {
                    const bool a = qGray(fast.pixel(x, y)) < 128, b = qGray(painted.pixel(x, y)) < 128;
                    inkFast += a;
                    inkPainted += b;
                    stray += (a && !inked(painted, x, y)) + (b && !inked(fast, x, y));
                }
            EXPECT_GT(inkPainted, 200);
            EXPECT_NEAR(inkFast, inkPainted, inkPainted / 5); // tiny round dots differ most
            EXPECT_EQ(stray, 0);
        }
}

TEST(PenNode_Curve, ImportsAPolylineElementThroughTheSmoothing)
{
    ScopedFakeTick tick(42);
    XmlNodePtr element = XmlNode::MakeElement(QStringLiteral("svg:polyline"));
    element->SetAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    element->SetAttribute(QStringLiteral("stroke"), QStringLiteral("#00FF00"));
    element->SetAttribute(QStringLiteral("stroke-width"), QStringLiteral("3.7"));
    element->SetAttribute(QStringLiteral("points"), QStringLiteral("10,20 40,20 40,60"));
    CXmlNodeWrapper wrapper(element);
    PenNode_Curve stroke;
    stroke.ImportSvgElement(wrapper);
    EXPECT_EQ(stroke.GetColor(), 0xFF00FF00u);
    EXPECT_EQ(stroke.GetWidth(), 3.0f);
    // smoothed as if drawn: (10, 20), the same 1 px lower, then the mean of the window
    ASSERT_GE(stroke.GetPointCount(), 3);
    EXPECT_EQ(stroke.GetPoints()[0], PointNode(10, 20, 1, 42));
    EXPECT_EQ(stroke.GetPoints()[1], PointNode(10, 21, 1, 42));
    EXPECT_EQ(stroke.GetBounds().topLeft(), QPoint(5, 15));
}

TEST(PenNode_Curve, KeptGeometryFollowsEveryEditAndUneditedCopiesShareIt)
{
    // Drawn once (the geometry is made and kept), edited, drawn again: the picture must be
    // the one a copy of the edited stroke draws with nothing kept, for every kind of edit.
    const auto drawn = [](PenNode& stroke) {
        QImage image(400, 240, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        stroke.DrawOnDevice(g);
        return image;
    };
    const auto readAfresh = [](const PenNode& stroke) {
        std::unique_ptr<PenNode> copy = stroke.Clone();
        copy->MarkChanged(); // drops what the copy shared
        return copy;
    };
    const auto made = [](int type) {
        std::unique_ptr<PenNode> stroke = CreatePenNode(type);
        stroke->SetColor(0xFF203080);
        stroke->SetWidth(3);
        for (int i = 0; i < 12; ++i)
            stroke->PenNode::AddPoint(float(40 + 25 * i), float(100 + 30 * std::sin(i * 0.7)), uint8_t(i == 6 ? 0 : 1), 0);
        return stroke;
    };
    struct Edit { const char* what; std::function<void(PenNode&)> edit; };
    const Edit edits[] = {
        {"a point added", [](PenNode& s) { s.PenNode::AddPoint(380.0f, 200.0f, 1, 0); }},
        {"moved", [](PenNode& s) { s.Translate(7, -5); }},
        {"scaled", [](PenNode& s) { s.Scale(1.3f, 0.8f); }},
        {"turned", [](PenNode& s) { s.Rotate(20); }},
        {"a new matrix", [](PenNode& s) { s.SetMatrix(QTransform(1, 0.2, 0, 1, 3, 4)); }},
        {"wider", [](PenNode& s) { s.SetWidth(9); }},
        {"recoloured", [](PenNode& s) { s.SetColor(0x80FF0000); }},
        {"dashed", [](PenNode& s) { static_cast<PenNode_Curve&>(s).SetDashStyle(2); }},
        {"points replaced", [](PenNode& s) {
             s.ClearPoints();
             s.PenNode::AddPoint(20.0f, 20.0f, 1, 0);
             s.PenNode::AddPoint(300.0f, 220.0f, 1, 0);
         }},
    };
    for (const int type : {0, 1, 2}) {
        for (const Edit& e : edits) {
            if (type != 1 && QByteArray(e.what) == "dashed")
                continue;
            SCOPED_TRACE(std::string(e.what) + " type " + std::to_string(type));
            const std::unique_ptr<PenNode> stroke = made(type);
            const QImage before = drawn(*stroke);
            e.edit(*stroke);
            const QImage after = drawn(*stroke);
            EXPECT_NE(after, before);
            EXPECT_EQ(after, drawn(*readAfresh(*stroke)));
        }
    }
    // A copy shares what was kept; an edit of the copy leaves the original's picture alone.
    const std::unique_ptr<PenNode> original = made(1);
    const QImage first = drawn(*original);
    const std::unique_ptr<PenNode> copy = original->Clone();
    EXPECT_EQ(drawn(*copy), first);
    copy->Translate(30, 0);
    EXPECT_EQ(drawn(*original), first);
    EXPECT_EQ(drawn(*copy), drawn(*readAfresh(*copy)));
    EXPECT_NE(drawn(*copy), first);
}
