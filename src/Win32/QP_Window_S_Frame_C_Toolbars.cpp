// CQP_Window_S_Frame: the list of open toolbars, the store of their descriptions, the toolbars menu and the docks under a point.
#include "QP_Window_S_Frame.h"

#include "QP_APIShim.h"
#include "QP_Window_S_Dock.h"
#include "QP_Window_S_Toolbar.h"
#include "QZ_StringList.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VToolbarSpecification.h"

void CQP_Window_S_Frame::UpdateToolbarStates(CQZ_VCommandRecord& record)
{
    // One lookup of the focus and the active child serves all toolbars, however many commands they
    // ask the frame about.
    CUpdatePass pass(*this);
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        toolbar->UpdateStates(record);
}

int32_t CQP_Window_S_Frame::QueryToolbarState(CQZ_VCommandRecord& record)
{
    // The first toolbar that knows the state ends the search; 0 means that none did.
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        if (toolbar->GetState(record))
            return 1;
    return 0;
}

// Answers 1 when the toolbar is open already or has been created, and 0 when its description
// cannot be read or marks it as hidden. A forced call, as from ToggleToolbar, opens a hidden one
// too.
int32_t CQP_Window_S_Frame::OpenToolbar(const wchar_t* name, bool forced)
{
    if (FindToolbar(name))
        return 1;
    CQZ_VToolbarSpecification specification(name);
    if (!mSpecifications.Read(specification) || (!forced && !specification.IsVisible()))
        return 0;
    // The new toolbar is not added to the list here; that is the work of RegisterToolbar.
    CQP_Window_S_Toolbar::CreateToolbar(this, specification);
    return 1;
}

// Each toolbar that opens would save the whole store (a registry section written anew): the toolbars a
// frame opens at its start save it once, after the last.
void CQP_Window_S_Frame::LoadToolbars()
{
    CQZ_StringList names;
    mSpecifications.GetToolbarNames(names);
    const size_t before = mToolbars.size();
    // While the flag is set, RegisterToolbar leaves out its save.
    mFrameFlags |= kLoadingToolbars;
    for (int32_t i = 0; i < names.GetSize(); ++i)
        OpenToolbar(names.GetText(i).GetText(), false);
    mFrameFlags = static_cast<uint8_t>(mFrameFlags & ~kLoadingToolbars);
    // A changed count shows that at least one toolbar opened; without one the store is not
    // written.
    if (mToolbars.size() != before)
        SaveToolbars();
}

void CQP_Window_S_Frame::RegisterToolbar(const wchar_t* name, CQP_Window_S_Toolbar* toolbar)
{
    auto place = mToolbars.begin();
    // The search stops at the toolbar itself or at another of the same name, ignoring case, so the
    // list holds one toolbar for each name. Registering a toolbar twice adds no second entry.
    for (; place != mToolbars.end(); ++place)
        if (*place == toolbar || (*place)->GetSpecification().GetName().EqualNoCase(name))
            break;
    if (place == mToolbars.end()) {
        mToolbars.push_back(toolbar);
    } else if (*place != toolbar) {
        // The new toolbar takes over the slot before the old one is deleted. The list thus holds
        // no pointer to a deleted object, and an UnregisterToolbar call for the old one would find
        // no entry to erase.
        CQP_Window_S_Toolbar* namesake = *place;
        *place = toolbar;
        delete namesake;
    }
    if (!(mFrameFlags & kLoadingToolbars))
        SaveToolbars();
}

void CQP_Window_S_Frame::UnregisterToolbar(CQP_Window_S_Toolbar* toolbar)
{
    for (auto place = mToolbars.begin(); place != mToolbars.end(); ++place)
        if (*place == toolbar) {
            mToolbars.erase(place);
            // Erasing invalidates the iterator, so the loop must not go on.
            break;
        }
    // The toolbar has left the list by now, so SaveToolbars no longer asks it for its description.
    SaveToolbars();
}

CQP_Window_S_Toolbar* CQP_Window_S_Frame::FindToolbar(const wchar_t* name) const
{
    // A null name matches no toolbar.
    if (!name)
        return nullptr;
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        if (toolbar->GetSpecification().GetName().EqualNoCase(name))
            return toolbar;
    return nullptr;
}

void CQP_Window_S_Frame::WriteToolbarSpecification(const CQZ_VToolbarSpecification& specification)
{
    // This changes the store only; SaveToolbars is what calls its Save.
    mSpecifications.Write(specification);
}

void CQP_Window_S_Frame::SaveToolbars()
{
    // The open toolbars bring their descriptions up to date first, so that the one save that
    // follows includes them.
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        toolbar->SaveSpecification();
    mSpecifications.Save();
}

// A given name wins over the ID. Without one, kFirstToolbarCommand + 2 gives the third name in the
// store, and an ID past the end gives an empty string, which ToggleToolbar ignores.
CQZ_String CQP_Window_S_Frame::ToolbarNameOf(int32_t commandID, const wchar_t* name)
{
    if (name)
        return CQZ_String(name);
    CQZ_StringList names;
    mSpecifications.GetToolbarNames(names);
    const int32_t index = commandID - kFirstToolbarCommand;
    return index >= 0 && index < names.GetSize() ? names.GetText(index) : CQZ_String();
}

void CQP_Window_S_Frame::ToggleToolbar(int32_t commandID, const wchar_t* name)
{
    const CQZ_String toolbarName = ToolbarNameOf(commandID, name);
    if (toolbarName.IsEmpty())
        return;
    // An open toolbar is closed. Any other is opened by force, since its stored description may
    // still mark it as hidden.
    if (CQP_Window_S_Toolbar* open = FindToolbar(toolbarName.GetText()))
        open->Close();
    else
        OpenToolbar(toolbarName.GetText(), true);
}

void CQP_Window_S_Frame::ShowToolbarsMenu()
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    CQZ_StringList names;
    mSpecifications.GetToolbarNames(names);
    for (int32_t i = 0; i < names.GetSize(); ++i) {
        CQZ_String label(names.GetText(i));
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
        // IDs follow the order of the names, so the choice can be turned back into a position
        // below.
        item.wID = static_cast<UINT>(kFirstToolbarCommand + i);
        item.fState = FindToolbar(label.GetText()) ? MFS_CHECKED : MFS_UNCHECKED;
        item.dwTypeData = const_cast<wchar_t*>(label.GetText());
        QP_InsertMenuItem(menu, static_cast<UINT>(i), TRUE, &item);
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD hands the chosen ID back, or 0 when the menu is dismissed, and posts no
    // command. TPM_NONOTIFY keeps the menu's notifications from the frame.
    const int32_t chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, cursor.x, cursor.y, 0, GetWindow(),
                                          nullptr);
    DestroyMenu(menu);
    // The name comes from the same list that numbered the items, so the toolbar toggled is the one
    // whose label was picked.
    if (chosen >= kFirstToolbarCommand && chosen - kFirstToolbarCommand < names.GetSize())
        ToggleToolbar(chosen, names.GetText(chosen - kFirstToolbarCommand).GetText());
}

CQP_Window_S_Dock* CQP_Window_S_Frame::DockAtPoint(int32_t x, int32_t y) const
{
    // Where hit zones overlap, as they may at a corner, the first side in this order wins. A side
    // without a dock is skipped, and null means the point is in no zone.
    for (int32_t side : {CQP_Window_S_Dock::kLeft, CQP_Window_S_Dock::kTop, CQP_Window_S_Dock::kRight,
                         CQP_Window_S_Dock::kBottom})
        if (moDocks[side] && moDocks[side]->HitZoneContains(x, y))
            return moDocks[side];
    return nullptr;
}
