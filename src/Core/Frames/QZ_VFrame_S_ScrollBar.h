// CQZ_VFrame_S_ScrollBar: the scroll bars of a scroll view, drawn and worked inside the document, with their arrow buttons and handle.
#pragma once

#include <cstdint>

#include "QZ_VFrame.h"
#include "QZ_VFrameOwnStyle.h"

class CQZ_VFrame_S_ScrollBar;
class CQZ_VFrame_S_ScrollView;

// An arrow at either end of a bar; a press scrolls a point, each tick of the view's mouse timer
// while it is held ten points.
class CQZ_VFrame_S_ScrollBarButton : public TQZ_FrameKind<kFrameKindScrollBarButton, CQZ_VFrame>
{
public:
    static constexpr float kPressStep = 1.0f;
    static constexpr float kTimerStep = 10.0f;

    CQZ_VFrame_S_ScrollBarButton();

    bool IsContentFrame() const override { return false; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    int32_t HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context) override;
    void HandleMouse(CQZ_VFrameTrackingRecord& record) override;

    CQZ_VFrameOwnStyle& GetOwnStyle() { return moStyle; }
    void SetBitmaps(int32_t normal, int32_t pressed, int32_t disabled);
    // The bitmap shown now: disabled, pressed (when there is one) or normal.
    int32_t GetShownBitmap() const;
    bool IsDisabled() const { return mDisabled; }
    void SetDisabled(bool on) { mDisabled = on; }

private:
    CQZ_VFrameOwnStyle moStyle;
    int32_t mNormalBitmap = 0;
    int32_t mPressedBitmap = 0;
    int32_t mDisabledBitmap = 0;
    bool mDisabled = false;
};

// Dragged along the track; its scale turns a move of the pointer into a move of the content.
class CQZ_VFrame_S_ScrollBarHandle : public TQZ_FrameKind<kFrameKindScrollBarHandle, CQZ_VFrame>
{
public:
    static constexpr int32_t kNormalBitmap = 10224;
    static constexpr int32_t kPressedBitmap = 10225;

    CQZ_VFrame_S_ScrollBarHandle();

    bool IsContentFrame() const override { return false; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    int32_t HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context) override;
    void HandleMouse(CQZ_VFrameTrackingRecord& record) override;

    CQZ_VFrameOwnStyle& GetOwnStyle() { return moStyle; }
    // Content points per track point.
    float GetScale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }

private:
    CQZ_VFrameOwnStyle moStyle;
    float mScale = 0.0f;
};

// A bar lies inside its scroll view's content, along the right or the bottom of the clip view.
// Rectangles of the buttons, handle and track are in the bar's content coordinates; all of them,
// the disabled states, the handle's scale and the click offset are results of the last LayoutBar.
// The auto flag shows the bar only while the content overflows in its direction.
class CQZ_VFrame_S_ScrollBar : public CQZ_VFrame
{
public:
    // The thickness when the style gives none.
    static constexpr float kFallbackThickness = 12.0f;

    bool IsContentFrame() const override { return false; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    int32_t HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    void HandleMouse(CQZ_VFrameTrackingRecord& record) override;

    // Shows or hides the bar and places its parts from the scroll view's clip view.
    virtual void LayoutBar(CQZ_VFrameContext& context);
    virtual void FindFrameDefinition(CQZ_VFrameContext& context);
    // Each answers whether the content moved.
    virtual bool ScrollForward(float amount) = 0;
    virtual bool ScrollBack(float amount) = 0;

    // Style, definitions and parts afresh; the caller lays the bar out once its clip view is sized.
    void PrepareBar(CQZ_VFrameContext& context);
    bool IsVertical() const { return mVertical; }
    bool IsAuto() const { return mAuto; }
    void SetAuto(bool on) { mAuto = on; }
    CQZ_VFrameOwnStyle& GetOwnStyle() { return moStyle; }
    CQZ_VFrame_S_ScrollBarButton& GetFirstButton() { return moFirstButton; }
    CQZ_VFrame_S_ScrollBarButton& GetSecondButton() { return moSecondButton; }
    CQZ_VFrame_S_ScrollBarHandle& GetHandle() { return moHandle; }
    const CQZ_Rect& GetTrack() const { return mTrack; }
    const CQZ_Point& GetClickOffset() const { return mClickOffset; }
    // After the content moved: the view arranges its bars again before it is next drawn, and the
    // record carries the view's content rectangle in document coordinates for redrawing.
    void ReportMove(CQZ_VFrameTrackingRecord& record);

protected:
    explicit CQZ_VFrame_S_ScrollBar(bool vertical);
    CQZ_VFrame_S_ScrollView* GetScrollView() const;

private:
    void Hide();

    bool mVertical;
    bool mAuto = false;
    CQZ_VFrameOwnStyle moStyle;
    CQZ_VFrame_S_ScrollBarButton moFirstButton;
    CQZ_VFrame_S_ScrollBarButton moSecondButton;
    CQZ_VFrame_S_ScrollBarHandle moHandle;
    CQZ_Rect mTrack;
    CQZ_Point mClickOffset;
};

// Scrolls the clip view up and down.
class CQZ_VFrame_S_ScrollBar_S_Vertical : public TQZ_FrameKind<kFrameKindVerticalScrollBar, CQZ_VFrame_S_ScrollBar>
{
public:
    CQZ_VFrame_S_ScrollBar_S_Vertical() : TQZ_FrameKind(true) {}

    bool ScrollForward(float amount) override;
    bool ScrollBack(float amount) override;
};

// Scrolls the clip view left and right.
class CQZ_VFrame_S_ScrollBar_S_Horizontal
    : public TQZ_FrameKind<kFrameKindHorizontalScrollBar, CQZ_VFrame_S_ScrollBar>
{
public:
    CQZ_VFrame_S_ScrollBar_S_Horizontal() : TQZ_FrameKind(false) {}

    bool ScrollForward(float amount) override;
    bool ScrollBack(float amount) override;
};
