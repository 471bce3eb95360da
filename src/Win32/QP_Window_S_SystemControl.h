// CQP_Window_S_SystemControl: a child window of a system class (list box, edit) whose messages its object sees first.
#pragma once

#include "QP_Windows.h"

// The object makes the window and subclasses it: every message goes through HandleMessage, which
// passes what it does not take to the class's own procedure. The window belongs to the object:
// deleting the object destroys it. A window destroyed from outside (with its parent) only detaches
// it, and GetWindow then answers null.
class CQP_Window_S_SystemControl
{
public:
    CQP_Window_S_SystemControl() = default;
    CQP_Window_S_SystemControl(const CQP_Window_S_SystemControl&) = delete;
    CQP_Window_S_SystemControl& operator=(const CQP_Window_S_SystemControl&) = delete;
    virtual ~CQP_Window_S_SystemControl();

    HWND GetWindow() const { return mWindow; }
    // The parent window, or null without a window.
    HWND GetParent() const;
    // Moves and sizes the window in its parent's client coordinates, repainting it.
    void Move(int x, int y, int width, int height);

protected:
    // A visible child of the class with the styles; false when Windows makes none.
    bool CreateChild(const wchar_t* className, DWORD style, HWND parent);
    // The class's own handling of the message.
    LRESULT CallClassProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the window now; the object stays.
    void DestroyOwnWindow();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    HWND mWindow = nullptr;
    WNDPROC mClassProcedure = nullptr;
};
