// Lines and figures made with their tools, and kept in documents.
#include "board/BoardDocument.h"
#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode_ArcAndAngle.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_TriFigure.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Tick.h"
#include "platform/XmlTree.h"
#include "tests/TestSupport.h"
#include "tests/board/FakeBoardWindow.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A board on a fake window that starts with one white page and is driven by pointer input. It is
// its own page and pen event handler, and it opens up the style fields so that a test can set them
// directly.
class FigureBoard : public FileNode {
public:
    FigureBoard() : window(800, 600)
    {
        // The window member is already built when the constructor body runs, so Init can take its
        // address here.
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
    }

    // Presses at the first point, moves through the others and releases at the last one, which
    // therefore gets both a move and a release. The fake clock goes on by 20 before each move and
    // before the release, so no two of these events share a tick. The list must hold at least one
    // point, as front and back are read unchecked.
    void Drag(std::initializer_list<QPoint> points, ScopedFakeTick& tick)
    {
        const std::vector<QPoint> p(points);
        input.Press(p.front());
        for (size_t i = 1; i < p.size(); ++i) {
            tick.Advance(20);
            input.Move(p[i]);
        }
        tick.Advance(20);
        input.Release(p.back());
    }
    // The object added last. The page must not be empty.
    const PenNode* Top() const { return GetCurrentPage()->GetObjects().back(); }

    using FileNode::arrowStyle;
    using FileNode::dashStyle;
    using FileNode::penColor;
    using FileNode::penWidth;

    FakeBoardWindow window;
    ToolInput input{*this};
};

// Serves as both handlers for a document that is read without a board. It overrides nothing, so it
// can be created only while neither interface has a pure virtual method.
class Owner : public IPageEventHandler, public IPenEventHandler {};

} // namespace

TEST(FigureTools, TheLineToolDrawsFromPressToReleaseWithTheBoardsStyles)
{
    ScopedFakeTick tick;
    FigureBoard board;
    board.SetTool(kTypeLine);
    board.dashStyle = 3;
    board.arrowStyle = 5;
    board.penColor = 0xFF0000FF;
    board.penWidth = 4;
    // The two points in between lie well off the straight way from press to release; if the tool
    // kept them, the point count below would be 4 instead of 2.
    board.Drag({{100, 100}, {180, 300}, {250, 160}, {300, 200}}, tick);
    ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
    const auto* line = dynamic_cast<const PenNode_Line*>(board.Top());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetDashStyle(), 3);
    EXPECT_EQ(line->GetArrowStyle(), 5);
    EXPECT_EQ(line->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(line->GetWidth(), 4.0f);
    ASSERT_EQ(line->GetPointCount(), 2);
    EXPECT_EQ(line->GetPoints()[0].ToPointF(), QPointF(100, 100));
    EXPECT_EQ(line->GetPoints()[1].ToPointF(), QPointF(300, 200));
    // The two points span 100 to 300 across and 100 to 200 down, and the bounds add 10 on each
    // side: 90, 90, 200 + 20, 100 + 20.
    EXPECT_EQ(line->GetBounds(), QRect(90, 90, 220, 120));
    EXPECT_EQ(board.GetTool(), kTypeLine); // the next line can follow at once
    EXPECT_FALSE(board.GetUndoRing().IsEmpty());
}

TEST(FigureTools, FigureToolsPlaceTheDraggedFigureSelected)
{
    struct Case { int32_t tool; int32_t kind; };
    // One kind for each of the three tools; each tool has its own setter that takes the kind.
    const Case cases[] = {{kTypeTriFigure, kTriArrow}, {kTypeFixFigure, kFixCube}, {kTypeArcAndAngle, kAngle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ScopedFakeTick tick;
        FigureBoard board;
        if (c.tool == kTypeTriFigure)
            board.SetTriFigureTool(c.kind);
        else if (c.tool == kTypeFixFigure)
            board.SetFixFigureTool(c.kind);
        else
            board.SetArcAndAngleTool(c.kind);
        board.penColor = 0xFF008000;
        board.penWidth = 3;
        // The press is the bottom right corner and the release the top left one, so the figure has
        // to sort its corners before it can have proper bounds.
        board.Drag({{300, 200}, {150, 150}, {100, 100}}, tick); // dragged up and left
        ASSERT_EQ(board.GetCurrentPage()->GetObjectCount(), 1);
        const PenNode* figure = board.Top();
        EXPECT_EQ(figure->GetType(), c.tool);
        EXPECT_EQ(figure->GetState(), kStateSelected);
        EXPECT_EQ(figure->GetColor(), 0xFF008000u);
        EXPECT_EQ(figure->GetWidth(), 3.0f);
        // Unlike the line tool, a figure tool gives way to the select tool, so the new figure can
        // be moved at once.
        EXPECT_EQ(board.GetTool(), kToolSelect);
        if (auto* polygon = dynamic_cast<const PenNode_TriFigure*>(figure)) {
            EXPECT_EQ(polygon->GetKind(), kTriArrow);
            // In the box from (100, 100) to (300, 200) the tip is the middle of the right edge. An
            // upward left drag thus does not mirror the arrow.
            EXPECT_EQ(polygon->GetPoints()[3].ToPointF(), QPointF(300, 150)); // the arrow's tip
        } else {
            // The arc goes through this cast as well, which holds only as long as
            // PenNode_ArcAndAngle derives from PenNode_FixFigure.
            EXPECT_EQ(static_cast<const PenNode_FixFigure*>(figure)->GetKind(), c.kind);
            EXPECT_EQ(figure->GetBounds().topLeft(), QPoint(100, 100));
        }
    }
}

TEST(FigureTools, ADocumentWithEveryKindSavesAndOpens)
{
    ScopedFakeTick tick(4242);
    BoardDocument doc;
    doc.pages.push_back(std::make_unique<PageNode>());
    PageNode& page = *doc.pages.back();
    auto line = std::make_unique<PenNode_Line>();
    line->AddPoint(10, 20, 1, 5);
    line->AddPoint(300.5f, 40.25f, 1, 6);
    line->SetDashStyle(2);
    line->SetArrowStyle(6);
    page.AddObject(std::move(line));
    // With the line at index 0, the ten polygons take 1 to 10, the six figures 11 to 16 and the
    // three arcs 17 to 19. The index checks further down depend on this order.
    for (int kind = 0; kind < 10; ++kind) {
        auto polygon = std::make_unique<PenNode_TriFigure>();
        polygon->SetKind(kind);
        polygon->MakePolygon(20 * kind, 100, 20 * kind + 150, 190);
        // The kind is added to the blue byte, so each polygon has a fill colour of its own and a
        // mix-up would change the bytes.
        polygon->SetFillColor(0x80FF0000 + kind);
        page.AddObject(std::move(polygon));
    }
    for (int kind = 0; kind < 6; ++kind) {
        auto figure = std::make_unique<PenNode_FixFigure>();
        figure->SetKind(kind);
        figure->SetRect(30 * kind, 300, 30 * kind + 200, 420);
        page.AddObject(std::move(figure));
    }
    for (int kind = 0; kind < 3; ++kind) {
        auto arc = std::make_unique<PenNode_ArcAndAngle>();
        arc->SetKind(kind);
        arc->SetRect(500, 40 * kind, 620, 40 * kind + 120);
        arc->SetAngles(-10.5f + kind, 250);
        arc->Rotate(15);
        page.AddObject(std::move(arc));
    }
    QImage fill(3, 3, QImage::Format_ARGB32);
    fill.fill(0xFF00FF00);
    // The last object is the third arc, so the document also holds a picture fill.
    static_cast<PenNode_FixFigure*>(page.EditObject(page.GetObjectCount() - 1))->SetFillImage(fill);
    doc.currentIndex = 0;

    DataStream out(kDocumentStreamCapacity);
    WriteBoardDocument(out, doc.pages, doc.currentIndex, doc.recorder);
    const QByteArray saved = out.ToByteArray();

    // Declared before the document that is read, so it is destroyed after the pages and objects
    // that were given it as their handler.
    Owner owner;
    BoardDocument back;
    DataStream in(saved.constData(), uint32_t(saved.size()));
    ASSERT_EQ(ReadBoardDocument(in, &owner, &owner, back), DocumentRead::Ok);
    ASSERT_EQ(back.pages.size(), 1u);
    const auto& objects = back.pages[0]->GetObjects();
    ASSERT_EQ(objects.size(), 20u);
    EXPECT_EQ(objects[0]->GetType(), kTypeLine);
    EXPECT_EQ(objects[1]->GetType(), kTypeTriFigure);
    EXPECT_EQ(objects[11]->GetType(), kTypeFixFigure);
    EXPECT_EQ(objects[19]->GetType(), kTypeArcAndAngle);
    // Index 18 is the arc of kind 1, whose start angle was set to -10.5 + 1.
    EXPECT_EQ(static_cast<const PenNode_ArcAndAngle&>(*objects[18]).GetStartAngle(), -9.5f);

    DataStream again(kDocumentStreamCapacity);
    WriteBoardDocument(again, back.pages, back.currentIndex, back.recorder);
    // Writing the read document again must give the same bytes, which covers the stored fields
    // that have no check of their own above.
    EXPECT_EQ(again.ToByteArray(), saved);
}

TEST(FigureTools, TheEndToEndDocumentIsTheGeneratedOne)
{
    // The document the end-to-end check opens from the command line: on one white page a red
    // pen stroke from (200, 200) to (400, 300), a blue line 6 px wide from (600, 150) to
    // (1000, 150) and a green ellipse outline 6 px wide in (300, 450, 400, 250).
    // VANTORA_WRITE_FIXTURES=1 writes it anew.
    ScopedFakeTick tick(5000);
    BoardDocument doc;
    doc.pages.push_back(std::make_unique<PageNode>());
    doc.pages[0]->SetBackground(0xFFFFFFFF);
    // No colour is set here, so the red of the stroke is the default of a new curve.
    auto stroke = std::make_unique<PenNode_Curve>();
    stroke->SetWidth(6);
    for (int i = 0; i <= 20; ++i)
        stroke->AddPoint(float(200 + 10 * i), float(200 + 5 * i), 1, 5000 + 20 * i);
    doc.pages[0]->AddObject(std::move(stroke));
    auto line = std::make_unique<PenNode_Line>();
    line->SetColor(0xFF0000FF);
    line->SetWidth(6);
    line->AddPoint(600, 150, 1, 6000);
    line->AddPoint(1000, 150, 1, 6100);
    doc.pages[0]->AddObject(std::move(line));
    auto ellipse = std::make_unique<PenNode_FixFigure>();
    ellipse->SetColor(0xFF00A000);
    ellipse->SetWidth(6);
    // SetRect takes edges, not a size: from 300 to 700 and from 450 to 700 is 400 wide and 250
    // high.
    ellipse->SetRect(300, 450, 700, 700);
    doc.pages[0]->AddObject(std::move(ellipse));
    doc.currentIndex = 0;
    DataStream out(kDocumentStreamCapacity);
    WriteBoardDocument(out, doc.pages, doc.currentIndex, doc.recorder);
    const QByteArray bytes = out.ToByteArray();

    const QString path = TestDataPath(QStringLiteral("red-stroke-blue-line-green-ellipse.tavdoc"));
    // With the variable set the file is replaced and nothing is compared, so such a run says
    // nothing about whether the format has changed.
    if (qEnvironmentVariableIsSet("VANTORA_WRITE_FIXTURES"))
        ASSERT_TRUE(WriteFileBytes(path, bytes));
    else
        EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST(FigureTools, AnIwbPageBringsItsLinesRectanglesAndEllipses)
{
    const XmlNodePtr svg = XmlNode::MakeElement("svg:page");
    // Appends one element with its attributes to the page. The order of the calls is the order in
    // which the objects are expected below.
    const auto add = [&svg](const char* name, std::initializer_list<std::pair<const char*, const char*>> attributes) {
        XmlNodePtr element = XmlNode::MakeElement(QString::fromLatin1(name));
        for (const auto& [key, value] : attributes)
            element->SetAttribute(QString::fromLatin1(key), QString::fromLatin1(value));
        svg->AppendChild(element);
    };
    add("svg:line", {{"x1", "10"}, {"y1", "20"}, {"x2", "210"}, {"y2", "20"}, {"stroke", "#0000FF"}, {"stroke-width", "2.5"}});
    add("svg:rect", {{"x", "10"}, {"y", "20"}, {"width", "100"}, {"height", "50"}});
    add("svg:ellipse", {{"cx", "200"}, {"cy", "150"}, {"rx", "50"}, {"ry", "30"}, {"stroke", "#00FF00"}});
    CXmlNodeWrapper pageElement(svg);
    PageNode page;
    page.ImportSvg(pageElement);
    ASSERT_EQ(page.GetObjectCount(), 3);
    const auto& objects = page.GetObjects();

    // A cast to a reference throws when the object is of another class, which ends the test as
    // failed instead of reading through a null pointer.
    const auto& line = dynamic_cast<const PenNode_Line&>(*objects[0]);
    EXPECT_EQ(line.GetColor(), 0xFF0000FFu);
    // The stroke width of 2.5 loses its fraction on import.
    EXPECT_EQ(line.GetWidth(), 2.0f);
    EXPECT_EQ(line.GetPoints()[1].ToPointF(), QPointF(210, 20));
    EXPECT_EQ(line.GetBounds(), QRect(0, 10, 220, 20));

    // The page settles a rectangle's bounds around its corners as for a drawn one.
    const auto& rect = dynamic_cast<const PenNode_TriFigure&>(*objects[1]);
    // The element names no fill, and the imported rectangle comes out filled with opaque white.
    EXPECT_EQ(rect.GetFillColor(), 0xFFFFFFFFu);
    EXPECT_EQ(rect.GetPoints()[2].ToPointF(), QPointF(110, 70));
    // The corners (10, 20) and (110, 70) with 10 added on each side give 0, 10, 100 + 20, 50 + 20.
    EXPECT_EQ(rect.GetBounds(), QRect(0, 10, 120, 70));

    const auto& ellipse = dynamic_cast<const PenNode_FixFigure&>(*objects[2]);
    EXPECT_EQ(ellipse.GetColor(), 0xFF00FF00u);
    // Centre less radius gives 200 - 50 and 150 - 30, and the size is twice the radii. No margin
    // is added here, unlike for the line and the rectangle.
    EXPECT_EQ(ellipse.GetBounds(), QRect(150, 120, 100, 60));
}
