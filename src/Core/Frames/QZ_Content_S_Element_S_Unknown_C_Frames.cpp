// CQZ_Content_S_Element_S_Unknown: the frame of unknown content shows its marker text.
#include "QZ_Content_S_Element_S_Unknown.h"

#include "QZ_VFrame_S_Element.h"

void CQZ_Content_S_Element_S_Unknown::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    CQZ_String marker;
    GetMarkerText(marker);
    CQZ_VFrame_S_Element::SetFrameText(frame, marker);
}
