// The document's edits of the selection: transforms asked for by handle drags, locking,
// z-order, flips and mirrored copies, groups, deleting, duplicating, the clipboard, the tool
// styles, links and the two-finger gestures.

#include "board/FileNode.h"

#include "board/BoardRenderer.h"
#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "board/PageNode_Image.h"
#include "board/PenNode_Combination.h"
#include "board/PenNode_FilledFigure.h"
#include "board/PropertyIds.h"
#include "board/TypeTable.h"
#include "platform/CRect.h"
#include "platform/Tick.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

namespace {

// A band no wider and no higher than this is a click.
constexpr int kBandMinimum = 5;
// Where a paste puts its copies, from the objects copied.
constexpr float kPasteOffset = 20.0f;
// The recorder keeps every 8th step of a handle drag, the overlay every 5th touch move.
constexpr int32_t kTransformsPerRecord = 8;
constexpr int32_t kTouchMovesPerOverlay = 5;

// Counted over the whole run of the program, never reset.
int32_t transformCount = 0;
int32_t touchMoveCount = 0;

// ---- the page's objects: read through ObjectAt, changed only through the page's edits, which
// copy an object an undo snapshot still shares ----

const PenNode* ObjectAt(const PageNode& page, int index)
{
    return page.GetObject(index);
}

void RemoveAt(PageNode& page, int index)
{
    page.RemoveObject(index);
}

template <class Which, class Change>
void EditWhere(PageNode& page, Which which, Change change)
{
    page.EditObjects(which, change);
}

bool IsSelected(const PenNode& o)
{
    return o.GetState() == kStateSelected;
}

bool IsSelectedUnlocked(const PenNode& o)
{
    return o.GetState() == kStateSelected && !o.GetLocked();
}

// The selected objects' places, bottom first, as the page holds them when an edit starts:
// an edit that adds or removes objects walks these, never the changing list.
std::vector<int> SelectedIndices(const PageNode& page)
{
    std::vector<int> indices;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (IsSelected(*ObjectAt(page, i)))
            indices.push_back(i);
    return indices;
}

// The matrix that mirrors the object's transformed bounds top to bottom (vertical) or left to
// right, in place.
QTransform FlipMatrix(const PenNode& object, bool vertical)
{
    const QRect r = object.GetTransformedBounds();
    const double left = r.x(), top = r.y(), right = left + r.width(), bottom = top + r.height();
    return vertical ? QTransform(1, 0, 0, -1, 0, top + bottom) : QTransform(-1, 0, 0, 1, left + right, 0);
}

void Flip(PenNode& object, bool vertical)
{
    const QTransform m = FlipMatrix(object, vertical);
    if (auto* group = dynamic_cast<PenNode_Combination*>(&object))
        group->AppendMatrix(m);
    else
        object.SetMatrix(object.GetMatrix() * m);
}

// A copy that is its own object: a new id, a plain state and no drag mark.
std::unique_ptr<PenNode> FreshCopy(const PenNode& object, int32_t id)
{
    std::unique_ptr<PenNode> copy = object.Clone();
    copy->SetId(id);
    return copy;
}

QByteArray ObjectsToBytes(const std::vector<std::unique_ptr<PenNode>>& objects)
{
    DataStream s;
    s.WriteInt(int32_t(objects.size()));
    for (const auto& object : objects)
        SavePenNode(s, *object);
    return s.ToByteArray();
}

// The objects of a clipboard record; false, and nothing, when it does not read whole (it came
// from outside the board and is trusted no further than any document).
bool ObjectsFromBytes(const QByteArray& bytes, std::vector<std::unique_ptr<PenNode>>& objects)
{
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    int32_t count = 0;
    s.ReadInt(count);
    if (s.Failed() || count < 0 || uint32_t(count) > s.BytesLeft() / 4)
        return false;
    std::vector<std::unique_ptr<PenNode>> read;
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<PenNode> object = LoadPenNode(s);
        if (!object)
            return false;
        read.push_back(std::move(object));
    }
    objects = std::move(read);
    return true;
}

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

// ---- selection ----

int32_t FileNode::SelectAt(const CRect& rect)
{
    if (!currentPage)
        return 0;
    if (rect.Width() > kBandMinimum || rect.Height() > kBandMinimum)
        return currentPage->SelectInRect(rect);
    return currentPage->SelectAt(rect.left, rect.top) ? 1 : 0;
}

void FileNode::DeselectAll()
{
    DeselectCurrentPage();
}

int32_t FileNode::CountSelected() const
{
    return currentPage ? currentPage->CountSelected() : 0;
}

bool FileNode::IsSelectionLocked() const
{
    if (!currentPage)
        return false;
    bool any = false;
    for (int i = 0; i < currentPage->GetObjectCount(); ++i) {
        const PenNode& o = *ObjectAt(*currentPage, i);
        if (!IsSelected(o))
            continue;
        if (!o.GetLocked())
            return false;
        any = true;
    }
    return any;
}

void FileNode::Pan(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (currentPage)
        currentPage->Pan(x0, y0, x1, y1);
}

void FileNode::ResetPan()
{
    if (!currentPage)
        return;
    currentPage->ResetPan();
    Redraw();
}

void FileNode::ZoomIn()
{
    if (currentPage)
        currentPage->ZoomIn();
}

void FileNode::ZoomOut()
{
    if (currentPage)
        currentPage->ZoomOut();
}

// ---- transforms ----

void FileNode::OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle)
{
    if (!currentPage || !currentPage->HasSelection())
        return;
    if (op == kTransformMove) {
        dragDx += dx;
        dragDy += dy;
        renderer->ShiftSelectionLayer(dx, dy);
    }
    // The layer shows the whole selection: only a move of all of it keeps the layer. The
    // walk that moves the objects finds any locked one (a drag steps on every move).
    bool lockedSelected = false;
    const auto moves = [&lockedSelected](const PenNode& o) {
        lockedSelected = lockedSelected || (IsSelected(o) && o.GetLocked());
        return IsSelectedUnlocked(o);
    };
    EditWhere(*currentPage, moves, [&](PenNode& o) {
        switch (op) {
        case kTransformRotate: o.Rotate(angle); break;
        case kTransformMove: o.Translate(dx, dy); break;
        case kTransformScale: o.Scale(sx, sy); break;
        default: break;
        }
    });
    if (op != kTransformMove || lockedSelected)
        renderer->DropSelectionLayer();
    if (transformCount++ % kTransformsPerRecord == 0)
        RecordEvent(currentPage, nullptr);
}

void FileNode::RotateSelected(float angle)
{
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [angle](PenNode& o) { o.Rotate(angle); });
    modified = 1;
    Redraw();
}

void FileNode::LockSelected(int32_t value)
{
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [value](PenNode& o) { o.SetLocked(value); });
    modified = 1;
}

void FileNode::RevertMove()
{
    if (currentPage && (dragDx != 0.0f || dragDy != 0.0f)) {
        const float dx = -dragDx, dy = -dragDy;
        EditWhere(*currentPage, IsSelectedUnlocked, [dx, dy](PenNode& o) { o.Translate(dx, dy); });
    }
    ResetDragOffset();
}

void FileNode::SetCloneOnDrag(int32_t flag)
{
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [flag](PenNode& o) {
        o.SetFlags(flag ? o.GetFlags() | kCloneOnDragFlag : o.GetFlags() & ~kCloneOnDragFlag);
    });
}

bool FileNode::SelectionHasCloneFlag() const
{
    if (!currentPage)
        return false;
    for (int i = 0; i < currentPage->GetObjectCount(); ++i) {
        const PenNode& o = *ObjectAt(*currentPage, i);
        if (IsSelected(o) && (o.GetFlags() & kCloneOnDragFlag))
            return true;
    }
    return false;
}

void FileNode::DropClones()
{
    if (!currentPage)
        return;
    const uint32_t now = GetTickCount();
    std::vector<std::unique_ptr<PenNode>> clones;
    for (int index : SelectedIndices(*currentPage)) {
        const PenNode& o = *ObjectAt(*currentPage, index);
        if (!(o.GetFlags() & kCloneOnDragFlag))
            continue;
        std::unique_ptr<PenNode> clone = FreshCopy(o, int32_t(now + uint32_t(index)));
        clone->SetState(kStateNormal);
        clone->SetFlags(clone->GetFlags() & ~kCloneOnDragFlag);
        clone->EndHandle();
        clones.push_back(std::move(clone));
    }
    for (auto& clone : clones)
        AddObject(std::move(clone), 1);
    RevertMove();
}

// ---- z-order ----

namespace {

// The single selected object moves to target(its index, the object count); -1 leaves it.
// The move puts a copy in its place, as every edit of a page's list does.
void MoveSingleSelected(PageNode* page, int (*target)(int index, int count))
{
    if (!page)
        return;
    const std::vector<int> selected = SelectedIndices(*page);
    if (selected.size() != 1)
        return;
    const int from = selected.front();
    const int to = target(from, page->GetObjectCount());
    if (to < 0 || to == from)
        return;
    std::unique_ptr<PenNode> moved = ObjectAt(*page, from)->Clone();
    RemoveAt(*page, from);
    page->InsertObject(std::move(moved), to);
}

} // namespace

void FileNode::SendBackward()
{
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int) { return i > 0 ? i - 1 : -1; });
    modified = 1;
    Redraw();
}

void FileNode::BringForward()
{
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int n) { return i < n - 1 ? i + 1 : -1; });
    modified = 1;
    Redraw();
}

void FileNode::SendToBack()
{
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int) { return i > 0 ? 0 : -1; });
    modified = 1;
    Redraw();
}

void FileNode::BringToFront()
{
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int n) { return i < n - 1 ? n - 1 : -1; });
    modified = 1;
    Redraw();
}

// ---- flips and mirrored copies ----

void FileNode::FlipSelectedVertically()
{
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [](PenNode& o) { Flip(o, true); });
    modified = 1;
    Redraw();
}

void FileNode::FlipSelectedHorizontally()
{
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [](PenNode& o) { Flip(o, false); });
    modified = 1;
    Redraw();
}

namespace {

void AddMirroredCopies(PageNode& page, bool down)
{
    std::vector<std::unique_ptr<PenNode>> copies;
    for (int index : SelectedIndices(page)) {
        const PenNode& o = *ObjectAt(page, index);
        const QRect r = o.GetTransformedBounds();
        std::unique_ptr<PenNode> copy = FreshCopy(o, o.GetId() + 1);
        Flip(*copy, down);
        if (down)
            copy->Translate(0, float(r.height()));
        else
            copy->Translate(float(r.width()), 0);
        copies.push_back(std::move(copy));
    }
    for (auto& copy : copies)
        page.AddObject(std::move(copy));
}

} // namespace

void FileNode::MirrorSelectedDown()
{
    if (!currentPage)
        return;
    AddMirroredCopies(*currentPage, true);
    modified = 1;
    Redraw();
}

void FileNode::MirrorSelectedRight()
{
    if (!currentPage)
        return;
    AddMirroredCopies(*currentPage, false);
    modified = 1;
    Redraw();
}

// ---- groups ----

void FileNode::Group()
{
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    // An empty group would be an object with no place on the page.
    if (selected.empty())
        return;
    auto group = std::make_unique<PenNode_Combination>();
    group->SetState(kStateSelected);
    for (int index : selected) {
        std::unique_ptr<PenNode> member = ObjectAt(*currentPage, index)->Clone();
        member->SetState(kStateNormal);
        member->EndHandle();
        group->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(member.get())});
    }
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        RemoveAt(*currentPage, *it);
    AddObject(std::move(group), 0);
    Redraw();
}

void FileNode::Ungroup()
{
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    // From the top down: what an ungroup inserts never moves a group still to come.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int index = *it;
        const auto* group = dynamic_cast<const PenNode_Combination*>(ObjectAt(*currentPage, index));
        if (!group)
            continue;
        const std::unique_ptr<PenNode> copy = group->Clone();
        RemoveAt(*currentPage, index);
        for (const auto& member : static_cast<const PenNode_Combination&>(*copy).GetChildren())
            currentPage->InsertObject(member->Clone(), index);
    }
    modified = 1;
    Redraw();
}

// ---- delete, duplicate, clipboard ----

void FileNode::DeleteSelected()
{
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (!ObjectAt(*currentPage, *it)->GetLocked())
            RemoveAt(*currentPage, *it);
    modified = 1;
    Redraw();
}

void FileNode::ClearPage()
{
    if (!currentPage)
        return;
    OnLeavePage();
    currentPage->DeleteObjects();
    touchStrokes.clear();
    Redraw();
    SaveUndo();
}

void FileNode::DuplicateSelected()
{
    if (!currentPage)
        return;
    const uint32_t now = GetTickCount();
    std::vector<std::unique_ptr<PenNode>> copies;
    for (int index : SelectedIndices(*currentPage)) {
        const PenNode& o = *ObjectAt(*currentPage, index);
        std::unique_ptr<PenNode> copy = FreshCopy(o, int32_t(now + uint32_t(index)));
        copy->Translate(float(o.GetTransformedBounds().width()), 0);
        copies.push_back(std::move(copy));
    }
    for (auto& copy : copies)
        AddObject(std::move(copy), 1);
    Redraw();
    modified = 1;
}

void FileNode::Copy()
{
    clipboard.clear();
    if (!currentPage)
        return;
    for (int index : SelectedIndices(*currentPage))
        clipboard.push_back(ObjectAt(*currentPage, index)->Clone());
    if (QClipboard* system = SystemClipboard()) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(kBoardObjectsMimeType), ObjectsToBytes(clipboard));
        system->setMimeData(data.release());
    }
}

void FileNode::Cut()
{
    Copy();
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        RemoveAt(*currentPage, *it);
    modified = 1;
    Redraw();
}

void FileNode::Paste()
{
    if (!currentPage)
        return;
    if (QClipboard* system = SystemClipboard()) {
        const QMimeData* data = system->mimeData();
        const QString type = QString::fromLatin1(kBoardObjectsMimeType);
        // Another board's copy; the board's own comes back as it went.
        if (data && data->hasFormat(type) && data->data(type) != ObjectsToBytes(clipboard))
            ObjectsFromBytes(data->data(type), clipboard);
    }
    const uint32_t now = GetTickCount();
    for (size_t i = 0; i < clipboard.size(); ++i) {
        std::unique_ptr<PenNode> copy = FreshCopy(*clipboard[i], int32_t(uint32_t(i) + now));
        copy->Translate(kPasteOffset, kPasteOffset);
        AddObject(std::move(copy), 1);
    }
    modified = 1;
    Redraw();
}

// ---- styles and links ----

void FileNode::SetColor(uint32_t argb)
{
    penColor = argb;
    if (CountSelected() == 0)
        return;
    EditWhere(*currentPage, IsSelected, [argb](PenNode& o) { o.SetColor(argb); });
    Redraw();
}

void FileNode::SetWidth(float width)
{
    penWidth = width;
    if (CountSelected() == 0)
        return;
    EditWhere(*currentPage, IsSelected, [width](PenNode& o) { o.SetWidth(width); });
    Redraw();
}

void FileNode::SetTransparency(int32_t percent)
{
    if (CountSelected() == 0)
        return;
    // 100 % leaves alpha 1: an object never becomes wholly invisible and unfindable.
    const int alpha = 255 - int(std::clamp(percent, 0, 100) * 2.55);
    EditWhere(*currentPage, IsSelected, [alpha](PenNode& o) { o.SetAlpha(alpha); });
    Redraw();
}

namespace {

// The objects that take a dash or arrow style, and the property each takes it by.
int StyleProperty(int32_t type, bool dash)
{
    if (type == kTypeCurve)
        return dash ? kPropertyDashStyle : kPropertyArrowStyle;
    if (type == kTypeLine)
        return dash ? kPropertyLineDashStyle : kPropertyArrowStyle;
    return 0;
}

void SetStyle(PageNode& page, int32_t style, bool dash)
{
    EditWhere(
        page, [dash](const PenNode& o) { return IsSelected(o) && StyleProperty(o.GetType(), dash) != 0; },
        [style, dash](PenNode& o) { o.SetProperty(StyleProperty(o.GetType(), dash), {style}); });
}

} // namespace

void FileNode::SetDashStyle(int32_t style)
{
    dashStyle = style;
    if (CountSelected() == 0)
        return;
    SetStyle(*currentPage, style, true);
    Redraw();
}

void FileNode::SetArrowStyle(int32_t style)
{
    arrowStyle = style;
    if (CountSelected() == 0)
        return;
    SetStyle(*currentPage, style, false);
    Redraw();
}

namespace {

// The selected polygon and bounds figures, the ones a fill style reaches.
bool IsSelectedFigure(const PenNode& o)
{
    return IsSelected(o) && (o.GetType() == kTypeTriFigure || o.GetType() == kTypeFixFigure) &&
           dynamic_cast<const PenNode_FilledFigure*>(&o);
}

} // namespace

void FileNode::SetFillColor(uint32_t argb)
{
    if (!currentPage)
        return;
    if (CountSelected() > 0)
        EditWhere(*currentPage, IsSelectedFigure, [argb](PenNode& o) { static_cast<PenNode_FilledFigure&>(o).SetFillColor(argb); });
    else if (currentPage->GetKind() == kPagePlain)
        currentPage->SetBackground(argb);
    else
        return;
    Redraw();
}

void FileNode::SetFillImage(const QImage& image)
{
    if (!currentPage || image.isNull())
        return;
    if (CountSelected() > 0) {
        EditWhere(*currentPage, IsSelectedFigure, [&image](PenNode& o) { static_cast<PenNode_FilledFigure&>(o).SetFillImage(image); });
    } else if (currentPage->GetKind() == kPageImage || currentPage->GetKind() == kPageScreen) {
        auto* page = dynamic_cast<PageNode_Image*>(currentPage);
        if (!page)
            return;
        page->SetPicture(image);
    } else {
        return;
    }
    Redraw();
}

void FileNode::SetSelectedImage(const QImage& image)
{
    if (CountSelected() == 0)
        return;
    const auto property = [](int32_t type) {
        switch (type) {
        case kTypeStamp: return int(kPropertyStampImage);
        case kTypeTexture: return int(kPropertyTextureImage);
        case kTypePicture: return int(kPropertyPictureImage);
        default: return 0;
        }
    };
    EditWhere(
        *currentPage, [&](const PenNode& o) { return IsSelected(o) && property(o.GetType()) != 0; },
        [&](PenNode& o) { o.SetProperty(property(o.GetType()), {image}); });
    Redraw();
}

void FileNode::SetLinks(const QString& pageLink, const QString& objectLink)
{
    if (!currentPage)
        return;
    currentPage->SetLink(pageLink);
    currentPage->SetSelectedLinks(objectLink);
    Redraw();
}

// ---- two-finger gestures ----

void FileNode::TouchBeginSelected(std::span<const QPoint> contacts)
{
    if (!currentPage)
        return;
    for (const QPoint& c : contacts)
        currentPage->SelectAt(c.x(), c.y());
    if (CountSelected() > 0)
        EditWhere(*currentPage, IsSelected, [contacts](PenNode& o) { o.TouchBegin(contacts); });
    RenderPage();
}

void FileNode::TouchMoveSelected(std::span<const QPoint> contacts)
{
    if (CountSelected() == 0)
        return;
    // A locked object is not transformed by fingers either.
    EditWhere(*currentPage, IsSelectedUnlocked, [contacts](PenNode& o) { o.TouchMove(contacts); });
    if (touchMoveCount++ % kTouchMovesPerOverlay == 0)
        DrawSelectionOverlay();
}
