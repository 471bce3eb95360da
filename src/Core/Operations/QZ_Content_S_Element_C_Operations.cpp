// CQZ_Content_S_Element: an inline element as one unit of the find walker and of edit operations.
#include "QZ_Content_S_Element.h"

#include "QZ_ContentWalker.h"
#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"

namespace {

constexpr const wchar_t* kNoTagName = L"???";

} // namespace

// Entering or leaving, the element is one tag token; the walk goes on at its paragraph.
bool CQZ_Content_S_Element::WalkStep(CQZ_ContentWalker& walker)
{
    if (walker.GetState() == CQZ_ContentWalker::kEntering || walker.GetState() == CQZ_ContentWalker::kLeaving) {
        walker.SetTagToken(HasTag() ? GetTag().GetName() : CQZ_String(kNoTagName), false);
        walker.SetState(CQZ_ContentWalker::kBackFromChild);
        walker.SetCurrent(GetParent());
    }
    return true;
}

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
