// The page geometry of a conversion and the page rules written into the head.
#include "QZ_ConverterContext.h"

#include <algorithm>

#include "QZ_ConverterHTMLWriter.h"

void CQZ_ConverterContext::SetDefaultPageGeometry()
{
    mPage = SQZ_ConverterPageGeometry{595, 800, 70, 70, 60, 60, 30, 30, true};
}

// A twips right margin beyond the page's width is negative: the page keeps no margin there.
void CQZ_ConverterContext::WritePageRules(CQZ_ConverterHTMLWriter& headWriter)
{
    CQZ_String rule;
    rule.Format(L"@page page {\n  width: %upt;\n  height: %upt;\n  frames: ThePageFrame;\n%s%s  next-page: page;\n}\n\n",
                static_cast<unsigned>(mPage.mWidth), static_cast<unsigned>(mPage.mHeight), L"", L"");
    headWriter.WriteRaw(rule);
    rule.Format(L"@frame ThePageFrame {\n  flow: body;\n  margin-left: %upt;\n  margin-right: %upt;\n"
                L"  margin-top: %upt;\n  margin-bottom: %upt;\n}\n\n",
                static_cast<unsigned>(mPage.mLeftMargin), static_cast<unsigned>(std::max(mPage.mRightMargin, 0)),
                static_cast<unsigned>(mPage.mTopMargin), static_cast<unsigned>(mPage.mBottomMargin));
    headWriter.WriteRaw(rule);
}
