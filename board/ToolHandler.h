#pragma once
// A tool's pointer work: what a press, a move, a release, a double click and a cancel do with
// the current tool. Each tool or tool family is one small stateless handler; the tool's row in
// the type table (board/TypeTable.h) names it, and ToolInput runs the handler of the current
// tool. The board window only turns its mouse and touch events into ToolInput calls.
//
// Adding a tool:
// 1. A file pair board/<Name>ToolHandler.h/.cpp with a class derived from ToolHandler that
//    overrides what the tool does, and one `extern const` instance of it.
// 2. The instance's address in the handler column of the tool's row in board/TypeTable.cpp.
// 3. Its test in tests/board/ against a FileNode with a recording window.
// A handler reaches the board only through its context: the board's commands (IToolBoard),
// the renderer, the selection editor and the tools' own state.

#include <QPoint>
#include <QPointF>
#include <cstdint>

class BoardRenderer;
class FileNode;
class IBoardHost;
class PageNode;
class PenNode;
class SelectionEditor;
class ToolState;
struct TypeRow;

// The pointer between a press and its release, and what the select tool knows of handles.
struct PointerState {
    bool down = false;
    QPoint press;          // where the pointer went down
    QPoint last;           // the point of the last move
    int32_t pressHit = 0;  // hit kind under the press (select tool), 0 after the release
    int32_t hoverHit = 0;  // hit kind under the pointer while it is up (select tool)
    // The hand tool's press selected an object: the select tool works until a press hits
    // nothing.
    bool temporarySelect = false;
};

// The board's commands a tool gives, beyond the parts it reaches itself.
class IToolBoard {
public:
    virtual ~IToolBoard() = default;
    virtual IBoardHost& Host() = 0;
    virtual PageNode* GetCurrentPage() const = 0;
    virtual int32_t GetTool() const = 0;
    virtual void SetTool(int32_t tool) = 0;
    virtual void Redraw() = 0;
    virtual void SaveUndo() = 0;
    virtual void SetModified() = 0;
    virtual bool IsGameRunning() const = 0;
    // The object being created: made new of the type with the tool's settings, given points
    // through the point filter, drawn over the board, put on top of the page.
    virtual void CreateKindObject(int32_t type) = 0;
    virtual bool FilterPoint(PenNode* object, QPointF point, int32_t force) = 0;
    virtual void DrawCreating() = 0;
    virtual bool IsStrokeStyled() const = 0;
    virtual void AddCreating(int32_t notify) = 0;
    // The fill tool's picture of the area around the point, in the pen colour.
    virtual void FillRegion(int32_t x, int32_t y, uint32_t rgb) = 0;
    virtual uint32_t GetPenColor() const = 0;
    // The motion-path tool's pointer.
    virtual void MotionPathDown(int32_t x, int32_t y) = 0;
    virtual void MotionPathMove(int32_t x, int32_t y) = 0;
    virtual void MotionPathUp(int32_t x, int32_t y) = 0;
};

// The board's parts a tool reaches: its commands, what is drawn over it, the selection's
// edits and what the tools keep between events.
struct ToolParts {
    IToolBoard& board;
    BoardRenderer& renderer;
    SelectionEditor& selection;
    ToolState& tools;
};

// What a handler works on: the board's parts, the pointer, and the row of the current tool.
struct ToolContext {
    IToolBoard& board;
    BoardRenderer& renderer;
    SelectionEditor& selection;
    ToolState& tools;
    PointerState& pointer;
    const TypeRow& row;
};

class ToolHandler {
public:
    virtual ~ToolHandler() = default;
    // The pointer went down at p (pointer.press == pointer.last == p).
    virtual void Press(ToolContext& c, QPoint p) const {}
    // The pointer moved to p while down; pointer.last is the point before.
    virtual void Move(ToolContext& c, QPoint p) const {}
    // The pointer moved to p while up.
    virtual void Hover(ToolContext& c, QPoint p) const {}
    // The pointer went up at p.
    virtual void Release(ToolContext& c, QPoint p) const {}
    // True when a double click at p is a second press: the window presses again and ignores
    // the release that belongs to the double click.
    virtual bool DoubleClick(ToolContext& c, QPoint p) const { return false; }
    // The pointer was lost while down: nothing of the drag is kept.
    virtual void Cancel(ToolContext& c) const {}
};

// The current tool's handler, run with the pointer state the board keeps.
class ToolInput {
public:
    explicit ToolInput(FileNode& board);
    explicit ToolInput(const ToolParts& parts) : parts(parts) {}

    // The pointer is down at p: the press point and the last point.
    void PointerDown(QPoint p);
    // PointerDown, then every tool but select drops the selection, then the tool's press.
    void Press(QPoint p);
    // Move while down (then p is the last point), Hover while up.
    void Move(QPoint p);
    // Nothing unless the pointer is down. The tool's release, then the undo snapshot.
    void Release(QPoint p);
    bool DoubleClick(QPoint p);
    // Nothing unless the pointer is down.
    void Cancel();

    PointerState pointer;

private:
    const ToolHandler& Handler() const;
    ToolContext Context();

    ToolParts parts;
};
