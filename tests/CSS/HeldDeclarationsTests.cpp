// Tests of the process's copies of declaration lists: one copy for each list spelt alike, held till the last holder lets go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CSSTestSupport.h"
#include "QZ_CSSHeldDeclarations.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"

namespace {

struct SDeclaration
{
    const wchar_t* name;
    const wchar_t* value;
    bool important;
    bool fromAttribute = false;
};

// An owning list made from (name, value, important) rows.
std::unique_ptr<CQZ_CSSPropertyList> ListOf(std::initializer_list<SDeclaration> rows)
{
    auto list = std::make_unique<CQZ_CSSPropertyList>(true);
    for (const SDeclaration& row : rows) {
        list->AddProperty(QZ_TestDeclaration(row.name, {row.value}, row.important).release());
        list->GetProperty(list->GetSize() - 1)->SetFromHTMLAttribute(row.fromAttribute);
    }
    return list;
}

} // namespace

TEST(CSSHeldDeclarations, ListsSpeltAlikeHoldOneCopyAndAnyDifferenceAnother)
{
    const auto base = ListOf({{L"color", L"red", false}, {L"font-family", L"Courier", false}});
    struct Case
    {
        const char* what;
        std::unique_ptr<CQZ_CSSPropertyList> list;
        bool shared;
    };
    Case cases[] = {
        {"the same declarations", ListOf({{L"color", L"red", false}, {L"font-family", L"Courier", false}}), true},
        {"a value of other case", ListOf({{L"color", L"red", false}, {L"font-family", L"courier", false}}), false},
        {"another order", ListOf({{L"font-family", L"Courier", false}, {L"color", L"red", false}}), false},
        {"one important", ListOf({{L"color", L"red", true}, {L"font-family", L"Courier", false}}), false},
        {"one from an HTML attribute", ListOf({{L"color", L"red", false, true}, {L"font-family", L"Courier", false}}), false},
        {"one fewer", ListOf({{L"color", L"red", false}}), false},
    };
    const int32_t before = CQZ_CSSHeldDeclarations::GetCount();
    CQZ_CSSHeldDeclarations first;
    first.HoldCopyOf(*base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_CSSHeldDeclarations other;
        other.HoldCopyOf(*c.list);
        EXPECT_EQ(other.IsSharedWith(first), c.shared);
        EXPECT_EQ(CQZ_CSSHeldDeclarations::GetCount(), before + (c.shared ? 1 : 2));
        ASSERT_EQ(other.Get().GetSize(), c.list->GetSize());
        EXPECT_NE(other.Get().GetProperty(0), c.list->GetProperty(0)) << "a copy, not the given declarations";
    }
    EXPECT_EQ(CQZ_CSSHeldDeclarations::GetCount(), before + 1) << "each other copy went with its holder";
}

TEST(CSSHeldDeclarations, TheCopyOutlivesItsSourceAndGoesWithItsLastHolder)
{
    const int32_t before = CQZ_CSSHeldDeclarations::GetCount();
    auto source = ListOf({{L"color", L"red", false}});
    auto first = std::make_unique<CQZ_CSSHeldDeclarations>();
    first->HoldCopyOf(*source);
    source.reset();
    CQZ_CSSHeldDeclarations copy(*first);
    CQZ_CSSHeldDeclarations assigned;
    assigned = copy;
    assigned = assigned;
    EXPECT_TRUE(copy.IsSharedWith(*first));
    EXPECT_TRUE(assigned.IsSharedWith(*first));

    first.reset();
    copy.Clear();
    EXPECT_EQ(CQZ_CSSHeldDeclarations::GetCount(), before + 1) << "one holder is left";
    ASSERT_EQ(assigned.Get().GetSize(), 1);
    EXPECT_EQ(CQZ_String(assigned.Get().GetProperty(0)->GetName()), CQZ_String(L"color"));

    assigned.HoldCopyOf(CQZ_CSSPropertyList(true));
    EXPECT_EQ(assigned.Get().GetSize(), 0) << "an empty list holds nothing";
    EXPECT_EQ(CQZ_CSSHeldDeclarations::GetCount(), before);
}

TEST(CSSHeldDeclarations, AListHeldInPlaceBecomesTheCopyOrGoesWhenThereIsOne)
{
    const int32_t before = CQZ_CSSHeldDeclarations::GetCount();
    auto first = ListOf({{L"margin-bottom", L"0px", false}});
    const CQZ_CSSProperty* given = first->GetProperty(0);
    CQZ_CSSHeldDeclarations taken;
    taken.HoldInPlaceOf(*first);
    EXPECT_EQ(first->GetSize(), 0) << "the list is left empty";
    ASSERT_EQ(taken.Get().GetSize(), 1);
    EXPECT_EQ(taken.Get().GetProperty(0), given) << "the first list's declarations are the copy";

    auto second = ListOf({{L"margin-bottom", L"0px", false}});
    CQZ_CSSHeldDeclarations found;
    found.HoldInPlaceOf(*second);
    EXPECT_EQ(second->GetSize(), 0);
    EXPECT_TRUE(found.IsSharedWith(taken));
    EXPECT_EQ(CQZ_CSSHeldDeclarations::GetCount(), before + 1);
}
