// CQZ_Content_S_Block_S_Prefix: its template's style and the owner's first-character style, which the prefix's contents inherit.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_Content_S_Paragraph.h"

namespace {

CQZ_Content_S_Paragraph* SourceParagraph(CQZ_Content* owner)
{
    if (owner && !owner->IsParagraph() && owner->IsBlock() && owner->GetChildCount() > 0)
        owner = owner->GetChildAt(0);
    return owner && owner->IsParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(owner) : nullptr;
}

} // namespace

void CQZ_Content_S_Block_S_Prefix::AddOwnStyle(CQZ_VFrameContext& context)
{
    CQZ_Content_S_Block::AddOwnStyle(context);
    if (moTemplate)
        GetElementStyle().GetComputedStyle().MergeProperties(moTemplate->GetDeclarations());
}

void CQZ_Content_S_Block_S_Prefix::AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    CQZ_Content_S_Block::AddInheritedStyle(context, style);
    if (mFirstCharacterStale)
        UpdateFirstCharacterStyle(context);
    style.MergeProperties(mFirstCharacterStyle.Get());
}

void CQZ_Content_S_Block_S_Prefix::UpdateFirstCharacterStyle(CQZ_VFrameContext& context)
{
    mFirstCharacterStyle.Clear();
    mFirstCharacterStale = false;
    CQZ_Content_S_Paragraph* source = SourceParagraph(GetParent());
    CQZ_CSSComputedStyle* run = source ? source->GetStyleRunAt(0, false, context) : nullptr;
    if (!run)
        return;
    CQZ_CSSComputedStyle inherited(*run);
    inherited.KeepInlineInheritedOnly();
    mFirstCharacterStyle.HoldCopyOf(inherited.GetProperties());
}
