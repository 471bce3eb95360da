// CQZ_VFrame_S_ScrollBar: the bars' geometry, how buttons, handle and track scroll the view, and their picking and drawing.
#include "QZ_VFrame_S_ScrollBar.h"

#include <cmath>

#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VFrame_S_ScrollView.h"

namespace {

// The pointer over a bar or one of its parts.
constexpr int32_t kCursorArrow = 1;

constexpr const wchar_t* kButtonDefinition = L"scroll-bar-button";
constexpr const wchar_t* kHandleDefinition = L"scroll-bar-handle";

// Normal, pressed and disabled arrows of the first and second buttons.
struct ArrowBitmaps
{
    int32_t mFirst[3];
    int32_t mSecond[3];
};
constexpr ArrowBitmaps kVerticalArrows = {{10212, 10213, 10214}, {10215, 10216, 10217}};
constexpr ArrowBitmaps kHorizontalArrows = {{10218, 10219, 10220}, {10221, 10222, 10223}};

// One geometry for both bars: "along" is the direction the bar scrolls, "across" its thickness.
struct Axis
{
    bool mVertical;

    float Along(const CQZ_Point& p) const { return mVertical ? p.GetY() : p.GetX(); }
    float Across(const CQZ_Point& p) const { return mVertical ? p.GetX() : p.GetY(); }
    float Position(const CQZ_Rect& r) const { return mVertical ? r.GetY() : r.GetX(); }
    float Length(const CQZ_Rect& r) const { return mVertical ? r.GetHeight() : r.GetWidth(); }
    float Thickness(const CQZ_Rect& r) const { return mVertical ? r.GetWidth() : r.GetHeight(); }
    CQZ_Point Point(float along, float across) const
    {
        return mVertical ? CQZ_Point(across, along) : CQZ_Point(along, across);
    }
    CQZ_Rect Rect(float along, float across, float length, float thickness) const
    {
        return mVertical ? CQZ_Rect(across, along, thickness, length) : CQZ_Rect(along, across, length, thickness);
    }
};

CQZ_Point PickOffset(const CQZ_VFrameContext_S_Pick& context, const CQZ_Rect& rect)
{
    return CQZ_Point(context.mPickPoint.GetX() - context.GetOrigin().GetX() - rect.GetX(),
                     context.mPickPoint.GetY() - context.GetOrigin().GetY() - rect.GetY());
}

// The frame takes the mouse events that follow, with `rect` (frame coordinates) in device units.
void Capture(CQZ_VFrame& frame, CQZ_VFrameContext_S_Pick& context, const CQZ_Rect& rect, const CQZ_Point& offset)
{
    context.mCaptureFrame = &frame;
    context.LogicalToDeviceRect(rect, context.mCaptureRect);
    context.mCaptureOffset = offset;
}

CQZ_Rect WholeFrame(const CQZ_VFrame& frame)
{
    return CQZ_Rect(0, 0, frame.GetRect().GetWidth(), frame.GetRect().GetHeight());
}

CQZ_Rect ContentAtOrigin(const CQZ_VFrame& frame)
{
    return CQZ_Rect(0, 0, frame.GetContentRect().GetWidth(), frame.GetContentRect().GetHeight());
}

// A part asked in its own frame coordinates.
int32_t PickPart(CQZ_VFrame& part, CQZ_VFrameContext_S_Pick& context)
{
    const float x = part.GetRect().GetX();
    const float y = part.GetRect().GetY();
    context.MoveOrigin(x, y);
    const int32_t answer = part.HitTestResizeHandles(context);
    context.MoveOrigin(-x, -y);
    return answer;
}

// The pressed bitmap while pressed when there is one; without one the picture is inverted.
void DrawCentredBitmap(CQZ_VFrame& frame, CQZ_VFrameContext_S_Drawing& context, int32_t bitmap, bool pressedWithout)
{
    const CQZ_Rect rect = ContentAtOrigin(frame);
    if (bitmap)
        context.DrawBitmapResource(bitmap, CQZ_CSSTextAlignValue::kCenter, CQZ_CSSVerticalAlignValue::kCenter, rect);
    if (pressedWithout)
        context.InvertRect(rect);
}

// A button or the handle, made ready by its bar: looks from its definition, linked to the bar.
void PreparePart(CQZ_VFrame& part, CQZ_VFrameOwnStyle& style, CQZ_VFrame& bar, CQZ_VFrameContext& context,
                 const wchar_t* definition)
{
    part.SetParent(&bar);
    style.FindDefinition(context, definition);
    part.UpdateHasBorder(context);
    part.UpdateHasBackground(context);
}

CQZ_VFrame_S_ScrollBar* BarOf(CQZ_VFrame* frame)
{
    const bool bar = frame && (frame->GetKind() == kFrameKindVerticalScrollBar ||
                               frame->GetKind() == kFrameKindHorizontalScrollBar);
    return bar ? static_cast<CQZ_VFrame_S_ScrollBar*>(frame) : nullptr;
}

void MarkAlwaysWholePointerTarget(CQZ_VFrame& frame)
{
    frame.SetFlag(CQZ_VFrame::kFirstFragment, true);
    frame.SetFlag(CQZ_VFrame::kLastFragment, true);
    frame.SetFlag(CQZ_VFrame::kPointerTarget, true);
}

} // namespace

// ---- Buttons ----

CQZ_VFrame_S_ScrollBarButton::CQZ_VFrame_S_ScrollBarButton()
{
    MarkAlwaysWholePointerTarget(*this);
    SetFlag(kReceivesPress, true);
    SetFlag(kRepeatsWhileHeld, true);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_ScrollBarButton::GetStyle(CQZ_VFrameContext& context)
{
    return moStyle.Get(context, nullptr);
}

void CQZ_VFrame_S_ScrollBarButton::SetBitmaps(int32_t normal, int32_t pressed, int32_t disabled)
{
    mNormalBitmap = normal;
    mPressedBitmap = pressed;
    mDisabledBitmap = disabled;
}

int32_t CQZ_VFrame_S_ScrollBarButton::GetShownBitmap() const
{
    if (mDisabled)
        return mDisabledBitmap;
    return HasFlag(kPressed) && mPressedBitmap ? mPressedBitmap : mNormalBitmap;
}

void CQZ_VFrame_S_ScrollBarButton::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    DrawCentredBitmap(*this, context, GetShownBitmap(), !mDisabled && HasFlag(kPressed) && !mPressedBitmap);
}

int32_t CQZ_VFrame_S_ScrollBarButton::HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context)
{
    const CQZ_Rect whole = WholeFrame(*this);
    if (mDisabled || !context.ContainsRect(whole))
        return 0;
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback)
        context.AddCursorZone(whole, kCursorArrow, false, 0);
    else
        Capture(*this, context, whole, PickOffset(context, whole));
    return 1;
}

void CQZ_VFrame_S_ScrollBarButton::HandleMouse(CQZ_VFrameTrackingRecord& record)
{
    auto* bar = BarOf(GetParent());
    if (!bar)
        return;
    const float step = record.mAction == CQZ_VFrameTrackingRecord::kActionTimerTick ? kTimerStep : kPressStep;
    const bool moved = this == &bar->GetSecondButton() ? bar->ScrollForward(step) : bar->ScrollBack(step);
    if (moved)
        bar->ReportMove(record);
}

// ---- Handle ----

CQZ_VFrame_S_ScrollBarHandle::CQZ_VFrame_S_ScrollBarHandle()
{
    MarkAlwaysWholePointerTarget(*this);
    SetFlag(kReceivesMovesInside, true);
    SetFlag(kReceivesAllMoves, true);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_ScrollBarHandle::GetStyle(CQZ_VFrameContext& context)
{
    return moStyle.Get(context, nullptr);
}

void CQZ_VFrame_S_ScrollBarHandle::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const bool pressed = HasFlag(kPressed);
    DrawCentredBitmap(*this, context, pressed ? kPressedBitmap : kNormalBitmap, false);
}

int32_t CQZ_VFrame_S_ScrollBarHandle::HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context)
{
    const CQZ_Rect whole = WholeFrame(*this);
    if (!HasFlag(kValid) || !context.ContainsRect(whole))
        return 0;
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickFeedback) {
        context.AddCursorZone(whole, kCursorArrow, false, 0);
        return 1;
    }
    // The handle is dragged anywhere over its bar.
    CQZ_Rect bar;
    if (const CQZ_VFrame* parent = GetParent())
        bar = CQZ_Rect(-GetRect().GetX(), -GetRect().GetY(), parent->GetContentRect().GetWidth(),
                       parent->GetContentRect().GetHeight());
    Capture(*this, context, bar, PickOffset(context, whole));
    return 1;
}

void CQZ_VFrame_S_ScrollBarHandle::HandleMouse(CQZ_VFrameTrackingRecord& record)
{
    auto* bar = BarOf(GetParent());
    if (!bar)
        return;
    const Axis axis{bar->IsVertical()};
    const float amount = (axis.Along(record.mPointer) - axis.Along(record.mPrevious)) * mScale;
    const bool moved = amount > 0.0f ? bar->ScrollForward(amount) : bar->ScrollBack(-amount);
    if (moved)
        bar->ReportMove(record);
}

// ---- Bars ----

CQZ_VFrame_S_ScrollBar::CQZ_VFrame_S_ScrollBar(bool vertical) : mVertical(vertical)
{
    MarkAlwaysWholePointerTarget(*this);
    SetFlag(kReceivesPress, true);
    SetFlag(kRepeatsWhileHeld, true);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_ScrollBar::GetStyle(CQZ_VFrameContext& context)
{
    return moStyle.Get(context, nullptr);
}

CQZ_VFrame_S_ScrollView* CQZ_VFrame_S_ScrollBar::GetScrollView() const
{
    return QZ_FrameOfKind<CQZ_VFrame_S_ScrollView>(GetParent());
}

void CQZ_VFrame_S_ScrollBar::FindFrameDefinition(CQZ_VFrameContext& context)
{
    moStyle.FindDefinition(context, mVertical ? L"vertical-scroll-bar" : L"horizontal-scroll-bar");
}

void CQZ_VFrame_S_ScrollBar::PrepareBar(CQZ_VFrameContext& context)
{
    moStyle.MarkStale();
    FindFrameDefinition(context);
    UpdateHasBorder(context);
    UpdateHasBackground(context);
    PreparePart(moFirstButton, moFirstButton.GetOwnStyle(), *this, context, kButtonDefinition);
    PreparePart(moSecondButton, moSecondButton.GetOwnStyle(), *this, context, kButtonDefinition);
    PreparePart(moHandle, moHandle.GetOwnStyle(), *this, context, kHandleDefinition);
}

void CQZ_VFrame_S_ScrollBar::Hide()
{
    SetFlag(kValid, false);
    SetRect(CQZ_Rect(GetRect().GetX(), GetRect().GetY(), 0, 0));
}

void CQZ_VFrame_S_ScrollBar::LayoutBar(CQZ_VFrameContext& context)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    if (!view) {
        Hide();
        return;
    }
    const Axis axis{mVertical};
    CQZ_VFrame_S_ClipView& clip = view->GetClipView();
    const CQZ_Point viewport(clip.GetContentRect().GetWidth(), clip.GetContentRect().GetHeight());
    const CQZ_Rect content = clip.GetContentFrameRect();
    const CQZ_Rect& room = view->GetContentRect();
    const float viewportLength = axis.Along(viewport);
    const float contentLength = axis.Length(content);
    if (!(viewportLength < contentLength) && mAuto) {
        Hide();
        return;
    }

    CQZ_Point wanted;
    ComputeContentSize(context, wanted, 0);
    float thickness = axis.Across(wanted) > 0.0f ? axis.Across(wanted) : kFallbackThickness;
    if (HasFlag(kHasBorder)) {
        CQZ_Rect bordered = axis.Rect(0, 0, axis.Length(room), thickness);
        ExpandByBorder(context, bordered);
        thickness = axis.Thickness(bordered);
    }
    const float both = mVertical ? std::trunc(2.0f * thickness) : 2.0f * thickness;
    if (both > room.GetHeight() || both > room.GetWidth()) {
        Hide();
        return;
    }

    SetFlag(kValid, true);
    SetRect(axis.Rect(0, axis.Across(viewport), viewportLength, thickness));
    UpdateContentRect(context);
    const CQZ_Rect barContent = ContentAtOrigin(*this);
    const float end = axis.Thickness(barContent);
    const ArrowBitmaps& arrows = mVertical ? kVerticalArrows : kHorizontalArrows;
    moFirstButton.SetBitmaps(arrows.mFirst[0], arrows.mFirst[1], arrows.mFirst[2]);
    moSecondButton.SetBitmaps(arrows.mSecond[0], arrows.mSecond[1], arrows.mSecond[2]);
    for (CQZ_VFrame_S_ScrollBarButton* button : {&moFirstButton, &moSecondButton}) {
        button->SetAvailableSize(CQZ_Point(end, end));
        button->SetMinimumSize(CQZ_Point(end, end));
        button->SetFlag(kValid, true);
    }
    const float trackLength = axis.Length(barContent) - 2.0f * end;
    const float ratio = contentLength > 0.0f ? viewportLength / contentLength : 1.0f;
    float offset = 0.0f;
    if (ratio >= 1.0f) {
        moHandle.SetAvailableSize(CQZ_Point());
        moHandle.SetMinimumSize(CQZ_Point());
        moHandle.SetFlag(kValid, false);
        moFirstButton.SetDisabled(true);
        moSecondButton.SetDisabled(true);
    } else {
        moFirstButton.SetDisabled(false);
        moSecondButton.SetDisabled(false);
        const float position = axis.Position(content) / contentLength;
        const float length = std::floor(trackLength * ratio + 0.5f);
        offset = -std::floor(trackLength * position + 0.5f);
        moHandle.SetAvailableSize(axis.Point(length, end));
        moHandle.SetMinimumSize(axis.Point(length, end));
        moHandle.SetScale(trackLength > 0.0f ? contentLength / trackLength : 0.0f);
        moHandle.SetFlag(kValid, true);
    }
    for (CQZ_VFrame* part : {static_cast<CQZ_VFrame*>(&moFirstButton), static_cast<CQZ_VFrame*>(&moSecondButton),
                             static_cast<CQZ_VFrame*>(&moHandle)}) {
        const CQZ_Point& size = part->GetAvailableSize();
        part->SetRect(CQZ_Rect(0, 0, size.GetX(), size.GetY()));
        part->UpdateContentRect(context);
    }
    const float trackStart = axis.Position(moFirstButton.GetRect()) + end;
    mTrack = axis.Rect(trackStart, 0, trackLength, axis.Thickness(barContent));
    const CQZ_Point second = axis.Point(trackStart + trackLength, 0);
    const CQZ_Point handle = axis.Point(trackStart + offset, 0);
    moSecondButton.SetPosition(second.GetX(), second.GetY());
    moHandle.SetPosition(handle.GetX(), handle.GetY());
}

void CQZ_VFrame_S_ScrollBar::ReportMove(CQZ_VFrameTrackingRecord& record)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    if (!view)
        return;
    view->SetRearrange(true);
    CQZ_Rect rect = view->GetContentRect();
    view->LocalToDocument(rect);
    record.mRect = rect;
    record.SetFlag(CQZ_VFrameTrackingRecord::kReportedBack, true);
}

// A click on the track pages by the viewport towards the click.
void CQZ_VFrame_S_ScrollBar::HandleMouse(CQZ_VFrameTrackingRecord& record)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    if (!view)
        return;
    const Axis axis{mVertical};
    const float handleStart = axis.Position(moHandle.GetRect()) - axis.Position(mTrack);
    const float click = axis.Along(mClickOffset);
    const CQZ_Rect& viewport = view->GetClipView().GetContentRect();
    const float page = axis.Length(viewport);
    bool moved = false;
    if (handleStart <= click) {
        if (handleStart + axis.Length(moHandle.GetRect()) >= click)
            return;
        moved = ScrollForward(page);
    } else {
        moved = ScrollBack(page);
    }
    if (moved)
        ReportMove(record);
}

int32_t CQZ_VFrame_S_ScrollBar::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    if (const int32_t answer = PickPart(moSecondButton, context))
        return answer;
    if (const int32_t answer = PickPart(moFirstButton, context))
        return answer;
    if (moHandle.HasFlag(kValid)) {
        if (const int32_t answer = PickPart(moHandle, context))
            return answer;
    }
    if (!moHandle.HasFlag(kValid) || !context.ContainsRect(mTrack))
        return 0;
    if (context.mPickMode != CQZ_VFrameContext_S_Pick::kPickFeedback) {
        mClickOffset = PickOffset(context, mTrack);
        Capture(*this, context, mTrack, mClickOffset);
    }
    return 1;
}

int32_t CQZ_VFrame_S_ScrollBar::HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context)
{
    const CQZ_Rect whole = WholeFrame(*this);
    if (context.mPickMode != CQZ_VFrameContext_S_Pick::kPickFeedback || !HasFlag(kValid) ||
        !context.ContainsRect(whole))
        return 0;
    context.AddCursorZone(whole, kCursorArrow, false, 0);
    return 1;
}

// The track shows the bar's own background and border.
void CQZ_VFrame_S_ScrollBar::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (moHandle.HasFlag(kValid))
        moHandle.Draw(context);
    moSecondButton.Draw(context);
    moFirstButton.Draw(context);
}

bool CQZ_VFrame_S_ScrollBar::HandleMessage(CQZ_VFrameMessage& message)
{
    if (message.IsHandled())
        return true;
    bool handled = false;
    for (CQZ_VFrame* part : {static_cast<CQZ_VFrame*>(&moHandle), static_cast<CQZ_VFrame*>(&moSecondButton),
                             static_cast<CQZ_VFrame*>(&moFirstButton)})
        if (part->HasFlag(kValid))
            handled = part->HandleMessage(message) || handled;
    return handled;
}

int32_t CQZ_VFrame_S_ScrollBar::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    int32_t answer = 0;
    for (CQZ_VFrame* part : {static_cast<CQZ_VFrame*>(&moHandle), static_cast<CQZ_VFrame*>(&moSecondButton),
                             static_cast<CQZ_VFrame*>(&moFirstButton)})
        if (part->HasFlag(kValid))
            answer |= part->Update(context);
    return answer;
}

bool CQZ_VFrame_S_ScrollBar_S_Vertical::ScrollForward(float amount)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    return view && view->GetClipView().ScrollDown(amount);
}

bool CQZ_VFrame_S_ScrollBar_S_Vertical::ScrollBack(float amount)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    return view && view->GetClipView().ScrollUp(amount);
}

bool CQZ_VFrame_S_ScrollBar_S_Horizontal::ScrollForward(float amount)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    return view && view->GetClipView().ScrollRight(amount);
}

bool CQZ_VFrame_S_ScrollBar_S_Horizontal::ScrollBack(float amount)
{
    CQZ_VFrame_S_ScrollView* view = GetScrollView();
    return view && view->GetClipView().ScrollLeft(amount);
}
