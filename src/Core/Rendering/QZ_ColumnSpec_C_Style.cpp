// CQZ_ColumnSpec: the computed style of a column specification, from its own declarations and the sheets.
#include "QZ_ColumnSpec.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VFrameContext.h"

namespace {

CQZ_CSSStyleSheet* EffectiveSheet(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    return sheet && !CQZ_CSSStyleSheet::IsDefault(sheet) ? sheet : nullptr;
}

} // namespace

// The table's selector is not used: a column's path is its group's and its own.
void CQZ_ColumnSpec::ComputeStyle(CQZ_CSSSelector*, CQZ_VFrameContext& context)
{
    BuildSelectorPath();
    CQZ_CSSComputedStyle& style = mStyle.GetComputedStyle();
    style.Clear();
    style.MergeProperties(mStyle.GetDeclarations());
    if (CQZ_CSSStyleSheet* sheet = EffectiveSheet(context))
        sheet->ComputeElementStyle(style, mStyle.GetSelectorPath(), false);
    if (moGroup && IsCol())
        style.MergeInheritedStyle(moGroup->GetElementStyle().GetComputedStyle());
    CQZ_CSSStyleSheet::GetDefault()->ComputeElementStyle(style, mStyle.GetSelectorPath(), false);
    style.Reverse();
    mStyle.SetComputedStale(false);
}

void CQZ_ColumnSpec_S_ColGroup::ComputeStyle(CQZ_CSSSelector* tableSelector, CQZ_VFrameContext& context)
{
    CQZ_ColumnSpec::ComputeStyle(tableSelector, context);
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->ComputeStyle(tableSelector, context);
}
