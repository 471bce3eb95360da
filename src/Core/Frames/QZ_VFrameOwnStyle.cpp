// CQZ_VFrameOwnStyle: finding the built-in definition and computing the style from it.
#include "QZ_VFrameOwnStyle.h"

#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VFrameContext.h"

// Finds a definition by name through the context's document and merges it into a cached style on
// demand. A missing document or sheet counts as a missing definition. Each lookup replaces the
// held pointer, even with null, and marks the style stale, so the next Get computes it afresh.
bool CQZ_VFrameOwnStyle::FindDefinition(CQZ_VFrameContext& context, const wchar_t* name, bool reportMissing)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    moDefinition = sheet ? sheet->FindFrame(name) : nullptr;
    CQZ_UIDelegate* delegate = documentContext ? documentContext->GetUIDelegate() : nullptr;
    if (!moDefinition && reportMissing && delegate)
        delegate->ShowFormattedMessage(kMissingDefinitionMessage, name);
    MarkStale();
    return moDefinition != nullptr;
}

CQZ_CSSComputedStyle* CQZ_VFrameOwnStyle::Get(CQZ_VFrameContext& context, CQZ_Content* element)
{
    CQZ_CSSComputedStyle& computed = moElementStyle.GetComputedStyle();
    // While the style is not stale the element is not looked at: a call with another element gets
    // the earlier result unless MarkStale comes first.
    if (moElementStyle.IsComputedStale()) {
        // Emptied first, so no value of an earlier definition or element survives.
        computed.Clear();
        computed.MergeProperties(moElementStyle.GetDeclarations());
        if (moDefinition)
            computed.MergeProperties(moDefinition->GetDeclarations());
        if (element)
            element->GetComputedStyleFor(context).CopyFramePropertiesTo(computed);
        moElementStyle.SetComputedStale(false);
    }
    return &computed;
}
