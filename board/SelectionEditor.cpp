/*
 * Applies edits to the objects of the current page that are in the selected state. A typical edit
 * fetches the page from the PageList, gives up quietly when there is none, picks its targets by
 * state, changes them, then informs the board and the renderer. Edits that change the list itself
 * first note indices or build copies, so no loop walks a list that is shifting under it. Handle
 * drags arrive as a run of OnTransform calls that sum their offset in dragDx and dragDy, which
 * RevertMove and DropClones use to put the originals back. Copy and Cut fill the clipboard Paste
 * reads, with the system clipboard as the route between boards.
 */
#include "board/SelectionEditor.h"

#include "board/BoardRecorder.h"
#include "board/BoardRenderer.h"
#include "board/IPenEventHandler.h"
#include "board/PageList.h"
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
// Both counters are tested before they are raised, so the first step of the run passes. They carry
// over between gestures: after a first drag of 3 steps (counts 0 to 2) the next drag is recorded
// at its sixth step, when the count is 8.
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

// The predicate sees objects as const and picks them; the change then gets a mutable object.
// Because the page may swap a shared object for a copy here, don't hold a reference from ObjectAt
// across this call.
template <class Which, class Change>
void EditWhere(PageNode& page, Which which, Change change)
{
    page.EditObjects(which, change);
}

// The test is for equality with one state, so an object in a different state, such as one in the
// middle of some other handling, doesn't count as selected.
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
    // Right and bottom are built from x plus width and y plus height because QRect::right() and
    // QRect::bottom() give one less than that, which would shift each mirrored object by a pixel.
    const QRect r = object.GetTransformedBounds();
    const double left = r.x(), top = r.y(), right = left + r.width(), bottom = top + r.height();
    // With top 10 and bottom 30 the vertical matrix maps y to 40 - y, so 10 becomes 30 and 30
    // becomes 10: the bounds stay where they are and the content turns over.
    return vertical ? QTransform(1, 0, 0, -1, 0, top + bottom) : QTransform(-1, 0, 0, 1, left + right, 0);
}

// The mirror is worked out from the transformed bounds, so it is in page coordinates and has to
// act after the object's own matrix. Qt multiplies row vectors, which makes the left factor act
// first; swapping the factors would mirror in the object's untransformed space. A group takes the
// same matrix through AppendMatrix.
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

// Writes the count first and then the objects in order, the layout ObjectsFromBytes reads back.
// Paste also compares this output byte by byte to recognise the board's own copy, so equal objects
// have to give equal bytes.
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
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    // The last test takes at least 4 bytes per object: with 40 bytes left a count of 11 is refused
    // before the loop starts.
    if (s.Failed() || count < 0 || uint32_t(count) > s.BytesLeft() / 4)
        return false;
    // Objects gather in a local list and are moved out after the last one has loaded, so a record
    // that breaks off halfway leaves the caller's list untouched.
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
    // QGuiApplication::clipboard() needs a GUI application. Without one, or with no application
    // object at all, the cast gives null and callers make do with the editor's own clipboard.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

SelectionEditor::SelectionEditor(ISelectionBoard& board, PageList& pages, BoardRenderer& renderer, BoardRecorder& recorder)
    : board(board), pages(pages), renderer(renderer), recorder(recorder)
{
}

SelectionEditor::~SelectionEditor() = default;

// ---- selection ----

int32_t SelectionEditor::SelectAt(const CRect& rect)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return 0;
    // One side over the limit is enough: a 6 by 1 band selects by rectangle, while 5 by 5 still
    // counts as a click at its top-left corner.
    if (rect.Width() > kBandMinimum || rect.Height() > kBandMinimum)
        return currentPage->SelectInRect(rect);
    return currentPage->SelectAt(rect.left, rect.top) ? 1 : 0;
}

// False means there was nothing to clear, so a caller can skip its repaint.
bool SelectionEditor::DeselectAll()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage || !currentPage->HasSelection())
        return false;
    currentPage->DeselectAll();
    return true;
}

int32_t SelectionEditor::CountSelected() const
{
    PageNode* const currentPage = pages.GetCurrent();
    return currentPage ? currentPage->CountSelected() : 0;
}

bool SelectionEditor::IsSelectionLocked() const
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return false;
    // Tells an empty selection apart from one that is locked throughout; without it, a page with
    // nothing selected would report itself locked.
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

// Pan, ZoomIn and ZoomOut change the page's view without asking for a redraw, which is left to the
// caller; ResetPan does ask for one.
void SelectionEditor::Pan(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (currentPage)
        currentPage->Pan(x0, y0, x1, y1);
}

void SelectionEditor::ResetPan()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    currentPage->ResetPan();
    renderer.Redraw();
}

void SelectionEditor::ZoomIn()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (currentPage)
        currentPage->ZoomIn();
}

void SelectionEditor::ZoomOut()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (currentPage)
        currentPage->ZoomOut();
}

// ---- transforms ----

void SelectionEditor::OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage || !currentPage->HasSelection())
        return;
    if (op == kTransformMove) {
        // The sum is kept for moves alone, because RevertMove can take back a translation but not
        // a rotation or a scale.
        dragDx += dx;
        dragDy += dy;
        renderer.ShiftSelectionLayer(dx, dy);
    }
    // The layer shows the whole selection: only a move of all of it keeps the layer. The
    // walk that moves the objects finds any locked one (a drag steps on every move).
    bool lockedSelected = false;
    // The predicate does two jobs: it picks the objects to change and notes whether a selected one
    // was passed over as locked. The flag therefore has its final value only once EditWhere has
    // returned, which is why the layer is dropped after the edit.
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
    // After a rotation or scale the layer's picture no longer matches the objects. After a move
    // with a locked object in the selection, the layer has shifted as a whole while that object
    // stayed put.
    if (op != kTransformMove || lockedSelected)
        renderer.DropSelectionLayer();
    if (transformCount++ % kTransformsPerRecord == 0)
        recorder.RecordEvent(currentPage, nullptr);
}

void SelectionEditor::RotateSelected(float angle)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    // Uses IsSelected, so locked objects turn as well, unlike in a rotation that comes through
    // OnTransform.
    EditWhere(*currentPage, IsSelected, [angle](PenNode& o) { o.Rotate(angle); });
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::LockSelected(int32_t value)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    // Locked objects must be among the targets here: with IsSelectedUnlocked a value of 0 could
    // never reach the objects it is meant to unlock.
    EditWhere(*currentPage, IsSelected, [value](PenNode& o) { o.SetLocked(value); });
    board.SetModified();
}

void SelectionEditor::RevertMove()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (currentPage && (dragDx != 0.0f || dragDy != 0.0f)) {
        const float dx = -dragDx, dy = -dragDy;
        // Steps of (3, 0) and (4, 2) have summed to (7, 2), so the objects move by (-7, -2). The
        // filter matches the one in OnTransform; a locked object never moved and must not be moved
        // back.
        EditWhere(*currentPage, IsSelectedUnlocked, [dx, dy](PenNode& o) { o.Translate(dx, dy); });
    }
    // Runs even without a page or an offset, so the next drag starts from zero.
    ResetDragOffset();
}

void SelectionEditor::SetCloneOnDrag(int32_t flag)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [flag](PenNode& o) {
        // Sets or clears the one flag bit and leaves the object's other flags as they are.
        o.SetFlags(flag ? o.GetFlags() | kCloneOnDragFlag : o.GetFlags() & ~kCloneOnDragFlag);
    });
}

bool SelectionEditor::SelectionHasCloneFlag() const
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return false;
    for (int i = 0; i < currentPage->GetObjectCount(); ++i) {
        const PenNode& o = *ObjectAt(*currentPage, i);
        if (IsSelected(o) && (o.GetFlags() & kCloneOnDragFlag))
            return true;
    }
    return false;
}

// Order matters here: the clones are taken while the originals still stand where the drag left
// them, then added, and RevertMove comes last to send the originals back.
void SelectionEditor::DropClones()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    const uint32_t now = GetTickCount();
    std::vector<std::unique_ptr<PenNode>> clones;
    for (int index : SelectedIndices(*currentPage)) {
        const PenNode& o = *ObjectAt(*currentPage, index);
        if (!(o.GetFlags() & kCloneOnDragFlag))
            continue;
        // The sum is made in unsigned arithmetic, so a large tick count wraps round without signed
        // overflow. Adding the index gives the clones of one drop different ids.
        std::unique_ptr<PenNode> clone = FreshCopy(o, int32_t(now + uint32_t(index)));
        // RevertMove picks its objects by state, so a clone still in the selected state would be
        // carried back along with its original.
        clone->SetState(kStateNormal);
        clone->SetFlags(clone->GetFlags() & ~kCloneOnDragFlag);
        clone->EndHandle();
        clones.push_back(std::move(clone));
    }
    // Added after the loop is done, because adding to the page inside it would change the list the
    // indices refer to.
    for (auto& clone : clones)
        board.AddObject(std::move(clone), 1);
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
    // The target is computed from the count before the removal, yet used as a position after it.
    // With five objects, moving index 1 forward gives 2; once it is out, four remain, and
    // inserting at 2 puts it one step higher.
    const int from = selected.front();
    const int to = target(from, page->GetObjectCount());
    if (to < 0 || to == from)
        return;
    // The clone has to be made before RemoveAt, after which the page may no longer keep the object
    // alive.
    std::unique_ptr<PenNode> moved = ObjectAt(*page, from)->Clone();
    RemoveAt(*page, from);
    page->InsertObject(std::move(moved), to);
}

} // namespace

void SelectionEditor::SendBackward()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() > 1)
        return;
    // The page may be null at this point, since CountSelected gives 0 without one;
    // MoveSingleSelected checks for it. This holds for all four z-order methods.
    MoveSingleSelected(currentPage, [](int i, int) { return i > 0 ? i - 1 : -1; });
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::BringForward()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int n) { return i < n - 1 ? i + 1 : -1; });
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::SendToBack()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() > 1)
        return;
    MoveSingleSelected(currentPage, [](int i, int) { return i > 0 ? 0 : -1; });
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::BringToFront()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() > 1)
        return;
    // The target n - 1 is the end of the list once the object has been taken out, so the insertion
    // acts as an append. An object already on top gives -1 and stays.
    MoveSingleSelected(currentPage, [](int i, int n) { return i < n - 1 ? n - 1 : -1; });
    board.SetModified();
    renderer.Redraw();
}

// ---- flips and mirrored copies ----

void SelectionEditor::FlipSelectedVertically()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [](PenNode& o) { Flip(o, true); });
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::FlipSelectedHorizontally()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    EditWhere(*currentPage, IsSelected, [](PenNode& o) { Flip(o, false); });
    board.SetModified();
    renderer.Redraw();
}

namespace {

// Each copy is flipped inside the original's bounds and then shifted by their full height or
// width, so the two share an edge. An object spanning y 10 to 30 gets a copy spanning 30 to 50.
// The copies go straight to the page and not through the board, so the callers mark the document
// modified.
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

void SelectionEditor::MirrorSelectedDown()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    AddMirroredCopies(*currentPage, true);
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::MirrorSelectedRight()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    AddMirroredCopies(*currentPage, false);
    board.SetModified();
    renderer.Redraw();
}

// ---- groups ----

void SelectionEditor::Group()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    // An empty group would be an object with no place on the page.
    if (selected.empty())
        return;
    auto group = std::make_unique<PenNode_Combination>();
    group->SetState(kStateSelected);
    // Indices run bottom first, so members join the group in their z-order.
    for (int index : selected) {
        std::unique_ptr<PenNode> member = ObjectAt(*currentPage, index)->Clone();
        // Members go in unselected and without a handle drag in progress; from here on the group
        // is what is selected.
        member->SetState(kStateNormal);
        member->EndHandle();
        // The pointer passed is good only until the end of this pass, when the member's unique_ptr
        // destroys the clone.
        group->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(member.get())});
    }
    // Removing from the highest index down keeps the lower ones valid: taking out 5 leaves 2 where
    // it was, while taking out 2 first would turn 5 into 4.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        RemoveAt(*currentPage, *it);
    // The board's AddObject marks the document modified, so there is no SetModified call here.
    board.AddObject(std::move(group), 0);
    renderer.Redraw();
}

void SelectionEditor::Ungroup()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    // From the top down: what an ungroup inserts never moves a group still to come.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int index = *it;
        const auto* group = dynamic_cast<const PenNode_Combination*>(ObjectAt(*currentPage, index));
        if (!group)
            continue;
        // The clone keeps the children alive through the loop below. The group pointer belongs to
        // the page and must not be used once RemoveAt has run.
        const std::unique_ptr<PenNode> copy = group->Clone();
        RemoveAt(*currentPage, index);
        // Every member goes in at the same index and pushes the earlier ones up, so children A, B,
        // C end up as C, B, A from the bottom.
        for (const auto& member : static_cast<const PenNode_Combination&>(*copy).GetChildren())
            currentPage->InsertObject(member->Clone(), index);
    }
    board.SetModified();
    renderer.Redraw();
}

// ---- delete, duplicate, clipboard ----

void SelectionEditor::DeleteSelected()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    // Goes from the top down so the remaining indices stay valid. Locked objects are skipped and
    // stay selected on the page.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (!ObjectAt(*currentPage, *it)->GetLocked())
            RemoveAt(*currentPage, *it);
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::DuplicateSelected()
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    const uint32_t now = GetTickCount();
    std::vector<std::unique_ptr<PenNode>> copies;
    for (int index : SelectedIndices(*currentPage)) {
        const PenNode& o = *ObjectAt(*currentPage, index);
        std::unique_ptr<PenNode> copy = FreshCopy(o, int32_t(now + uint32_t(index)));
        // The shift is the width of the transformed bounds, so a copy of an object spanning x 10
        // to 60 spans 60 to 110 and touches it without overlap.
        copy->Translate(float(o.GetTransformedBounds().width()), 0);
        copies.push_back(std::move(copy));
    }
    // Kept out of the loop above, since each addition changes the page's list while the indices
    // are still being used.
    for (auto& copy : copies)
        board.AddObject(std::move(copy), 1);
    renderer.Redraw();
    board.SetModified();
}

void SelectionEditor::Copy()
{
    PageNode* const currentPage = pages.GetCurrent();
    // Cleared before the page check, so a copy without a page empties the editor's clipboard but
    // leaves the system clipboard alone.
    clipboard.clear();
    if (!currentPage)
        return;
    for (int index : SelectedIndices(*currentPage))
        clipboard.push_back(ObjectAt(*currentPage, index)->Clone());
    if (QClipboard* system = SystemClipboard()) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(kBoardObjectsMimeType), ObjectsToBytes(clipboard));
        // QClipboard takes ownership of the mime data, hence the release.
        system->setMimeData(data.release());
    }
}

void SelectionEditor::Cut()
{
    PageNode* const currentPage = pages.GetCurrent();
    // Has to run before the removal, because it clones the objects from the page. Locked objects
    // are cut too, as nothing below tests for them.
    Copy();
    if (!currentPage)
        return;
    const std::vector<int> selected = SelectedIndices(*currentPage);
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        RemoveAt(*currentPage, *it);
    board.SetModified();
    renderer.Redraw();
}

void SelectionEditor::Paste()
{
    PageNode* const currentPage = pages.GetCurrent();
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
    // Adding inside this loop is fine, as it walks the clipboard and not the page. The clipboard's
    // objects aren't moved themselves, so a second paste lands at the same 20 px offset as the
    // first.
    for (size_t i = 0; i < clipboard.size(); ++i) {
        std::unique_ptr<PenNode> copy = FreshCopy(*clipboard[i], int32_t(uint32_t(i) + now));
        copy->Translate(kPasteOffset, kPasteOffset);
        board.AddObject(std::move(copy), 1);
    }
    board.SetModified();
    renderer.Redraw();
}

// ---- styles and links ----

void SelectionEditor::SetColor(uint32_t argb)
{
    PageNode* const currentPage = pages.GetCurrent();
    // Also covers a missing page, for which CountSelected returns 0, so the dereference below is
    // sound. The other style setters with this test rely on it in the same way.
    if (CountSelected() == 0)
        return;
    EditWhere(*currentPage, IsSelected, [argb](PenNode& o) { o.SetColor(argb); });
    renderer.Redraw();
}

void SelectionEditor::SetWidth(float width)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    EditWhere(*currentPage, IsSelected, [width](PenNode& o) { o.SetWidth(width); });
    renderer.Redraw();
}

void SelectionEditor::SetTransparency(int32_t percent)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    // 100 % leaves alpha 1: an object never becomes wholly invisible and unfindable.
    const int alpha = 255 - int(std::clamp(percent, 0, 100) * 2.55);
    EditWhere(*currentPage, IsSelected, [alpha](PenNode& o) { o.SetAlpha(alpha); });
    renderer.Redraw();
}

namespace {

// The objects that take a dash or arrow style, and the property each takes it by.
int StyleProperty(int32_t type, bool dash)
{
    // Curves and lines share the arrow property but have separate dash properties. The 0 for other
    // types means the style doesn't apply, and SetStyle filters on it, so no object is ever sent
    // property 0.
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

void SelectionEditor::SetDashStyle(int32_t style)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    SetStyle(*currentPage, style, true);
    renderer.Redraw();
}

void SelectionEditor::SetArrowStyle(int32_t style)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    SetStyle(*currentPage, style, false);
    renderer.Redraw();
}

namespace {

// The selected polygon and bounds figures, the ones a fill style reaches.
bool IsSelectedFigure(const PenNode& o)
{
    // The dynamic_cast is what permits the unchecked static_cast in SetFillColor and SetFillImage;
    // the type number alone wouldn't prove the class.
    return IsSelected(o) && (o.GetType() == kTypeTriFigure || o.GetType() == kTypeFixFigure) &&
           dynamic_cast<const PenNode_FilledFigure*>(&o);
}

} // namespace

void SelectionEditor::SetFillColor(uint32_t argb)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    // A selection decides the target even if it holds no figure: the background is then left alone
    // and the fill changes nothing.
    if (CountSelected() > 0)
        EditWhere(*currentPage, IsSelectedFigure, [argb](PenNode& o) { static_cast<PenNode_FilledFigure&>(o).SetFillColor(argb); });
    else if (currentPage->GetKind() == kPagePlain)
        currentPage->SetBackground(argb);
    else
        return;
    renderer.Redraw();
}

void SelectionEditor::SetFillImage(const QImage& image)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage || image.isNull())
        return;
    if (CountSelected() > 0) {
        EditWhere(*currentPage, IsSelectedFigure, [&image](PenNode& o) { static_cast<PenNode_FilledFigure&>(o).SetFillImage(image); });
    } else if (currentPage->GetKind() == kPageImage || currentPage->GetKind() == kPageScreen) {
        // The page kind is only a number, so the class is checked as well before the picture is
        // set.
        auto* page = dynamic_cast<PageNode_Image*>(currentPage);
        if (!page)
            return;
        page->SetPicture(image);
    } else {
        return;
    }
    renderer.Redraw();
}

void SelectionEditor::SetSelectedImage(const QImage& image)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    // Shared by the filter and the change so the two can't disagree; 0 marks a type that takes no
    // image. The int casts give the lambda a single return type.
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
    renderer.Redraw();
}

void SelectionEditor::SetLinks(const QString& pageLink, const QString& objectLink)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    currentPage->SetLink(pageLink);
    currentPage->SetSelectedLinks(objectLink);
    renderer.Redraw();
}

// ---- two-finger gestures ----

void SelectionEditor::TouchBeginSelected(std::span<const QPoint> contacts)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (!currentPage)
        return;
    for (const QPoint& c : contacts)
        currentPage->SelectAt(c.x(), c.y());
    // Locked objects receive the begin too, but TouchMoveSelected leaves them out. The span is
    // only a view of the caller's points, which is enough because the edit runs before this method
    // returns.
    if (CountSelected() > 0)
        EditWhere(*currentPage, IsSelected, [contacts](PenNode& o) { o.TouchBegin(contacts); });
    renderer.RenderPage();
}

void SelectionEditor::TouchMoveSelected(std::span<const QPoint> contacts)
{
    PageNode* const currentPage = pages.GetCurrent();
    if (CountSelected() == 0)
        return;
    // A locked object is not transformed by fingers either.
    EditWhere(*currentPage, IsSelectedUnlocked, [contacts](PenNode& o) { o.TouchMove(contacts); });
    // The objects follow every move, while the overlay is drawn on one move in five to save work;
    // moves without a selection return earlier and aren't counted.
    if (touchMoveCount++ % kTouchMovesPerOverlay == 0)
        renderer.DrawSelectionOverlay();
}
