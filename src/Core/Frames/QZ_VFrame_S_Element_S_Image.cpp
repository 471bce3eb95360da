// CQZ_VFrame_S_Element_S_Image: the overlays an element puts over its picture.
#include "QZ_VFrame_S_Element_S_Image.h"

void CQZ_VFrame_S_Element_S_Image::AddOverlay(CQZ_Object* overlay)
{
    mOverlays.Add(overlay);
    SetFlag(kIsImage, true);
}
