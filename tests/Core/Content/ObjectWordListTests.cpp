// Tests of the owned list in one word (a block's children): held to a plain array through runs of edits, in each
// of its forms (none, one element in the word, a block), and deleting exactly the elements it still holds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "QZ_ObjectWordList.h"
#include "QZ_Content.h"

namespace {

// Each edit is made both on the word list and on a plain vector, and the two are then compared
// element by element. Children that leave the list go into a separate vector, because the list
// gives them up without deleting them. This counter, raised by the destructor of CountedContent,
// shows who deleted what; it is shared by the tests, so a test sets it to zero before it relies on
// it.
int gDeleted = 0;

class CountedContent : public CQZ_Content
{
public:
    ~CountedContent() override { ++gDeleted; }
};

// A failed ASSERT leaves only this function, not the calling test. Comparing the sizes first keeps
// the loop from reading past the end of the model.
void ExpectHolds(const TQZ_ObjectWordList<CQZ_Content>& list, const std::vector<CQZ_Content*>& model)
{
    ASSERT_EQ(static_cast<int32_t>(model.size()), list.GetSize());
    EXPECT_GE(list.GetCapacity(), list.GetSize());
    for (int32_t i = 0; i < list.GetSize(); ++i)
        ASSERT_EQ(model[i], list.GetAt(i)) << "child " << i;
}

// Applies every edit to list and model in step, so indexes must be valid for both.
struct Fixture
{
    TQZ_ObjectWordList<CQZ_Content> list;
    std::vector<CQZ_Content*> model;
    std::vector<CQZ_Content*> taken; // removed from the list: the test deletes them

    void Insert(int32_t index)
    {
        CQZ_Content* child = new CountedContent;
        list.InsertOneAt(index, child);
        model.insert(model.begin() + index, child);
    }
    void Remove(int32_t index, int32_t count)
    {
        list.RemoveAt(index, count);
        // The pointers are saved before the erase below, as the model is the last place that holds
        // them.
        taken.insert(taken.end(), model.begin() + index, model.begin() + index + count);
        model.erase(model.begin() + index, model.begin() + index + count);
    }
    void Replace(int32_t index)
    {
        CQZ_Content* child = new CountedContent;
        list.SetAt(index, child);
        // The model still has the old child at this point; it must be taken over before the slot
        // is overwritten.
        taken.push_back(model[index]);
        model[index] = child;
    }
};

} // namespace

TEST(ObjectWordList, HoldsWhatAPlainArrayHoldsThroughRunsOfEdits)
{
    struct Case
    {
        const char* mName;
        std::function<void(Fixture&)> mEdit;
    } cases[] = {
        {"appended past several growths", [](Fixture& f) { for (int32_t i = 0; i < 40; ++i) f.Insert(i); }},
        {"inserted at the front and in the middle",
         [](Fixture& f) {
             for (int32_t i = 0; i < 9; ++i)
                 f.Insert(0);
             f.Insert(4);
             f.Insert(5);
         }},
        {"removed down to one, to none, and grown again",
         [](Fixture& f) {
             for (int32_t i = 0; i < 5; ++i)
                 f.Insert(i);
             // Five children shrink to two, then one, then none, before the list grows again from
             // empty.
             f.Remove(1, 3);
             f.Remove(0, 1);
             f.Remove(0, 1);
             f.Insert(0);
             f.Insert(0);
         }},
        {"the one child taken out and another put in",
         [](Fixture& f) {
             f.Insert(0);
             f.Remove(0, 1);
             f.Insert(0);
         }},
        {"replaced in the word and in a block",
         [](Fixture& f) {
             f.Insert(0);
             // The first replacement meets a single child, the second the middle one of three, so
             // both forms of storage are covered.
             f.Replace(0);
             f.Insert(1);
             f.Insert(2);
             f.Replace(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        gDeleted = 0;
        // Declared outside the inner block because it is needed after the fixture, and the list
        // with it, is gone.
        int32_t listed = 0;
        {
            Fixture f;
            c.mEdit(f);
            ExpectHolds(f.list, f.model);
            EXPECT_EQ(0, gDeleted) << "removing or replacing deletes nothing";
            listed = static_cast<int32_t>(f.model.size());
            for (CQZ_Content* child : f.taken)
                delete child;
            // Forgets the children deleted by the test, so that the final count comes from the
            // list's destructor alone.
            gDeleted = 0;
        }
        EXPECT_EQ(listed, gDeleted) << "the list deletes the children it holds when it goes";
    }
}

// A parsed block keeps its list at its count: room for exactly its children, one in the word, none for none.
TEST(ObjectWordList, TrimmedToItsCountKeepsTheChildrenAndNoMoreRoom)
{
    for (const int32_t count : {0, 1, 2, 3, 17}) {
        SCOPED_TRACE(count);
        Fixture f;
        // Five children too many are added and removed again, leaving the list with spare room to
        // trim.
        for (int32_t i = 0; i < count + 5; ++i)
            f.Insert(i);
        f.Remove(count, 5);
        f.list.SetCapacity(f.list.GetSize());
        ExpectHolds(f.list, f.model);
        EXPECT_EQ(count, f.list.GetCapacity());
        EXPECT_EQ(count > 1, f.list.GetBlockBytes() > 0) << "one child or none needs no block";
        // With no room left, this insertion has to make the list grow again.
        f.Insert(count);
        ExpectHolds(f.list, f.model);
        for (CQZ_Content* child : f.taken)
            delete child;
    }
}

TEST(ObjectWordList, DeleteAllDeletesEveryChildOnceAndLeavesItEmpty)
{
    // One child and six children cover the word form and the block form.
    for (const int32_t count : {1, 6}) {
        SCOPED_TRACE(count);
        gDeleted = 0;
        TQZ_ObjectWordList<CQZ_Content> list;
        for (int32_t i = 0; i < count; ++i)
            list.Add(new CountedContent);
        list.DeleteAll();
        EXPECT_EQ(count, gDeleted);
        EXPECT_EQ(0, list.GetSize());
        EXPECT_EQ(0, list.GetCapacity());
    }
}
