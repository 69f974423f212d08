/*
 * Builds groups of polylines and checks how a group fits, transforms, draws, hit-tests, saves and
 * loads its children. Helpers make a line or a fitted group of two lines, and turn an object into
 * bytes and back through a DataStream. The expected coordinates come from the two-line group,
 * whose box runs from 95 to 405 across and 95 to 205 down. Damaged records are made by overwriting
 * bytes at an offset measured from the length of the base record.
 */
#include "board/PenNode_Combination.h"

#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PenNodeFactory.h"
#include "board/TypeTable.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A two-point polyline from a to b, its bounds fitted.
std::unique_ptr<PenNode> Line(QPointF a, QPointF b, uint32_t color = 0xFF0000FF)
{
    auto node = std::make_unique<PenNode>();
    node->SetColor(color);
    node->SetWidth(4.0f);
    node->AddPoint(float(a.x()), float(a.y()), uint8_t(1), 0);
    node->AddPoint(float(b.x()), float(b.y()), uint8_t(1), 0);
    node->RecalcBounds();
    return node;
}

// A group of a line at the left and one at the right, fitted as a page fits it.
std::unique_ptr<PenNode_Combination> TwoLineGroup()
{
    auto group = std::make_unique<PenNode_Combination>();
    const auto left = Line({100, 100}, {200, 100});
    const auto right = Line({300, 200}, {400, 200});
    // Both lines are destroyed when this function returns, so the group it hands out depends on
    // this property storing copies.
    group->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(left.get())});
    group->SetProperty(kPropertyAddToGroup, {static_cast<const PenNode*>(right.get())});
    group->RecalcBounds();
    return group;
}

// Reads bounds point 4, the middle of the box after the object's matrix. For the two-line group
// that is ((95 + 405) / 2, (95 + 205) / 2) = (250, 150).
QPointF CentreOf(const PenNode& o)
{
    return o.GetTransformedBoundsPoint(4);
}

void ExpectNear(QPointF a, QPointF b)
{
    // The tolerance absorbs rounding in the matrix arithmetic, which a rotation by sine and cosine
    // would otherwise show.
    EXPECT_NEAR(a.x(), b.x(), 1e-3);
    EXPECT_NEAR(a.y(), b.y(), 1e-3);
}

// The bytes start with a four-byte type number, then the object's own record; the offsets computed
// in the tests below rely on that.
QByteArray Saved(const PenNode& object)
{
    DataStream s;
    SavePenNode(s, object);
    return s.ToByteArray();
}

// Returns null when no object could be made. The stream's failure flag is reported separately,
// because it is a local that is gone once this returns.
std::unique_ptr<PenNode> Read(const QByteArray& bytes, bool* failed = nullptr)
{
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    std::unique_ptr<PenNode> read = LoadPenNode(s);
    if (failed)
        *failed = s.Failed();
    return read;
}

} // namespace

TEST(PenNode_Combination, FitsTheChildrensBoundsAndAddsCopies)
{
    const auto line = Line({10, 10}, {20, 10});
    auto group = std::make_unique<PenNode_Combination>();
    EXPECT_EQ(group->GetType(), kTypeCombination);
    group->AddChildCopy(line.get());
    // A null child is ignored, which is why the count below is 1 and not 2.
    group->AddChildCopy(nullptr);
    ASSERT_EQ(group->GetChildren().size(), 1u);
    EXPECT_NE(group->GetChildren()[0].get(), line.get()); // its own copy

    const auto two = TwoLineGroup();
    // Each line's box reaches 5 px past its ends: the left one spans 95 to 205 by 95 to 105, the
    // right one 295 to 405 by 195 to 205. Their union is 310 wide and 110 high.
    EXPECT_EQ(two->GetBounds(), QRect(95, 95, 310, 110)); // both children's boxes exactly
    EXPECT_TRUE(two->GetMatrix().isIdentity());
    // The rectangle property never resizes a group.
    two->SetProperty(kPropertyRect, {CRect(0, 0, 10, 10)});
    EXPECT_EQ(two->GetBounds(), QRect(95, 95, 310, 110));

    // An empty group keeps the starting extremes and draws nothing.
    PenNode_Combination empty;
    empty.FitToChildren();
    // The fit starts with left and top at 65535 and right and bottom at -65535, so with no child
    // to narrow them the width is -65535 - 65535 = -131070.
    EXPECT_EQ(empty.GetBounds(), QRect(65535, 65535, -131070, -131070));
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter g(&image);
    empty.DrawOnDevice(g);
    g.end();
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
}

TEST(PenNode_Combination, TransformsReachEveryChildAboutTheGroupsCentre)
{
    {
        SCOPED_TRACE("move");
        auto group = TwoLineGroup();
        const QPointF before = CentreOf(*group->GetChildren()[1]);
        group->Translate(30, 40);
        ExpectNear(CentreOf(*group->GetChildren()[1]), before + QPointF(30, 40));
        ExpectNear(CentreOf(*group), QPointF(250, 150) + QPointF(30, 40));
    }
    {
        SCOPED_TRACE("rotate 90 about the group's centre, not each child's");
        auto group = TwoLineGroup();
        const QPointF c = CentreOf(*group); // (250, 150)
        group->Rotate(90);
        // The right line's centre (350, 200) is (100, 50) from c; turned a quarter it is (-50, 100).
        ExpectNear(CentreOf(*group->GetChildren()[1]), c + QPointF(-50, 100));
        ExpectNear(CentreOf(*group), c);
    }
    {
        SCOPED_TRACE("scale 1.5 about the group's centre");
        auto group = TwoLineGroup();
        const QPointF c = CentreOf(*group);
        group->Scale(1.5f, 1.5f);
        // The left line's centre (150, 100) is (-100, -50) from c, so scaled it is (-150, -75)
        // away, at (100, 75).
        ExpectNear(CentreOf(*group->GetChildren()[0]), c + (QPointF(150, 100) - c) * 1.5);
    }
    {
        SCOPED_TRACE("colour and alpha");
        auto group = TwoLineGroup();
        group->SetColor(0xFF00FF00);
        // 128 is 0x80 and replaces only the top byte of the colour, giving 0x8000FF00 in every
        // child.
        group->SetAlpha(128);
        for (const auto& child : group->GetChildren())
            EXPECT_EQ(child->GetColor(), 0x8000FF00u);
    }
}

TEST(PenNode_Combination, ChildrenLeaveAGroupWhereItShowedThem)
{
    PageNode page;
    page.AddObject(TwoLineGroup());
    // The move is made on a clone, so the group already on the page stays where it was.
    auto moved = page.GetObjects()[0]->Clone();
    moved->Translate(30, 40);
    const auto& group = static_cast<const PenNode_Combination&>(*moved);
    // A child taken out onto a page draws where the group drew it.
    page.AddObject(group.GetChildren()[0]->Clone());
    // The left line's box starts at (95, 95); the group's move of (30, 40) must already be in the
    // child's own matrix for it to land at (125, 135).
    EXPECT_EQ(page.GetObjects()[1]->GetTransformedBounds(), QRect(125, 135, 110, 10));
}

TEST(PenNode_Combination, DrawsItsChildrenInOrderAndNothingWhenHidden)
{
    auto group = std::make_unique<PenNode_Combination>();
    const auto under = Line({10, 50}, {90, 50}, 0xFFFF0000);
    const auto over = Line({50, 10}, {50, 90}, 0xFF0000FF);
    group->AddChildCopy(under.get());
    group->AddChildCopy(over.get());
    group->RecalcBounds();

    // The state set here stays on the group after the call, so each call names the state it needs.
    const auto draw = [&](int32_t state) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        group->SetState(state);
        QPainter g(&image);
        group->DrawOnDevice(g);
        return image;
    };
    const QImage shown = draw(kStateNormal);
    EXPECT_EQ(shown.pixel(20, 50), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(50, 20), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(50, 50), qRgb(0, 0, 255)); // the second child lies on top
    const QImage hidden = draw(kStateHidden);
    EXPECT_EQ(hidden.pixel(20, 50), qRgb(255, 255, 255));
}

TEST(PenNode_Combination, HiddenGroupHitsNothing)
{
    auto group = TwoLineGroup();
    // This point is inside the group's box but in neither line's box, so the hit comes from the
    // group's bounds and not from a child.
    EXPECT_EQ(group->HitTest(150, 150), kHandleInside);
    group->SetState(kStateHidden);
    EXPECT_EQ(group->HitTest(150, 150), kHandleNone);
    PageNode page;
    page.AddObject(std::move(group));
    EXPECT_FALSE(page.SelectAt(150, 150));
}

TEST(PenNode_Combination, NestedGroupsRoundTripInOrder)
{
    auto inner = TwoLineGroup();
    // Moving the inner group gives its children a transform of their own, which the nested record
    // has to carry.
    inner->Translate(5, 5);
    PenNode_Combination outer;
    const auto first = Line({0, 0}, {10, 0}, 0xFF112233);
    outer.AddChildCopy(first.get());
    outer.AddChildCopy(inner.get());
    outer.RecalcBounds();

    const QByteArray bytes = Saved(outer);
    // After the base record: the child count, then the first child's type number.
    DataStream base;
    // The qualified call writes the base part alone, without the children, so its length tells
    // where the child count begins.
    static_cast<const PenNode&>(outer).PenNode::Save(base);
    // Skips the type number and the base part. The eight bytes are little-endian: count 2, then
    // type 0 for the plain polyline.
    const QByteArray tail = bytes.mid(4 + base.ToByteArray().size(), 8);
    EXPECT_EQ(tail, QByteArray::fromHex("0200000000000000"));

    // Starts as true so that the check below passes only if Read really stored false.
    bool failed = true;
    const auto read = Read(bytes, &failed);
    ASSERT_TRUE(read);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(read->IsEqual(outer));
    const auto& group = static_cast<const PenNode_Combination&>(*read);
    ASSERT_EQ(group.GetChildren().size(), 2u);
    EXPECT_EQ(group.GetChildren()[0]->GetColor(), 0xFF112233u);
    const auto* readInner = dynamic_cast<const PenNode_Combination*>(group.GetChildren()[1].get());
    ASSERT_TRUE(readInner);
    EXPECT_EQ(readInner->GetChildren()[1]->GetTransformedBounds(), inner->GetChildren()[1]->GetTransformedBounds());
    EXPECT_EQ(Saved(*read), bytes);
}

TEST(PenNode_Combination, DamagedGroupRecordsFailTheReadCleanly)
{
    const QByteArray good = Saved(*TwoLineGroup());
    DataStream base;
    static_cast<const PenNode&>(*TwoLineGroup()).PenNode::Save(base);
    // The base part is measured on a second group built the same way, so its length also fits the
    // bytes in good.
    const int countAt = 4 + int(base.ToByteArray().size());

    {
        SCOPED_TRACE("a child count the bytes left cannot hold");
        QByteArray bytes = good;
        // Little-endian 0x7FFFFFFF, or 2147483647 children, far more than the remaining bytes
        // could describe.
        bytes.replace(countAt, 4, QByteArray::fromHex("ffffff7f"));
        bool failed = false;
        EXPECT_FALSE(Read(bytes, &failed));
        EXPECT_TRUE(failed);
    }
    {
        SCOPED_TRACE("a child of a type that makes nothing");
        QByteArray bytes = good;
        // The first child's type number follows directly after the four-byte count.
        bytes.replace(countAt + 4, 4, QByteArray::fromHex("15000000")); // 21, the select tool
        EXPECT_FALSE(Read(bytes));
    }
    {
        SCOPED_TRACE("groups nested past the limit");
        std::unique_ptr<PenNode> nested = TwoLineGroup();
        // Starting from one group, the loop wraps it kMostGroupNesting times, which makes one
        // level more than the limit. The outermost group's child is therefore exactly at the
        // limit.
        for (int depth = 1; depth <= kMostGroupNesting; ++depth) {
            auto outer = std::make_unique<PenNode_Combination>();
            outer->AddChildCopy(nested.get());
            // The new outer group holds a copy of the old one, so the old one can be dropped here.
            nested = std::move(outer);
        }
        bool failed = false;
        EXPECT_FALSE(Read(Saved(*nested), &failed));
        EXPECT_TRUE(failed);
        // One level less reads.
        EXPECT_TRUE(Read(Saved(*static_cast<PenNode_Combination&>(*nested).GetChildren()[0])));
    }
}
