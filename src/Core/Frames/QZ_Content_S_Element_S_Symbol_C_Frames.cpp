// CQZ_Content_S_Element_S_Symbol: the symbol's frame shows its one character.
#include "QZ_Content_S_Element_S_Symbol.h"

#include "QZ_VFrame_S_Element.h"

// A symbol is a character of the text: it is not moved or resized as an object.
void CQZ_Content_S_Element_S_Symbol::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    CQZ_VFrame_S_Element::SetFrameText(frame, mText);
    frame->SetFlag(CQZ_VFrame::kMovable, false);
}
