// CQZ_Content_S_Element_S_Symbol: the symbol's frame shows its one character.
#include "QZ_Content_S_Element_S_Symbol.h"

#include "QZ_VFrame.h"

void CQZ_Content_S_Element_S_Symbol::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    frame->SetText(mText);
    frame->SetFlag(CQZ_VFrame::kDrawsBorder, false);
}
