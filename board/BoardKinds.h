#pragma once
// The board's own object kinds and tools (strokes, lines, figures, text, pictures, media,
// groups, covers, tables, the laser and the board modes) join the type table.

void RegisterBoardKinds();
