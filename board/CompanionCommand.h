#pragma once
// What companion tools send the board: drawing commands (data kind 100) and formulas (101).
// A drawing command's payload is an int32 command, then its fields:
//   0, 3  point start, point end                                   a straight line
//   1     int32 sub-kind, point centre, float radius, float start angle, float end angle
//   2     point centre, float radius, float start angle, float end angle   (an arc)
// Points are two int32 (board pixels), floats the stream's "%f" texts, angles degrees.

#include <QPoint>
#include <cstdint>
#include <optional>

class DataStream;

enum CompanionDataKind : int32_t {
    kCompanionDrawing = 100,
    kCompanionFormula = 101,
};

enum DrawingCommandNumber : int32_t {
    kDrawLine = 0,
    kDrawArcOfKind = 1,
    kDrawArc = 2,
    kDrawLineAgain = 3,
};

// No board is larger than this: a coordinate or radius beyond it is a damaged message, and
// everything derived from it stays well inside the int range.
inline constexpr int32_t kCompanionCoordinateLimit = 1000000;
// Angles are taken within a few thousand turns; anything beyond is no angle a tool drew.
inline constexpr float kCompanionAngleLimit = 1.0e6f;

struct DrawingCommand {
    int32_t command = kDrawLine;
    QPoint start, end;     // lines
    int32_t subKind = 0;   // command 1 only: 0 arc, 1 sector, 2 angle; others keep the tool's
    QPoint centre;         // arcs
    float radius = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
};

// The command at the stream's position. nullopt when a field lies past the payload's end or a
// value is absurd (a coordinate beyond the limit, a radius not above 0, an angle that is not a
// finite number within the limit). A command number without fields of its own reads as it
// is: it draws nothing.
std::optional<DrawingCommand> ReadDrawingCommand(DataStream& stream);
void WriteDrawingCommand(DataStream& stream, const DrawingCommand& command);
