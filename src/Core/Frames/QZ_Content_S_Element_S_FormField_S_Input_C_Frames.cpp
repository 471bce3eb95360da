// CQZ_Content_S_Element_S_FormField_S_Input: what the input sets on its frame and exchanges with it.
#include "QZ_Content_S_Element_S_FormField_S_Input.h"

#include "QZ_VFrame.h"
#include "QZ_VFrameKind.h"

void CQZ_Content_S_Element_S_FormField_S_Input::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    const int32_t kind = frame->GetKind();
    switch (mInputType) {
    case kText:
    case kRange:
    case kScribble:
    case kFile:
        if (kind == kFrameKindLabel || kind == kFrameKindTextField)
            frame->SetText(GetState());
        if (kind == kFrameKindTextField)
            frame->SetLineMode(false);
        break;
    case kPassword:
        if (kind == kFrameKindTextField)
            frame->SetPassword(true);
        break;
    case kCheckbox:
    case kRadio:
        if (kind == kFrameKindIcon) {
            frame->SetIcon(GetIcon(GetTriState()));
            frame->SetPressedIcon(GetIcon(mInputType == kRadio ? Toggle(GetTriState()) : Cycle(GetTriState())));
            frame->SetActivation(true);
        }
        break;
    case kHidden:
        if (kind == kFrameKindLabel)
            frame->SetText(GetButtonText());
        break;
    case kSubmit:
    case kReset:
        if (kind == kFrameKindLabel) {
            frame->SetText(GetButtonText());
            frame->SetActivation(true);
        }
        break;
    case kImage:
        if (kind == kFrameKindImage)
            frame->SetActivation(true);
        break;
    default:
        frame->SetText(CQZ_String(kUnknownTypeText));
        break;
    }
}

void CQZ_Content_S_Element_S_FormField_S_Input::DrawHook(CQZ_VFrame* frame)
{
    if (!frame)
        return;
    if (mInputType == kText && frame->GetKind() == kFrameKindLabel)
        frame->SetText(GetState());
    else if ((mInputType == kCheckbox || mInputType == kRadio) && frame->GetKind() == kFrameKindIcon)
        frame->SetIcon(GetIcon(GetTriState()));
    else if (mInputType == kImage && frame->GetKind() == kFrameKindImage)
        frame->SetActivation(true);
}

// A field without a frame exchanges nothing.
void CQZ_Content_S_Element_S_FormField_S_Input::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    if (!frame)
        return;
    if (message == CQZ_VFrame::kMessageFrameToElement && frame->GetKind() == kFrameKindTextField)
        SetState(frame->GetText());
    else if (message == CQZ_VFrame::kMessageFrameToElement && frame->GetKind() == kFrameKindImage)
        SetClickPoint(frame->GetClickX(), frame->GetClickY());
    else if (message == CQZ_VFrame::kMessageElementToFrame && frame->GetKind() == kFrameKindTextField)
        frame->SetText(GetState());
}
