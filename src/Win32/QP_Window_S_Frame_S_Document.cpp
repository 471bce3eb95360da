// CQP_Window_S_Frame_S_Document: its window class, its window sized from the settings, its view settings in the document, and closing through its editor.
#include "QP_Window_S_Frame_S_Document.h"

#include <algorithm>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"
#include "QZ_VMenu.h"

namespace {

constexpr wchar_t kShapeProperty[] = L"shape";
constexpr wchar_t kSplitterProperty[] = L"horizontal-splitter2";
constexpr wchar_t kStatusbarProperty[] = L"show-statusbar";

// The stored "width height"; a width of 0 or less (or none stored) is the default width, a height of 0 or
// less the screen's height less 20; each within the screen.
SIZE FrameSize()
{
    const wchar_t* stored = QZ_GetStringSetting(kQZ_KeyEditorSize);
    const CQZ_Point size = stored ? CQZ_CSSValue(stored).GetPoint() : CQZ_Point(0.0f, 0.0f);
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int32_t width = size.GetX() > 0 ? static_cast<int32_t>(size.GetX()) : CQP_Window_S_Frame_S_Document::kDefaultWidth;
    const int32_t height = size.GetY() > 0 ? static_cast<int32_t>(size.GetY()) : screenHeight - 20;
    return SIZE{std::min(width, screenWidth), std::min(height, screenHeight)};
}

// Within the screen, at least the smallest tracking size, and placed so that the whole frame is on the screen.
RECT OnScreen(const CQZ_Rect& shape)
{
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int32_t width = std::max(std::min(static_cast<int32_t>(shape.GetWidth()), screenWidth),
                                   GetSystemMetrics(SM_CXMINTRACK));
    const int32_t height = std::max(std::min(static_cast<int32_t>(shape.GetHeight()), screenHeight),
                                    GetSystemMetrics(SM_CYMINTRACK));
    const int32_t x = std::max(0, std::min(static_cast<int32_t>(shape.GetX()), screenWidth - width));
    const int32_t y = std::max(0, std::min(static_cast<int32_t>(shape.GetY()), screenHeight - height));
    return RECT{x, y, x + width, y + height};
}

} // namespace

CQP_Window_S_Frame_S_Document::~CQP_Window_S_Frame_S_Document()
{
    if (moManager)
        moManager->DetachWindow(this);
}

// The window shows the editor's bar, which the editor's menu model owns.
bool CQP_Window_S_Frame_S_Document::CreateFrameWindow(CQP_WindowManager* manager)
{
    moManager = manager;
    HMENU bar = nullptr;
    if (CQZ_VEditor* editor = GetEditor())
        bar = editor->GetMenuBar().GetNativeMenu();
    const SIZE size = FrameSize();
    QP_CreateWindowEx(0, kQP_DocumentFrameClassName, CQZ_VApplication::GetProductName(),
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr,
                      bar, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

CQZ_VEditor* CQP_Window_S_Frame_S_Document::GetEditor()
{
    return moManager ? moManager->GetOwner() : nullptr;
}

const wchar_t* CQP_Window_S_Frame_S_Document::GetSizeSettingKey()
{
    return kQZ_KeyEditorSize;
}

// The stored section goes over the defaults: a name stored there keeps what the user left.
void CQP_Window_S_Frame_S_Document::InstallDefaultToolbars()
{
    const bool readOnly = GetEditor() && GetEditor()->IsReadOnly();
    QP_WriteDefaultToolbars(GetSpecifications(), readOnly);
    GetSpecifications().GetSection(readOnly ? kReadOnlySet : kEditableSet);
}

// A hidden tree pane is written as a share of 0; two panes of size 0 as 50.
void CQP_Window_S_Frame_S_Document::SaveFrameViewSettings(CQZ_HTMLDocument& document)
{
    CQZ_HTMLDocumentHead* head = document.GetHead();
    if (!head || !GetWindow())
        return;
    head->ClearEditorProperties();
    RECT outer = {};
    GetWindowRect(GetWindow(), &outer);
    head->GetOrAddEditorProperty(kShapeProperty)
        ->SetRect(CQZ_Rect(static_cast<float>(outer.left), static_cast<float>(outer.top),
                           static_cast<float>(outer.right - outer.left), static_cast<float>(outer.bottom - outer.top)));
    const int32_t tree = GetLogSplitter().GetPaneSize(0, 0);
    const int32_t log = GetLogSplitter().GetPaneSize(0, 1);
    int32_t share = 50;
    if (tree < 0)
        share = 0;
    else if (tree + log > 0)
        share = static_cast<int32_t>(static_cast<int64_t>(tree) * 100 / (tree + log));
    head->GetOrAddEditorProperty(kSplitterProperty)->SetInteger(share);
    head->GetOrAddEditorProperty(kStatusbarProperty)->SetBool(IsStatusbarShown());
}

void CQP_Window_S_Frame_S_Document::LoadFrameViewSettings(const CQZ_HTMLDocument& document)
{
    const CQZ_HTMLDocumentHead* head = document.GetHead();
    if (!head || !GetWindow())
        return;
    if (const CQZ_CSSValue* shape = head->GetEditorProperty(kShapeProperty)) {
        const RECT rect = OnScreen(shape->GetRect());
        MoveWindow(GetWindow(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    if (const CQZ_CSSValue* splitter = head->GetEditorProperty(kSplitterProperty)) {
        int32_t share = splitter->GetInteger();
        if (share < 0 || share > 100)
            share = 50;
        GetLogSplitter().SetPaneSize(0, 0, share == 0 ? -1 : share);
        GetLogSplitter().SetPaneSize(0, 1, 100 - share);
        GetLogSplitter().Layout();
    }
    if (const CQZ_CSSValue* statusbar = head->GetEditorProperty(kStatusbarProperty))
        SetStatusbarShown(statusbar->IsTrue());
    Layout();
}

// The editor's close destroys its windows, this object included: nothing of it is touched afterwards.
void CQP_Window_S_Frame_S_Document::OnClose()
{
    if (CQZ_VEditor* editor = GetEditor())
        editor->Close();
    else
        CQP_Window::OnClose();
}

void CQP_Window_S_Frame_S_Document::OnSysColorChange()
{
    CQP_Window_S_Frame::OnSysColorChange();
    if (GetStatusbar().GetWindow())
        QP_SendMessage(GetStatusbar().GetWindow(), WM_SYSCOLORCHANGE, 0, 0);
}

void CQP_Window_S_Frame_S_Document::OnSettingChange(WPARAM flag, const CQZ_String& section)
{
    CQP_Window_S_Frame::OnSettingChange(flag, section);
    Layout();
}

bool QP_RegisterDocumentFrameClass()
{
    return QP_RegisterProgramClass(kQP_DocumentFrameClassName, QP_FrameWindowProc, 0,
                                   LoadIconW(CQP_Application::GetInstance(), MAKEINTRESOURCEW(1)), nullptr);
}
