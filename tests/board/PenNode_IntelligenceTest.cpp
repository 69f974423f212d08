#include "board/PenNodeFactory.h"
#include "board/PenNode_Intelligence.h"
#include "platform/Tick.h"
#include "tests/board/StrokeFixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The stroke as the pen draws it: every point through the smoothing, 16 ms apart.
std::unique_ptr<PenNode_Intelligence> Drawn(const std::vector<QPointF>& points)
{
    ScopedFakeTick tick(1000);
    auto pen = std::make_unique<PenNode_Intelligence>();
    pen->SetColor(0xFF000000);
    pen->SetWidth(3);
    for (const QPointF& p : points) {
        pen->AddPoint(float(p.x()), float(p.y()), 1, tick.Now());
        tick.Advance(16);
    }
    return pen;
}

QByteArray Saved(const PenNode& object)
{
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

} // namespace

TEST(PenNode_Intelligence, DrawnFixtureStrokesBecomeTheirShapes)
{
    std::vector<QPointF> still(40, QPointF(300, 300));
    struct Case { const char* what; std::vector<QPointF> stroke; int32_t kind; size_t points; };
    const Case cases[] = {
        {"square", Polyline({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}), kShapeRectangle, 2},
        {"straight line", WobblyLine(), kShapeLine, 2},
        {"triangle", Polyline({{100, 400}, {500, 400}, {250, 200}, {100, 400}}), kShapeTriangle, 3},
        {"circle", Round({300, 300}, 120, 120, 0.05), kShapeCircle, 2},
        {"ellipse", Round({300, 300}, 200, 100), kShapeEllipse, 2},
        {"zig-zag", Polyline({{100, 100}, {150, 200}, {200, 100}, {250, 200}, {300, 100}}), kShapePolyline, 0},
        {"pen held still", still, kShapeNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<PenNode_Intelligence> pen = Drawn(c.stroke);
        const std::vector<PointNode> drawn = pen->GetPoints();
        pen->SetProperty(kPropertyRecognize, {});
        EXPECT_EQ(pen->GetShapeKind(), c.kind);
        if (c.kind == kShapeNone) {
            EXPECT_EQ(pen->GetPoints(), drawn); // stays as drawn
        } else if (c.points) {
            EXPECT_EQ(pen->GetPoints().size(), c.points);
        }
        if (c.kind == kShapePolyline) {
            EXPECT_EQ(pen->GetPoints().front().ToPointF(), drawn.front().ToPointF());
            EXPECT_EQ(pen->GetPoints().back().ToPointF(), drawn.back().ToPointF());
        }
        for (const PointNode& p : pen->GetPoints())
            EXPECT_EQ(p.visible, 1);
    }
}

TEST(PenNode_Intelligence, ShapesDrawFromTheirDefiningPoints)
{
    struct Case { int32_t kind; std::vector<QPointF> points; std::vector<QPoint> on; std::vector<QPoint> off; };
    const Case cases[] = {
        // rectangle and ellipse stand in the box of their two corners
        {kShapeRectangle, {{100, 100}, {300, 200}}, {{200, 100}, {300, 150}, {100, 190}}, {{200, 150}, {310, 150}}},
        {kShapeCircle, {{100, 100}, {300, 300}}, {{200, 100}, {100, 200}, {300, 200}}, {{200, 200}, {110, 110}}},
        {kShapeTriangle, {{100, 300}, {300, 300}, {200, 100}}, {{200, 300}, {150, 200}}, {{200, 250}}},
        {kShapeLine, {{100, 100}, {300, 300}}, {{200, 200}}, {{100, 300}}},
        {kShapePolyline, {{100, 100}, {300, 100}, {300, 300}}, {{200, 100}, {300, 200}}, {{200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QByteArray head = [&] {
            PenNode_Intelligence pen;
            for (const QPointF& p : c.points)
                pen.PenNode::AddPoint(float(p.x()), float(p.y()), 1, 0);
            DataStream s;
            pen.Save(s);
            QByteArray bytes = s.ToByteArray();
            bytes.chop(4); // the kind written last
            return bytes;
        }();
        // read back with the shape's kind in place of 0
        QByteArray record = head;
        for (int i = 0; i < 4; ++i)
            record.append(char((c.kind >> (8 * i)) & 0xFF));
        DataStream in(record.constData(), uint32_t(record.size()));
        PenNode_Intelligence shape;
        ASSERT_TRUE(shape.Load(in));
        shape.SetColor(0xFF000000);
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        shape.SetState(kStateHidden); // Draw on its own does not look at the state
        shape.Draw(g);
        g.end();
        for (QPoint p : c.on)
            EXPECT_LT(qGray(image.pixel(p)), 160) << p.x() << "," << p.y();
        for (QPoint p : c.off)
            EXPECT_GT(qGray(image.pixel(p)), 200) << p.x() << "," << p.y();
    }
}

TEST(PenNode_Intelligence, OpeningAndSavingADocumentChangesNoStroke)
{
    // Pages recognise every smart-pen stroke they take in, also when a document is read.
    for (const auto& stroke : {Polyline({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}),
                               std::vector<QPointF>(40, QPointF(300, 300)),
                               // three points, an end off every screen: no line, too short for a polyline
                               std::vector<QPointF>{{100, 100}, {130, 100}, {-5000, 100}}}) {
        const std::unique_ptr<PenNode_Intelligence> pen = Drawn(stroke);
        pen->Recognize();
        const QByteArray saved = Saved(*pen);
        pen->Recognize(); // a stroke is recognised once
        EXPECT_EQ(Saved(*pen), saved);

        DataStream in(saved.constData(), uint32_t(saved.size()));
        std::unique_ptr<PenNode> read = LoadPenNode(in);
        ASSERT_TRUE(read);
        read->SetProperty(kPropertyRecognize, {});
        EXPECT_EQ(Saved(*read), saved);
        const std::unique_ptr<PenNode> copy = read->Clone();
        copy->SetProperty(kPropertyRecognize, {});
        EXPECT_EQ(Saved(*copy), saved);
    }

    // A stored stroke went through recognition when it was first added; kind 0 in a record
    // means nothing matched then (on the screen it was drawn on), and it stays so.
    const QByteArray unmatched = Saved(*Drawn(Polyline({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}})));
    DataStream in(unmatched.constData(), uint32_t(unmatched.size()));
    std::unique_ptr<PenNode> read = LoadPenNode(in);
    ASSERT_TRUE(read);
    read->SetProperty(kPropertyRecognize, {});
    EXPECT_EQ(dynamic_cast<const PenNode_Intelligence&>(*read).GetShapeKind(), kShapeNone);
    EXPECT_EQ(Saved(*read), unmatched);
}

TEST(PenNode_Intelligence, TakesOnlyTheRecogniseProperty)
{
    const std::unique_ptr<PenNode_Intelligence> pen = Drawn(WobblyLine());
    pen->SetProperty(kPropertyDashStyle, {int32_t(3)});
    pen->SetProperty(kPropertyRect, {CRect(0, 0, 5, 5)});
    EXPECT_EQ(pen->GetDashStyle(), 1);
    EXPECT_NE(pen->GetBounds(), QRect(0, 0, 5, 5));
    EXPECT_EQ(pen->GetShapeKind(), kShapeNone);
    // while it is drawn it shows as a pen does
    const std::unique_ptr<QImage> piece = pen->DrawIncrement();
    ASSERT_TRUE(piece);
    pen->SetProperty(kPropertyRecognize, {});
    EXPECT_EQ(pen->GetShapeKind(), kShapeLine);
    const std::unique_ptr<PenNode> copy = pen->Clone();
    EXPECT_EQ(dynamic_cast<const PenNode_Intelligence&>(*copy).GetShapeKind(), kShapeLine);
}
