/*
 * Exercises a page from creation to file: objects and their z-order, selection, handles, zoom and
 * pan, cloning, drawing, SVG, and the binary record it is saved to and loaded from. Helpers build
 * strokes, one-colour pictures and expected bytes, and two test owners record or answer the calls
 * a page makes. Objects can be shared between a page, its clones and list snapshots, so tests read
 * them through const pointers and change them through EditObject, which gives the page its own
 * copy of a shared object first.
 */
#include "board/AnimationList.h"
#include "board/DataStream.h"
#include "board/IPageEventHandler.h"
#include "board/IPenEventHandler.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PageNode_Screen.h"
#include "board/PageNode_Transparent.h"
#include "board/PenNodeFactory.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "platform/Utilities.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// The page's own copy of one of its objects, changed as an edit changes it.
PenNode* Edit(PageNode& page, const PenNode* object)
{
    // The search is by address. An object that is not shared is edited in place, so the pointer a
    // test got from AddObject still shows the change afterwards.
    for (auto it = page.GetObjects().begin(); it != page.GetObjects().end(); ++it)
        if (*it == object)
            return page.EditObject(it.Index());
    // Callers use the result without a check, so the object must be in the page's list.
    return nullptr;
}

// Notes the requests and applies none of them, so a test can count what a page asks for while the
// objects stay where they were.
class CountingOwner : public IPenEventHandler {
public:
    void OnTransform(int32_t op, float, float, float, float, float) override { transforms.push_back(op); }
    void Redraw() override { ++redraws; }
    std::vector<int> transforms;
    int redraws = 0;
};

// Its capture (40 x 30) and its page size (300 x 200) differ from each other and from the test
// pictures, so a size read back tells where it came from.
class CapturingOwner : public IPageEventHandler {
public:
    std::unique_ptr<QImage> CaptureScreen() override
    {
        auto shot = std::make_unique<QImage>(40, 30, QImage::Format_ARGB32);
        shot->fill(Qt::green);
        return shot;
    }
    void GetPageSize(int32_t& width, int32_t& height) override
    {
        width = 300;
        height = 200;
    }
};

// A straight stroke; the page gives it bounds 5 px around its points.
std::unique_ptr<PenNode> Stroke(int x0, int y0, int x1, int y1)
{
    auto stroke = std::make_unique<PenNode>();
    stroke->AddPoint(x0, y0, 1, 0);
    stroke->AddPoint(x1, y1, 1, 0);
    return stroke;
}

QImage Solid(int w, int h, QRgb colour)
{
    // A new QImage has undefined pixels until it is filled.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage Render(PageNode& page)
{
    QImage image(GetScreenWidth(), GetScreenHeight(), QImage::Format_ARGB32_Premultiplied);
    // The black ground shows up wherever the page leaves the screen unpainted.
    image.fill(Qt::black);
    QPainter dc(&image);
    page.Draw(dc);
    return image;
}

// The record of an empty page as written at tick 7: no objects, kind, transition 0, opaque
// white, id 7, zoom 1, no pan, stamp 7, no link, no animation list.
QByteArray EmptyPageRecord(const char* kind)
{
    // Of the last five zero bytes, one is the empty link and four are the animation flag, the same
    // four that the round trip test replaces.
    return HexBytes("00 00 00 00") + HexBytes(kind) + HexBytes("00 00 00 00 FF FF FF FF 07 00 00 00")
        + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000") + StreamText("7")
        + HexBytes("00 00 00 00 00");
}

} // namespace

TEST(PageNode, NewPagesOfEveryKind)
{
    ScopedFakeTick tick(77);
    const auto plain = CreatePageNode(kPagePlain);
    EXPECT_EQ(plain->GetBackground(), 0xFFFFFFFFu);
    EXPECT_EQ(plain->GetZoom(), 1.0f);
    EXPECT_EQ(plain->GetId(), 77);
    EXPECT_EQ(plain->GetStamp(), 77);
    const auto transparent = CreatePageNode(kPageTransparent);
    EXPECT_EQ(transparent->GetBackground(), 0x01FFFFFFu);

    QImage clear(20, 20, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    {
        // The block ends the painter before the picture is read.
        QPainter dc(&clear);
        transparent->DrawBackground(dc);
    }
    EXPECT_EQ(qAlpha(clear.pixel(5, 5)), 1); // clicks are still caught where nothing is drawn
}

TEST(PageNode, ObjectsGetTheOwnerAndBoundsAndKeepZOrder)
{
    ScopedFakeTick tick(500); // every object gets the same id
    CountingOwner owner;
    PageNode page;
    page.SetObjectHandler(&owner);
    EXPECT_EQ(page.AddObject(nullptr), nullptr);
    const PenNode* first = page.AddObject(Stroke(10, 20, 110, 70));
    EXPECT_EQ(first->GetOwner(), &owner);
    // The points span 100 x 50 from (10, 20). With 5 px on each side that makes 110 x 60 from (5,
    // 15).
    EXPECT_EQ(first->GetBounds(), QRect(5, 15, 110, 60));
    // Index 0 is the bottom of the z-order. An index past the end, such as 99 on the next line,
    // puts the object on top.
    const PenNode* bottom = page.InsertObject(Stroke(0, 0, 5, 5), 0);
    const PenNode* top = page.InsertObject(Stroke(0, 0, 9, 9), 99);
    ASSERT_EQ(page.GetObjectCount(), 3);
    EXPECT_EQ(page.GetObjects()[0], bottom);
    EXPECT_EQ(page.GetObjects()[1], first);
    EXPECT_EQ(page.GetObjects()[2], top);
    EXPECT_EQ(page.FindObject(first->GetId()), page.GetObjects()[0]); // same tick: the first wins
    EXPECT_EQ(page.FindObject(-5), nullptr);
    page.DeleteObjects();
    EXPECT_EQ(page.GetObjectCount(), 0);
}

TEST(PageNode, SelectionTakesTheTopmostVisibleObject)
{
    PageNode page;
    const PenNode* lower = page.AddObject(Stroke(100, 100, 300, 200));
    const PenNode* upper = page.AddObject(Stroke(150, 150, 250, 250));
    // The point is inside the bounds of both strokes but on neither line, so bounds decide the hit
    // and the upper object has to win.
    EXPECT_TRUE(page.SelectAt(200, 180));
    EXPECT_EQ(upper->GetState(), kStateSelected);
    EXPECT_EQ(lower->GetState(), kStateNormal);
    EXPECT_EQ(page.CountSelected(), 1);

    page.DeselectAll();
    // A hidden object does not catch the click, so the same point now reaches the one below.
    Edit(page, upper)->SetState(kStateHidden);
    EXPECT_TRUE(page.SelectAt(200, 180));
    EXPECT_EQ(lower->GetState(), kStateSelected);
    EXPECT_EQ(upper->GetState(), kStateHidden); // deselecting leaves hidden objects hidden
    page.DeselectAll();
    EXPECT_EQ(upper->GetState(), kStateHidden);
    EXPECT_FALSE(page.SelectAt(900, 900));

    Edit(page, upper)->SetState(kStateNormal);
    // Selecting by rectangle takes every visible object inside it, unlike a click, and returns how
    // many there are.
    EXPECT_EQ(page.SelectInRect(CRect(0, 0, 400, 400)), 2);
    Edit(page, lower)->SetLink("/a");
    Edit(page, upper)->SetLink("/b");
    // The two links differ, and the one reported belongs to the lower object, the first in
    // z-order. Setting a link, in contrast, reaches all selected objects.
    EXPECT_EQ(page.GetSelectedLink(), "/a");
    page.SetSelectedLinks("/c");
    EXPECT_EQ(lower->GetLink(), "/c");
    EXPECT_EQ(upper->GetLink(), "/c");
    page.DeselectAll();
    EXPECT_TRUE(page.GetSelectedLink().isEmpty());
}

TEST(PageNode, HandlesGoToTheTopmostSelectedObjectOnly)
{
    CountingOwner owner;
    PageNode page;
    page.SetObjectHandler(&owner);
    const PenNode* lower = page.AddObject(Stroke(100, 100, 300, 200));
    const PenNode* upper = page.AddObject(Stroke(150, 150, 250, 250));
    EXPECT_EQ(page.HitTestHandles(200, 180, 1), 0); // nothing selected
    // No object has a handle in use yet, so the drag must not ask the owner for a transform.
    page.DragHandle(0, 0, 5, 5);
    EXPECT_TRUE(owner.transforms.empty());

    Edit(page, lower)->SetState(kStateSelected);
    Edit(page, upper)->SetState(kStateSelected);
    // The last argument says whether an operation begins: with 0 the handle is reported, as for a
    // hovering pointer, and no mode is set.
    EXPECT_EQ(page.HitTestHandles(200, 180, 0), kHandleInside);
    EXPECT_EQ(upper->GetMode(), 0); // without begin nothing starts
    // (120, 120) lies in the lower stroke's bounds, which start at 95, but outside the upper
    // one's, which start at 145, so the lower object takes the hit.
    EXPECT_EQ(page.HitTestHandles(120, 120, 1), kHandleInside);
    EXPECT_EQ(lower->GetMode(), kHandleInside);
    EXPECT_EQ(page.HitTestHandles(200, 180, 1), kHandleInside);
    EXPECT_EQ(upper->GetMode(), kHandleInside);
    // Both objects are in a move mode by now, left over from the two hits above, which is the
    // state where a drag could be sent twice.
    page.DragHandle(0, 0, 5, 5);
    EXPECT_EQ(owner.transforms, std::vector<int>{kTransformMove}); // one object asks, not both
    page.ClearOperationModes();
    EXPECT_EQ(lower->GetMode() + upper->GetMode(), 0);
}

TEST(PageNode, ZoomScalesAboutTheZoomCentreOrTheSelection)
{
    CountingOwner owner;
    PageNode page;
    page.SetObjectHandler(&owner);
    const QPointF centre = page.GetZoomCentre();
    EXPECT_EQ(centre, QPointF(GetScreenWidth() / 2, GetScreenHeight() / 2));
    // The first point sits exactly 100 px right of the zoom centre, so its distance after a zoom
    // reads as a percentage: 110 after zooming in, 99 after zooming out again.
    const PenNode* a = page.AddObject(Stroke(int(centre.x()) + 100, int(centre.y()), int(centre.x()) + 100, int(centre.y()) - 50));
    const PenNode* b = page.AddObject(Stroke(0, 0, 10, 0));

    page.ZoomIn();
    EXPECT_EQ(page.GetZoom(), 1.1f);
    EXPECT_NEAR(a->GetMatrix().map(QPointF(centre.x() + 100, centre.y())).x(), centre.x() + 110, 1e-3);
    EXPECT_NEAR(a->GetMatrix().map(QPointF(centre.x() + 100, centre.y())).y(), centre.y(), 1e-3);
    page.ZoomOut();
    // The steps are factors, not opposites: 1.1 * 0.9 is 0.99, so zooming in and out does not lead
    // back to 1.
    EXPECT_EQ(page.GetZoom(), 1.1f * 0.9f);
    EXPECT_NE(page.GetZoom(), 1.0f);
    EXPECT_NEAR(a->GetMatrix().map(QPointF(centre.x() + 100, centre.y())).x(), centre.x() + 99, 1e-3);
    // One redraw for each zoom call, not one for each object.
    EXPECT_EQ(owner.redraws, 2);

    // With a selection only the selected objects change, each about its own centre.
    Edit(page, b)->SetState(kStateSelected);
    const QTransform before = a->GetMatrix();
    // Point 4 is the middle of the bounds, the point that a zoom of the selection must leave in
    // place.
    const QPointF middle = b->GetTransformedBoundsPoint(4);
    page.ZoomIn();
    EXPECT_EQ(page.GetZoom(), 1.1f * 0.9f);
    EXPECT_EQ(a->GetMatrix(), before);
    EXPECT_NEAR(b->GetTransformedBoundsPoint(4).x(), middle.x(), 1e-3);
    // The bounds are 20 px wide unscaled. The first two zooms already left b at 0.99, so the exact
    // width is 20 * 0.99 * 1.1 = 21.78, within the allowed 1 px of 22.
    EXPECT_NEAR(b->GetTransformedBounds().width(), 20 * 1.1, 1.0);
}

TEST(PageNode, PanMovesEveryObjectAndResetMovesThemBack)
{
    PageNode page;
    const PenNode* a = page.AddObject(Stroke(10, 10, 50, 50));
    // Zoomed first, to show that a pan counts in screen pixels: a shift scaled with the zoom would
    // come out as 22 instead of 20 below.
    page.ZoomIn();
    page.Pan(0, 0, 10, 5);
    page.Pan(0, 0, 10, 5);
    EXPECT_EQ(page.GetPanX(), 20.0f);
    EXPECT_EQ(page.GetPanY(), 10.0f);
    // The zoom centre travels with the pan, so a later zoom still holds the same spot of the
    // content in place.
    EXPECT_EQ(page.GetZoomCentre(), QPointF(GetScreenWidth() / 2 + 20, GetScreenHeight() / 2 + 10));
    const QPointF moved = a->GetMatrix().map(QPointF(10, 10));
    page.ResetPan();
    EXPECT_EQ(page.GetPanX(), 0.0f);
    EXPECT_EQ(page.GetPanY(), 0.0f);
    EXPECT_EQ(page.GetZoom(), 1.1f); // zoom stays
    const QPointF back = a->GetMatrix().map(QPointF(10, 10));
    EXPECT_NEAR(moved.x() - back.x(), 20, 1e-3);
    EXPECT_NEAR(moved.y() - back.y(), 10, 1e-3);
}

TEST(PageNode, CloneCopiesEveryKindWithItsObjectsAndPicture)
{
    CountingOwner objects;
    CapturingOwner pages;
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        auto page = CreatePageNode(kind);
        page->SetOwner(&pages, 1);
        page->SetObjectHandler(&objects);
        page->SetTransition(9);
        page->SetLink("/lesson.pdf");
        page->Pan(0, 0, 3, 4);
        const PenNode* stroke = page->AddObject(Stroke(1, 2, 30, 40));
        // This has to come before the clone. Afterwards the stroke is shared, and an edit would
        // put a new object in the page while the stroke pointer kept the old one.
        Edit(*page, stroke)->SetState(kStateSelected);
        // The cast succeeds for pages that are a PageNode_Image or derive from it, so kinds
        // without a picture skip this.
        if (auto* picture = dynamic_cast<PageNode_Image*>(page.get()))
            picture->SetPicture(Solid(8, 6, qRgb(0, 0, 255)));

        const auto copy = page->Clone();
        // typeid looks at the object behind the pointer, so a clone cut down to the base class
        // would be caught here.
        EXPECT_EQ(typeid(*copy), typeid(*page));
        EXPECT_EQ(copy->GetKind(), kind);
        EXPECT_EQ(copy->GetId(), page->GetId());
        EXPECT_EQ(copy->GetStamp(), page->GetStamp());
        EXPECT_EQ(copy->GetBackground(), page->GetBackground());
        EXPECT_EQ(copy->GetTransition(), 9);
        EXPECT_EQ(copy->GetLink(), "/lesson.pdf");
        EXPECT_EQ(copy->GetPanY(), 4.0f);
        EXPECT_EQ(copy->GetOwner(), &pages);
        EXPECT_EQ(copy->GetObjectHandler(), &objects);
        ASSERT_EQ(copy->GetObjectCount(), 1);
        EXPECT_EQ(copy->GetObjects()[0], stroke); // shared until one of the pages edits it
        // The first edit splits the shared object: the copy gets its own stroke with the same id
        // and state, and the original keeps its place and its identity matrix.
        copy->EditObject(0)->Translate(4, 0);
        EXPECT_NE(copy->GetObjects()[0], stroke);
        EXPECT_EQ(copy->GetObjects()[0]->GetId(), stroke->GetId());
        EXPECT_EQ(copy->GetObjects()[0]->GetState(), kStateSelected);
        EXPECT_EQ(stroke->GetMatrix(), QTransform()); // the original did not move
        EXPECT_EQ(page->GetObjects()[0], stroke);
        if (auto* picture = dynamic_cast<PageNode_Image*>(copy.get())) {
            ASSERT_TRUE(picture->GetPicture());
            // Unlike the objects, the picture is not shared: each page holds its own QImage.
            EXPECT_NE(picture->GetPicture(), dynamic_cast<PageNode_Image*>(page.get())->GetPicture());
            EXPECT_EQ(picture->GetPicture()->pixel(1, 1), qRgb(0, 0, 255));
        }
    }
}

TEST(PageNode, EmptyPageRecordMatchesTheHandMadeBytes)
{
    ScopedFakeTick tick(7);
    const char* kinds[] = {"00 00 00 00", "01 00 00 00", "02 00 00 00", "03 00 00 00"};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const auto page = CreatePageNode(kind);
        DataStream s;
        SavePageNode(s, *page);
        // The kind is written twice, once in front so that the loader knows which class to make,
        // and once inside the page's own record.
        QByteArray expected = HexBytes(kinds[kind]) + EmptyPageRecord(kinds[kind]);
        // The background is the first run of four FF bytes in the record, so the search finds it.
        // Its alpha comes first and becomes 01.
        if (kind == kPageTransparent)
            expected.replace(expected.indexOf(HexBytes("FF FF FF FF")), 4, HexBytes("01 FF FF FF"));
        if (kind == kPageImage || kind == kPageScreen)
            expected += HexBytes("00"); // no picture
        // Compared as hex text, so a failure shows which bytes differ.
        EXPECT_EQ(s.ToByteArray().toHex(' '), expected.toHex(' '));
    }
}

TEST(PageNode, RecordRoundTripForEveryKind)
{
    CountingOwner objects;
    CapturingOwner pages;
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        auto page = CreatePageNode(kind);
        page->SetTransition(13);
        page->SetBackground(0xFF102030);
        page->ZoomIn();
        page->Pan(0, 0, 7, -2);
        page->AddObject(Stroke(10, 20, 110, 70));
        // The shift goes into the stroke's matrix, which makes the record carry one that is not
        // the identity.
        page->EditObject(0)->Translate(3, 3);
        if (auto* picture = dynamic_cast<PageNode_Image*>(page.get()))
            picture->SetPicture(Solid(8, 6, qRgb(200, 0, 0)));
        DataStream first;
        SavePageNode(first, *page);

        // An animation list behind the link: the flag 1 and the list's own record.
        AnimationList list(nullptr);
        list.step = 1;
        list.animations.push_back(std::make_unique<CAnimationNode>(nullptr));
        list.animations.back()->objectIds = {page->GetObjects()[0]->GetId()};
        DataStream listBytes, pictureBytes;
        list.Save(listBytes);
        if (auto* picture = dynamic_cast<PageNode_Image*>(page.get()))
            pictureBytes.WriteImage(picture->GetPicture());
        QByteArray bytes = first.ToByteArray();
        // The flag is the last field before the picture. Counting back by the picture's own bytes
        // and the flag's 4 finds it. For kinds without a picture pictureBytes is empty, so the
        // flag is the very end.
        const int flagAt = bytes.size() - int(pictureBytes.GetSize()) - 4;
        // Guards the computed position before the bytes there are replaced.
        ASSERT_EQ(bytes.mid(flagAt, 4), HexBytes("00 00 00 00"));
        bytes.replace(flagAt, 4, HexBytes("01 00 00 00") + listBytes.ToByteArray());

        DataStream s(bytes.constData(), uint32_t(bytes.size()));
        const auto read = LoadPageNode(s, &pages, &objects);
        ASSERT_TRUE(read);
        // The loader must take exactly the bytes of one page, because leftovers or overreach would
        // shift everything that follows in a document.
        EXPECT_EQ(s.BytesLeft(), 0u);
        EXPECT_EQ(typeid(*read), typeid(*page));
        EXPECT_EQ(read->GetOwner(), &pages);
        EXPECT_EQ(read->GetObjectHandler(), &objects);
        EXPECT_EQ(read->GetTransition(), 13);
        EXPECT_EQ(read->GetBackground(), 0xFF102030u);
        EXPECT_EQ(read->GetId(), page->GetId());
        EXPECT_EQ(read->GetStamp(), page->GetStamp());
        // Zoom is stored as text with six decimals, and 1.100000 reads back as exactly 1.1f.
        EXPECT_EQ(read->GetZoom(), 1.1f);
        EXPECT_EQ(read->GetPanX(), 7.0f);
        EXPECT_EQ(read->GetPanY(), -2.0f);
        ASSERT_EQ(read->GetObjectCount(), 1);
        EXPECT_EQ(read->GetObjects()[0]->GetOwner(), &objects);
        // The bounds are those of the untransformed points, so the shift by (3, 3) does not appear
        // in them.
        EXPECT_EQ(read->GetObjects()[0]->GetBounds(), QRect(5, 15, 110, 60));
        EXPECT_TRUE(read->GetObjects()[0]->IsEqual(*page->GetObjects()[0]));
        if (auto* picture = dynamic_cast<PageNode_Image*>(read.get())) {
            ASSERT_TRUE(picture->GetPicture());
            EXPECT_EQ(picture->GetPicture()->size(), QSize(8, 6));
            EXPECT_EQ(picture->GetPicture()->pixel(2, 2), qRgb(200, 0, 0));
        }
        ASSERT_TRUE(read->HasAnimations());
        EXPECT_EQ(read->GetAnimations()->step, 1);
        // The list was built with no owner, so this one was set by the loader.
        EXPECT_EQ(read->GetAnimations()->owner, &objects);
        EXPECT_EQ(read->GetAnimations()->animations[0]->objectIds, list.animations[0]->objectIds);
        EXPECT_TRUE(read->Clone()->HasAnimations());
        DataStream second;
        SavePageNode(second, *read);
        // Saving what was loaded gives the same bytes, spliced animation list included, so nothing
        // is lost or reordered on the way.
        EXPECT_EQ(second.ToByteArray(), bytes);
    }
}

TEST(PageNode, DamagedPageRecordsStopTheLoad)
{
    auto page = CreatePageNode(kPageImage);
    page->AddObject(Stroke(10, 20, 110, 70));
    static_cast<PageNode_Image&>(*page).SetPicture(Solid(4, 4, qRgb(1, 2, 3)));
    DataStream s;
    SavePageNode(s, *page);
    const QByteArray full = s.ToByteArray();
    // Cuts the record at every length short of the whole, so each field gets its turn at being
    // incomplete. The page, its object and its picture must all report the end of the data.
    for (int length = 0; length < full.size(); ++length) {
        DataStream in(full.constData(), uint32_t(length));
        ASSERT_FALSE(LoadPageNode(in, nullptr, nullptr)) << length;
        EXPECT_TRUE(in.Failed());
    }

    // A page kind that makes nothing, a kind in the record that differs from the one in
    // front, and an object whose class is not built all stop the document there.
    const QByteArray plain = HexBytes("00 00 00 00") + EmptyPageRecord("00 00 00 00");
    QByteArray unknownKind = plain;
    // Byte 0 is the low byte of the kind in front. Kinds run from 0 to 3, so 4 is the first that
    // makes no page.
    unknownKind[0] = 4;
    QByteArray otherKind = plain;
    // Byte 8 is the kind inside the record: 4 bytes of leading kind and 4 of object count come
    // before it.
    otherKind[8] = 3;
    // The object count becomes 1 and an object type of 0x15 follows it. From the inner kind on,
    // the bytes are those of the plain page.
    QByteArray unbuilt = HexBytes("00 00 00 00 01 00 00 00 15 00 00 00") + plain.mid(8);
    for (const QByteArray& bytes : {unknownKind, otherKind, unbuilt}) {
        DataStream in(bytes.constData(), uint32_t(bytes.size()));
        EXPECT_FALSE(LoadPageNode(in, nullptr, nullptr));
        EXPECT_TRUE(in.Failed());
    }
    // The unchanged bytes load, so the three failures above come from the changes alone.
    DataStream good(plain.constData(), uint32_t(plain.size()));
    EXPECT_TRUE(LoadPageNode(good, nullptr, nullptr));
}

// magic is a QByteArray because the TIFF mark ends in a zero byte, which a plain C string would
// drop.
struct ImageCase { const char* extension; QByteArray magic; };

TEST(PageNode, SaveImageWritesThePageByExtension)
{
    QTemporaryDir dir;
    PageNode page;
    page.SetBackground(0xFFFFFFFF);
    const PenNode* stroke = page.AddObject(Stroke(20, 50, 200, 50));
    // At width 10 the line covers about y 45 to 55, so the rectangle sampled at y 48 to 52 lies
    // well inside it.
    Edit(page, stroke)->SetWidth(10);
    const ImageCase cases[] = {
        {"bmp", "BM"},
        {"png", "\x89PNG"},
        {"jpg", "\xFF\xD8\xFF"},
        {"jpeg", "\xFF\xD8\xFF"},
        {"gif", "GIF8"},
        {"tif", QByteArray("II*\0", 4)},
        {"emf", "\x89PNG"},
        {"wmf", "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const QString path = dir.filePath(QString("page.") + c.extension);
        ASSERT_TRUE(page.SaveImage(path, c.extension));
        const QByteArray head = ReadFileBytes(path).left(4);
        // TIFF allows both byte orders, II for little-endian and MM for big-endian, and either one
        // is accepted.
        EXPECT_TRUE(head.startsWith(c.magic) || (c.magic == QByteArray("II*\0", 4) && head == QByteArray("MM\0*", 4)));
        // No format is passed, so Qt works it out itself. The emf and wmf files hold PNG data.
        const QImage back(path);
        ASSERT_EQ(back.size(), QSize(GetScreenWidth(), GetScreenHeight()));
        // The wide colour margin leaves room for JPEG, which shifts colours a little.
        EXPECT_GT(ColorShare(back, QRect(60, 48, 100, 4), qRgb(255, 0, 0), 60), 0.9);
        EXPECT_GT(ColorShare(back, QRect(60, 100, 100, 50), qRgb(255, 255, 255), 20), 0.99);
    }

    // The extension is compared exactly; a path without any dot gets one.
    EXPECT_FALSE(page.SaveImage(dir.filePath("upper.JPG"), "JPG"));
    // A refused extension must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("upper.JPG")));
    EXPECT_FALSE(page.SaveImage(dir.filePath("page.txt"), "txt"));
    const QString bare = dir.filePath("nodot").replace('.', '_');
    ASSERT_TRUE(page.SaveImage(bare, "jpeg"));
    EXPECT_TRUE(QFile::exists(bare + ".jpeg"));
    EXPECT_FALSE(QFile::exists(bare));
}

TEST(PageNode, PicturePagesDrawTheirPictureUnderPanOnWhite)
{
    const int w = GetScreenWidth(), h = GetScreenHeight();
    PageNode_Image page;
    QImage blank = Render(page);
    // Without a picture the page still paints the whole screen white, since Render started from
    // black.
    EXPECT_EQ(ColorShare(blank, QRect(0, 0, w, h), qRgb(255, 255, 255), 0), 1.0);

    // A picture half as wide as tall fits the screen's height, centred across.
    page.SetPicture(Solid(50, 100, qRgb(0, 0, 255)));
    page.SetPicture(QImage()); // a null picture changes nothing
    page.AddObject(Stroke(w / 2 - 50, h / 2, w / 2 + 50, h / 2));
    page.EditObject(0)->SetWidth(6);
    QImage image = Render(page);
    // The 50 x 100 picture is scaled to height h and so to width h / 2; half of the remaining
    // width is the left margin. On an 800 x 600 screen that is (800 - 300) / 2 = 250.
    const int left = (w - h / 2) / 2;
    EXPECT_EQ(image.pixel(left + 5, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(left - 5, 10), qRgb(255, 255, 255));
    EXPECT_GT(ColorShare(image, QRect(w / 2 - 40, h / 2 - 1, 80, 2), qRgb(255, 0, 0)), 0.9); // objects on top

    page.Pan(0, 0, 50, 0);
    image = Render(page);
    // The picture's left edge moved from left to left + 50, so the samples 5 px on either side of
    // it are white and blue.
    EXPECT_EQ(image.pixel(left + 45, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(left + 55, 10), qRgb(0, 0, 255));
}

TEST(PageNode, PictureAndScreenCommands)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.png");
    ASSERT_TRUE(Solid(30, 20, qRgb(9, 9, 9)).save(file));
    PageNode_Image page;
    page.Command(kPageCommandLoadPicture, {file, file}); // two arguments: nothing
    EXPECT_FALSE(page.GetPicture());
    // An image page ignores the capture command, just as a screen page ignores the load command
    // further down.
    page.Command(kPageCommandCaptureScreen, {});
    EXPECT_FALSE(page.GetPicture());
    page.Command(kPageCommandLoadPicture, {file});
    ASSERT_TRUE(page.GetPicture());
    EXPECT_EQ(page.GetPicture()->size(), QSize(30, 20));
    // A load that fails clears the old picture instead of keeping it.
    page.Command(kPageCommandLoadPicture, {dir.filePath("missing.png")});
    EXPECT_FALSE(page.GetPicture());

    CapturingOwner owner;
    PageNode_Screen screen;
    screen.Command(kPageCommandCaptureScreen, {});
    EXPECT_FALSE(screen.GetPicture()); // no owner to capture with
    screen.SetOwner(&owner, 1);
    screen.Command(kPageCommandLoadPicture, {file});
    EXPECT_FALSE(screen.GetPicture());
    screen.Command(kPageCommandCaptureScreen, {});
    ASSERT_TRUE(screen.GetPicture());
    // 40 x 30 is the size CapturingOwner returns, so the picture came through the owner.
    EXPECT_EQ(screen.GetPicture()->size(), QSize(40, 30));

    // The owner's page size bounds the white fill.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter dc(&image);
        PageNode_Image sized;
        sized.SetOwner(&owner, 1);
        sized.DrawBackground(dc);
    }
    // (299, 199) is the last pixel of the owner's 300 x 200 page. Beyond it the black ground must
    // survive.
    EXPECT_EQ(image.pixel(299, 199), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(305, 205), qRgb(0, 0, 0));
}

TEST(PageNode, DrawsSubsetsAndTheGreyPreview)
{
    PageNode page;
    page.AddObject(Stroke(20, 20, 200, 20));
    const PenNode* selected = page.AddObject(Stroke(20, 80, 200, 80));
    Edit(page, selected)->SetState(kStateSelected);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    // Starts each drawing on fresh white, and its painter ends when the lambda returns, before the
    // caller reads the image.
    const auto draw = [&](auto&& how) {
        image.fill(Qt::white);
        QPainter dc(&image);
        how(dc);
    };
    draw([&](QPainter& dc) { page.DrawUnselected(dc); });
    EXPECT_GT(ColorShare(image, QRect(50, 19, 100, 2), qRgb(255, 0, 0)), 0.9);
    // Exactly white, so neither the selected stroke nor its frame was drawn.
    EXPECT_EQ(ColorShare(image, QRect(50, 79, 100, 2), qRgb(255, 255, 255), 0), 1.0);
    draw([&](QPainter& dc) { page.DrawSelected(dc); });
    EXPECT_EQ(ColorShare(image, QRect(50, 19, 100, 2), qRgb(255, 255, 255), 0), 1.0);
    EXPECT_GT(ColorShare(image, QRect(50, 79, 100, 2), qRgb(255, 0, 0)), 0.9);
    draw([&](QPainter& dc) { page.DrawObjectsOnGrey(dc); });
    EXPECT_EQ(image.pixel(300, 200), qRgb(125, 125, 125));
    EXPECT_GT(ColorShare(image, QRect(50, 19, 100, 2), qRgb(255, 0, 0)), 0.9);
}

TEST(PageNode, SvgPageHoldsItsObjectsAndImportTakesTheKnownElements)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    ScopedFakeTick tick(321);
    PageNode page;
    page.AddObject(Stroke(10, 10, 50, 50));
    page.AddObject(Stroke(60, 60, 90, 90));
    CXmlDocumentWrapper document;
    const XmlNodePtr root = XmlNode::MakeElement("iwb");
    CXmlNodeWrapper parent(root);
    page.ExportSvg(document, parent);
    ASSERT_EQ(parent.NumNodes(), 1);
    CXmlNodeWrapper element(parent.GetNode(0));
    EXPECT_EQ(element.GetInterface()->Name(), "svg:page");
    EXPECT_EQ(element.GetAttribName(0), "id");
    EXPECT_EQ(element.GetAttribValue(0), "321");
    ASSERT_EQ(element.NumNodes(), 2);
    EXPECT_EQ(element.GetNode(0)->Name(), "svg:image");

    // Elements of kinds whose classes exist become objects; others are skipped.
    const XmlNodePtr svg = XmlNode::MakeElement("svg:page");
    int expected = 0;
    // Each element name is paired with an object type. The expected count comes from what
    // CreatePenNode can build, so it follows the set of object classes.
    for (const auto& [name, type] : {std::pair{"svg:rect", 10}, {"svg:image", 8}, {"svg:polyline", 1},
                                     {"svg:ellipse", 11}, {"svg:line", 9}, {"svg:text", -1}}) {
        svg->AppendChild(XmlNode::MakeElement(name));
        // Line breaks between elements are text nodes, as in an indented file, and the import has
        // to pass over them.
        svg->AppendChild(XmlNode::MakeText("\n"));
        expected += CreatePenNode(type) != nullptr;
    }
    CXmlNodeWrapper pageElement(svg);
    PageNode imported;
    imported.ImportSvg(pageElement);
    EXPECT_EQ(imported.GetObjectCount(), expected);
    SetTempFolderForTests(QString());
}

TEST(PageNode, CrowdedSelectionsShowTheSameMarksInBandsAsOneByOne)
{
    // Upright frames of many sizes (both shapes of the line up to the rotate handle), some
    // hanging over the picture's edges, locked ones (frame and menu handle only) and linked
    // ones (the link icon).
    PageNode page;
    // A fixed seed repeats the same frames on every run, so a difference can be reproduced.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(0.0f, 1.0f);
    for (int i = 0; i < 400; ++i) {
        // Positions run from -40 to 660 and from -30 to 510 around a 640 x 480 picture, which puts
        // some frames over each edge.
        const float x = at(random) * 700 - 40, y = at(random) * 540 - 30;
        const int steps = 2 + i % 9;
        auto stroke = std::make_unique<PenNode>();
        // Points advance 3 to 6 px across and step through three heights, so the strokes range
        // from 3 to 54 px wide before the margin.
        for (int p = 0; p < steps; ++p)
            stroke->AddPoint(x + p * (3.0f + i % 4), y + (p % 3) * (2.0f + i % 5), 1, 0);
        stroke->SetState(kStateSelected);
        stroke->SetLocked(i % 6 == 0);
        if (i % 7 == 0)
            stroke->SetLink(QStringLiteral("lesson.pdf"));
        page.AddObject(std::move(stroke));
    }
    // The marks alone (a redraw of the page), and the objects with their marks (the picture
    // of the selection that a drag moves).
    for (const bool withObjects : {false, true}) {
        SCOPED_TRACE(withObjects ? "objects and marks" : "marks");
        const auto drawn = [&](bool banded) {
            QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter g(&image);
            g.translate(3, -2); // the bands keep the painter's whole-pixel shift
            if (banded && withObjects) {
                page.DrawSelected(g);
            } else if (banded) {
                page.DrawSelectionFrames(g);
            } else {
                // Every object on this page is selected, so a loop over all of them draws the same
                // set as the banded calls.
                for (const PenNode* object : page.GetObjects()) {
                    // Keeps one object's changes to the painter from reaching the next.
                    g.save();
                    if (withObjects)
                        object->DrawOnDevice(g);
                    else
                        object->DrawSelection(g);
                    g.restore();
                }
            }
            return image;
        };
        const QImage banded = drawn(true), single = drawn(false);
        EXPECT_TRUE(banded == single);
        // Two blank images would be equal as well, so this makes sure that marks cover at least a
        // fifth of the picture.
        EXPECT_LT(ColorShare(banded, banded.rect(), qRgb(255, 255, 255), 0), 0.8);
    }
}

TEST(PageNode, ABandOverACrowdedPageSelectsCopiesAndLeavesTheSnapshotAlone)
{
    // Below and above the size from which the objects are shared out to the band threads.
    for (const int count : {600, 3000}) {
        SCOPED_TRACE(count);
        PageNode page;
        for (int i = 0; i < count; ++i) {
            // Rows of 100 strokes, 8 px apart across and 12 px down.
            const int x = (i % 100) * 8, y = (i / 100) * 12;
            page.AddObject(Stroke(x + 10, y + 10, x + 12, y + 12));
        }
        // The list is copied but its objects are shared with the page, so selecting must copy an
        // object before changing its state.
        const PenNodeList snapshot = page.GetObjects();
        // Column 49 has bounds from 397 to 409 and fits. Column 50 starts at 405 but reaches 417,
        // so it stays out: overlapping the band is not enough.
        const CRect band(0, 0, 410, 10000); // the first half of every row of 100
        const auto inBand = [](int i) { return i % 100 < 50; };
        const int expected = count / 100 * 50;
        EXPECT_EQ(page.SelectInRect(band), expected);
        EXPECT_EQ(page.CountSelected(), expected);
        int wrong = 0;
        for (int i = 0; i < count; ++i) {
            const bool selected = page.GetObject(i)->GetState() == kStateSelected;
            // Three rules for each object: it is selected exactly when in the band, the snapshot's
            // object stays normal, and the page has its own copy exactly where it changed one.
            wrong += selected != inBand(i) || snapshot[i]->GetState() != kStateNormal
                || page.GetObjects().IsOwnObject(i) != inBand(i);
        }
        EXPECT_EQ(wrong, 0);
        page.DeselectAll();
        EXPECT_FALSE(page.HasSelection());
        // Once deselected, the page must match the snapshot again, although selecting had made
        // copies.
        EXPECT_TRUE(page.GetObjects().IsEqual(snapshot));

        // A snapshot dropped from the history frees its own objects, never the page's.
        PenNodeList dropped = snapshot;
        // Gives the page its own version of object 0 before the snapshot's objects are released,
        // so both a changed and an unchanged object can be checked afterwards.
        page.EditObject(0)->SetColor(0xFF00FF00);
        PageNode::ReleaseObjects(dropped);
        EXPECT_TRUE(dropped.empty());
        EXPECT_EQ(page.GetObjectCount(), count);
        EXPECT_EQ(page.GetObject(0)->GetColor(), 0xFF00FF00u);
        // The last object was outside the band and never edited, so the page shared it with the
        // snapshot; it must outlive the release.
        EXPECT_EQ(page.GetObject(count - 1)->GetState(), kStateNormal);
    }
}
