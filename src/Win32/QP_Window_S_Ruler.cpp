// CQP_Window_S_Ruler: its window class, its window and its active state.
#include "QP_Window_S_Ruler.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"

bool CQP_Window_S_Ruler::Create(HWND parent)
{
    QP_CreateWindowEx(0, kQP_RulerClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                      CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

void CQP_Window_S_Ruler::SetActive(bool active)
{
    if (mActive == active)
        return;
    mActive = active;
    Invalidate();
}

void CQP_Window_S_Ruler::OnPaint()
{
    QP_PaintFace(GetWindow());
}

bool QP_RegisterRulerClass()
{
    return QP_RegisterProgramClass(kQP_RulerClassName, QP_WindowProc, 0, nullptr, LoadCursorW(nullptr, IDC_ARROW));
}
