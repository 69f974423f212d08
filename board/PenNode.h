#pragma once
// The base of every page object and, as type 0, a plain polyline through its points. It holds
// what all objects share (points, bounds, transform, colour, width, state, lock, link, id),
// draws the selection frame and handles, answers hit tests, turns handle drags into transform
// requests to its owner and touch gestures into its own transforms, and writes and reads the
// common part of every object record.
//
// Drawing: a painter stands for both drawing targets. Draw(QPainter&) draws the object itself
// and nothing else (no state test, no selection); DrawOnDevice(QPainter&) is what pages call:
// hidden objects draw nothing, selected ones draw their selection frame, then Draw.
//
// Transforms append: every Translate/Scale/Rotate acts after the transforms already applied.
// The matrix is never null: a record stored without a matrix reads as the identity.
//
// Sharing: objects on a page are shared with the page's undo snapshots and copies (see
// board/PageNode.h). Every operation that only reads the object (drawing, hit tests,
// comparing, saving, exporting) is const, and it must stay so in every subclass: drawing and
// hit testing are done on objects that several snapshots hold, from several threads when a
// page is drawn in bands. A cache that drawing fills is `mutable` and must be safe to fill
// from two painters at once. Everything non-const is an edit, reached on a page only through
// PageNode::EditObject / EditObjects, which copy a shared object first (by Clone: a subclass's
// Clone must copy everything its drawing, saving and comparing read).
//
// Revision: every edit of what the object looks like (points, width, matrix, colour, styles,
// pictures, content) gives it a new revision, a number no other edit of any object in the
// process had. Equal revisions mean an equal look: a copy keeps its original's revision
// until one of them is edited. What is drawn from the object and kept (its stroke geometry,
// the board's kept page picture) is checked against it. The base operations below mark
// their edits; a subclass that changes its look in an operation of its own, or code that
// edits an object's points in place, calls MarkChanged. Selecting an object is not an edit
// of its look (the frame is drawn apart), hiding it is seen through GetState.
//
// Rectangles: bounds are x, y, width, height (QRect built with QRect(x, y, w, h); its
// exclusive right edge is x() + width(), never right()). Handle squares are CRect edge
// rectangles: left and top inside, right and bottom outside.

#include "board/DataStream.h"
#include "board/HandleCodes.h"
#include "board/PropertyIds.h"
#include "platform/CRect.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QTransform>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

class CXmlDocumentWrapper;
class CXmlNodeWrapper;
class IPenEventHandler;
class PenNode;
class QPainter;
struct SelectionMarkSet;
struct StrokeGeometry;
enum class LineCoverage;

// One point of an object, in page pixels before the object's matrix.
struct PointNode {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t tick = 0;   // milliseconds when the point was taken
    uint8_t visible = 1; // 0 once the point eraser hid it

    PointNode();                 // (0, 0), visible, now
    explicit PointNode(QPointF p); // visible, now
    PointNode(QPointF p, uint8_t visible, uint32_t tick);
    PointNode(float x, float y, uint8_t visible, uint32_t tick);

    PointNode Clone() const { return *this; }
    QPointF ToPointF() const { return QPointF(x, y); }
    bool operator==(const PointNode&) const = default;
};

// Object states.
enum PenState : int32_t {
    kStateNormal = 0,
    kStateSelected = 1,
    kStateHidden = 2, // until its entrance animation plays
};

// Bit of PenNode flags: a drag of the selection leaves a copy where it drops the object.
constexpr uint32_t kCloneOnDragFlag = 0x8000;

// One argument of SetProperty: rectangles are edge rectangles (left, top, right, bottom).
using PropertyArg = std::variant<int32_t, float, QString, CRect, QPoint, QPointF, QImage, QFont, StreamFont, const PenNode*>;
using PropertyArgs = std::vector<PropertyArg>;

class PenNode {
public:
    PenNode();
    virtual ~PenNode();
    PenNode& operator=(const PenNode&) = delete;

    // ---- virtual operations, in the order every object kind shares ----
    virtual std::unique_ptr<PenNode> Clone() const;
    virtual bool IsEqual(const PenNode& other) const;
    virtual void Draw(QPainter& g) const;          // the object alone
    virtual void DrawOnDevice(QPainter& dc) const; // state, selection, then Draw
    virtual void RecalcBounds();
    virtual void DrawSelection(QPainter& dc) const;
    virtual int HitTest(int x, int y) const;
    virtual void BeginHandle(int code);
    virtual void DragHandle(int x0, int y0, int x1, int y1);
    virtual void Save(DataStream& stream) const;
    // False when the stream failed (short or damaged record): the object stays usable but
    // holds only part of the record, and the caller stops reading there.
    virtual bool Load(DataStream& stream);
    virtual void SetProperty(int id, const PropertyArgs& args);
    virtual bool HitSelect(int x, int y);
    // Whether a rubber band over rect selects the object (never a hidden one). Subclasses
    // that select otherwise override this, not RectSelect: pages ask it first so that a
    // band over a full page edits only the objects it selects.
    virtual bool CoveredBy(const CRect& rect) const;
    // Selects the object when CoveredBy; the answer.
    bool RectSelect(const CRect& rect);
    virtual void AddPoint(int x, int y, uint8_t visible, uint32_t tick);
    virtual void AddPoint(float x, float y, uint8_t visible, uint32_t tick);
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual void SetAlpha(int alpha);
    virtual void Translate(float dx, float dy);
    virtual void Scale(float sx, float sy);
    virtual void Rotate(float angle);
    virtual void ScaleAt(float sx, float sy, QPointF p);
    virtual void RotateAt(float angle, QPointF p);
    virtual void SetColor(uint32_t argb);
    virtual void TouchBegin(std::span<const QPoint> contacts);
    virtual void TouchMove(std::span<const QPoint> contacts);
    // An "svg:image" of the object's picture (RenderPicture) appended to parent, the picture
    // written into the IWB export folder's "images". Safe on several threads at once for
    // objects that draw concurrently (DrawsConcurrently).
    virtual void ExportSvg(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent) const;
    virtual void ImportSvgElement(CXmlNodeWrapper& element);
    // True when the PNG file was written.
    virtual bool RenderToFile(const QString& path) const;
    // The object drawn alone, anti-aliased, on a transparent picture that covers its
    // transformed bounds and every pixel its drawing reaches past them (a wide stroke, arrow
    // heads); area: where the picture stands on the page. Null, area empty, when both are empty.
    QImage RenderPicture(QRect& area) const;

    // Whether DrawOnDevice may run for this object on several painters at once (it only
    // reads the object): pages then draw crowded pictures in bands on several threads.
    // True for the plain polyline; a subclass says so only when its drawing changes nothing.
    virtual bool DrawsConcurrently() const;
    // The same for DrawSelection: true where it is this class's own (the frame and the
    // handles), which only reads the object; a subclass that draws its selection otherwise
    // says so only when that drawing changes nothing.
    virtual bool DrawsSelectionConcurrently() const;
    // Makes the geometry Draw uses, when it is stale, so that painters drawing the object
    // at once only read it. Pages call it before drawing in bands, for the objects that
    // DrawsConcurrently; a subclass that draws otherwise overrides it with what it draws.
    virtual void MakeGeometry(LineCoverage coverage) const;
    // Where the object's own drawing lies, before its line width and handles: its transformed
    // bounds, unless it draws beyond them (a calculated formula's values below it). Pages
    // draw again, and draw in bands, by it.
    virtual QRect GetDrawnBounds() const { return GetTransformedBounds(); }

    // Where DrawSelection's frame and handles go, for classes whose DrawSelection is this
    // class's own; DrawSelectionMarks draws them on a plain picture (PaintsPlainImage)
    // exactly as DrawSelection does.
    void GetSelectionMarks(SelectionMarkSet& marks) const;
    static void DrawSelectionMarks(QPainter& dc, const SelectionMarkSet& marks);

    // ---- plain operations ----
    void SetOwner(IPenEventHandler* handler, int flag) { owner = flag ? handler : nullptr; }
    IPenEventHandler* GetOwner() const { return owner; }
    void SetWidth(float w)
    {
        if (w != width)
            MarkChanged();
        width = w;
    }
    float GetWidth() const { return width; }
    int32_t GetType() const { return type; }
    void SetState(int32_t s) { state = s; }
    int32_t GetState() const { return state; }
    int32_t GetMode() const { return mode; }
    void EndHandle() { mode = 0; }
    void SetLink(const QString& path) { link = path; }
    const QString& GetLink() const { return link; }
    int32_t GetId() const { return id; }
    void SetId(int32_t value) { id = value; }
    uint32_t GetColor() const { return color; }
    int32_t GetLocked() const { return locked; }
    void SetLocked(int32_t value) { locked = value; }
    uint32_t GetFlags() const { return flags; }
    void SetFlags(uint32_t value) { flags = value; }
    const QRect& GetBounds() const { return bounds; }
    const QTransform& GetMatrix() const { return *matrix; }
    void SetMatrix(const QTransform& m)
    {
        *matrix = m;
        MarkMoved();
    }
    const std::vector<PointNode>& GetPoints() const { return points; }
    int GetPointCount() const { return int(points.size()); }
    void ClearPoints()
    {
        points.clear();
        MarkChanged();
    }
    // The point eraser hides points; nothing for an index outside the list.
    void SetPointVisible(int index, uint8_t visible)
    {
        if (index >= 0 && index < int(points.size())) {
            points[size_t(index)].visible = visible;
            MarkVisibilityChanged();
        }
    }
    uint64_t GetRevision() const { return revision; }
    void MarkChanged();
    // A point hidden or shown again: a new revision, the shape of the points the same.
    void MarkVisibilityChanged();
    // An edit of the matrix alone: a new revision, while the outline made before it may still
    // serve (moved by whole pixels).
    void MarkMoved();

    // The integer box covering the bounds after the matrix.
    QRect GetTransformedBounds() const;
    // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left corner of the bounds after the
    // matrix, 4 the centre; (0, 0) for any other index.
    QPointF GetTransformedBoundsPoint(int index) const;
    // The point of that index after the matrix, truncated; (0, 0) past the end.
    QPoint GetTransformedPoint(int index) const;

    CRect GetMenuHandleRect(int size) const;   // on the top-right corner
    CRect GetScaleHandleRect(int size) const;  // on the bottom-right corner
    CRect GetLinkHandleRect(int size) const;   // on the bottom-left corner
    CRect GetRotateHandleRect(int distance, int size) const;
    // The rotate handle's centre: distance px out from the middle of the top edge.
    QPointF GetRotatePoint(int distance) const;
    // A white handle circle with a blue outline in r.
    static void DrawHandleCircle(QPainter& dc, const CRect& r);
    // The menu handle: a handle circle with a black triangle pointing down.
    static void DrawMenuHandleAt(QPainter& dc, const CRect& menu);

protected:
    // Copies what Clone keeps: everything but the touch gesture in progress.
    PenNode(const PenNode& other);

    // The inside of the transformed bounds (filled-path test).
    bool InsideTransformedBounds(QPointF p) const;
    // Points after the matrix.
    QPolygonF TransformedPoints() const;
    // The menu, scale or link handle of that size under (x, y), in that order; else none.
    int CornerHandleAt(int x, int y, int size) const;
    // The selection's dashed red frame along the transformed bounds.
    void DrawSelectionFrame(QPainter& dc) const;
    // The dashed red frame along a closed polygon.
    static void DrawFrame(QPainter& dc, const QPolygonF& frame);
    // The menu handle of that size on the top-right corner, with its black triangle.
    void DrawMenuHandle(QPainter& dc, int size) const;
    // The link handle of that size on the bottom-left corner, with the link icon when the
    // object has a link.
    void DrawLinkHandle(QPainter& dc, int size) const;
    // DrawSelection's marks blended straight into a plain picture (PaintsPlainImage); false,
    // drawing nothing, for other painters.
    bool DrawSelectionFast(QPainter& dc) const;
    // The touch contacts on the object, in the order given.
    std::vector<QPoint> ContactsInside(std::span<const QPoint> contacts) const;
    // The kept geometry when it was made from the object as it is now, for that variant of
    // drawing; null otherwise. Any thread may ask while nothing edits the object.
    std::shared_ptr<const StrokeGeometry> FreshGeometry(int variant) const;
    // The same, its lines' coverage kept when asked to Keep (a copy with it then takes the
    // place of one made without).
    std::shared_ptr<const StrokeGeometry> FreshGeometry(int variant, LineCoverage coverage) const;
    // Keeps geometry made from the object as it is now (its key filled by StampGeometry).
    void KeepGeometry(std::shared_ptr<const StrokeGeometry> made) const;
    void StampGeometry(StrokeGeometry& made, int variant) const;
    // Kept geometry is made in page pixels less the whole-pixel part of the matrix's
    // translation (GeometryOrigin), and drawn moved by it: a pan by whole pixels then draws
    // the kept outline and coverage again, to the same pixels as ones made afresh.
    QPoint GeometryOrigin() const;
    QPolygonF GeometryPoints() const; // TransformedPoints less GeometryOrigin

    int32_t mode = 0;
    IPenEventHandler* owner = nullptr;
    std::vector<PointNode> points;
    QRect bounds;
    std::unique_ptr<QTransform> matrix;
    int32_t state = kStateNormal;
    uint32_t color = 0xFFFF0000;
    int32_t locked = 0;
    int32_t type = 0;
    float width = 2.0f;
    QString link;
    int32_t id = 0;
    uint32_t flags = 0;
    uint64_t revision = 0;
    uint64_t shapeRevision = 0; // of the last edit other than MarkVisibilityChanged
    // Of the last edit other than MarkMoved: kept geometry made since still serves a matrix
    // moved by whole pixels.
    uint64_t outlineRevision = 0;
    // Made on the first drawing after an edit and shared with unedited copies.
    mutable std::atomic<std::shared_ptr<const StrokeGeometry>> geometry;

    // Touch gesture in progress: set by TouchBegin, used by TouchMove, never copied or saved.
    bool touchActive = false;
    QPoint touchLast0, touchLast1;
    QPoint touchStart0, touchStart1;
    float touchAngle = 0.0f;
    QPointF touchPivot;
};
