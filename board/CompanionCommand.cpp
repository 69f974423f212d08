/*
 * Carries a companion tool's drawing command from bytes to a figure on the board.
 * ReadDrawingCommand parses the fields that belong to the command number and checks their ranges,
 * WriteDrawingCommand produces the same layout, and DrawCompanionCommand builds the figure through
 * the steps of the drawing tools. The drawing step does no range checks of its own, so its
 * arithmetic relies on values within the limits that reading enforces.
 */
#include "board/CompanionCommand.h"

#include "board/DataStream.h"
#include "board/FileNode.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNode_ArcAndAngle.h"
#include "board/PropertyIds.h"
#include "platform/CRect.h"

#include <cmath>
#include <cstdlib>

namespace {

bool CoordinateOk(int32_t v)
{
    return v >= -kCompanionCoordinateLimit && v <= kCompanionCoordinateLimit;
}

bool PointOk(const QPoint& p)
{
    return CoordinateOk(p.x()) && CoordinateOk(p.y());
}

bool AngleOk(float a)
{
    return std::isfinite(a) && std::fabs(a) <= kCompanionAngleLimit;
}

bool ReadArc(DataStream& stream, DrawingCommand& c)
{
    stream.ReadPoint(c.centre).ReadFloat(c.radius).ReadFloat(c.startAngle).ReadFloat(c.endAngle);
    // The failure test comes first because fields past the end read as 0, which would pass as a
    // centre or an angle.
    return !stream.Failed() && PointOk(c.centre) && std::isfinite(c.radius) && c.radius > 0.0f &&
           c.radius <= float(kCompanionCoordinateLimit) && AngleOk(c.startAngle) && AngleOk(c.endAngle);
}

} // namespace

std::optional<DrawingCommand> ReadDrawingCommand(DataStream& stream)
{
    DrawingCommand c;
    stream.ReadInt(c.command);
    if (stream.Failed())
        return std::nullopt;
    switch (c.command) {
    case kDrawLine:
    case kDrawLineAgain:
        stream.ReadPoint(c.start).ReadPoint(c.end);
        if (stream.Failed() || !PointOk(c.start) || !PointOk(c.end))
            return std::nullopt;
        return c;
    case kDrawArcOfKind:
        stream.ReadInt(c.subKind);
        if (stream.Failed() || !ReadArc(stream, c))
            return std::nullopt;
        return c;
    case kDrawArc:
        // This command carries no sub-kind in its payload, so the plain arc is set here.
        c.subKind = kArc;
        if (!ReadArc(stream, c))
            return std::nullopt;
        return c;
    default:
        // An unknown number is kept and its remaining payload stays unread.
        return c;
    }
}

void WriteDrawingCommand(DataStream& stream, const DrawingCommand& c)
{
    stream.WriteInt(c.command);
    switch (c.command) {
    case kDrawLine:
    case kDrawLineAgain:
        stream.WritePoint(c.start).WritePoint(c.end);
        break;
    // The sub-kind is the only difference between the two arc layouts; the rest is shared by
    // falling through.
    case kDrawArcOfKind:
        stream.WriteInt(c.subKind);
        [[fallthrough]];
    case kDrawArc:
        stream.WritePoint(c.centre).WriteFloat(c.radius).WriteFloat(c.startAngle).WriteFloat(c.endAngle);
        break;
    default:
        break;
    }
}

void FileNode::DrawCompanionCommand(const DrawingCommand& c)
{
    switch (c.command) {
    case kDrawLine:
    case kDrawLineAgain:
        CreateLineObject();
        AddCreatingPoint(c.start.x(), c.start.y());
        AddCreatingPoint(c.end.x(), c.end.y());
        AddCreating(1);
        Redraw();
        creating.reset();
        SetTool(kToolSelect);
        break;
    case kDrawArcOfKind:
    case kDrawArc: {
        DeselectCurrentPage();
        // Only 0 to 2 switch the tool; with another sub-kind the figure takes whatever kind the
        // tool has now.
        const bool known = c.subKind >= kArc && c.subKind <= kAngle;
        if (known)
            SetArcAndAngleTool(c.subKind);
        CreateArcAndAngleObject();
        if (!creating)
            return;
        // The figure tools share one sub-kind: a line or triangle kind left there is no kind
        // an arc draws, so such a figure would be invisible.
        if (!known && (toolKind < kArc || toolKind > kAngle))
            creating->SetProperty(kPropertyKind, {int32_t(kArc)});
        const auto edge = [](double v) { return int32_t(v); };
        const double r = c.radius;
        // The box is the circle with 5 pixels of margin: centre x 100 and radius 50 give 45 to
        // 155. With both at their limit of 1000000 an edge reaches 2000005, well within an int.
        SetCreatingRect(edge(c.centre.x() - r - 5), edge(c.centre.y() - r - 5), edge(c.centre.x() + r + 5),
                        edge(c.centre.y() + r + 5));
        creating->SetProperty(kPropertyAngles, {c.startAngle, c.endAngle});
        creating->SetState(kStateSelected);
        AddCreating(1);
        Redraw();
        creating.reset();
        SetTool(kToolSelect);
        break;
    }
    default:
        return;
    }
    // Like a figure drawn by hand, each one is a step of its own to undo.
    SaveUndo();
}
