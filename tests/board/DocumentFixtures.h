#pragma once
// Board documents spelt out byte by byte from the file layout, independently of the
// program's writers: the same three pages, their objects, the current page and two recorder
// records, in the form each accepted version stores them.

#include <QByteArray>
#include <QPointF>
#include <cstdint>
#include <vector>

struct DocumentFixture {
    int32_t version = 20130923;
    bool wholeCoordinates = false; // the points' values (whole in the older files' objects)
    bool motionPath = true;        // the animation has path points (files before 20121203 store no path)
    // Versions before 20130923 store points as two int32, later ones as float texts.
    bool IntegerPoints() const { return version < 20130923; }
    bool StoresPath() const { return version >= 20121203; }
};

// The fixture as a file of that version stores it.
DocumentFixture FixtureOfVersion(int32_t version);
QByteArray MakeDocumentFixture(const DocumentFixture& fixture);
// The points of the first object of page 0 as a reader must give them.
std::vector<QPointF> FirstStrokePoints(const DocumentFixture& fixture);

// What the fixture holds, for the checks.
constexpr int32_t kFixturePageCount = 3;
constexpr int32_t kFixtureCurrentIndex = 1;
constexpr int32_t kFixtureFirstPageId = 1001;
constexpr int32_t kFixtureFirstObjectId = 111;
