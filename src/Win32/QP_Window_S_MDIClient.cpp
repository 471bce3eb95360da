// CQP_Window_S_MDIClient: making and subclassing the MDI client, its active child, and setting changes passed to its children.
#include "QP_Window_S_MDIClient.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QZ_String.h"

// The control goes while this class's overrides still apply; once this body ends, virtual calls
// reach only the base class.
CQP_Window_S_MDIClient::~CQP_Window_S_MDIClient()
{
    DestroyControl();
}

bool CQP_Window_S_MDIClient::Create(HWND frame)
{
    // One client per object: a second call fails and leaves the first window as it is.
    if (GetWindow() || !frame)
        return false;
    CLIENTCREATESTRUCT client = {};
    client.hWindowMenu = nullptr;
    client.idFirstChild = 0;
    // The creation parameter must be the CLIENTCREATESTRUCT that the system's class expects, so
    // this object is attached by subclassing once the window exists. The position and size hold
    // only until the frame's layout.
    Subclass(QP_CreateWindowEx(WS_EX_CLIENTEDGE, L"MDICLIENT", L"",
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 100, 100, 200, 200, frame,
                               nullptr, CQP_Application::GetInstance(), &client));
    return GetWindow() != nullptr;
}

HWND CQP_Window_S_MDIClient::GetActiveChild(bool* maximized) const
{
    BOOL isMaximized = FALSE;
    HWND child = GetWindow() ? reinterpret_cast<HWND>(QP_SendMessage(GetWindow(), WM_MDIGETACTIVE, 0,
                                                                     reinterpret_cast<LPARAM>(&isMaximized)))
                             : nullptr;
    // False when there is no active child.
    if (maximized)
        *maximized = child && isMaximized;
    return child;
}

// The client's own procedure sees the change too.
void CQP_Window_S_MDIClient::OnSettingChange(WPARAM flag, const CQZ_String& section)
{
    // Walks the direct children only.
    if (GetWindow())
        for (HWND child = ::GetWindow(GetWindow(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            QP_SendMessage(child, WM_WININICHANGE, flag, reinterpret_cast<LPARAM>(section.GetText()));
    MarkUnhandled();
}
