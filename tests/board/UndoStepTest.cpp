// Every edit the board offers is one undo step: undo gives back the page as it was before the
// edit and redo the page after it, byte for byte as the page is saved. An edit that changes
// nothing makes no step.
#include "board/FileNode.h"

#include "board/DataStream.h"
#include "board/HandleCodes.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Cover.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Table.h"
#include "board/PropertyIds.h"
#include "board/ToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Tick.h"
#include "tests/board/FakeBoardWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A whole document on a fake window: pointer input goes through ToolInput, touches and commands
// straight to the board. It starts on one white page with the select tool, so an edit that needs
// another tool has to pick it itself.
class UndoBoard : public FileNode {
public:
    UndoBoard() : window(1000, 800)
    {
        // The window is a member and so is built after the FileNode base; it is handed over in
        // this body, once it exists. The page and the tool come after Init.
        Init(&window, this, this);
        NewPage(0xFFFFFFFF);
        SetTool(kToolSelect);
    }

    // A press, the moves, the release at the last point, 20 ms apart.
    void Drag(const std::vector<QPoint>& points)
    {
        // points must hold at least one point. With exactly one, as from Click, the press is
        // followed by a release at the same place and no move.
        input.Press(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            tick.Advance(20);
            input.Move(points[i]);
        }
        tick.Advance(20);
        input.Release(points.back());
    }
    void Click(QPoint p) { Drag({p}); }

    // The object goes on top of the page, selected when asked; its index.
    int Place(std::unique_ptr<PenNode> object, bool selected = true)
    {
        object->SetState(selected ? kStateSelected : kStateNormal);
        AddObject(std::move(object), 0);
        return GetCurrentPage()->GetObjectCount() - 1;
    }
    const PenNode* At(int index) const { return GetCurrentPage()->GetObject(index); }
    // Read before and after an edit with no undo in between, so the difference is the number of
    // snapshots the ring took on.
    int64_t Steps() const { return GetUndoRing().GetEnd(); }

    // Declared first, so the fake clock is already in place when the window and the input are
    // built.
    ScopedFakeTick tick{5000};
    FakeBoardWindow window;
    ToolInput input{*this};
};

// The page as saved, as undo shows it: undo and redo leave nothing selected.
QByteArray Shown(const PageNode& page)
{
    // A clone is deselected so that the board's own page keeps its selection. Without this, a page
    // with a selected object could not be compared with the same page after undo.
    std::unique_ptr<PageNode> copy = page.Clone();
    copy->DeselectAll();
    DataStream s;
    copy->Save(s);
    return s.ToByteArray();
}

QByteArray Saved(const PageNode& page)
{
    DataStream s;
    page.Save(s);
    return s.ToByteArray();
}

// A sound file to link to: a link is saved with the file it names.
QString LinkFile()
{
    // Static, so the folder is made once and stays until the program ends; the file is there for
    // each row that links to it and whenever the linked page is saved.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lesson.mp3"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("sound");
    return path;
}

QImage Picture(QRgb colour, int w = 60, int h = 40)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

std::unique_ptr<PenNode> Stroke(QPoint from, QPoint to)
{
    std::unique_ptr<PenNode> stroke = CreatePenNode(kTypeCurve);
    // Eleven points at even steps, their times 20 apart. From 200, 200 to 400, 260 the sixth (i =
    // 5) is 300, 230, which is where the rows below press to take hold of the stroke. Naming
    // PenNode::AddPoint calls the base's version even if the curve's class overrides it.
    for (int i = 0; i <= 10; ++i)
        stroke->PenNode::AddPoint(float(from.x() + (to.x() - from.x()) * i / 10),
                                  float(from.y() + (to.y() - from.y()) * i / 10), uint8_t(1), uint32_t(i * 20));
    return stroke;
}

std::unique_ptr<PenNode> Line(QPoint from, QPoint to)
{
    auto line = std::make_unique<PenNode_Line>();
    line->AddPoint(from.x(), from.y(), uint8_t(1), 0);
    line->AddPoint(to.x(), to.y(), uint8_t(1), 0);
    return line;
}

std::unique_ptr<PenNode> Figure(int32_t type, int32_t kind, const CRect& r)
{
    std::unique_ptr<PenNode> figure = CreatePenNode(type);
    figure->SetProperty(kPropertyKind, {kind});
    figure->SetProperty(kPropertyRect, {r});
    return figure;
}

std::unique_ptr<PenNode> PictureObject(const CRect& r, QRgb colour = qRgb(0, 120, 200))
{
    std::unique_ptr<PenNode> picture = CreatePenNode(kTypePicture);
    picture->SetProperty(kPropertyPictureImage, {Picture(colour)});
    picture->SetProperty(kPropertyRect, {r});
    return picture;
}

std::unique_ptr<PenNode> Text(const QString& text, QPointF at)
{
    std::unique_ptr<PenNode> object = CreatePenNode(kTypeText);
    object->SetProperty(kPropertyText, {text});
    object->SetProperty(kPropertyTextPosition, {at});
    return object;
}

std::unique_ptr<PenNode> Table(const CRect& r)
{
    auto table = std::make_unique<PenNode_Table>();
    table->SetRowsColumns(2, 3);
    table->SetProperty(kPropertyRect, {r});
    return table;
}

std::unique_ptr<PenNode> Cover(const CRect& r)
{
    auto cover = std::make_unique<PenNode_Cover>();
    cover->SetTileImage(Picture(qRgb(200, 150, 0), 4, 4));
    cover->SetProperty(kPropertyRect, {r});
    return cover;
}

std::unique_ptr<PenNode> Group(QPoint at)
{
    auto group = std::make_unique<PenNode_Combination>();
    for (const QPoint offset : {QPoint(0, 0), QPoint(120, 60)}) {
        std::unique_ptr<PenNode> member = Stroke(at + offset, at + offset + QPoint(80, 20));
        // The member was built off the page, so its bounds are worked out before the group takes
        // it. It is freed at the end of each pass, so the group must not depend on this pointer.
        member->RecalcBounds();
        group->AddChildCopy(member.get());
    }
    return group;
}

// One case: the page made ready, the edit, and how many snapshots the edit must add. The test
// saves the page after setup, so setup need not do it. steps is 0 for an edit that must change
// nothing.
struct Row {
    std::string what;
    std::function<void(UndoBoard&)> setup; // the page before the edit
    std::function<void(UndoBoard&)> edit;
    int steps = 1;
};

// Under the select tool, each handle of the object: a point that hits it, by handle code.
std::map<int, QPoint> Handles(PenNode& object)
{
    // The same state that Place gives an object by default, so that what is hit here is also hit
    // on the board.
    object.SetState(kStateSelected);
    object.RecalcBounds(); // as the page has it
    std::map<int, std::vector<QPoint>> hits;
    // Handles can stand outside the bounds, so 60 more pixels are searched on each side.
    const QRect area = object.GetTransformedBounds().adjusted(-60, -60, 60, 60);
    // Every second pixel both ways cuts the hit tests to about a quarter and still finds a handle
    // a few pixels wide. Codes of 0 and below are taken as no hit.
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            if (const int code = object.HitTest(x, y); code > 0)
                hits[code].emplace_back(x, y);
    std::map<int, QPoint> handles;
    for (const auto& [code, points] : hits) {
        QPoint sum;
        for (const QPoint& p : points)
            sum += p;
        const QPoint middle = sum / int(points.size());
        // The average of hits that lie apart, or around another handle, can fall on a different
        // code; then one of the hits themselves is used. The list is never empty, as an entry
        // comes into being with its first hit.
        handles[code] = object.HitTest(middle.x(), middle.y()) == code ? middle : points[points.size() / 2];
    }
    return handles;
}

std::string HandleName(int code)
{
    switch (code) {
    case kHandleRotate: return "rotate handle";
    case kHandleInside: return "move";
    case kHandleMenu: return "menu handle";
    case kHandleScale: return "scale handle";
    case kHandleLink: return "link handle";
    default: break;
    }
    if (code >= kTableColumnCode && code < kTableCellHigh)
        return "column line " + std::to_string(code - kTableColumnCode);
    if (code >= kTableRowCode)
        return "row line " + std::to_string(code - kTableRowCode);
    return "handle " + std::to_string(code); // an end, a vertex or a cell
}

// A row for every handle of the objects each maker makes: a drag from the handle. The menu
// and link handles open a menu or a link and change nothing.
void AddHandleRows(std::vector<Row>& rows, const std::string& kind, std::function<std::unique_ptr<PenNode>()> make)
{
    // This object is only probed for points; each row makes its own at the same place, so the
    // points found here fit it.
    for (const auto& [code, at] : Handles(*make())) {
        const bool changes = code != kHandleMenu && code != kHandleLink;
        // A plain copy for the lambda to capture: a structured binding can't be captured before
        // C++20, and the row runs after the map is gone.
        const QPoint p = at;
        // The drag ends 23 right and 17 down of where it began, so a handle pressed at 400, 260 is
        // let go at 423, 277.
        rows.push_back({kind + " " + HandleName(code),
                        [make](UndoBoard& b) { b.Place(make()); },
                        [p](UndoBoard& b) { b.Drag({p, p + QPoint(9, 7), p + QPoint(23, 17)}); }, changes ? 1 : 0});
    }
}

std::vector<Row> Rows()
{
    const auto none = [](UndoBoard&) {};
    const auto selectedStroke = [](UndoBoard& b) { b.Place(Stroke({200, 200}, {400, 260})); };
    const auto selectedLine = [](UndoBoard& b) { b.Place(Line({200, 200}, {400, 260})); };
    const auto selectedFigure = [](UndoBoard& b) { b.Place(Figure(kTypeTriFigure, 0, CRect(200, 200, 400, 330))); };
    const auto selectedPicture = [](UndoBoard& b) { b.Place(PictureObject(CRect(200, 200, 320, 280))); };
    const auto selectedText = [](UndoBoard& b) { b.Place(Text(QStringLiteral("abc"), QPointF(200, 200))); };
    const auto selectedTable = [](UndoBoard& b) { b.Place(Table(CRect(200, 200, 500, 400))); };
    // As the board window's commands do: the edit, then the page into the undo ring.
    const auto then = [](std::function<void(UndoBoard&)> change) {
        // For commands that leave the saving to their caller. Drags, touches and ClearPage are not
        // wrapped: there the step has to come from the board itself. change is captured by value
        // because the returned lambda outlives this call.
        return [change](UndoBoard& b) {
            change(b);
            b.SaveUndo();
        };
    };
    std::vector<Row> rows = {
        {"pen stroke drawn", none,
         [](UndoBoard& b) {
             b.SetTool(kTypeCurve);
             b.Drag({{100, 100}, {140, 120}, {180, 150}, {220, 170}, {260, 200}});
         }},
        {"line drawn", none,
         [](UndoBoard& b) {
             b.SetTool(kTypeLine);
             b.Drag({{100, 100}, {200, 150}, {300, 200}});
         }},
        {"figure drawn", none,
         [](UndoBoard& b) {
             b.SetTriFigureTool(0);
             b.Drag({{100, 100}, {200, 150}, {300, 240}});
         }},
        {"move", selectedStroke, [](UndoBoard& b) { b.Drag({{300, 230}, {320, 240}, {350, 260}}); }},
        {"rotate by the menu", selectedFigure, then([](UndoBoard& b) { b.RotateSelected(90.0f); })},
        {"colour", selectedStroke, then([](UndoBoard& b) { b.SetColor(0xFF00C000); })},
        {"width", selectedStroke, then([](UndoBoard& b) { b.SetWidth(9.0f); })},
        {"transparency", selectedFigure, then([](UndoBoard& b) { b.SetTransparency(50); })},
        {"dash style", selectedLine, then([](UndoBoard& b) { b.SetDashStyle(2); })},
        {"arrow style", selectedStroke, then([](UndoBoard& b) { b.SetArrowStyle(3); })},
        {"fill colour", selectedFigure, then([](UndoBoard& b) { b.SetFillColor(0xFF2040C0); })},
        {"background colour", none, then([](UndoBoard& b) { b.SetFillColor(0xFF2040C0); })},
        {"lock", selectedStroke, then([](UndoBoard& b) { b.LockSelected(1); })},
        {"object link", selectedStroke, then([](UndoBoard& b) { b.SetLinks(QString(), LinkFile()); })},
        {"page link", none, then([](UndoBoard& b) { b.SetLinks(LinkFile(), QString()); })},
        {"page transition", none, then([](UndoBoard& b) { b.SetPageTransition(3); })},
        {"flip", selectedFigure, then([](UndoBoard& b) { b.FlipSelectedHorizontally(); })},
        {"to the back",
         [](UndoBoard& b) {
             // An unselected stroke goes below the selected one; with a single object, sending it
             // to the back would leave the order as it was.
             b.Place(Stroke({100, 100}, {200, 100}), false);
             b.Place(Stroke({100, 200}, {200, 200}));
         },
         then([](UndoBoard& b) { b.SendToBack(); })},
        {"delete", selectedStroke, then([](UndoBoard& b) { b.DeleteSelected(); })},
        {"duplicate", selectedStroke, then([](UndoBoard& b) { b.DuplicateSelected(); })},
        {"clear page", selectedStroke, [](UndoBoard& b) { b.ClearPage(); }},
        {"pan",
         [](UndoBoard& b) { b.Place(Stroke({200, 200}, {400, 260}), false); },
         [](UndoBoard& b) {
             b.SetTool(kToolPan);
             b.Drag({{600, 600}, {620, 610}, {650, 630}});
         }},
        {"fill tool", none,
         [](UndoBoard& b) {
             b.SetTool(kToolFill);
             b.Click({500, 400});
         }},
        {"point eraser",
         [](UndoBoard& b) { b.Place(Stroke({200, 300}, {600, 300}), false); },
         [](UndoBoard& b) {
             // Crosses the stroke, which lies at y = 300 from x = 200 to 600, at x = 400; the
             // several moves must still make one step.
             b.SetTool(kToolPointEraser);
             b.Drag({{400, 260}, {400, 280}, {400, 300}, {400, 320}, {400, 340}});
         }},
        {"lasso eraser",
         [](UndoBoard& b) { b.Place(Stroke({300, 300}, {340, 320}), false); },
         [](UndoBoard& b) {
             // The loop encloses the stroke from 300, 300 to 340, 320; its last point stops 10
             // short of the start at 250, 250.
             b.SetTool(kToolLassoEraser);
             b.Drag({{250, 250}, {400, 250}, {400, 400}, {250, 400}, {250, 260}});
         }},
        {"cover eraser",
         [](UndoBoard& b) { b.Place(Cover(CRect(200, 200, 600, 300)), false); },
         [](UndoBoard& b) {
             b.SetTool(kToolCoverEraser);
             b.Drag({{400, 180}, {400, 220}, {400, 260}, {400, 320}});
         }},
        {"group",
         [](UndoBoard& b) {
             b.Place(Stroke({100, 100}, {200, 100}));
             b.Place(Stroke({100, 200}, {200, 200}));
         },
         then([](UndoBoard& b) { b.Group(); })},
        {"ungroup", [](UndoBoard& b) { b.Place(Group({200, 200})); }, then([](UndoBoard& b) { b.Ungroup(); })},
        {"text typed", none, then([](UndoBoard& b) { b.AddTextObject(QStringLiteral("abc"), QPointF(200, 200)); })},
        // As the board window edits a text again: the page goes into the ring, the text leaves
        // it, and the edited text comes back in its place.
        {"text edited again", selectedText,
         [](UndoBoard& b) {
             // The page still equals the one the test has just saved, so this call adds no step;
             // the removal and the new text then go into the ring together as one.
             b.SaveUndo();
             b.GetCurrentPage()->RemoveObject(0);
             b.AddTextObject(QStringLiteral("abd"), QPointF(200, 200));
             b.SaveUndo();
         }},
        {"cell edited",
         [](UndoBoard& b) {
             b.Place(Table(CRect(200, 200, 500, 400)));
             // Begins and ends the handle of cell 1 with no move between, which leaves that cell
             // as the one SetSelectedCellText writes to.
             b.GetCurrentPage()->EditObject(0)->BeginHandle(PenNode_Table::CellCode(1));
             b.GetCurrentPage()->EditObject(0)->EndHandle();
         },
         then([](UndoBoard& b) {
             // The cast in the second function relies on the first one letting only tables
             // through.
             b.GetCurrentPage()->EditObjects([](const PenNode& o) { return o.GetType() == kTypeTable; },
                                             [](PenNode& o) { static_cast<PenNode_Table&>(o).SetSelectedCellText(QStringLiteral("42")); });
         })},
        {"picture replaced", selectedPicture, then([](UndoBoard& b) { b.SetSelectedImage(Picture(qRgb(250, 0, 0))); })},
        {"animation added", selectedStroke, then([](UndoBoard& b) { b.AddAnimation(1); })},
        {"animation with its path", selectedStroke,
         [](UndoBoard& b) {
             // The animation and the path dragged for it have to count as one step together, so
             // the command must not add one of its own.
             b.AddAnimation(kAnimationMove);
             b.Drag({{100, 500}, {200, 520}, {300, 560}});
         }},
        {"touch stroke", none,
         [](UndoBoard& b) {
             b.SetTool(kTypeCurve);
             // Touch positions are given times 100: 10000 is 100, and the loop sends x from 120 to
             // 300 the same way. The 7 is the same from down to up, so these calls belong to one
             // stroke.
             b.OnTouch({10000, 10000, 7, kTouchDown});
             for (int x = 120; x <= 300; x += 30) {
                 b.tick.Advance(20);
                 b.OnTouch({x * 100, 12000, 7, kTouchMove});
             }
             b.OnTouch({30000, 12000, 7, kTouchUp});
         }},
        {"mirrored copy", selectedFigure, then([](UndoBoard& b) { b.MirrorSelectedRight(); })},
        // Edits that change nothing.
        {"a drag back to where it started", selectedStroke,
         [](UndoBoard& b) { b.Drag({{300, 230}, {320, 240}, {350, 260}, {300, 230}}); }, 0},
        {"a click on the empty page", none, [](UndoBoard& b) { b.Click({500, 500}); }, 0},
        {"a click inside the selection", selectedStroke, [](UndoBoard& b) { b.Click({300, 230}); }, 0},
        {"a click inside a selected table", selectedTable, [](UndoBoard& b) { b.Click({350, 220}); }, 0},
        {"the colour it has", selectedStroke, then([](UndoBoard& b) { b.SetColor(b.At(0)->GetColor()); }), 0},
        {"a second snapshot", selectedStroke, [](UndoBoard& b) { b.SaveUndo(); }, 0},
    };
    // Each maker has to give an equal object every time, since it is called once to find the
    // handles and again by each row.
    AddHandleRows(rows, "line", [] {
        return Line({200, 200}, {400, 260});
    });
    AddHandleRows(rows, "figure", [] { return Figure(kTypeTriFigure, 0, CRect(200, 200, 400, 330)); });
    AddHandleRows(rows, "fixed figure", [] { return Figure(kTypeFixFigure, 0, CRect(200, 200, 400, 330)); });
    AddHandleRows(rows, "picture", [] { return PictureObject(CRect(200, 200, 320, 280)); });
    AddHandleRows(rows, "text", [] { return Text(QStringLiteral("abc"), QPointF(200, 200)); });
    AddHandleRows(rows, "table", [] { return Table(CRect(200, 200, 500, 400)); });
    AddHandleRows(rows, "arc", [] { return Figure(kTypeArcAndAngle, 0, CRect(200, 200, 400, 330)); });
    AddHandleRows(rows, "cover", [] { return Cover(CRect(200, 200, 400, 330)); });
    AddHandleRows(rows, "group", [] { return Group({200, 200}); });
    AddHandleRows(rows, "stroke", [] { return Stroke({200, 200}, {400, 260}); });
    return rows;
}

TEST(UndoStep, EveryEditIsOneStepThatUndoAndRedoGiveBackExactly)
{
    for (const Row& row : Rows()) {
        // A new board for each row, so neither history nor tool carries over.
        UndoBoard board;
        row.setup(board);
        // Makes sure the page as set up is in the ring, so that Undo has it to go back to. Steps
        // are counted from after this, which leaves out any that the setup made.
        board.SaveUndo();
        const QByteArray before = Saved(*board.GetCurrentPage()), beforeShown = Shown(*board.GetCurrentPage());
        const int64_t steps = board.Steps();
        row.edit(board);
        const QByteArray after = Saved(*board.GetCurrentPage()), afterShown = Shown(*board.GetCurrentPage());
        // What goes wrong in a row is gathered and reported together, and the loop goes on, so one
        // failing row does not hide the rest.
        std::string wrong;
        if (board.Steps() - steps != row.steps)
            wrong += " made " + std::to_string(board.Steps() - steps) + " steps;";
        // Bytes and steps have to agree: the page is equal to the one before exactly when the row
        // expects no step.
        if ((after == before) != (row.steps == 0))
            wrong += row.steps == 0 ? " changed the page;" : " left the page as it was;";
        // A row without a step has nothing of its own to undo; Undo would go back past the page
        // that setup made.
        if (row.steps > 0) {
            board.Undo();
            if (Shown(*board.GetCurrentPage()) != beforeShown)
                wrong += " undo did not give back the page before;";
            board.Redo();
            if (Shown(*board.GetCurrentPage()) != afterShown)
                wrong += " redo did not give back the page after;";
        }
        if (!wrong.empty())
            ADD_FAILURE() << row.what << ":" << wrong;
    }
}

} // namespace
