// CQP_Window_S_EmbeddedFrame: its window class, its window inside the parent, its one child and closing through its editor.
#include "QP_Window_S_EmbeddedFrame.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowManager.h"
#include "QZ_VEditor.h"

// Hosts an editor inside a foreign parent window: the frame is created at the parent's client size
// and keeps one child stretched over its own client area. Setting the child and every resize both
// end in Layout. Closing goes through the manager to its owner, the editor. The manager is only
// borrowed, so it is told when the frame goes, unless ForgetManager cut the link before.
CQP_Window_S_EmbeddedFrame::~CQP_Window_S_EmbeddedFrame()
{
    if (moManager)
        moManager->DetachWindow(this);
}

bool CQP_Window_S_EmbeddedFrame::Create(CQP_WindowManager* manager, HWND parent)
{
    moManager = manager;
    RECT client = {};
    GetClientRect(parent, &client);
    // The object travels as the creation parameter, and the returned handle is not kept:
    // GetWindow() has to be set while the window is being created.
    QP_CreateWindowEx(0, kQP_EmbeddedFrameClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, client.right,
                      client.bottom, parent, nullptr, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

void CQP_Window_S_EmbeddedFrame::SetChild(HWND child)
{
    mChild = child;
    Layout();
}

CQZ_VEditor* CQP_Window_S_EmbeddedFrame::GetEditor() const
{
    return moManager ? moManager->GetOwner() : nullptr;
}

void CQP_Window_S_EmbeddedFrame::Layout()
{
    // SetChild may come before the window exists; the child is then only remembered and is placed
    // by a later Layout.
    if (!mChild || !GetWindow())
        return;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    MoveWindow(mChild, 0, 0, client.right, client.bottom, TRUE);
}

void CQP_Window_S_EmbeddedFrame::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
}

void CQP_Window_S_EmbeddedFrame::OnCreate(CREATESTRUCTW*) {}

// The editor's close destroys its windows, this object included: nothing of it is touched afterwards.
void CQP_Window_S_EmbeddedFrame::OnClose()
{
    if (CQZ_VEditor* editor = GetEditor())
        editor->Close();
    else
        CQP_Window::OnClose();
}

bool QP_RegisterEmbeddedFrameClass()
{
    WNDCLASSW windowClass = {};
    // A class that is already registered counts as success, so repeated calls do no harm.
    if (GetClassInfoW(CQP_Application::GetInstance(), kQP_EmbeddedFrameClassName, &windowClass))
        return true;
    windowClass.lpfnWndProc = QP_WindowProc;
    windowClass.hInstance = CQP_Application::GetInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour plus one here, because colour index 0 would otherwise look
    // like a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kQP_EmbeddedFrameClassName;
    return QP_RegisterClass(&windowClass) != 0;
}
