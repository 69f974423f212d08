#include "board/BoardKinds.h"

#include "board/CoverEraser.h"
#include "board/FillToolHandler.h"
#include "board/LassoEraser.h"
#include "board/FreehandToolHandler.h"
#include "board/MotionPathToolHandler.h"
#include "board/PanToolHandler.h"
#include "board/PointEraser.h"
#include "board/PenNode.h"
#include "board/PenNode_ArcAndAngle.h"
#include "board/PenNode_Brush.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Cover.h"
#include "board/PenNode_Curve.h"
#include "board/PenNode_FixFigure.h"
#include "board/PenNode_Image.h"
#include "board/PenNode_Intelligence.h"
#include "board/PenNode_Laser.h"
#include "board/PenNode_Line.h"
#include "board/PenNode_Media.h"
#include "board/PenNode_Object.h"
#include "board/PenNode_Semitransparent.h"
#include "board/PenNode_Table.h"
#include "board/PenNode_Text.h"
#include "board/PenNode_Texture.h"
#include "board/PenNode_TriFigure.h"
#include "board/PenNode_Writingbrush.h"
#include "board/PropertyIds.h"
#include "board/RectToolHandler.h"
#include "board/SelectToolHandler.h"
#include "board/TextToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"

namespace {

template <class Node>
std::unique_ptr<PenNode> Make()
{
    return std::make_unique<Node>();
}

// A freehand stroke in the pen's colour, width and styles; the stamp and the texture also take
// the tool's picture (imageProperty 0: none).
template <class Node, int32_t imageProperty = 0>
std::unique_ptr<PenNode> CreateFreehand(const ToolSettings& s)
{
    std::unique_ptr<PenNode> stroke = std::make_unique<Node>();
    stroke->SetColor(s.penColor);
    stroke->SetWidth(s.penWidth);
    stroke->SetProperty(kPropertyDashStyle, {s.dashStyle});
    stroke->SetProperty(kPropertyArrowStyle, {s.arrowStyle});
    if constexpr (imageProperty != 0)
        stroke->SetProperty(imageProperty, {s.toolImage});
    return stroke;
}

std::unique_ptr<PenNode> CreateLine(const ToolSettings& s)
{
    auto line = std::make_unique<PenNode_Line>();
    line->SetDashStyle(s.dashStyle);
    line->SetArrowStyle(s.arrowStyle);
    line->SetColor(s.penColor);
    line->SetWidth(s.penWidth);
    return line;
}

// A figure of the tool's sub-kind in the pen's colour and width.
template <class Node>
std::unique_ptr<PenNode> CreateFigure(const ToolSettings& s)
{
    std::unique_ptr<PenNode> figure = std::make_unique<Node>();
    figure->SetProperty(kPropertyKind, {s.toolKind});
    figure->SetColor(s.penColor);
    figure->SetWidth(s.penWidth);
    return figure;
}

std::unique_ptr<PenNode> CreateCover(const ToolSettings& s)
{
    std::unique_ptr<PenNode> cover = std::make_unique<PenNode_Cover>();
    cover->SetProperty(kPropertyTextureImage, {s.toolImage});
    return cover;
}

using enum Creation;
using enum PointFeed;
using enum ReleaseDraw;

// The board's own kinds and tools, by number.
constexpr TypeRow kBoardRows[] = {
    // number, name, make, create, creation, pen tool, feed, release draw, insertion rect, cursor, handler
    {kTypePolyline, "PenNode", &Make<PenNode>, nullptr, None, true, Every, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeCurve, "PenNode_Curve", &Make<PenNode_Curve>, &CreateFreehand<PenNode_Curve>, ByPoints, true, Filtered, WholeWhenStyled, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeBrush, "PenNode_Brush", &Make<PenNode_Brush>, &CreateFreehand<PenNode_Brush>, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeHighlighter, "PenNode_Semitransparent", &Make<PenNode_Semitransparent>, &CreateFreehand<PenNode_Semitransparent>, ByPoints, true, Filtered, Whole, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeStamp, "PenNode_Object", &Make<PenNode_Object>, &CreateFreehand<PenNode_Object, kPropertyStampImage>, ByPoints, true, Every, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeWritingBrush, "PenNode_Writingbrush", &Make<PenNode_Writingbrush>, &CreateFreehand<PenNode_Writingbrush>, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeTexture, "PenNode_Texture", &Make<PenNode_Texture>, &CreateFreehand<PenNode_Texture, kPropertyTextureImage>, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeSmartPen, "PenNode_Intelligence", &Make<PenNode_Intelligence>, &CreateFreehand<PenNode_Intelligence>, ByPoints, true, Every, Whole, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypePicture, "PenNode_Image", &Make<PenNode_Image>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 3, h / 3, 2 * w / 3, 2 * h / 3); }, kCursorDefault, nullptr},
    {kTypeLine, "PenNode_Line", &Make<PenNode_Line>, &CreateLine, ByPoints, false, Every, Whole, nullptr, kCursorDefault, &kFreehandToolHandler},
    {kTypeTriFigure, "PenNode_TriFigure", &Make<PenNode_TriFigure>, &CreateFigure<PenNode_TriFigure>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeFixFigure, "PenNode_FixFigure", &Make<PenNode_FixFigure>, &CreateFigure<PenNode_FixFigure>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeArcAndAngle, "PenNode_ArcAndAngle", &Make<PenNode_ArcAndAngle>, &CreateFigure<PenNode_ArcAndAngle>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeText, "PenNode_Text", &Make<PenNode_Text>, nullptr, AtPlace, false, Every, Whole, nullptr, kCursorDefault, &kTextToolHandler},
    {kTypeMedia, "PenNode_Media", &Make<PenNode_Media>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 2 - w / 6, h / 2 - h / 6, w / 2 + w / 6, h / 2 + h / 6); }, kCursorDefault, nullptr},
    {kTypeFile, "PenNode_File", &Make<PenNode_File>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 2 - w / 4, h / 2 - h / 4, w / 2 + w / 4, h / 2 + h / 4); }, kCursorDefault, nullptr},
    {kTypeCombination, "PenNode_Combination", &Make<PenNode_Combination>, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    {kToolSelect, "select", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorByHit, &kSelectToolHandler},
    {kToolLassoEraser, "lasso eraser", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorEraser, &kLassoEraserToolHandler},
    {kToolPointEraser, "point eraser", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorEraser, &kPointEraserToolHandler},
    {kToolPan, "pan", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorPan, &kPanToolHandler},
    {kToolMotionPath, "motion path", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, &kMotionPathToolHandler},
    {kToolFill, "fill", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorFill, &kFillToolHandler},
    {kToolReadAloud, "read aloud", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, &kReadAloudToolHandler},
    {kTypeCover, "PenNode_Cover", &Make<PenNode_Cover>, &CreateCover, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kToolCoverEraser, "cover eraser", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorEraser, &kCoverEraserToolHandler},
    {kTypeTable, "PenNode_Table", &Make<PenNode_Table>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 4, h / 3, 3 * w / 4, 2 * h / 3); }, kCursorDefault, nullptr},
    {kTypeLaser, "PenNode_Laser", &Make<PenNode_Laser>, &CreateFreehand<PenNode_Laser>, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
};

constexpr bool RowsAscend()
{
    for (size_t i = 1; i < std::size(kBoardRows); ++i)
        if (kBoardRows[i].number <= kBoardRows[i - 1].number)
            return false;
    return true;
}
static_assert(RowsAscend(), "one row per number, in order");

} // namespace

void RegisterBoardKinds()
{
    RegisterKinds(kBoardRows);
}
