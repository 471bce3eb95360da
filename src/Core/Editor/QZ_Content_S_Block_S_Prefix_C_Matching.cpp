// CQZ_Content_S_Block_S_Prefix: the prefix's children parsed from its template's format text.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_FormatMatching.h"
#include "QZ_Variable.h"
#include "QZ_VFrameContext.h"

// The layout's "block-index" is the number this item's format shows; no empty paragraph is added.
void CQZ_Content_S_Block_S_Prefix::MatchPrefix(CQZ_VFrameContext& context)
{
    const CQZ_String format = GetComputedStyleFor(context).GetBox().GetFormat();
    if (format.IsEmpty())
        return;
    CQZ_VariableTable* variables = context.GetVariables();
    if (variables)
        variables->Define(GetBlockIndex(), kQZ_BlockIndexVariable);
    QZ_ParseFormatInto(*this, format, context.GetDocumentContext(), variables);
}
