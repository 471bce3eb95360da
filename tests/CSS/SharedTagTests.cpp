// Tests of tags held in common: copied on the first change, freed with the last holder, and kept once for each spelling by a parse's table.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "QZ_HTMLTag.h"
#include "QZ_SharedTag.h"
#include "QZ_SharedTagTable.h"

namespace {

int gDeletedTags = 0;

class CountedTag : public CQZ_HTMLTag
{
public:
    using CQZ_HTMLTag::CQZ_HTMLTag;
    ~CountedTag() override { ++gDeletedTags; }
};

CQZ_HTMLTag* ClassTag(const wchar_t* name, const wchar_t* className)
{
    auto* tag = new CQZ_HTMLTag(name);
    if (className)
        tag->SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
    return tag;
}

} // namespace

TEST(SharedTag, ACopyHoldsTheSameTagUntilEitherChangesIt)
{
    CQZ_SharedTag first(ClassTag(L"p", L"Normal"));
    CQZ_SharedTag second(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_TRUE(first.IsShared());

    second.Edit()->SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"Item");
    EXPECT_NE(first.Get(), second.Get()) << "the changer gets a copy";
    EXPECT_STREQ(L"Normal", first->GetAttributeText(CQZ_HTMLTag::kClassAttribute));
    EXPECT_STREQ(L"Item", second->GetAttributeText(CQZ_HTMLTag::kClassAttribute));
    EXPECT_FALSE(first.IsShared());
    const CQZ_HTMLTag* own = first.Get();
    EXPECT_EQ(own, first.Edit()) << "a tag nobody else holds is changed where it is";

    CQZ_SharedTag assigned;
    assigned = first;
    assigned = assigned;
    EXPECT_EQ(own, assigned.Get());
    EXPECT_TRUE(first.IsShared());
}

TEST(SharedTag, TheLastHolderFreesTheTag)
{
    gDeletedTags = 0;
    {
        CQZ_SharedTag first(new CountedTag(L"code"));
        {
            CQZ_SharedTag second(first);
            first.Reset();
            EXPECT_EQ(0, gDeletedTags) << "the other still holds it";
            CQZ_SharedTag third;
            third = second;
        }
        EXPECT_EQ(1, gDeletedTags);
        first.Reset(new CountedTag(L"b"));
    }
    EXPECT_EQ(2, gDeletedTags);
}

// A move hands the hold over: the tag is held once still, and freed once.
TEST(SharedTag, AMoveHandsTheHoldOver)
{
    gDeletedTags = 0;
    {
        CQZ_SharedTag first(new CountedTag(L"code"));
        const CQZ_HTMLTag* tag = first.Get();
        CQZ_SharedTag second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(tag, second.Get());
        EXPECT_FALSE(second.IsShared());
        CQZ_SharedTag third(new CountedTag(L"b"));
        third = std::move(second);
        EXPECT_EQ(1, gDeletedTags) << "the tag the move replaced";
        EXPECT_EQ(tag, third.Get());
        EXPECT_FALSE(third.IsShared());
        CQZ_SharedTag& same = third;
        third = std::move(same);
        EXPECT_EQ(tag, third.Get()) << "a move onto itself keeps the tag";
    }
    EXPECT_EQ(2, gDeletedTags);
}

// Only a tag that would be written the same is given out in another's place.
TEST(SharedTagTable, EqualCommonTagsAreKeptOnceAndEveryOtherKeepsItsOwn)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mTag;
        const wchar_t* mClass;
        const wchar_t* mOther; // a second attribute, which makes the tag uncommon
        bool mSharesTheFirst;
    } cases[] = {
        {"equal", L"p", L"Normal", nullptr, true},
        {"name spelt otherwise", L"P", L"Normal", nullptr, false},
        {"class spelt otherwise", L"p", L"normal", nullptr, false},
        {"no class", L"p", nullptr, nullptr, false},
        {"another attribute", L"p", L"Normal", L"id", false},
    };
    CQZ_SharedTagTable table;
    CQZ_SharedTag kept(ClassTag(L"p", L"Normal"));
    table.Share(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::vector<CQZ_SharedTag> offered;
        for (int i = 0; i < 2; ++i) {
            CQZ_HTMLTag* tag = ClassTag(c.mTag, c.mClass);
            if (c.mOther)
                tag->SetAttributeText(c.mOther, L"x");
            offered.emplace_back(tag);
            table.Share(offered.back());
        }
        EXPECT_EQ(c.mSharesTheFirst, offered[0].Get() == kept.Get());
        EXPECT_EQ(c.mOther == nullptr, offered[0].Get() == offered[1].Get()) << "two offers of one common spelling";
        // Asked before a tag is built, by the texts it would hold.
        if (!c.mOther) {
            const CQZ_String className(c.mClass ? c.mClass : L"");
            const CQZ_String classAttribute(CQZ_HTMLTag::kClassAttribute);
            const CQZ_SharedTag found = table.Find(CQZ_String(c.mTag), c.mClass ? &classAttribute : nullptr,
                                                   c.mClass ? &className : nullptr);
            EXPECT_EQ(offered[0].Get(), found.Get());
        }
    }
    EXPECT_EQ(4, table.GetCount()) << "p.Normal, P.Normal, p.normal and p";
    EXPECT_FALSE(table.Find(CQZ_String(L"q"), nullptr, nullptr));
}
