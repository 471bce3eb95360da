// CQZ_VFrame_S_Element: construction, layout from the intrinsic size, picking, the hyperlink state and the texts and click flags the elements set on their frames.
#include "QZ_VFrame_S_Element.h"

#include <algorithm>
#include <cmath>

#include "QZ_Attribute_S_Link.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFontDescription.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_TextField.h"
#include "QZ_VLayoutCursor.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"

namespace {

// Cursor kinds of the feedback zones: the element itself, and the strips that place the caret.
constexpr int32_t kCursorObject = 7;
constexpr int32_t kCursorCaret = 2;

} // namespace

CQZ_VFrame_S_Element::CQZ_VFrame_S_Element()
{
    // An element is not split across pages, so its one frame is both the first and the last
    // fragment.
    SetFlag(kFirstFragment, true);
    SetFlag(kLastFragment, true);
    SetFlag(kMovable, true);
}

// ---- Layout ----

bool CQZ_VFrame_S_Element::Layout(CQZ_VLayoutPass& pass)
{
    // EndLayout receives this child pass, not the caller's, so that template names can be handed
    // up from it to the parent pass.
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    PrefetchBackgroundImages(context);
    SetFlag(kValid, true);
    SizeFromIntrinsic(context);
    EndLayout(child);
    return true;
}

void CQZ_VFrame_S_Element::EndLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    RefreshHyperlinkState();
    ComputeBorderBox(context);
    if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor()) {
        cursor->SetFlag(CQZ_VLayoutCursor::kStarted, true);
        // An element is laid out whole: its own cursor is done, so the flow moves past it
        // instead of resuming it on the next page forever.
        if (cursor->GetElement() == GetContent())
            cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
    }
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

// Sizes the frame again and passes the names up, but unlike EndLayout leaves the hyperlink state
// and the layout cursor alone.
void CQZ_VFrame_S_Element::FinishLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    SizeFromIntrinsic(context);
    ComputeBorderBox(context);
    if (pass.mParentPass)
        PassTemplateNamesUp(pass, *pass.mParentPass);
}

void CQZ_VFrame_S_Element::SizeFromIntrinsic(CQZ_VFrameContext& context)
{
    CQZ_Point size;
    ComputeIntrinsicSize(size, context);
    CQZ_Rect insets(0, 0, size.GetX(), size.GetY());
    // An absolute frame's margins do not shift its content within the frame.
    if (!IsAbsolute())
        ShrinkByMargins(context, insets, kSidesAll);
    ShrinkByPadding(context, insets);
    if (HasFlag(kHasBorder))
        ShrinkByBorder(context, insets);
    // Only the corner of the shrunken rectangle is used, and the size stays the intrinsic one. For
    // a size of 100 by 40 with left margin 5, padding 3 and border 1, the content starts at x = 9
    // and is still 100 wide.
    SetContentRect(CQZ_Rect(insets.GetX(), insets.GetY(), size.GetX(), size.GetY()));
    ComputeBorderBox(context);
}

void CQZ_VFrame_S_Element::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    CQZ_Point css;
    ComputeContentSize(context, css, 0);
    // size is read as well as written: the larger value wins on each axis, so 50 by 10 with a CSS
    // size of 30 by 20 gives 50 by 20.
    size = CQZ_Point(std::max(size.GetX(), css.GetX()), std::max(size.GetY(), css.GetY()));
}

// ---- Line placement ----

void CQZ_VFrame_S_Element::GetCentredInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics) const
{
    const float width = GetRect().GetWidth();
    // The whole width counts as the glyph body, with no bearings on either side.
    widths.mAdvance = widths.mBreakAdvance = widths.mB = width;
    widths.mA = widths.mC = 0.0f;
    const float half = std::floor((metrics.mHeight2 + 1.0f) / 2.0f);
    // The height of the text's middle above the baseline, taken before mDescent2 is changed below.
    // Height 12 and descent 3 give 6 - 3 = 3. A frame 20 high then needs an ascent of 10 + 3 = 13
    // and a descent of 10 - 3 = 7.
    const float middle = half - metrics.mDescent2;
    const float frameHalf = std::floor((GetRect().GetHeight() + 1.0f) / 2.0f);
    metrics.mAscent = std::max(metrics.mAscent, frameHalf + middle);
    metrics.mAscent2 = std::max(metrics.mAscent2, frameHalf + middle);
    metrics.mDescent = std::max(metrics.mDescent, frameHalf - middle);
    metrics.mDescent2 = std::max(metrics.mDescent2, frameHalf - middle);
    // The heights are summed again because either part may have grown. The maxima mean that the
    // line's text never loses room to a small frame.
    metrics.mHeight = metrics.mAscent + metrics.mDescent;
    metrics.mHeight2 = metrics.mAscent2 + metrics.mDescent2;
    metrics.mExternalLeading = 0.0f;
    metrics.mFlags &= ~CQZ_VFontMetrics::kStale;
}

// ---- Hyperlink state ----

bool CQZ_VFrame_S_Element::RefreshHyperlinkState()
{
    CQZ_Content* element = GetContent();
    // Without a line or an element the stored state is left as it is, and false means that nothing
    // changed.
    if (!GetLine() || !element)
        return false;
    auto* paragraph = dynamic_cast<CQZ_Content_S_Paragraph*>(element->GetParent());
    if (!paragraph)
        return false;
    auto* link = static_cast<CQZ_Attribute_S_Link*>(paragraph->GetLinkAt(element->GetIndex()));
    const int32_t state = link ? link->GetLinkState() : 0;
    // The style is invalidated only on a real change, so repeated layouts with the same link state
    // do not discard it each time.
    if (state == mHyperlinkState)
        return false;
    mHyperlinkState = state;
    element->InvalidateStyle();
    return true;
}

// ---- Picking ----

int32_t CQZ_VFrame_S_Element::HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context)
{
    // A hit on the selection wins over the element itself, and its answer is passed on unchanged.
    if (const int32_t selection = HitTestSelection(context))
        return selection;
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickNoElements || !IsContentFrame())
        return 0;
    // Asked before the origin moves into the frame (as every frame's resize test is), so the frame
    // and its strips are in the parent's coordinates.
    const CQZ_Rect whole = GetRect();
    if (!context.ContainsRect(whole))
        return 0;
    const bool feedback = context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback;
    CQZ_Content* element = GetContent();
    // Set for any hit inside the frame, also in the caret strips. The right strip adjusts it
    // further down.
    context.mResultPath = GetContentPath();
    auto recordHit = [&]() {
        context.mObjectFrame = this;
        context.mObjectElement = element;
        if (element)
            element->GetRange(context.mObjectRange);
    };
    auto selectElement = [&]() {
        if (element)
            element->GetRange(context.mObjectSelectionRange);
    };
    // An absolute frame is not part of the text flow, so it has no caret strips: the whole
    // rectangle picks the object.
    if (IsAbsolute()) {
        if (feedback)
            context.AddCursorZone(whole, kCursorObject, false, 0);
        recordHit();
        if (HasFlag(kMovable))
            selectElement();
        return 1;
    }
    // The cap by a share of the width keeps the strips of a narrow frame from growing to the full
    // strip width.
    const float strip = std::min(kPickStripWidth, kPickStripShare * whole.GetWidth());
    const float x = whole.GetX();
    const float y = whole.GetY();
    const CQZ_Rect left(x, y, strip, whole.GetHeight());
    const CQZ_Rect right(x + whole.GetWidth() - strip, y, strip, whole.GetHeight());
    const CQZ_Rect middle(x + strip, y, whole.GetWidth() - 2.0f * strip, whole.GetHeight());
    if (feedback) {
        context.AddCursorZone(middle, kCursorObject, false, 0);
        context.AddCursorZone(left, kCursorCaret, false, 0);
        context.AddCursorZone(right, kCursorCaret, false, 0);
    }
    // On an edge that the middle shares with a strip, the strip wins.
    const bool inMiddle = context.ContainsRect(middle) && !context.ContainsRect(left) && !context.ContainsRect(right);
    if (inMiddle)
        recordHit();
    const bool marginZoneInPositioned =
        context.HasPassFlag(CQZ_VFrameContext_S_Pick::kMarginZoneOption) && context.GetPositionedDepth() > 0;
    // A floating frame can be selected from its strips too, while an inline one needs a hit in the
    // middle. A margin zone pick inside a positioned frame selects neither.
    if (HasFlag(kMovable) && (inMiddle || HasFlag(kFloating)) && !marginZoneInPositioned)
        selectElement();
    // The right strip puts the caret after the element by raising the last index of the path: 2, 5
    // becomes 2, 6. The left strip keeps the path, which is the place before it.
    if (!inMiddle && context.ContainsRect(right) && context.mResultPath.GetSize() > 0)
        ++context.mResultPath[context.mResultPath.GetSize() - 1];
    return 1;
}

void CQZ_VFrame_S_Element::HandleMouse(CQZ_VFrameTrackingRecord& record)
{
    if (CQZ_Content* element = GetContent())
        element->HandleMouse(this, record);
}

// ---- Texts and clicks the elements set ----

void CQZ_VFrame_S_Element::SetFrameText(CQZ_VFrame* frame, const CQZ_String& text)
{
    // Frames that are neither labels nor text fields are left as they are.
    if (auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame))
        label->SetText(text);
    else if (auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame))
        field->SetValue(text);
}

CQZ_String CQZ_VFrame_S_Element_S_Label::GetText() const
{
    // mMarker picks the pair, so the order must match the marker values. Text "a" with marker 1
    // reads "<a>".
    static const wchar_t* const kMarks[][2] = {{L"", L""}, {L"<", L">"}, {L"&", L";"}};
    if (mMarker == kMarkerNone)
        return mText;
    CQZ_String text(kMarks[mMarker][0]);
    text.Append(mText);
    text.AppendWide(kMarks[mMarker][1]);
    return text;
}

CQZ_String CQZ_VFrame_S_Element::GetFrameText(CQZ_VFrame* frame)
{
    if (auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame))
        return label->GetText();
    // A label answers with its marks while SetFrameText stores the bare text, so writing back what
    // was read from a marked label would add the marks twice.
    if (auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame))
        return field->GetValue();
    return CQZ_String();
}

void CQZ_VFrame_S_Element::SetClickTarget(CQZ_VFrame* frame, bool on)
{
    // The frame must not be null. Both flags are switched together, so a frame set here is either
    // a pointer target that receives clicks or neither.
    frame->SetFlag(kPointerTarget, on);
    frame->SetFlag(kReceivesClick, on);
}
