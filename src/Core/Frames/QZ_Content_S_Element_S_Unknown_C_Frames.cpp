// CQZ_Content_S_Element_S_Unknown: the frame of unknown content shows its marker.
#include "QZ_Content_S_Element_S_Unknown.h"

#include "QZ_VFrame_S_Element_S_Label.h"

void CQZ_Content_S_Element_S_Unknown::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    using Label = CQZ_VFrame_S_Element_S_Label;
    if (auto* label = QZ_FrameOfKind<Label>(frame))
        label->SetMarker(GetMarkerName(), GetType() == kTypeUnknownTag ? Label::kMarkerTag : Label::kMarkerEntity);
}
