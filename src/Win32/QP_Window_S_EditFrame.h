// CQP_Window_S_EditFrame: the frame of the Body pane's views, stacked one below the other with sizer bars between them.
//
// The user splits a view with the 7-pixel handle above its vertical scroll bar and resizes or merges views with
// the 3-pixel sizer below each view but the last. Each view has a height weight: after a drag the weights are the
// views' heights, and a layout shares out the free height by them (a total of 0 gives every view but the last none).
//
// The views are document view windows, each with its weight, vertical scroll bar and vertical ruler. Scrolling goes
// through the frame: it clamps the new position, moves the view's pixels and its back buffer, and lets the
// subclass move the ruler.
#pragma once

#include <cstdint>
#include <vector>

#include "QP_Window.h"

class CQP_Window_S_EditView_S_Document;
class CQP_Window_S_Frame_S_Document;
class CQP_Window_S_Ruler;
class CQZ_VEditor;

class CQP_Window_S_EditFrame : public CQP_Window
{
public:
    // Scroll-bar options.
    static constexpr uint8_t kVerticalScrollBars = 0x01;
    static constexpr uint8_t kHorizontalScrollBar = 0x02;
    // Drag states.
    static constexpr uint8_t kDraggingSplit = 0x01;
    static constexpr uint8_t kDraggingSizer = 0x02;
    // Geometry in pixels.
    static constexpr int32_t kSizerHeight = 3;
    static constexpr int32_t kHandleHeight = 7;
    // A drag released this close to a limit merges views, or splits none.
    static constexpr int32_t kMergeDistance = 10;
    static constexpr int32_t kLimitInset = 6;
    // A line step of the scroll bars, in pixels.
    static constexpr int32_t kLineStep = 10;

    CQP_Window_S_EditFrame() = default;
    // The views' windows go with the frame.
    ~CQP_Window_S_EditFrame() override;

    // ---- Added slots, in order ----
    // The editor that owns the frame: its owner frame's.
    virtual CQZ_VEditor* GetEditor();
    // Makes a view at the index (the views from there move down) and makes it active.
    virtual void AddView(int32_t index) = 0;
    // Before a view goes: its editor view renders what it still owes the clipboard.
    virtual void PrepareRemoveView(int32_t index) = 0;
    virtual void OnViewScrolled(int32_t index, int32_t dx, int32_t dy) = 0;

    void SetOwnerFrame(CQP_Window_S_Frame_S_Document* frame) { moOwnerFrame = frame; }
    CQP_Window_S_Frame_S_Document* GetOwnerFrame() const { return moOwnerFrame; }
    int32_t GetViewCount() const { return static_cast<int32_t>(mViews.size()); }
    CQP_Window_S_EditView_S_Document* GetView(int32_t index) const;
    // The view's index becomes the active one.
    void SetActiveView(CQP_Window* view);
    int32_t GetActiveView() const { return mActiveView; }
    // Destroys and deletes the view; view 0 becomes active when the active one went or the index is past the end.
    void RemoveView(int32_t index);
    int32_t GetViewWeight(int32_t index) const;
    void SetViewWeight(int32_t index, int32_t weight);
    HWND GetViewScrollBar(int32_t index) const;
    CQP_Window_S_Ruler* GetViewRuler(int32_t index) const;
    // The active view's client size in document units, or the frame's in pixels when no view is active.
    void GetViewSize(float& width, float& height) const;
    // Every view shows what changed.
    void RefreshViews();
    HWND GetHorizontalScrollBar() const { return mHorizontalScrollBar; }
    // Scrolls the view with the bar (a view's vertical bar, or the horizontal bar for the active view).
    void OnVScroll(HWND scrollBar, int32_t code, int32_t position) override;
    void OnHScroll(HWND scrollBar, int32_t code, int32_t position) override;
    // The split handle at each view's top right.
    void DrawHandles(HDC dc);
    uint8_t GetScrollBarOptions() const { return mScrollBarOptions; }
    uint8_t GetDragState() const { return mDragState; }

    // The sizer below view i (not the last) at the client point, or -1; the split handle above view i, or -1.
    int32_t HitTestSizer(int32_t x, int32_t y) const;
    int32_t HitTestHandle(int32_t x, int32_t y) const;

    void OnLButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnMouseMove(WPARAM keys, int32_t x, int32_t y) override;
    void OnLButtonUp(WPARAM keys, int32_t x, int32_t y) override;

protected:
    // Puts the view in at the index with the default weight; it becomes active.
    void InsertView(int32_t index, CQP_Window_S_EditView_S_Document* view);
    // The view's window rectangle in the frame's client coordinates.
    RECT ViewRect(int32_t index) const;
    // Where the views stand: their right edge (the vertical bars beyond it).
    int32_t GetViewsRight() const;

    HWND mSizeBox = nullptr;
    uint8_t mScrollBarOptions = kVerticalScrollBars | kHorizontalScrollBar;
    HWND mHorizontalScrollBar = nullptr;

private:
    // The new position of a scroll code, clamped to the view's range; false when nothing moves.
    static bool FindScrollTarget(int32_t code, int32_t position, int32_t current, int32_t page, int32_t maximum,
                                 int32_t& target);
    static void SetBarPosition(HWND bar, int32_t position);
    void ScrollView(int32_t index, bool vertical, int32_t code, int32_t position);
    void BeginDrag(uint8_t state, int32_t index, int32_t minimum, int32_t maximum, int32_t y);
    int32_t Clamp(int32_t y) const;
    void InvertFeedbackLine(int32_t y);
    void TakeHeightsAsWeights();
    void EndSizerDrag(int32_t y);
    void EndSplitDrag(int32_t y);

    CQP_Window_S_Frame_S_Document* moOwnerFrame = nullptr;
    std::vector<CQP_Window_S_EditView_S_Document*> mViews;
    int32_t mActiveView = -1;
    POINT mDragPoint = {0, 0};
    int32_t mDragMaximum = 0;
    int32_t mDragMinimum = 0;
    uint8_t mDragState = 0;
    int32_t mDraggedIndex = -1;
};
