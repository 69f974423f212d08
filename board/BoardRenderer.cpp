#include "board/BoardRenderer.h"

#include "board/AnimationList.h"
#include "board/IBoardWindow.h"
#include "board/PageNode.h"
#include "board/PageTransition.h"
#include "board/PenNode.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_Curve.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Gfx.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/ScreenImageStock.h"
#include "platform/SkinDraw.h"
#include "platform/Utilities.h"

#include <QCoreApplication>
#include <QObject>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>

namespace {

// The page counter in the top-right corner, with "Record" under it while recording.
constexpr uint32_t kCounterColor = 0xFFB42D00;
constexpr float kCounterFontSize = 13.0f;
constexpr int kCounterWidth = 80;
constexpr int kCounterHeight = 60;
constexpr int kCounterTop = 10;
constexpr CRect kCounterTextRect{0, 0, 80, 30};
constexpr CRect kRecordTextRect{0, 30, 80, 60};

// Page icons: link at (W - 50, 50), pending animations at (W - 50, 100).
constexpr int kIconSize = 40;
constexpr int kIconRight = 50;
constexpr int kLinkIconTop = 50;
constexpr int kAnimationIconTop = 100;

constexpr uint32_t kRubberBandColor = 0xFFFF0000;

// The motion-path prompt over the veiled board.
constexpr uint32_t kPromptColor = 0xFFFF0000;
constexpr double kPromptFontSize = 15.0;
constexpr int kVeilSpacing = 3;

// Copies rect (inside both images) from source into target, pixels replaced, alpha kept.
void CopyImageRect(QImage& target, const QImage& source, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    if (target.format() == source.format() && target.depth() == 32) {
        const size_t bytes = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(target.scanLine(y) + size_t(rect.left()) * 4, source.constScanLine(y) + size_t(rect.left()) * 4, bytes);
        return;
    }
    QPainter g(&target);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(rect.topLeft(), source, rect);
}

// The same pixels as source in target, reusing target's memory when the size matches.
void CopyWholeImage(QImage& target, const QImage& source)
{
    if (target.size() != source.size() || target.format() != source.format())
        target = QImage(source.size(), source.format());
    CopyImageRect(target, source, source.rect());
}

// Paints the stroke's newest piece into target (anywhere only when target is given) and
// returns the rectangle it covers; empty when there was no new piece.
QRect PaintIncrement(PenNode_Curve& curve, QImage* target)
{
    const QRect rect = curve.BoundsFromIndex().ToQRect();
    std::unique_ptr<QImage> piece = curve.DrawIncrement();
    if (!piece)
        return QRect();
    if (target) {
        QPainter g(target);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.drawImage(rect, *piece);
    }
    return rect;
}

// No selected object of the page is locked.
bool SelectionUnlocked(const PageNode& page)
{
    const PenNodeList& objects = page.GetObjects();
    return std::none_of(objects.begin(), objects.end(),
                        [](const PenNode* o) { return o->GetState() == kStateSelected && o->GetLocked(); });
}

} // namespace

BoardRenderer::BoardRenderer(IRenderSource& scene) : scene(scene), interfaceContext(std::make_unique<QObject>())
{
    if (QCoreApplication* app = QCoreApplication::instance())
        interfaceContext->moveToThread(app->thread());
}

BoardRenderer::~BoardRenderer()
{
    dragPicturesTimer.reset();
}

int32_t BoardRenderer::PageKind() const
{
    const PageNode* page = scene.RenderedPage();
    return page ? page->GetKind() : -1;
}

bool BoardRenderer::OnInterfaceThread() const
{
    return interfaceContext->thread() == QThread::currentThread();
}

QSize BoardRenderer::BoardSize()
{
    const QSize size = scene.RenderedSize();
    return QSize(std::max(size.width(), 0), std::max(size.height(), 0));
}

void BoardRenderer::PrepareBackBuffer()
{
    PageNode* const page = scene.RenderedPage();
    const QSize size = BoardSize();
    if (backBuffer.size() != size)
        backBuffer = TakeScreenImage(size, QImage::Format_ARGB32_Premultiplied);
    // The transparent page's nearly clear background must not pile up on an older picture.
    if (!page || page->GetKind() == kPageTransparent)
        backBuffer.fill(Qt::transparent);
}

void BoardRenderer::Redraw()
{
    if (!OnInterfaceThread()) {
        if (!redrawQueued.exchange(true))
            QMetaObject::invokeMethod(interfaceContext.get(), [this] { redrawQueued = false; Redraw(); }, Qt::QueuedConnection);
        return;
    }
    selectionLayerFresh = false;
    PrepareBackBuffer();
    if (backBuffer.isNull())
        return;
    {
        QPainter g(&backBuffer);
        DrawBoard(g);
        g.save();
        scene.DrawWindowOverlays(g);
        g.restore();
    }
    Present(&backBuffer);
    ScheduleDragPictures();
}

void BoardRenderer::RedrawRect(const QRect& rect)
{
    RedrawRegion(QRegion(rect));
}

void BoardRenderer::RedrawRegion(const QRegion& region)
{
    PageNode* const page = scene.RenderedPage();
    if (!OnInterfaceThread() || backBuffer.size() != BoardSize() || !page ||
        page->GetKind() == kPageTransparent) {
        Redraw();
        return;
    }
    const QRegion area = region & backBuffer.rect();
    if (area.isEmpty())
        return;
    selectionLayerFresh = false;
    {
        QPainter g(&backBuffer);
        g.setClipRegion(area);
        DrawBoard(g);
        g.save();
        scene.DrawWindowOverlays(g);
        g.restore();
    }
    for (const QRect& r : area)
        Present(&backBuffer, r);
    ScheduleDragPictures();
}

namespace {

// The page's background paints every pixel of the picture (an opaque plain colour over all).
bool BackgroundCovers(const PageNode& page, const QRect& picture)
{
    return page.GetKind() == kPagePlain && qAlpha(page.GetBackground()) == 255 && page.GetPageRect().contains(picture);
}

// How long the board stays idle after a redraw before the drag's pictures are drawn ahead:
// longer than a release takes to show its selection, shorter than a person takes to press
// on it.
constexpr int kDragPicturesDelayMs = 100;

constexpr size_t kKeyHead = 4, kKeyPerObject = 3;

// An object's entries in the page picture's key: what changes its look.
std::array<uint64_t, kKeyPerObject> ObjectKey(const PenNode& object)
{
    return {object.GetRevision(), uint64_t(object.GetState() == kStateHidden) << 32 | uint32_t(object.GetPointCount()),
            object.GetColor()};
}

} // namespace

bool BoardRenderer::KeyHoldsButFor(const std::vector<int>& changed, uint64_t editsSince)
{
    PageNode* const page = scene.RenderedPage();
    const PenNodeList& objects = page->GetObjects();
    std::vector<uint64_t>& key = pagePictureKey;
    const std::array<uint64_t, kKeyHead> head = PagePictureKeyHead();
    if (key.size() != kKeyHead + size_t(objects.size()) * kKeyPerObject || !std::equal(head.begin(), head.end(), key.begin()))
        return false;
    for (const int i : changed)
        if (i < 0 || i >= objects.size())
            return false;
    if (editsSince != 0 && editsSince == keyHeldAtStamp) {
        // Nothing else was edited since the key last held: only the changed objects' entries.
        for (const int i : changed) {
            const std::array<uint64_t, kKeyPerObject> now = ObjectKey(*objects[i]);
            std::copy(now.begin(), now.end(), key.begin() + ptrdiff_t(kKeyHead + size_t(i) * kKeyPerObject));
        }
        keyHeldAtStamp = objects.Stamp();
        return true;
    }
    keyHeldAtStamp = 0;
    std::vector<bool> mayDiffer(size_t(objects.size()), false);
    for (const int i : changed)
        mayDiffer[size_t(i)] = true;
    // One walk, comparing in place: the page's objects are many, the changed ones few.
    auto entry = key.begin() + kKeyHead;
    size_t i = 0;
    bool selection = false;
    // The objects lie all over the heap: each is asked for ahead of its turn, so that the
    // walk waits on memory for few of them.
    constexpr int kAhead = 16;
    auto ahead = objects.begin();
    for (int k = 0; k < kAhead && ahead != objects.end(); ++k)
        ++ahead;
    for (const PenNode* object : objects) {
        if (ahead != objects.end()) {
            // What the key reads of an object spans a few of its cache lines.
            const char* next = reinterpret_cast<const char*>(*ahead);
            for (size_t line = 0; line < std::min<size_t>(sizeof(PenNode), 192); line += 64)
                __builtin_prefetch(next + line);
            ++ahead;
        }
        selection = selection || object->GetState() == kStateSelected;
        const std::array<uint64_t, kKeyPerObject> now = ObjectKey(*object);
        if (!std::equal(now.begin(), now.end(), entry)) {
            if (!mayDiffer[i])
                return false;
            std::copy(now.begin(), now.end(), entry);
        }
        entry += kKeyPerObject;
        ++i;
    }
    keyWalkFoundSelection = selection;
    keyHeldAtStamp = objects.Stamp();
    return true;
}

void BoardRenderer::RedrawArea(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                          uint64_t editsSince)
{
    RedrawAreaOver(area, changed, nearby, editsSince, -1);
}

int BoardRenderer::KeptUnderPicture() const
{
    return underPictureKey.empty() ? -1 : int((underPictureKey.size() - kKeyHead) / kKeyPerObject);
}

int BoardRenderer::UnderPictureFor(int index) const
{
    // Kept for a lower object (another game plays under this one) it serves this one too.
    const int kept = KeptUnderPicture();
    return kept >= 0 && kept <= index ? kept : index;
}

void BoardRenderer::RedrawPlaying(const QRect& area, int index, uint64_t editsSince)
{
    RedrawAreaOver(area, {index}, nullptr, editsSince, UnderPictureFor(index));
}

void BoardRenderer::DropPlayingPicture()
{
    underPicture = QImage();
    underPictureKey.clear();
}

void BoardRenderer::PreparePlaying(int index)
{
    PageNode* const page = scene.RenderedPage();
    if (!OnInterfaceThread() || !page || page->GetKind() == kPageTransparent || index < 0
        || index >= page->GetObjectCount() || backBuffer.size() != BoardSize())
        return;
    index = UnderPictureFor(index);
    const std::array<uint64_t, kKeyHead> head = PagePictureKeyHead();
    std::vector<uint64_t> key(head.begin(), head.end());
    const PenNodeList& objects = page->GetObjects();
    key.reserve(kKeyHead + size_t(index) * kKeyPerObject);
    for (int i = 0; i < index; ++i) {
        const std::array<uint64_t, kKeyPerObject> entries = ObjectKey(*objects[i]);
        key.insert(key.end(), entries.begin(), entries.end());
    }
    if (underPicture.size() != backBuffer.size() || key != underPictureKey)
        DrawUnderPicture(index, std::move(key));
}

bool BoardRenderer::PrepareUnderPicture(int index)
{
    PageNode* const page = scene.RenderedPage();
    if (index < 0 || index >= page->GetObjectCount())
        return false;
    const auto end = pagePictureKey.begin() + ptrdiff_t(kKeyHead + size_t(index) * kKeyPerObject);
    if (underPicture.size() == pagePicture.size()
        && std::equal(pagePictureKey.begin(), end, underPictureKey.begin(), underPictureKey.end()))
        return true;
    DrawUnderPicture(index, std::vector<uint64_t>(pagePictureKey.begin(), end));
    return underPicture.size() == pagePicture.size();
}

void BoardRenderer::DrawUnderPicture(int index, std::vector<uint64_t> key)
{
    PageNode* const page = scene.RenderedPage();
    underPictureKey.clear();
    if (underPicture.size() != backBuffer.size())
        underPicture = QImage(backBuffer.size(), QImage::Format_ARGB32_Premultiplied);
    if (underPicture.isNull())
        return;
    if (!BackgroundCovers(*page, underPicture.rect()))
        underPicture.fill(Qt::transparent);
    std::vector<int> below(static_cast<size_t>(index));
    std::iota(below.begin(), below.end(), 0);
    {
        QPainter p(&underPicture);
        page->DrawBackground(p);
        page->DrawWithoutSelection(p, nullptr, &below);
    }
    underPictureKey = std::move(key);
}

void BoardRenderer::RedrawAreaOver(const QRect& area, const std::vector<int>& changed, const std::vector<int>* nearby,
                                   uint64_t editsSince, int under)
{
    PageNode* const page = scene.RenderedPage();
    if (!OnInterfaceThread() || !page || page->GetKind() == kPageTransparent ||
        backBuffer.size() != BoardSize() || pagePicture.size() != backBuffer.size() ||
        pagePicture.format() != QImage::Format_ARGB32_Premultiplied) {
        Redraw();
        return;
    }
    if (!KeyHoldsButFor(changed, editsSince)) {
        Redraw();
        return;
    }
    // An edit of a playing object alone (its paddle dragged) is drawn as its steps are.
    if (const int kept = KeptUnderPicture(); under < 0 && changed.size() == 1 && kept >= 0 && kept <= changed[0])
        under = kept;
    if (under >= 0 && !PrepareUnderPicture(under))
        under = -1;
    const int from = std::max(under, 0); // the objects below it come from the picture under it
    QRect part = area & pagePicture.rect();
    // The painter clips what it draws to the picture: a line or shape that leaves the part
    // would come out a shade different at its edges than in the whole picture. Pen strokes
    // draw the same in any part; anything else the painter draws a shade apart wherever the
    // part's edge cuts it, across it as well as along it.
    const PenNodeList& objects = page->GetObjects();
    const auto stroke = [](const PenNode& object) {
        return object.GetType() >= kTypePolyline && object.GetType() <= kTypeTexture;
    };
    const auto widens = [&](int i) {
        if (i < from || i >= objects.size())
            return false;
        const PenNode* object = objects[i];
        if (stroke(*object) || !PageNode::DrawnArea(*object).intersects(part))
            return false;
        const auto* group = object->GetType() == kTypeCombination ? dynamic_cast<const PenNode_Combination*>(object) : nullptr;
        return !group || !std::all_of(group->GetChildren().begin(), group->GetChildren().end(),
                                      [&](const auto& child) { return stroke(*child); });
    };
    bool wide = false;
    if (nearby) {
        for (const int i : *nearby)
            wide = wide || widens(i);
    } else {
        for (int i = from; i < objects.size() && !wide; ++i)
            wide = widens(i);
    }
    // Anything else the part reaches it holds whole, and then what that brings it to. Past a
    // quarter of the board (a picture under the writing) that would redraw most of the board
    // at every move: the part is whole rows of the picture instead, the shade apart at their
    // top and bottom edges left.
    if (wide && !part.isEmpty()) {
        nearby = nullptr;
        const QRect rows(0, part.top(), pagePicture.width(), part.height());
        const int64_t most = int64_t(pagePicture.width()) * pagePicture.height() / 4;
        for (bool grown = true; grown;) {
            grown = false;
            for (int i = from; i < objects.size(); ++i) {
                if (!widens(i))
                    continue;
                const QRect drawn = PageNode::DrawnArea(*objects[i]) & pagePicture.rect();
                grown = grown || !part.contains(drawn);
                part |= drawn;
            }
            if (int64_t(part.width()) * part.height() > most) {
                part = rows;
                break;
            }
        }
    }
    if (!part.isEmpty()) {
        // The kept picture's pixels of the part, drawn in place as the whole picture is drawn:
        // the page's background, then the objects that reach the part; over a playing object
        // the pixels under it come from their own picture, then it and what lies over it.
        uchar* const bits = pagePicture.bits() + qsizetype(part.top()) * pagePicture.bytesPerLine() + part.left() * 4;
        QImage window(bits, part.width(), part.height(), pagePicture.bytesPerLine(), pagePicture.format());
        std::vector<int> over;
        if (under >= 0) {
            for (int y = 0; y < part.height(); ++y)
                std::memcpy(window.scanLine(y), underPicture.constScanLine(part.top() + y) + qsizetype(part.left()) * 4,
                            size_t(part.width()) * 4);
            if (nearby) {
                std::copy_if(nearby->begin(), nearby->end(), std::back_inserter(over), [&](int i) { return i >= under; });
            } else {
                over.resize(size_t(objects.size() - under));
                std::iota(over.begin(), over.end(), under);
            }
        }
        QPainter p(&window);
        if (under < 0) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(window.rect(), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p.translate(-part.left(), -part.top());
        if (under < 0) {
            page->DrawBackground(p);
            page->DrawWithoutSelection(p, &part, nearby);
        } else {
            page->DrawWithoutSelection(p, &part, &over);
        }
    }
    pagePictureKeyFresh = true;
    RedrawRect(part);
    pagePictureKeyFresh = false;
}

std::array<uint64_t, 4> BoardRenderer::PagePictureKeyHead() const
{
    PageNode* const page = scene.RenderedPage();
    return {uint64_t(reinterpret_cast<uintptr_t>(page)), page->GetRevision(),
            uint64_t(uint32_t(page->GetKind())) << 32 | page->GetBackground(),
            uint64_t(uint32_t(backBuffer.width())) << 32 | uint32_t(backBuffer.height())};
}

std::vector<uint64_t> BoardRenderer::PagePictureKey() const
{
    PageNode* const page = scene.RenderedPage();
    // Revisions, not addresses: a copy made for an edit (a page edits an object that a
    // snapshot shares by copying it) keeps its original's revision and look.
    const std::array<uint64_t, kKeyHead> head = PagePictureKeyHead();
    std::vector<uint64_t> key(head.begin(), head.end());
    const PenNodeList& objects = page->GetObjects();
    key.reserve(kKeyHead + size_t(objects.size()) * kKeyPerObject);
    for (const PenNode* object : objects) {
        const std::array<uint64_t, kKeyPerObject> entries = ObjectKey(*object);
        key.insert(key.end(), entries.begin(), entries.end());
    }
    return key;
}

const QImage& BoardRenderer::PagePicture()
{
    PageNode* const page = scene.RenderedPage();
    if (pagePictureKeyFresh && pagePicture.size() == backBuffer.size())
        return pagePicture;
    std::vector<uint64_t> key = PagePictureKey();
    if (pagePicture.size() == backBuffer.size() && key == pagePictureKey)
        return pagePicture;
    if (pagePicture.size() != backBuffer.size())
        pagePicture = TakeScreenImage(backBuffer.size(), QImage::Format_ARGB32_Premultiplied);
    // An opaque plain background over the whole picture covers every pixel anyway.
    if (!BackgroundCovers(*page, pagePicture.rect()))
        pagePicture.fill(Qt::transparent);
    {
        QPainter p(&pagePicture);
        page->DrawBackground(p);
        page->DrawWithoutSelection(p);
    }
    pagePictureKey = std::move(key);
    keyHeldAtStamp = 0;
    return pagePicture;
}

void BoardRenderer::DrawBoard(QPainter& g)
{
    PageNode* const page = scene.RenderedPage();
    if (page) {
        g.save();
        if (g.device() == &backBuffer && g.transform().isIdentity()) {
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.drawImage(0, 0, PagePicture());
            g.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            page->DrawBackground(g);
            page->DrawWithoutSelection(g);
        }
        if (!pagePictureKeyFresh || keyWalkFoundSelection)
            DrawSelectionFrames(g);
        g.restore();
    }
    scene.DrawLiveStrokes(g);
    DrawPageCounter(g);
    DrawPageIcons(g);
}

void BoardRenderer::DrawSelectionFrames(QPainter& g)
{
    PageNode* const page = scene.RenderedPage();
    // A painter clipped to a part of the picture draws the marks its own way, a shade apart
    // from the marks blended straight into the whole picture: each rectangle of the part is
    // drawn on a picture of its own instead, unclipped.
    if (!g.hasClipping() || g.device() != &backBuffer || !g.transform().isIdentity()) {
        page->DrawSelectionFrames(g);
        return;
    }
    const QRect picture = backBuffer.rect();
    const QRegion clip = g.clipRegion() & picture;
    uchar* bits = backBuffer.bits();
    const qsizetype stride = backBuffer.bytesPerLine();
    const auto window = [&](const QRect& r) {
        return QImage(bits + qsizetype(r.top()) * stride + qsizetype(r.left()) * 4, r.width(), r.height(), stride,
                      backBuffer.format());
    };
    for (const QRect& r : clip) {
        // The common frame and handles are blended pixel by pixel, the same in any part.
        // Other marks the painter draws, and it draws them a shade apart where the edge of
        // its picture cuts them: those reaching the rectangle are drawn whole on a copy of
        // the pixels around them.
        QRect around = r;
        for (const PenNode* object : page->GetObjects())
            if (object->GetState() == kStateSelected && !object->DrawsSelectionConcurrently()) {
                const QRect area = PageNode::DrawnArea(*object);
                if (area.intersects(r))
                    around |= area;
            }
        around &= picture;
        QImage part = around == r ? window(r) : backBuffer.copy(around);
        {
            QPainter p(&part);
            p.translate(-around.left(), -around.top());
            page->DrawSelectionFrames(p);
        }
        if (around != r)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(bits + qsizetype(y) * stride + qsizetype(r.left()) * 4,
                            part.constScanLine(y - around.top()) + qsizetype(r.left() - around.left()) * 4,
                            size_t(r.width()) * 4);
    }
}

void BoardRenderer::RenderPage()
{
    StartDragPictures(false);
}

void BoardRenderer::PrepareSelectionMove()
{
    StartDragPictures(true);
}

std::vector<uint64_t> BoardRenderer::DragPicturesKey() const
{
    PageNode* const page = scene.RenderedPage();
    std::vector<uint64_t> key = PagePictureKey();
    const PenNodeList& objects = page->GetObjects();
    key.reserve(key.size() + size_t(objects.size()));
    for (const PenNode* object : objects)
        key.push_back(uint64_t(uint32_t(object->GetState())) | uint64_t(object->GetLocked() != 0) << 32
                      | uint64_t(!object->GetLink().isEmpty()) << 33);
    return key;
}

void BoardRenderer::DrawPageWithoutSelection(QImage& picture)
{
    PageNode* const page = scene.RenderedPage();
    QPainter g(&picture);
    page->DrawBackground(g);
    page->DrawUnselected(g);
}

void BoardRenderer::ScheduleDragPictures()
{
    PageNode* const page = scene.RenderedPage();
    if (!page || !scene.DrawsDragPicturesAhead() || !page->HasSelection()) {
        if (dragPicturesTimer)
            dragPicturesTimer->stop();
        return;
    }
    if (!dragPicturesTimer) {
        dragPicturesTimer = std::make_unique<QTimer>();
        dragPicturesTimer->setSingleShot(true);
        dragPicturesTimer->setInterval(kDragPicturesDelayMs);
        QObject::connect(dragPicturesTimer.get(), &QTimer::timeout, [this] { PrepareDragPictures(); });
    }
    dragPicturesTimer->start();
}

void BoardRenderer::PrepareDragPictures()
{
    PageNode* const page = scene.RenderedPage();
    if (!OnInterfaceThread() || !page || backBuffer.isNull() || backBuffer.size() != BoardSize()
        || !page->HasSelection())
        return;
    std::vector<uint64_t> key = DragPicturesKey();
    if (key == preparedDrag.key)
        return;
    preparedDrag.key.clear();
    // Where the background leaves pixels as the back buffer had them, the press draws.
    const bool transparent = page->GetKind() == kPageTransparent;
    preparedDrag.pageReady = transparent || BackgroundCovers(*page, backBuffer.rect());
    if (preparedDrag.pageReady) {
        if (preparedDrag.page.size() != backBuffer.size() || preparedDrag.page.format() != backBuffer.format())
            preparedDrag.page = TakeScreenImage(backBuffer.size(), backBuffer.format());
        if (transparent)
            preparedDrag.page.fill(Qt::transparent);
        DrawPageWithoutSelection(preparedDrag.page);
    }
    preparedDrag.selectionReady
        = SelectionUnlocked(*page) && DrawSelectionLayerInto(preparedDrag.selection, preparedDrag.selectionAt);
    preparedDrag.key = std::move(key);
}

void BoardRenderer::StartDragPictures(bool withSelection)
{
    PageNode* const page = scene.RenderedPage();
    if (dragPicturesTimer)
        dragPicturesTimer->stop();
    selectionLayerFresh = false;
    // Drawn ahead for exactly this state, or drawn now; used once either way.
    const bool ahead = page && !preparedDrag.key.empty() && backBuffer.size() == BoardSize()
        && DragPicturesKey() == preparedDrag.key;
    preparedDrag.key.clear();
    if (ahead && preparedDrag.pageReady) {
        std::swap(backBuffer, preparedDrag.page);
    } else {
        PrepareBackBuffer();
        if (backBuffer.isNull() || !page)
            return;
        DrawPageWithoutSelection(backBuffer);
    }
    if (!withSelection || !SelectionUnlocked(*page))
        return;
    if (ahead && preparedDrag.selectionReady) {
        std::swap(selectionLayer, preparedDrag.selection);
        selectionLayerAt = preparedDrag.selectionAt;
        selectionLayerFresh = true;
    } else {
        DrawSelectionLayer();
    }
}

void BoardRenderer::DrawSelectionOverlay()
{
    PageNode* const page = scene.RenderedPage();
    if (!page || backBuffer.isNull())
        return;
    if (!(selectionLayerFresh && movedSinceOverlay))
        DrawSelectionLayer();
    movedSinceOverlay = false;
    // Over an opaque page each step goes straight into the window's picture: a copy of the
    // whole board less on every step of a drag.
    QImage* window = boardWindow && OnInterfaceThread() && page->GetKind() != kPageTransparent
        ? &boardWindow->GetWindowImage() : nullptr;
    if (window && (window->size() != backBuffer.size() || window->format() != backBuffer.format()))
        window = nullptr;
    QImage& target = window ? *window : overlay;
    CopyWholeImage(target, backBuffer);
    {
        QPainter g(&target);
        if (selectionLayerFresh)
            g.drawImage(selectionLayerAt, selectionLayer);
        else
            page->DrawSelected(g);
    }
    if (!window) {
        Present(&overlay);
        return;
    }
    boardWindow->SetLayeredStyle(false);
    boardWindow->RepaintRect(window->rect());
}

void BoardRenderer::ShiftSelectionLayer(float dx, float dy)
{
    // Whole pixels only: a shifted picture of anything else would not be what drawing gives.
    if (dx != std::floor(dx) || dy != std::floor(dy)) {
        selectionLayerFresh = false;
        return;
    }
    selectionLayerAt += QPoint(int(dx), int(dy));
    movedSinceOverlay = true;
}

void BoardRenderer::DrawSelectionLayer()
{
    selectionLayerFresh = DrawSelectionLayerInto(selectionLayer, selectionLayerAt);
}

bool BoardRenderer::DrawSelectionLayerInto(QImage& layer, QPoint& at)
{
    PageNode* const page = scene.RenderedPage();
    // What the selected objects may cover: their boxes, pen widths and handles.
    constexpr int kReach = 50;
    QRect covered;
    for (const auto& object : page->GetObjects())
        if (object->GetState() == kStateSelected) {
            const int reach = kReach + int(std::min(object->GetWidth(), 1000.0f));
            covered |= object->GetTransformedBounds().adjusted(-reach, -reach, reach, reach);
        }
    // A selection far larger than the board is drawn at each step instead.
    const QRect board = backBuffer.rect();
    if (covered.isEmpty() || int64_t(covered.width()) * covered.height() > 4 * int64_t(board.width()) * board.height())
        return false;
    if (layer.size() != covered.size())
        layer = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter g(&layer);
        g.translate(-covered.topLeft());
        page->DrawSelected(g);
    }
    at = covered.topLeft();
    return true;
}

void BoardRenderer::DrawCreating(PenNode& creating, bool penTool)
{
    if (backBuffer.size() != BoardSize())
        Redraw();
    if (penTool) {
        if (auto* curve = dynamic_cast<PenNode_Curve*>(&creating)) {
            // Only the piece changed: the window copies just its rectangle.
            const QRect rect = PaintIncrement(*curve, &backBuffer);
            if (!rect.isEmpty())
                Present(&backBuffer, rect);
            return;
        }
    }
    CopyWholeImage(overlay, backBuffer);
    {
        QPainter g(&overlay);
        creating.DrawOnDevice(g);
    }
    Present(&overlay);
}

void BoardRenderer::DrawStrokeIncrement(PenNode& stroke)
{
    auto* curve = dynamic_cast<PenNode_Curve*>(&stroke);
    if (!curve)
        return;
    if (PageKind() == kPageTransparent) {
        if (backBuffer.size() != BoardSize())
            Redraw();
        if (!PaintIncrement(*curve, &backBuffer).isEmpty())
            Present(&backBuffer);
        return;
    }
    // On opaque pages the piece goes straight onto the window and lasts until the next full
    // redraw draws the stroke from the page.
    QImage* window = boardWindow && OnInterfaceThread() ? &boardWindow->GetWindowImage() : nullptr;
    if (window && window->isNull())
        window = nullptr;
    const QRect rect = PaintIncrement(*curve, window);
    if (window && !rect.isEmpty())
        boardWindow->RepaintRect(rect.intersected(window->rect()));
}

void BoardRenderer::DrawRubberBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    DrawOverWholeBoard([&](QPainter& g) {
        g.setPen(MakePen(kRubberBandColor, 1.0, DashStyleDash));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(std::min(x0, x1), std::min(y0, y1), std::abs(x0 - x1), std::abs(y0 - y1)));
    });
}

void BoardRenderer::DrawOverWholeBoard(const std::function<void(QPainter&)>& draw)
{
    if (backBuffer.isNull())
        return;
    CopyWholeImage(overlay, backBuffer);
    {
        QPainter g(&overlay);
        draw(g);
    }
    Present(&overlay);
}

void BoardRenderer::VeilBoard(const QString& prompt)
{
    if (backBuffer.isNull())
        return;
    const int w = backBuffer.width(), h = backBuffer.height();
    // A dotted veil says the board waits for something else than drawing.
    for (int y = 0; y < h - kVeilSpacing; y += kVeilSpacing) {
        auto* line = reinterpret_cast<QRgb*>(backBuffer.scanLine(y));
        for (int x = 0; x < w - kVeilSpacing; x += kVeilSpacing)
            line[x] = 0xFF000000;
    }
    {
        QPainter g(&backBuffer);
        const QFont font = PointFont(QStringLiteral("Times New Roman"), kPromptFontSize);
        const QSizeF size = MeasureText(font, prompt);
        const QRectF box(w / 2.0 - size.width() / 2 - 5, h / 3.0, size.width() + 10, size.height());
        g.fillRect(box, Qt::white);
        g.setFont(FontForDevice(font, &backBuffer));
        g.setPen(QColor::fromRgba(kPromptColor));
        g.drawText(box, Qt::AlignCenter, prompt);
    }
    Present(&backBuffer);
}

void BoardRenderer::DrawOverBoard(const QRect& region, const std::function<void(QPainter&)>& draw)
{
    if (backBuffer.isNull())
        return;
    const bool whole = PageKind() == kPageTransparent || overlay.size() != backBuffer.size()
        || overlay.format() != backBuffer.format();
    const QRect area = whole ? backBuffer.rect() : region.intersected(backBuffer.rect());
    if (whole)
        CopyWholeImage(overlay, backBuffer);
    else
        CopyImageRect(overlay, backBuffer, area);
    {
        QPainter g(&overlay);
        g.setClipRect(area);
        draw(g);
    }
    Present(&overlay, area);
}

void BoardRenderer::Present(const QImage* source)
{
    if (source)
        PresentRect(*source, source->rect());
}

void BoardRenderer::Present(const QImage* source, const QRect& rect)
{
    if (source)
        PresentRect(*source, rect);
}

void BoardRenderer::PresentRect(const QImage& source, const QRect& rect)
{
    if (!boardWindow || source.isNull())
        return;
    if (!OnInterfaceThread()) {
        Redraw();
        return;
    }
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    const bool layered = PageKind() == kPageTransparent;
    boardWindow->SetLayeredStyle(layered);
    // A layered window is always updated whole, with its alpha.
    const QRect area = (layered ? window.rect() : rect).intersected(window.rect()).intersected(source.rect());
    CopyImageRect(window, source, area);
    boardWindow->RepaintRect(area);
}

void BoardRenderer::DrawPageCounter(QPainter& g)
{
    const int32_t w = scene.RenderedSize().width();
    // A redraw of a part of the board away from the counter need not lay out its text.
    const QRect place(w - kCounterWidth, kCounterTop, kCounterWidth, kCounterHeight);
    if (g.hasClipping() && !g.clipBoundingRect().intersects(place))
        return;
    QImage counter(kCounterWidth, kCounterHeight, QImage::Format_ARGB32_Premultiplied);
    counter.fill(Qt::transparent);
    {
        QPainter c(&counter);
        c.setRenderHint(QPainter::Antialiasing, true);
        c.setRenderHint(QPainter::TextAntialiasing, true);
        DrawTextInRectAtSize(c, kCounterColor, scene.CounterText(), kCounterFontSize, kCounterTextRect, false);
        if (scene.ShowsRecordMark())
            DrawTextInRectAtSize(c, kCounterColor, QStringLiteral("Record"), kCounterFontSize, kRecordTextRect, false);
    }
    g.drawImage(QPoint(w - kCounterWidth, kCounterTop), counter);
}

void BoardRenderer::DrawPageIcons(QPainter& g)
{
    PageNode* const page = scene.RenderedPage();
    if (!page)
        return;
    const int32_t w = scene.RenderedSize().width();
    const bool linked = !page->GetLink().isEmpty();
    const AnimationList* list = page->GetAnimations();
    const bool pending = list && !list->animations.empty() && !list->finished;
    if ((linked || pending) && !iconsLoaded) {
        pageLinkIcon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/PageLinker.png")));
        animationIcon = LoadImageFromFile(JoinPath(GetProgramFolder(), QStringLiteral("UI/Icon/Animation.png")));
        iconsLoaded = true;
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (linked && !pageLinkIcon.isNull())
        g.drawImage(QRect(w - kIconRight, kLinkIconTop, kIconSize, kIconSize), pageLinkIcon);
    if (pending && !animationIcon.isNull())
        g.drawImage(QRect(w - kIconRight, kAnimationIconTop, kIconSize, kIconSize), animationIcon);
}

// ---- the recorder's replay ----------------------------------------------------------------

void BoardRenderer::ShowReplayPage(PageNode& page)
{
    const QSize size = BoardSize();
    if (replayFrame.size() != size)
        replayFrame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    replayFrame.fill(Qt::transparent);
    {
        QPainter g(&replayFrame);
        page.Draw(g);
    }
    ShowReplayFrame(page.GetKind() == kPageTransparent ? 1 : 0);
}

void BoardRenderer::ShowReplayObject(PenNode& object)
{
    if (replayFrame.isNull())
        return;
    {
        QPainter g(&replayFrame);
        g.setRenderHint(QPainter::Antialiasing, true);
        object.Draw(g);
    }
    ShowReplayFrame(-1);
}

void BoardRenderer::ShowReplayFrame(int layered)
{
    if (!boardWindow || !OnInterfaceThread())
        return;
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    if (layered >= 0)
        boardWindow->SetLayeredStyle(layered != 0);
    CopyImageRect(window, replayFrame, window.rect().intersected(replayFrame.rect()));
    boardWindow->RepaintRect(window.rect());
}

// ---- page transitions --------------------------------------------------------------------

namespace {

// Frames straight into the board window's picture, each painted before the wait.
class WindowTransitionTarget : public ITransitionTarget {
public:
    explicit WindowTransitionTarget(IBoardWindow& window) : window(window) {}
    void CopyBlock(const QImage& source, const QRect& from, const QPoint& to) override
    {
        QImage& picture = window.GetWindowImage();
        const QRect target = QRect(to, from.size()).intersected(picture.rect());
        const QRect sourceRect = QRect(from.topLeft() + (target.topLeft() - to), target.size()).intersected(source.rect());
        if (sourceRect.isEmpty())
            return;
        QPainter g(&picture);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(target.topLeft(), source, sourceRect);
        changed |= QRect(target.topLeft(), sourceRect.size());
    }
    void EndFrame(int32_t delay) override
    {
        if (!changed.isEmpty())
            window.RepaintNow(changed);
        changed = QRect();
        BusyWait(uint32_t(std::max(delay, 0)));
    }

private:
    IBoardWindow& window;
    QRect changed;
};

} // namespace

void BoardRenderer::PlayPageTransition()
{
    PageNode* const page = scene.RenderedPage();
    if (!page || !boardWindow || !OnInterfaceThread() || !IsPlayedTransition(page->GetTransition()))
        return;
    QImage& window = boardWindow->GetWindowImage();
    if (window.isNull())
        return;
    QImage newPage(window.size(), QImage::Format_ARGB32_Premultiplied);
    newPage.fill(Qt::transparent);
    {
        QPainter g(&newPage);
        DrawBoard(g);
    }
    // The old page is the last picture rendered, still on show.
    const QImage oldPage = backBuffer.size() == window.size() ? backBuffer : window.copy();
    WindowTransitionTarget target(*boardWindow);
    PlayTransition(page->GetTransition(), oldPage, newPage, target);
}

