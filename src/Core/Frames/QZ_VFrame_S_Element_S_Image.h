// CQZ_VFrame_S_Element_S_Image: a picture (an img, an image button, an image list).
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_VFrame_S_Element.h"

// Overlays are objects of the element that draw themselves over the picture (the options of an
// image list); the frame does not own them. The click point is where an image button was clicked.
class CQZ_VFrame_S_Element_S_Image : public TQZ_FrameKind<kFrameKindImage, CQZ_VFrame_S_Element>
{
public:
    CQZ_VFrame_S_Element_S_Image() { SetFlag(kIsImage, true); }

    void AddOverlay(CQZ_Object* overlay);
    const TQZ_ObjectArray<CQZ_Object>& GetOverlays() const { return mOverlays; }
    float GetClickX() const { return mClickX; }
    float GetClickY() const { return mClickY; }
    void SetClickPoint(float x, float y)
    {
        mClickX = x;
        mClickY = y;
    }

private:
    TQZ_ObjectArray<CQZ_Object> mOverlays{false};
    float mClickX = 0.0f;
    float mClickY = 0.0f;
};
