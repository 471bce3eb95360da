// CQZ_Parser, the handlers of inline formatting: the text-attribute family, links and fonts.
#include "QZ_Parser.h"

#include "QZ_Attribute.h"
#include "QZ_Content.h"

void CQZ_Parser::StartTextAttribute(int32_t code)
{
    mLastTextAttributeCode = code;
    if (IsDryRun())
        return;
    EnsureParagraph();
    if (mParagraphOpen && moCurrent)
        moCurrent->OpenAttribute(code, TakeTag(), FillMessages());
}

void CQZ_Parser::EndTextAttribute(int32_t code)
{
    if (IsDryRun())
        return;
    if (mParagraphOpen && moCurrent && moCurrent->IsAttributeOpen(code)) {
        moCurrent->CloseAttribute(code, nullptr);
        return;
    }
    if (IsPedantic())
        ReportUnbalancedEnd();
}

void CQZ_Parser::StartLink(int32_t)
{
    if (IsDryRun())
        return;
    EnsureParagraph();
    if (moCurrent)
        moCurrent->OpenAttribute(CQZ_Attribute::kTypeLink, TakeTag(), FillMessages());
}

// A link end that ends nothing is always reported.
void CQZ_Parser::EndLink(int32_t)
{
    if (IsDryRun())
        return;
    if (moCurrent && moCurrent->IsAttributeOpen(CQZ_Attribute::kTypeLink))
        moCurrent->CloseAttribute(CQZ_Attribute::kTypeLink, nullptr);
    else
        ReportUnbalancedEnd();
}

// A FONT start with no paragraph open is dropped.
void CQZ_Parser::StartFont(int32_t)
{
    if (IsDryRun())
        return;
    if (mParagraphOpen && moCurrent)
        moCurrent->OpenAttribute(CQZ_Attribute::kTypeFont, TakeTag(), FillMessages());
}

void CQZ_Parser::EndFont(int32_t)
{
    EndTextAttribute(CQZ_Attribute::kTypeFont);
}
