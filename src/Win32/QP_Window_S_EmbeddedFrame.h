// CQP_Window_S_EmbeddedFrame: the frame of an editor shown inside a window it does not own, filling that window.
//
// It holds one pane frame's window, laid over its whole client area. Closing it asks its editor to close. It does
// not own its window manager; it tells the manager when it goes.
#pragma once

#include "QP_Window.h"

class CQP_WindowManager;
class CQZ_VEditor;

inline constexpr wchar_t kQP_EmbeddedFrameClassName[] = L"QP_Window_S_EmbeddedFrame";

class CQP_Window_S_EmbeddedFrame : public CQP_Window
{
public:
    CQP_Window_S_EmbeddedFrame() = default;
    ~CQP_Window_S_EmbeddedFrame() override;

    // A hidden child filling the parent's client area: the manager announces it to the parent before it
    // shows it. False when Windows made none.
    bool Create(CQP_WindowManager* manager, HWND parent);
    // The one child, laid over the client area at once.
    void SetChild(HWND child);
    HWND GetChild() const { return mChild; }
    CQP_WindowManager* GetManager() const { return moManager; }
    void ForgetManager() { moManager = nullptr; }
    // The manager's owner, or null.
    CQZ_VEditor* GetEditor() const;

    void Layout() override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnCreate(CREATESTRUCTW* creation) override;
    void OnClose() override;

private:
    CQP_WindowManager* moManager = nullptr;
    HWND mChild = nullptr;
};

// Registers the frame's window class (plain procedure, arrow cursor, button-face background).
bool QP_RegisterEmbeddedFrameClass();
