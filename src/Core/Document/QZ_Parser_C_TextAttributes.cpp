// CQZ_Parser, the handlers of inline formatting: the text-attribute family, links and fonts, and the stack that carries open formatting into new paragraphs.
#include "QZ_Parser.h"

#include <memory>

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content.h"
#include "QZ_HTMLTag.h"
#include "QZ_SharedTag.h"

// With the stack a paragraph need not be open: the next one receives the pushed attribute.
void CQZ_Parser::StartTextAttribute(int32_t code)
{
    mLastTextAttributeCode = code;
    if (IsDryRun())
        return;
    if (HasOption(kStackTextAttributes))
        PushTextAttribute(GetTag()->Clone(), code);
    else
        EnsureParagraph();
    OpenTextAttribute(code);
}

void CQZ_Parser::EndTextAttribute(int32_t code)
{
    if (IsDryRun())
        return;
    bool ended = false;
    if (mParagraphOpen && moCurrent && moCurrent->IsAttributeOpen(code)) {
        AddPendingSeparator();
        moCurrent->CloseAttribute(code, nullptr);
        ended = true;
    }
    if (HasOption(kStackTextAttributes))
        ended = PopTextAttribute();
    if (!ended && IsPedantic())
        ReportUnbalancedEnd();
}

void CQZ_Parser::OpenTextAttribute(int32_t code)
{
    if (mParagraphOpen && moCurrent) {
        AddPendingSeparator();
        moCurrent->OpenAttribute(code, TakeSharedTag(), FillMessages());
    } else {
        DeleteTag();
    }
}

// The attribute carries what the default sheet gives its tag, so that it formats the paragraphs
// it reaches as the tag would; beyond the cap only the open paragraph receives it.
void CQZ_Parser::PushTextAttribute(CQZ_HTMLTag* tag, int32_t code)
{
    std::unique_ptr<CQZ_HTMLTag> owned(tag);
    if (mPendingTextAttributes.GetSize() >= kMaxPendingAttributes)
        return;
    CQZ_Attribute* attribute = QZ_CreateAttribute(code);
    if (!attribute)
        return;
    attribute->AttachTag(owned.release());
    std::unique_ptr<CQZ_CSSSelector> selector(CQZ_CSSSelector::ConstructFromElement(tag->GetName()));
    CQZ_CSSComputedStyle style;
    if (selector && CQZ_CSSStyleSheet::GetDefault())
        CQZ_CSSStyleSheet::GetDefault()->ComputeStyle(style, *selector, false, false);
    attribute->EditElementStyle().EditDeclarations().AppendClones(style.GetProperties());
    attribute->ImportAttributes(FillMessages());
    attribute->ApplyTag();
    // Each paragraph it reaches takes a copy, and copies hold the shared list, and the style kept for
    // every attribute of this tag spelt alike.
    attribute->EditElementStyle().ShareDeclarations();
    attribute->ShareStyle(GetSharedRunStyles());
    // The runs of paragraphs it reaches hold its tag: a page's "pre code" runs are one tag of each spelling.
    attribute->ShareTag(GetSharedTags());
    mPendingTextAttributes.Add(attribute);
}

// The latest pending attribute whose tag the end tag closes goes.
bool CQZ_Parser::PopTextAttribute()
{
    for (int32_t i = mPendingTextAttributes.GetSize() - 1; i >= 0; --i) {
        CQZ_Attribute* attribute = mPendingTextAttributes.GetAt(i);
        CQZ_String end(L"/");
        if (attribute->HasTag())
            end += attribute->GetTag().GetName();
        if (end.EqualNoCase(*moTagName)) {
            mPendingTextAttributes.RemoveAt(i);
            delete attribute;
            return true;
        }
    }
    return false;
}

void CQZ_Parser::StartLink(int32_t)
{
    if (IsDryRun())
        return;
    EnsureParagraph();
    if (!moCurrent)
        return;
    AddPendingSeparator();
    moCurrent->OpenAttribute(CQZ_Attribute::kTypeLink, TakeSharedTag(), FillMessages());
}

// A link end that ends nothing is always reported.
void CQZ_Parser::EndLink(int32_t)
{
    if (IsDryRun())
        return;
    if (moCurrent && moCurrent->IsAttributeOpen(CQZ_Attribute::kTypeLink)) {
        AddPendingSeparator();
        moCurrent->CloseAttribute(CQZ_Attribute::kTypeLink, nullptr);
    } else {
        ReportUnbalancedEnd();
    }
}

// Without the stack a FONT start with no paragraph open is dropped.
void CQZ_Parser::StartFont(int32_t)
{
    if (IsDryRun())
        return;
    if (HasOption(kStackTextAttributes))
        PushTextAttribute(GetTag()->Clone(), CQZ_Attribute::kTypeFont);
    OpenTextAttribute(CQZ_Attribute::kTypeFont);
}

void CQZ_Parser::EndFont(int32_t)
{
    EndTextAttribute(CQZ_Attribute::kTypeFont);
}
