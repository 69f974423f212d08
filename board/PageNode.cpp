#include "board/PageNode.h"

#include "board/DataStream.h"
#include "board/FastStroke.h"
#include "board/IPageEventHandler.h"
#include "board/IPenEventHandler.h"
#include "board/PenNodeFactory.h"
#include "board/PenNode_Table.h"
#include "board/SelectionMarks.h"
#include "board/TypeTable.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Gfx.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr float kZoomInFactor = 1.1f;
constexpr float kZoomOutFactor = 0.9f;
constexpr uint32_t kGrey = 0xFF7D7D7D;

struct Encoder {
    const char* extension;
    const char* mimeType;
};
// Compared exactly: "JPG" is not "jpg". Metafiles cannot be written, so they get PNG bytes.
constexpr Encoder kEncoders[] = {
    {"bmp", "image/bmp"},  {"png", "image/png"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},  {"tif", "image/tiff"}, {"emf", "image/png"}, {"wmf", "image/png"},
};

// Elements of a page in an IWB package and the object types they become.
struct SvgElementType {
    const char* name;
    int type;
};
constexpr SvgElementType kSvgElementTypes[] = {
    {"svg:rect", kTypeTriFigure}, {"svg:image", kTypePicture}, {"svg:polyline", kTypeCurve},
    {"svg:ellipse", kTypeFixFigure}, {"svg:line", kTypeLine},
};

} // namespace

namespace {

std::atomic<uint64_t> lastPageRevision{0};

} // namespace

PageNode::PageNode() : id(int32_t(GetTickCount())), stamp(int32_t(GetTickCount())), revision(++lastPageRevision) {}

void PageNode::MarkChanged()
{
    revision = ++lastPageRevision;
}

PageNode::PageNode(const PageNode& other)
    : owner(other.owner),
      objectHandler(other.objectHandler),
      animations(other.animations ? other.animations->Clone() : nullptr),
      objects(other.objects),
      background(other.background),
      kind(other.kind),
      id(other.id),
      transition(other.transition),
      zoom(other.zoom),
      panX(other.panX),
      panY(other.panY),
      stamp(other.stamp),
      link(other.link),
      revision(other.revision)
{
}

PageNode::~PageNode()
{
    // Objects go before the animation list that names them.
    objects.Clear();
    animations.reset();
}

std::unique_ptr<PageNode> PageNode::Clone() const
{
    return std::unique_ptr<PageNode>(new PageNode(*this));
}

// ---- drawing ----

void PageNode::PageSize(int32_t& width, int32_t& height) const
{
    if (owner) {
        owner->GetPageSize(width, height);
    } else {
        width = GetScreenWidth();
        height = GetScreenHeight();
    }
}

QRect PageNode::GetPageRect() const
{
    return QRect(0, 0, GetScreenWidth(), GetScreenHeight());
}

void PageNode::DrawBackground(QPainter& dc)
{
    int32_t width = 0, height = 0;
    PageSize(width, height);
    dc.fillRect(QRect(0, 0, width, height), QColor::fromRgba(background));
}

void PageNode::Draw(QPainter& dc)
{
    DrawBackground(dc);
    DrawAll(dc);
}

namespace {

// Objects drawn at once in horizontal bands of the picture, one thread per band: a page
// of handwriting is redrawn on every edit and one core cannot do it at frame rate. Each
// object's geometry is made once beforehand, so a band only fills its own rows.
constexpr int kMostBandThreads = 8;
constexpr int kBands = 16; // more bands than threads share out crowded rows evenly
constexpr int kSmallestBandedPage = 64; // objects; fewer are drawn faster in one go
constexpr int kHandleReach = 50;        // selection handles and icons around the bounds
constexpr size_t kGeometryBatch = 16;   // objects taken at a time when making geometry
constexpr int kSmallestSharedEdit = 1024; // objects; fewer are edited faster in one go

bool CanDrawInBands(QPainter& dc)
{
    return PaintsPlainImage(dc) && static_cast<const QImage*>(dc.device())->height() >= kBands * 16;
}

// Threads kept for drawing in bands: started on the first crowded redraw and reused, so a
// redraw pays no thread start. One job at a time; a second caller meanwhile draws alone.
class BandWorkers {
public:
    static BandWorkers& Get()
    {
        static BandWorkers workers;
        return workers;
    }

    ~BandWorkers()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

    // Runs job on the caller and on every helper that wakes before the caller's run of it
    // ends; returns once those are done. A job takes its parts one by one until none is
    // left, so the caller's run ends only when all are taken: on a busy machine a helper
    // that gets no processor in time is not waited for. False, with nothing run, while
    // another job runs.
    bool Run(const std::function<void()>& job)
    {
        // A page drawn inside a job (an export's) draws alone: the threads are the job's.
        if (insideJob)
            return false;
        std::unique_lock<std::mutex> only(running, std::try_to_lock);
        if (!only.owns_lock())
            return false;
        insideJob = true;
        {
            std::lock_guard<std::mutex> hold(lock);
            current = &job;
            ++generation;
        }
        wake.notify_all();
        job();
        std::unique_lock<std::mutex> hold(lock);
        current = nullptr;
        done.wait(hold, [this] { return active == 0; });
        insideJob = false;
        return true;
    }

    int Count() const { return int(threads.size()) + 1; }

private:
    BandWorkers()
    {
        // As many threads as the machine has cores, within reason: a board PC is often small.
        const int count = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostBandThreads);
        for (int i = 1; i < count; ++i)
            threads.emplace_back([this] { Serve(); });
    }

    void Serve()
    {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            const std::function<void()>* job = current;
            if (!job)
                continue; // woke after the job ended
            ++active;
            hold.unlock();
            insideJob = true;
            (*job)();
            insideJob = false;
            hold.lock();
            if (--active == 0)
                done.notify_one();
        }
    }

    static thread_local bool insideJob;
    std::mutex running; // held for the whole of one job
    std::mutex lock;
    std::condition_variable wake, done;
    const std::function<void()>* current = nullptr;
    uint64_t generation = 0;
    int active = 0; // helpers running the job
    bool stopping = false;
    std::vector<std::thread> threads;
};


thread_local bool BandWorkers::insideJob = false;

// Draws objects 0 .. count - 1 with draw(painter, i) in bands of the painter's picture on the
// kept threads, each band holding the objects whose rows reach it, in their order. First,
// before every band, prepare(i) once per object, shared out by batches: it makes what the
// drawing reads and answers the rows (top and bottom, in the painter's coordinates) that
// the object's drawing may touch. False, with nothing drawn, when the threads are busy with
// another job.
template <class Prepare, class Draw>
bool DrawInBands(QPainter& dc, size_t count, Prepare prepare, Draw draw)
{
    auto& image = *static_cast<QImage*>(dc.device());
    const QPointF shift(dc.transform().dx(), dc.transform().dy());
    std::vector<std::pair<int, int>> rows(count); // in the picture's rows
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int bandHeight = (image.height() + kBands - 1) / kBands;
    const auto drawBand = [&](int band) {
        const int top = band * bandHeight;
        const int height = std::min(bandHeight, image.height() - top);
        if (height <= 0)
            return;
        QImage strip(bits + top * stride, image.width(), height, stride, image.format());
        QPainter g(&strip);
        g.translate(shift.x(), shift.y() - top);
        for (size_t i = 0; i < count; ++i)
            if (rows[i].second >= top && rows[i].first < top + height)
                draw(g, i);
    };
    // Once all is prepared (the job ends for all threads at once), the bands.
    std::atomic<size_t> nextObject{0};
    const std::function<void()> prepareAll = [&] {
        for (size_t from = nextObject.fetch_add(kGeometryBatch); from < count; from = nextObject.fetch_add(kGeometryBatch))
            for (size_t i = from; i < std::min(count, from + kGeometryBatch); ++i) {
                const std::pair<int, int> reach = prepare(i);
                rows[i] = {reach.first + int(shift.y()), reach.second + int(shift.y())};
            }
    };
    std::atomic<int> nextBand{0};
    const std::function<void()> drawBands = [&] {
        for (int band = nextBand++; band < kBands; band = nextBand++)
            drawBand(band);
    };
    BandWorkers& workers = BandWorkers::Get();
    return workers.Run(prepareAll) && workers.Run(drawBands);
}

// objects.EditWhere, on the band threads for a crowded page (each run of the list on one):
// a rubber band over it selects thousands of objects, each copied first from the undo
// snapshot that shares it. which and change must only read and change the object at hand.
template <class Which, class Change>
int EditCrowded(PenNodeList& objects, Which which, Change change)
{
    if (objects.size() >= kSmallestSharedEdit) {
        objects.PrepareRunEdits();
        std::atomic<size_t> nextRun{0};
        std::atomic<int> edited{0};
        const std::function<void()> editRuns = [&] {
            for (size_t run = nextRun++; run < objects.RunCount(); run = nextRun++)
                edited += objects.EditWhereInRun(run, which, change);
        };
        if (BandWorkers::Get().Run(editRuns))
            return edited;
    }
    return objects.EditWhere(which, change);
}

} // namespace

namespace {

// f(object) for the objects at the indices among, or for all of them without it, in order.
template <class F>
void ForEachAmong(const PenNodeList& objects, const std::vector<int>* among, F f)
{
    if (!among) {
        for (const PenNode* object : objects)
            f(object);
        return;
    }
    for (const int i : *among)
        if (i >= 0 && i < objects.size())
            f(objects[i]);
}

} // namespace

int PageNode::DrawnReach(const PenNode& object)
{
    return int(std::min(object.GetWidth(), 1.0e6f)) + kHandleReach;
}

QRect PageNode::DrawnArea(const PenNode& object)
{
    const int reach = DrawnReach(object);
    return object.GetDrawnBounds().adjusted(-reach, -reach, reach, reach);
}

void PageNode::DrawObjects(QPainter& dc, int onlyState, const QRect* within, const std::vector<int>* among)
{
    std::vector<const PenNode*> chosen;
    chosen.reserve(among ? among->size() : size_t(objects.size()));
    bool concurrent = true;
    const auto choose = [&](const PenNode* object) {
        if (onlyState >= 0 && object->GetState() != onlyState)
            return;
        if (within && !DrawnArea(*object).intersects(*within))
            return;
        chosen.push_back(object);
        // Selected objects draw their frames and handles too.
        concurrent = concurrent && object->DrawsConcurrently()
            && (object->GetState() != kStateSelected || object->DrawsSelectionConcurrently());
    };
    ForEachAmong(objects, among, choose);
    // A part of the board drawn again after an edit draws the edited strokes' pixels there
    // only; the next whole picture works out their coverage.
    const LineCoverage coverage = within ? LineCoverage::Skip : LineCoverage::Keep;
    const auto drawAlone = [&] {
        for (const PenNode* object : chosen) {
            if (object->DrawsConcurrently())
                object->MakeGeometry(coverage);
            object->DrawOnDevice(dc);
        }
    };
    if (!concurrent || chosen.size() < size_t(kSmallestBandedPage) || !CanDrawInBands(dc)) {
        drawAlone();
        return;
    }
    // Every object's geometry first, so that the bands only fill pixels.
    const auto prepare = [&](size_t i) {
        const PenNode& object = *chosen[i];
        object.MakeGeometry(coverage);
        const QRect r = object.GetDrawnBounds();
        const int reach = int(std::min(object.GetWidth(), 1.0e6f)) + kHandleReach;
        return std::pair<int, int>(r.y() - reach, r.y() + r.height() + reach);
    };
    if (!DrawInBands(dc, chosen.size(), prepare, [&](QPainter& g, size_t i) { chosen[i]->DrawOnDevice(g); }))
        drawAlone();
}

void PageNode::DrawAll(QPainter& dc)
{
    DrawObjects(dc, -1);
}

void PageNode::DrawWithoutSelection(QPainter& dc, const QRect* within, const std::vector<int>* among)
{
    // Drawn as unselected for this call only, on the interface thread, which alone changes
    // selections: the objects draw without their frames (whatever their own DrawOnDevice
    // does), and may then be drawn in bands. Not an edit: the state is back before anything
    // else reads it, so objects a snapshot shares are not copied for it.
    std::vector<PenNode*> selected;
    const auto unselect = [&](const PenNode* object) {
        if (object->GetState() == kStateSelected) {
            selected.push_back(const_cast<PenNode*>(object));
            selected.back()->SetState(kStateNormal);
        }
    };
    ForEachAmong(objects, among, unselect);
    DrawObjects(dc, -1, within, among);
    for (PenNode* object : selected)
        object->SetState(kStateSelected);
}

void PageNode::DrawSelectionFrames(QPainter& dc)
{
    std::vector<const PenNode*> selected;
    bool concurrent = true;
    for (const PenNode* object : objects) {
        if (object->GetState() == kStateSelected) {
            selected.push_back(object);
            concurrent = concurrent && object->DrawsSelectionConcurrently();
        }
    }
    // A rubber band over a crowded page selects thousands: their marks are drawn in bands,
    // each object's worked out once for all the bands it reaches.
    if (concurrent && selected.size() >= size_t(kSmallestBandedPage) && CanDrawInBands(dc)) {
        // Kept from one redraw to the next, so that the frames' corners need no new memory;
        // named here, as the band threads must reach this thread's marks.
        thread_local std::vector<SelectionMarkSet> kept;
        std::vector<SelectionMarkSet>& marks = kept;
        marks.resize(selected.size());
        const auto prepare = [&](size_t i) {
            selected[i]->GetSelectionMarks(marks[i]);
            return std::pair<int, int>(marks[i].top, marks[i].bottom);
        };
        if (DrawInBands(dc, selected.size(), prepare,
                        [&](QPainter& g, size_t i) { PenNode::DrawSelectionMarks(g, marks[i]); }))
            return;
    }
    for (const PenNode* object : selected) {
        dc.save();
        object->DrawSelection(dc);
        dc.restore();
    }
}

void PageNode::DrawUnselected(QPainter& dc)
{
    DrawObjects(dc, kStateNormal);
}

void PageNode::DrawSelected(QPainter& dc)
{
    DrawObjects(dc, kStateSelected);
}

void PageNode::DrawObjectsOnGrey(QPainter& dc)
{
    dc.fillRect(GetPageRect(), QColor::fromRgba(kGrey));
    dc.setRenderHint(QPainter::Antialiasing, true);
    DrawAll(dc);
}

// ---- object list ----

const PenNode* PageNode::AddObject(std::unique_ptr<PenNode> object)
{
    return InsertObject(std::move(object), objects.size());
}

const PenNode* PageNode::InsertObject(std::unique_ptr<PenNode> object, int index)
{
    if (!object)
        return nullptr;
    if (object->GetType() == kTypeSmartPen)
        object->SetProperty(kPropertyRecognize, {});
    object->SetOwner(objectHandler, 1);
    object->RecalcBounds();
    const PenNode* added = object.get();
    objects.Insert(index, std::move(object));
    return added;
}

const PenNode* PageNode::FindObject(int32_t objectId) const
{
    return GetObject(FindObjectIndex(objectId));
}

int PageNode::FindObjectIndex(int32_t objectId) const
{
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if ((*it)->GetId() == objectId)
            return it.Index();
    return -1;
}

const PenNode* PageNode::GetObject(int index) const
{
    return index >= 0 && index < objects.size() ? objects[index] : nullptr;
}

void PageNode::DeleteObjects()
{
    objects.Clear();
}

void PageNode::RemoveObject(int index)
{
    objects.Erase(index);
}

void PageNode::SetObjects(const PenNodeList& list)
{
    objects = list;
    objects.EditWhere([this](const PenNode& o) { return o.GetOwner() != objectHandler; },
                      [this](PenNode& o) { o.SetOwner(objectHandler, 1); });
}

// ---- selection and handles ----

bool PageNode::SelectAt(int x, int y)
{
    for (auto it = objects.end(); it != objects.begin();) {
        const PenNode* object = *--it;
        if (object->GetState() != kStateHidden && object->HitTest(x, y) > 0) {
            objects.Edit(it)->SetState(kStateSelected);
            return true;
        }
    }
    return false;
}

int PageNode::SelectInRect(const CRect& rect)
{
    return EditCrowded(
        objects, [&rect](const PenNode& o) { return o.CoveredBy(rect); }, [&rect](PenNode& o) { o.RectSelect(rect); });
}

int PageNode::CountSelected() const
{
    return int(std::count_if(objects.begin(), objects.end(),
                             [](const PenNode* o) { return o->GetState() == kStateSelected; }));
}

void PageNode::ReleaseObjects(PenNodeList& list)
{
    // A snapshot dropped from the history at a pen-up shares all but a few of its objects
    // with the page and the other snapshots: those few are freed faster here than the band
    // threads wake.
    if (list.CountOwnObjects() >= kSmallestSharedEdit) {
        std::atomic<size_t> nextRun{0};
        const std::function<void()> releaseRuns = [&] {
            for (size_t run = nextRun++; run < list.RunCount(); run = nextRun++)
                list.ReleaseRun(run);
        };
        BandWorkers::Get().Run(releaseRuns);
    }
    list.Clear();
}

bool PageNode::HasSelection() const
{
    return std::any_of(objects.begin(), objects.end(), [](const PenNode* o) { return o->GetState() == kStateSelected; });
}

void PageNode::DeselectAll()
{
    EditCrowded(
        objects, [](const PenNode& o) { return o.GetState() == kStateSelected; },
        [](PenNode& o) {
            o.SetState(kStateNormal);
            if (auto* table = dynamic_cast<PenNode_Table*>(&o))
                table->DeselectCells();
        });
}

void PageNode::ClearOperationModes()
{
    objects.EditWhere([](const PenNode& o) { return o.GetMode() != 0; }, [](PenNode& o) { o.EndHandle(); });
}

int PageNode::HitTestHandles(int x, int y, int begin)
{
    for (auto it = objects.end(); it != objects.begin();) {
        const PenNode* object = *--it;
        if (object->GetState() != kStateSelected)
            continue;
        const int code = object->HitTest(x, y);
        if (code > 0) {
            if (begin)
                objects.Edit(it)->BeginHandle(code);
            return code;
        }
    }
    return 0;
}

void PageNode::DragHandle(int x0, int y0, int x1, int y1)
{
    for (auto it = objects.end(); it != objects.begin();) {
        const PenNode* object = *--it;
        if (object->GetState() == kStateSelected && object->GetMode() > 0) {
            objects.Edit(it)->DragHandle(x0, y0, x1, y1);
            return;
        }
    }
}

QString PageNode::GetSelectedLink() const
{
    for (const PenNode* object : objects)
        if (object->GetState() == kStateSelected)
            return object->GetLink();
    return QString();
}

void PageNode::SetSelectedLinks(const QString& path)
{
    objects.EditWhere([](const PenNode& o) { return o.GetState() == kStateSelected; },
                      [&path](PenNode& o) { o.SetLink(path); });
}

// ---- view ----

QPointF PageNode::GetZoomCentre() const
{
    return QPointF(GetScreenWidth() / 2 + panX, GetScreenHeight() / 2 + panY);
}

void PageNode::Zoom(float factor)
{
    if (CountSelected() == 0) {
        const QPointF centre = GetZoomCentre();
        objects.EditWhere([](const PenNode&) { return true; },
                          [&](PenNode& o) { o.ScaleAt(factor, factor, centre); });
        zoom *= factor;
    } else {
        objects.EditWhere([](const PenNode& o) { return o.GetState() == kStateSelected; },
                          [&](PenNode& o) { o.Scale(factor, factor); });
    }
    if (objectHandler)
        objectHandler->Redraw();
}

void PageNode::ZoomOut()
{
    Zoom(kZoomOutFactor);
}

void PageNode::ZoomIn()
{
    Zoom(kZoomInFactor);
}

void PageNode::Pan(int x0, int y0, int x1, int y1)
{
    const float dx = float(x1 - x0), dy = float(y1 - y0);
    panX += dx;
    panY += dy;
    objects.EditWhere([](const PenNode&) { return true; }, [&](PenNode& o) { o.Translate(dx, dy); });
}

void PageNode::ResetPan()
{
    objects.EditWhere([](const PenNode&) { return true; }, [this](PenNode& o) { o.Translate(-panX, -panY); });
    panX = panY = 0.0f;
}

// ---- commands and animations ----

void PageNode::Command(int id, const QStringList& args)
{
    MarkChanged();
}

bool PageNode::HasAnimations() const
{
    return animations && !animations->animations.empty();
}

void PageNode::AddAnimation(int32_t kind)
{
    if (!animations)
        animations = std::make_unique<AnimationList>(objectHandler);
    animations->Add(kind, *this);
}

void PageNode::SetAnimationPath(const std::vector<PointNode>& points)
{
    if (animations)
        animations->SetLastPath(points);
}

void PageNode::PlayNextAnimation()
{
    if (animations)
        animations->PlayNext();
}

// ---- record ----

void PageNode::Save(DataStream& s) const
{
    s.WriteInt(int32_t(objects.size()));
    for (const PenNode* object : objects)
        SavePenNode(s, *object);
    s.WriteInt(kind).WriteInt(transition).WriteColor(background).WriteInt(id);
    s.WriteFloat(zoom).WriteFloat(panX).WriteFloat(panY).WriteIntText(stamp).WriteFile(link);
    if (!animations) {
        s.WriteInt(0);
        return;
    }
    s.WriteInt(1);
    animations->Save(s);
}

bool PageNode::Load(DataStream& s)
{
    MarkChanged();
    int32_t count = 0;
    s.ReadInt(count);
    if (count < 0)
        s.SetFailed();
    for (int32_t i = 0; i < count && !s.Failed(); ++i)
        AddObject(LoadPenNode(s));

    int32_t storedKind = kind;
    s.ReadInt(storedKind);
    // The kind in front of the record chose this class; a record naming another is damaged.
    if (!s.Failed() && storedKind != kind)
        s.SetFailed();
    s.ReadInt(transition).ReadColor(background).ReadInt(id);
    s.ReadFloat(zoom).ReadFloat(panX).ReadFloat(panY).ReadIntText(stamp).ReadFile(GetTempFolder(), link);
    if (!std::isfinite(zoom) || !std::isfinite(panX) || !std::isfinite(panY))
        s.SetFailed();

    int32_t hasAnimations = 0;
    s.ReadInt(hasAnimations);
    if (s.Failed())
        return false;
    if (hasAnimations == 0) {
        animations.reset();
    } else if (hasAnimations == 1) {
        animations = std::make_unique<AnimationList>(objectHandler);
        if (!animations->Load(s))
            s.SetFailed();
    } else {
        s.SetFailed();
    }
    return !s.Failed();
}

// ---- output ----

bool PageNode::SaveImage(const QString& path, const QString& extension)
{
    const QString mimeType = PagePictureMimeType(extension);
    if (mimeType.isEmpty())
        return false;
    const QImage image = RenderPicture(QSize(GetScreenWidth(), GetScreenHeight()));
    const QString target = path.contains(u'.') ? path : path + u'.' + extension;
    return SaveImageToFile(image, target, mimeType, 100);
}

QString PagePictureMimeType(const QString& type)
{
    for (const Encoder& e : kEncoders)
        if (type == QLatin1String(e.extension))
            return QString::fromLatin1(e.mimeType);
    return {};
}

QImage PageNode::RenderPicture(QSize size)
{
    // A fresh surface starts black and has no alpha, as a screen does.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::black);
    {
        QPainter dc(&image);
        Draw(dc);
    }
    image.convertTo(QImage::Format_RGB32); // every pixel is opaque: in place
    return image;
}

bool RunOnBandThreads(const std::function<void()>& job)
{
    return BandWorkers::Get().Run(job);
}

int BandThreadCount()
{
    return BandWorkers::Get().Count();
}

void PageNode::ExportSvg(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent)
{
    CXmlNodeWrapper page(parent.InsertNode(parent.NumNodes(), QStringLiteral("svg:page")));
    if (!page.IsValid())
        return;
    page.SetAttribute(QStringLiteral("id"), FormatIntQ(id));
    for (const PenNode* object : objects)
        object->ExportSvg(document, page);
}

void PageNode::ImportSvg(CXmlNodeWrapper& pageElement)
{
    MarkChanged();
    for (int i = 0; i < pageElement.NumNodes(); ++i) {
        CXmlNodeWrapper element(pageElement.GetNode(i));
        const XmlNodePtr node = element.GetInterface();
        if (!node || !node->IsElement())
            continue;
        for (const SvgElementType& t : kSvgElementTypes) {
            if (node->Name() != QLatin1String(t.name))
                continue;
            // Kinds whose classes are not built make nothing and are skipped.
            if (std::unique_ptr<PenNode> object = CreatePenNode(t.type)) {
                object->ImportSvgElement(element);
                AddObject(std::move(object));
            }
            break;
        }
    }
}
