#pragma once
// One list of the resource library's panel: a row of equally sized cells inside the panel,
// paged left and right, with one selected cell that carries a delete icon, and a drag that
// starts when the pointer leaves the pressed cell. The base owns the geometry, the paging,
// the selection and the press, move and release; each kind of list says what its items are
// and how they are listed, drawn, dragged and removed.
//
// A list reports to its panel through IResIndexEvent and keeps the board's document, which
// the page list and the saved-object lists work on. Coordinates are the panel's client
// pixels.

#include "board/IDragEvent.h"
#include "platform/CRect.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class FileNode;
class QPainter;

// What a list asks of its panel.
class IResIndexEvent {
public:
    virtual ~IResIndexEvent() = default;
    // The whole panel drawn again now.
    virtual void Redraw() = 0;
    // A resource leaves the panel for the board: the kind is a DragKind, the value goes
    // with it.
    virtual void StartDrag(int32_t kind, const QImage& image, const DragValue& value) {}
    // The cursor of a page being dragged.
    virtual void ShowDragCursor() = 0;
    // The panel's rectangle on the screen.
    virtual CRect GetPanelRect() { return {}; }
    // A Yes/No question about the text of that id; true only for Yes.
    virtual bool Confirm(int32_t textId) { return false; }
    // A library file could be read only in part: the user is told, once for each file.
    virtual void TellDamaged(const QString& path) {}
    // A library file could not be written: the user is told (the old file is whole).
    virtual void TellNotWritten(const QString& path) {}
};

class CBaseRes {
public:
    static constexpr int kItemHeight = 82;
    static constexpr int kGap = 5;
    // The delete icon: 20 px, 25 px in from the cell's right and bottom edges.
    static constexpr int kDeleteInset = 25;
    static constexpr int kDeleteSize = 20;

    CBaseRes();
    virtual ~CBaseRes();
    CBaseRes(const CBaseRes&) = delete;
    CBaseRes& operator=(const CBaseRes&) = delete;

    // ---- what a kind may change ----
    virtual void Draw(QPainter& g);
    // One item; the base draws only its frame (and the delete icon when it is selected).
    virtual void DrawItem(QPainter& g, int index);
    // True when the list took the event.
    virtual bool OnMouseDown(int x, int y);
    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseUp(int x, int y);
    // The visible item under the point, or -1.
    virtual int HitTest(int x, int y) const;
    // The items listed again; the base only goes back to the first page.
    virtual void Reload();
    // The selected item starts its drag; nothing in the base.
    virtual void BeginDrag() {}
    virtual void SetRect(int left, int top, int right, int bottom);
    // The item leaves the list; an index outside it is ignored.
    virtual void RemoveItem(int index);
    virtual int GetItemCount() const = 0;
    // Whether removing an item deletes or rewrites a file: the user is asked first.
    virtual bool RemovalAsks() const { return false; }

    void SetSink(IResIndexEvent* eventSink, FileNode* boardDocument);
    // The folder (or file) the list shows, then Reload.
    void SetFolder(const QString& path);
    const QString& GetFolder() const { return folder; }
    // The cell of an item (an index past the end counts as the last item).
    CRect GetItemRect(int index) const;
    void PrevPage();
    void NextPage();

    const CRect& GetRect() const { return stripRect; }
    int GetSelected() const { return selected; }
    void SetSelected(int index) { selected = index; }
    int GetFirstVisible() const { return firstVisible; }
    int GetLastVisible() const { return lastVisible; }
    int GetItemsPerPage() const { return itemsPerPage; }
    int GetItemWidth() const { return itemWidth; }
    bool IsPressed() const { return pressed != 0; }
    bool DragStarted() const { return dragStarted != 0; }

    // 82 x the screen's aspect, truncated (1920 x 1080: 145; 1024 x 768: 109).
    static int ItemWidthForScreen(int screenWidth, int screenHeight);
    // Whether the point lies on the delete icon of that cell.
    static bool InDeleteIcon(const CRect& cell, int x, int y);

protected:
    // A press inside the strip begins: pressed, no drag yet, the press point, the item under
    // it (and its cell; none: an empty rectangle). The item's index, or -1.
    int BeginPress(int x, int y);
    // The item taken out of the list, freed when the list owns it.
    virtual void EraseItem(int index) = 0;
    // The item's cell laid with its content, then the base frame.
    void DrawCell(QPainter& g, int index, const QImage& content);
    // The strip's geometry for cells of that width.
    void Place(int left, int top, int right, int bottom, int width);
    bool HasItem(int index) const { return index >= 0 && index < GetItemCount(); }
    // The removal the delete icon asked for, after the question where the kind asks one;
    // false when the user said no.
    bool ConfirmRemoval();

    IResIndexEvent* sink = nullptr;
    FileNode* document = nullptr;
    CRect stripRect;
    CRect pressedRect;
    int pressedIndex = -1;
    int pressX = 0, pressY = 0;
    int lastX = 0, lastY = 0;
    int pressed = 0;
    int itemsPerPage = 0;
    int itemWidth = 0;
    int itemHeight = kItemHeight;
    int firstVisible = 0;
    int lastVisible = -1;
    int selected = -1;
    int dragStarted = 0;
    QString folder;
    QImage deleteIcon;
};

// A list that holds its items in a vector; removing one frees it.
template <class Item>
class ResItems : public CBaseRes {
public:
    int GetItemCount() const override { return int(items.size()); }
    const std::vector<Item>& Items() const { return items; }
    // Every item freed; paging and selection stay.
    void RemoveAllItems() { items.clear(); }

protected:
    void EraseItem(int index) override { items.erase(items.begin() + index); }
    std::vector<Item> items;
};
