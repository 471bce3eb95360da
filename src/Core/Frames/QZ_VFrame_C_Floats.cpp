// CQZ_VFrame: floats, clears and prefix frames: reference boxes, placement against them, hand-over to the flow root.
#include "QZ_VFrame.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VPlainDrawing.h"

namespace {

// A float placed beside others settles within a few walks; the bound keeps a pathological flow finite.
constexpr int32_t kMaximumFloatWalks = 16;

// Reference boxes of float, clear and vertical alignment values.
enum Reference : int32_t
{
    kReferenceBlock = 0,
    kReferenceColumn = 1,
    kReferencePage = 2,
};

// Float and clear sides (clear kind 3 is "both", float kind 3 "centre").
enum Side : int32_t
{
    kSideLeft = 1,
    kSideRight = 2,
    kSideBoth = 3,
};

// The vertical alignment kinds of floating frames, by group.
enum VerticalGroup : int32_t
{
    kVerticalNone,
    kVerticalMiddle,
    kVerticalTop,
    kVerticalBottom,
};

VerticalGroup GroupOfVerticalKind(int32_t kind)
{
    switch (kind) {
    case 2:
    case 9:
        return kVerticalMiddle;
    case 5:
    case 7:
    case 10:
        return kVerticalTop;
    case 6:
    case 8:
    case 11:
        return kVerticalBottom;
    default:
        return kVerticalNone;
    }
}

// The frame's content box, or with `bounds` its border box, in its own content coordinates: the
// available widths and the current heights.
CQZ_Rect OwnReferenceBox(const CQZ_VFrame& frame, bool bounds)
{
    const CQZ_Rect& content = frame.GetContentRect();
    if (bounds)
        return CQZ_Rect(-content.GetX(), -content.GetY(), frame.GetAvailableSize().GetX(), frame.GetRect().GetHeight());
    return CQZ_Rect(0.0f, 0.0f, frame.GetAvailableContentSize().GetX(), content.GetHeight());
}

const CQZ_CSSFloatValue* FloatValueOf(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = frame.GetBoxStyle(context);
    return box ? &box->mFloat : nullptr;
}

const CQZ_CSSClearValue* ClearValueOf(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedBox* box = frame.GetBoxStyle(context);
    return box ? &box->mClear : nullptr;
}

const CQZ_CSSVerticalAlignValue* VerticalAlignOf(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    const CQZ_CSSComputedText* text = frame.GetTextStyle(context);
    return text ? &text->mVerticalAlign : nullptr;
}

// Remembers the pass's placing fields and puts them back when it goes.
class CQZ_PlacingScope
{
public:
    CQZ_PlacingScope(CQZ_VLayoutPass& pass, CQZ_VFrame* frame)
        : mPass(pass), mFrame(pass.mPlacingFrame), mElement(pass.mPlacingElement)
    {
        pass.mPlacingFrame = frame;
        pass.mPlacingElement = frame->GetContent();
    }
    CQZ_PlacingScope(const CQZ_PlacingScope&) = delete;
    CQZ_PlacingScope& operator=(const CQZ_PlacingScope&) = delete;
    ~CQZ_PlacingScope()
    {
        mPass.mPlacingFrame = mFrame;
        mPass.mPlacingElement = mElement;
    }

private:
    CQZ_VLayoutPass& mPass;
    CQZ_VFrame* mFrame;
    CQZ_Content* mElement;
};

// A marker frame whose record can stand for it: it draws nothing of its own (no box, background,
// outline, marks or layout style), floats where its rectangle says and holds no record of its own.
bool RecordStandsForFrame(CQZ_VFrame& prefix, CQZ_VFrameContext& context)
{
    return prefix.HasFlag(CQZ_VFrame::kFloating) && !prefix.IsAbsolute() && !prefix.HasAuxiliary() &&
           !prefix.HasFlag(CQZ_VFrame::kHoldsFloats) && QZ_DrawsOnlyContent(prefix, context);
}

// Prefix blocks and what lies inside them get no prefix of their own.
bool SupportsPrefix(const CQZ_Content& element)
{
    for (const CQZ_Content* e = &element; e; e = e->GetParent())
        if (e->GetType() == kTypePrefix)
            return false;
    return true;
}

// The background continuation goes on after what is laid out already and changes no element: a list
// item it passes on the way to where the last slice stopped keeps its marker, and so its frame.
bool KeepsPrefixOnUpdate(int32_t code)
{
    return code == CQZ_LayoutUpdate::kTypedCharacters || code == CQZ_LayoutUpdate::kTypedLetters ||
           code == CQZ_LayoutUpdate::kPicturesResized || code == CQZ_LayoutUpdate::kDeletedInParagraph ||
           code == CQZ_LayoutUpdate::kBackgroundContinuation;
}

// The nearest floating child of the box before the child.
const CQZ_VFrame* PreviousFloat(const CQZ_VFrame& parent, const CQZ_VFrame& child)
{
    if (child.IsInlineOwned() || !parent.IsBox())
        return nullptr;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(parent);
    for (int32_t i = box.GetChildIndex(&child) - 1; i >= 0; --i) {
        const CQZ_VFrame* sibling = box.GetChild(i);
        if (sibling->HasFlag(CQZ_VFrame::kFloating) && !sibling->IsAbsolute())
            return sibling;
    }
    return nullptr;
}

// One walk of the flow root moves the float past the floats it meets in their order; one met
// earlier in the walk may now lie where it was moved to, so the walk is repeated while it moves.
void PlaceBesideFloats(CQZ_VLayoutPass& pass, CQZ_VFrame* root, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue)
{
    for (int32_t walk = 0; walk < kMaximumFloatWalks; ++walk) {
        const float x = rect.GetX();
        root->PlaceFloat(pass, rect, floatValue);
        if (rect.GetX() == x)
            return;
    }
}

// Floats only move sideways in the flow; one pushed out of its reference box by those beside it
// goes below the floats that cover its first place, and is placed once more there.
bool LeavesReference(const CQZ_VFrame& parent, CQZ_VLayoutPass& pass, const CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue)
{
    CQZ_Rect box;
    if ((floatValue.mFlags & CQZ_CSSFloatValue::kOutside) != 0 ||
        !parent.GetFloatReferenceBox(pass, floatValue.mReference, floatValue.mExtent != 0, box))
        return false;
    parent.LocalToPage(box);
    if (floatValue.mSide == kSideLeft)
        return rect.GetRight() > box.GetRight();
    return floatValue.mSide == kSideRight && rect.GetX() < box.GetX();
}

void PlaceBelowFullBand(CQZ_VLayoutPass& pass, CQZ_VFrame* root, const CQZ_Rect& start, CQZ_Rect& rect,
                        const CQZ_CSSFloatValue& floatValue)
{
    CQZ_CSSClearValue clear;
    clear.mSide = floatValue.mSide;
    CQZ_Rect below = start;
    root->ApplyClear(pass, below, start, clear);
    if (below.GetY() <= start.GetY())
        return;
    rect = below;
    PlaceBesideFloats(pass, root, rect, floatValue);
}

} // namespace

// ---- Reference boxes ----

bool CQZ_VFrame::GetFloatReferenceBox(CQZ_VLayoutPass& pass, int32_t reference, bool bounds, CQZ_Rect& box) const
{
    CQZ_VFrame* root = pass.mLayoutContext ? pass.mLayoutContext->GetCurrentPageFrame() : nullptr;
    switch (reference) {
    case kReferenceBlock:
        box = OwnReferenceBox(*this, bounds);
        return true;
    case kReferenceColumn:
        if (!root)
            return false;
        box = OwnReferenceBox(*root, bounds);
        root->LocalToPage(box);
        break;
    case kReferencePage:
        if (!root)
            return false;
        box = root->GetContentRect();
        break;
    default:
        return false;
    }
    PageToLocal(box);
    return true;
}

// ---- Placement ----

bool CQZ_VFrame::NeedsFloatPlacement(CQZ_VFrameContext_S_Layout& context)
{
    if (!context.HasFlag(CQZ_VFrameContext::kPositioning) || IsAbsolute())
        return false;
    const CQZ_CSSFloatValue* floatValue = FloatValueOf(*this, context);
    if (floatValue && floatValue->IsOutOfFlowAnchored())
        return true;
    const CQZ_CSSVerticalAlignValue* align = VerticalAlignOf(*this, context);
    return align && (align->mReference != kReferenceBlock ||
                     (align->mKind != 0 && (align->mFlags & CQZ_CSSVerticalAlignValue::kOutside) != 0));
}

bool CQZ_VFrame::IsSimpleFloat(CQZ_VFrameContext_S_Layout& context)
{
    if (!context.HasFlag(CQZ_VFrameContext::kPositioning))
        return false;
    const CQZ_CSSFloatValue* floatValue = FloatValueOf(*this, context);
    if (!floatValue || !floatValue->IsFloating() || floatValue->mReference != kReferenceBlock ||
        (floatValue->mFlags & CQZ_CSSFloatValue::kOutside) != 0)
        return false;
    const CQZ_CSSVerticalAlignValue* align = VerticalAlignOf(*this, context);
    return !align || align->mKind == 0 ||
           (align->mReference == kReferenceBlock && (align->mFlags & CQZ_CSSVerticalAlignValue::kOutside) == 0);
}

void CQZ_VFrame::PlaceFloatHorizontally(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_CSSFloatValue* floatValue = FloatValueOf(*child, context);
    if (!floatValue)
        return;
    const bool outside = (floatValue->mFlags & CQZ_CSSFloatValue::kOutside) != 0;
    const float w = child->GetRect().GetWidth();
    float x = pass.mPen.GetX();
    CQZ_Rect box;
    if (GetFloatReferenceBox(pass, floatValue->mReference, floatValue->mExtent != 0, box)) {
        const float left = box.GetX();
        const float width = box.GetWidth();
        if (floatValue->mSide == kSideLeft)
            x = outside ? left - w : left;
        else if (floatValue->mSide == kSideRight)
            x = outside ? left + width : left + width - w;
        else if (floatValue->mSide == kSideBoth)
            x = left + width / 2 - w / 2;
    }
    child->SetFlag(kFloating, floatValue->IsFloating());
    child->SetFlag(kFloatFlag, child->NeedsFloatPlacement(context));
    child->SetFlag(kBesideText, floatValue->FlowsAround());
    child->SetFlag(kBoundToElement, floatValue->FlowsLocally());
    child->SetPosition(x, child->GetRect().GetY());
}

void CQZ_VFrame::PlaceFloatVertically(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_CSSVerticalAlignValue* align = VerticalAlignOf(*child, context);
    if (!align)
        return;
    const bool outside = (align->mFlags & CQZ_CSSVerticalAlignValue::kOutside) != 0;
    const float h = child->GetRect().GetHeight();
    float y = pass.mPen.GetY();
    CQZ_Rect box;
    const VerticalGroup group = GroupOfVerticalKind(align->mKind);
    if (group != kVerticalNone && GetFloatReferenceBox(pass, align->mReference, align->mExtent != 0, box)) {
        const float top = box.GetY();
        const float height = box.GetHeight();
        if (group == kVerticalMiddle)
            y = top + height / 2 - h / 2;
        else if (group == kVerticalTop)
            y = outside ? top - h : top;
        else
            y = outside ? top + height : top + height - h;
    }
    y += ResolveLength(align->mOffset, mContentSize.GetY(), child->GetEmSize(context));
    child->SetPosition(child->GetRect().GetX(), y);
}

void CQZ_VFrame::PlaceFloatInFlow(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VFrame* root = context.GetCurrentPageFrame();
    const CQZ_CSSFloatValue* floatValue = FloatValueOf(*child, context);
    if (!root || !floatValue)
        return;
    CQZ_Rect rect = child->GetStaticRect();
    // A float never stands above an earlier one of its box: the rows above are full already.
    if (const CQZ_VFrame* previous = PreviousFloat(*this, *child)) {
        const float top = previous->GetStaticRect().GetY();
        if (top > rect.GetY())
            rect = CQZ_Rect(rect.GetX(), top, rect.GetWidth(), rect.GetHeight());
    }
    LocalToPage(rect);
    {
        CQZ_PlacingScope placing(pass, child);
        const CQZ_Rect start = rect;
        PlaceBesideFloats(pass, root, rect, *floatValue);
        if (LeavesReference(*this, pass, rect, *floatValue))
            PlaceBelowFullBand(pass, root, start, rect, *floatValue);
    }
    PageToLocal(rect);
    child->SetPosition(rect.GetX(), rect.GetY());
}

void CQZ_VFrame::BuildClearBand(CQZ_VLayoutPass& pass, CQZ_Rect& rect, CQZ_Rect& band, const CQZ_CSSClearValue& clear)
{
    // A frame without height still has to come out below the float.
    if (rect.GetHeight() == 0.0f)
        rect = CQZ_Rect(rect.GetX(), rect.GetY(), rect.GetWidth(), 1.0f);
    band = rect;
    CQZ_Rect box;
    if (!GetFloatReferenceBox(pass, clear.mReference, clear.mExtent != 0, box))
        return;
    const bool outside = (clear.mFlags & CQZ_CSSClearValue::kOutside) != 0;
    const float left = box.GetX();
    const float width = box.GetWidth();
    float x = band.GetX();
    float w = band.GetWidth();
    switch (clear.mSide) {
    case kSideLeft:
        x = outside ? left - 1.0f : left;
        w = 1.0f;
        break;
    case kSideRight:
        x = outside ? left + width : left + width - 1.0f;
        w = 1.0f;
        break;
    case kSideBoth:
        x = outside ? left - 1.0f : left;
        w = outside ? width + 2.0f : width;
        break;
    default:
        return;
    }
    band = CQZ_Rect(x, band.GetY(), w, band.GetHeight());
}

void CQZ_VFrame::ApplyClearTo(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VFrame* root = context.GetCurrentPageFrame();
    const CQZ_CSSClearValue* clear = ClearValueOf(*child, context);
    if (!root || !clear)
        return;
    CQZ_Rect rect = child->GetStaticRect();
    // A band as wide as the box lets floats with room beside them stay; clearing both sides means
    // clearing each, so that "both" goes below left and right floats alike.
    CQZ_CSSClearValue sides[2] = {*clear, *clear};
    const int32_t count = clear->mSide == kSideBoth ? 2 : 1;
    if (count == 2) {
        sides[0].mSide = kSideLeft;
        sides[1].mSide = kSideRight;
    }
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Rect band;
        BuildClearBand(pass, rect, band, sides[i]);
        LocalToPage(rect);
        LocalToPage(band);
        {
            CQZ_PlacingScope placing(pass, child);
            root->ApplyClear(pass, rect, band, sides[i]);
        }
        PageToLocal(rect);
    }
    child->SetPosition(rect.GetX(), rect.GetY());
}

void CQZ_VFrame::PlaceFloatOrClear(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_CSSFloatValue* floatValue = FloatValueOf(*child, context);
    const CQZ_CSSClearValue* clear = ClearValueOf(*child, context);
    const bool clears = clear && clear->mSide != 0;
    if (floatValue && floatValue->IsFloating()) {
        PlaceFloatHorizontally(child, pass);
        if (!clears)
            PlaceFloatInFlow(child, pass);
        const CQZ_CSSVerticalAlignValue* align = VerticalAlignOf(*child, context);
        if (align && align->mKind != 0)
            PlaceFloatVertically(child, pass);
    }
    if (clears)
        ApplyClearTo(child, pass);
}

// ---- Prefix frames ----

void CQZ_VFrame::LayoutPrefixFrame(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (!moElement || !SupportsPrefix(*moElement) || !moElement->HasPrefix(context) || !HasFlag(kFirstFragment))
        return;
    if (context.IsIncremental())
        moElement->MarkPrefixChanged();
    CQZ_Content* block = moElement->GetPrefix(context);
    if (!block)
        return;
    CQZ_VFrameAuxiliary& auxiliary = GetAuxiliary();
    delete auxiliary.mPrefixFrame;
    auxiliary.mPrefixFrame = nullptr;
    CQZ_VMarkerGlyph::Release(auxiliary.mMarkerGlyph);
    auxiliary.mMarkerGlyph = nullptr;
    // Making the frame enters the prefix block; the walk comes back to where it stood.
    CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    const int32_t depth = context.GetCursorDepth();
    CQZ_VFrame* prefix = context.CreateFrameForElement(this, block);
    // Looked up again: a record left holding only the previous rectangle may have gone meanwhile.
    GetAuxiliary().mPrefixFrame = prefix;
    if (prefix) {
        const bool positioning = context.HasFlag(CQZ_VFrameContext::kPositioning);
        context.SetFlag(CQZ_VFrameContext::kPositioning, true);
        context.ChangePrefixDepth(1);
        SetAvailableSizeFor(prefix, pass);
        prefix->ComputeSize(context);
        PlaceChildAtPen(prefix, pass);
        prefix->Layout(pass);
        PlaceFloatOrClear(prefix, pass);
        prefix->LayoutAnchorGlyph(pass);
        context.ChangePrefixDepth(-1);
        context.SetFlag(CQZ_VFrameContext::kPositioning, positioning);
    }
    while (context.GetCursorDepth() > depth)
        context.PopElement();
    if (context.GetCurrentCursor() != cursor)
        context.PopElement();
    if (prefix)
        KeepMarkerGlyphOnly(*prefix, *static_cast<CQZ_Content_S_Block_S_Prefix*>(block), context);
}

// A list marker that shows one symbol keeps the record of its drawing instead of its block's
// contents and the frames inside it: those were most of what a list item cost. When its frame
// draws nothing of its own either, the record answers for the frame, and the block goes as well
// (the element builds it again before the marker is laid out next).
void CQZ_VFrame::KeepMarkerGlyphOnly(CQZ_VFrame& prefix, CQZ_Content_S_Block_S_Prefix& block, CQZ_VFrameContext& context)
{
    if (!block.HoldsListStyleTemplate())
        return;
    const CQZ_VMarkerGlyph* glyph = CQZ_VMarkerGlyph::Take(prefix, context);
    if (!glyph)
        return;
    CQZ_VFrameAuxiliary& auxiliary = GetAuxiliary();
    auxiliary.mMarkerGlyph = glyph;
    auto& box = static_cast<CQZ_VFrame_S_Box&>(prefix);
    box.DeleteChildrenFrom(0);
    if (RecordStandsForFrame(prefix, context)) {
        delete auxiliary.mPrefixFrame;
        auxiliary.mPrefixFrame = nullptr;
        moElement->GiveBackPrefixBlock();
        return;
    }
    box.TrimChildren();
    block.GiveBackContents();
}

void CQZ_VFrame::CheckPrefixFrame(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (!moElement)
        return;
    const CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    const int32_t code = update ? update->GetCode() : 0;
    CQZ_VFrame* prefix = GetPrefixFrame();
    const bool marker = prefix || GetMarkerGlyph();
    if (marker && !KeepsPrefixOnUpdate(code)) {
        moElement->MarkPrefixChanged();
        SetFlag(kValid, false);
        return;
    }
    const bool shows = SupportsPrefix(*moElement) && moElement->HasPrefix(context);
    bool valid = !shows;
    if (prefix)
        valid = shows && moElement->IsPrefixCurrent() && prefix->GetContent() == moElement->GetPrefixBlock();
    else if (marker) // the record stands for the frame, and the block was let go with it
        valid = shows && !moElement->HasPrefixChanged();
    if (!valid)
        SetFlag(kValid, false);
}

void CQZ_VFrame::UpdatePrefixFrame(CQZ_VLayoutPass& pass)
{
    // A marker whose record stands for its frame holds no picture, nor a frame to place again.
    CQZ_VFrame* prefix = GetPrefixFrame();
    if (!prefix)
        return;
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Rect before = prefix->GetRect();
    // A marker that keeps only its glyph holds no picture to resize.
    if (!GetMarkerGlyph())
        prefix->PlaceAfterLayout(pass);
    PlaceFloatOrClear(prefix, pass);
    if (!prefix->HasFlag(kValid)) {
        SetFlag(kValid, false);
        return;
    }
    const CQZ_Rect& after = prefix->GetRect();
    if (before.Equals(after))
        return;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update || !update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects))
        return;
    const CQZ_Point& origin = context.GetOrigin();
    for (const CQZ_Rect* rect : {&before, &after})
        update->AddDirtyRect(CQZ_Rect(rect->GetX() + origin.GetX(), rect->GetY() + origin.GetY(), rect->GetWidth(),
                                      rect->GetHeight()));
}
