// CQZ_VFrame_S_Box_S_Figure: the box of a figure: its picture, its caption and credit, and the overlays drawn over it.
#pragma once

#include <cstdint>

#include "QZ_VFrame_S_Box.h"

class CQZ_Attribute_S_Link;
class CQZ_VImage;

// The figure is as large as its picture unless CSS gives its size; only captions and credits are
// laid out inside it. Overlay elements inside the figure's element draw their pictures over it
// when asked through a content notification. The picture state is the fetch state of the
// figure's "src" (0 none, 1 loaded, 2 being fetched, 3 failed); a change redraws the figure.
class CQZ_VFrame_S_Box_S_Figure : public TQZ_FrameKind<kFrameKindFigure, CQZ_VFrame_S_Box>
{
public:
    CQZ_VFrame_S_Box_S_Figure();

    bool AcceptsChildElement(CQZ_Content* element) override;
    void ComputeSize(CQZ_VFrameContext& context) override;
    // When pictures arrive: a figure whose picture gives it another size is laid out again.
    void UpdatePrefixFrame(CQZ_VLayoutPass& pass) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    // Its picture gives nearly every figure a height.
    CQZ_Point GetPreferredContentSize() const override { return CQZ_Point(GetPreferredWidth(), mPreferredHeight); }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        SetPreferredWidth(size.GetX());
        mPreferredHeight = size.GetY();
    }

    // The CSS content size; a side that is not above 0 makes both the picture's natural size.
    virtual void ComputePictureSize(CQZ_VFrameContext& context, CQZ_Point& size);

    CQZ_VImage* GetPicture(CQZ_VFrameContext& context, bool fetch);
    // Asks for the figure's picture and, through the element, for those of the elements inside.
    void FetchPictures(CQZ_VFrameContext& context);
    // The overlay's picture at its "x" and "y", as large as its "width" and "height" or its own size.
    void DrawOverlay(CQZ_Content& overlay, CQZ_VFrameContext_S_Drawing& context);
    // The link's area shape, when it has one, over the content rectangle.
    void DrawLinkShape(CQZ_Attribute_S_Link& link, CQZ_VFrameContext_S_Drawing& context);
    int32_t GetPictureState() const { return mPictureState; }

private:
    int32_t mPictureState = 0;
    float mPreferredHeight = 0.0f;
};
