// CQP_RedrawHold: a shown window drawn nothing while the hold lasts and drawn once, whole, at its end.
#pragma once

#include "QP_Windows.h"

// For changes that would each draw the window: making a maximised MDI child changes the frame's menu
// bar several times (the child's system menu and buttons join it, and every WM_SIZE redraws it), each
// one a synchronous non-client paint. A hidden window is left alone: WM_SETREDRAW TRUE would show it.
class CQP_RedrawHold
{
public:
    explicit CQP_RedrawHold(HWND window) : mWindow(window && IsWindowVisible(window) ? window : nullptr)
    {
        if (mWindow)
            SendMessageW(mWindow, WM_SETREDRAW, FALSE, 0);
    }
    ~CQP_RedrawHold()
    {
        if (!mWindow || !IsWindow(mWindow))
            return;
        SendMessageW(mWindow, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    }
    CQP_RedrawHold(const CQP_RedrawHold&) = delete;
    CQP_RedrawHold& operator=(const CQP_RedrawHold&) = delete;

private:
    HWND mWindow;
};
