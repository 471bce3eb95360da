// CQZ_VFrame_S_Element: construction, and the texts and click flags the elements set on their frames.
#include "QZ_VFrame_S_Element.h"

#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_TextField.h"

CQZ_VFrame_S_Element::CQZ_VFrame_S_Element()
{
    SetFlag(kFirstFragment, true);
    SetFlag(kLastFragment, true);
    SetFlag(kMovable, true);
}

void CQZ_VFrame_S_Element::SetFrameText(CQZ_VFrame* frame, const CQZ_String& text)
{
    if (auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame))
        label->SetText(text);
    else if (auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame))
        field->SetValue(text);
}

CQZ_String CQZ_VFrame_S_Element::GetFrameText(CQZ_VFrame* frame)
{
    if (auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame))
        return label->GetText();
    if (auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame))
        return field->GetValue();
    return CQZ_String();
}

void CQZ_VFrame_S_Element::SetClickTarget(CQZ_VFrame* frame, bool on)
{
    frame->SetFlag(kPointerTarget, on);
    frame->SetFlag(kReceivesClick, on);
}
