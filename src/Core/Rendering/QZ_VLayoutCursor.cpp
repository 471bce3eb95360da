// CQZ_VLayoutCursor: a cursor made on an element with its box record computed for the pass.
#include "QZ_VLayoutCursor.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"

CQZ_VLayoutCursor::CQZ_VLayoutCursor(CQZ_Content* element, CQZ_VFrameContext& context)
    : moElement(element), moBox(element ? &element->GetComputedStyleFor(context).GetBox() : nullptr)
{
}
