// CQZ_VFrame: hit testing: anchor glyphs and their bands, header and footer frames, box edges, drop targets, margin zones, whole positioned frames.
#include <algorithm>

#include "QZ_Content.h"
#include "QZ_GripFrame.h"
#include "QZ_VFrame.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Anchor.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

// Edge bands of a box: how far they reach across its edges.
constexpr float kEdgeBandWidth = 5.0f;
// Mode 1 hits a frame this far outside its rectangle.
constexpr float kResizeHandleReach = 15.0f;
// The margin zone of a page reaches this far around it.
constexpr float kPageMarginReach = 10.0f;
// An anchor glyph's top and bottom bands are a fifth of its height, at most this high.
constexpr float kGlyphBandShare = 0.2f;
constexpr float kGlyphBandLimit = 20.0f;

CQZ_IntArray PathAfter(const CQZ_IntArray& path)
{
    CQZ_IntArray after(path);
    if (!after.IsEmpty())
        after[after.GetSize() - 1] += 1;
    return after;
}

CQZ_IntArray PathWith(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

// The frame from its path to the position after it.
CQZ_ContentRange WholeFrameRange(const CQZ_VFrame& frame)
{
    return CQZ_ContentRange::ConstructFromPaths(frame.GetContentPath(), PathAfter(frame.GetContentPath()));
}

bool IsFeedback(const Pick& context)
{
    return context.mPickMode == Pick::kPickFeedback;
}

bool IsHeaderOrFooterLayer(int32_t layer)
{
    return layer == 2 || layer == 3;
}

// The rectangle in the walk's coordinates.
CQZ_Rect ByOrigin(const CQZ_Rect& rect, const CQZ_VFrameContext& context)
{
    return CQZ_Rect(rect.GetX() + context.GetOrigin().GetX(), rect.GetY() + context.GetOrigin().GetY(),
                    rect.GetWidth(), rect.GetHeight());
}

// The ring between an outer and an inner rectangle goes to feedback as the two outlines that bound it.
void AddRingZones(Pick& context, const CQZ_Rect& outer, const CQZ_Rect& inner)
{
    context.AddCursorZone(outer, Pick::kZoneOutline, false, 0);
    context.AddCursorZone(inner, Pick::kZoneOutline, false, 0);
}

// Where a click on a box's edge band puts the caret: on a table row before or after the row, on
// other boxes before their first fragment or after their last. Answers the band, 0 for none.
int32_t HitTestEdgeBand(CQZ_VFrame& frame, Pick& context, CQZ_Rect& band)
{
    CQZ_GripFrame grip(ByOrigin(frame.GetRect(), context));
    grip.SetBandWidth(kEdgeBandWidth);
    const int32_t edge = grip.HitTestEdge(context.mPickPoint);
    const CQZ_IntArray& path = frame.GetContentPath();
    const bool row = frame.GetKind() == kFrameKindTableRow;
    bool taken = true;
    if (row && edge == kQZ_EdgeRight)
        context.mEdgePosition.SetCollapsed(PathAfter(path));
    else if (row && edge == kQZ_EdgeLeft)
        context.mEdgePosition.SetCollapsed(path);
    else if (!row && edge == kQZ_EdgeTop && frame.HasFlag(CQZ_VFrame::kFirstFragment))
        context.mEdgePosition.SetCollapsed(path);
    else if (!row && edge == kQZ_EdgeBottom && frame.HasFlag(CQZ_VFrame::kLastFragment))
        context.mEdgePosition.SetCollapsed(PathAfter(path));
    else
        taken = false;
    if (!taken)
        return kQZ_EdgeNone;
    grip.GetEdgeBand(edge, band, kEdgeBandWidth);
    return edge;
}

// The frame itself is the answer, at its element's position.
int32_t AnswerAsFrame(CQZ_VFrame& frame, Pick& context)
{
    context.mResultKind = Pick::kFrameHit;
    context.mResultFrame = &frame;
    if (frame.IsContentFrame())
        context.mResultPath = frame.GetContentPath();
    return 1;
}

// Asked for whole positioned frames (a Ctrl-click), the innermost movable frame under the point is the object, also
// where its content answered: the view selects, moves and flashes that frame. A point on none of its content is still
// a position in the document: the frame's own.
int32_t TakeWholePositioned(CQZ_VFrame& frame, Pick& context, int32_t answer)
{
    if (!context.mObjectSelectionRange.IsEmpty())
        return answer;
    context.mObjectSelectionRange = WholeFrameRange(frame);
    context.mObjectFrame = &frame;
    context.mObjectElement = frame.GetContent();
    if (answer == 0)
        context.mResultPath = frame.GetContentPath();
    return 1;
}

// Puts back the line-selection margin flag and the depth counters the frame raised.
class CQZ_PickDepthScope
{
public:
    CQZ_PickDepthScope(Pick& context, bool positioned, bool floating)
        : mContext(context), mPositioned(positioned ? 1 : 0), mFloating(floating ? 1 : 0),
          mMargin(context.mLineSelectionMargin)
    {
        context.ChangePositionedDepth(mPositioned);
        context.ChangeFloatDepth(mFloating);
    }
    CQZ_PickDepthScope(const CQZ_PickDepthScope&) = delete;
    CQZ_PickDepthScope& operator=(const CQZ_PickDepthScope&) = delete;
    ~CQZ_PickDepthScope()
    {
        mContext.mLineSelectionMargin = mMargin;
        mContext.ChangePositionedDepth(-mPositioned);
        mContext.ChangeFloatDepth(-mFloating);
    }

private:
    Pick& mContext;
    int32_t mPositioned;
    int32_t mFloating;
    bool mMargin;
};

} // namespace

bool CQZ_VFrame::IsMovable() const
{
    return IsAbsolute() && IsContentFrame() && HasFlag(kStyled);
}

int32_t CQZ_VFrame::HitTestAnchorGlyphHandles(CQZ_VFrameContext_S_Pick& context)
{
    const CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph();
    const CQZ_Rect& rect = glyph->GetRect();
    const float band = std::min(kGlyphBandShare * rect.GetHeight(), kGlyphBandLimit);
    const CQZ_Rect top(rect.GetX(), rect.GetY(), rect.GetWidth(), band);
    const CQZ_Rect bottom(rect.GetX(), rect.GetBottom() - band, rect.GetWidth(), band);
    const CQZ_Rect middle(rect.GetX(), rect.GetY() + band, rect.GetWidth(), rect.GetHeight() - 2.0f * band);
    if (IsFeedback(context)) {
        context.AddCursorZone(middle, Pick::kZoneShaded, false, 0);
        context.AddCursorZone(top, Pick::kZoneOutline, false, 0);
        context.AddCursorZone(bottom, Pick::kZoneOutline, false, 0);
    }
    context.mResultPath = GetContentPath();
    if (!context.ContainsRect(top) && context.ContainsRect(middle) && !context.ContainsRect(bottom)) {
        context.mResultKind = Pick::kFrameHit;
        context.mResultFrame = this;
        context.mGlyphObjectRange = WholeFrameRange(*this);
    } else if (context.ContainsRect(bottom) && !context.mResultPath.IsEmpty()) {
        context.mResultPath[context.mResultPath.GetSize() - 1] += 1;
    }
    return 1;
}

// Header and footer frames of another flow answer nothing: feedback shows them, a click names the
// page frame; their content is not asked.
int32_t CQZ_VFrame::HitTestOtherFlow(CQZ_VFrameContext_S_Pick& context)
{
    if (!context.ContainsRect(GetRect()))
        return 0;
    if (IsFeedback(context)) {
        if (!context.HasFlag(CQZ_VFrameContext::kBrowserMode))
            context.AddCursorZone(GetRect(), EditorHasHeaderFrameFlag(context) ? Pick::kZoneShaded : Pick::kZoneOutline,
                                  false, 0);
    } else if (IsPageFrame()) {
        context.mHeaderOrFooterFrame = this;
    }
    return 0;
}

int32_t CQZ_VFrame::HitTest(CQZ_VFrameContext_S_Pick& context)
{
    if (GetKind() == kFrameKindPlaceholder)
        return 0;
    const bool own = context.ContainsRect(GetRect());
    const bool movable = IsMovable();
    const bool movableHit = own && movable;
    const CQZ_VFrame_S_Anchor* glyph = GetAnchorGlyph();
    const bool glyphHit = glyph && context.ContainsRect(glyph->GetRect());
    int32_t answer = glyphHit ? HitTestAnchorGlyphHandles(context) : 0;

    const int32_t layer = GetLayer();
    if (IsHeaderOrFooterLayer(layer) && IsOutsideWalkFlow(context))
        return HitTestOtherFlow(context);

    const bool contentBox = IsBox() && IsContentFrame();
    if (own && movable)
        context.mMovableBoxPath = GetContentPath();
    else if (own && contentBox && HasFlag(kStyled) && !IsPageFrame())
        context.mHitBoxPath = GetContentPath();
    if ((own || glyphHit) && contentBox) {
        context.mLineSelectionRange.Clear();
        context.ResetNearest();
    }
    CQZ_Rect edgeBand;
    int32_t edge = kQZ_EdgeNone;
    if (!glyphHit && !movable && contentBox && GetKind() != kFrameKindTableCell && context.mEdgePosition.IsEmpty())
        edge = HitTestEdgeBand(*this, context, edgeBand);
    if (IsOutsideWalkFlow(context))
        return 0;
    if (!glyphHit && context.HasPassFlag(Pick::kGlyphOption)) {
        context.MoveOrigin(GetRect().GetX(), GetRect().GetY());
        const int32_t bitmap = HitTestAnchorGlyphBitmap(context);
        context.MoveOrigin(-GetRect().GetX(), -GetRect().GetY());
        if (bitmap != 0)
            return bitmap;
    }

    CQZ_PickDepthScope depths(context, movableHit, HasFlag(kFloating));
    const bool plainMode = context.mPickMode == Pick::kPickNormal || context.mPickMode == Pick::kPickFeedback;
    const bool apart = GetKind() == kFrameKindTable || IsAbsolute() || IsScrollView() ||
                       context.GetPositionedDepth() > 0 || context.GetFloatDepth() > 0;
    if (!plainMode || apart)
        context.mLineSelectionMargin = false;

    if (!glyphHit) {
        answer = HitTestResizeHandles(context);
        if (answer == 0) {
            const float dx = GetRect().GetX() + GetContentRect().GetX();
            const float dy = GetRect().GetY() + GetContentRect().GetY();
            context.MoveOrigin(dx, dy);
            CQZ_Rect savedClip;
            const bool narrowed = ApplyClip(context, savedClip);
            answer = HitTestContent(context);
            if (narrowed)
                context.SetClipRect(savedClip);
            context.MoveOrigin(-dx, -dy);
            if (IsFeedback(context) && edge != kQZ_EdgeNone)
                context.AddCursorZone(CQZ_Rect(edgeBand.GetX() - context.GetOrigin().GetX(),
                                               edgeBand.GetY() - context.GetOrigin().GetY(), edgeBand.GetWidth(),
                                               edgeBand.GetHeight()),
                                      Pick::kZoneOutline, false, 0);
            if (movableHit && context.mSelectWholePositioned)
                answer = TakeWholePositioned(*this, context, answer);
        }
        if (answer == 0)
            answer = HitTestSelection(context);
    }
    if (contentBox && (own || glyphHit) && !context.HasPassFlag(Pick::kFirstPass))
        context.SetResultFlag(Pick::kBoxHit, true);
    return answer;
}

int32_t CQZ_VFrame::HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context)
{
    if (context.mPickMode == Pick::kPickResizeHandles) {
        CQZ_Rect reach = GetRect();
        reach.Inset(-kResizeHandleReach);
        if (!context.ContainsRect(reach))
            return 0;
        return AnswerAsFrame(*this, context);
    }
    if (context.mPickMode == Pick::kPickFeedback || !context.ContainsRect(GetRect()))
        return 0;
    auto becomeDropTarget = [&](int32_t index) {
        context.mDropTargetFrame = this;
        context.mDropTargetPosition = PathWith(GetContentPath(), index);
        context.mDropTargetRect = ByOrigin(GetRect(), context);
        context.mDropTargetContentRect = GetContentRect();
    };
    if (IsPageFrame())
        becomeDropTarget(GetLastIndex());
    if (IsAbsolute() && IsContentFrame() && !IsElement())
        becomeDropTarget(GetContent() ? GetContent()->GetChildCount() : 0);
    return 0;
}

int32_t CQZ_VFrame::HitTestSelection(CQZ_VFrameContext_S_Pick& context)
{
    if (context.HasPassFlag(Pick::kMarginZoneOption) && context.mLineSelectionRange.IsEmpty()) {
        const CQZ_VFrame* parent = GetParent();
        const bool feedback = IsFeedback(context);
        if (IsPageFrame() && parent && parent->IsPage()) {
            CQZ_Rect content = GetContentRect();
            ToOuter(content);
            if (context.ContainsRect(GetRect()) && !context.ContainsRect(content)) {
                context.mMarginZoneFrame = this;
                if (feedback)
                    AddRingZones(context, GetRect(), content);
                return 1;
            }
        } else if (IsPage() && !parent) {
            CQZ_Rect around = GetRect();
            around.Inset(-kPageMarginReach);
            if (context.ContainsRect(around) && !context.ContainsRect(GetRect())) {
                context.mMarginZoneFrame = this;
                if (feedback)
                    AddRingZones(context, around, GetRect());
                return 1;
            }
        }
    }
    if (context.mPickMode != Pick::kPickWholeFrames)
        return 0;
    return AnswerAsFrame(*this, context);
}

// The glyph bitmap lies in the frame's own coordinates; the caller moved the origin there.
int32_t CQZ_VFrame::HitTestAnchorGlyphBitmap(CQZ_VFrameContext_S_Pick& context)
{
    if (!context.HasPassFlag(Pick::kGlyphOption) || GetAnchorGlyphKind(context) == 0)
        return 0;
    CQZ_Rect rect;
    GetAnchorGlyphRect(context, rect);
    if (rect.IsEmpty() || !context.ContainsRect(rect))
        return 0;
    if (IsFeedback(context))
        context.AddCursorZone(rect, Pick::kZoneShaded, false, 0);
    context.mGlyphFrame = this;
    context.mGlyphRect = ByOrigin(rect, context);
    context.mGlyphRange = WholeFrameRange(*this);
    return 1;
}
