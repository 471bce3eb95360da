// CQZ_VLine: alignment of a filled line: centring, right alignment, justification and alignment on a character.
#include "QZ_CSSValueRecords.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"

void CQZ_VLine::Align(CQZ_VLayoutPass& pass)
{
    LayoutTabs(pass);
    const CQZ_CSSTextAlignValue* align = moFrame->GetTextAlignment(*pass.mLayoutContext);
    switch (align ? align->mKind : CQZ_CSSTextAlignValue::kNotGiven) {
    case CQZ_CSSTextAlignValue::kCenter:
        mX += (mAvailableWidth - mNaturalWidth) / 2;
        break;
    case CQZ_CSSTextAlignValue::kRight:
        mX += mAvailableWidth - mNaturalWidth;
        break;
    case CQZ_CSSTextAlignValue::kJustify:
        // The last line of a paragraph and lines ended by a newline stay as they are.
        if (HasFlag(kEndedByWidth))
            Justify(pass);
        break;
    default:
        break;
    }
    mX += pass.mLineBox[CQZ_VLayoutPass::kStartX];
    if (!HasFlag(kHoldsFloats))
        return;
    bool afterInFlow = false;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        CQZ_VRun& run = *GetRun(i);
        if (!run.HasFlag(CQZ_VRun::kOutOfFlow)) {
            afterInFlow = true;
            continue;
        }
        CQZ_VFrame* object = run.GetObject();
        if (afterInFlow && object && object->GetRect().GetY() < mHeight)
            object->SetPosition(object->GetRect().GetX(), mHeight);
    }
}

void CQZ_VLine::Justify(CQZ_VLayoutPass&)
{
    // The blanks of the last tab section before its last word share the extra width; no-break
    // spaces take a share but keep their width, so the line ends short of the edge by it.
    int32_t lastText = -1;
    int32_t sectionStart = 0;
    int32_t count = 0;
    for (int32_t i = GetRunCount() - 1; i >= 0; --i) {
        const CQZ_VRun& run = *GetRun(i);
        const int32_t kind = run.GetKind();
        if (kind == CQZ_VRun::kKindTab) {
            sectionStart = i + 1;
            break;
        }
        if (kind == CQZ_VRun::kKindText && lastText < 0)
            lastText = i;
        else if (lastText >= 0 && (kind == CQZ_VRun::kKindSpaces || kind == CQZ_VRun::kKindNoBreakSpaces))
            count += run.mLength;
    }
    if (count <= 0 || lastText < 0)
        return;
    const float share = (mAvailableWidth - mNaturalWidth) / count;
    for (int32_t i = sectionStart; i < lastText; ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (run.GetKind() != CQZ_VRun::kKindSpaces)
            continue;
        for (int32_t j = 0; j < run.mLength; ++j)
            AdvanceAt(run.mStart + j) += share;
    }
}

void CQZ_VLine::ApplyCharacterAlignment(CQZ_VLayoutPass& pass)
{
    const CQZ_CSSTextAlignValue* align = moFrame->GetTextAlignment(*pass.mLayoutContext);
    if (!align || align->mKind != CQZ_CSSTextAlignValue::kOnCharacter)
        return;
    const float shift = pass.mLayoutContext->GetColumnAlignPosition() -
                        (mHasAlignCharacter ? mAlignPrefixWidth : mNaturalWidth);
    if (shift > 0.0f)
        mX += shift;
}
