#pragma once
// The stroke table of the program folder, "StrokeOrder.dat": Chinese characters of the Kai
// face split into their strokes, each stroke one closed outline, in writing order. Written by
// tools/MakeStrokeTable, read here. Layout, little-endian:
//   "VSTROKES", uint32 version 1,
//   uint32 length and UTF-8 text of the notice of what the data is and how it was made,
//   uint32 count, then count entries (uint32 code point, uint32 offset of its record from the
//   file's start) in ascending code points,
//   records: uint16 strokes; per stroke uint16 elements; per element a byte 0 (move), 1
//   (line) or 2 (cubic curve: two control points, then the end) and its points as int16
//   pairs in eighths of a unit.
// Coordinates are units of the 1024-unit box of the character, x to the right, y down from the
// box's top edge.

#include <QByteArray>
#include <QByteArrayView>
#include <QPainterPath>
#include <QString>
#include <map>
#include <vector>

inline constexpr char kStrokeTableName[] = "StrokeOrder.dat";
// Units of the box a character is drawn in.
inline constexpr int kStrokeBox = 1024;

// The table's bytes for these characters (code point → its strokes in writing order, in box
// units). Empty when a point lies outside what the table can hold.
QByteArray WriteStrokeTable(const QString& notice, const std::map<char32_t, std::vector<QPainterPath>>& characters);

// The strokes of the character in writing order, box units; none when the table lacks it or
// its record is damaged.
std::vector<QPainterPath> ReadCharacterStrokes(QByteArrayView table, char32_t code);
// The notice the table carries; empty for bytes that are no table.
QString ReadStrokeTableNotice(QByteArrayView table);
// The same from the program folder's table, read once and kept for the program's life (read
// again when the program folder changes).
std::vector<QPainterPath> FindCharacterStrokes(char32_t code);
