// CQZ_Content: whether an element needs a prefix block, and the block built from its @template.
#include "QZ_Content.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSListStyleTemplates.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VFrameContext.h"

namespace {

constexpr const wchar_t* kUndefinedPrefixMessage = L"CSS: Use of undefined prefix @template '%s'.\n";

} // namespace

bool CQZ_Content::HasPrefix(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox& box = GetComputedStyleFor(context).GetBox();
    return !box.GetPrefix().IsEmpty() || (box.GetListStyle().HasMarker() && box.mDisplay == CQZ_CSSComputedBox::kDisplayListItem);
}

CQZ_Content* CQZ_Content::GetPrefix(CQZ_VFrameContext& context)
{
    CQZ_Content* prefix = GetPrefixBlock();
    if (!prefix || mPrefixStale || static_cast<CQZ_Content_S_Block_S_Prefix*>(prefix)->HasGivenBackContents())
        RebuildPrefix(context);
    return GetPrefixBlock();
}

// A named template missing from the document's sheet is reported and replaced by an empty one;
// without a name, the list style's marker makes the template.
void CQZ_Content::RebuildPrefix(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox& box = GetComputedStyleFor(context).GetBox();
    const CQZ_String prefixName = box.GetPrefix();
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSDefinition* definition = nullptr;
    if (!prefixName.IsEmpty() && document && document->GetEffectiveStyleSheet())
        definition = document->GetEffectiveStyleSheet()->FindTemplate(prefixName.GetText());
    if (!definition && !prefixName.IsEmpty())
        ReportMessage(documentContext, kUndefinedPrefixMessage, prefixName.GetText());

    HoldPrefixBlock(nullptr);
    auto* prefix = static_cast<CQZ_Content_S_Block_S_Prefix*>(QZ_CreateContent(kTypePrefix));
    prefix->SetParent(this);
    static const CQZ_String kPrefixElementName(L"PREFIX"); // one text for every prefix
    prefix->SetSelectorName(kPrefixElementName);
    if (definition)
        prefix->SetTemplate(definition, false);
    else if (prefixName.IsEmpty())
        prefix->SetListStyleTemplate(CQZ_CSSListStyleTemplates::Hold(
            box.GetListStyle(), documentContext ? documentContext->GetBaseURL() : CQZ_URL()));
    else
        prefix->SetTemplate(new CQZ_CSSDefinition_S_Template, true);
    HoldPrefixBlock(prefix);
    mPrefixStale = false;
    if (GetPrefixBlock() == prefix) // a kind that holds none has deleted it
        prefix->MatchPrefix(context);
}
