#pragma once
// One board sheet: a background and the page objects on it in z-order (index 0 is drawn
// first, the last object is on top). The plain page fills its background colour; picture,
// screen and transparent pages derive from it. A page owns its objects, gives them their
// owner, draws itself, finds and drags object handles, zooms and pans its content, keeps its
// transition effect, page link and animation list, renders itself into a picture file, and
// writes and reads its record in the board document.
//
// Objects are shared (board/PenNodeList.h): an undo snapshot or a copy of the page holds the
// very objects of the page that did not change since, so a snapshot costs what changed. The
// rule for every edit of an object on a page, whatever the tool or command:
//   - read through GetObjects(), GetObject() or FindObject(): const objects, never changed;
//   - change through EditObject() or EditObjects(), which give the page its own copy of an
//     object that a snapshot still shares, and only for the objects the edit touches (a
//     deselect edits the selected ones, not the page);
//   - keep no PenNode* from EditObject or AddObject past the edit at hand: the next snapshot
//     shares the object again, and a change through an old pointer would change history.
//     Keep the object's id and find it again.
// Operations of the page that change objects (selection, handles, zoom, pan) follow the rule
// themselves.

#include "board/AnimationList.h"
#include "board/PenNode.h"
#include "board/PenNodeList.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CXmlDocumentWrapper;
class CXmlNodeWrapper;
class DataStream;
class IPageEventHandler;
class IPenEventHandler;
class QPainter;

// Page kinds, numbered as stored.
enum PageKind : int32_t {
    kPagePlain = 0,
    kPageImage = 1,
    kPageScreen = 2,
    kPageTransparent = 3,
};

// Page commands.
constexpr int kPageCommandLoadPicture = 1;   // one argument: the picture file
constexpr int kPageCommandCaptureScreen = 2; // no argument

class PageNode {
public:
    PageNode();
    virtual ~PageNode();
    PageNode& operator=(const PageNode&) = delete;

    // ---- virtual operations ----
    virtual void Draw(QPainter& dc); // background, then every object
    virtual void DrawBackground(QPainter& dc);
    virtual void Save(DataStream& stream) const;
    // False when the stream failed or the record is damaged; the page keeps what it read
    // and stays usable, and the caller stops reading the document there.
    virtual bool Load(DataStream& stream);
    virtual void Command(int id, const QStringList& args);
    // The handle of the topmost selected object under the point (0 for none); with begin
    // set, that object starts dragging it.
    virtual int HitTestHandles(int x, int y, int begin);
    virtual void DragHandle(int x0, int y0, int x1, int y1);
    virtual void ExportSvg(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent);
    virtual void ImportSvg(CXmlNodeWrapper& pageElement);
    // Same class, fields, owners and id; the objects are shared with this page until either
    // edits them (each then has its own, keeping its id).
    virtual std::unique_ptr<PageNode> Clone() const;

    // ---- owner and settings ----
    void SetOwner(IPageEventHandler* handler, int flag) { owner = flag ? handler : nullptr; }
    IPageEventHandler* GetOwner() const { return owner; }
    // The owner every object the page adds gets.
    void SetObjectHandler(IPenEventHandler* handler) { objectHandler = handler; }
    IPenEventHandler* GetObjectHandler() const { return objectHandler; }
    void SetTransition(int32_t effect) { transition = effect; }
    int32_t GetTransition() const { return transition; }
    int32_t GetKind() const { return kind; }
    int32_t GetId() const { return id; }
    int32_t GetStamp() const { return stamp; }
    uint32_t GetBackground() const { return background; }
    void SetBackground(uint32_t argb)
    {
        background = argb;
        MarkChanged();
    }
    float GetZoom() const { return zoom; }
    float GetPanX() const { return panX; }
    float GetPanY() const { return panY; }
    // Zoom and pan as an undo snapshot puts them back; the objects are not moved.
    void SetView(float newZoom, float newPanX, float newPanY)
    {
        zoom = newZoom;
        panX = newPanX;
        panY = newPanY;
        MarkChanged();
    }
    // A new number at every edit of the page's own look (background, picture, view); its
    // objects have their own (PenNode::GetRevision). A page subclass that changes its
    // background in an operation of its own calls MarkChanged.
    uint64_t GetRevision() const { return revision; }
    void MarkChanged();
    void SetLink(const QString& path) { link = path; }
    const QString& GetLink() const { return link; }

    // ---- object list ----
    // The page takes the object: a smart-pen stroke is recognised first, then the object
    // gets the page's object owner and fresh bounds and goes on top. Null adds nothing.
    // The object as added (to change it later: EditObject).
    const PenNode* AddObject(std::unique_ptr<PenNode> object);
    // As AddObject, at index (past the end appends).
    const PenNode* InsertObject(std::unique_ptr<PenNode> object, int index);
    const PenNode* FindObject(int32_t objectId) const;
    // -1 when no object has the id.
    int FindObjectIndex(int32_t objectId) const;
    void DeleteObjects();
    // Nothing for an index outside the list.
    void RemoveObject(int index);
    const PenNodeList& GetObjects() const { return objects; }
    // Null for an index outside the list.
    const PenNode* GetObject(int index) const;
    int GetObjectCount() const { return objects.size(); }
    // The object at index, the page's own to change (null outside the list).
    PenNode* EditObject(int index) { return objects.Edit(index); }
    // Edits the objects that `which` picks (a predicate on const PenNode&) with `change`
    // (on PenNode&); the number edited.
    template <class Which, class Change>
    int EditObjects(Which which, Change change)
    {
        return objects.EditWhere(which, change);
    }
    // The whole list, as an undo snapshot puts it back: objects keep their owner.
    void SetObjects(const PenNodeList& list);

    // ---- selection and handles ----
    // The topmost visible object under the point becomes selected.
    bool SelectAt(int x, int y);
    int SelectInRect(const CRect& rect);
    int CountSelected() const;
    // Whether any object is selected: stops at the first (a drag asks on every step).
    bool HasSelection() const;
    // Empties the list, freeing its objects on the band threads when it holds thousands that
    // no other list shares (a snapshot of a full page, cleared since, that falls off the undo
    // history).
    static void ReleaseObjects(PenNodeList& objects);
    void DeselectAll();
    void ClearOperationModes();
    QString GetSelectedLink() const;
    void SetSelectedLinks(const QString& path);

    // ---- drawing ----
    void DrawAll(QPainter& dc);
    void DrawUnselected(QPainter& dc);
    void DrawSelected(QPainter& dc);
    void DrawObjectsOnGrey(QPainter& dc);
    // Every visible object as it looks unselected (no frames), in z-order; then, apart,
    // the frames and handles of the selected ones. The board draws the first into the
    // page picture it keeps and the second over it.
    // within: only the objects that may reach that rectangle (of the painter's coordinates);
    // among: only these of them (indices in page order, such as a spatial look-up finds from
    // DrawnArea), the others not even looked at.
    void DrawWithoutSelection(QPainter& dc, const QRect* within = nullptr, const std::vector<int>* among = nullptr);
    // The page pixels the object's drawing may reach: its drawn bounds, line and handles;
    // the reach is how far past its drawn bounds that is.
    static QRect DrawnArea(const PenNode& object);
    static int DrawnReach(const PenNode& object);
    void DrawSelectionFrames(QPainter& dc);
    QRect GetPageRect() const;

    // ---- view ----
    // Without a selection every object is scaled about the zoom centre and the page's zoom
    // changes; with one only the selected objects are scaled, each about its own centre.
    void ZoomOut();
    void ZoomIn();
    void Pan(int x0, int y0, int x1, int y1);
    void ResetPan();
    QPointF GetZoomCentre() const;

    // ---- animations (the list's own operations come with it) ----
    bool HasAnimations() const;
    // Adds an animation of the selected objects, making the list when the page has none.
    void AddAnimation(int32_t kind);
    // The newest animation's motion path; nothing without a list.
    void SetAnimationPath(const std::vector<PointNode>& points);
    // The next animation step; nothing without a list.
    void PlayNextAnimation();
    AnimationList* GetAnimations() const { return animations.get(); }
    void SetAnimations(std::unique_ptr<AnimationList> list) { animations = std::move(list); }

    // ---- output ----
    // The page drawn at screen size into a picture file chosen by the extension ("bmp",
    // "png", "jpg"/"jpeg", "gif", "tif"; "emf" and "wmf" are written as PNG), compared
    // exactly; a path without any "." gets "." and the extension. True when a file was written.
    bool SaveImage(const QString& path, const QString& extension);
    // The page drawn into a fresh opaque picture (RGB32) of that size, as SaveImage writes it:
    // the board's own drawing, in bands on the kept threads when they are free.
    QImage RenderPicture(QSize size);

protected:
    PageNode(const PageNode& other); // Clone: objects shared, the animation list cloned
    void Zoom(float factor);
    // Every object, or those in one state, in z-order; within: only those that may reach it.
    void DrawObjects(QPainter& dc, int onlyState, const QRect* within = nullptr,
                     const std::vector<int>* among = nullptr);
    void PageSize(int32_t& width, int32_t& height) const;

    IPageEventHandler* owner = nullptr;
    IPenEventHandler* objectHandler = nullptr;
    std::unique_ptr<AnimationList> animations;
    PenNodeList objects;
    uint32_t background = 0xFFFFFFFF;
    int32_t kind = kPagePlain;
    int32_t id = 0;
    int32_t transition = 0;
    float zoom = 1.0f;
    float panX = 0.0f;
    float panY = 0.0f;
    int32_t stamp = 0;
    QString link;
    uint64_t revision = 0;
};

// The MIME type SaveImage writes for a type word ("bmp", "png", "jpg", "jpeg", "gif", "tif",
// and "emf" and "wmf" as PNG), compared exactly; empty for a word it writes nothing for.
QString PagePictureMimeType(const QString& type);

// Runs job on the calling thread and on the threads pages draw their bands with, all at once
// (each run of it takes its share of the work until none is left); returns when every run has
// ended. False, with nothing run, while those threads are busy with another job or when the
// caller is itself running one. Work that draws pages shares the threads with the board's
// redraws this way, one job at a time: keep a job short.
bool RunOnBandThreads(const std::function<void()>& job);
// The most runs a job there has at once, the caller's included.
int BandThreadCount();
