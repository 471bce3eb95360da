// CQZ_Content_S_Element_S_Variable: the variable's label or icon frame.
#include "QZ_Content_S_Element_S_Variable.h"

#include "QZ_VFrame.h"
#include "QZ_VFrameKind.h"

void CQZ_Content_S_Element_S_Variable::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    if (frame->GetKind() == kFrameKindLabel)
        frame->SetText(CQZ_String(kLabelText));
    else if (frame->GetKind() == kFrameKindIcon)
        frame->SetIcon(kIcon);
    else
        return;
    frame->SetFlag(CQZ_VFrame::kShowsText, false);
    frame->SetFlag(CQZ_VFrame::kDrawsBorder, false);
}
