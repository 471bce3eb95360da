// CQP_Window_S_Splitter: a row or a column of pane windows with 3-pixel bars between them that the user moves.
//
// A pane's size is a share of the free length, or absolute pixels with its flag; a negative size hides it. The last
// pane takes the rest. A bar next to a fixed pane does not move. After a drag every pane's size is its window's
// length less 4 (the two dragged panes from the release point), and the size listener, when one is set, is told.
#pragma once

#include <cstdint>
#include <vector>

#include "QP_Window.h"

class CQZ_VSplitterSizeListener;

inline constexpr wchar_t kQP_SplitterClassName[] = L"QZ_Window_S_Splitter";

class CQP_Window_S_Splitter : public CQP_Window
{
public:
    // Pane flags.
    static constexpr uint32_t kFixed = 0x01;
    static constexpr uint32_t kAbsolute = 0x02;
    static constexpr int32_t kBar = 3;

    CQP_Window_S_Splitter() = default;

    // A column of `rows` panes when `columns` is 1, else a row of `columns` panes; made visible with size 0.
    bool Create(HWND parent, int32_t columns, int32_t rows);
    // The pane is the row in a column and the column in a row.
    void SetPaneWindow(int32_t column, int32_t row, HWND window);
    void SetPaneFlags(int32_t column, int32_t row, uint32_t flags);
    void SetPaneSize(int32_t column, int32_t row, int32_t size);
    int32_t GetPaneSize(int32_t column, int32_t row) const;
    void SetSizeListener(CQZ_VSplitterSizeListener* listener) { moSizeListener = listener; }
    int32_t GetPaneCount() const { return mPaneCount; }
    bool IsColumn() const { return (mOrientation & kColumn) != 0; }
    bool IsDragging() const { return (mDragState & kDragging) != 0; }

    // The bar between pane i and i + 1 at the client point, or -1.
    int32_t HitTest(int32_t x, int32_t y) const;

    void Layout() override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnLButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnLButtonUp(WPARAM keys, int32_t x, int32_t y) override;
    void OnMouseMove(WPARAM keys, int32_t x, int32_t y) override;

private:
    static constexpr uint8_t kColumn = 0x01;
    static constexpr uint8_t kDragging = 0x01;

    int32_t PaneIndex(int32_t column, int32_t row) const;
    bool IsHidden(int32_t pane) const { return mPaneSizes[static_cast<size_t>(pane)] < 0; }
    // A pane's window rectangle in the splitter's client coordinates.
    RECT PaneRect(int32_t pane) const;
    // The coordinate along the panes.
    int32_t Along(int32_t x, int32_t y) const { return IsColumn() ? y : x; }
    int32_t Clamp(int32_t along) const;
    bool CanMove(int32_t bar) const;
    void InvertFeedbackBar(int32_t along);
    void TakeSizesAfterDrag(int32_t along);
    void TellSizeListener();

    int32_t mPaneCount = 0;
    uint8_t mOrientation = 0;
    std::vector<HWND> mPaneWindows;
    std::vector<int32_t> mPaneSizes;
    std::vector<uint32_t> mPaneFlags;
    uint8_t mDragState = 0;
    POINT mLastDragPoint = {0, 0};
    // The largest and smallest coordinate a dragged bar may reach.
    int32_t mDragMaximum = 0;
    int32_t mDragMinimum = 0;
    int32_t mDraggedBar = -1;
    CQZ_VSplitterSizeListener* moSizeListener = nullptr;
};

// Registers "QZ_Window_S_Splitter": no class cursor (the window sets one on each move), button-face background.
bool QP_RegisterSplitterClass();
