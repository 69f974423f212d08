#include "board/TypeTable.h"

#include "board/CoverEraser.h"
#include "board/FileNode.h"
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
#include "board/RectToolHandler.h"
#include "board/SelectToolHandler.h"
#include "board/TextToolHandler.h"
#include "platform/CRect.h"

namespace {

template <class Node>
std::unique_ptr<PenNode> Make()
{
    return std::make_unique<Node>();
}

using enum Creation;
using enum PointFeed;
using enum ReleaseDraw;

// Every number from 0 to 36 has a row, in order: the row of a number is found by index.
// A type whose class is not built yet has no make; a number that is neither type nor tool
// (none so far) would have neither.
constexpr TypeRow kTypeRows[] = {
    // number, name, make, create, creation, pen tool, feed, release draw, insertion rect, cursor, handler
    {kTypePolyline, "PenNode", &Make<PenNode>, nullptr, None, true, Every, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeCurve, "PenNode_Curve", &Make<PenNode_Curve>, &FileNode::CreateToolObject, ByPoints, true, Filtered, WholeWhenStyled, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeBrush, "PenNode_Brush", &Make<PenNode_Brush>, &FileNode::CreateToolObject, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeHighlighter, "PenNode_Semitransparent", &Make<PenNode_Semitransparent>, &FileNode::CreateToolObject, ByPoints, true, Filtered, Whole, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeStamp, "PenNode_Object", &Make<PenNode_Object>, &FileNode::CreateToolObject, ByPoints, true, Every, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeWritingBrush, "PenNode_Writingbrush", &Make<PenNode_Writingbrush>, &FileNode::CreateToolObject, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeTexture, "PenNode_Texture", &Make<PenNode_Texture>, &FileNode::CreateToolObject, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeSmartPen, "PenNode_Intelligence", &Make<PenNode_Intelligence>, &FileNode::CreateToolObject, ByPoints, true, Every, Whole, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypePicture, "PenNode_Image", &Make<PenNode_Image>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 3, h / 3, 2 * w / 3, 2 * h / 3); }, kCursorDefault, nullptr},
    {kTypeLine, "PenNode_Line", &Make<PenNode_Line>, &FileNode::CreateLineObject, ByPoints, false, Every, Whole, nullptr, kCursorDefault, &kFreehandToolHandler},
    {kTypeTriFigure, "PenNode_TriFigure", &Make<PenNode_TriFigure>, &FileNode::CreateTriFigureObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeFixFigure, "PenNode_FixFigure", &Make<PenNode_FixFigure>, &FileNode::CreateFixFigureObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeArcAndAngle, "PenNode_ArcAndAngle", &Make<PenNode_ArcAndAngle>, &FileNode::CreateArcAndAngleObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeChemicalFigure, "PenNode_ChemicalFigure", nullptr, &FileNode::CreateChemicalFigureObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhysicalFigure, "PenNode_PhysicalFigure", nullptr, &FileNode::CreatePhysicalFigureObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhyMovement, "PenNode_PhyMovement", nullptr, &FileNode::CreatePhyMovementObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeMathsFigure, "PenNode_MathsFigure", nullptr, &FileNode::CreateMathsFigureObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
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
    {kTypeCover, "PenNode_Cover", &Make<PenNode_Cover>, &FileNode::CreateCoverObject, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kToolCoverEraser, "cover eraser", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorEraser, &kCoverEraserToolHandler},
    {kTypeTable, "PenNode_Table", &Make<PenNode_Table>, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 4, h / 3, 3 * w / 4, 2 * h / 3); }, kCursorDefault, nullptr},
    {kTypeLaser, "PenNode_Laser", &Make<PenNode_Laser>, &FileNode::CreateToolObject, ByPoints, true, Filtered, Piece, nullptr, kCursorPen, &kFreehandToolHandler},
    {kTypeFormula, "PenNode_Formula", nullptr, nullptr, AtPlace, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    // Made by the stroke-order dialog before the drag: the drag only places it.
    {kTypeStrokeOrder, "PenNode_Stroke", nullptr, nullptr, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhoneticize, "PenNode_Phoneticize", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    {kTypeMathsCurve, "PenNode_MathsCurve", nullptr, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    {kTypeDataGraph, "PenNode_DataGraph", nullptr, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 4, h / 3, 3 * w / 4, 3 * h / 4); }, kCursorDefault, nullptr},
};

constexpr bool RowsStandAtTheirNumbers()
{
    for (size_t i = 0; i < std::size(kTypeRows); ++i)
        if (kTypeRows[i].number != int32_t(i))
            return false;
    return true;
}
static_assert(RowsStandAtTheirNumbers(), "every number from 0 up has its row, in order");

} // namespace

const TypeRow* FindTypeRow(int32_t number)
{
    if (number < 0 || size_t(number) >= std::size(kTypeRows))
        return nullptr;
    return &kTypeRows[number];
}

std::span<const TypeRow> TypeRows()
{
    return kTypeRows;
}
