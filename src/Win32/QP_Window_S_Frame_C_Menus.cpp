// CQP_Window_S_Frame: the editor's menu bar in the frame: states asked when a menu opens or all are refreshed, status texts of the item under the cursor, the toolbars list, picks and the bar's one owner.
#include "QP_Window_S_Frame.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QZ_StringList.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "QZ_VMenu.h"

namespace {

// The update hook of the frame's menu records: the frame's own command-state routing answers each item.
bool AskFrame(CQZ_VCommandRecord& record)
{
    auto* frame = static_cast<CQP_Window_S_Frame*>(record.moHookContext);
    return frame && frame->UpdateCommand(record);
}

} // namespace

// False when the message was a menu message of the frame's; the rest goes on.
bool CQP_Window_S_Frame::HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), HIWORD(lParam) != 0);
        return false;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        return false;
    case QP_MSG_UPDATE_MENUS:
        UpdateMenuBar();
        return false;
    case WM_DESTROY:
        DetachMenuBar();
        return true;
    default:
        return true;
    }
}

// The editor's bar outlives the window, which would otherwise destroy it with itself.
void CQP_Window_S_Frame::DetachMenuBar()
{
    if (GetWindow() && GetMenu(GetWindow()))
        SetMenu(GetWindow(), nullptr);
}

void CQP_Window_S_Frame::PrepareMenuRecord(CQZ_VCommandRecord& record)
{
    record.mUpdateHook = AskFrame;
    record.moHookContext = this;
}

// The opened menu asks for itself through its item in its parent (a list refills then), and its items are
// asked for their states; its own submenus are asked when they open.
void CQP_Window_S_Frame::OnInitMenuPopup(HMENU popup, bool systemMenu)
{
    CQZ_VEditor* editor = GetEditor();
    if (systemMenu || !editor)
        return;
    CQZ_VMenu* menu = editor->GetMenuBar().FindByNativeMenu(popup);
    if (!menu)
        return;
    CUpdatePass pass(*this);
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    PrepareMenuRecord(record);
    record.mMenuID = menu->GetMenuID();
    record.mSubmenuFlags |= CQZ_VCommandRecord::kNoSubmenus;
    if (CQZ_VMenu* parent = menu->GetParent())
        parent->UpdateItems(record, menu->GetMenuID());
    else
        menu->UpdateItems(record, 0);
}

// A command item shows its status text, or its label without marks when it has none; anything else empties it.
void CQP_Window_S_Frame::OnMenuSelect(int32_t id, uint32_t flags, HMENU)
{
    const CQZ_VMenuItem* item = nullptr;
    if (!(flags & (MF_POPUP | MF_SEPARATOR))) {
        CQP_Application* application = CQP_Application::Get();
        CQZ_VMenu* tracked = application ? application->GetTrackedMenu() : nullptr;
        CQZ_VEditor* editor = GetEditor();
        CQZ_VMenu* menu = tracked ? tracked : editor ? &editor->GetMenuBar() : nullptr;
        item = menu ? menu->FindItem(id) : nullptr;
    }
    if (!item) {
        GetStatusbar().SetHelpText(L"");
        return;
    }
    const wchar_t* status = item->GetStatusText();
    GetStatusbar().SetHelpText(*status ? CQZ_String(status) : CQZ_VMenuItem::StripMnemonics(item->GetLabel()));
}

void CQP_Window_S_Frame::UpdateMenuBar()
{
    if (CQZ_VEditor* editor = GetEditor()) {
        CUpdatePass pass(*this);
        CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
        PrepareMenuRecord(record);
        editor->GetMenuBar().UpdateItems(record, 0);
    }
    if (GetWindow())
        DrawMenuBar(GetWindow());
}

// Each toolbar name once, with its name as the argument its pick hands on.
void CQP_Window_S_Frame::RebuildToolbarsMenu(CQZ_VMenu& menu)
{
    menu.RemoveItemsInRange(kToolbarsPlaceholder, kLastToolbarCommand);
    menu.SetFlags(CQZ_VMenu::kFilled, true);
    CQZ_StringList names;
    GetSpecifications().GetToolbarNames(names);
    for (int32_t i = 0; i < names.GetSize() && kFirstToolbarCommand + i <= kLastToolbarCommand; ++i) {
        const CQZ_String name(names.GetText(i));
        CQZ_VMenuItem* item = menu.AppendItem(CQZ_VMenuItem::EscapeAmpersands(name.GetText()).GetText(),
                                              kFirstToolbarCommand + i, true);
        item->SetArgument(name.GetText());
    }
}

// A pick of the editor's menu takes its item's command and argument: the argument text, else the label
// without its marks.
void CQP_Window_S_Frame::TranslatePick(int32_t& id, CQZ_String& argument, bool& hasArgument)
{
    CQZ_VEditor* editor = GetEditor();
    const CQZ_VMenuItem* item = editor ? editor->GetMenuBar().FindItem(id) : nullptr;
    if (!item)
        return;
    id = item->GetCommandID();
    argument = item->GetPickArgument();
    hasArgument = !argument.IsEmpty();
}
