#pragma once
// Chemistry apparatus (type 13): one of 37 outline drawings (subjects/ChemicalDrawings.h),
// chosen by the figure kind and drawn in the rectangle dragged out with the chemistry tool.
// Four edge handles resize it; apparatus that holds liquid shows a translucent liquid up to a
// level that a fifth handle moves, its surface level on the screen however the figure is
// turned.
//
// The kind's proportions and its hold on the level are applied whenever the rectangle, the
// kind or the level changes, and to what a document holds: drawing only reads the figure. The
// level handle and the liquid appear once the figure has been drawn, since the level's place
// on the screen is where the drawing put it. The outline is stroked in the object's colour and
// width (a new figure is 1 px wide); the figure family's fill is kept and stored, never drawn.

#include "board/PenNode_FixFigure.h"

#include <atomic>
#include <optional>

class PenNode_ChemicalFigure : public PenNode_FixFigure {
public:
    PenNode_ChemicalFigure();
    ~PenNode_ChemicalFigure() override;

    std::unique_ptr<PenNode> Clone() const override;
    // Also the kind, the rectangle, the level and the liquid flag: what the handles edit.
    bool IsEqual(const PenNode& other) const override;
    // The outline, then the liquid over it.
    void Draw(QPainter& g) const override;
    // Nothing when hidden; the figure, then its selection.
    void DrawOnDevice(QPainter& dc) const override;
    // The frame's marks, then (unlocked) the edge handles and the level handle.
    void DrawSelection(QPainter& dc) const override;
    bool DrawsConcurrently() const override { return true; }
    bool DrawsSelectionConcurrently() const override { return true; }
    // An unlocked figure's edge handles and level handle first, then the frame's handles.
    int HitTest(int x, int y) const override;
    // The pointer's move on the screen applied to the rectangle or the level as they are (the
    // matrix is not undone); a move beyond a handle's limit is dropped whole.
    void DragHandle(int x0, int y0, int x1, int y1) override;
    // The figure record, then the level point (int32 x, y) and the liquid flag (int32).
    void Save(DataStream& stream) const override;
    // Fails on a kind outside 0 to 36.
    bool Load(DataStream& stream) override;
    void BuildPath(QPainterPath& path) const override;
    // At least 70 × 70 px, the level in the middle, then the kind's proportions.
    void SetRect(int left, int top, int right, int bottom) override;
    // A kind outside 0 to 36 is ignored.
    void SetKind(int value) override;

    // The square of an edge handle or the level handle of that size on the screen; empty for
    // another code, and for the level while no level is shown.
    CRect GetHandleRect(int code, int size) const;
    QPoint GetLiquidPoint() const { return liquid; }
    int32_t GetLiquidFlag() const { return liquidFlag; }
    // The kind has a level, the flag is set and the figure has been drawn.
    bool ShowsLevel() const;

protected:
    PenNode_ChemicalFigure(const PenNode_ChemicalFigure& other);

private:
    // The kind's proportions, its hold on the level and its liquid flag.
    void KeepKindRules();
    void SetBounds(int64_t x, int64_t y, int64_t width, int64_t height);
    void DrawLiquid(QPainter& g, const QPainterPath& outline) const;
    // The level point after the matrix, in whole pixels.
    QPoint LevelOnScreen() const;

    QPoint liquid;
    int32_t liquidFlag = 1;
    // The kinds that keep square: the width of their working rectangle when last proportioned.
    std::optional<int64_t> squareWidth;
    mutable std::atomic<bool> levelShown{false};
};
