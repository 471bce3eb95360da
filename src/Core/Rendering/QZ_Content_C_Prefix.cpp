// CQZ_Content: whether an element needs a prefix block, and the block built from its @template.
#include "QZ_Content.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VFrameContext.h"

namespace {

constexpr const wchar_t* kPrefixElementName = L"PREFIX";
constexpr const wchar_t* kUndefinedPrefixMessage = L"CSS: Use of undefined prefix @template '%s'.\n";

} // namespace

bool CQZ_Content::HasPrefix(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedBox& box = GetComputedStyleFor(context).GetBox();
    return !box.mPrefix.IsEmpty() || (box.mListStyle.HasMarker() && box.mDisplay == CQZ_CSSComputedBox::kDisplayListItem);
}

CQZ_Content* CQZ_Content::GetPrefix(CQZ_VFrameContext& context)
{
    if (!mPrefixBlock || mPrefixStale)
        RebuildPrefix(context);
    return mPrefixBlock;
}

// A named template missing from the document's sheet is reported and replaced by an empty one.
// Templates built from a list style come later; until then such a prefix is empty too.
void CQZ_Content::RebuildPrefix(CQZ_VFrameContext& context)
{
    const CQZ_String prefixName = GetComputedStyleFor(context).GetBox().mPrefix;
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    CQZ_CSSDefinition* definition = nullptr;
    if (!prefixName.IsEmpty() && document && document->GetEffectiveStyleSheet())
        definition = document->GetEffectiveStyleSheet()->FindTemplate(prefixName.GetText());
    if (!definition && !prefixName.IsEmpty())
        ReportMessage(documentContext, kUndefinedPrefixMessage, prefixName.GetText());
    const bool owned = definition == nullptr;
    if (owned)
        definition = new CQZ_CSSDefinition_S_Template;

    delete mPrefixBlock;
    auto* prefix = static_cast<CQZ_Content_S_Block_S_Prefix*>(QZ_CreateContent(kTypePrefix));
    prefix->SetParent(this);
    prefix->GetElementStyle().GetSimpleSelector().SetElement(kPrefixElementName);
    prefix->SetTemplate(definition, owned);
    mPrefixBlock = prefix;
    mPrefixStale = false;
}
