/*
 * Lays out, draws and runs the resource panel as one picture. Layout turns the screen size and the
 * tab texts into rectangles that HitZone and DrawPanel share, so a zone is hit where it is drawn.
 * Pointer events go to the current category's list first; when it declines a press, ZoneAction
 * turns the zone hit into a page turn, a category change or a menu. Lists are made by
 * GetCategoryList on first use and call back for redraws, questions and notices.
 */
#include "exchange/CResIndex.h"

#include "board/FileNode.h"
#include "board/TextTable.h"
#include "exchange/CAuxiliaryTools.h"
#include "exchange/CCustomRes.h"
#include "exchange/CImageRes.h"
#include "exchange/CNetRes.h"
#include "exchange/CPageIndex.h"
#include "exchange/CTextRes.h"
#include "exchange/CVirtualClass.h"
#include "exchange/ResourcePanelLayout.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <algorithm>

namespace {

enum ZoneEvent { kPress, kMove, kRelease };

// In screen order, which is not category order: category 5 stands before 4. tabRects, arrowRects
// and icons are indexed by category, not by position here.
constexpr std::array<CategoryTab, kResCategoryCount> kTabs = {{
    {kResPages, 140, &kResPageIconFile, false, 1, 0},
    {kResNet, 141, &kResNetIconFile, false, 2, 0},
    {kResImages, 142, &kResImageIconFile, true, 3, 4},
    {kResTexts, 143, &kResTextIconFile, true, 5, 6},
    {kResDiscipline, 144, &kResVirClassIconFile, true, 9, 10},
    {kResCustom, 145, &kResCustomIconFile, true, 7, 8},
    {kResTools, 146, &kResToolsIconFile, false, 11, 0},
}};

QImage PanelPicture(const QString& name)
{
    return LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/") + name));
}

// Searches because position and category differ: kTabs[4] has category 5. An unknown category gets
// the first tab.
const CategoryTab& TabOf(int32_t category)
{
    for (const CategoryTab& tab : kTabs)
        if (tab.category == category)
            return tab;
    return kTabs[0];
}

std::unique_ptr<CBaseRes> MakeList(int32_t category)
{
    switch (category) {
    case kResPages: return std::make_unique<CPageIndex>();
    case kResNet: return std::make_unique<CNetRes>();
    case kResImages: return std::make_unique<CImageRes>();
    case kResTexts: return std::make_unique<CTextRes>();
    case kResCustom: return std::make_unique<CCustomRes>();
    case kResDiscipline: return std::make_unique<CVirtualClass>();
    case kResTools: return std::make_unique<CAuxiliaryTools>();
    default: return nullptr;
    }
}

} // namespace

const std::array<CategoryTab, kResCategoryCount>& CResIndex::Tabs()
{
    return kTabs;
}

CResIndex::CResIndex()
{
    background = PanelPicture(kResPanelSkinFile);
    normalTab = PanelPicture(kResTabNormalFile);
    selectedTab = PanelPicture(kResTabSelectedFile);
    arrow = PanelPicture(kResArrowFile);
    prevPressed = PanelPicture(kResPrevPressedFile);
    nextPressed = PanelPicture(kResNextPressedFile);
    for (const CategoryTab& tab : kTabs)
        icons[size_t(tab.category)] = PanelPicture(*tab.icon);
    // Last, as the panel's height comes from the background picture. No document is set yet, so
    // English texts are measured; SetDocument lays out again.
    Layout();
}

CResIndex::~CResIndex() = default;

// In a 28 px high tab with an arrow, a 40 px text needs 40 + 56 = 96 px and gets 98; without an
// arrow it gets 70. If maxWidth is below the need, the tab is cut to maxWidth.
CRect CResIndex::TabRect(int x, int y, int maxWidth, int height, bool hasArrow, const QString& text, float size)
{
    const int textWidth = int(MeasureText(CreateTimesFont(size), text).width());
    const int extra = hasArrow ? 2 * height : height;
    if (maxWidth < textWidth + extra)
        return CRect(x, y, x + maxWidth, y + height);
    return CRect(x, y, x + textWidth + extra + 2, y + height);
}

void CResIndex::Layout()
{
    LayoutFor(GetScreenWidth(), GetScreenHeight());
}

void CResIndex::LayoutFor(int sw, int sh)
{
    // Makes DrawPanel rebuild its kept picture even when size, category and pressed zone are
    // unchanged, as after a language change.
    ++layouts;
    // Without its skin the panel keeps the height the skin is drawn at.
    const int bh = background.isNull() ? kResPanelSkinHeight : background.height();
    // In screen pixels; the rectangles below count from the panel's own corner. A 1920 px wide
    // screen gives W = 1890 and maxWidth = 1870 / 7 + 20 = 287.
    panelRect = CRect(15, sh - bh, sw - 15, sh);
    const int W = panelRect.Width(), H = bh;
    stripRect = CRect(25, 29, W - 25, H);
    prevButton = CRect(5, 30, 23, 124);
    nextButton = CRect(W - 23, 30, W - 5, 124);
    const int maxWidth = (W - 20) / 7 + 20;
    int x = kFirstTabX;
    for (const CategoryTab& tab : kTabs) {
        const CRect r = TabRect(x, 0, maxWidth, kTabHeight, tab.arrow, LanguageText(tab.textId), fontSize);
        tabRects[size_t(tab.category)] = r;
        // The arrow's area starts 2 px above the tab; DrawPanel adds 2 again, so the picture
        // begins at the tab's top.
        arrowRects[size_t(tab.category)] = tab.arrow ? CRect(r.right - 28, -2, r.right, r.bottom) : CRect();
        x = r.right + 2;
    }
    textTop = (kTabHeight - int(MeasureText(CreateTimesFont(fontSize), LanguageText(140)).height())) / 2;
    // Lists already made need the new strip; later ones take it in GetCategoryList.
    for (const std::unique_ptr<CBaseRes>& list : lists)
        if (list)
            list->SetRect(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
}

int32_t CResIndex::HitZone(int x, int y) const
{
    for (int32_t c = 0; c < kResCategoryCount; ++c) {
        const CategoryTab& tab = TabOf(c);
        if (!tabRects[size_t(c)].PtInRect(x, y))
            continue;
        // A hit in the custom tab gives 8 on its arrow and 7 elsewhere.
        return tab.arrow && arrowRects[size_t(c)].PtInRect(x, y) ? tab.arrowZone : tab.tabZone;
    }
    if (prevButton.PtInRect(x, y))
        return kZonePrevPage;
    if (nextButton.PtInRect(x, y))
        return kZoneNextPage;
    return kZoneNone;
}

CBaseRes* CResIndex::GetCategoryList(int32_t which)
{
    if (which < 0 || which >= kResCategoryCount)
        return nullptr;
    std::unique_ptr<CBaseRes>& list = lists[size_t(which)];
    if (!list) {
        // The sink must be set before Reload, since a collection reports a damaged file through
        // it. The list is stored first, so a redraw during Reload would find it instead of making
        // a second one.
        list = MakeList(which);
        list->SetSink(this, document);
        list->SetRect(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
        list->Reload();
    }
    return list.get();
}

void CResIndex::SetCurrentFolder(const QString& path)
{
    if (CBaseRes* list = GetCategoryList(category))
        list->SetFolder(path);
    Redraw();
}

void CResIndex::DropOnCurrent(const PageNode& page, QPoint panelPoint)
{
    // The list's type decides what happens to the drop; a list of none of these types ignores it.
    CBaseRes* list = GetCategoryList(category);
    if (auto* custom = dynamic_cast<CCustomRes*>(list))
        custom->AddObjects(page);
    else if (auto* collection = dynamic_cast<CVirtualClass*>(list))
        collection->AddObjects(page);
    else if (auto* pages = dynamic_cast<CPageIndex*>(list))
        pages->DropObjectsOnPage(page, panelPoint.x(), panelPoint.y());
}

void CResIndex::OnLanguageChanged()
{
    Layout();
    Redraw();
}

void CResIndex::ZoneAction(int32_t zone, int kind)
{
    if (kind == kMove)
        return;
    if (zone == kZonePrevPage || zone == kZoneNextPage) {
        if (kind == kPress) {
            if (CBaseRes* list = GetCategoryList(category))
                zone == kZonePrevPage ? list->PrevPage() : list->NextPage();
        }
        // On the press this shows the new page, on the release the button without its pressed
        // look.
        Redraw();
        return;
    }
    if (kind != kPress)
        return;
    for (const CategoryTab& tab : kTabs) {
        if (zone == tab.tabZone) {
            category = tab.category;
            Redraw();
            return;
        }
        // The arrow test guards against kZoneNone: tabs without a menu have arrowZone 0 too, so
        // without it a press on empty ground would choose the pages tab.
        if (tab.arrow && zone == tab.arrowZone) {
            // The category first: the menu belongs to the tab now shown as chosen.
            category = tab.category;
            Redraw();
            const CRect& a = arrowRects[size_t(tab.category)];
            ShowSubClassMenu((a.left + a.right) / 2, a.top, tab.category);
            return;
        }
    }
}

bool CResIndex::OnMouseDown(int x, int y)
{
    if (CBaseRes* list = GetCategoryList(category); list && list->OnMouseDown(x, y))
        return false;
    pressed = 1;
    pressX = lastX = x;
    pressY = lastY = y;
    pressedZone = HitZone(x, y);
    // A press on a tab changes the category here, so the moves and the release that follow are
    // offered to the new category's list.
    ZoneAction(pressedZone, kPress);
    return true;
}

bool CResIndex::OnMouseMove(int x, int y)
{
    if (CBaseRes* list = GetCategoryList(category); list && list->OnMouseMove(x, y))
        return false;
    if (!pressed)
        return false;
    ZoneAction(pressedZone, kMove);
    lastX = x;
    lastY = y;
    return true;
}

bool CResIndex::OnMouseUp(int x, int y)
{
    pressed = 0;
    if (CBaseRes* list = GetCategoryList(category); list && list->OnMouseUp(x, y))
        return false;
    // Kept aside because the field must be clear before ZoneAction, whose redraw reads it to draw
    // the button.
    const int32_t zone = pressedZone;
    // The paging button looks pressed no more.
    pressedZone = kZoneNone;
    ZoneAction(zone, kRelease);
    if (zone != kZoneNone)
        Redraw();
    return true;
}

QImage CResIndex::DrawPanel()
{
    const int W = std::max(1, panelRect.Width()), H = std::max(1, panelRect.Height());
    // The skin, the tabs and the buttons change only with the category, a pressed button or
    // the layout: kept, so that a redraw for a list's pictures draws the list alone.
    const std::array<int32_t, 3> look = {category, pressedZone, layouts};
    if (chrome.size() != QSize(W, H) || chromeLook != look) {
        chromeLook = look;
        chrome = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        chrome.fill(Qt::transparent);
        QPainter g(&chrome);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (!background.isNull())
            DrawNineSlice(g, background, CRect(0, 0, W, H), kResPanelSkinSide, 0, W - kResPanelSkinSide, H);
        for (const CategoryTab& tab : kTabs) {
            const CRect& r = tabRects[size_t(tab.category)];
            const QImage& skin = tab.category == category ? selectedTab : normalTab;
            if (!skin.isNull())
                DrawNineSlice(g, skin, r, 5, 0, r.Width() - 5, r.Height());
            if (const QImage& icon = icons[size_t(tab.category)]; !icon.isNull())
                g.drawImage(QRect(r.left + 8, r.top + textTop, kResTabIconSize, kResTabIconSize), icon);
            DrawTextInRectAtSize(g, 0xFF000000, LanguageText(tab.textId), fontSize,
                                 CRect(r.left + 28, r.top + textTop, r.right, r.bottom - textTop), false);
            if (tab.arrow && !arrow.isNull()) {
                const CRect& a = arrowRects[size_t(tab.category)];
                g.drawImage(QRect(a.left, a.top + 2, 27, 27), arrow);
            }
        }
        if (pressedZone == kZonePrevPage && !prevPressed.isNull())
            g.drawImage(prevButton.ToQRect(), prevPressed);
        if (pressedZone == kZoneNextPage && !nextPressed.isNull())
            g.drawImage(nextButton.ToQRect(), nextPressed);
    }
    // The list paints on a copy; on chrome itself its cards would stay and show through later
    // draws.
    QImage picture = chrome.copy();
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (CBaseRes* list = GetCategoryList(category))
        list->Draw(g);
    return picture;
}

void CResIndex::Present()
{
    ShowPanelPicture(DrawPanel());
}

QString CResIndex::LanguageText(int32_t textId) const
{
    return document ? document->Host().GetLanguageText(textId) : EnglishText(textId);
}

// Without a document nobody can be asked and the answer is no.
bool CResIndex::Confirm(int32_t textId)
{
    return document && document->Ask(LanguageText(textId), kAskYesNo) == kAnswerYes;
}

void CResIndex::TellDamaged(const QString& path)
{
    // insert reports false for a path already told, so reloading a damaged file raises no second
    // notice.
    if (!toldDamaged.insert(path).second)
        return;
    pendingNotices.push_back(kTextResourceDamaged);
    ScheduleNotices();
}

void CResIndex::TellNotWritten(const QString& path)
{
    pendingNotices.push_back(kTextResourceNotSaved);
    ScheduleNotices();
}

void CResIndex::ShowPendingNotices()
{
    std::vector<int32_t> notices;
    // Taken out first: a notice raised while Ask waits goes into the emptied member for the next
    // call and does not disturb this loop. The ids become texts only now, in the language of the
    // moment.
    notices.swap(pendingNotices);
    for (int32_t textId : notices)
        if (document)
            document->Ask(LanguageText(textId), kAskOk);
}
