// CQZ_Attribute_S_Link: the style of the link's state (link, active, visited, failed, target).
#include "QZ_Attribute_S_Link.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSelector.h"
#include "QZ_DocumentContext.h"
#include "QZ_VFrameContext.h"

void CQZ_Attribute_S_Link::InvalidateStyle()
{
    CQZ_Attribute::InvalidateStyle();
    mStateStyle.SetComputedStale(true);
}

void CQZ_Attribute_S_Link::UpdateState(const CQZ_CSSSelector& selector, CQZ_VFrameContext& context)
{
    if (!GetHref())
        return;
    const int32_t before = mState;
    UpdateLinkState(context.GetDocumentContext());
    if (mState != before)
        RebuildStateStyle(selector, context);
}

void CQZ_Attribute_S_Link::AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context)
{
    style.SetRunMarks(style.GetRunMarks() | kRunMarkLink);
    if (GetHref()) {
        const int32_t before = mState;
        UpdateLinkState(context.GetDocumentContext());
        if (mState != before)
            mStateStyle.SetComputedStale(true);
    }
    if (mStateStyle.IsComputedStale())
        RebuildStateStyle(selector, context);
    style.AddStyle(mStateStyle.GetComputedStyle());
}

// The run's selector with the state's pseudo-class: the run's own declarations, the state
// style's, then what the sheets give that selector. The path serves this cascade alone.
void CQZ_Attribute_S_Link::RebuildStateStyle(const CQZ_CSSSelector& selector, CQZ_VFrameContext& context)
{
    CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
    path.AppendSharedFrom(selector);
    path.Append(&GetStateSelector());
    CQZ_CSSPropertyList declarations(false);
    declarations.Append(GetElementStyle().GetDeclarations());
    declarations.Append(mStateStyle.GetDeclarations());
    CascadeRun(mStateStyle.GetComputedStyle(), declarations, path, context);
    mStateStyle.GetComputedStyle().ShareDeclarations();
    mStateStyle.SetComputedStale(false);
}
