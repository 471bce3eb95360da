// CQZ_VFrame_S_Element: the frame of an inline element that is not text, and of a line break.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_VFrame.h"

class CQZ_CSSComputedText;
class CQZ_VFont;

// An element frame always shows its whole element and can be selected and moved as a whole. Its
// size is the intrinsic size of its element (ComputeIntrinsicSize), raised to the CSS size. The
// elements' frame hooks (FrameCreated, DrawHook, FrameMessage) sit in _C_Frames.cpp files of
// src/Core/Frames and fill the subclass fields (label text, field value and flags, icon bitmaps,
// list options and selection, image overlays and click point) right after the frame is made; a
// field without a frame exchanges nothing. The hyperlink state is that of the link covering the
// element in its paragraph (0 when none); a change invalidates the element's style, so that link
// colours follow.
class CQZ_VFrame_S_Element : public TQZ_FrameKind<kFrameKindElement, CQZ_VFrame>
{
public:
    // The strips at either side of the frame that place the caret before or behind it in a pick:
    // this wide at most, and at most this share of the width.
    static constexpr float kPickStripWidth = 20.0f;
    static constexpr float kPickStripShare = 0.2f;

    CQZ_VFrame_S_Element();

    bool IsElement() const override { return true; }
    bool HasContent() const override { return true; }
    bool Layout(CQZ_VLayoutPass& pass) override;
    // Only a visible element is drawn, unless the context draws everything.
    void Draw(CQZ_VFrameContext_S_Drawing& context) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    int32_t HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context) override;
    // The element tracks the mouse itself.
    void HandleMouse(CQZ_VFrameTrackingRecord& record) override;

    // The content size becomes the intrinsic size; the content offset the insets of margins,
    // padding and border.
    virtual void SizeFromIntrinsic(CQZ_VFrameContext& context);
    // Raises the size to the natural size of the element's picture; here the CSS size.
    virtual void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context);

    int32_t GetHyperlinkState() const { return mHyperlinkState; }
    CQZ_Point GetPreferredContentSize() const override { return mPreferredContentSize; }
    void SetPreferredContentSize(const CQZ_Point& size) override { mPreferredContentSize = size; }
    // The insets of margins, padding and border (SizeFromIntrinsic).
    CQZ_Point GetContentOffset() const override { return mContentOffset; }
    void SetContentOffset(const CQZ_Point& offset) override { mContentOffset = offset; }

    // The text of a label frame or the value of a text field; other frames show no text.
    static void SetFrameText(CQZ_VFrame* frame, const CQZ_String& text);
    static CQZ_String GetFrameText(CQZ_VFrame* frame);
    // A pick that hits the frame makes it follow the pointer, and a release over it is a click.
    static void SetClickTarget(CQZ_VFrame* frame, bool on);

protected:
    // Takes the state of the link covering the element when the frame sits in a line; true when
    // it changed, and the element's style is then invalidated.
    bool RefreshHyperlinkState();
    // Centres the frame on the middle of the line instead of standing it on the baseline.
    void GetCentredInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics) const;
    // The font of the element's text style, or null.
    CQZ_VFont* GetElementFont(CQZ_VFrameContext& context);
    // The size a form control's tag asks for in the font: "rows" lines high and "cols" (else
    // "size") average characters wide; values above 0 replace the size's sides. Nothing happens
    // without a tag or a font.
    void SizeFromTagAttributes(CQZ_Point& size, CQZ_VFont* font, CQZ_VFrameContext& context);
    // Raises the size to the text measured in the font.
    static void RaiseToText(CQZ_Point& size, const CQZ_String& text, CQZ_VFont* font, CQZ_VFrameContext& context);

private:
    int32_t mHyperlinkState = 0;
    // Every element frame has a size of its own.
    CQZ_Point mPreferredContentSize;
    CQZ_Point mContentOffset;
};
