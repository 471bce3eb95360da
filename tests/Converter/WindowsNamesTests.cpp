// Members named like Windows macros compile and link under one name in a file that sees Windows.
// This file sees Windows first, as every file of the program does (through QP_Windows.h), and then
// the headers; a member renamed to its W function here would not link.
#include "QP_Windows.h"

#include <gtest/gtest.h>

#include <memory>

#include "ICF_ConverterException.h"
#include "QZ_Attribute.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSRule.h"
#include "QZ_ConverterStyleClass.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLTag.h"
#include "TestSupport.h"

TEST(WindowsNames, MembersNamedLikeWindowsMacrosKeepTheirNames)
{
    CQZ_CSSRule rule;
    rule.SetSelectorNames(L"P", L"note", L"");
    EXPECT_STREQ(L"note", rule.GetClassName());

    std::unique_ptr<CQZ_Attribute> span(QZ_CreateAttribute(CQZ_Attribute::kTypeSpan));
    span->GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"aside");
    EXPECT_STREQ(L"aside", span->GetClassName());

    CQZ_CSSProperty_S_NextClass next(L"body");
    next.UpdateCache();
    EXPECT_EQ(CQZ_String(L"body"), next.GetClassName());

    const CQZ_FailedURL failed(CQZ_URL(), L"Not found");
    EXPECT_EQ(CQZ_String(L"Not found"), failed.GetMessage());

    const CICF_ConverterException exception(L"Aborted");
    EXPECT_EQ(CQZ_String(L"Aborted"), exception.GetMessage());

    const CQZ_ConverterStyleClass style(1, L"Quote", kQZ_ParagraphStyle, CQZ_ConverterStyleSet());
    EXPECT_EQ(CQZ_String(L"Quote"), style.GetClassName());
}
