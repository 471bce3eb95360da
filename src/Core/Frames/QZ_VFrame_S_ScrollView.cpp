// CQZ_VFrame_S_ScrollView and CQZ_VFrame_S_ClipView: laying the element out once inside the clip view, scrolling it, arranging the bars, and the passes through both.
#include "QZ_VFrame_S_ScrollView.h"

#include <algorithm>

#include "QZ_LayoutUpdate.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VLayoutPass.h"

namespace {

// Drops the position and keeps the size: (7, 9, 200, 100) becomes (0, 0, 200, 100). The clip view
// and the viewport are given in the content coordinates of the frame that holds them, so the
// offset of the rectangle they are taken from must not be counted twice.
CQZ_Rect AtOrigin(const CQZ_Rect& rect)
{
    return CQZ_Rect(0, 0, rect.GetWidth(), rect.GetHeight());
}

// A view or its clip view is always whole.
void MarkAlwaysWhole(CQZ_VFrame& frame)
{
    frame.SetFlag(CQZ_VFrame::kFirstFragment, true);
    frame.SetFlag(CQZ_VFrame::kLastFragment, true);
}

} // namespace

// ---- Clip view ----

CQZ_VFrame_S_ClipView::CQZ_VFrame_S_ClipView()
{
    MarkAlwaysWhole(*this);
}

// The clip view owns the content frame. Layout and BeginLayout delete it too, and both leave the
// pointer at a live frame or at null, so this delete finds a frame it may free or nothing.
CQZ_VFrame_S_ClipView::~CQZ_VFrame_S_ClipView()
{
    delete moContentFrame;
}

// The element's box (border, padding, background) is shown by the scroll view and by the content
// frame; the clip view does not take it a third time.
CQZ_CSSComputedStyle* CQZ_VFrame_S_ClipView::GetStyle(CQZ_VFrameContext& context)
{
    return moStyle.Get(context, nullptr);
}

void CQZ_VFrame_S_ClipView::FindFrameDefinition(CQZ_VFrameContext& context)
{
    moStyle.FindDefinition(context, kDefinitionName, true);
    UpdateHasBorder(context);
    UpdateHasBackground(context);
}

CQZ_Rect CQZ_VFrame_S_ClipView::GetViewportRect() const
{
    return AtOrigin(GetContentRect());
}

// Returned by value, which lets the scroll view's FinishLayout hold the rectangle from before a
// placing pass and compare it with the one after.
CQZ_Rect CQZ_VFrame_S_ClipView::GetContentFrameRect() const
{
    return moContentFrame ? moContentFrame->GetRect() : CQZ_Rect();
}

bool CQZ_VFrame_S_ClipView::StartLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // Comes first, because the width given to the content frame is read from the content
    // rectangle. The scroll view must have set this frame's rectangle, less the bars, before this
    // point.
    UpdateContentRect(context);
    // What the content frame's percentages resolve against.
    SetAvailableContentSize(CQZ_Point(GetContentRect().GetWidth(), kAvailableHeight));
    // Set before there is a content frame: EndLayout does nothing without it, and Layout answers
    // with it.
    SetFlag(kValid, true);
    PrefetchBackgroundImages(context);
    return true;
}

// Makes a new content frame on each call and lays it out in a child pass. The old frame goes, and
// with it the scroll position.
bool CQZ_VFrame_S_ClipView::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    if (StartLayout(child)) {
        // May be null. The clip view then stays valid and empty, and the passes below do nothing
        // or answer 0.
        CQZ_VFrame* frame = context.CreateFrame(this, child);
        delete moContentFrame;
        moContentFrame = frame;
        if (frame) {
            frame->InitFromLayoutContext(this, child);
            // As wide as the viewport but of fixed height: a viewport of 284 by 184 gives 284 by
            // 5000. How much of it shows plays no part in how the lines break.
            frame->SetAvailableSize(CQZ_Point(GetContentRect().GetWidth(), kAvailableHeight));
            frame->SetMinimumSize(CQZ_Point());
            frame->SetPosition(0, 0);
            frame->ComputeSize(context);
            frame->Layout(child);
            frame->LayoutAnchorGlyph(child);
            SetFlag(kValid, true);
        }
    }
    // Takes the child pass, since the template names found inside are handed from it to its parent
    // pass.
    EndLayout(child);
    return HasFlag(kValid);
}

// Nothing can be taken off the end of a scrolled view, so the count is ignored and the answer is
// whether the view is valid.
bool CQZ_VFrame_S_ClipView::TruncateLast(int32_t, CQZ_VLayoutPass&)
{
    return HasFlag(kValid);
}

void CQZ_VFrame_S_ClipView::BeginLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame::BeginLayout(pass);
    delete moContentFrame;
    // Layout, the destructor and the passes all look at this pointer again, so it must not keep
    // the deleted address.
    moContentFrame = nullptr;
}

void CQZ_VFrame_S_ClipView::EndLayout(CQZ_VLayoutPass& pass)
{
    if (!HasFlag(kValid))
        return;
    if (moContentFrame) {
        // The content frame's answer replaces the value set in the constructor. The scroll view's
        // EndLayout then copies this flag and the index range from here, so it has to run after
        // this.
        SetFlag(kLastFragment, moContentFrame->IsLastFragment());
        SetIndexRange(moContentFrame->GetFirstIndex(), moContentFrame->GetLastIndex());
    }
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

// A content frame that can't be placed makes the clip view invalid as well. That is the flag the
// scroll view tests before it draws, finishes or restarts this frame.
void CQZ_VFrame_S_ClipView::FinishLayout(CQZ_VLayoutPass& pass)
{
    if (!moContentFrame)
        return;
    bool current = true;
    InViewport(*pass.mLayoutContext, [&] { current = moContentFrame->PlaceAfterLayout(pass); });
    if (!current)
        SetFlag(kValid, false);
}

// The step returns nothing, so callers that need an answer write it to a local captured by
// reference. PushClipRect leaves the former clip in `saved`, and the step must run to its end for
// that clip to be put back.
template <typename Step>
void CQZ_VFrame_S_ClipView::InViewport(CQZ_VFrameContext& context, Step step)
{
    CQZ_Rect saved;
    context.PushClipRect(GetViewportRect(), saved);
    step();
    context.SetClipRect(saved);
}

// A positive delta shows what lies above or to the left, a negative one what lies below or to the
// right. Viewport 100 high, content 260 high, content at y -150: ScrollDown(30) comes here with
// delta -30 and bound -160, max(-180, -160) gives -160, and the answer is true. The next call
// finds the frame at its bound and answers false.
bool CQZ_VFrame_S_ClipView::ScrollAxis(bool vertical, float delta, float bound)
{
    if (!moContentFrame)
        return false;
    const CQZ_Rect& rect = moContentFrame->GetRect();
    const float now = vertical ? rect.GetY() : rect.GetX();
    const float next = delta > 0.0f ? std::min(now + delta, bound) : std::max(now + delta, bound);
    // A frame already past its bound is left there. At -160 with a bound of -100, scrolling down
    // would otherwise move the content back to -100, against the direction asked for.
    if (delta > 0.0f ? now >= bound : now <= bound)
        return false;
    if (vertical)
        moContentFrame->SetPosition(rect.GetX(), next);
    else
        moContentFrame->SetPosition(next, rect.GetY());
    // `now` is a copy, so it still holds the old position after the move. An amount of 0 gives
    // false.
    return next != now;
}

// The content moves down to scroll up, and stops when its top meets the top of the viewport at 0.
bool CQZ_VFrame_S_ClipView::ScrollUp(float amount)
{
    return ScrollAxis(true, amount, 0.0f);
}

// Content that fits stays where it is: the end is never below the start.
bool CQZ_VFrame_S_ClipView::ScrollDown(float amount)
{
    // Viewport 100 and content 260 give -160. Content of 60 gives 40, which the min below turns
    // into 0.
    const float end = GetContentRect().GetHeight() - GetContentFrameRect().GetHeight();
    return ScrollAxis(true, -amount, std::min(0.0f, end));
}

bool CQZ_VFrame_S_ClipView::ScrollLeft(float amount)
{
    return ScrollAxis(false, amount, 0.0f);
}

bool CQZ_VFrame_S_ClipView::ScrollRight(float amount)
{
    // The same end taken on widths: viewport 300 and content 420 give -120.
    const float end = GetContentRect().GetWidth() - GetContentFrameRect().GetWidth();
    return ScrollAxis(false, -amount, std::min(0.0f, end));
}

// The clip keeps the parts scrolled out of the viewport from being painted over the bars and
// whatever lies around the view.
void CQZ_VFrame_S_ClipView::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (moContentFrame)
        InViewport(context, [&] { moContentFrame->Draw(context); });
}

// A message that is already handled is not passed on. An unhandled one with no content frame to
// take it gives false.
bool CQZ_VFrame_S_ClipView::HandleMessage(CQZ_VFrameMessage& message)
{
    if (message.IsHandled() || !moContentFrame)
        return message.IsHandled();
    return moContentFrame->HandleMessage(message);
}

// 0 stands for no hit, which is also the answer without a content frame.
int32_t CQZ_VFrame_S_ClipView::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    int32_t answer = 0;
    if (moContentFrame)
        InViewport(context, [&] { answer = moContentFrame->HitTest(context); });
    return answer;
}

int32_t CQZ_VFrame_S_ClipView::CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    int32_t answer = 0;
    if (moContentFrame)
        InViewport(context, [&] { answer = moContentFrame->CollectHighlight(context); });
    return answer;
}

// The scroll view joins this answer with those of the bars by OR, so the 0 of an empty clip view
// adds nothing.
int32_t CQZ_VFrame_S_ClipView::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    int32_t answer = 0;
    if (moContentFrame)
        InViewport(context, [&] { answer = moContentFrame->Update(context); });
    return answer;
}

void CQZ_VFrame_S_ClipView::CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    if (moContentFrame)
        InViewport(context, [&] { moContentFrame->CollectExtent(context); });
}

// ---- Scroll view ----

CQZ_VFrame_S_ScrollView::CQZ_VFrame_S_ScrollView()
{
    MarkAlwaysWhole(*this);
    SetFlag(kMovable, true);
}

// Passes the element on, where the clip view passes null: this is the frame that stands in the
// element's place.
CQZ_CSSComputedStyle* CQZ_VFrame_S_ScrollView::GetStyle(CQZ_VFrameContext& context)
{
    return moStyle.Get(context, GetContent());
}

void CQZ_VFrame_S_ScrollView::FindFrameDefinition(CQZ_VFrameContext& context)
{
    moStyle.FindDefinition(context, kDefinitionName, true);
    UpdateHasBorder(context);
    UpdateHasBackground(context);
}

// Leaves the content rectangle alone, unlike the clip view's StartLayout. Layout works with the
// size this frame already has, and EndLayout fills in a width or height that is still 0.
bool CQZ_VFrame_S_ScrollView::StartLayout(CQZ_VLayoutPass& pass)
{
    SetFlag(kValid, true);
    PrefetchBackgroundImages(*pass.mLayoutContext);
    return true;
}

// Sets up the clip view, takes the room of the bars from it, lays the content out in what is left,
// and arranges the bars again in EndLayout once the content's size is known.
bool CQZ_VFrame_S_ScrollView::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    if (StartLayout(child)) {
        moClipView.SetParent(this);
        // The clip view stands for the same element as this view. Parent and content are set on
        // each layout, before its definition is looked up.
        moClipView.SetContent(GetContent());
        moClipView.SetFlag(kMadeOutsideFlow, false);
        moClipView.SetFlag(kAbsolute, true);
        moClipView.FindFrameDefinition(context);
        moClipView.SetRect(AtOrigin(GetContentRect()));
        // Must run before the clip view's Layout, which reads the narrowed width and breaks the
        // content to it.
        LayoutBars(context);
        moClipView.Layout(child);
        // A break asked for inside the scrolled content ends at this view. Left set, the flag
        // would make the flow after it act on the break, as a paged text frame does when it stops
        // after a line.
        context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested, false);
        context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPassElementDone, false);
        EndLayout(child);
    }
    return HasFlag(kValid);
}

bool CQZ_VFrame_S_ScrollView::TruncateLast(int32_t, CQZ_VLayoutPass&)
{
    return HasFlag(kValid);
}

void CQZ_VFrame_S_ScrollView::BeginLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrame::BeginLayout(pass);
    // A clip view that is not valid needs no restart, as its Layout replaces the content frame in
    // any case.
    if (moClipView.HasFlag(kValid))
        moClipView.BeginLayout(pass);
}

// Content of 300 by 200 with a vertical bar 16 wide and a horizontal one 16 high leaves 284 by
// 184. Whether a bar shows is not asked here, so a hidden bar has to hold no width or height for
// its room to come back.
void CQZ_VFrame_S_ScrollView::SetClipRect(CQZ_VFrameContext& context, bool lessBars)
{
    CQZ_Rect rect = AtOrigin(GetContentRect());
    if (lessBars)
        rect = CQZ_Rect(0, 0, rect.GetWidth() - moVerticalBar.GetRect().GetWidth(),
                        rect.GetHeight() - moHorizontalBar.GetRect().GetHeight());
    moClipView.SetRect(rect);
    // The scroll ends and the content's width are read from the clip view's content rectangle, so
    // it has to follow the new rectangle at once.
    moClipView.UpdateContentRect(context);
}

// Runs before the content is laid out, through LayoutBars, and again after it, through ShowBars.
// RelayoutBars does not call it, so one of those two must have come first.
void CQZ_VFrame_S_ScrollView::PrepareBars(CQZ_VFrameContext& context)
{
    moVerticalBar.SetParent(this);
    moHorizontalBar.SetParent(this);
    moVerticalBar.PrepareBar(context);
    moHorizontalBar.PrepareBar(context);
}

void CQZ_VFrame_S_ScrollView::LayoutBars(CQZ_VFrameContext& context)
{
    moVerticalBar.SetAuto(false);
    // This bar takes height, and the content is laid out kAvailableHeight high whatever the view's
    // height is, so it can follow the auto flag at once.
    moHorizontalBar.SetAuto(mAuto);
    PrepareBars(context);
    // The bars are arranged against the full rectangle first; narrowing comes after, when their
    // sizes are known.
    SetClipRect(context, false);
    moVerticalBar.LayoutBar(context);
    moHorizontalBar.LayoutBar(context);
    SetClipRect(context, true);
}

// For the end of a layout, when the content frame has its size and the auto flag can be judged by
// it.
void CQZ_VFrame_S_ScrollView::ShowBars(CQZ_VFrameContext& context)
{
    PrepareBars(context);
    RelayoutBars(context);
}

void CQZ_VFrame_S_ScrollView::RelayoutBars(CQZ_VFrameContext& context)
{
    // The vertical bar follows the flag from here on. If it then hides, the clip view gets its
    // room back, but the content keeps the line breaks made beside it.
    moVerticalBar.SetAuto(mAuto);
    moHorizontalBar.SetAuto(mAuto);
    mRearrange = false;
    SetClipRect(context, false);
    moVerticalBar.LayoutBar(context);
    moHorizontalBar.LayoutBar(context);
    SetClipRect(context, true);
    // A bar may show only now that the other takes its room.
    for (CQZ_VFrame_S_ScrollBar* bar : {static_cast<CQZ_VFrame_S_ScrollBar*>(&moVerticalBar),
                                        static_cast<CQZ_VFrame_S_ScrollBar*>(&moHorizontalBar)})
        if (bar->HasFlag(kValid))
            bar->LayoutBar(context);
    // Cleared first, so that a corner from an earlier arrangement is not drawn once one of the
    // bars is gone. A vertical bar at x 284, 16 wide, and a horizontal one at y 184, 16 high, give
    // (284, 184, 16, 16).
    mCorner = CQZ_Rect();
    if (moVerticalBar.HasFlag(kValid) && moHorizontalBar.HasFlag(kValid))
        mCorner = CQZ_Rect(moVerticalBar.GetRect().GetX(), moHorizontalBar.GetRect().GetY(),
                           moVerticalBar.GetRect().GetWidth(), moHorizontalBar.GetRect().GetHeight());
}

void CQZ_VFrame_S_ScrollView::EndLayout(CQZ_VLayoutPass& pass)
{
    if (!HasFlag(kValid))
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Rect content = moClipView.GetContentFrameRect();
    const CQZ_Rect& own = GetContentRect();
    // A width or height still at 0 is taken from the content: 300 by 0 around content of 284 by
    // 250 becomes 300 by 250.
    SetContentRect(CQZ_Rect(own.GetX(), own.GetY(), own.GetWidth() > 0.0f ? own.GetWidth() : content.GetWidth(),
                            own.GetHeight() > 0.0f ? own.GetHeight() : content.GetHeight()));
    ComputeBorderBox(context);
    SetFlag(kLastFragment, moClipView.IsLastFragment());
    SetIndexRange(moClipView.GetFirstIndex(), moClipView.GetLastIndex());
    // Has to follow the new content rectangle, since SetClipRect takes the clip view's size from
    // it. Run earlier, a view that grew to its content would keep a clip view of no height.
    ShowBars(context);
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

// Places the content after an edit, and touches the bars and the dirty area if the content frame
// moved or changed its size.
void CQZ_VFrame_S_ScrollView::FinishLayout(CQZ_VLayoutPass& pass)
{
    if (!moClipView.HasFlag(kValid))
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Rect before = moClipView.GetContentFrameRect();
    // Returns before the bars are arranged, as there is no usable content frame to arrange them
    // by.
    if (!moClipView.PlaceAfterLayout(pass)) {
        SetFlag(kValid, false);
        return;
    }
    const CQZ_Rect after = moClipView.GetContentFrameRect();
    // With the same position and size the bars are still right, so this view adds no dirty
    // rectangle of its own.
    if (after.GetX() == before.GetX() && after.GetY() == before.GetY() && after.GetWidth() == before.GetWidth() &&
        after.GetHeight() == before.GetHeight())
        return;
    RelayoutBars(context);
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects)) {
        const CQZ_Point& origin = context.GetOrigin();
        const CQZ_Rect& own = GetContentRect();
        // The whole content area is added, because a bar that comes, goes or changes alters the
        // clip view and the corner along with it.
        update->AddDirtyRect(CQZ_Rect(origin.GetX(), origin.GetY(), own.GetWidth(), own.GetHeight()));
    }
}

void CQZ_VFrame_S_ScrollView::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    // Must come before anything is drawn: it may change the clip view's rectangle, the corner and
    // which bars are valid.
    if (mRearrange)
        RelayoutBars(context);
    if (moClipView.HasFlag(kValid))
        moClipView.Draw(context);
    // The corner belongs to neither bar, so it is filled here.
    if (!mCorner.IsEmpty())
        context.FillRect(mCorner, QZ_FindNamedColor(L"3DFace"));
    if (moVerticalBar.HasFlag(kValid))
        moVerticalBar.Draw(context);
    if (moHorizontalBar.HasFlag(kValid))
        moHorizontalBar.Draw(context);
}

// Moves the glyph to a spot the content does not scroll under. An empty rectangle from the base
// means no glyph, and it stays empty.
void CQZ_VFrame_S_ScrollView::GetAnchorGlyphRect(CQZ_VFrameContext& context, CQZ_Rect& rect)
{
    CQZ_VFrame::GetAnchorGlyphRect(context, rect);
    if (rect.IsEmpty())
        return;
    const float width = rect.GetWidth();
    const float height = rect.GetHeight();
    if (!mCorner.IsEmpty()) {
        // Centred in the corner and shifted by 1: corner (284, 184, 16, 16) and a glyph of 10 by
        // 10 give x 284 + 1 + 8 - 5 = 288 and y 188.
        rect = CQZ_Rect(mCorner.GetX() + 1.0f + mCorner.GetWidth() / 2 - width / 2,
                        mCorner.GetY() + 1.0f + mCorner.GetHeight() / 2 - height / 2, width, height);
    } else if (moVerticalBar.HasFlag(kValid) && !moHorizontalBar.HasFlag(kValid)) {
        // Just left of the vertical bar with a gap of 1: a bar at x 284 and a glyph 10 wide give x
        // 273.
        rect = CQZ_Rect(moVerticalBar.GetRect().GetX() - (width + 1.0f), 2.0f, width, height);
    } else {
        // The base's rectangle stands as it is. The two cases above build theirs in content
        // coordinates, hence the conversion that this return skips.
        return;
    }
    ContentToLocal(rect);
}

bool CQZ_VFrame_S_ScrollView::HandleMessage(CQZ_VFrameMessage& message)
{
    if (message.IsHandled())
        return true;
    bool handled = moClipView.HandleMessage(message);
    // The call stands left of the `||` so that it runs even when the clip view has handled the
    // message. The other way round, a bar would miss such messages.
    handled = moHorizontalBar.HandleMessage(message) || handled;
    handled = moVerticalBar.HandleMessage(message) || handled;
    return handled;
}

// The bars come before the clip view, and the first answer other than 0 wins. Bars that don't show
// are skipped.
int32_t CQZ_VFrame_S_ScrollView::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    for (CQZ_VFrame_S_ScrollBar* bar : {static_cast<CQZ_VFrame_S_ScrollBar*>(&moVerticalBar),
                                        static_cast<CQZ_VFrame_S_ScrollBar*>(&moHorizontalBar)}) {
        if (!bar->HasFlag(kValid))
            continue;
        const float x = bar->GetRect().GetX();
        const float y = bar->GetRect().GetY();
        context.MoveOrigin(x, y);
        int32_t answer = bar->HitTestResizeHandles(context);
        // The origin is put back before the answer is looked at, so both the early return and the
        // bar's own HitTest find the context as it was.
        context.MoveOrigin(-x, -y);
        if (!answer)
            answer = bar->HitTest(context);
        if (answer)
            return answer;
    }
    return moClipView.HitTest(context);
}

int32_t CQZ_VFrame_S_ScrollView::CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    return moClipView.CollectHighlight(context);
}

// Each part is updated whatever the others answer, and the bits of the three answers are joined.
int32_t CQZ_VFrame_S_ScrollView::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    int32_t answer = moClipView.Update(context);
    answer |= moHorizontalBar.Update(context);
    answer |= moVerticalBar.Update(context);
    return answer;
}

void CQZ_VFrame_S_ScrollView::CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context)
{
    moClipView.CollectExtent(context);
}
