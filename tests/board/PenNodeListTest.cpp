#include "board/PenNodeList.h"

#include "board/PageNode.h"
#include "board/PageSnapshot.h"
#include "board/PenNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

// Objects told apart by their width.
std::unique_ptr<PenNode> Tagged(int tag)
{
    auto object = std::make_unique<PenNode>();
    object->SetWidth(float(tag));
    object->AddPoint(0.0f, 0.0f, 1, 0);
    object->AddPoint(10.0f, 10.0f, 1, 0);
    return object;
}

std::vector<int> Tags(const PenNodeList& list)
{
    std::vector<int> tags;
    for (const PenNode* object : list)
        tags.push_back(int(object->GetWidth()));
    return tags;
}

TEST(PenNodeList, CopiesShareUntilAnEditAndEditsStayApart)
{
    PenNodeList page;
    for (int tag = 0; tag < 300; ++tag) // several runs
        page.Append(Tagged(tag));
    const PenNodeList snapshot = page;
    EXPECT_FALSE(page.IsOwnObject(150));
    EXPECT_TRUE(page.IsEqual(snapshot));

    page.Edit(150)->SetWidth(1000.0f);
    EXPECT_TRUE(page.IsOwnObject(150));
    EXPECT_EQ(snapshot[150]->GetWidth(), 150.0f); // history keeps the old object
    EXPECT_EQ(page[150]->GetWidth(), 1000.0f);
    EXPECT_FALSE(page.IsEqual(snapshot));
    for (int i : {0, 149, 151, 299}) // the others are the very same objects
        EXPECT_EQ(page[i], snapshot[i]) << i;

    // A second edit of the page's own copy copies nothing more.
    const PenNode* own = page[150];
    EXPECT_EQ(page.Edit(150), own);

    // An edited object equal to its old self compares equal.
    page.Edit(150)->SetWidth(150.0f);
    EXPECT_TRUE(page.IsEqual(snapshot));
    EXPECT_EQ(page.Edit(-1), nullptr);
    EXPECT_EQ(page.Edit(300), nullptr);
}

TEST(PenNodeList, TheStampChangesWithEveryChangeAndNoRead)
{
    PenNodeList page;
    for (int tag = 0; tag < 200; ++tag)
        page.Append(Tagged(tag));
    // Each change, applied to the list in turn; false where the stamp must stay.
    const std::vector<std::pair<const char*, std::function<bool(PenNodeList&)>>> steps = {
        {"reads", [](PenNodeList& list) {
             int n = 0;
             for (const PenNode* object : list)
                 n += object != nullptr;
             return list[10] == nullptr || !list.IsEqual(list) || n != list.size();
         }},
        {"an edit", [](PenNodeList& list) { return list.Edit(10)->SetWidth(7.0f), true; }},
        {"an edit of the list's own copy", [](PenNodeList& list) { return list.Edit(10)->SetWidth(8.0f), true; }},
        {"an edit of a shared copy", [](PenNodeList& list) {
             const PenNodeList snapshot = list;
             list.Edit(20)->SetWidth(9.0f);
             return true;
         }},
        {"EditWhere that picks one", [](PenNodeList& list) {
             list.EditWhere([](const PenNode& o) { return o.GetWidth() == 30.0f; }, [](PenNode& o) { o.SetWidth(31); });
             return true;
         }},
        {"EditWhere that picks none", [](PenNodeList& list) {
             list.EditWhere([](const PenNode&) { return false; }, [](PenNode&) {});
             return false;
         }},
        {"an insert", [](PenNodeList& list) { return list.Insert(5, Tagged(500)), true; }},
        {"an erase", [](PenNodeList& list) { return list.Erase(5), true; }},
        {"an erase out of range", [](PenNodeList& list) { return list.Erase(-1), false; }},
        {"an assignment", [](PenNodeList& list) {
             const PenNodeList other = list;
             list = other;
             return true;
         }},
        {"a move in", [](PenNodeList& list) {
             PenNodeList other = list;
             list = std::move(other);
             return true;
         }},
        {"a clear", [](PenNodeList& list) { return list.Clear(), true; }},
    };
    for (const auto& [what, step] : steps) {
        const uint64_t before = page.Stamp();
        const bool changes = step(page);
        EXPECT_EQ(page.Stamp() != before, changes) << what;
    }
    // Copies never share a stamp with their original, nor does the original change.
    const uint64_t before = page.Stamp();
    const PenNodeList copy = page;
    EXPECT_NE(copy.Stamp(), page.Stamp());
    EXPECT_EQ(page.Stamp(), before);
}

TEST(PenNodeList, EditWhereCopiesOnlyThePickedObjects)
{
    PenNodeList page;
    for (int tag = 0; tag < 100; ++tag)
        page.Append(Tagged(tag));
    const PenNodeList snapshot = page;
    const int edited = page.EditWhere([](const PenNode& o) { return int(o.GetWidth()) % 10 == 0; },
                                      [](PenNode& o) { o.SetState(kStateSelected); });
    EXPECT_EQ(edited, 10);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page[i] == snapshot[i], i % 10 != 0);
        EXPECT_EQ(snapshot[i]->GetState(), kStateNormal);
    }
}

// Random inserts, erases and edits, with copies taken along the way: every copy must still
// hold exactly what the list held when it was taken, in order. From an empty list, and from a
// page whose middle grows by thousands and is then erased to nothing.
TEST(PenNodeList, KeepsOrderAndEveryOlderCopyThroughRandomEdits)
{
    struct Phase {
        int steps;
        int inserts; // in 100 steps, the first tenth of them appends
        int erases;  // in 100 steps; the rest are edits
    };
    struct Case {
        int appended;
        std::vector<Phase> phases;
    };
    const Case cases[] = {
        {0, {{4000, 50, 30}}},
        {2000, {{6000, 90, 0}, {8000, 0, 95}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appended);
        std::mt19937 random(11);
        PenNodeList list;
        std::vector<int> model;
        std::vector<std::pair<PenNodeList, std::vector<int>>> copies;
        int nextTag = 0;
        for (; nextTag < c.appended; ++nextTag) {
            list.Append(Tagged(nextTag));
            model.push_back(nextTag);
        }
        int step = 0;
        for (const Phase& phase : c.phases)
            for (int i = 0; i < phase.steps; ++i, ++step) {
                const int what = int(random() % 100);
                const int size = int(model.size());
                if (size == 0 || what < phase.inserts) {
                    const int at = what < phase.inserts / 10 ? size : int(random() % uint32_t(size + 1));
                    list.Insert(at, Tagged(nextTag));
                    model.insert(model.begin() + at, nextTag++);
                } else if (what < phase.inserts + phase.erases) {
                    const int at = int(random() % uint32_t(size));
                    list.Erase(at);
                    model.erase(model.begin() + at);
                } else {
                    const int at = int(random() % uint32_t(size));
                    list.Edit(at)->SetWidth(float(nextTag));
                    model[size_t(at)] = nextTag++;
                }
                ASSERT_EQ(list.size(), int(model.size()));
                if (step % 97 == 0)
                    copies.emplace_back(list, model);
            }
        EXPECT_EQ(Tags(list), model);
        for (size_t i = 0; i < copies.size(); ++i)
            ASSERT_EQ(Tags(copies[i].first), copies[i].second) << "copy " << i;

        // Indexing and walking back agree with the walk forward, in copies all along.
        for (size_t i = 0; i < copies.size(); i += 5) {
            const auto& [copy, tags] = copies[i];
            std::vector<int> backwards;
            for (auto it = copy.end(); it != copy.begin();)
                backwards.insert(backwards.begin(), int((*--it)->GetWidth()));
            ASSERT_EQ(backwards, tags);
            for (int i = 0; i < copy.size(); i += 37)
                ASSERT_EQ(int(copy[i]->GetWidth()), tags[size_t(i)]);
            // What was appended to, erased from and edited equals a list built anew.
            PenNodeList rebuilt;
            for (const int tag : tags)
                rebuilt.Append(Tagged(tag));
            ASSERT_TRUE(copy.IsEqual(rebuilt, [](const PenNode& a, const PenNode& b) { return a.GetWidth() == b.GetWidth(); }));
        }
    }
}

// An undo snapshot of a full page costs what changed after it: the page's next stroke and
// edit give the page its own copies of those objects alone, and letting go of the snapshot
// frees only the objects no other list holds.
TEST(PenNodeList, ACopyOfAFullPageSharesAllButWhatChangesAfterIt)
{
    PenNodeList page;
    for (int tag = 0; tag < 10000; ++tag)
        page.Append(Tagged(tag));
    PenNodeList snapshot = page;
    EXPECT_EQ(page.CountOwnObjects(), 0);
    EXPECT_EQ(snapshot.CountOwnObjects(), 0);

    page.Append(Tagged(10000));
    page.Edit(5000)->SetWidth(-1.0f);
    EXPECT_EQ(page.CountOwnObjects(), 2);
    EXPECT_TRUE(page.IsOwnObject(10000));
    EXPECT_TRUE(page.IsOwnObject(5000));
    for (const int i : {0, 4999, 5001, 9999})
        EXPECT_EQ(page[i], snapshot[i]) << i;
    EXPECT_EQ(snapshot.CountOwnObjects(), 1); // the stroke as it was before the edit
    EXPECT_EQ(snapshot[5000]->GetWidth(), 5000.0f);
    EXPECT_FALSE(page.IsEqual(snapshot));

    PageNode::ReleaseObjects(snapshot);
    EXPECT_TRUE(snapshot.empty());
    EXPECT_EQ(page.size(), 10001);
    EXPECT_EQ(page.CountOwnObjects(), 10001);
    EXPECT_EQ(page[5000]->GetWidth(), -1.0f);

    // A list that alone holds thousands frees them on the band threads, and is empty after.
    PageNode::ReleaseObjects(page);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.begin(), page.end());
}

TEST(PenNodeList, OutOfRangeChangesNothing)
{
    PenNodeList list;
    list.Erase(0);
    list.Insert(-5, Tagged(1)); // clamped to the front
    list.Insert(99, Tagged(2)); // and to the end
    list.Insert(0, nullptr);
    list.Erase(7);
    EXPECT_EQ(Tags(list), (std::vector<int>{1, 2}));
    PenNodeList moved = std::move(list);
    EXPECT_EQ(Tags(moved), (std::vector<int>{1, 2}));
    moved.Clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(moved.IsEqual(PenNodeList()));
}

// What undo needs of a page: a snapshot holds the page's objects without copying them, and
// the page's own operations copy only the objects they change.
TEST(PenNodeList, PageOperationsCopyOnlyWhatTheyChange)
{
    PageNode page;
    for (int i = 0; i < 3; ++i) {
        auto object = std::make_unique<PenNode>();
        object->AddPoint(float(100 + 200 * i), 100.0f, 1, 0);
        object->AddPoint(float(150 + 200 * i), 150.0f, 1, 0);
        page.AddObject(std::move(object));
    }
    PageSnapshot before;
    before.Take(&page);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before.objects[i], page.GetObjects()[i]);

    ASSERT_TRUE(page.SelectAt(325, 125)); // the middle one
    EXPECT_EQ(before.objects[0], page.GetObjects()[0]);
    EXPECT_NE(before.objects[1], page.GetObjects()[1]);
    EXPECT_EQ(before.objects[2], page.GetObjects()[2]);
    EXPECT_EQ(before.objects[1]->GetState(), kStateNormal);
    EXPECT_EQ(page.HitTestHandles(325, 125, 1), kHandleInside);

    PageSnapshot selected;
    selected.Take(&page);
    page.ClearOperationModes();
    page.DeselectAll();
    EXPECT_EQ(selected.objects[0], page.GetObjects()[0]); // untouched by either
    EXPECT_EQ(selected.objects[1]->GetMode(), kHandleInside);
    EXPECT_EQ(selected.objects[1]->GetState(), kStateSelected);
    EXPECT_FALSE(before.IsEqual(&selected));

    selected.RestoreInto(&page);
    EXPECT_EQ(page.GetObjects()[1], selected.objects[1]); // put back as taken, not copied
    EXPECT_EQ(page.CountSelected(), 1);
}

} // namespace
