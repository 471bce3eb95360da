// CQZ_VLine::Fill: cutting a paragraph's characters into runs, measuring them and deciding where the line ends.
#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_VFont.h"
#include "QZ_VFontDescription.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"

namespace
{
constexpr int32_t kBreakChar = 2;
constexpr int32_t kTabChar = 9;
constexpr int32_t kNewlineChar = 10;
constexpr int32_t kReturnChar = 13;
constexpr int32_t kBlankChar = 32;
constexpr int32_t kHyphenChar = 45;
constexpr int32_t kNoBreakSpaceChar = 160;
constexpr int32_t kSoftHyphenChar = 173;
constexpr int32_t kEnDashChar = 8211;
constexpr int32_t kEmDashChar = 8212;
// The most of its own share a blank gives up when printing's glyphs are wider.
constexpr float kShrinkLimit = 0.4f;
// A word's plain characters are looked at a piece at a time, so that each line of a word longer than
// the line costs that line, not the rest of the paragraph.
constexpr int32_t kPlainPiece = 256;

// The characters that take a run of their own kind; a blank or no-break space continues a run
// of its own character, everything else is text.
struct CharKindRow
{
    int32_t mCode;
    int32_t mKind;
    bool mContinuesSame;
};

// A character missing from this table is text. Only the two kinds of blank may gather in one run;
// two tabs in a row, for example, give two runs, so each can hold a width of its own.
const CharKindRow kCharKinds[] = {
    {CQZ_Content_S_Paragraph::kElementCharacter, CQZ_VRun::kKindObject, false},
    {kBreakChar, CQZ_VRun::kKindBreak, false},
    {kReturnChar, CQZ_VRun::kKindBreak, false},
    {kNewlineChar, CQZ_VRun::kKindNewline, false},
    {kTabChar, CQZ_VRun::kKindTab, false},
    {kSoftHyphenChar, CQZ_VRun::kKindSoftHyphen, false},
    {kBlankChar, CQZ_VRun::kKindSpaces, true},
    {kNoBreakSpaceChar, CQZ_VRun::kKindNoBreakSpaces, true},
};

const CharKindRow* FindCharKind(int32_t code)
{
    for (const CharKindRow& row : kCharKinds)
        if (row.mCode == code)
            return &row;
    return nullptr;
}

// A text character continues the run unless the previous character had a kind of its own.
bool ContinuesRun(int32_t code, int32_t previous, int32_t& kind)
{
    if (const CharKindRow* row = FindCharKind(code)) {
        kind = row->mKind;
        return row->mContinuesSame && previous == code;
    }
    kind = CQZ_VRun::kKindText;
    return FindCharKind(previous) == nullptr || previous == kBreakChar;
}

// Asked about the character before a text character. The no-break space is not listed, so text
// that follows one offers no break; a soft hyphen is, and RestoreState then makes it visible.
bool IsBreakAfter(int32_t previous)
{
    switch (previous) {
    case CQZ_Content_S_Paragraph::kElementCharacter:
    case kTabChar:
    case kBlankChar:
    case kHyphenChar:
    case kSoftHyphenChar:
    case kEnDashChar:
    case kEmDashChar:
        return true;
    default:
        return false;
    }
}

// Text that starts no run of its own kind and offers no break after it: the characters a word is
// made of, within the font's cached range.
bool IsPlainCharacter(int32_t code)
{
    return code > kBlankChar && code < 256 && code != kHyphenChar && code != kNoBreakSpaceChar &&
           code != kSoftHyphenChar;
}

bool IsBlockOrNone(int32_t display)
{
    return display == CQZ_CSSComputedBox::kDisplayBlock || display == CQZ_CSSComputedBox::kDisplayNone;
}
} // namespace

// The state of one filling; the saved copy is the last break opportunity.
class CQZ_VLineFiller
{
public:
    CQZ_VLineFiller(CQZ_VLine& line, CQZ_VLayoutPass& pass)
        : mLine(line), mPass(pass), mContext(*pass.mLayoutContext),
          mParagraph(line.GetFrame()->GetParagraph())
    {
    }

    // Walks the paragraph's characters from the cursor, giving each to a run until a break
    // character, the width or the height ends the line. At each break opportunity SaveState copies
    // the sums, and TestWidth goes back to that copy when a word does not fit. Answers whether the
    // line is to be kept.
    bool Run();

private:
    struct Saved
    {
        bool mValid = false;
        int32_t mRunCount = 0;
        // The run that is last at a break can still grow afterwards, so its length is saved along
        // with the run count.
        int32_t mCurrentRunLength = 0;
        int32_t mLength = 0;
        float mNatural = 0.0f;
        float mFull = 0.0f;
        float mBreakPosition = 0.0f;
        float mPendingLayout = 0.0f;
        float mPendingBreak = 0.0f;
        float mHeight = 0.0f;
        float mAscent = 0.0f;
        float mDescent = 0.0f;
        float mLeading = 0.0f;
        float mAlignPrefix = 0.0f;
        bool mHasAlignCharacter = false;
        int32_t mPrevious = 0;
        // The index of the last soft hyphen's run, or -1 when the line has none so far.
        int32_t mSoftHyphen = -1;
    };
    enum Step
    {
        // Place the character on this line.
        kPlace,
        // End the line in front of the character at hand, with nothing taken back.
        kEndBefore,
        // End the line after the last saved break; RestoreState has already been called.
        kEndAfter,
    };

    void Prepare();
    void SaveState();
    void RestoreState();
    // Loads the style run at the index; false when the line must end before it.
    bool LoadStyle(int32_t index, int32_t code);
    void DeselectFont();
    int32_t SkipHiddenRun(int32_t index);
    float EstimateTab() const;
    // The line box, and the break limit taken from it.
    void ComputeLineBox();
    // The caller holds the new frame until StartRun stores it in a run, so every exit between the
    // two has to delete it.
    CQZ_VFrame* PlaceObject(int32_t index, bool& lineBreak, bool& floating, bool& absolute);
    void LoadMetrics(int32_t code);
    bool FitsVertically() const;
    Step TestWidth(int32_t code);
    bool StartRun(int32_t index, int32_t kind, CQZ_VFrame* object, bool floating, bool absolute);
    void AppendCharacter(int32_t index, int32_t code, int32_t kind, bool outOfFlow, bool floating);
    int32_t AppendPlainCharacters(int32_t index, int32_t last);
    int32_t AppendPlainPiece(const CQZ_VFont& font, int32_t index, int32_t count, uint16_t& lastPlaced);
    void Finish(bool fitted);

    CQZ_VLine& mLine;
    CQZ_VLayoutPass& mPass;
    CQZ_VFrameContext_S_Layout& mContext;
    CQZ_Content_S_Paragraph* mParagraph;
    CQZ_CSSComputedStyle* mStyle = nullptr;
    const CQZ_CSSComputedText* mText = nullptr;
    // Whether the current style's font is pushed on the context: text records are shared, so the
    // filler keeps this itself.
    bool mFontSelected = false;
    // The indexes the current style run covers.
    int32_t mStyleFirst = 0;
    // Starts below mStyleFirst, an empty range, so that no index counts as covered before
    // LoadStyle has run.
    int32_t mStyleLast = -1;
    // Measures of the character or object at hand. MeasureCharacter and GetInlineMetrics fill it;
    // TestWidth, StartRun and AppendCharacter read it, so measuring must come first in each step.
    CQZ_VCharMetrics mMeasure;
    CQZ_VFontMetrics mMetrics;
    // Set when the current step loaded new metrics. Later characters of the same style cannot
    // change the line's height, so Run skips the height work for them.
    bool mMetricsLoaded = false;
    CQZ_CSSTextAlignValue::Kind mAlignType = CQZ_CSSTextAlignValue::kNotGiven;
    wchar_t mAlignCharacter = 0;
    // The last run, which an append moves; earlier runs are held by their indexes.
    CQZ_VRun* mCurrentRun = nullptr;
    int32_t mSoftHyphen = -1;
    int32_t mPrevious = 0;
    // The width that breaking is tested against; on paged output it is smaller than the available
    // width by mMargin.
    float mBreakLimit = 0.0f;
    float mMargin = 0.0f;
    // The line's width in break advances up to the last text or object, without the blanks and
    // tabs waiting behind it. It runs beside mNaturalWidth, which sums the layout advances.
    float mBreakPosition = 0.0f;
    // Width of blanks and tabs that no text has followed yet, in layout advances here and in break
    // advances below. Text or an object adds both to the sums, so trailing blanks never widen the
    // line.
    float mPendingLayout = 0.0f;
    float mPendingBreak = 0.0f;
    float mLeading = 0.0f;
    float mTabEstimate = 0.0f;
    // A blank has passed the break limit and stays at the line's end; the next character that is
    // neither a blank nor a newline or return ends the line.
    bool mHangs = false;
    bool mFirstOnPage = false;
    Saved mSaved;
};

float& CQZ_VLine::AdvanceAt(int32_t index) const
{
    return moFrame->AdvanceAt(index);
}

bool CQZ_VLine::Fill(CQZ_VLayoutPass& pass)
{
    CQZ_VLineFiller filler(*this, pass);
    return filler.Run();
}

void CQZ_VLineFiller::Prepare()
{
    if (const CQZ_CSSTextAlignValue* align = mLine.GetFrame()->GetTextAlignment(mContext)) {
        mAlignType = align->mKind;
        // Only alignment on a character has a prefix to measure.
        if (mAlignType == CQZ_CSSTextAlignValue::kOnCharacter)
            mAlignCharacter = align->mCharacter;
    }
    mMeasure.mFlags = CQZ_VCharMetrics::kWantSmallCaps | CQZ_VCharMetrics::kWantTransform;
    mPass.mLineBox[CQZ_VLayoutPass::kExternalLeading] = 0.0f;
    // Without a cursor the paragraph is filled from its first character.
    mLine.mFirst = mContext.GetCurrentCursor() ? mContext.GetCurrentCursor()->GetIndex() : 0;
    mLine.mLength = 0;
    mLine.mNaturalWidth = mLine.mFullWidth = 0.0f;
    // Needs mFirst and the zeroed widths set above to describe this line, and must precede the
    // walk, which tests against the break limit it sets.
    ComputeLineBox();
    if (mContext.HasFlag(CQZ_VFrameContext::kPaged))
        mFirstOnPage = mLine.IsFirstOnPage();
}

void CQZ_VLineFiller::ComputeLineBox()
{
    mLine.ComputeLineBox(mPass);
    // The limit is taken afresh from the box before the margin is cut, so a second call after a
    // float does not cut the margin twice. If the factor were 0.02, a box of 500 would give a
    // margin of 10 and a limit of 490.
    mBreakLimit = mPass.mLineBox[CQZ_VLayoutPass::kAvailableWidth];
    if (mContext.HasFlag(CQZ_VFrameContext::kPaged)) {
        mMargin = CQZ_VFrameContext::kPagedBreakMargin * mBreakLimit;
        mBreakLimit -= mMargin;
    }
}

// Overwrites the copy before it: only the last opportunity counts. Every sum that a later
// character can change belongs here and in RestoreState, or a line cut back would keep part of the
// removed word.
void CQZ_VLineFiller::SaveState()
{
    mSaved.mValid = true;
    mSaved.mRunCount = mLine.GetRunCount();
    mSaved.mCurrentRunLength = mCurrentRun ? mCurrentRun->mLength : 0;
    mSaved.mLength = mLine.mLength;
    mSaved.mNatural = mLine.mNaturalWidth;
    mSaved.mFull = mLine.mFullWidth;
    mSaved.mBreakPosition = mBreakPosition;
    mSaved.mPendingLayout = mPendingLayout;
    mSaved.mPendingBreak = mPendingBreak;
    mSaved.mHeight = mLine.mHeight;
    mSaved.mAscent = mLine.mAscent;
    mSaved.mDescent = mLine.mDescent;
    mSaved.mLeading = mLeading;
    mSaved.mAlignPrefix = mLine.mAlignPrefixWidth;
    mSaved.mHasAlignCharacter = mLine.mHasAlignCharacter;
    mSaved.mPrevious = mPrevious;
    mSaved.mSoftHyphen = mSoftHyphen;
}

// mCurrentRun is not put back and may point at a deleted run, so the walk has to end after this.
// The order matters too: the kept run is shortened before the runs behind it are deleted.
void CQZ_VLineFiller::RestoreState()
{
    // A break after a hyphen or dash lies inside a run: that run goes back to its length then.
    if (mSaved.mRunCount > 0 && mSaved.mRunCount <= mLine.GetRunCount())
        mLine.GetRun(mSaved.mRunCount - 1)->mLength =
            mSaved.mCurrentRunLength > 0 ? mSaved.mCurrentRunLength : mLine.GetRun(mSaved.mRunCount - 1)->mLength;
    mLine.DeleteRunsFrom(mSaved.mRunCount);
    mLine.mLength = mSaved.mLength;
    mLine.mNaturalWidth = mSaved.mNatural;
    mLine.mFullWidth = mSaved.mFull;
    mBreakPosition = mSaved.mBreakPosition;
    mPendingLayout = mSaved.mPendingLayout;
    mPendingBreak = mSaved.mPendingBreak;
    mLine.mHeight = mSaved.mHeight;
    mLine.mAscent = mSaved.mAscent;
    mLine.mDescent = mSaved.mDescent;
    mLeading = mSaved.mLeading;
    mLine.mAlignPrefixWidth = mSaved.mAlignPrefix;
    mLine.mHasAlignCharacter = mSaved.mHasAlignCharacter;
    mPrevious = mSaved.mPrevious;
    // The line now ends at a soft hyphen, which was placed hidden and without width. It becomes
    // visible and its width joins both sums: with 90 of text and a hyphen of 4, the natural width
    // becomes 94.
    if (mSaved.mPrevious == kSoftHyphenChar && mSaved.mSoftHyphen >= 0) {
        CQZ_VRun& softHyphen = *mLine.GetRun(mSaved.mSoftHyphen);
        softHyphen.SetFlag(CQZ_VRun::kVisible, true);
        const float width = mLine.GetRunWidth(softHyphen);
        mLine.mNaturalWidth += width;
        mBreakPosition += width;
    }
}

void CQZ_VLineFiller::DeselectFont()
{
    if (mFontSelected)
        mText->DeselectFont(mContext);
    mFontSelected = false;
}

bool CQZ_VLineFiller::LoadStyle(int32_t index, int32_t code)
{
    // The old font is deselected through mText, so this must happen before mText is replaced.
    DeselectFont();
    CQZ_CSSComputedStyle* previous = mStyle;
    SQZ_StyleRunRange range;
    mStyle = mParagraph->GetStyleRunAt(index, mLine.mFirst == 0, mContext, &range);
    mText = mStyle ? &mStyle->GetText() : nullptr;
    const bool lastIndex = index == mParagraph->GetCharacterCount();
    if (mStyle && !lastIndex) {
        mStyleFirst = range.mFirst;
        mStyleLast = range.mLast;
    } else {
        // The position after the last character, or one without a style, covers only itself, so
        // the next index would load its style again.
        mStyleFirst = mStyleLast = index;
    }
    // Inside a line that already has text, a change to or from block or hidden display, floating
    // or absolute positioning ends the line before the new style. The pass flag tells the caller
    // why. Objects are exempt on either side, since PlaceObject deals with their position itself.
    if (!lastIndex && previous && mLine.mLength > 0 && code != CQZ_Content_S_Paragraph::kElementCharacter &&
        mCurrentRun && mCurrentRun->GetKind() != CQZ_VRun::kKindObject &&
        mContext.HasFlag(CQZ_VFrameContext::kPositioning) && mStyle) {
        const CQZ_CSSComputedBox& was = previous->GetBox();
        const CQZ_CSSComputedBox& now = mStyle->GetBox();
        const bool wasAbsolute = previous->IsAbsolutelyPositioned();
        const bool nowAbsolute = mStyle->IsAbsolutelyPositioned();
        if ((was.mDisplay != now.mDisplay && (IsBlockOrNone(was.mDisplay) || IsBlockOrNone(now.mDisplay))) ||
            was.mFloat.IsFloating() != now.mFloat.IsFloating() || wasAbsolute != nowAbsolute) {
            mPass.SetPassFlag(CQZ_VLayoutPass::kLineEndedBeforeStyle, true);
            return false;
        }
    }
    if (mText) {
        mText->SelectFont(mContext);
        mFontSelected = true;
        mText->GetLineMetrics(mMetrics, mContext);
        mText->ApplyVerticalAlign(mMetrics, mContext);
    }
    // A run has one style, so the next character must start a new one even when its kind is the
    // same.
    mCurrentRun = nullptr;
    mMetricsLoaded = true;
    return true;
}

// Hidden characters get an advance of 0 and count in the line's length, so the next line starts
// behind them, but no run holds them. Clearing the style makes the next step load one for the
// index returned.
int32_t CQZ_VLineFiller::SkipHiddenRun(int32_t index)
{
    const int32_t last = mParagraph->GetCharacterCount();
    int32_t i = index;
    while (i < last && i <= mStyleLast) {
        mLine.AdvanceAt(i) = 0.0f;
        ++mLine.mLength;
        ++i;
    }
    mPrevious = mParagraph->GetCharAt(i - 1);
    DeselectFont();
    mStyle = nullptr;
    mText = nullptr;
    mCurrentRun = nullptr;
    return i;
}

// The distance from the current position to the next left tab stop, or 0 when there is none, it is
// of another type or it lies beyond the tab limit. With a left offset of 10, a break position of
// 45 and a stop at 72 the estimate is 17.
float CQZ_VLineFiller::EstimateTab() const
{
    const float left = mPass.mLineBox[CQZ_VLayoutPass::kLeftOffset];
    CQZ_VTabStop stop;
    if (!mLine.GetFrame()->GetTabStop(mContext, left + mBreakPosition, stop) || stop.mType != CQZ_VTabStop::kLeft ||
        stop.mPosition > mPass.mLineBox[CQZ_VLayoutPass::kTabLimit])
        return 0.0f;
    return stop.mPosition - (left + mBreakPosition);
}

CQZ_VFrame* CQZ_VLineFiller::PlaceObject(int32_t index, bool& lineBreak, bool& floating, bool& absolute)
{
    CQZ_Content* element = mParagraph->GetElementAt(index);
    lineBreak = floating = absolute = false;
    if (!element)
        return nullptr;
    CQZ_CSSComputedStyle& style = element->GetComputedStyleFor(mContext);
    // A break element ends the line after it is placed, unless its style makes it inline.
    lineBreak = element->GetType() == kTypeBreak && style.GetBox().mDisplay != CQZ_CSSComputedBox::kDisplayInline;
    if (mContext.HasFlag(CQZ_VFrameContext::kPositioning)) {
        absolute = style.IsAbsolutelyPositioned();
        // Absolute positioning wins over floating, so at most one of the two is set.
        floating = !absolute && style.GetBox().mFloat.IsFloating();
    }
    CQZ_VFrame* frame = mLine.CreateObjectFrame(mPass, element);
    if (frame) {
        // The object's metrics replace the style's in mMetrics. That is why Run loads the style
        // again for the character after an object.
        frame->GetInlineMetrics(mMeasure, mMetrics, mContext);
        if (mText)
            mText->ApplyVerticalAlign(mMetrics, mContext);
        mMetricsLoaded = true;
    }
    return frame;
}

void CQZ_VLineFiller::LoadMetrics(int32_t code)
{
    // Blanks, tabs and soft hyphens do not add external leading, though their height still counts
    // below.
    if (code != kBlankChar && code != kTabChar && code != kSoftHyphenChar)
        mLeading = std::max(mLeading, mMetrics.mExternalLeading);
    // A newline behind other characters does not raise the line; alone on a line it gives the line
    // its height.
    if (code == kNewlineChar && mLine.mLength > 0)
        return;
    mLine.mHeight = std::max(mLine.mHeight, mMetrics.mHeight);
    mLine.mAscent = std::max(mLine.mAscent, mMetrics.mAscent);
    mLine.mDescent = std::max(mLine.mDescent, mMetrics.mDescent);
}

bool CQZ_VLineFiller::FitsVertically() const
{
    // Only the line's first character can fail here. The first line on a page is accepted at any
    // height, as a line taller than the page would otherwise never be placed. Elsewhere, with mY
    // 90, a height of 14, a leading of 2 and 100 available, 106 does not fit.
    if (mLine.mLength > 0 || mFirstOnPage)
        return true;
    const float height = mLine.GetFrame()->GetAvailableContentSize().GetY();
    return mLine.mY + mLine.mHeight + mLeading <= height;
}

CQZ_VLineFiller::Step CQZ_VLineFiller::TestWidth(int32_t code)
{
    // Blanks waiting behind the last word count: the word after them must fit with them.
    const float after = mBreakPosition + mPendingBreak + mMeasure.mBreakAdvance;
    if (after <= mBreakLimit || code == kNewlineChar || code == kReturnChar)
        return kPlace;
    // The first run is placed whatever its width, so a line narrower than one character still
    // advances.
    if (mLine.GetRunCount() == 0)
        return kPlace;
    mLine.SetFlag(CQZ_VLine::kEndedByWidth, true);
    // Blanks may pass the limit and hang at the end, which keeps them from starting the next line.
    if (code == kBlankChar || code == kNoBreakSpaceChar) {
        mHangs = true;
        return kPlace;
    }
    // There is no earlier break worth going back to when blanks hang already or when the last one
    // was before the first run. A word wider than the line is thus cut at the character that no
    // longer fits.
    if (mHangs || !mSaved.mValid || mSaved.mRunCount == 0)
        return kEndBefore;
    // With a limit of 100, a first word of 60, a blank of 5 and a second word of 50, the break
    // saved before the second word is restored and the line ends with a natural width of 60.
    RestoreState();
    return kEndAfter;
}

bool CQZ_VLineFiller::StartRun(int32_t index, int32_t kind, CQZ_VFrame* object, bool floating, bool absolute)
{
    // A box ends where the style changes, which also ends the current run: the line's last run closes it.
    if (mLine.GetRunCount() > 0 && (mMeasure.mFlags & CQZ_VCharMetrics::kBoxEnds))
        mLine.GetRun(mLine.GetRunCount() - 1)->mKindBits |= CQZ_VRun::kBoxCloses;
    CQZ_VRun* run = mLine.AppendRun();
    run->mStart = index;
    run->mKindBits = static_cast<uint8_t>(kind);
    run->mFlags = CQZ_VRun::kVisible;
    run->SetFlag(CQZ_VRun::kMarked, mStyle && mStyle->HasElementMark());
    // Runs share their height and descent pairs through an index, so equal metrics are stored once
    // for the line.
    run->mMetricIndex = mLine.FindOrAddMetricPair(mMetrics.mAscent + mMetrics.mDescent, mMetrics.mDescent);
    if (mMeasure.mFlags & CQZ_VCharMetrics::kBoxStarts)
        run->mKindBits |= CQZ_VRun::kBoxOpens;
    // A small-caps piece is drawn in upper case whatever transform the style asks for; otherwise
    // the style's own transform is kept, and only when it has one.
    if (mMeasure.mFlags & CQZ_VCharMetrics::kSmallCapsSelected) {
        run->mKindBits |= CQZ_VRun::kSmallCaps;
        run->GetExtra().mTransform = CQZ_CSSComputedText::kUppercase;
    } else if (mText && mText->mTextTransform != CQZ_CSSComputedText::kTransformNone) {
        run->GetExtra().mTransform = mText->mTextTransform;
    }
    mCurrentRun = run;
    if (!object)
        return true;
    CQZ_VRunExtra& extra = run->GetExtra();
    extra.moObject = object;
    extra.mWidth = mMeasure.mA + mMeasure.mB + mMeasure.mC;
    if (!absolute && !floating)
        return true;
    run->SetFlag(CQZ_VRun::kOutOfFlow, true);
    run->SetFlag(CQZ_VRun::kAbsolute, absolute);
    mLine.SetFlag(CQZ_VLine::kHoldsOutOfFlow, true);
    if (!floating)
        return true;
    const CQZ_CSSFloatValue& floatValue = object->GetContent()->GetComputedStyleFor(mContext).GetBox().mFloat;
    run->SetFlag(CQZ_VRun::kPlacedByFlowRoot, floatValue.IsOutOfFlowAnchored());
    run->SetFlag(CQZ_VRun::kBesideText, floatValue.FlowsAround());
    run->SetFlag(CQZ_VRun::kBoundToElement, floatValue.FlowsLocally());
    mLine.PlaceFloat(mPass, *run);
    const CQZ_Rect& rect = object->GetRect();
    // A float at the very start of the frame's first line is kept even if it reaches below the
    // frame.
    const bool keepAnyway = mLine.mLength == 0 && mLine.IsFrameFirstLine();
    if (!keepAnyway && rect.GetY() + rect.GetHeight() > mLine.GetFrame()->GetAvailableContentSize().GetY()) {
        // The float does not fit in the height: its run is taken off again and the line ends
        // before it, with a pass flag saying so. mCurrentRun pointed at the removed run and must
        // be cleared.
        mLine.SetFlag(CQZ_VLine::kEndedByWidth, true);
        mPass.SetPassFlag(CQZ_VLayoutPass::kOutOfFlowBelow, true);
        mLine.DeleteRunsFrom(mLine.GetRunCount() - 1);
        mCurrentRun = nullptr;
        return false;
    }
    mLine.SetFlag(CQZ_VLine::kHoldsFloats, true);
    // Marked up to the flow root at once, so that the root's walks reach this paragraph's floats
    // while its later lines are filled.
    mLine.GetFrame()->MarkAncestors(true);
    // A float first on the line narrows the line it starts: the break limit follows the new box.
    if (mLine.mFullWidth == 0.0f)
        ComputeLineBox();
    return true;
}

void CQZ_VLineFiller::AppendCharacter(int32_t index, int32_t code, int32_t kind, bool outOfFlow, bool floating)
{
    // The prefix is the full width before this character is added, so ApplyCharacterAlignment can
    // bring its left edge to the column's position. Only the first occurrence counts.
    if (code == mAlignCharacter && !mLine.mHasAlignCharacter) {
        mLine.mHasAlignCharacter = true;
        mLine.mAlignPrefixWidth = mLine.mFullWidth;
    }
    ++mLine.mLength;
    ++mCurrentRun->mLength;
    mLine.AdvanceAt(index) = mMeasure.mAdvance;
    if (kind != CQZ_VRun::kKindSoftHyphen && !floating)
        mLine.mFullWidth += mMeasure.mBreakAdvance;
    switch (kind) {
    case CQZ_VRun::kKindSpaces:
    case CQZ_VRun::kKindNoBreakSpaces:
        // After a word of 40 and a blank of 4 the natural width stays 40. A following letter of 6
        // raises it by 6 and then by the waiting 4, to 50.
        mPendingLayout += mMeasure.mAdvance;
        mPendingBreak += mMeasure.mBreakAdvance;
        return;
    case CQZ_VRun::kKindTab:
        mPendingLayout += mTabEstimate;
        mPendingBreak += mTabEstimate;
        if (mTabEstimate != 0.0f)
            mCurrentRun->GetExtra().mWidth = mTabEstimate;
        return;
    case CQZ_VRun::kKindSoftHyphen:
        // A soft hyphen stays hidden and adds no width unless RestoreState ends the line at it.
        mCurrentRun->SetFlag(CQZ_VRun::kVisible, false);
        mSoftHyphen = mLine.GetRunCount() - 1;
        return;
    case CQZ_VRun::kKindText:
    case CQZ_VRun::kKindObject: {
        if (!outOfFlow) {
            // An object's width comes from its run, so StartRun must have stored it there; a
            // character's is its measured advance.
            const float width = kind == CQZ_VRun::kKindObject ? mLine.GetRunWidth(*mCurrentRun) : mMeasure.mAdvance;
            const float breakWidth = kind == CQZ_VRun::kKindObject ? width : mMeasure.mBreakAdvance;
            mLine.mNaturalWidth += width;
            mBreakPosition += breakWidth;
        }
        mLine.mNaturalWidth += mPendingLayout;
        mBreakPosition += mPendingBreak;
        mPendingLayout = mPendingBreak = 0.0f;
        return;
    }
    default:
        return;
    }
}

// The characters of a word after one the full step placed, while each is plain text of the same style
// run that the font has measured before and that still fits: such a character starts no run, style,
// metrics or break opportunity, so placing it only adds its advance, the same sums in the same order.
// Answers the first index left to the full step, which measures that character itself.
int32_t CQZ_VLineFiller::AppendPlainCharacters(int32_t index, int32_t last)
{
    // Everything the shortcut leaves out is ruled out first: blanks still waiting to be added, a
    // character to align on, which must be looked for one by one, and a run that is not text.
    CQZ_VFont* font = mContext.GetCurrentFont();
    if (!font || !mText || !mText->MeasuresPlainly() || !mCurrentRun || mCurrentRun->GetKind() != CQZ_VRun::kKindText ||
        !IsPlainCharacter(mPrevious) || mAlignCharacter != 0 || mPendingLayout != 0.0f || mPendingBreak != 0.0f)
        return index;
    // The position after the last character is excluded, so the full step always handles the end
    // of the paragraph.
    const int32_t end = std::min(last, mStyleLast + 1);
    int32_t next = index;
    uint16_t lastPlaced = 0;
    while (next < end) {
        // A rest of 300 plain characters is taken as 256 and then 44. A piece that comes back
        // short met something the full step has to decide, so the loop stops there.
        const int32_t wanted = std::min(end - next, kPlainPiece);
        const int32_t placed = AppendPlainPiece(*font, next, wanted, lastPlaced);
        next += placed;
        if (placed < wanted)
            break;
    }
    if (next == index)
        return index;
    // The measure record as the full step would leave it after the last of them.
    mPrevious = lastPlaced;
    mText->MeasureCharacter(mPrevious, mMeasure, mContext);
    return next;
}

// Up to `count` plain characters from the index, placed while they fit; answers how many, and the last
// of them in `lastPlaced`.
int32_t CQZ_VLineFiller::AppendPlainPiece(const CQZ_VFont& font, int32_t index, int32_t count, uint16_t& lastPlaced)
{
    const CQZ_TextRun characters = mParagraph->GetText().GetRunFrom(index, count);
    // The text may hand out fewer characters than asked for; the caller then sees a short piece
    // and returns to the full step.
    count = characters.GetCount();
    int32_t plain = 0;
    while (plain < count && IsPlainCharacter(characters[plain]))
        ++plain;
    if (plain == 0)
        return 0;
    float* advances = mLine.GetFrame()->ReserveAdvances(index, plain);
    const float spacing = mText->mLetterSpacing;
    // The sums run in local copies and are written back together, once it is known how many
    // characters were placed.
    float natural = mLine.mNaturalWidth;
    float full = mLine.mFullWidth;
    float breakPosition = mBreakPosition;
    int32_t placed = 0;
    for (; placed < plain; ++placed) {
        float advance = 0.0f;
        float breakAdvance = 0.0f;
        if (!font.FindCachedAdvances(characters[placed], advance, breakAdvance))
            break;
        advance += spacing;
        breakAdvance += spacing;
        // The same test as in TestWidth, with no blanks waiting. The character that fails is left
        // to the full step, which decides where the line breaks.
        if (!(breakPosition + breakAdvance <= mBreakLimit))
            break;
        advances[placed] = advance;
        full += breakAdvance;
        natural += advance;
        breakPosition += breakAdvance;
    }
    if (placed == 0)
        return 0;
    // Space was reserved for all the plain characters found, but only those placed have a valid
    // advance.
    mLine.GetFrame()->MadeAdvances(index, placed);
    mLine.mLength += placed;
    mCurrentRun->mLength += placed;
    mLine.mNaturalWidth = natural;
    mLine.mFullWidth = full;
    mBreakPosition = breakPosition;
    lastPlaced = characters[placed - 1];
    return placed;
}

bool CQZ_VLineFiller::Run()
{
    CQZ_VLine* savedLine = mContext.GetCurrentLine();
    mContext.SetCurrentLine(&mLine);
    Prepare();
    bool fitted = true;
    const int32_t last = mParagraph ? mParagraph->GetCharacterCount() : -1;
    // The bound is inclusive: the position after the last character is walked too. Without a
    // paragraph the loop does not run, the length stays 0 and the line is not kept.
    for (int32_t index = mLine.mFirst; index <= last;) {
        const int32_t code = mParagraph->GetCharAt(index);
        int32_t kind = 0;
        // The kind alone is not enough: at the start of a line, after hidden text or after a style
        // change there is no run to continue.
        const bool continues = ContinuesRun(code, mPrevious, kind) && mCurrentRun;
        // A break is possible before any object and before text that follows a character such as a
        // blank or hyphen. The state is saved before this step measures or places anything.
        if (code == CQZ_Content_S_Paragraph::kElementCharacter ||
            (kind == CQZ_VRun::kKindText && IsBreakAfter(mPrevious)))
            SaveState();
        mMetricsLoaded = false;
        if (!mStyle || mPrevious == CQZ_Content_S_Paragraph::kElementCharacter || index < mStyleFirst ||
            index > mStyleLast) {
            if (!LoadStyle(index, code))
                break;
            if (mText && !mContext.IsKindShown(mText->mTextHidden)) {
                index = SkipHiddenRun(index);
                continue;
            }
        }
        mTabEstimate = code == kTabChar ? EstimateTab() : 0.0f;
        if (mText)
            mText->MeasureCharacter(code, mMeasure, mContext);
        CQZ_VFrame* object = nullptr;
        bool lineBreak = false;
        bool floating = false;
        bool absolute = false;
        bool overflow = false;
        if (code == CQZ_Content_S_Paragraph::kElementCharacter) {
            object = PlaceObject(index, lineBreak, floating, absolute);
            overflow = object == nullptr;
        }
        const bool outOfFlow = floating || absolute;
        if (mMeasure.mFlags & CQZ_VCharMetrics::kSmallCapsSwitched) {
            mMeasure.mFlags &= static_cast<uint8_t>(~CQZ_VCharMetrics::kSmallCapsSwitched);
            // The switch between small capitals and full ones falls inside a style run, but each
            // run has one transform, so a new run must start.
            mCurrentRun = nullptr;
        }
        if (mMetricsLoaded) {
            // An object out of flow does not raise the line, except while glyphs are shown, when
            // it stands in the row.
            if (!outOfFlow || mContext.HasFlag(CQZ_VFrameContext::kShowGlyphs))
                LoadMetrics(code);
            if (!FitsVertically()) {
                fitted = false;
                delete object;
                break;
            }
        }
        // An object without a frame goes to the next line if this one already has a run.
        if (overflow && mLine.GetRunCount() > 0) {
            mLine.SetFlag(CQZ_VLine::kEndedByWidth, true);
            break;
        }
        if (overflow) {
            // At the start of a line an object without a frame stands as a run of width 0, so
            // the text after it follows and the line never comes back empty.
            mMeasure.mA = mMeasure.mB = mMeasure.mC = mMeasure.mAdvance = mMeasure.mBreakAdvance = 0.0f;
        } else if (!outOfFlow) {
            const Step step = TestWidth(code);
            if (step != kPlace) {
                delete object;
                break;
            }
        }
        // LoadStyle or the small-caps switch may have cleared mCurrentRun since `continues` was
        // computed, so it is tested again.
        if (!continues || mCurrentRun == nullptr) {
            if (!StartRun(index, kind, object, floating, absolute))
                break;
        }
        AppendCharacter(index, code, kind, outOfFlow, floating);
        // Set only after the character is placed, so a step that ends the line leaves the last
        // placed character here.
        mPrevious = code;
        ++index;
        if (code == kNewlineChar) {
            mLine.SetFlag(CQZ_VLine::kEndsWithNewline, true);
            mCurrentRun->mKindBits |= CQZ_VRun::kBoxCloses;
        }
        if (code == kBreakChar || code == kNewlineChar || code == kReturnChar || lineBreak)
            break;
        if (kind == CQZ_VRun::kKindText)
            index = AppendPlainCharacters(index, last);
    }
    Finish(fitted);
    mContext.SetCurrentLine(savedLine);
    const bool kept = mLine.mLength > 0 && fitted && !mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped);
    if (kept && mContext.IsPrinting() && mLine.HasFlag(CQZ_VLine::kEndedByWidth)) {
        // What the layout width exceeds the break width by, beyond the margin, is taken from the
        // blanks. With a natural width of 520, a break position of 505 and a margin of 5 the
        // excess is 10.
        const float excess = mLine.mNaturalWidth - mBreakPosition - mMargin;
        if (excess > 0.0f) {
            mLine.ShrinkSpaces(excess);
            mLine.mNaturalWidth = mBreakPosition;
        }
    }
    return kept;
}

void CQZ_VLineFiller::Finish(bool fitted)
{
    // Runs on every way out of the walk, so the context is never left with this line's font
    // selected.
    DeselectFont();
    mLine.mRuns.Trim();
    mLine.mMetrics.Trim();
    mPass.SetPassFlag(CQZ_VLayoutPass::kLineFitted, fitted);
    mPass.mLineBox[CQZ_VLayoutPass::kExternalLeading] = mLeading;
    // Read at the end because a float at the start of the line may have narrowed the box since
    // Prepare.
    mLine.mAvailableWidth = mPass.mLineBox[CQZ_VLayoutPass::kAvailableWidth];
}

void CQZ_VLine::ShrinkSpaces(float excess)
{
    int32_t count = 0;
    float width = 0.0f;
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (run.GetKind() != CQZ_VRun::kKindSpaces && run.GetKind() != CQZ_VRun::kKindNoBreakSpaces)
            continue;
        count += run.mLength;
        width += GetRunWidth(run);
    }
    // Without blanks there is nothing to shrink, and the divisions below would divide by zero.
    if (count == 0)
        return;
    // Every blank loses the same amount, at most 0.4 of the average blank. For an excess of 10
    // over five blanks of 4 each, the even share is 2 but the limit is 1.6, so 8 is taken in all.
    const float cut = std::min(excess / count, kShrinkLimit * width / count);
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (run.GetKind() != CQZ_VRun::kKindSpaces && run.GetKind() != CQZ_VRun::kKindNoBreakSpaces)
            continue;
        for (int32_t j = 0; j < run.mLength; ++j)
            AdvanceAt(run.mStart + j) -= cut;
    }
}
