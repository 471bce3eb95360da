// Helpers of the property class tests: a declaration's answers against its row of the property table, and tables of validation cases.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSValue.h"
#include "TestSupport.h"

// Every trait the row gives, the group included, and no other.
inline void QZ_ExpectTraitsOfRow(const CQZ_CSSProperty& property, const QZ_CSSPropertyRow& row)
{
    // The row is the expected side throughout, so a property that differs from its row in any
    // answer below fails here.
    EXPECT_EQ(row.mID, property.GetID());
    EXPECT_EQ(CQZ_String(row.mName), property.GetName());
    EXPECT_EQ(row.mInherited, property.IsInherited());
    EXPECT_EQ(row.Has(kCSSTraitRuleAttribute), property.IsRuleAttribute());
    EXPECT_EQ(row.Has(kCSSTraitExtension), property.IsExtension());
    EXPECT_EQ(row.Has(kCSSTraitPageFlow), property.IsPageFlowProperty());
    EXPECT_EQ(row.Has(kCSSTraitFrameProperty), property.IsFrameProperty());
    EXPECT_EQ(row.Has(kCSSTraitInheritedByCells), property.IsInheritedByCells());
    // Needs both conditions: a row that is not inherited must answer false even without the trait
    // that rules out inline elements.
    EXPECT_EQ(row.mInherited && !row.Has(kCSSTraitNotInheritedByInline), property.IsInheritedByInline());
    // This trait and the next three are stated in the negative, so a row that lacks them expects
    // true.
    EXPECT_EQ(!row.Has(kCSSTraitNotInheritedFromColumn), property.IsInheritedFromColumn());
    EXPECT_EQ(!row.Has(kCSSTraitNotKeptOnSplit), property.IsKeptOnSplit());
    EXPECT_EQ(!row.Has(kCSSTraitNotApplicable), property.IsApplicable());
    EXPECT_EQ(!row.Has(kCSSTraitNoLayoutEffect), property.AffectsLayout());
    EXPECT_EQ(row.Has(kCSSTraitICFPassTwo) ? 2 : 1, property.GetICFPass());
    // A row has one group, so at most one of these five answers may be true.
    EXPECT_EQ(row.mGroup == kCSSGroupColor, property.IsInColorGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupBox, property.IsInBoxGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupTable, property.IsInTableGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupText, property.IsInTextGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupLayout, property.IsInLayoutGroup());
    EXPECT_FALSE(property.IsReservedTrait());
}

// One declaration's validation: its answer and the messages it wrote, without line headers.
struct CQZ_TestValidationCase
{
    const wchar_t* mName;
    std::initializer_list<const wchar_t*> mValues;
    bool mValid;
    // Compared with the whole text written, so a case that expects no message needs L"" here, not
    // only mValid.
    const wchar_t* mMessage;
};

// Taking the array by reference lets N be deduced, so callers pass the table without a count.
template <size_t N>
void QZ_ExpectValidation(const CQZ_TestValidationCase (&cases)[N])
{
    for (const CQZ_TestValidationCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        // A new collector for each case keeps messages from running into the next one.
        CQZ_TestMessages messages;
        messages.Get().mWantLineHeaders = false;
        // The declaration starts without values and gets them one by one, in the order listed.
        auto property = QZ_TestDeclaration(c.mName, {});
        for (const wchar_t* value : c.mValues)
            property->AddValue(new CQZ_CSSValue(value));
        EXPECT_EQ(c.mValid, property->Validate(messages.Get()));
        EXPECT_EQ(CQZ_String(c.mMessage), messages.GetText());
    }
}
