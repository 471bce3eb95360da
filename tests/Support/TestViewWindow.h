// CQZ_TestViewWindow: a real child window that shows a document view from a DIB back buffer, for the view tests and benches.
#pragma once

#include <cstdint>
#include <vector>

#include "QP_Window.h"
#include "QZ_VViewWindow.h"

class CQZ_VLayout;
class CQZ_VView;

// A child window of class "QZ_Window" with a top-down 32-bit back buffer of its client size, its own scroll
// offsets and scales (the pixel factor from the settings), the view's paint cycle on Update and on WM_PAINT,
// focus forwarded to the view, and the clipboard calls of the window base with the render messages answered
// by the view. The view is the test's; the window only shows it.
class CQZ_TestViewWindow : public CQP_Window, public CQZ_VViewWindow
{
public:
    CQZ_TestViewWindow() = default;
    ~CQZ_TestViewWindow() override;

    // A visible child of the parent, `width` × `height` pixels at (x, 0): false when none is made.
    bool CreateChild(HWND parent, int32_t width, int32_t height, int32_t x = 0);
    // In the order of a first paint: the window, the controller's list of views, the controller.
    void AttachView(CQZ_VView* view, CQZ_VLayout* layout);
    // The parent shown in front, this window made its child and the view attached, as a user's view window is
    // before its first paint: false when either window is not made.
    bool ShowAttached(HWND parent, int32_t width, int32_t height, CQZ_VView* view, CQZ_VLayout* layout);
    CQZ_VView* GetView() const { return moView; }

    // The back buffer's pixel as 0xRRGGBB; 0 outside it.
    uint32_t GetPixel(int32_t x, int32_t y) const;
    // Every pixel of the back buffer, row by row.
    std::vector<uint32_t> GetPixels() const;
    void Fill(uint32_t color);
    // The area (document points) that the last buffer drawing copied to the screen.
    const CQZ_Rect& GetLastBufferCopy() const { return mLastBufferCopy; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    void SetScroll(float x, float y);
    const SQZ_VViewMapping& GetMapping() const { return mMapping; }
    // Copies of the back buffer to the screen so far, and the tag-list requests.
    int32_t GetScreenCopies() const { return mScreenCopies; }
    int32_t GetTagListCalls() const { return mTagListCalls; }
    // The view's flash level at each paint so far.
    const std::vector<int32_t>& GetPaintedFlashLevels() const { return mPaintedFlashLevels; }
    // The paint cycle over the dirty area, or the whole client area.
    void Paint(bool whole);

    // ---- CQZ_VViewWindow ----
    void DocToScreen(CQZ_Point& point) override;
    void ScreenToDoc(CQZ_Point& point) override;
    CQZ_Rect GetVisibleRect() override;
    void ScrollRectIntoView(const CQZ_Rect& rect, bool top) override;
    void SetScale(float x, float y) override;
    void GetScale(float& x, float& y) override;
    void SetFocus() override;
    bool HasFocus() override;
    bool IsActive() override;
    void Update() override;
    void SuspendCopy() override;
    void ResumeCopy() override;
    void FlushCopy() override;
    void ShowTagList(bool rebuild) override;
    HWND__* GetHandle() override { return GetWindow(); }
    void DetachView() override;
    HDC__* BeginWindowDrawing() override;
    void EndWindowDrawing(HDC__* dc) override;
    HDC__* BeginBufferDrawing() override;
    void EndBufferDrawing(HDC__* dc, const CQZ_Rect& area) override;
    bool OfferFlavors(const CQZ_VTransferFlavorList& flavors) override;
    void PutTransfer(CQZ_VTransferData& data) override;
    void PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text) override;
    void RenderAllFormats() override;
    bool IsClipboardOwner() override;
    bool IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor) override;

    // ---- CQP_Window ----
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool MakeBuffer();
    void ReleaseBuffer();
    HDC PrepareBuffer();
    // Copies the pixels under the area (document points) to the screen, or keeps them for the flush.
    void CopyToScreen(const CQZ_Rect& area);
    void CopyPixels(const RECT& pixels);

    CQZ_VView* moView = nullptr;
    SQZ_VViewMapping mMapping;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    HDC mBufferDC = nullptr;
    HBITMAP mBuffer = nullptr;
    HGDIOBJ mOldBitmap = nullptr;
    uint32_t* mPixels = nullptr;
    int32_t mSavedDC = 0;
    int32_t mCopySuspension = 0;
    RECT mPendingCopy = {0, 0, 0, 0};
    int32_t mScreenCopies = 0;
    int32_t mTagListCalls = 0;
    CQZ_Rect mLastBufferCopy;
    std::vector<int32_t> mPaintedFlashLevels;
};
