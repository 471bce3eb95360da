// Helpers of the property class tests: each class against its row of the property table, and tables of validation cases.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSValue.h"
#include "TestSupport.h"

// The object is of exactly the class and derives from the base the table names.
template <typename Class, typename Base>
bool QZ_TestIsClass(const CQZ_CSSProperty& property)
{
    return typeid(property) == typeid(Class) && std::is_base_of<Base, Class>::value;
}

struct CQZ_TestClassCase
{
    const wchar_t* mName;
    const wchar_t* mClassName;
    const wchar_t* mBaseClassName; // null when the class derives from CQZ_CSSProperty
    bool (*mIsClass)(const CQZ_CSSProperty& property);
};

// Every trait the row gives, the group included, and no other.
inline void QZ_ExpectTraitsOfRow(const CQZ_CSSProperty& property, const QZ_CSSPropertyRow& row)
{
    EXPECT_EQ(row.mID, property.GetID());
    EXPECT_EQ(CQZ_String(row.mName), property.GetName());
    EXPECT_EQ(row.mInherited, property.IsInherited());
    EXPECT_EQ(row.Has(kCSSTraitRuleAttribute), property.IsRuleAttribute());
    EXPECT_EQ(row.Has(kCSSTraitExtension), property.IsExtension());
    EXPECT_EQ(row.Has(kCSSTraitPageFlow), property.IsPageFlowProperty());
    EXPECT_EQ(row.Has(kCSSTraitFrameProperty), property.IsFrameProperty());
    EXPECT_EQ(row.Has(kCSSTraitInheritedByCells), property.IsInheritedByCells());
    EXPECT_EQ(row.mInherited && !row.Has(kCSSTraitNotInheritedByInline), property.IsInheritedByInline());
    EXPECT_EQ(!row.Has(kCSSTraitNotInheritedFromColumn), property.IsInheritedFromColumn());
    EXPECT_EQ(!row.Has(kCSSTraitNotKeptOnSplit), property.IsKeptOnSplit());
    EXPECT_EQ(!row.Has(kCSSTraitNotApplicable), property.IsApplicable());
    EXPECT_EQ(!row.Has(kCSSTraitNoLayoutEffect), property.AffectsLayout());
    EXPECT_EQ(row.Has(kCSSTraitICFPassTwo) ? 2 : 1, property.GetICFPass());
    EXPECT_EQ(row.mGroup == kCSSGroupColor, property.IsInColorGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupBox, property.IsInBoxGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupTable, property.IsInTableGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupText, property.IsInTextGroup());
    EXPECT_EQ(row.mGroup == kCSSGroupLayout, property.IsInLayoutGroup());
    EXPECT_FALSE(property.IsReservedTrait());
}

// Each name is made by the factory as the class its row names, with the row's traits, and its
// clones keep the class.
template <size_t N>
void QZ_ExpectClassesOfTheirRows(const CQZ_TestClassCase (&cases)[N])
{
    for (const CQZ_TestClassCase& testCase : cases) {
        SCOPED_TRACE(QZ_TestNarrow(testCase.mName));
        const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByName(testCase.mName);
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(row->mClassName, testCase.mClassName);
        EXPECT_STREQ(row->mBaseClassName, testCase.mBaseClassName);
        std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(testCase.mName, CQZ_URL()));
        ASSERT_NE(nullptr, property);
        EXPECT_TRUE(testCase.mIsClass(*property));
        QZ_ExpectTraitsOfRow(*property, *row);
        std::unique_ptr<CQZ_CSSProperty> copy(property->Clone());
        EXPECT_TRUE(testCase.mIsClass(*copy));
    }
}

// One declaration's validation: its answer and the messages it wrote, without line headers.
struct CQZ_TestValidationCase
{
    const wchar_t* mName;
    std::initializer_list<const wchar_t*> mValues;
    bool mValid;
    const wchar_t* mMessage;
};

template <size_t N>
void QZ_ExpectValidation(const CQZ_TestValidationCase (&cases)[N])
{
    for (const CQZ_TestValidationCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        CQZ_TestMessages messages;
        messages.Get().mWantLineHeaders = false;
        auto property = QZ_TestDeclaration(c.mName, {});
        for (const wchar_t* value : c.mValues)
            property->AddValue(new CQZ_CSSValue(value));
        EXPECT_EQ(c.mValid, property->Validate(messages.Get()));
        EXPECT_EQ(CQZ_String(c.mMessage), messages.GetText());
    }
}
