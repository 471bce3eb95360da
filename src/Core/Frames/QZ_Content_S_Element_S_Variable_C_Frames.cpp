// CQZ_Content_S_Element_S_Variable: the variable's label or icon frame.
#include "QZ_Content_S_Element_S_Variable.h"

#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Label.h"

// The frame only marks where the variable's value goes: no box style, nothing to move.
void CQZ_Content_S_Element_S_Variable::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame))
        label->SetText(CQZ_String(kLabelText));
    else if (auto* icon = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Icon>(frame))
        icon->SetBitmap(kIcon);
    else
        return;
    frame->SetFlag(CQZ_VFrame::kStyled, false);
    frame->SetFlag(CQZ_VFrame::kMovable, false);
}
