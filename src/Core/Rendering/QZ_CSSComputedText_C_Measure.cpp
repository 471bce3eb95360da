// The text record's measuring: characters with transformation, small capitals and spacing, and vertical alignment.
#include "QZ_CSSComputedGroups.h"

#include <cwctype>

#include "QZ_CSSUnits.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"

namespace {

constexpr int32_t kTabChar = 9;
constexpr int32_t kBlank = 32;
constexpr int32_t kNoBreakSpace = 160;

bool IsLowerLetter(int32_t code)
{
    return std::iswlower(static_cast<wint_t>(code)) != 0;
}

int32_t ToUpper(int32_t code)
{
    return static_cast<int32_t>(std::towupper(static_cast<wint_t>(code)));
}

int32_t ToLower(int32_t code)
{
    return static_cast<int32_t>(std::towlower(static_cast<wint_t>(code)));
}

void TrackBoxDecoration(CQZ_VCharMetrics& record, uint8_t style)
{
    record.mPreviousBoxStyle = record.mBoxStyle;
    record.mBoxStyle = style;
    record.mFlags &= static_cast<uint8_t>(~(CQZ_VCharMetrics::kBoxStarts | CQZ_VCharMetrics::kBoxEnds));
    if (style != 0 && style != record.mPreviousBoxStyle)
        record.mFlags |= CQZ_VCharMetrics::kBoxStarts;
    if (record.mPreviousBoxStyle != 0 && record.mPreviousBoxStyle != style)
        record.mFlags |= CQZ_VCharMetrics::kBoxEnds;
}

void SetUnmeasured(CQZ_VCharMetrics& record, int32_t code)
{
    record.mCode = record.mPrevious = code;
    record.mFlags &= static_cast<uint8_t>(~CQZ_VCharMetrics::kLowerCase);
}

} // namespace

int32_t CQZ_CSSComputedText::TransformCharacter(int32_t transform, int32_t code, int32_t previous)
{
    switch (transform) {
    case kCapitalize:
        return previous == 0 || previous == kBlank || previous == kNoBreakSpace ? ToUpper(code) : code;
    case kUppercase:
        return ToUpper(code);
    case kLowercase:
        return ToLower(code);
    default:
        return code;
    }
}

// The small font is selected once for a run of lower-case letters and popped at the next other character.
void CQZ_CSSComputedText::SwitchSmallCaps(bool lowerCase, CQZ_VCharMetrics& record, CQZ_VFrameContext& context) const
{
    bool selected = (record.mFlags & CQZ_VCharMetrics::kSmallCapsSelected) != 0;
    if (lowerCase && !selected) {
        SelectSmallCapsFont(context);
        record.mFlags |= CQZ_VCharMetrics::kSmallCapsSwitched | CQZ_VCharMetrics::kSmallCapsSelected;
    } else if (!lowerCase && selected) {
        DeselectFont(context);
        record.mFlags &= static_cast<uint8_t>(~CQZ_VCharMetrics::kSmallCapsSelected);
        record.mFlags |= CQZ_VCharMetrics::kSmallCapsSwitched;
    }
}

void CQZ_CSSComputedText::MeasureCharacter(int32_t code, CQZ_VCharMetrics& record, CQZ_VFrameContext& context) const
{
    TrackBoxDecoration(record, static_cast<uint8_t>(mBoxStyle));
    if (code == CQZ_Content_S_Paragraph::kElementCharacter) {
        SetUnmeasured(record, code);
        return;
    }
    if (code == kTabChar) {
        SetUnmeasured(record, code);
        record.mAdvance = record.mBreakAdvance = record.mA = record.mB = record.mC = 0.0f;
        return;
    }
    int32_t mapped = code;
    if (record.mFlags & CQZ_VCharMetrics::kWantTransform)
        mapped = TransformCharacter(code, record.mPrevious);
    // Only small capitals ask the case of a letter: the C library's class look-up is a call a character.
    const bool smallCaps = (mFontStyle & kSmallCaps) && (record.mFlags & CQZ_VCharMetrics::kWantSmallCaps);
    const bool lowerCase = smallCaps && IsLowerLetter(mapped);
    int32_t measured = mapped;
    if (smallCaps) {
        SwitchSmallCaps(lowerCase, record, context);
        if (lowerCase)
            measured = ToUpper(mapped);
    }
    record.mPrevious = code;
    record.mCode = mapped;
    record.mFlags = lowerCase ? static_cast<uint8_t>(record.mFlags | CQZ_VCharMetrics::kLowerCase)
                              : static_cast<uint8_t>(record.mFlags & ~CQZ_VCharMetrics::kLowerCase);
    CQZ_VFont* font = context.GetCurrentFont();
    (font ? font : GetFont(context))->GetCharMetrics(measured, record, context);
    float spacing = mLetterSpacing;
    if (code == kBlank || code == kNoBreakSpace)
        spacing += mWordSpacing;
    record.mAdvance += spacing;
    record.mBreakAdvance += spacing;
}

float CQZ_CSSComputedText::ResolveVerticalOffset(float height) const
{
    const CQZ_CSSLength& offset = mVerticalAlign.mOffset;
    if (offset.mUnit == QZ_CSS_VALUE_EMPTY && offset.mNumber == 0.0f)
        return 0.0f;
    if (offset.mUnit == QZ_CSS_VALUE_EM)
        return offset.mNumber * height;
    if (offset.IsRelative())
        return offset.GetRelativeFactor() * height;
    return QZ_ConvertToPoints(offset.mNumber, offset.mUnit);
}

void CQZ_CSSComputedText::ApplyVerticalAlign(CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context) const
{
    const CQZ_CSSLength& given = mVerticalAlign.mOffset;
    bool hasOffset = given.mUnit != QZ_CSS_VALUE_EMPTY || given.mNumber != 0.0f;
    float offset = ResolveVerticalOffset(metrics.mHeight);
    float depthFactor = mVerticalAlign.mDepth > 0 ? static_cast<float>(mVerticalAlign.mDepth + 1) : 1.0f;
    float textTop = 0.0f;
    switch (mVerticalAlign.mKind) {
    case CQZ_CSSVerticalAlignValue::kBaseline:
        metrics.mDescent += offset;
        metrics.mDescent2 = metrics.mDescent;
        metrics.mAscent = metrics.mAscent2 = metrics.mHeight - metrics.mDescent;
        return;
    case CQZ_CSSVerticalAlignValue::kMiddle:
        metrics.mAscent = metrics.mAscent2 = metrics.mDescent = metrics.mDescent2 = offset + metrics.mHeight / 2;
        return;
    case CQZ_CSSVerticalAlignValue::kSub: {
        float shift = ((hasOffset ? offset : 1.0f) + metrics.mAscent2 / 2) * depthFactor;
        metrics.mDescent = metrics.mDescent2 + shift;
        if (mLineHeight == 0.0f)
            metrics.mHeight = metrics.mDescent + metrics.mAscent2;
        return;
    }
    case CQZ_CSSVerticalAlignValue::kSuper: {
        float shift = (hasOffset ? offset : metrics.mAscent2 / 2) * depthFactor;
        metrics.mDescent2 = shift;
        metrics.mAscent = shift + metrics.mAscent2;
        if (mLineHeight == 0.0f)
            metrics.mHeight += shift;
        return;
    }
    case CQZ_CSSVerticalAlignValue::kTextTop:
        textTop = metrics.mHeight - mFontSize - offset;
        break;
    case CQZ_CSSVerticalAlignValue::kTextBottom: {
        CQZ_VFont* font = context.GetCurrentFont();
        textTop = offset + (font ? font->GetMetrics(context).mDescent2 : 0.0f);
        break;
    }
    default:
        return;
    }
    metrics.mDescent = metrics.mDescent2 = textTop;
    metrics.mAscent = metrics.mAscent2 = metrics.mHeight - textTop;
}
