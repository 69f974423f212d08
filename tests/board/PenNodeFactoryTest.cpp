#include "board/DataStream.h"
#include "board/PageNode.h"
#include "board/PageNode_Image.h"
#include "board/PageNode_Screen.h"
#include "board/PageNode_Transparent.h"
#include "board/PenNode.h"
#include "board/PenNodeFactory.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Whether a class exists for each type number today. Numbers that are board modes or lie
// outside the table never make an object; the others turn true as their classes land.
struct TypeCase { int type; bool made; };
const TypeCase kTypeCases[] = {
    {-1, false}, {0, true},   {1, true},   {2, true},   {3, true},   {4, true},   {5, true},
    {6, true},   {7, true},   {8, true},   {9, true},   {10, true},  {11, true},  {12, true},
    {13, true},  {14, true},  {15, true},  {16, true},  {17, true}, {18, true},  {19, true},
    {20, true},  {21, false}, {22, false}, {23, false}, {24, false}, {25, false}, {26, false},
    {27, false}, {28, true},  {29, false}, {30, true},  {31, true},  {32, true},  {33, true},
    {34, true},  {35, true},  {36, true},  {37, false},
};

} // namespace

TEST(PenNodeFactory, MakesExactlyTheClassesThatExist)
{
    for (const auto& c : kTypeCases) {
        SCOPED_TRACE(c.type);
        const auto object = CreatePenNode(c.type);
        ASSERT_EQ(object != nullptr, c.made);
        if (!object)
            continue;
        EXPECT_EQ(object->GetType(), c.type);

        // Saved with its number in front, it reads back as the same kind.
        DataStream s;
        SavePenNode(s, *object);
        EXPECT_EQ(s.ToByteArray().left(4), QByteArray::fromRawData(reinterpret_cast<const char*>(&c.type), 4));
        const auto read = LoadPenNode(s);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetType(), c.type);
        EXPECT_FALSE(s.Failed());
    }
}

TEST(PenNodeFactory, ATypeThatMakesNothingStopsTheStream)
{
    const QByteArray bytes = HexBytes("15 00 00 00 00 00 00 00");
    DataStream s(bytes.constData(), uint32_t(bytes.size()));
    EXPECT_FALSE(LoadPenNode(s));
    EXPECT_TRUE(s.Failed());
    DataStream empty;
    EXPECT_FALSE(LoadPenNode(empty));
}

TEST(PenNodeFactory, PageKindsMakeTheFourPageClasses)
{
    EXPECT_TRUE(dynamic_cast<PageNode*>(CreatePageNode(0).get()));
    EXPECT_TRUE(dynamic_cast<PageNode_Image*>(CreatePageNode(1).get()));
    EXPECT_TRUE(dynamic_cast<PageNode_Screen*>(CreatePageNode(2).get()));
    EXPECT_TRUE(dynamic_cast<PageNode_Transparent*>(CreatePageNode(3).get()));
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(CreatePageNode(kind)->GetKind(), kind);
    EXPECT_FALSE(CreatePageNode(4));
    EXPECT_FALSE(CreatePageNode(-1));
    EXPECT_FALSE(dynamic_cast<PageNode_Image*>(CreatePageNode(0).get()));
    EXPECT_FALSE(dynamic_cast<PageNode_Screen*>(CreatePageNode(1).get()));
}
