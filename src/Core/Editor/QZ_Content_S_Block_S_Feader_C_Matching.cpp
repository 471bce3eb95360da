// CQZ_Content_S_Block_S_Feader: the header or footer's children parsed from its template's format text.
#include "QZ_Content_S_Block_S_Feader.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_FormatMatching.h"
#include "QZ_Variable.h"
#include "QZ_VFrameContext.h"

void CQZ_Content_S_Block_S_Feader::MatchFeader(CQZ_VFrameContext& context)
{
    const CQZ_String format = GetComputedStyleFor(context).GetBox().GetFormat();
    if (!QZ_ParseFormatInto(*this, format, context.GetDocumentContext(), context.GetVariables()) || GetChildCount() == 0)
        AddDefaultChild();
}
