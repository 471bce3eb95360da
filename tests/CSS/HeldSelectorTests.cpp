// Tests of element selectors held in common: one for each spelling, another held on a change, freed with the last holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSHeldSelector.h"
#include "QZ_CSSHeldSelectorCache.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_SharedTexts.h"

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

// While a parse's cache is the thread's, an element spelt with the very texts of one met before holds
// that one's selector; other letters, and texts met after those it held went, get their own spelling.
TEST(HeldSelector, AParseCacheAnswersOnlyTheTextsItMet)
{
    EXPECT_EQ(nullptr, CQZ_CSSHeldSelectorCache::GetCurrent());
    CQZ_CSSHeldSelectorCache cache;
    EXPECT_EQ(&cache, CQZ_CSSHeldSelectorCache::GetCurrent());
    CQZ_CSSHeldSelectorCache* elsewhere = &cache;
    std::thread([&] { elsewhere = CQZ_CSSHeldSelectorCache::GetCurrent(); }).join();
    EXPECT_EQ(nullptr, elsewhere) << "another thread has none";

    CQZ_SharedTexts texts; // as a parse shares its tags' texts
    struct Case
    {
        const char* mName;
        const wchar_t* mElement;
        const wchar_t* mClass;
        const wchar_t* mID;
    } cases[] = {
        {"name alone", L"held-span", nullptr, nullptr},
        {"with a class", L"held-span", L"pre", nullptr},
        {"class spelt otherwise", L"held-span", L"Pre", nullptr},
        {"name spelt otherwise", L"HELD-SPAN", L"pre", nullptr},
        {"with an id", L"held-span", L"pre", L"i1"},
        {"another id", L"held-span", L"pre", L"i2"},
        {"an id alone", L"held-span", nullptr, L"i1"},
    };
    auto tagOf = [&](const Case& c) {
        auto tag = std::make_unique<CQZ_HTMLTag>(texts.Share(c.mElement));
        if (c.mClass)
            tag->ReplaceAttributeText(texts.Share(CQZ_HTMLTag::kClassAttribute), texts.Share(c.mClass));
        if (c.mID)
            tag->ReplaceAttributeText(texts.Share(CQZ_HTMLTag::kIDAttribute), texts.Share(c.mID));
        return tag;
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.mName) + (round ? " (met before)" : ""));
            CQZ_CSSElementStyle style;
            CQZ_CSSElementStyle other;
            style.SetSelectorFromElement(tagOf(c).get());
            other.SetSelectorFromElement(tagOf(c).get());
            const CQZ_CSSSimpleSelector& selector = style.GetSimpleSelector();
            EXPECT_EQ(CQZ_String(c.mElement), selector.GetElement());
            EXPECT_EQ(CQZ_String(c.mClass ? c.mClass : L""), selector.GetClass());
            EXPECT_EQ(CQZ_String(c.mID ? c.mID : L""), selector.GetID());
            EXPECT_EQ(&selector, &other.GetSimpleSelector());
        }
    }

    // More spellings than the cache has places: those that meet in one place take turns.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 600; ++i) {
            const std::wstring name = std::to_wstring(i);
            const Case c{"many", L"held-span", i % 2 ? name.c_str() : nullptr, i % 2 ? nullptr : name.c_str()};
            CQZ_CSSElementStyle style;
            style.SetSelectorFromElement(tagOf(c).get());
            const CQZ_String& answered = i % 2 ? style.GetSimpleSelector().GetClass() : style.GetSimpleSelector().GetID();
            ASSERT_EQ(CQZ_String(name.c_str()), answered) << "spelling " << i << " in round " << round;
        }
    }

    // Names alone, as a kind's default name is set, found by their letters: more than the places for them.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 40; ++i) {
            const std::wstring name = (i % 2 ? L"held-p" : L"HELD-P") + std::to_wstring(i / 2);
            CQZ_CSSElementStyle style;
            CQZ_CSSElementStyle other;
            style.SetSelectorNames(name.c_str());
            other.SetSelectorNames(name.c_str());
            ASSERT_EQ(CQZ_String(name.c_str()), style.GetSimpleSelector().GetElement()) << "round " << round;
            EXPECT_TRUE(style.GetSimpleSelector().GetClass().IsEmpty());
            EXPECT_EQ(&style.GetSimpleSelector(), &other.GetSimpleSelector());
        }
    }

    // A class text of the tag's own, let go with it: the next tag's may come to lie in the same block.
    const wchar_t* const ownClasses[] = {L"a-class-text-long-enough-to-have-its-own-size",
                                         L"another-text-long-enough-to-have-its-own-size"};
    for (int i = 0; i < 8; ++i) {
        const wchar_t* className = ownClasses[i % 2];
        SCOPED_TRACE(testing::Message() << className);
        CQZ_HTMLTag tag(texts.Share(L"held-div"));
        tag.SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
        CQZ_CSSElementStyle style;
        style.SetSelectorFromElement(&tag);
        EXPECT_EQ(CQZ_String(className), style.GetSimpleSelector().GetClass());
    }

    {
        CQZ_CSSHeldSelectorCache inner;
        EXPECT_EQ(&inner, CQZ_CSSHeldSelectorCache::GetCurrent());
    }
    EXPECT_EQ(&cache, CQZ_CSSHeldSelectorCache::GetCurrent()) << "the displaced cache is the thread's again";
}

// As the pool batches one thread's blocks at a time, one thread has parse caches at a time: a parse on
// another thread meanwhile does without, and leaves the first thread's cache current.
TEST(HeldSelector, OneThreadAtATimeHasParseCaches)
{
    CQZ_CSSHeldSelectorCache* theirs = nullptr;
    {
        CQZ_CSSHeldSelectorCache ours;
        std::thread([&] {
            CQZ_CSSHeldSelectorCache cache;
            theirs = CQZ_CSSHeldSelectorCache::GetCurrent();
        }).join();
        EXPECT_EQ(nullptr, theirs) << "another thread's parse meanwhile";
        EXPECT_EQ(&ours, CQZ_CSSHeldSelectorCache::GetCurrent()) << "ours is current still";
    }
    EXPECT_EQ(nullptr, CQZ_CSSHeldSelectorCache::GetCurrent());
    bool current = false;
    std::thread([&] {
        CQZ_CSSHeldSelectorCache cache;
        current = CQZ_CSSHeldSelectorCache::GetCurrent() == &cache;
    }).join();
    EXPECT_TRUE(current) << "once ours went, another thread's parse has its own";
}

// A page's ids are mostly spelt once, each a selector of its own: the selector made for a tag holds
// the tag's texts, not copies of them.
TEST(HeldSelector, ASelectorMadeForATagSharesItsTexts)
{
    CQZ_CSSHeldSelectorCache cache;
    CQZ_HTMLTag tag(L"held-section");
    tag.SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"held-part");
    tag.SetAttributeText(CQZ_HTMLTag::kIDAttribute, L"held-id-spelt-once");
    CQZ_CSSElementStyle style;
    style.SetSelectorFromElement(&tag);
    const CQZ_CSSSimpleSelector& selector = style.GetSimpleSelector();
    EXPECT_EQ(tag.GetName().GetText(), selector.GetElement().GetText());
    EXPECT_EQ(tag.GetAttributeTextAt(0).GetText(), selector.GetClass().GetText());
    EXPECT_EQ(tag.GetAttributeTextAt(1).GetText(), selector.GetID().GetText());
}
