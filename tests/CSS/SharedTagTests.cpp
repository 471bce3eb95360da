// Tests of tags held in common: copied on the first change, freed with the last holder, and kept once for each spelling by a parse's table.
#include <gtest/gtest.h>

#include <string>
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

    std::vector<CQZ_SharedTag> capitals;
    for (int i = 0; i < 2; ++i) {
        auto* tag = new CQZ_HTMLTag(L"p");
        tag->SetAttributeText(L"CLASS", L"Normal");
        capitals.emplace_back(tag);
        table.Share(capitals.back());
    }
    EXPECT_EQ(capitals[0].Get(), capitals[1].Get()) << "a class named in capitals is common too";
    EXPECT_NE(kept.Get(), capitals[0].Get()) << "written otherwise than the kept one";
    const CQZ_String normal(L"Normal");
    const CQZ_String lower(CQZ_HTMLTag::kClassAttribute);
    const CQZ_String upper(L"CLASS");
    EXPECT_EQ(kept.Get(), table.Find(CQZ_String(L"p"), &lower, &normal).Get());
    EXPECT_EQ(capitals[0].Get(), table.Find(CQZ_String(L"p"), &upper, &normal).Get()) << "each found by its own spelling";
}

// A run's tag of any attributes is kept by its whole spelling as written: names, order and texts; a tag
// with a shape keeps its own (its line goes into the shape's messages), and so does one with an id.
TEST(SharedTagTable, RunTagsSpeltAlikeAreKeptOnceWhateverTheirAttributes)
{
    struct SAttributeText
    {
        const wchar_t* mName;
        const wchar_t* mText;
    };
    struct Case
    {
        const char* mName;
        const wchar_t* mTag;
        std::vector<SAttributeText> mAttributes;
        bool mSharesTheFirst;
    } cases[] = {
        {"equal", L"a", {{L"href", L"#one"}, {L"class", L"type"}}, true},
        {"another target", L"a", {{L"href", L"#two"}, {L"class", L"type"}}, false},
        {"another order", L"a", {{L"class", L"type"}, {L"href", L"#one"}}, false},
        {"name spelt otherwise", L"A", {{L"href", L"#one"}, {L"class", L"type"}}, false},
        {"attribute spelt otherwise", L"a", {{L"HREF", L"#one"}, {L"class", L"type"}}, false},
        {"one attribute fewer", L"a", {{L"href", L"#one"}}, false},
    };
    auto make = [](const wchar_t* name, const std::vector<SAttributeText>& attributes) {
        auto* tag = new CQZ_HTMLTag(name);
        for (const SAttributeText& attribute : attributes)
            tag->SetAttributeText(attribute.mName, attribute.mText);
        return tag;
    };
    CQZ_SharedTagTable table;
    CQZ_SharedTag kept(make(L"a", cases[0].mAttributes));
    table.ShareRunTag(kept);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::vector<CQZ_SharedTag> offered;
        for (int i = 0; i < 2; ++i) {
            offered.emplace_back(make(c.mTag, c.mAttributes));
            table.ShareRunTag(offered.back());
        }
        EXPECT_EQ(c.mSharesTheFirst, offered[0].Get() == kept.Get());
        EXPECT_EQ(offered[0].Get(), offered[1].Get()) << "two offers of one spelling";
    }

    // A shape or an id, named in any case, keeps the tag its own.
    for (const wchar_t* own : {L"shape", L"SHAPE", L"id", L"Id"}) {
        SCOPED_TRACE(testing::Message() << "with " << own);
        std::vector<CQZ_SharedTag> offered;
        for (int i = 0; i < 2; ++i) {
            offered.emplace_back(make(L"a", {{L"href", L"#one"}, {own, L"x"}}));
            table.ShareRunTag(offered.back());
        }
        EXPECT_NE(offered[0].Get(), offered[1].Get());
    }

    CQZ_SharedTag code(new CQZ_HTMLTag(L"code"));
    CQZ_SharedTag same(new CQZ_HTMLTag(L"code"));
    table.ShareRunTag(code);
    table.ShareRunTag(same);
    EXPECT_EQ(code.Get(), same.Get()) << "a common tag as Share keeps it";
    EXPECT_EQ(7, table.GetCount()) << "the six links spelt otherwise than with a shape or an id, and the code";
}

// A page's links are mostly spelt once: thousands of spellings, kept through the table's growth, each
// found again by an equal tag; when the parse ends the table lets go, and its tags are their holders' alone.
// The kept tags were read whole, as the parser hands them on, their targets held in 8 bits; the tags
// offered again were not, and find them all the same.
TEST(SharedTagTable, ThousandsOfRunSpellingsAreFoundAgainAndLetGoAtTheEnd)
{
    auto link = [](int i, bool readWhole = false) {
        auto* tag = new CQZ_HTMLTag(L"a");
        tag->SetAttributeText(L"href", (L"library/page" + std::to_wstring(i) + L".html#section").c_str());
        tag->SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"reference internal");
        if (readWhole)
            tag->FitAttributes();
        return tag;
    };
    constexpr int kLinks = 3000;
    CQZ_SharedTagTable table;
    std::vector<CQZ_SharedTag> first;
    for (int i = 0; i < kLinks; ++i) {
        first.emplace_back(link(i, true));
        table.ShareRunTag(first.back());
    }
    int foundAgain = 0;
    for (int i = 0; i < kLinks; ++i) {
        CQZ_SharedTag again(link(i));
        table.ShareRunTag(again);
        foundAgain += again.Get() == first[i].Get() ? 1 : 0;
    }
    EXPECT_EQ(kLinks, foundAgain);

    table.LetGoOfTags();
    int shared = 0;
    for (const CQZ_SharedTag& tag : first)
        shared += tag.IsShared() ? 1 : 0;
    EXPECT_EQ(0, shared) << "the table holds none of them";
    CQZ_SharedTag later(link(0));
    table.ShareRunTag(later);
    EXPECT_NE(first[0].Get(), later.Get()) << "a tag offered after is kept anew";
    CQZ_SharedTag laterStill(link(0));
    table.ShareRunTag(laterStill);
    EXPECT_EQ(later.Get(), laterStill.Get());
}
