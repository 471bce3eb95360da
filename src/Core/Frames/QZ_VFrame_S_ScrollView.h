// CQZ_VFrame_S_ScrollView: the frame that shows an element with scrolling overflow through a clip view and scroll bars.
#pragma once

#include "QZ_VFrame.h"
#include "QZ_VFrameOwnStyle.h"
#include "QZ_VFrame_S_ScrollBar.h"

// Lays the element's own frame out once, as wide as the view and kAvailableHeight high, and shows
// the part that fits; scrolling moves that frame (its x and y are 0 or negative) and lays nothing
// out again. Passes reach the content frame with the clip cut to the viewport.
class CQZ_VFrame_S_ClipView : public TQZ_FrameKind<kFrameKindClipView, CQZ_VFrame>
{
public:
    static constexpr float kAvailableHeight = 5000.0f;
    static constexpr const wchar_t* kDefinitionName = L"clip-view";

    CQZ_VFrame_S_ClipView();
    ~CQZ_VFrame_S_ClipView() override;

    bool IsContentFrame() const override { return false; }
    bool IsClipView() const override { return true; }
    bool HasContent() const override { return true; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool TruncateLast(int32_t count, CQZ_VLayoutPass& pass) override;
    void BeginLayout(CQZ_VLayoutPass& pass) override;
    bool StartLayout(CQZ_VLayoutPass& pass) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    void CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context) override;

    // Finds "clip-view"; a missing one is told to the user.
    void FindFrameDefinition(CQZ_VFrameContext& context);
    CQZ_VFrameOwnStyle& GetOwnStyle() { return moStyle; }
    CQZ_VFrame* GetContentFrame() const { return moContentFrame; }
    // (0, 0, content width, content height).
    CQZ_Rect GetViewportRect() const;
    // The content frame's rectangle; empty without one.
    CQZ_Rect GetContentFrameRect() const;
    bool ScrollUp(float amount);
    bool ScrollDown(float amount);
    bool ScrollLeft(float amount);
    bool ScrollRight(float amount);

private:
    // Moves the content frame along one axis towards `bound`, never past it; whether it moved.
    bool ScrollAxis(bool vertical, float delta, float bound);
    // The step with the context's clip cut to the viewport, and the clip put back after it.
    template <typename Step>
    void InViewport(CQZ_VFrameContext& context, Step step);

    CQZ_VFrame* moContentFrame = nullptr;
    CQZ_VFrameOwnStyle moStyle;
};

// Made by the layout context in place of the element's own frame, for overflow "auto" or
// "scroll". The clip view and the bars lie in the view's content coordinates: the clip view at the
// origin, the vertical bar at its right, the horizontal bar below it, the corner between the bars.
class CQZ_VFrame_S_ScrollView : public TQZ_FrameKind<kFrameKindScrollView, CQZ_VFrame>
{
public:
    static constexpr const wchar_t* kDefinitionName = L"scroll-view";

    CQZ_VFrame_S_ScrollView();

    bool IsScrollView() const override { return true; }
    bool HasContent() const override { return true; }
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool TruncateLast(int32_t count, CQZ_VLayoutPass& pass) override;
    void BeginLayout(CQZ_VLayoutPass& pass) override;
    bool StartLayout(CQZ_VLayoutPass& pass) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    void GetAnchorGlyphRect(CQZ_VFrameContext& context, CQZ_Rect& rect) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    void CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context) override;

    // Finds "scroll-view"; a missing one is told to the user.
    void FindFrameDefinition(CQZ_VFrameContext& context);
    // The first arrangement: the vertical bar always takes its room, so that the content is laid
    // out beside it.
    void LayoutBars(CQZ_VFrameContext& context);
    void ShowBars(CQZ_VFrameContext& context);
    // Arranges the bars by the auto flag and narrows the clip view by those that show.
    void RelayoutBars(CQZ_VFrameContext& context);

    // Overflow "auto": the bars show only when the content needs them.
    bool IsAuto() const { return mAuto; }
    void SetAuto(bool on) { mAuto = on; }
    // Set when the content was scrolled: the bars are arranged again before the next drawing.
    bool NeedsRearranging() const { return mRearrange; }
    void SetRearrange(bool on) { mRearrange = on; }
    CQZ_VFrameOwnStyle& GetOwnStyle() { return moStyle; }
    CQZ_VFrame_S_ClipView& GetClipView() { return moClipView; }
    CQZ_VFrame_S_ScrollBar_S_Vertical& GetVerticalBar() { return moVerticalBar; }
    CQZ_VFrame_S_ScrollBar_S_Horizontal& GetHorizontalBar() { return moHorizontalBar; }
    const CQZ_Rect& GetCorner() const { return mCorner; }

private:
    // The clip view over the whole content rectangle, or less the room of the bars that show.
    void SetClipRect(CQZ_VFrameContext& context, bool lessBars);
    void PrepareBars(CQZ_VFrameContext& context);

    CQZ_VFrame_S_ClipView moClipView;
    CQZ_VFrame_S_ScrollBar_S_Vertical moVerticalBar;
    CQZ_VFrame_S_ScrollBar_S_Horizontal moHorizontalBar;
    CQZ_VFrameOwnStyle moStyle;
    CQZ_Rect mCorner;
    bool mRearrange = false;
    bool mAuto = false;
};
