// Tests of the computed styles' declaration lists: held once for each equal list, shared by copies until changed.
#include <gtest/gtest.h>

#include <memory>

#include "CSSTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSSharedDeclarations.h"

// Lists are equal when they borrow the same declaration objects: a list of another element's
// declaration of equal value must not be read in its place, since that element may go first.
TEST(CSSSharedDeclarations, ListsOfTheSameDeclarationsAreHeldOnceTillTheLastLetsGo)
{
    const std::unique_ptr<CQZ_CSSProperty> color = QZ_TestDeclaration(L"color", {L"red"});
    const std::unique_ptr<CQZ_CSSProperty> indent = QZ_TestDeclaration(L"text-indent", {L"3pt"});
    const std::unique_ptr<CQZ_CSSProperty> equalColor = QZ_TestDeclaration(L"color", {L"red"});
    const int32_t before = QZ_TestHeldCount(CQZ_CSSSharedDeclarations::CountShared);
    {
        auto first = std::make_unique<CQZ_CSSComputedStyle>();
        CQZ_CSSComputedStyle same, equalValues;
        for (CQZ_CSSComputedStyle* style : {first.get(), &same})
            style->AddProperty(color.get());
        equalValues.AddProperty(equalColor.get());
        for (CQZ_CSSComputedStyle* style : {first.get(), &same, &equalValues}) {
            style->AddProperty(indent.get());
            style->ShareDeclarations();
        }
        EXPECT_EQ(&first->GetProperties(), &same.GetProperties());
        EXPECT_NE(&first->GetProperties(), &equalValues.GetProperties());
        EXPECT_EQ(QZ_TestHeldCount(CQZ_CSSSharedDeclarations::CountShared), before + 2);

        first.reset();
        EXPECT_EQ(QZ_TestHeldCount(CQZ_CSSSharedDeclarations::CountShared), before + 2) << "the other holder keeps the list";
        ASSERT_EQ(same.GetProperties().GetSize(), 2);
        EXPECT_EQ(same.GetProperties().GetProperty(0), color.get());
    }
    EXPECT_EQ(QZ_TestHeldCount(CQZ_CSSSharedDeclarations::CountShared), before) << "freed with its last holder";
}

TEST(CSSSharedDeclarations, ACopySharesItsListUntilEitherChangesIt)
{
    const std::unique_ptr<CQZ_CSSProperty> color = QZ_TestDeclaration(L"color", {L"red"});
    const std::unique_ptr<CQZ_CSSProperty> indent = QZ_TestDeclaration(L"text-indent", {L"3pt"});
    struct Case
    {
        const char* mName;
        bool mShared; // the original's list is the process's before the copy
    } cases[] = {{"an own list", false}, {"a shared list", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_CSSComputedStyle original;
        original.AddProperty(color.get());
        if (c.mShared)
            original.ShareDeclarations();
        CQZ_CSSComputedStyle copy(original);
        EXPECT_EQ(&copy.GetProperties(), &original.GetProperties());

        copy.AddProperty(indent.get());
        EXPECT_EQ(copy.GetProperties().GetSize(), 2);
        EXPECT_EQ(original.GetProperties().GetSize(), 1) << "the change is the copy's alone";
        original.Reverse();
        original.Clear();
        EXPECT_EQ(copy.GetProperties().GetSize(), 2) << "and the original's its own";
        EXPECT_EQ(copy.GetProperties().GetProperty(1), indent.get());
    }
}
