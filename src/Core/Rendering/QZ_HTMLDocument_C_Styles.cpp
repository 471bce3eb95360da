// The HTML document: the computed styles of the body, the html element, pages, page frames and text frames.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"

CQZ_CSSComputedStyle& CQZ_HTMLDocument::GetBodyStyle(CQZ_VFrameContext& context)
{
    if (mBodyStyle.IsComputedStale())
        ComputeBodyStyle(context);
    return mBodyStyle.GetComputedStyle();
}

CQZ_CSSComputedStyle& CQZ_HTMLDocument::GetHTMLStyle(CQZ_VFrameContext& context)
{
    if (mHTMLStyle.IsComputedStale())
        ComputeHTMLStyle(context);
    return mHTMLStyle.GetComputedStyle();
}

CQZ_CSSComputedStyle& CQZ_HTMLDocument::GetPageStyle(CQZ_VFrameContext& context)
{
    if (mPageStyle.IsComputedStale()) {
        ComputePageStyle(mPageStyle.GetComputedStyle(), context);
        mPageStyle.SetComputedStale(false);
    }
    return mPageStyle.GetComputedStyle();
}

void CQZ_HTMLDocument::ComputeBodyStyle(CQZ_VFrameContext& context)
{
    ComputeElementStyle(mBodyStyle, context);
}

void CQZ_HTMLDocument::ComputeHTMLStyle(CQZ_VFrameContext& context)
{
    ComputeElementStyle(mHTMLStyle, context);
}

// The element's own declarations, then all the sheet gives its selector; what comes first wins
// and searches run from the end, so the record is reversed at the end as the content's are.
void CQZ_HTMLDocument::ComputeElementStyle(CQZ_CSSElementStyle& style, CQZ_VFrameContext&)
{
    CQZ_CSSSelector& path = style.GetSelectorPath();
    path.RemoveAll();
    path.Append(style.GetPathStep());
    style.SetPathStale(false);
    CQZ_CSSComputedStyle& computed = style.GetComputedStyle();
    computed.Clear();
    computed.MergeProperties(style.GetDeclarations());
    CQZ_CSSStyleSheet* sheet = GetEffectiveStyleSheet();
    if (sheet && !CQZ_CSSStyleSheet::IsDefault(sheet))
        sheet->ComputeElementStyle(computed, path, false);
    computed.Reverse();
    style.SetComputedStale(false);
}

// Merged as the page frames merge theirs: the first declaration of a property stays unless a
// later one is important.
void CQZ_HTMLDocument::ComputePageStyle(CQZ_CSSComputedStyle& style, CQZ_VFrameContext& context)
{
    style.Clear();
    style.MergeProperties(mPageStyle.GetDeclarations());
    style.MergeStyle(GetBodyStyle(context));
    CQZ_CSSStyleSheet* sheet = GetEffectiveStyleSheet();
    if (CQZ_CSSDefinition* page = sheet ? sheet->FindPage(L"page-with-header") : nullptr)
        style.MergeProperties(page->GetDeclarations());
}

namespace {

void ComputeFrameStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSPropertyList& own, CQZ_CSSStyleSheet* sheet,
                       const wchar_t* frameName)
{
    style.Clear();
    style.MergeProperties(own);
    if (CQZ_CSSDefinition* frame = sheet ? sheet->FindFrame(frameName) : nullptr)
        style.MergeProperties(frame->GetDeclarations());
}

} // namespace

void CQZ_HTMLDocument::ComputePageFrameStyle(CQZ_CSSComputedStyle& style)
{
    ComputeFrameStyle(style, mPageFrameStyle.GetDeclarations(), GetEffectiveStyleSheet(), L"body");
}

void CQZ_HTMLDocument::ComputeTextFrameStyle(CQZ_CSSComputedStyle& style)
{
    ComputeFrameStyle(style, mTextFrameStyle.GetDeclarations(), GetEffectiveStyleSheet(), L"text");
}
