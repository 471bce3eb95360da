// CQZ_VFrame_S_Element_S_Image: the frame of an "img" element and of the pictures of other elements.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_SelectOption.h"
#include "QZ_VFrame_S_Element.h"

class CQZ_VImage;

// The frame looks its picture up through the element's "src" and keeps the fetch state (0 no
// source, 1 loaded, 2 being fetched, 3 failed); no fetch is asked for while a table measures its
// columns. Without a CSS size it takes the picture's size and writes that size in pixels into the
// element's style, so that the page keeps it; without a picture it is a 10-point placeholder.
// Overlays are the options of an image list whose shapes are drawn over the picture when the
// drawing context shows overlays; the frame does not own them. The click point is where an image button was clicked.
class CQZ_VFrame_S_Element_S_Image : public TQZ_FrameKind<kFrameKindImage, CQZ_VFrame_S_Element>
{
public:
    static constexpr float kPlaceholderSize = 10.0f;

    CQZ_VFrame_S_Element_S_Image() { SetFlag(kIsImage, true); }

    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

    // The picture an element's "src" names, and the fetch state of the lookup; figures and
    // overlays find theirs the same way.
    static CQZ_VImage* FindPicture(CQZ_Content* element, CQZ_VFrameContext& context, bool fetch, int32_t& state);

    void AddOverlay(CQZ_SelectOption* overlay);
    const TQZ_ObjectArray<CQZ_SelectOption>& GetOverlays() const { return mOverlays; }
    int32_t GetFetchState() const { return mFetchState; }
    uint64_t GetNextAnimationTime() const { return mNextAnimationTime; }
    float GetClickX() const { return mClickX; }
    float GetClickY() const { return mClickY; }
    void SetClickPoint(float x, float y)
    {
        mClickX = x;
        mClickY = y;
    }

private:
    TQZ_ObjectArray<CQZ_SelectOption> mOverlays{false};
    int32_t mFetchState = 0;
    uint64_t mNextAnimationTime = 0;
    float mClickX = 0.0f;
    float mClickY = 0.0f;
};
