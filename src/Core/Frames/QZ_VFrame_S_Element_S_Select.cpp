// CQZ_VFrame_S_Element_S_Select: construction, the copies of the element's options, the display text, the size and the drawing.
#include "QZ_VFrame_S_Element_S_Select.h"

#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_VFrameContext_S_Drawing.h"

CQZ_VFrame_S_Element_S_Select::CQZ_VFrame_S_Element_S_Select()
{
    SetFlag(kPointerTarget, true);
    SetFlag(kReceivesClick, true);
    SetFlag(kReceivesPress, false);
}

void CQZ_VFrame_S_Element_S_Select::SetOptions(const TQZ_ObjectArray<CQZ_SelectOption>& options)
{
    mOptions.RemoveAll();
    options.ForEach([this](CQZ_SelectOption* option) { mOptions.Add(option->Clone()); });
}

void CQZ_VFrame_S_Element_S_Select::SetSelection(const CQZ_IntArray& selection)
{
    mSelection = selection;
    for (int32_t i = 0; i < mSelection.GetSize(); ++i)
        if (mSelection[i] >= 0 && mSelection[i] < mOptions.GetSize())
            mOptions.GetAt(mSelection[i])->SetSelected(true);
    RebuildDisplayText();
}

// Indexes without an option (a selection made for other options) show nothing.
void CQZ_VFrame_S_Element_S_Select::RebuildDisplayText()
{
    mDisplayText.Empty();
    bool first = true;
    for (int32_t i = 0; i < mSelection.GetSize(); ++i) {
        if (mSelection[i] < 0 || mSelection[i] >= mOptions.GetSize())
            continue;
        if (!first)
            mDisplayText += kTextSeparator;
        mDisplayText += mOptions.GetAt(mSelection[i])->GetText();
        first = false;
        if (!IsMultiple())
            break;
    }
}

void CQZ_VFrame_S_Element_S_Select::HandleMouse(CQZ_VFrameTrackingRecord& record)
{
    ToggleList(record);
}

void CQZ_VFrame_S_Element_S_Select::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_VFont* font = GetElementFont(context);
    SizeFromTagAttributes(size, font, context);
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    CQZ_Point texts;
    RaiseToText(texts, mDisplayText, font, context);
    mOptions.ForEach([&](CQZ_SelectOption* option) { RaiseToText(texts, option->GetText(), font, context); });
    CQZ_Point arrow;
    context.GetBitmapSize(mArrowBitmap, arrow);
    size = CQZ_Point(std::max(size.GetX(), arrow.GetX() + texts.GetX()),
                     std::max({size.GetY(), texts.GetY(), arrow.GetY()}));
}

void CQZ_VFrame_S_Element_S_Select::GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics,
                                                     CQZ_VFrameContext&)
{
    GetCentredInlineMetrics(widths, metrics);
}

void CQZ_VFrame_S_Element_S_Select::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const float width = GetContentRect().GetWidth();
    const float height = GetContentRect().GetHeight();
    CQZ_Point arrow;
    context.GetBitmapSize(mArrowBitmap, arrow);
    if (CQZ_VFont* font = GetElementFont(context)) {
        const CQZ_CSSComputedColor* color = GetColorStyle(context);
        const CQZ_CSSTextAlignValue* alignment = GetTextAlignment(context);
        context.PushFont(font);
        context.DrawString(mDisplayText, alignment ? alignment->mKind : CQZ_CSSTextAlignValue::kLeft,
                           CQZ_CSSVerticalAlignValue::kCenter, CQZ_Rect(0, 0, width - arrow.GetX(), height),
                           color ? color->mTextColor : nullptr);
        context.PopFont();
    }
    const int32_t shown = HasFlag(kPressed) && mPressedArrowBitmap ? mPressedArrowBitmap : mArrowBitmap;
    if (shown)
        context.DrawBitmapResource(shown, CQZ_CSSTextAlignValue::kNotGiven, CQZ_CSSVerticalAlignValue::kCenter,
                                   CQZ_Rect(width - arrow.GetX(), 0, arrow.GetX(), height));
    UpdateListWindow(context);
}
