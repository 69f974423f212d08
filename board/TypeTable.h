#pragma once
// One integer space for page-object types and board tools: a stream stores the type number to
// say which class follows, and the board's current tool is the same number (a new object is
// made from the tool). Each number has one row, and everything that depends on the number reads
// that row: the factory, the creator for the pointer and the fixed places, the freehand test,
// the pointer handler and the cursor.
//
// Rows are contributed by the library that defines the kind (board/BoardKinds.cpp for the
// board's own, subjects/SubjectKinds.cpp for the subject objects) and installed once at start-up
// (InstallKinds in subjects/SubjectKinds.h), before anything reads or makes an object. Every
// built type is listed in kBuiltTypes: a program that installed no row with a maker for one of
// them stops at start-up (CheckKinds), so a document is never taken for damaged because the
// binary lacks a kind.
//
// Adding an object type: its class as a file pair, its row in its library's kinds file, its
// number in kBuiltTypes. Adding a tool: its handler as a file pair (see board/ToolHandler.h),
// then its row. Nothing else names the number.

#include <QImage>

#include <cstdint>
#include <memory>
#include <span>

class PenNode;
class ToolHandler;
struct CRect;

enum TypeNumber : int32_t {
    kTypePolyline = 0,
    kTypeCurve = 1,
    kTypeBrush = 2,
    kTypeHighlighter = 3,
    kTypeStamp = 4,
    kTypeWritingBrush = 5,
    kTypeTexture = 6,
    kTypeSmartPen = 7,
    kTypePicture = 8,
    kTypeLine = 9,
    kTypeTriFigure = 10,
    kTypeFixFigure = 11,
    kTypeArcAndAngle = 12,
    kTypeChemicalFigure = 13,
    kTypePhysicalFigure = 14,
    kTypePhyMovement = 15,
    kTypeMathsFigure = 16,
    kTypeText = 17,
    kTypeMedia = 18,
    kTypeFile = 19,
    kTypeCombination = 20,
    kTypeCover = 28,
    kTypeTable = 30,
    kTypeLaser = 31,
    kTypeFormula = 32,
    kTypeStrokeOrder = 33,
    kTypePhoneticize = 34,
    kTypeMathsCurve = 35,
    kTypeDataGraph = 36,
};

// Tool numbers that are board modes: they never stand in a stream.
enum BoardTool : int32_t {
    kToolPen = kTypeCurve, // the first tool of every board
    kToolSelect = 21,
    kToolLassoEraser = 22,
    kToolPointEraser = 23,
    kToolPan = 24,
    kToolMotionPath = 25,
    kToolFill = 26,
    kToolReadAloud = 27,
    kToolCoverEraser = 29,
};

// The board's cursor resource ids (pictures: app/BoardCursors.h).
enum BoardCursorId : int32_t {
    kCursorByHit = -1,  // the select tool: by the handle under the pointer
    kCursorDefault = 0, // the system arrow
    kCursorPen = 140,
    kCursorMove = 142,
    kCursorRotate = 143,
    kCursorScale = 144,
    kCursorEraser = 147,
    kCursorHandle = 153,
    kCursorFill = 156,
    kCursorPan = 178,
};

// How the board makes an object of the number.
enum class Creation : uint8_t {
    None,     // a board mode, or a type only streams and other objects make
    ByPoints, // pressed, then one point per pointer move
    ByRect,   // dragged out between the press and the pointer
    AtPlace,  // inserted by a command at its fixed place on the page
};

// How the points of a by-points object are fed while the pointer moves.
enum class PointFeed : uint8_t { Every, Filtered };

// What a release draws once a by-points object is added: only its newest piece, the whole
// board, or the whole board when dashes or arrow heads depend on the whole stroke.
enum class ReleaseDraw : uint8_t { Piece, Whole, WholeWhenStyled };

// What a new object of the current tool is made with.
struct ToolSettings {
    int32_t tool = 0;
    int32_t toolKind = 0; // the figure tools' sub-kind
    uint32_t penColor = 0;
    float penWidth = 0.0f;
    int32_t dashStyle = 1;
    int32_t arrowStyle = 0;
    QImage toolImage; // the texture or stamp picture; null: none
};

struct TypeRow {
    int32_t number;
    const char* name;
    std::unique_ptr<PenNode> (*make)(); // what the factory makes; null: nothing
    // The object the pointer starts with the tool's settings; null: none.
    std::unique_ptr<PenNode> (*create)(const ToolSettings& settings);
    Creation creation;
    bool penTool; // the freehand family
    PointFeed feed;
    ReleaseDraw releaseDraw;
    CRect (*insertionRect)(int32_t width, int32_t height); // AtPlace on a page of that size
    BoardCursorId cursor;
    const ToolHandler* handler; // the pointer's work with the tool; null: none
};

// Room for the numbers above: a row's number lies below this.
inline constexpr int32_t kTypeNumberLimit = 64;

// Every object type whose class is built. Each needs a row with a maker in every program that
// reads documents.
inline constexpr int32_t kBuiltTypes[] = {
    kTypePolyline, kTypeCurve, kTypeBrush, kTypeHighlighter, kTypeStamp, kTypeWritingBrush, kTypeTexture,
    kTypeSmartPen, kTypePicture, kTypeLine, kTypeTriFigure, kTypeFixFigure, kTypeArcAndAngle, kTypeText,
    kTypeMedia, kTypeFile, kTypeCombination, kTypeCover, kTypeTable, kTypeLaser,
    kTypeChemicalFigure, kTypeDataGraph, kTypeMathsFigure, kTypeMathsCurve,
    kTypeFormula,
    kTypePhoneticize,
    kTypeStrokeOrder,
    kTypePhysicalFigure, kTypePhyMovement,
};

// A library's rows join the table. Each number has one row: a second row for a number, a number
// outside 0..kTypeNumberLimit - 1 or a row without a name stops the program.
void RegisterKinds(std::span<const TypeRow> rows);
// Stops the program, naming them, when a type of `required` has no row with a maker, or when a
// row with a maker is not required (kBuiltTypes lacks it). Without arguments: kBuiltTypes.
void CheckKinds(std::span<const int32_t> required);
void CheckKinds();
// The row of a number; null for a number no installed row has. Before any row is installed
// it stops the program: kinds must be installed first.
const TypeRow* FindTypeRow(int32_t number);
// The installed rows, by number.
std::span<const TypeRow* const> TypeRows();
