#pragma once
// The resource library panel's logic: a skinned bar along the bottom of the screen with seven
// category tabs across its top, the current category's list below them, a previous-page and a
// next-page button at its ends, and an arrow on four tabs that opens the category's menu. It
// lays itself out from the screen and the tab texts, makes each category's list when it is
// first needed, draws everything into one picture, and hands the pointer to the current list
// first and to its own zones otherwise. It is its lists' IResIndexEvent; it has no window:
// the panel window (app/CResIndexDlg.h) derives from it and shows what it draws.
//
// Questions and notices go to the user through the board's document (its host's Ask);
// notices wait until the work that raised them is over (ShowPendingNotices). Its texts are
// the board's language's, from the same host.

#include "exchange/CBaseRes.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class PageNode;

enum ResourceCategory : int32_t {
    kResPages = 0,
    kResNet = 1,
    kResImages = 2,
    kResTexts = 3,
    kResCustom = 4,
    kResDiscipline = 5,
    kResTools = 6,
};
inline constexpr int32_t kResCategoryCount = 7;

// What a press outside the list hits: a tab, a tab's arrow, a paging button.
enum PanelZone : int32_t {
    kZoneNone = 0,
    kZonePrevPage = 12,
    kZoneNextPage = 14,
};

// The tabs from left to right: the category, its text, its icon under "UI/Icon", whether it
// has a menu, and the zones of the tab and of its arrow.
struct CategoryTab {
    int32_t category;
    int32_t textId;
    const QString* icon;
    bool arrow;
    int32_t tabZone;
    int32_t arrowZone;
};

class CResIndex : public IResIndexEvent {
public:
    static constexpr float kTabFontSize = 9.0f;
    static constexpr int kTabHeight = 28;
    static constexpr int kFirstTabX = 40;

    CResIndex();
    ~CResIndex() override;
    CResIndex(const CResIndex&) = delete;
    CResIndex& operator=(const CResIndex&) = delete;

    // ---- what the lists call ----
    void Redraw() override { Present(); }
    // Without a window there is no cursor to show.
    void ShowDragCursor() override {}
    bool Confirm(int32_t textId) override;
    void TellDamaged(const QString& path) override;
    void TellNotWritten(const QString& path) override;

    // ---- what the window changes ----
    // Draws the whole panel and shows it.
    virtual void Present();
    // The arrow of a category was pressed: its menu opens; nothing here.
    virtual void ShowSubClassMenu(int x, int y, int category) {}

    // The board's document, handed on to every list; the tabs take its language.
    void SetDocument(FileNode* boardDocument)
    {
        document = boardDocument;
        Layout();
    }
    FileNode* GetDocument() const { return document; }
    int32_t GetCategory() const { return category; }
    // The list of a category, made on first use; null outside 0-6.
    CBaseRes* GetCategoryList(int32_t which);
    // The current list shows that folder or file (a library path); then the panel is drawn.
    void SetCurrentFolder(const QString& path);
    // The board's selection was dropped at that point of the panel: copies go into the
    // current category (custom resources, a collection, a page of the page index).
    void DropOnCurrent(const PageNode& page, QPoint panelPoint);
    // The tabs laid out for the new language's texts, then the panel drawn.
    void OnLanguageChanged();

    // The text of that id in the board's language (its host's), English without a board.
    QString LanguageText(int32_t textId) const;

    // Pointer events in panel pixels; true when the panel's own zones took the event.
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnMouseUp(int x, int y);

    // Everything from the screen size and the tab texts.
    void Layout();
    void LayoutFor(int screenWidth, int screenHeight);
    int32_t HitZone(int x, int y) const;
    // A tab at (x, y) for its text: as wide as the text and the icon (and the arrow), no
    // wider than maxWidth.
    static CRect TabRect(int x, int y, int maxWidth, int height, bool arrow, const QString& text, float fontSize);
    // The panel's picture, W x H of the panel.
    QImage DrawPanel();
    // The questions' notices, each once, now.
    void ShowPendingNotices();

    static const std::array<CategoryTab, kResCategoryCount>& Tabs();
    const CRect& GetPanelRectangle() const { return panelRect; }
    const CRect& GetStripRect() const { return stripRect; }
    const CRect& GetTabRect(int32_t which) const { return tabRects[size_t(which)]; }
    const CRect& GetArrowRect(int32_t which) const { return arrowRects[size_t(which)]; }
    const CRect& GetPrevButton() const { return prevButton; }
    const CRect& GetNextButton() const { return nextButton; }
    int32_t GetPressedZone() const { return pressedZone; }

protected:
    // The panel's picture goes to the window; nothing here.
    virtual void ShowPanelPicture(const QImage& picture) {}
    // A notice waits: the window shows it once the event at hand is over.
    virtual void ScheduleNotices() {}
    void ZoneAction(int32_t zone, int kind);

    std::array<std::unique_ptr<CBaseRes>, kResCategoryCount> lists;
    CRect panelRect;
    std::array<CRect, kResCategoryCount> tabRects;
    std::array<CRect, kResCategoryCount> arrowRects;
    CRect prevButton, nextButton;
    CRect stripRect;
    FileNode* document = nullptr;
    int32_t category = kResPages;
    int32_t pressedZone = kZoneNone;
    int pressX = 0, pressY = 0, lastX = 0, lastY = 0;
    int pressed = 0;
    float fontSize = kTabFontSize;
    int textTop = 0; // the tab texts' and icons' offset from the tab's top
    QImage background;
    std::array<QImage, kResCategoryCount> icons;
    QImage normalTab, selectedTab, arrow, prevPressed, nextPressed;
    // The panel without its list, as the last draw made it, and what it showed then.
    QImage chrome;
    std::array<int32_t, 3> chromeLook{};
    int32_t layouts = 0;
    std::set<QString> toldDamaged;
    std::vector<int32_t> pendingNotices;
};
