#pragma once
// Strokes of a few printed characters as a pen writes them, for the handwriting tests: each
// character in a 100 x 100 box, points a few pixels apart, written stroke by stroke.

#include "exchange/CHWRecognizer.h"

#include <QPointF>
#include <initializer_list>
#include <string>
#include <vector>

namespace printed_ink {

using Polyline = std::vector<QPointF>;

// "one" 一, "two" 二, "ten" 十, "up" 上; the digits "1" and "2"; the capital letters L, I, T,
// H and E.
inline std::vector<Polyline> Character(const char* which)
{
    const std::string c = which;
    if (c == "one")
        return {{{10, 50}, {30, 50}, {50, 50}, {70, 50}, {90, 50}}};
    if (c == "ten")
        return {{{10, 45}, {30, 45}, {50, 45}, {70, 45}, {90, 45}}, {{50, 8}, {50, 30}, {50, 50}, {50, 70}, {50, 92}}};
    if (c == "two")
        return {{{20, 30}, {40, 30}, {60, 30}, {80, 30}}, {{5, 75}, {30, 75}, {55, 75}, {80, 75}, {95, 75}}};
    if (c == "up")
        return {{{45, 5}, {45, 30}, {45, 60}, {45, 90}}, {{45, 45}, {65, 45}, {85, 45}},
                {{5, 90}, {30, 90}, {55, 90}, {80, 90}, {95, 90}}};
    if (c == "1")
        return {{{45, 20}, {55, 5}, {55, 35}, {55, 65}, {55, 95}}};
    if (c == "2")
        return {{{20, 25}, {35, 8}, {60, 5}, {78, 20}, {75, 42}, {50, 65}, {20, 95}, {50, 95}, {85, 95}}};
    // Capital letters, narrower than the box.
    if (c == "L")
        return {{{30, 5}, {30, 35}, {30, 65}, {30, 95}, {50, 95}, {70, 95}}};
    if (c == "I")
        return {{{50, 5}, {50, 35}, {50, 65}, {50, 95}}};
    if (c == "T")
        return {{{20, 5}, {50, 5}, {80, 5}}, {{50, 5}, {50, 35}, {50, 65}, {50, 95}}};
    if (c == "H")
        return {{{25, 5}, {25, 50}, {25, 95}}, {{75, 5}, {75, 50}, {75, 95}}, {{25, 50}, {50, 50}, {75, 50}}};
    if (c == "E")
        return {{{70, 5}, {30, 5}, {30, 50}, {30, 95}, {70, 95}}, {{30, 50}, {65, 50}}};
    return {};
}

// The strokes of several characters side by side, `pitch` px apart from x = at, y = 200 down,
// each stroke taking 150 ms and 300 ms apart, from tick 1000.
inline std::vector<InkStroke> Ink(std::initializer_list<const char*> characters, double at = 100, double pitch = 150)
{
    std::vector<InkStroke> ink;
    uint32_t tick = 1000;
    double x = at;
    for (const char* which : characters) {
        for (const Polyline& line : Character(which)) {
            InkStroke stroke;
            stroke.startTick = tick;
            for (const QPointF& p : line)
                stroke.points.push_back(QPointF(x + p.x(), 200 + p.y()));
            tick += 150;
            stroke.endTick = tick;
            tick += 300;
            ink.push_back(stroke);
        }
        x += pitch;
    }
    return ink;
}

} // namespace printed_ink
