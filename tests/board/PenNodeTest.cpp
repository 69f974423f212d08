#include "board/IPenEventHandler.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "platform/CXmlDocumentWrapper.h"
#include "platform/CXmlNodeWrapper.h"
#include "platform/IwbFolders.h"
#include "platform/NumberText.h"
#include "platform/Paths.h"
#include "platform/Tick.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A type-0 object: bounds (10, 20, 30, 40), selected, opaque red, moved by (5, -3), width 2,
// locked, id 1000, no link, one point (12.5, 7.25) taken at tick 1234, visible.
QByteArray RecordHead()
{
    return HexBytes("0A 00 00 00 14 00 00 00 1E 00 00 00 28 00 00 00" // bounds
                    " 01 00 00 00"                                     // state
                    " FF FF 00 00"                                     // colour A R G B
                    " 01")                                             // matrix follows
        + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000") + StreamText("1.000000") + StreamText("5.000000")
        + StreamText("-3.000000")
        + HexBytes("00 00 00 00") // type
        + StreamText("2.000000")        // width
        + HexBytes("01 00 00 00"  // locked
                   " E8 03 00 00" // id
                   " 00"          // no link
                   " 01 00 00 00") // point count
        + StreamText("1234");            // tick
}

QByteArray NewestRecord()
{
    return RecordHead() + StreamText("12.500000") + StreamText("7.250000") + HexBytes("01");
}

QByteArray OlderRecord()
{
    return RecordHead() + HexBytes("0C 00 00 00 07 00 00 00 01");
}

std::unique_ptr<PenNode> FixtureObject()
{
    ScopedFakeTick tick(1000);
    auto object = CreatePenNode(0);
    object->SetRect(10, 20, 40, 60);
    object->SetState(kStateSelected);
    object->SetLocked(1);
    object->Translate(5, -3);
    object->AddPoint(12.5f, 7.25f, 1, 1234);
    return object;
}

// Pixels clearly tinted blue or red: anti-aliased thin lines on white are never pure.
int TintedPixels(const QImage& image, const QRect& r, bool blue)
{
    int n = 0;
    for (int y = r.top(); y < r.y() + r.height(); ++y)
        for (int x = r.left(); x < r.x() + r.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const int main = blue ? qBlue(c) : qRed(c), other = blue ? qRed(c) : qBlue(c);
            n += main > 150 && other < 200 && qGreen(c) < 200;
        }
    return n;
}

int BluishPixels(const QImage& image, const QRect& r)
{
    return TintedPixels(image, r, true);
}

struct Call {
    int op;
    float dx, dy, sx, sy, angle;
};

class RecordingOwner : public IPenEventHandler {
public:
    void OnTransform(int32_t op, float dx, float dy, float sx, float sy, float angle) override
    {
        calls.push_back({op, dx, dy, sx, sy, angle});
    }
    void ShowObjectMenu(int32_t x, int32_t y) override { menuAt = QPoint(x, y); }
    void OpenLink(const QString& path) override { opened = path; }

    std::vector<Call> calls;
    QPoint menuAt{-1, -1};
    QString opened;
};

// An unrotated object covering (100, 100)-(300, 200).
std::unique_ptr<PenNode> Box(int x = 100, int y = 100, int w = 200, int h = 100)
{
    auto object = std::make_unique<PenNode>();
    object->SetRect(x, y, x + w, y + h);
    return object;
}

} // namespace

TEST(PenNode, NewObjectHasTheDefaults)
{
    ScopedFakeTick tick(4242);
    PenNode object;
    EXPECT_EQ(object.GetType(), 0);
    EXPECT_EQ(object.GetWidth(), 2.0f);
    EXPECT_EQ(object.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(object.GetState(), kStateNormal);
    EXPECT_TRUE(object.GetLink().isEmpty());
    EXPECT_TRUE(object.GetMatrix().isIdentity());
    EXPECT_EQ(object.GetId(), 4242);
    EXPECT_EQ(object.GetBounds(), QRect());
}

TEST(PenNode, CommonRecordMatchesTheHandMadeBytes)
{
    const auto object = FixtureObject();
    DataStream written;
    object->Save(written);
    EXPECT_EQ(written.ToByteArray().toHex(' '), NewestRecord().toHex(' '));

    DataStream typed;
    SavePenNode(typed, *object);
    EXPECT_EQ(typed.ToByteArray(), HexBytes("00 00 00 00") + NewestRecord());

    const QByteArray fixture = HexBytes("00 00 00 00") + NewestRecord();
    DataStream in(fixture.constData(), uint32_t(fixture.size()));
    const auto read = LoadPenNode(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(read->GetBounds(), QRect(10, 20, 30, 40));
    EXPECT_EQ(read->GetState(), kStateSelected);
    EXPECT_EQ(read->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(read->GetMatrix(), QTransform::fromTranslate(5, -3));
    EXPECT_EQ(read->GetLocked(), 1);
    EXPECT_EQ(read->GetId(), 1000);
    ASSERT_EQ(read->GetPointCount(), 1);
    EXPECT_EQ(read->GetPoints()[0], PointNode(12.5f, 7.25f, 1, 1234));
}

TEST(PenNode, OlderDocumentsStoreIntegerCoordinates)
{
    // Float texts came with 20130923; a later format must not read them as integers again.
    struct Case { int32_t version; bool integers; };
    const Case cases[] = {{20101116, true}, {20110914, true}, {20121203, true}, {20130923, false}, {20991231, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QByteArray fixture = c.integers ? OlderRecord() : NewestRecord();
        DataStream in(fixture.constData(), uint32_t(fixture.size()));
        in.SetFileVersion(c.version);
        PenNode object;
        ASSERT_TRUE(object.Load(in));
        EXPECT_EQ(in.BytesLeft(), 0u);
        ASSERT_EQ(object.GetPointCount(), 1);
        EXPECT_EQ(object.GetPoints()[0], c.integers ? PointNode(12.0f, 7.0f, 1, 1234) : PointNode(12.5f, 7.25f, 1, 1234));
    }

    // The older bytes read as a newest-layout record are short: the load fails cleanly.
    const QByteArray older = OlderRecord();
    DataStream newest(older.constData(), uint32_t(older.size()));
    PenNode other;
    EXPECT_FALSE(other.Load(newest));
}

TEST(PenNode, RecordWithoutMatrixReadsAsIdentity)
{
    QByteArray record = NewestRecord();
    const QByteArray matrixPart = HexBytes("01") + StreamText("1.000000") + StreamText("0.000000") + StreamText("0.000000")
        + StreamText("1.000000") + StreamText("5.000000") + StreamText("-3.000000");
    const int at = record.indexOf(matrixPart);
    ASSERT_GT(at, 0);
    record.replace(at, matrixPart.size(), HexBytes("00"));

    DataStream in(record.constData(), uint32_t(record.size()));
    PenNode object;
    object.Translate(40, 40); // a stored "no matrix" replaces this one
    ASSERT_TRUE(object.Load(in));
    EXPECT_TRUE(object.GetMatrix().isIdentity());
    EXPECT_EQ(object.GetTransformedBounds(), QRect(10, 20, 30, 40));
    EXPECT_EQ(object.HitTest(25, 40), kHandleInside);
}

TEST(PenNode, DamagedRecordsStopTheLoadWithoutHarm)
{
    const QByteArray full = HexBytes("00 00 00 00") + NewestRecord();
    for (int length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        DataStream in(full.constData(), uint32_t(length));
        EXPECT_FALSE(LoadPenNode(in));
        EXPECT_TRUE(in.Failed());
        // What a short record leaves behind is still an object one can use.
        DataStream again(full.constData() + 4, uint32_t(std::max(0, length - 4)));
        PenNode object;
        object.Load(again);
        EXPECT_GE(object.HitTest(0, 0), 0);
        DataStream out;
        object.Save(out);
    }

    // A record claiming another kind than the number in front of it.
    QByteArray mistyped = full;
    const int typeAt = mistyped.indexOf(StreamText("2.000000")) - 4;
    mistyped[typeAt] = 9;
    DataStream in(mistyped.constData(), uint32_t(mistyped.size()));
    EXPECT_FALSE(LoadPenNode(in));

    // Absurd numbers: a width that is no number, a negative point count.
    QByteArray nanWidth = full;
    nanWidth.replace(nanWidth.indexOf(StreamText("2.000000")), StreamText("2.000000").size(), StreamText("nan"));
    DataStream nanIn(nanWidth.constData(), uint32_t(nanWidth.size()));
    EXPECT_FALSE(LoadPenNode(nanIn));

    QByteArray negative = full;
    negative.replace(negative.indexOf(HexBytes("00 01 00 00 00") + StreamText("1234")), 5, HexBytes("00 FF FF FF FF"));
    DataStream negativeIn(negative.constData(), uint32_t(negative.size()));
    EXPECT_FALSE(LoadPenNode(negativeIn));
}

TEST(PenNode, LinkedFileTravelsWithTheRecordUnderItsBareName)
{
    QTemporaryDir source, temp;
    SetTempFolderForTests(temp.path());
    const QString notes = source.filePath("notes.txt");
    ASSERT_TRUE(WriteFileBytes(notes, "lesson notes"));

    PenNode object;
    object.SetLink(notes);
    DataStream s;
    object.Save(s);
    PenNode read;
    ASSERT_TRUE(read.Load(s));
    EXPECT_EQ(QFileInfo(read.GetLink()).fileName(), "notes.txt");
    // In a folder of its own inside the temporary folder, written only when the reader says so.
    const QString inside = QDir(GetTempFolder()).absolutePath() + u'/';
    EXPECT_TRUE(QFileInfo(read.GetLink()).absolutePath().startsWith(inside)) << read.GetLink().toStdString();
    EXPECT_FALSE(QFile::exists(read.GetLink()));
    ASSERT_TRUE(WriteEmbeddedFiles(s.TakeEmbeddedFiles()));
    EXPECT_EQ(ReadFileBytes(read.GetLink()), "lesson notes");

    // A stored name that climbs out of the folder lands inside it all the same.
    QByteArray record = NewestRecord();
    const int linkAt = record.indexOf(HexBytes("E8 03 00 00 00")) + 4;
    record.replace(linkAt, 1, HexBytes("01") + StreamText("..\\..\\evil.txt") + HexBytes("02 00 00 00 68 69"));
    DataStream in(record.constData(), uint32_t(record.size()));
    PenNode climbing;
    ASSERT_TRUE(climbing.Load(in));
    EXPECT_EQ(QFileInfo(climbing.GetLink()).fileName(), "evil.txt");
    EXPECT_EQ(QFileInfo(QFileInfo(climbing.GetLink()).absolutePath()).absolutePath() + u'/', inside);

    // A link to a file that is gone is stored as no link.
    PenNode gone;
    gone.SetLink(source.filePath("missing.txt"));
    DataStream s2;
    gone.Save(s2);
    PenNode goneRead;
    ASSERT_TRUE(goneRead.Load(s2));
    EXPECT_TRUE(goneRead.GetLink().isEmpty());
    SetTempFolderForTests(QString());
}

TEST(PenNode, AddPointNudgesOnlyASecondEqualPoint)
{
    PenNode object;
    object.AddPoint(10, 10, 1, 0);
    object.AddPoint(10, 10, 1, 0);
    object.AddPoint(10.0f, 11.0f, 1, 0);
    ASSERT_EQ(object.GetPointCount(), 3);
    EXPECT_EQ(object.GetPoints()[1].y, 11.0f);
    EXPECT_EQ(object.GetPoints()[2].y, 11.0f);
}

TEST(PenNode, RecalcBoundsStartsFromTheFirstPoint)
{
    PenNode object;
    object.RecalcBounds();
    EXPECT_EQ(object.GetBounds(), QRect());
    object.AddPoint(10, 20, 1, 0);
    object.AddPoint(110, 70, 1, 0);
    object.RecalcBounds();
    EXPECT_EQ(object.GetBounds(), QRect(5, 15, 110, 60));

    PenNode offScreen;
    offScreen.AddPoint(-50, -40, 1, 0);
    offScreen.AddPoint(-10, -20, 1, 0);
    offScreen.AddPoint(5000, 3000, 1, 0);
    offScreen.RecalcBounds();
    EXPECT_EQ(offScreen.GetBounds(), QRect(-55, -45, 5060, 3050));
}

struct HitCase { const char* what; int x, y, code; };

TEST(PenNode, HitTestFindsHandlesInPriorityOrder)
{
    // Handles of (100, 100)-(300, 200): rotate (189, 70)-(209, 90) (its centre lies a hair left
    // of the middle, and the edges are truncated), menu (290, 90)-(310, 110),
    // scale (290, 190)-(310, 210), link (90, 190)-(110, 210); right and bottom edges outside.
    const HitCase cases[] = {
        {"rotate, top-left corner", 189, 70, kHandleRotate},
        {"rotate, last pixel", 208, 89, kHandleRotate},
        {"rotate, right edge", 209, 80, kHandleNone},
        {"rotate, bottom edge", 200, 90, kHandleNone},
        {"menu, top-left corner", 290, 90, kHandleMenu},
        {"menu, right edge", 310, 100, kHandleNone},
        {"menu over the inside", 295, 105, kHandleMenu},
        {"scale over the inside", 295, 195, kHandleScale},
        {"scale, bottom edge", 300, 210, kHandleNone},
        {"link over the inside", 105, 195, kHandleLink},
        {"link, left-top corner", 90, 190, kHandleLink},
        {"inside", 200, 150, kHandleInside},
        {"outside", 50, 50, kHandleNone},
    };
    auto object = Box();
    object->SetLocked(1); // locked objects still answer every handle
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(object->HitTest(c.x, c.y), c.code);
    }

    // A small turned object whose handle squares overlap: rotate (106, 75)-(126, 95),
    // menu (94, 91)-(114, 111), scale (92, 94)-(112, 114), link (89, 92)-(109, 112).
    const HitCase overlapping[] = {
        {"rotate before menu", 110, 93, kHandleRotate},
        {"menu before scale and link", 100, 100, kHandleMenu},
        {"scale before link", 93, 100, kHandleScale},
        {"link alone", 90, 93, kHandleLink},
    };
    auto small = Box(100, 100, 4, 4);
    small->Rotate(40);
    for (const auto& c : overlapping) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(small->HitTest(c.x, c.y), c.code);
    }
}

TEST(PenNode, HiddenObjectsHitAndSelectNothing)
{
    auto object = Box();
    object->SetState(kStateHidden);
    EXPECT_EQ(object->HitTest(200, 150), kHandleNone);
    EXPECT_EQ(object->HitTest(200, 80), kHandleNone);
    EXPECT_FALSE(object->HitSelect(200, 150));
    EXPECT_FALSE(object->RectSelect(CRect(0, 0, 1000, 1000)));
    EXPECT_EQ(object->GetState(), kStateHidden);

    object->SetState(kStateNormal);
    EXPECT_FALSE(object->HitSelect(50, 50));
    EXPECT_EQ(object->GetState(), kStateNormal);
    EXPECT_TRUE(object->HitSelect(200, 150));
    EXPECT_EQ(object->GetState(), kStateSelected);

    // Both corners inside, right and bottom edges outside.
    auto other = Box();
    EXPECT_FALSE(other->RectSelect(CRect(100, 100, 300, 200)));
    EXPECT_TRUE(other->RectSelect(CRect(100, 100, 301, 201)));
}

TEST(PenNode, TransformsApplyAfterTheExistingOnes)
{
    PenNode translatedFirst, rotatedFirst;
    for (PenNode* o : {&translatedFirst, &rotatedFirst})
        o->AddPoint(10, 0, 1, 0);
    translatedFirst.Translate(100, 0);
    translatedFirst.RotateAt(90, QPointF(0, 0));
    rotatedFirst.RotateAt(90, QPointF(0, 0));
    rotatedFirst.Translate(100, 0);
    EXPECT_EQ(translatedFirst.GetTransformedPoint(0), QPoint(0, 110));
    EXPECT_EQ(rotatedFirst.GetTransformedPoint(0), QPoint(100, 10));
    EXPECT_EQ(rotatedFirst.GetTransformedPoint(1), QPoint(0, 0));

    // Scale and Rotate work about the current centre; bounds and points stay as they were.
    auto box = Box(0, 0, 100, 100);
    box->Translate(50, 0);
    box->Scale(2, 2);
    EXPECT_EQ(box->GetTransformedBounds(), QRect(0, -50, 200, 200));
    box->Rotate(90);
    EXPECT_EQ(box->GetTransformedBounds(), QRect(0, -50, 200, 200));
    EXPECT_EQ(box->GetTransformedBoundsPoint(0), QPointF(200, -50));
    EXPECT_EQ(box->GetBounds(), QRect(0, 0, 100, 100));
}

TEST(PenNode, HandleDragsAskTheOwner)
{
    RecordingOwner owner;
    auto object = Box();
    object->SetOwner(&owner, 1);

    object->BeginHandle(kHandleInside);
    object->DragHandle(10, 10, 15, 7);
    object->BeginHandle(kHandleRotate); // centre (200, 150): a quarter turn clockwise
    object->DragHandle(300, 150, 200, 250);
    object->BeginHandle(kHandleScale); // diagonal from (100, 100) to (300, 200)
    object->DragHandle(0, 0, 100 + 400, 100 + 200);
    ASSERT_EQ(owner.calls.size(), 3u);
    EXPECT_EQ(owner.calls[0].op, kTransformMove);
    EXPECT_EQ(owner.calls[0].dx, 5.0f);
    EXPECT_EQ(owner.calls[0].dy, -3.0f);
    EXPECT_EQ(owner.calls[1].op, kTransformRotate);
    EXPECT_NEAR(owner.calls[1].angle, 90.0f, 1e-3);
    EXPECT_EQ(owner.calls[2].op, kTransformScale);
    EXPECT_NEAR(owner.calls[2].sx, 2.0f, 1e-5);
    EXPECT_EQ(object->GetMode(), kHandleScale);
    object->EndHandle();
    EXPECT_EQ(object->GetMode(), 0);
    object->DragHandle(0, 0, 10, 10);
    EXPECT_EQ(owner.calls.size(), 3u);

    // Small objects do not shrink further; they still grow. A diagonal of no length sends nothing.
    owner.calls.clear();
    auto small = Box(100, 100, 24, 32); // diagonal 40
    small->SetOwner(&owner, 1);
    small->BeginHandle(kHandleScale);
    small->DragHandle(0, 0, 110, 110);
    small->DragHandle(0, 0, 160, 180);
    auto flat = Box(100, 100, 0, 0);
    flat->SetOwner(&owner, 1);
    flat->BeginHandle(kHandleScale);
    flat->DragHandle(0, 0, 160, 180);
    flat->DragHandle(0, 0, 100, 100);
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_GT(owner.calls[0].sx, 1.0f);

    // Menu and link handles call the owner as they are taken.
    object->SetLink("/tmp/a.pdf");
    object->BeginHandle(kHandleMenu);
    EXPECT_EQ(owner.menuAt, QPoint(300, 110));
    object->BeginHandle(kHandleLink);
    EXPECT_EQ(owner.opened, "/tmp/a.pdf");

    // Without an owner a drag does nothing at all.
    auto orphan = Box();
    orphan->BeginHandle(kHandleMenu);
    orphan->BeginHandle(kHandleInside);
    orphan->DragHandle(0, 0, 5, 5);
}

TEST(PenNode, TouchGesturesTransformTheObjectItself)
{
    auto object = Box(0, 0, 400, 400);
    const QPoint one[] = {{100, 100}};
    object->TouchMove(one); // no gesture has begun
    EXPECT_TRUE(object->GetMatrix().isIdentity());

    object->TouchBegin(one);
    const QPoint step[] = {{110, 95}};
    object->TouchMove(step);
    EXPECT_EQ(object->GetMatrix(), QTransform::fromTranslate(10, -5));
    const QPoint jump[] = {{150, 95}}; // a jump of 40 px is not a move, but becomes the reference
    object->TouchMove(jump);
    const QPoint after[] = {{155, 95}};
    object->TouchMove(after);
    EXPECT_EQ(object->GetMatrix(), QTransform::fromTranslate(15, -5));

    // Two fingers: a spread by 1.35 in one move does not scale; a twist of 12 degrees does not turn.
    auto pinched = Box(0, 0, 400, 400);
    const QPoint start[] = {{100, 200}, {200, 200}};
    pinched->TouchBegin(start);
    const QPoint spread[] = {{100, 200}, {235, 200}};
    pinched->TouchMove(spread);
    EXPECT_TRUE(pinched->GetMatrix().isIdentity());
    const double r = 135.0;
    const QPoint twisted[] = {{100, 200}, {100 + int(std::lround(r * std::cos(12 * M_PI / 180))),
                                           200 + int(std::lround(r * std::sin(12 * M_PI / 180)))}};
    pinched->TouchMove(twisted);
    EXPECT_NEAR(pinched->GetMatrix().m12(), 0.0, 1e-9);
    // A gentle spread about the first finger, which stays put, scales about it.
    const QPoint gentle[] = {{100, 200}, {100 + 148, 200 + 32}};
    pinched->TouchMove(gentle);
    EXPECT_GT(pinched->GetMatrix().m11(), 1.05);
    EXPECT_EQ(pinched->GetMatrix().map(QPointF(100, 200)), QPointF(100, 200));

    // A begin outside the object starts no gesture.
    auto outside = Box(0, 0, 50, 50);
    const QPoint far[] = {{500, 500}};
    outside->TouchBegin(far);
    const QPoint near[] = {{10, 10}};
    outside->TouchMove(near);
    EXPECT_TRUE(outside->GetMatrix().isIdentity());
}

TEST(PenNode, CloneKeepsIdAndSelectionAndComparesEqual)
{
    auto object = Box();
    object->AddPoint(1, 2, 1, 0);
    object->SetState(kStateSelected);
    object->SetFlags(0x8000);
    object->Translate(3, 4);
    const auto copy = object->Clone();
    EXPECT_EQ(copy->GetId(), object->GetId());
    EXPECT_EQ(copy->GetState(), kStateSelected);
    EXPECT_EQ(copy->GetFlags(), 0x8000u);
    EXPECT_EQ(copy->GetMatrix(), object->GetMatrix());
    copy->SetRect(0, 0, 1, 1);
    EXPECT_TRUE(object->IsEqual(*copy));
    copy->SetAlpha(10);
    EXPECT_EQ(copy->GetColor(), 0x0AFF0000u);
    EXPECT_FALSE(object->IsEqual(*copy));
}

TEST(PenNode, RectangleIsTheOnlyBaseProperty)
{
    PenNode object;
    object.SetProperty(kPropertyRect, {CRect(10, 20, 50, 80)});
    EXPECT_EQ(object.GetBounds(), QRect(10, 20, 40, 60));
    object.SetProperty(kPropertyRect, {CRect(0, 0, 5, 5), CRect(0, 0, 5, 5)});
    object.SetProperty(kPropertyRect, {int32_t(3)});
    object.SetProperty(1, {CRect(0, 0, 5, 5)});
    EXPECT_EQ(object.GetBounds(), QRect(10, 20, 40, 60));
}

TEST(PenNode, DrawsItsLineAndSelection)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    auto line = std::make_unique<PenNode>();
    line->AddPoint(50, 150, 1, 0);
    line->AddPoint(350, 150, 1, 0);
    line->SetWidth(4);
    line->RecalcBounds(); // (45, 145)-(355, 155)
    {
        QPainter p(&image);
        line->DrawOnDevice(p);
    }
    EXPECT_GT(ColorShare(image, QRect(100, 149, 200, 2), qRgb(255, 0, 0)), 0.95);
    EXPECT_EQ(ColorShare(image, QRect(100, 100, 200, 40), qRgb(255, 255, 255)), 1.0);

    image.fill(Qt::white);
    line->SetState(kStateSelected);
    {
        QPainter p(&image);
        line->DrawOnDevice(p);
    }
    // The scale handle on the bottom-right corner: white inside, a blue ring around it.
    EXPECT_EQ(image.pixel(355, 155 + 5), qRgb(255, 255, 255));
    EXPECT_GE(BluishPixels(image, QRect(345, 145, 20, 20)), 30);
    EXPECT_EQ(BluishPixels(image, QRect(350, 150, 10, 10)), 0);
    // The rotate handle 20 px above the middle of the top edge, on its blue stalk.
    EXPECT_GE(BluishPixels(image, QRect(197, 136, 6, 8)), 8);
    EXPECT_GE(BluishPixels(image, QRect(189, 115, 20, 20)), 30);
    // The dashed red frame along the bounds' top edge.
    EXPECT_GE(TintedPixels(image, QRect(60, 144, 100, 2), false), 50);
    EXPECT_EQ(TintedPixels(image, QRect(60, 130, 100, 10), false), 0);

    image.fill(Qt::white);
    line->SetState(kStateHidden);
    {
        QPainter p(&image);
        line->DrawOnDevice(p);
    }
    EXPECT_EQ(ColorShare(image, image.rect(), qRgb(255, 255, 255)), 1.0);
}

TEST(PenNode, TheSelectionBlendedInLooksAsThePainterDrawsIt)
{
    // A plain picture gets the marks blended straight in; a clipped painter draws them the
    // painter's way. A person sees the same frame and handles: as much red and blue ink, and
    // every inked pixel of one near ink of the same colour in the other (dashes may start a
    // pixel apart).
    const auto near = [](const QImage& image, int x, int y, bool blue) {
        return TintedPixels(image, QRect(x - 2, y - 2, 5, 5).intersected(image.rect()), blue) > 0;
    };
    struct Case { const char* what; float turn; bool locked; };
    const Case cases[] = {{"upright", 0, false}, {"turned", 30, false}, {"locked", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stroke = std::make_unique<PenNode>();
        stroke->AddPoint(120, 130, 1, 0);
        stroke->AddPoint(260, 170, 1, 0);
        stroke->AddPoint(300, 210, 1, 0);
        stroke->RecalcBounds();
        if (c.turn != 0)
            stroke->Rotate(c.turn);
        stroke->SetLocked(c.locked);
        QImage fast(400, 300, QImage::Format_ARGB32_Premultiplied), painted = fast;
        fast.fill(Qt::white);
        painted.fill(Qt::white);
        {
            QPainter f(&fast);
            stroke->DrawSelection(f);
            QPainter p(&painted);
            p.setClipRect(painted.rect());
            stroke->DrawSelection(p);
        }
        for (const bool blue : {false, true}) {
            const int inkFast = TintedPixels(fast, fast.rect(), blue), inkPainted = TintedPixels(painted, painted.rect(), blue);
            EXPECT_GT(inkPainted, 50);
            EXPECT_NEAR(inkFast, inkPainted, inkPainted / 5) << (blue ? "blue" : "red");
            int stray = 0;
            for (int y = 0; y < fast.height(); ++y)
                for (int x = 0; x < fast.width(); ++x) {
                    stray += TintedPixels(fast, QRect(x, y, 1, 1), blue) && !near(painted, x, y, blue);
                    stray += TintedPixels(painted, QRect(x, y, 1, 1), blue) && !near(fast, x, y, blue);
                }
            EXPECT_EQ(stray, 0) << (blue ? "blue" : "red");
        }
        // The scale handle's white inside.
        const CRect scale = stroke->GetScaleHandleRect(20);
        EXPECT_EQ(fast.pixel((scale.left + scale.right) / 2, (scale.top + scale.bottom) / 2), 0xFFFFFFFFu);
        EXPECT_EQ(c.locked, BluishPixels(fast, scale.ToQRect()) == 0);
    }
}

TEST(PenNode, RenderToFileWritesTheTransformedBoundsAsPng)
{
    QTemporaryDir dir;
    auto line = std::make_unique<PenNode>();
    line->AddPoint(10, 10, 1, 0);
    line->AddPoint(110, 10, 1, 0);
    line->RecalcBounds(); // (5, 5, 110, 10)
    line->Translate(30, 40);
    const QString path = dir.filePath("line.png");
    ASSERT_TRUE(line->RenderToFile(path));
    QImage back(path);
    ASSERT_EQ(back.size(), QSize(110, 10));
    EXPECT_EQ(qAlpha(back.pixel(55, 5)), 255);
    EXPECT_EQ(qAlpha(back.pixel(55, 0)), 0);

    PenNode empty;
    EXPECT_FALSE(empty.RenderToFile(dir.filePath("empty.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.png")));
}

TEST(PenNode, ItsPictureCoversItsBoundsAndAllItDraws)
{
    // A stroke far wider than the margin its bounds keep around its points.
    auto wide = std::make_unique<PenNode>();
    wide->AddPoint(100, 100, 1, 0);
    wide->AddPoint(300, 100, 1, 0);
    wide->SetWidth(40);
    wide->RecalcBounds();
    const QRect bounds = wide->GetTransformedBounds();
    QRect area;
    const QImage picture = wide->RenderPicture(area);
    ASSERT_EQ(picture.size(), area.size());
    EXPECT_TRUE(area.contains(bounds));
    EXPECT_LE(area.top(), 100 - 19);
    EXPECT_GE(area.bottom(), 100 + 19);
    EXPECT_EQ(qAlpha(picture.pixel(100 - area.x(), 100 - 18 - area.y())), 255); // the stroke's top edge
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);

    // A small object inside its bounds keeps them.
    auto box = std::make_unique<PenNode>();
    box->SetRect(10, 10, 60, 50);
    box->AddPoint(20, 20, 1, 0);
    box->AddPoint(40, 30, 1, 0);
    box->RenderPicture(area);
    EXPECT_EQ(area, QRect(10, 10, 50, 40));

    PenNode empty;
    EXPECT_TRUE(empty.RenderPicture(area).isNull());
    EXPECT_TRUE(area.isEmpty());
}

TEST(PenNode, SvgExportWritesOnePictureFilePerObject)
{
    QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
    CXmlDocumentWrapper document;
    XmlNodePtr page = XmlNode::MakeElement("svg:page");
    CXmlNodeWrapper parent(page);

    auto object = Box(10, 20, 30, 40);
    object->AddPoint(10, 20, 1, 0);
    object->AddPoint(40, 60, 1, 0);
    object->Translate(5, 5);
    const auto twin = object->Clone(); // same id
    object->ExportSvg(document, parent);
    twin->ExportSvg(document, parent);
    PenNode empty; // no bounds: no picture, no element
    empty.ExportSvg(document, parent);

    ASSERT_EQ(parent.NumNodes(), 2);
    QStringList hrefs;
    for (int i = 0; i < 2; ++i) {
        CXmlNodeWrapper image(parent.GetNode(i));
        ASSERT_EQ(image.NumAttributes(), 5);
        const QStringList expected = {"x", "y", "width", "height", "xlink:href"};
        for (int a = 0; a < 5; ++a)
            EXPECT_EQ(image.GetAttribName(a), expected[a]);
        // The bounds (15, 25, 30, 40), and the pixel the line's ends reach past their corners.
        EXPECT_EQ(image.GetAttribValue(0), "14");
        EXPECT_EQ(image.GetAttribValue(1), "24");
        EXPECT_EQ(image.GetAttribValue(2), "32");
        EXPECT_EQ(image.GetAttribValue(3), "42");
        hrefs << image.GetAttribValue(4);
        EXPECT_EQ(QImage(JoinPath(IwbExportFolder(), hrefs.last())).size(), QSize(32, 42));
    }
    EXPECT_EQ(hrefs[0], "images/" + FormatIntQ(object->GetId()) + ".png");
    EXPECT_NE(hrefs[0], hrefs[1]);
    SetTempFolderForTests(QString());
}
