// CQZ_Content_S_Element_S_Script: the script's icon frame.
#include "QZ_Content_S_Element_S_Script.h"

#include "QZ_VFrame_S_Element_S_Icon.h"

// The icon only marks where the script stands: no box style, nothing to move.
void CQZ_Content_S_Element_S_Script::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    auto* icon = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Icon>(frame);
    if (!icon)
        return;
    icon->SetBitmap(kIcon);
    icon->SetFlag(CQZ_VFrame::kStyled, false);
    icon->SetFlag(CQZ_VFrame::kMovable, false);
}
