// CQZ_VFrame_S_Element_S_TextField: the field's size, its place in the line and what it draws without an edit window.
#include "QZ_VFrame_S_Element_S_TextField.h"

#include <memory>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext_S_Drawing.h"

namespace {

// A field is at least as large as this text in its font.
const CQZ_String& SmallestText()
{
    static const CQZ_String text(L"W");
    return text;
}

} // namespace

CQZ_String CQZ_VFrame_S_Element_S_TextField::GetShownText() const
{
    if (!HasFieldFlag(kPassword))
        return mValue;
    CQZ_String masked;
    for (int32_t i = 0; i < mValue.GetLength(); ++i)
        masked += kMaskCharacter;
    return masked;
}

CQZ_VFontTable& CQZ_VFrame_S_Element_S_TextField::GetWindowFontTable()
{
    static const std::unique_ptr<CQZ_VFontTable> table(new CQZ_VFontTable(false));
    return *table;
}

void CQZ_VFrame_S_Element_S_TextField::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFont* font = GetElementFont(context);
    SizeFromTagAttributes(size, font, context);
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    RaiseToText(size, SmallestText(), font, context);
}

void CQZ_VFrame_S_Element_S_TextField::GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics,
                                                        CQZ_VFrameContext& context)
{
    if (HasFieldFlag(kMultiLine))
        CQZ_VFrame_S_Element::GetInlineMetrics(widths, metrics, context);
    else
        GetCentredInlineMetrics(widths, metrics);
}

void CQZ_VFrame_S_Element_S_TextField::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (context.IsPrinting())
        return;
    if (context.HasFlag(CQZ_VFrameContext::kBrowserMode)) {
        ShowEditWindow(context);
        return;
    }
    CloseEditWindowIn(context);
    if (HasFieldFlag(kMultiLine) || mValue.IsEmpty())
        return;
    CQZ_VFont* font = GetElementFont(context);
    if (!font)
        return;
    const CQZ_CSSComputedColor* color = GetColorStyle(context);
    const CQZ_CSSTextAlignValue* alignment = GetTextAlignment(context);
    context.PushFont(font);
    context.DrawString(GetShownText(), alignment ? alignment->mKind : CQZ_CSSTextAlignValue::kLeft,
                       CQZ_CSSVerticalAlignValue::kCenter,
                       CQZ_Rect(0, 0, GetContentRect().GetWidth(), GetContentRect().GetHeight()),
                       color ? color->mTextColor : nullptr);
    context.PopFont();
}
