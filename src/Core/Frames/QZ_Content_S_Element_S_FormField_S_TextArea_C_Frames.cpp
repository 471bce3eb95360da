// CQZ_Content_S_Element_S_FormField_S_TextArea: the text area's frame text and its exchange.
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"

#include "QZ_VFrame.h"

void CQZ_Content_S_Element_S_FormField_S_TextArea::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    frame->SetText(GetState());
    frame->SetLineMode(true);
}

void CQZ_Content_S_Element_S_FormField_S_TextArea::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    if (!frame)
        return;
    if (message == CQZ_VFrame::kMessageFrameToElement)
        SetState(frame->GetText());
    else if (message == CQZ_VFrame::kMessageElementToFrame)
        frame->SetText(GetState());
}
