// Tests of the select option: value, selected flag, the cached shape and its copies.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_SelectOption.h"
#include "TestSupport.h"

namespace {

CQZ_HTMLTag* OptionTag(const wchar_t* name, const wchar_t* value)
{
    auto* tag = new CQZ_HTMLTag(L"option");
    tag->SetAttributeText(name, value);
    return tag;
}

TEST(SelectOptionTest, ValueFallsBackToTheTextAndSelectedReadsAsHTMLWritesIt)
{
    CQZ_SelectOption option;
    option.AppendChar(L'X');
    CQZ_String value;
    option.GetValue(value);
    EXPECT_EQ(value, CQZ_String(L"X"));
    EXPECT_EQ(option.GetTag().GetName(), CQZ_String(L"option")) << "made on first use";

    struct Case
    {
        const wchar_t* selected; // null: no attribute
        bool expected;
    } cases[] = {{nullptr, false}, {L"", true}, {L"selected", true}, {L"SELECTED", true}, {L"yes", true}, {L"no", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected ? QZ_TestNarrow(c.selected) : std::string("absent"));
        option.SetTag(c.selected ? OptionTag(L"selected", c.selected) : new CQZ_HTMLTag(L"option"));
        EXPECT_EQ(option.IsSelected(), c.expected);
    }
    option.SetSelected(false);
    EXPECT_FALSE(option.GetTag().HasAttribute(L"selected"));
    option.SetSelected(true);
    EXPECT_TRUE(option.IsSelected());
}

TEST(SelectOptionTest, ShapeIsParsedOnceUntilTheTagChanges)
{
    CQZ_DocumentContext context;
    CQZ_SelectOption option;
    EXPECT_FALSE(option.HasShape());
    EXPECT_EQ(option.GetShape(&context), nullptr);

    option.SetTag(OptionTag(L"shape", L"rect 0 0 10 10"));
    ASSERT_TRUE(option.HasShape());
    CQZ_ImageMapShape* shape = option.GetShape(&context);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetKind(), CQZ_ImageMapShape::kRect);
    EXPECT_EQ(option.GetShape(&context), shape) << "kept once parsed";

    std::unique_ptr<CQZ_SelectOption> copy(option.Clone());
    ASSERT_NE(copy->GetShape(&context), nullptr);
    EXPECT_NE(copy->GetShape(&context), shape) << "the copy owns its own shape";

    option.SetTag(OptionTag(L"shape", L"circle 5 5 5"));
    ASSERT_NE(option.GetShape(&context), nullptr);
    EXPECT_EQ(option.GetShape(&context)->GetKind(), CQZ_ImageMapShape::kCircle);
}

} // namespace
