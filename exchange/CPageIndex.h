#pragma once
// The page index: a picture of every page of the board's document in document order. A
// press on a picture makes that page current, the selected picture's delete icon deletes
// the page, and a picture dragged onto another exchanges the two pages. Board objects
// dropped on a picture are copied onto that page.
//
// The items are the document's pages, which the document owns; the list follows the
// document at every draw. A page's picture is kept until the page changes.

#include "exchange/CBaseRes.h"

#include <QImage>
#include <cstdint>
#include <unordered_map>

class PageNode;

class CPageIndex : public ResItems<PageNode*> {
public:
    // A release this far from its press, over another page, exchanges the pages.
    static constexpr double kSwapDistance = 20.0;

    CPageIndex();
    ~CPageIndex() override;

    void Draw(QPainter& g) override;
    void DrawItem(QPainter& g, int index) override;
    bool OnMouseDown(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseUp(int x, int y) override;
    // The document's pages; paging and selection stay.
    void Reload() override;
    // The document deletes the page.
    void RemoveItem(int index) override;

    // Pages a and b exchanged in the document (one undo step), then b current.
    void SwapPages(int a, int b);
    // Copies of the page's selected objects go onto the page whose picture lies under the
    // point (panel pixels), unless that is the page itself; true when any went.
    bool DropObjectsOnPage(const PageNode& page, int x, int y);

    // The page's picture in a cell of that size: drawn as the page shows on the board without
    // its selection, a transparent page on white.
    static QImage RenderPage(PageNode& page, int width, int height);

protected:
    void EraseItem(int index) override;

private:
    struct Kept {
        uint64_t revision = 0;
        uint64_t objects = 0;
        QImage picture;
    };
    std::unordered_map<const PageNode*, Kept> pictures;
    bool pressOnPage = false;
};
