// CQZ_VFrame_S_Element_S_Label: the frame of a form button, a symbol or an unrecognised tag, shown as a text.
#pragma once

#include "QZ_VFrame_S_Element.h"

// The label is at least as large as its text in the element's font, and as "rows" lines and "cols"
// (else "size") average characters of that font. It is centred on the middle of its line; pressed,
// its border and outline are inverted so that it looks pushed in.
class CQZ_VFrame_S_Element_S_Label : public TQZ_FrameKind<kFrameKindLabel, CQZ_VFrame_S_Element>
{
public:
    // How a marker shows the name it holds: a tag's between "<" and ">", an entity's between "&" and ";".
    enum Marker : uint8_t
    {
        kMarkerNone,
        kMarkerTag,
        kMarkerEntity,
    };

    // The text shown. A marker's is made from the name when asked: the name is its content's own text,
    // shared, where a text of its own would cost each of a page's thousands of unknown tags a block.
    CQZ_String GetText() const;
    void SetText(const CQZ_String& text)
    {
        mText = text;
        mMarker = kMarkerNone;
    }
    void SetMarker(const CQZ_String& name, Marker marker)
    {
        mText = name;
        mMarker = marker;
    }

    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    void GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context) override;
    void GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border) override;
    void GetOutline(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& outline) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

private:
    CQZ_String mText;
    Marker mMarker = kMarkerNone;
};
