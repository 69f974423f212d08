#pragma once
// The path drawn with the motion-path tool for a custom move: the pointer's points with the
// time each was taken, drawn as a grey line over the board while the pen moves, then handed
// to the newest animation of the page.

#include "board/PenNode.h"

#include <cstdint>
#include <vector>

class QPainter;

class MotionPathTrack {
public:
    void Clear() { points.clear(); }
    // A visible point stamped now.
    void AddPoint(int32_t x, int32_t y);
    void CopyPointsTo(std::vector<PointNode>& target) const;
    const std::vector<PointNode>& GetPoints() const { return points; }
    // The points as connected lines with round caps and joins.
    void Draw(QPainter& g) const;

    std::vector<PointNode> points;
    int32_t penWidth = 5;
    uint32_t color = 0xFF7D7D7D; // ARGB(255, 125, 125, 125)
};
