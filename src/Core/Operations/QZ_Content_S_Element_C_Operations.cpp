// CQZ_Content_S_Element: an inline element as one unit of edit operations.
#include "QZ_Content_S_Element.h"

#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"

void CQZ_Content_S_Element::ApplyFormattingToSelection(CQZ_OperationContext& context)
{
    CQZ_Operation* operation = context.GetOperation();
    if (!operation)
        return;
    if (context.HasWalkFlag(CQZ_OperationContext::kWalkElements))
        operation->VisitElement(*this, context);
    if (context.HasWalkFlag(CQZ_OperationContext::kWalkInlineElements))
        operation->VisitInlineElement(*this, context);
}
