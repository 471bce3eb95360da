// CQZ_Attribute_S_Link: the style of the link's state (link, active, visited, failed, target).
#include "QZ_Attribute_S_Link.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_DocumentContext.h"
#include "QZ_VFrameContext.h"

void CQZ_Attribute_S_Link::UpdateState(const CQZ_CSSSelector&, CQZ_VFrameContext& context)
{
    if (HasHref())
        UpdateLinkState(context.GetDocumentContext());
}

void CQZ_Attribute_S_Link::AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context)
{
    style.SetRunMarks(style.GetRunMarks() | kRunMarkLink);
    if (HasHref())
        UpdateLinkState(context.GetDocumentContext());
    AddCascadedStateStyle(style, selector, context);
}

// The run's selector with the state's pseudo-class: the run's own declarations, then what the
// sheets give that selector. Like the run's own cascade, it is made for the run style alone.
void CQZ_Attribute_S_Link::AddCascadedStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector,
                                                 CQZ_VFrameContext& context)
{
    CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
    path.AppendSharedFrom(selector);
    CQZ_CSSSimpleSelector state;
    WriteStateSelector(state);
    path.Append(&state);
    CQZ_CSSComputedStyle cascaded;
    CascadeRun(cascaded, GetElementStyle().GetDeclarations(), path, context);
    style.AddStyle(cascaded);
}
