// The element frames' intrinsic sizes: rule, icon, object and label, and the label's line placement and pressed look.
#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Content.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
#include "QZ_VFont.h"
#include "QZ_VFontDescription.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrame_S_Element_S_HorizontalRule.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_Object.h"

namespace {

// A missing side of the size takes the bitmap's size, when the bitmap has one.
void TakeBitmapSize(CQZ_Point& size, int32_t bitmap, CQZ_VFrameContext& context)
{
    if (size.GetX() != 0.0f && size.GetY() != 0.0f)
        return;
    CQZ_Point bitmapSize;
    context.GetBitmapSize(bitmap, bitmapSize);
    if (bitmapSize.GetX() > 0.0f)
        size = bitmapSize;
}

} // namespace

void CQZ_VFrame_S_Element_S_HorizontalRule::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    if (size.GetX() != 0.0f)
        return;
    CQZ_Rect available(0, 0, GetAvailableContentSize().GetX(), size.GetY());
    if (HasFlag(kHasBorder))
        ShrinkByBorder(context, available);
    size = CQZ_Point(available.GetWidth(), size.GetY());
}

void CQZ_VFrame_S_Element_S_Icon::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    TakeBitmapSize(size, mBitmap, context);
}

void CQZ_VFrame_S_Element_S_Object::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    TakeBitmapSize(size, mBitmap, context);
}

CQZ_VFont* CQZ_VFrame_S_Element::GetElementFont(CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedText* text = GetTextStyle(context);
    return text ? text->GetFont(context) : nullptr;
}

void CQZ_VFrame_S_Element::SizeFromTagAttributes(CQZ_Point& size, CQZ_VFont* font, CQZ_VFrameContext& context)
{
    CQZ_Content* element = GetContent();
    if (!font || !element || !element->HasTag())
        return;
    const CQZ_HTMLTag& tag = *element->GetTagObject(); // read only: items' markers share one tag
    context.PushFont(font);
    const float lineHeight = context.GetFontHeight();
    context.PopFont();
    const float averageWidth = font->GetMetrics(context).mAverageCharWidth;
    const int32_t rows = tag.GetAttributeInteger(L"rows");
    const int32_t columns = tag.GetAttributeInteger(tag.HasAttribute(L"cols") ? L"cols" : L"size");
    if (rows > 0 && rows * lineHeight > 0.0f)
        size = CQZ_Point(size.GetX(), rows * lineHeight);
    if (columns > 0 && columns * averageWidth > 0.0f)
        size = CQZ_Point(columns * averageWidth, size.GetY());
}

void CQZ_VFrame_S_Element::RaiseToText(CQZ_Point& size, const CQZ_String& text, CQZ_VFont* font,
                                       CQZ_VFrameContext& context)
{
    if (!font)
        return;
    CQZ_Point measured;
    context.PushFont(font);
    context.MeasureTextSize(text, measured);
    context.PopFont();
    size = CQZ_Point(std::max(size.GetX(), measured.GetX()), std::max(size.GetY(), measured.GetY()));
}

void CQZ_VFrame_S_Element_S_Label::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFont* font = GetElementFont(context);
    SizeFromTagAttributes(size, font, context);
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    RaiseToText(size, GetText(), font, context);
}

void CQZ_VFrame_S_Element_S_Label::GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext&)
{
    GetCentredInlineMetrics(widths, metrics);
}

void CQZ_VFrame_S_Element_S_Label::GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border)
{
    CQZ_VFrame_S_Element::GetBorder(context, border);
    if (HasFlag(kPressed))
        border.InvertStyles();
}

void CQZ_VFrame_S_Element_S_Label::GetOutline(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& outline)
{
    CQZ_VFrame_S_Element::GetOutline(context, outline);
    if (!HasFlag(kPressed))
        return;
    const CQZ_Color* colour = outline.mColor ? outline.mColor : QZ_FindNamedColor(L"white");
    CQZ_Color* inverted = colour ? colour->Clone() : new CQZ_Color;
    inverted->Invert();
    outline.SetColor(inverted);
}
