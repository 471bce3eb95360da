// CQZ_Content_S_Element_S_Script: the script's icon frame.
#include "QZ_Content_S_Element_S_Script.h"

#include "QZ_VFrame.h"
#include "QZ_VFrameKind.h"

void CQZ_Content_S_Element_S_Script::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame || frame->GetKind() != kFrameKindIcon)
        return;
    frame->SetIcon(kIcon);
    frame->SetFlag(CQZ_VFrame::kShowsText, false);
    frame->SetFlag(CQZ_VFrame::kDrawsBorder, false);
}
