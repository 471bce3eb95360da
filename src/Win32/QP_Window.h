// CQP_Window: the object of a program window, which turns the messages of its window into calls of virtual slots.
//
// One object is bound to one window: by the window procedure at WM_CREATE (the object is the creation parameter)
// or by Subclass for a control of a system class. Each message the object knows becomes a slot call; a slot's base
// marks the message unhandled, so the default procedure runs unless an override leaves out its base call. The
// call-default flag is process-wide and saved around every dispatch, so a slot that sends a message to another
// program window keeps its own. Every program window answers the registered message "Brelloc_QP_Window" with its
// object, which is how QP_GetWindowObject finds it; the user data of other windows is never read.
//
// Deleting the object destroys its window (an MDI child through its MDI client) or, for a subclassed control,
// gives the control its own procedure back. A window destroyed from outside clears the object's handle at
// WM_DESTROY; the object stays until its owner deletes it.
#pragma once

#include <cstdint>

#include "QP_Windows.h"

class CQZ_String;
class CQZ_VCommandRecord;
class CQZ_Stream;
class CQZ_VTransferData;
class CQZ_VTransferFlavor;
class CQZ_VTransferFlavorList;

class CQP_Window
{
public:
    // Flag bits; subclasses use the bits above these.
    static constexpr uint8_t kDirty = 0x01;
    static constexpr uint8_t kMDIChild = 0x02;
    // The timer the mouse-leave watch runs on.
    static constexpr UINT_PTR kMouseLeaveTimer = 1;

    CQP_Window();
    virtual ~CQP_Window();
    CQP_Window(const CQP_Window&) = delete;
    CQP_Window& operator=(const CQP_Window&) = delete;

    // ---- Slots, in their order ----
    // The MDI client that the frame procedure hands to the default frame procedure; none here.
    virtual HWND GetMDIClient(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void ShowLog(int32_t);
    virtual void SetDirty();
    // Invalidates the whole client area, erasing it.
    virtual void Invalidate();
    // The object that owns this window, else this window's object itself.
    virtual void* GetOwner();
    virtual void GetText(CQZ_String& text);
    // Places the child windows; nothing here.
    virtual void Layout();
    // Fills the record when the window answers the command; false here.
    virtual bool UpdateCommand(CQZ_VCommandRecord& record);
    // A window of class "QZ_Window": overlapped, clipping its children, at the default place and size.
    virtual bool Create(HWND parent);
    // True when the default procedure is to run; `result` (0 on entry) is the answer otherwise.
    virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The message's slot: true when the message is not handled.
    virtual bool DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual HACCEL GetAccelerators();
    virtual void OnChildNotify(HWND child, int32_t code);
    // True when the command is not handled. `data` is the pointer of a QP_MSG_COMMAND.
    virtual bool OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data);
    virtual void OnSize(int32_t sizeType, int32_t width, int32_t height);
    virtual void OnPaint();
    virtual void OnCreate(CREATESTRUCTW* creation);
    // Forgets the window; subclasses that override it call it.
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnActivate(WPARAM state, int32_t minimized, HWND other);
    virtual void OnCaptureChanged(HWND gaining);
    virtual void OnSetFocus(HWND losing);
    virtual void OnKillFocus(HWND gaining);
    virtual void OnLButtonDown(WPARAM keys, int32_t x, int32_t y);
    virtual void OnLButtonDblClk(WPARAM keys, int32_t x, int32_t y);
    virtual void OnLButtonUp(WPARAM keys, int32_t x, int32_t y);
    virtual void OnRButtonDown(WPARAM keys, int32_t x, int32_t y);
    virtual void OnRButtonDblClk(WPARAM keys, int32_t x, int32_t y);
    virtual void OnRButtonUp(WPARAM keys, int32_t x, int32_t y);
    virtual void OnMouseMove(WPARAM keys, int32_t x, int32_t y);
    virtual void OnChar(WPARAM character, int32_t repeatCount, int32_t keyData);
    virtual void OnKeyDown(WPARAM virtualKey, int32_t repeatCount, int32_t keyData);
    // The context-menu key.
    virtual void OnContextKey();
    virtual void OnVScroll(HWND scrollBar, int32_t code, int32_t position);
    virtual void OnHScroll(HWND scrollBar, int32_t code, int32_t position);
    virtual void OnMDIActivate(WPARAM wParam, LPARAM lParam);
    virtual void OnNotify(int32_t controlID, NMHDR* header);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnMoving(WPARAM edge, RECT* rect);
    virtual void OnExitSizeMove();
    virtual void OnSizing(int32_t edge, RECT* rect);
    virtual void OnSysColorChange();
    virtual void OnSettingChange(WPARAM flag, const CQZ_String& section);
    // The base grants no drop.
    virtual void OnDragOver(CQZ_VTransferData& data);
    virtual void OnDrop(CQZ_VTransferData& data);
    virtual bool GetDragData(CQZ_VTransferData& data);
    virtual void OnDragLeave();

    // ---- Binding ----
    HWND GetWindow() const { return mWindow; }
    HWND GetParent() const;
    void SetOwner(void* owner) { moOwner = owner; }
    bool HasFlags(uint8_t bits) const { return (mFlags & bits) != 0; }
    // Binds a control window of a system class: the object sees its messages first.
    void Subclass(HWND window);
    // Gives the control its own procedure back and forgets it; false when there was no window.
    bool Unsubclass();
    LRESULT CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ---- Helpers ----
    // Shown without activation, or hidden.
    void Show(bool show);
    // Whether the focus is on this window or one of its descendants.
    bool HasFocusWithin() const;
    // Whether this window or one of its parents is the foreground window.
    bool IsInForeground() const;
    void Move(int32_t x, int32_t y, int32_t width, int32_t height);
    // Watches the cursor every 20 ms until it has left the window, then sends WM_MOUSELEAVE once.
    void StartMouseLeaveTimer();

    // ---- Clipboard (QP_Window_C_Clipboard.cpp); every path that opens the clipboard closes it ----
    // The clipboard emptied and each flavour announced without data (rendered when asked): false when
    // the clipboard could not be opened.
    bool PutTransferOnClipboard(const CQZ_VTransferFlavorList& flavors);
    bool IsClipboardOwner() const;
    bool IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor) const;
    // The current flavour's data read into the record (the text, file-drop, DIB and URL formats only).
    bool GetTransferFromClipboard(CQZ_VTransferData& data);
    // The flavour's text appended to the stream: true when a character came.
    bool GetTextFromClipboard(const CQZ_VTransferFlavor& flavor, CQZ_Stream& stream);
    // Sends the window the render-all message, before the data behind its announced flavours goes.
    void RenderAllFormats();

    // The number of the registered message "Brelloc_QP_Window".
    static UINT GetObjectMessage();

protected:
    // What a slot's base does: the default procedure is to run after all.
    static void MarkUnhandled();
    // A visible child of a system class (an edit, a list box) with the styles, subclassed; false when
    // Windows makes none.
    bool CreateControl(const wchar_t* className, DWORD style, HWND parent);
    // Destroys a control made by CreateControl now (it is unsubclassed on the way); the object stays.
    void DestroyControl();
    void SetFlags(uint8_t bits, bool on);

private:
    friend LRESULT CALLBACK QP_WindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK QP_FrameWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK QP_MDIChildWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK QP_SubclassProc(HWND, UINT, WPARAM, LPARAM);
    friend class CQP_WindowBinding;

    void OnMouseLeaveTick();
    void DispatchScroll(UINT message, WPARAM wParam, LPARAM lParam);

    HWND mWindow = nullptr;
    uint8_t mFlags = 0;
    void* moOwner = nullptr;
    WNDPROC mOldProc = nullptr;
    UINT_PTR mMouseLeaveTimer = 0;
};

// The procedures of the program's window classes: plain windows, frames holding an MDI client, MDI children,
// and subclassed system controls.
LRESULT CALLBACK QP_WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QP_FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QP_MDIChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QP_SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The object of a window of this program, or null for any other window.
CQP_Window* QP_GetWindowObject(HWND window);
// Registers "QZ_Window", the class of plain program windows.
bool QP_RegisterBaseWindowClass();
// Whether the focus is on an edit control (one that answers a text limit above 0).
bool QP_FocusIsEditControl();
