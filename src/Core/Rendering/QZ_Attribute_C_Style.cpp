// CQZ_Attribute: the cascaded style of a run and the state-dependent style it adds to a run style.
#include "QZ_Attribute.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VFrameContext.h"

// A run keeps no cascaded style: its paragraph's style runs hold what it gives.
void CQZ_Attribute::InvalidateStyle()
{
}

void CQZ_Attribute::UpdateState(const CQZ_CSSSelector&, CQZ_VFrameContext&)
{
}

void CQZ_Attribute::AddStateStyle(CQZ_CSSComputedStyle&, const CQZ_CSSSelector&, CQZ_VFrameContext&)
{
}

void CQZ_Attribute::CascadeRun(CQZ_CSSComputedStyle& style, const CQZ_CSSPropertyList& declarations,
                               const CQZ_CSSSelector& path, CQZ_VFrameContext& context)
{
    style.Clear();
    style.MergeProperties(declarations);
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    if (sheet && !CQZ_CSSStyleSheet::IsDefault(sheet))
        sheet->ComputeElementStyle(style, path, false);
    CQZ_CSSStyleSheet::GetDefault()->ComputeElementStyle(style, path, false);
    style.Reverse();
}

// The run's path (the paragraph's and its own step) and its cascade are made for the run style
// alone: a run keeps neither, and a page has runs by the hundred thousand. The paragraph rebuilds
// its style runs only after a change.
void CQZ_Attribute::ComputeRunStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& selector, CQZ_VFrameContext& context)
{
    CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
    path.AppendSharedFrom(selector);
    CQZ_CSSSimpleSelector withID;
    if (CQZ_CSSSimpleSelector* step = GetPathStep())
        path.Append(WriteTagID(*step, withID) ? &withID : step);
    CQZ_CSSComputedStyle cascaded;
    CascadeRun(cascaded, GetElementStyle().GetDeclarations(), path, context);
    style.AddStyle(cascaded);
    AddStateStyle(style, selector, context);
}

void CQZ_Attribute_S_Span::AddStateStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector&, CQZ_VFrameContext&)
{
    const uint8_t marks = style.GetRunMarks() & ~kRunMarkVariable;
    style.SetRunMarks(HasFixedEdges() ? marks | kRunMarkVariable : marks);
}
