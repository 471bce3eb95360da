// CQZ_Content_S_Element_S_Unknown: the frame of unknown content shows its marker text.
#include "QZ_Content_S_Element_S_Unknown.h"

#include "QZ_VFrame.h"

void CQZ_Content_S_Element_S_Unknown::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    CQZ_String marker;
    GetMarkerText(marker);
    frame->SetText(marker);
}
