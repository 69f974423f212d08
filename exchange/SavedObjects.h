#pragma once
// Board objects kept in the resource library: what a selection dropped on the panel becomes,
// the two files that keep them and their pictures.
//
// A collection file is an int32 count, then that many objects, each its int32 type number and
// its record as the board document writes it. A single-object file is one such object with
// no count. Neither has a header or a version. Both are read bounds-checked: a damaged file
// gives what could be read before the damage, and says so.

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class PageNode;
class PenNode;

// The selection kept as one object: a copy of the one selected object, or a group of copies
// of all of them in page order; unselected, its box moved to start at (0, 0). Null when
// nothing is selected.
std::unique_ptr<PenNode> ObjectFromSelection(const PageNode& page);
// The object drawn on white over its transformed bounding box; null for an empty box.
QImage RenderObject(const PenNode& object);

struct SavedObjectsRead {
    std::vector<std::unique_ptr<PenNode>> objects;
    bool found = false;   // the file was there and could be opened
    bool damaged = false; // something in it could not be read
};
// A collection file; a missing one is found empty and undamaged.
SavedObjectsRead ReadCollection(const QString& path);
// Written whole through a temporary file: a write that fails leaves the old file as it was.
bool WriteCollection(const QString& path, const std::vector<const PenNode*>& objects);
// A single-object file: the object, or none (damaged when the file was there).
SavedObjectsRead ReadSavedObject(const QString& path);
bool WriteSavedObject(const QString& path, const PenNode& object);
