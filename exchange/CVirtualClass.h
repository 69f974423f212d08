#pragma once
// A discipline collection: the objects of one collection file of the library ("VirtualClassRes/
// Chemical.dat" at first), a card each. A card dragged onto the board places a copy of its
// object; the board's selection dropped on the panel joins the collection; the delete icon
// takes a card out, after asking. The file follows every addition and removal, written whole
// into the user's library (a copy there stands in front of the shipped one).
//
// A damaged collection lists the objects before the damage and the user is told once; it is
// written again only when the user changes it.

#include "exchange/CBaseRes.h"

#include <QImage>
#include <QString>
#include <memory>

class PageNode;
class PenNode;

struct CollectionItem {
    std::shared_ptr<const PenNode> object;
    QImage picture; // made on first draw
};

class CVirtualClass : public ResItems<CollectionItem> {
public:
    static inline const QString kDefaultFile = QStringLiteral("VirtualClassRes/Chemical.dat");

    CVirtualClass();
    ~CVirtualClass() override;

    void DrawItem(QPainter& g, int index) override;
    // Back to the first page; ".dat" is added to a path without it; the file's objects.
    void Reload() override;
    // The object itself (the board places a copy), on its picture.
    void BeginDrag() override;
    // The card goes and the file is written without it; a write that fails keeps the card.
    void RemoveItem(int index) override;
    bool RemovalAsks() const override { return true; }

    // The selection kept as one object at the end of the collection; false when nothing was
    // selected or the file could not be written (then the collection is as it was).
    bool AddObjects(const PageNode& page);
    bool SaveItems();
    const PenNode& ObjectOf(int index) const { return *items[size_t(index)].object; }
};
