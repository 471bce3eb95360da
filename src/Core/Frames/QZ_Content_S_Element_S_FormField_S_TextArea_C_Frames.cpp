// CQZ_Content_S_Element_S_FormField_S_TextArea: the text area's field value and its exchange.
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"

#include "QZ_VFrame_S_Element.h"
#include "QZ_VFrame_S_Element_S_TextField.h"

// Whatever the frame's kind, it shows the state; a text field also gets its several lines.
void CQZ_Content_S_Element_S_FormField_S_TextArea::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    CQZ_VFrame_S_Element::SetFrameText(frame, GetState());
    if (auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame))
        field->SetMultiLine(true);
}

void CQZ_Content_S_Element_S_FormField_S_TextArea::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame);
    if (!field)
        return;
    if (message == CQZ_VFrame::kMessageFrameToElement)
        SetState(field->GetValue());
    else if (message == CQZ_VFrame::kMessageElementToFrame)
        field->SetValue(GetState());
}
