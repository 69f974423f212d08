#include "subjects/SubjectKinds.h"

#include "board/BoardKinds.h"
#include "board/PropertyIds.h"
#include "board/RectToolHandler.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "subjects/PenNode_ChemicalFigure.h"
#include "subjects/PenNode_DataGraph.h"
#include "subjects/PenNode_Formula.h"
#include "subjects/PenNode_MathsCurve.h"
#include "subjects/PenNode_MathsFigure.h"
#include "subjects/PenNode_Phoneticize.h"
#include "subjects/PenNode_Stroke.h"
#include "subjects/PenNode_PhyMovement.h"
#include "subjects/PenNode_PhysicalFigure.h"

namespace {

template <class Node>
std::unique_ptr<PenNode> Make()
{
    return std::make_unique<Node>();
}

// The tool's apparatus, game or figure of its sub-kind in the tool's colour; its width is not
// the pen's: it starts 1 px wide.
template <class Node>
std::unique_ptr<PenNode> CreateSubjectFigure(const ToolSettings& s)
{
    auto figure = std::make_unique<Node>();
    figure->SetProperty(kPropertyKind, {s.toolKind});
    figure->SetColor(s.penColor);
    return figure;
}

std::unique_ptr<PenNode> CreateMathsCurve(const ToolSettings& s)
{
    auto curve = std::make_unique<PenNode_MathsCurve>();
    curve->SetColor(s.penColor);
    return curve;
}

// A character dragged out with the stroke-order tool: 我 in the tool's colour, ready to write
// itself in the writing order of the stroke table.
std::unique_ptr<PenNode> CreateStrokeOrder(const ToolSettings& s)
{
    KaiStrokeOrderData data;
    data.CheckOrder();
    auto character = std::make_unique<PenNode_Stroke>(data);
    character->SetColor(s.penColor);
    return character;
}

using enum Creation;
using enum PointFeed;
using enum ReleaseDraw;

// The subject objects' rows, by number. A kind whose class is not built yet has no maker and
// no creator: its tool drags out nothing.
constexpr TypeRow kSubjectRows[] = {
    // number, name, make, create, creation, pen tool, feed, release draw, insertion rect, cursor, handler
    {kTypeChemicalFigure, "PenNode_ChemicalFigure", &Make<PenNode_ChemicalFigure>, &CreateSubjectFigure<PenNode_ChemicalFigure>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhysicalFigure, "PenNode_PhysicalFigure", &Make<PenNode_PhysicalFigure>, &CreateSubjectFigure<PenNode_PhysicalFigure>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhyMovement, "PenNode_PhyMovement", &Make<PenNode_PhyMovement>, &CreateSubjectFigure<PenNode_PhyMovement>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeMathsFigure, "PenNode_MathsFigure", &Make<PenNode_MathsFigure>, &CreateSubjectFigure<PenNode_MathsFigure>, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    // Placed where the companion formula editor's formula is laid out: no tool makes one.
    {kTypeFormula, "PenNode_Formula", []() -> std::unique_ptr<PenNode> { return std::make_unique<PenNode_Formula>(); }, nullptr, AtPlace, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    {kTypeStrokeOrder, "PenNode_Stroke", &Make<PenNode_Stroke>, &CreateStrokeOrder, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypePhoneticize, "PenNode_Phoneticize", &Make<PenNode_Phoneticize>, nullptr, None, false, Every, Whole, nullptr, kCursorDefault, nullptr},
    {kTypeMathsCurve, "PenNode_MathsCurve", &Make<PenNode_MathsCurve>, &CreateMathsCurve, ByRect, false, Every, Whole, nullptr, kCursorDefault, &kRectToolHandler},
    {kTypeDataGraph, "PenNode_DataGraph", []() -> std::unique_ptr<PenNode> { return std::make_unique<PenNode_DataGraph>(); }, nullptr, AtPlace, false, Every, Whole,
     [](int32_t w, int32_t h) { return CRect(w / 4, h / 3, 3 * w / 4, 3 * h / 4); }, kCursorDefault, nullptr},
};

} // namespace

void RegisterSubjectKinds()
{
    RegisterKinds(kSubjectRows);
}

void InstallKinds()
{
    // Once per program, whoever asks first.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    RegisterBoardKinds();
    RegisterSubjectKinds();
    CheckKinds();
}
