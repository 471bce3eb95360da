// CQP_Window_S_EditView_S_Document: the edit view window that shows a document through the editor view and turns Windows input into the view's events.
//
// It makes its editor view the first time it paints a laid-out document (or when its frame adds it to a pane
// that has one), owns it and deletes it with itself. It is the view's platform window (CQZ_VViewWindow): the
// view draws into the back buffer through it, and its focus, clipboard and tag-list requests come here. Mouse
// presses, moves and releases go to the view's mouse adapters as event records built on the stack; moves without
// the button set the pointer's shape, and the leave watch tells the view when the pointer left. Keys and characters
// become input events handed to the view, which takes the document lock itself; the clipboard's delayed rendering and file drops go to the view
// too. Key state is read through one seam (SetKeyStateReader) so tests can hold Shift and Ctrl, and tests give the
// window a recording view through another (SetViewMaker).
//
// Methods sit in files by concern: _C_Paint (the view, painting and refreshing), _C_Input (mouse, activation,
// keys, characters, focus) and _C_Transfer (commands, dispatched messages, clipboard and drops).
#pragma once

#include <cstdint>

#include "QP_Window_S_EditView.h"
#include "QP_Window_S_Ruler.h"
#include "QZ_VViewWindow.h"

class CQZ_VEditor_S_Document;
class CQZ_VEvent;
class CQZ_VLayout;
class CQZ_VPane_S_Body;
class CQZ_VView_S_Editor;

class CQP_Window_S_EditView_S_Document : public CQP_Window_S_EditView, public CQZ_VViewWindow
{
public:
    // The embedded bit.
    static constexpr uint8_t kEmbedded = 0x01;
    // What WM_GETDLGCODE answers: arrows, tab, all keys, selection and characters.
    static constexpr LRESULT kDialogCode = 0x8F;
    // The reason of a command record made for a shortcut or a command message.
    static constexpr int32_t kShortcutReason = 10;
    using KeyStateReader = SHORT(WINAPI*)(int virtualKey);
    using ViewMaker = CQZ_VView_S_Editor* (*)();

    CQP_Window_S_EditView_S_Document();
    // The vertical ruler's window goes; the view forgets this window and is deleted.
    ~CQP_Window_S_EditView_S_Document() override;

    // ---- The view ----
    // Makes the editor view, attaches it to the pane's controller, takes the zoom and the document size.
    void CreateView();
    // The view went first: it becomes none and the buffer is dropped.
    void ForgetView();
    CQZ_VView_S_Editor* GetView() const { return moView; }
    // The frame refreshes its tag list (with the flag) and rulers.
    void UpdateRulers(bool tagList);
    // Inverts the feedback line at x away or in; nothing when it is shown at x already.
    void ShowDragLine(int32_t x, bool show);
    int32_t GetDragLine() const { return mDragLine; }
    // The last paint rectangle is drawn by the view.
    virtual void RedrawPaintRect();
    const RECT& GetLastPaintRect() const { return mLastPaintRect; }
    CQP_Window_S_Ruler& GetVerticalRuler() { return mVerticalRuler; }
    void SetEmbedded(bool on) { mEmbedded = on ? kEmbedded : 0; }
    bool IsEmbedded() const { return (mEmbedded & kEmbedded) != 0; }
    // The pane of the frame, its controller and editor; null where one is missing.
    CQZ_VPane_S_Body* GetPane() const;
    CQZ_VLayout* GetLayout() const;
    CQZ_VEditor_S_Document* GetEditor() const;
    // Whether the pane has a controller and the editor's document has content to show.
    bool IsDocumentReady() const;
    // The controller's document size: while its layout goes on in the background, what it laid out so far.
    static CQZ_Point GetDocumentSizeOf(const CQZ_VLayout& layout);
    // The reader of key states the window uses (GetKeyState unless a test set another); answers the previous.
    static KeyStateReader SetKeyStateReader(KeyStateReader reader);
    // What makes the windows' editor views (a plain editor view unless a test set another); answers the previous.
    static ViewMaker SetViewMaker(ViewMaker maker);

    // ---- CQP_Window_S_EditView ----
    void RedrawBackBuffer(const CQZ_Rect& rect) override;
    void Refresh() override;
    void OnZoomChanged(float x, float y) override;
    void OnCreated() override;

    // ---- CQP_Window ----
    bool UpdateCommand(CQZ_VCommandRecord& record) override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data) override;
    void OnPaint() override;
    void OnSetFocus(HWND losing) override;
    void OnKillFocus(HWND gaining) override;
    void OnLButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnLButtonUp(WPARAM keys, int32_t x, int32_t y) override;
    void OnCaptureChanged(HWND gaining) override;
    void OnRButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnRButtonUp(WPARAM keys, int32_t x, int32_t y) override;
    void OnMouseMove(WPARAM keys, int32_t x, int32_t y) override;
    // WM_MOUSELEAVE of the leave watch: the pointer left the window.
    void OnMouseLeave();
    void OnChar(WPARAM character, int32_t repeatCount, int32_t keyData) override;
    void OnKeyDown(WPARAM virtualKey, int32_t repeatCount, int32_t keyData) override;
    void OnDragOver(CQZ_VTransferData& data) override;
    void OnDrop(CQZ_VTransferData& data) override;

    // ---- CQZ_VViewWindow ----
    using CQP_Window_S_EditView::GetVisibleRect;
    using CQP_Window_S_EditView::ScrollRectIntoView;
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

private:
    // The paint of a window that is marked: the view's paint cycle over the rectangle, into the buffer.
    void PaintMarked(const CQZ_Rect& rect);
    // The document size becomes the controller's when that changed.
    void TakeDocumentSize();
    // The zoom of a new view: the editor's when embedded, else "DocumentScaleFactor" when set; at least 0.1.
    void TakeInitialZoom();
    void FillWindowColor(HDC dc, const RECT& rect);
    // A click that only brings the focus here ends before it reaches the view.
    bool TakeFocusForClick();
    // The event's document and screen points from a client point, and the view as its target.
    void PlaceMouseEvent(CQZ_VEvent& event, int32_t x, int32_t y, WPARAM keys);
    // An embedded window runs its own shortcuts: true when a key of the editor's table ran.
    bool RunEmbeddedShortcut(WPARAM virtualKey);
    // A drop is possible with a view and files among the offered flavours.
    bool AcceptsDrop(const CQZ_VTransferData& data) const;
    static uint8_t ReadKeyFlags();

    CQZ_VView_S_Editor* moView = nullptr;
    CQP_Window_S_Ruler mVerticalRuler{true};
    RECT mLastPaintRect = {0, 0, 0, 0};
    int32_t mDragLine = -1;
    uint8_t mEmbedded = 0;
    // The buffer's device context opened by BeginBufferDrawing.
    HDC mBufferDrawingDC = nullptr;
    int32_t mSavedDrawingDC = 0;
};
