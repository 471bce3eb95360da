// CQZ_VLine: the operations that reach frames: the line box beside floats, object frames, float placement, bounds and run widths.
#include <algorithm>
#include <cmath>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"

// Works out the room a line has beside floats and gives the objects in its runs their frames,
// places and bounds. ComputeLineBox leaves its result in the pass's mLineBox, which LayoutTabs
// reads later, so it has to run first. An object frame keeps its x in the text frame's coordinates
// but its y relative to the line, so code here adds mY before working in the paragraph and takes
// it off when storing. The methods that lend the pass a line, run or placing frame put the earlier
// values back before they return.
CQZ_VRunExtra::~CQZ_VRunExtra()
{
    // The extra owns both the object frame and the display text, so a pointer to either taken from
    // a run dies with it.
    delete moObject;
    delete[] moDisplayText;
}

float CQZ_VLine::GetRunWidth(const CQZ_VRun& run) const
{
    const int32_t kind = run.GetKind();
    // Tabs and objects have no measurable characters: their width is whatever was stored in the
    // extra, and 0 while there is none.
    if (kind == CQZ_VRun::kKindTab || kind == CQZ_VRun::kKindObject)
        return run.moExtra ? run.moExtra->mWidth : 0.0f;
    return moFrame->GetAdvanceSum(run.mStart, run.mLength);
}

bool CQZ_VLine::IsFrameFirstLine() const
{
    // Asked for every line filled: the first entry is enough, no search.
    const auto& lines = moFrame->GetLines();
    return lines.GetSize() > 0 && lines.GetAt(0) == this;
}

bool CQZ_VLine::IsFirstOnPage() const
{
    return IsFrameFirstLine() && moFrame->IsAtStartOfPage();
}

// Fills the line box from the pen and the paragraph's content width, less what floats take. With a
// full width of 400, an indent of 20, no left offset and a float over the left 100, the content
// runs from 100 to 400, text starts at 120 and 280 is available.
void CQZ_VLine::ComputeLineBox(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Point& content = moFrame->GetAvailableContentSize();
    const float fullWidth = content.GetX();
    CQZ_Rect rect(pass.mPen.GetX(), pass.mPen.GetY(), fullWidth, content.GetY());
    // A first index above 0 means the frame continues a paragraph begun elsewhere, so its first
    // line gets no indent.
    const bool continuation = moFrame->GetFirstIndex() > 0;
    const float indent = IsFrameFirstLine() && !continuation ? moFrame->GetTextIndent(context) : 0.0f;
    const float leftOffset = moFrame->GetContentRect().GetX();
    pass.mLineBox[CQZ_VLayoutPass::kLeftOffset] = leftOffset;
    bool narrowed = false;
    // The flow root knows every float of the flow, this paragraph's included; without one the
    // paragraph is its own flow.
    CQZ_VFrame* root = context.GetCurrentPageFrame();
    const bool floats = root ? root->HasFlag(CQZ_VFrame::kHoldsFloats) : moFrame->HasFlag(CQZ_VFrame::kHoldsFloats);
    if (!context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks) && (floats || HasFlag(kHoldsOutOfFlow))) {
        CQZ_Rect band = rect;
        // The root fits the band in page coordinates, so the band goes there and comes back before
        // it is compared with the local rect.
        if (root) {
            moFrame->LocalToPage(band);
            root->FitBesideFloats(pass, band);
            moFrame->PageToLocal(band);
        } else {
            moFrame->FitBesideFloats(pass, band);
        }
        // Just x and width count as narrowing; a band that differs only in y or height does not.
        narrowed = band.GetX() != rect.GetX() || band.GetWidth() != rect.GetWidth();
        rect = band;
    }
    // Moves the left edge in by the left offset and shortens the width by as much, which keeps the
    // right edge where the floats left it.
    if (narrowed && rect.GetX() > 0.0f && pass.mPlacingFrame != moFrame)
        rect = CQZ_Rect(rect.GetX() + leftOffset, rect.GetY(), rect.GetWidth() - leftOffset, rect.GetHeight());
    rect = CQZ_Rect(rect.GetX(), rect.GetY(), std::min(rect.GetWidth(), fullWidth), rect.GetHeight());
    // Gives the offset back to a width that has run out: with an offset of 10, a width of -4
    // becomes 6. The left edge stays put.
    if (rect.GetWidth() <= 0.0f)
        rect = CQZ_Rect(rect.GetX(), rect.GetY(), rect.GetWidth() + leftOffset, rect.GetHeight());
    pass.mLineBox[CQZ_VLayoutPass::kContentLeft] = rect.GetX();
    pass.mLineBox[CQZ_VLayoutPass::kContentRight] = rect.GetX() + rect.GetWidth();
    pass.mLineBox[CQZ_VLayoutPass::kStartX] = indent + rect.GetX();
    pass.mLineBox[CQZ_VLayoutPass::kAvailableWidth] = rect.GetWidth() - indent;
    pass.mLineBox[CQZ_VLayoutPass::kTabLimit] = rect.GetWidth() - indent;
    // HitTest reads this flag and offers no selection margin on a narrowed line.
    SetFlag(kNarrowedByFloats, rect.GetWidth() != fullWidth);
}

// Builds and lays out the frame for an element met in the line. Returns null if no frame was made
// or its layout failed; in the second case the frame has already been deleted.
CQZ_VFrame* CQZ_VLine::CreateObjectFrame(CQZ_VLayoutPass& pass, CQZ_Content* element)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Entering the element moves the paragraph's cursor to it; the line's characters are counted
    // from where the cursor stood.
    CQZ_VLayoutCursor* paragraphCursor = context.GetCurrentCursor();
    const int32_t savedIndex = paragraphCursor ? paragraphCursor->GetIndex() : 0;
    const int32_t depth = context.GetCursorDepth();
    CQZ_VFrame* frame = context.CreateFloatFrame(this, element);
    if (frame) {
        frame->ComputeSize(context);
        if (frame->HasFlag(CQZ_VFrame::kRelative)) {
            CQZ_Point origin;
            frame->ComputePosition(context, origin);
        }
        // Layout of the object sees this line and frame as the current ones. Both are restored
        // before the result is tested, so failure leaves the pass as it was too.
        CQZ_VLine* savedLine = pass.mLine;
        CQZ_VFrame* savedPlacing = pass.mPlacingFrame;
        pass.mLine = this;
        pass.mPlacingFrame = frame;
        const bool laidOut = frame->Layout(pass);
        pass.mLine = savedLine;
        pass.mPlacingFrame = savedPlacing;
        if (!laidOut) {
            delete frame;
            frame = nullptr;
        } else {
            frame->LayoutAnchorGlyph(pass);
            frame->SaveExtent(context);
        }
    }
    // Unwinds the elements entered above on success and failure alike: first to the recorded
    // depth, then once more if the paragraph's cursor is still not current. The index is restored
    // last, once that cursor is back.
    while (context.GetCursorDepth() > depth)
        context.PopElement();
    if (context.GetCurrentCursor() != paragraphCursor)
        context.PopElement();
    if (paragraphCursor)
        paragraphCursor->SetIndex(savedIndex);
    return frame;
}

// Turns the object's line-relative y into the paragraph's: y 2 in a line at 30 gives 32. A run
// without an object gives an empty rect.
CQZ_Rect CQZ_VLine::GetRunFrameRect(const CQZ_VRun& run) const
{
    const CQZ_VFrame* object = run.GetObject();
    if (!object)
        return CQZ_Rect();
    const CQZ_Rect& rect = object->GetRect();
    return CQZ_Rect(rect.GetX(), rect.GetY() + mY, rect.GetWidth(), rect.GetHeight());
}

// Places horizontally first, then settles the rect against clear or other floats, and stores it
// back relative to the line.
void CQZ_VLine::PlaceFloat(CQZ_VLayoutPass& pass, CQZ_VRun& run)
{
    CQZ_VFrame* object = run.GetObject();
    if (!object)
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Against the paragraph's own box first; the object's x is in the text frame's coordinates.
    moFrame->PlaceFloatHorizontally(object, pass);
    CQZ_Rect rect = GetRunFrameRect(run);
    // A line that already has width keeps its place and the float starts below it: with mY 40,
    // height 12 and object y 0, the search starts at 52.
    if (mFullWidth > 0.0f)
        rect = CQZ_Rect(rect.GetX(), rect.GetY() + mHeight, rect.GetWidth(), rect.GetHeight());
    const CQZ_CSSComputedBox& box = object->GetContent()->GetComputedStyleFor(context).GetBox();
    if (box.mClear.mSide != 0) {
        ApplyFloatClear(pass, run, rect, box.mClear);
    } else {
        // The run being placed is the current one: the walk stops before it, so the float never
        // moves away from itself.
        void* savedRun = pass.mRun;
        CQZ_VLine* savedLine = pass.mLine;
        pass.mRun = &run;
        pass.mLine = this;
        moFrame->PlaceFloat(pass, rect, box.mFloat);
        pass.mRun = savedRun;
        pass.mLine = savedLine;
    }
    // Undoes the mY added by GetRunFrameRect; a rect left at 52 in a line at 40 is stored as 12.
    object->SetPosition(rect.GetX(), rect.GetY() - mY);
}

// Adjusts rect in place, in paragraph coordinates on entry and exit. The run must have an object,
// which PlaceFloat has checked.
void CQZ_VLine::ApplyFloatClear(CQZ_VLayoutPass& pass, CQZ_VRun& run, CQZ_Rect& rect, const CQZ_CSSClearValue& clear)
{
    CQZ_VFrame* root = pass.mLayoutContext->GetCurrentPageFrame();
    CQZ_Rect band;
    // The band is built from the local rect, so this must come before either is converted to page
    // coordinates.
    moFrame->BuildClearBand(pass, rect, band, clear);
    if (root) {
        moFrame->LocalToPage(rect);
        moFrame->LocalToPage(band);
    }
    void* savedRun = pass.mRun;
    CQZ_VLine* savedLine = pass.mLine;
    CQZ_Content* savedElement = pass.mPlacingElement;
    pass.mRun = &run;
    pass.mLine = this;
    pass.mPlacingElement = run.GetObject()->GetContent();
    (root ? root : moFrame)->ApplyClear(pass, rect, band, clear);
    pass.mRun = savedRun;
    pass.mLine = savedLine;
    pass.mPlacingElement = savedElement;
    // The rect alone is converted back, since the band is not used again.
    if (root)
        moFrame->PageToLocal(rect);
}

void CQZ_VLine::GetBounds(CQZ_VFrameContext&, CQZ_Rect& rect) const
{
    // Rounds outward so that fractions stay covered: x 10.3 with width 40 becomes 10 to 51.
    const float left = std::floor(mX);
    const float top = std::floor(mY);
    const float right = std::ceil(mX + std::max(mNaturalWidth, mFullWidth));
    const float bottom = std::ceil(mY + mHeight);
    rect = CQZ_Rect(left, top, right - left, bottom - top);
    // Widens the bounds to the whole content width, and further left if the line itself starts
    // below 0, so they also cover the blank parts of a short line.
    const float stripLeft = std::min(0.0f, left);
    const float stripRight = moFrame->GetContentRect().GetWidth();
    rect.Union(CQZ_Rect(stripLeft, mY, std::max(0.0f, stripRight - stripLeft), std::ceil(mHeight)));
    if (!HasFlag(kHoldsOutOfFlow))
        return;
    // Out-of-flow objects can lie outside the line's own box, so their rects are added, shifted by
    // mY.
    for (int32_t i = 0; i < GetRunCount(); ++i) {
        const CQZ_VRun& run = *GetRun(i);
        if (run.HasFlag(CQZ_VRun::kOutOfFlow) && run.GetObject()) {
            CQZ_Rect objectRect = run.GetObject()->GetRect();
            rect.Union(CQZ_Rect(objectRect.GetX(), objectRect.GetY() + mY, objectRect.GetWidth(), objectRect.GetHeight()));
        }
    }
}
