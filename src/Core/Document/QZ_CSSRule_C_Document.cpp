// A rule's effective declarations: its own, then what the document's sheet and the default sheet add.
#include "QZ_CSSRule.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"

// Merges declarations in a fixed order: the rule's own, those the document's sheet gives for the
// rule, then those the default sheet gives for its selector text. Without a document the middle
// step is skipped.
void CQZ_CSSRule::GetEffectiveDeclarationsText(CQZ_DocumentContext& context, CQZ_String& out)
{
    CQZ_CSSComputedStyle style;
    style.AddAll(mDeclarations);
    CQZ_HTMLDocument* document = context.GetDocument();
    if (CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr)
        sheet->GetStyleProperties(*this, nullptr, nullptr, &style);
    CQZ_CSSStyleSheet::GetDefault()->GetStylePropertiesByName(GetSelectorText(), nullptr, nullptr, &style);
    CQZ_CSSPropertyList declarations(false);
    declarations = style.GetProperties();
    // Page breaks are removed after the merge, so they stay out even when the rule declares them
    // itself.
    declarations.RemoveByID(QZ_CSS_PROPERTY_PAGE_BREAK_AFTER);
    declarations.RemoveByID(QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE);
    GetCollapsedDeclarationsText(context, declarations, out);
}
