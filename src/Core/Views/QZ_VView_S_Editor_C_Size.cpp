// CQZ_VView_S_Editor: the size and position of the current element, as Ctrl and Ctrl+Shift with the arrows change them.
#include "QZ_VView_S_Editor.h"

#include "QZ_VSelectionProperties.h"

// An element with a box, outside preformatted text, in an editor that allows editing.
bool CQZ_VView_S_Editor::IsSizedElementCurrent()
{
    if (!IsEditingAllowed() || GetSelection().IsEmpty())
        return false;
    const CQZ_VSelectionProperties& element = GetElementContext();
    return !(element.mElementFacts & CQZ_VSelectionProperties::kInPre) && !element.mFrameRect.IsEmpty();
}

bool CQZ_VView_S_Editor::IsCurrentElementPositioned()
{
    return !GetElementContext().mPositionedBounds.IsEmpty();
}

void CQZ_VView_S_Editor::ResizeElementBy(int32_t, int32_t) {}

void CQZ_VView_S_Editor::MoveElementBy(int32_t, int32_t) {}
