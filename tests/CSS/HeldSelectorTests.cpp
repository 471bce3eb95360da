// Tests of element selectors held in common: one for each spelling, another held on a change, freed with the last holder.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSHeldSelector.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_HTMLTag.h"

namespace {

int32_t HeldCount()
{
    int32_t count = 0;
    size_t bytes = 0;
    TQZ_CSSSharedRecords<CQZ_CSSHeldSelector::SRecord>::CountRecords(count, bytes);
    return count;
}

CQZ_CSSSimpleSelector Names(const wchar_t* element, const wchar_t* className, const wchar_t* id = nullptr)
{
    CQZ_CSSSimpleSelector selector;
    selector.SetElement(element);
    if (className)
        selector.SetClass(className);
    if (id)
        selector.SetID(id);
    return selector;
}

} // namespace

// Only a selector spelt the same to the letter is held in another's place.
TEST(HeldSelector, EqualSpellingsHoldOneSelector)
{
    struct Case
    {
        const char* mName;
        CQZ_CSSSimpleSelector mSelector;
        bool mSharesTheFirst;
    } cases[] = {
        {"equal", Names(L"held-p", L"Normal"), true},
        {"element spelt otherwise", Names(L"HELD-P", L"Normal"), false},
        {"class spelt otherwise", Names(L"held-p", L"normal"), false},
        {"no class", Names(L"held-p", nullptr), false},
        {"an id", Names(L"held-p", L"Normal", L"x"), false},
    };
    CQZ_CSSHeldSelector kept;
    kept.Set(Names(L"held-p", L"Normal"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_CSSHeldSelector first;
        CQZ_CSSHeldSelector second;
        first.Set(c.mSelector);
        second.Set(c.mSelector);
        EXPECT_EQ(c.mSharesTheFirst, &first.Get() == &kept.Get());
        EXPECT_EQ(&first.Get(), &second.Get()) << "two holds of one spelling";
        EXPECT_TRUE(first.Get().Equals(c.mSelector));
        EXPECT_EQ(c.mSelector.GetClass(), first.Get().GetClass()) << "the class as written";
    }
}

TEST(HeldSelector, AChangeHoldsAnotherAndTheLastHolderFreesIt)
{
    const int32_t before = HeldCount();
    {
        auto first = std::make_unique<CQZ_CSSHeldSelector>();
        first->Set(Names(L"held-div", L"a"));
        CQZ_CSSHeldSelector copy(*first);
        CQZ_CSSHeldSelector assigned;
        assigned = copy;
        assigned = assigned;
        EXPECT_EQ(&first->Get(), &assigned.Get());
        EXPECT_EQ(before + 1, HeldCount());

        copy.Set(Names(L"held-div", L"b"));
        EXPECT_EQ(CQZ_String(L"a"), first->Get().GetClass()) << "the others keep theirs";
        EXPECT_EQ(CQZ_String(L"b"), copy.Get().GetClass());
        EXPECT_EQ(before + 2, HeldCount());
        first.reset();
        EXPECT_EQ(before + 2, HeldCount()) << "the assigned holder still holds it";
        assigned.Set(CQZ_CSSSimpleSelector());
        EXPECT_TRUE(assigned.Get().IsEmpty()) << "an unnamed selector holds nothing";
        EXPECT_EQ(before + 1, HeldCount());
    }
    EXPECT_EQ(before, HeldCount());
}

// Styles of tags spelt alike hold one selector; a style's own change reaches no other.
TEST(HeldSelector, ElementStylesOfOneSpellingShareItTillOneChanges)
{
    CQZ_HTMLTag tag(L"held-pre");
    tag.SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"code");
    CQZ_CSSElementStyle first;
    CQZ_CSSElementStyle second;
    first.SetSelectorFromElement(&tag);
    second.SetSelectorFromElement(&tag);
    EXPECT_EQ(&first.GetSimpleSelector(), &second.GetSimpleSelector());
    EXPECT_EQ(first.GetPathStep(), second.GetPathStep());
    CQZ_CSSElementStyle copy(first);
    EXPECT_EQ(&first.GetSimpleSelector(), &copy.GetSimpleSelector());

    second.SetSelectorNames(L"held-prefix");
    EXPECT_EQ(CQZ_String(L"held-pre"), first.GetSimpleSelector().GetElement());
    EXPECT_EQ(CQZ_String(L"code"), first.GetSimpleSelector().GetClass());
    EXPECT_EQ(CQZ_String(L"held-prefix"), second.GetSimpleSelector().GetElement());
    EXPECT_TRUE(second.GetSimpleSelector().GetClass().IsEmpty()) << "names set anew drop the class";
    first.SetSelectorFromElement(nullptr);
    EXPECT_EQ(CQZ_String(L"held-pre"), first.GetSimpleSelector().GetElement()) << "the element name stays";
    EXPECT_TRUE(first.GetSimpleSelector().GetClass().IsEmpty());
    EXPECT_EQ(CQZ_String(L"code"), copy.GetSimpleSelector().GetClass());
}
