// CQP_Window_S_Dock: its window class, its window in the frame, its thickness and its toolbars menu.
#include "QP_Window_S_Dock.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"
#include "QP_Window_S_Frame.h"

CQP_Window_S_Dock::CQP_Window_S_Dock(int32_t side) : mSide(side), mVertical(side == kLeft || side == kRight) {}

bool CQP_Window_S_Dock::Create(CQP_Window_S_Frame* frame)
{
    moFrame = frame;
    SetOwner(frame);
    QP_CreateWindowEx(0, kQP_DockClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0,
                      0, frame ? frame->GetWindow() : nullptr, nullptr, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

int32_t CQP_Window_S_Dock::GetThickness() const
{
    return 0;
}

// Docked palettes come with the dock's rows; until then nothing docks.
bool CQP_Window_S_Dock::HitZoneContains(int32_t, int32_t) const
{
    return false;
}

void CQP_Window_S_Dock::OnPaint()
{
    QP_PaintFace(GetWindow());
}

void CQP_Window_S_Dock::OnRButtonUp(WPARAM, int32_t, int32_t)
{
    if (moFrame)
        moFrame->ShowToolbarsMenu();
}

bool QP_RegisterDockClass()
{
    return QP_RegisterProgramClass(kQP_DockClassName, QP_WindowProc, 0, nullptr, LoadCursorW(nullptr, IDC_ARROW));
}
