// CQZ_Content_S_Element_S_FormField_S_Input: what the input sets on its frame and exchanges with it.
#include "QZ_Content_S_Element_S_FormField_S_Input.h"

#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_TextField.h"

using Element = CQZ_VFrame_S_Element;
using Icon = CQZ_VFrame_S_Element_S_Icon;
using Image = CQZ_VFrame_S_Element_S_Image;
using Label = CQZ_VFrame_S_Element_S_Label;
using TextField = CQZ_VFrame_S_Element_S_TextField;

// Fills a new frame from the input. The input type picks the case, then QZ_FrameOfKind tests what
// the frame really is, so a frame of a kind the case does not expect is left as it came.
void CQZ_Content_S_Element_S_FormField_S_Input::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    switch (mInputType) {
    case kText:
    case kRange:
    case kScribble:
    case kFile:
        // The same input may be shown by a label or by a text field; either one starts with the
        // state, and a field is held to one line.
        if (auto* label = QZ_FrameOfKind<Label>(frame))
            label->SetText(GetState());
        if (auto* field = QZ_FrameOfKind<TextField>(frame)) {
            field->SetValue(GetState());
            field->SetMultiLine(false);
        }
        break;
    case kPassword:
        // The state holds only what the user typed (never the "value" attribute); the new frame of
        // a relayout takes it, so the typing survives, shown masked.
        if (auto* field = QZ_FrameOfKind<TextField>(frame)) {
            field->SetValue(GetState());
            field->SetFieldFlag(TextField::kPassword, true);
        }
        break;
    case kCheckbox:
    case kRadio:
        if (auto* icon = QZ_FrameOfKind<Icon>(frame)) {
            icon->SetBitmap(GetIcon(GetTriState()));
            // The pressed bitmap shows the state that follows the current one: Toggle gives it for
            // a radio button, Cycle for a checkbox.
            icon->SetPressedBitmap(GetIcon(mInputType == kRadio ? Toggle(GetTriState()) : Cycle(GetTriState())));
            Element::SetClickTarget(icon, true);
        }
        break;
    case kHidden:
        // The label gets the same text as a button's, but is not made a click target, unlike
        // submit and reset below.
        if (auto* label = QZ_FrameOfKind<Label>(frame))
            label->SetText(GetButtonText());
        break;
    case kSubmit:
    case kReset:
        if (auto* label = QZ_FrameOfKind<Label>(frame)) {
            label->SetText(GetButtonText());
            Element::SetClickTarget(label, true);
        }
        break;
    case kImage:
        if (auto* image = QZ_FrameOfKind<Image>(frame))
            Element::SetClickTarget(image, true);
        break;
    default:
        // An input type without a case still shows something: the fixed text goes to the frame
        // whatever its kind.
        Element::SetFrameText(frame, CQZ_String(kUnknownTypeText));
        break;
    }
}

// Brings the frame in line with the element's current state before it is drawn. For kText only a
// label is refreshed; a text field's value is left alone here and moves through FrameMessage
// instead, so drawing does not overwrite what was typed.
void CQZ_Content_S_Element_S_FormField_S_Input::DrawHook(CQZ_VFrame* frame)
{
    if (!frame)
        return;
    if (mInputType == kText) {
        if (auto* label = QZ_FrameOfKind<Label>(frame))
            label->SetText(GetState());
    } else if (mInputType == kCheckbox || mInputType == kRadio) {
        if (auto* icon = QZ_FrameOfKind<Icon>(frame))
            icon->SetBitmap(GetIcon(GetTriState()));
    } else if (mInputType == kImage) {
        if (auto* image = QZ_FrameOfKind<Image>(frame))
            Element::SetClickTarget(image, true);
    }
}

// A field without a frame exchanges nothing.
void CQZ_Content_S_Element_S_FormField_S_Input::FrameMessage(CQZ_VFrame* frame, int32_t message)
{
    auto* field = QZ_FrameOfKind<TextField>(frame);
    // Towards the element, a text field gives its value as the new state, while an image gives the
    // point clicked. Towards the frame, only a text field takes anything.
    if (message == CQZ_VFrame::kMessageFrameToElement) {
        if (field)
            SetState(field->GetValue());
        else if (auto* image = QZ_FrameOfKind<Image>(frame))
            SetClickPoint(image->GetClickX(), image->GetClickY());
    } else if (message == CQZ_VFrame::kMessageElementToFrame && field) {
        field->SetValue(GetState());
    }
}
