// CQP_Window_S_Frame_S_Document: its window class, its window sized from the settings, and closing through its editor.
#include "QP_Window_S_Frame_S_Document.h"

#include <algorithm>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowManager.h"
#include "QZ_CSSValue.h"
#include "QZ_Point.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"

namespace {

// The stored "width height"; a width of 0 or less (or none stored) is the default width, a height of 0 or
// less the screen's height less 20; each within the screen.
SIZE FrameSize()
{
    const wchar_t* stored = QZ_GetStringSetting(CQP_Window_S_Frame_S_Document::GetSizeSettingKey());
    const CQZ_Point size = stored ? CQZ_CSSValue(stored).GetPoint() : CQZ_Point(0.0f, 0.0f);
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int32_t width = size.GetX() > 0 ? static_cast<int32_t>(size.GetX()) : CQP_Window_S_Frame_S_Document::kDefaultWidth;
    const int32_t height = size.GetY() > 0 ? static_cast<int32_t>(size.GetY()) : screenHeight - 20;
    return SIZE{std::min(width, screenWidth), std::min(height, screenHeight)};
}

} // namespace

CQP_Window_S_Frame_S_Document::~CQP_Window_S_Frame_S_Document()
{
    if (moManager)
        moManager->DetachWindow(this);
}

bool CQP_Window_S_Frame_S_Document::CreateFrameWindow(CQP_WindowManager* manager)
{
    moManager = manager;
    const SIZE size = FrameSize();
    QP_CreateWindowEx(0, kQP_DocumentFrameClassName, CQZ_VApplication::GetProductName(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr,
                      nullptr, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

CQZ_VEditor* CQP_Window_S_Frame_S_Document::GetEditor() const
{
    return moManager ? moManager->GetOwner() : nullptr;
}

// The editor's close destroys its windows, this object included: nothing of it is touched afterwards.
void CQP_Window_S_Frame_S_Document::OnClose()
{
    if (CQZ_VEditor* editor = GetEditor())
        editor->Close();
    else
        CQP_Window::OnClose();
}

bool QP_RegisterDocumentFrameClass()
{
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(CQP_Application::GetInstance(), kQP_DocumentFrameClassName, &windowClass))
        return true;
    windowClass.lpfnWndProc = QP_FrameWindowProc;
    windowClass.hInstance = CQP_Application::GetInstance();
    windowClass.hIcon = LoadIconW(CQP_Application::GetInstance(), MAKEINTRESOURCEW(1));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kQP_DocumentFrameClassName;
    return QP_RegisterClass(&windowClass) != 0;
}
