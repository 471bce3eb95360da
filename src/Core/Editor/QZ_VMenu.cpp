// CQZ_VMenu and CQZ_VMenuItem: construction, copies, appending, finding and removing items.
#include "QZ_VMenu.h"

#include "QZ_MenuCommandTable.h"

// Keeps a tree of menus and items in memory and mirrors its changes into a Windows menu once one
// has been made. New items end in Append, which prepares the label, sets the owner, stores the
// item and, when a native menu exists, inserts it there. Removal takes the native item out before
// the model's. Both turn a model index into a native position by counting the earlier items whose
// mNative is set, so that flag has to be right at each step. Searches and mnemonic changes recurse
// through the submenus.
CQZ_VMenuItem::CQZ_VMenuItem(const CQZ_VMenuItem& other)
    : CQZ_CloneableExportable(other), mLabel(other.mLabel), mAcceleratorText(other.mAcceleratorText),
      moStatusText(other.moStatusText), mOwnStatus(other.mOwnStatus), mKind(other.mKind),
      mCommandID(other.mCommandID), mItemID(other.mItemID), mFlags(other.mFlags), mNumber(other.mNumber),
      mArgument(other.mArgument)
{
    // A pointer into the other item's own text would dangle once that item is gone, so it moves to
    // this copy's text; a table's text stays shared.
    if (other.moStatusText == other.mOwnStatus.GetText())
        moStatusText = mOwnStatus.GetText();
    if (other.moSubmenu)
        moSubmenu = other.moSubmenu->Clone();
}

CQZ_VMenuItem::~CQZ_VMenuItem()
{
    delete moSubmenu;
}

void CQZ_VMenuItem::SetOwnStatusText(const wchar_t* text)
{
    // Assigning may move the string's buffer, so the pointer is taken again afterwards.
    mOwnStatus = text;
    moStatusText = mOwnStatus.GetText();
}

CQZ_VMenu::CQZ_VMenu(const CQZ_VMenu& other)
    : CQZ_CloneableExportable(other), mItems(other.mItems), mMenuID(other.mMenuID), mFlags(other.mFlags),
      mNumber(other.mNumber)
{
    // The cloned items and submenus arrive without owner or parent and are tied to this menu here;
    // separators get no owner, as in Append.
    mItems.ForEach([this](CQZ_VMenuItem* item) {
        if (!item->IsSeparator())
            item->moOwner = this;
        if (item->moSubmenu)
            item->moSubmenu->moParent = this;
    });
}

CQZ_VMenu::~CQZ_VMenu()
{
    // This body runs while the items still exist, so their submenus can forget their handles
    // before their own destructors would destroy them again.
    DestroyNativeMenu();
}

CQZ_VMenuItem* CQZ_VMenu::AppendCommand(int32_t commandID, bool enabled)
{
    return AppendItem(L"", commandID, enabled);
}

CQZ_VMenuItem* CQZ_VMenu::AppendItem(const wchar_t* label, int32_t itemID, bool enabled, int32_t commandID,
                                     int32_t number)
{
    CQZ_VMenuItem* item = new CQZ_VMenuItem;
    item->mLabel = label;
    item->mItemID = itemID;
    // Item id 500 with command id 0 gives command 500; number 0 already counts as a number, -1
    // does not.
    item->mCommandID = commandID ? commandID : itemID;
    item->SetFlags(CQZ_VMenuItem::kDisabled, !enabled);
    if (number >= 0) {
        item->SetFlags(CQZ_VMenuItem::kNumbered, true);
        item->mNumber = number;
    }
    return AddItem(item);
}

CQZ_VMenuItem* CQZ_VMenu::AddItem(CQZ_VMenuItem* item)
{
    // The table only fills gaps: a label or status text already set is kept, and an id without a
    // row leaves both as they are.
    if (const QZ_MenuCommandEntry* row = QZ_FindMenuCommandById(item->mCommandID)) {
        if (!item->moStatusText)
            item->moStatusText = row->mStatusText;
        if (item->mLabel.IsEmpty())
            item->mLabel = row->mMenuText;
    }
    item->mKind = CQZ_VMenuItem::kCommand;
    return Append(item);
}

CQZ_VMenuItem* CQZ_VMenu::AppendSeparator(int32_t itemID)
{
    CQZ_VMenuItem* item = new CQZ_VMenuItem;
    item->mKind = CQZ_VMenuItem::kSeparator;
    item->mItemID = itemID;
    item->mCommandID = itemID;
    return Append(item);
}

CQZ_VMenuItem* CQZ_VMenu::AppendSubmenu(const wchar_t* label, CQZ_VMenu* submenu)
{
    CQZ_VMenuItem* item = new CQZ_VMenuItem;
    item->mKind = CQZ_VMenuItem::kSubmenu;
    item->mLabel = label;
    item->mItemID = submenu->mMenuID;
    item->mCommandID = submenu->mMenuID;
    // Number and flag are copied now, so a later SetNumber on the submenu does not reach this
    // item.
    item->mNumber = submenu->mNumber;
    item->SetFlags(CQZ_VMenuItem::kNumbered, submenu->HasFlags(kNumbered));
    item->moSubmenu = submenu;
    submenu->moParent = this;
    submenu->SetMnemonics(HasFlags(kMnemonics));
    return Append(item);
}

CQZ_VMenuItem* CQZ_VMenu::Append(CQZ_VMenuItem* item)
{
    if (!item->IsSeparator()) {
        AssignMnemonics(*item);
        item->moOwner = this;
    }
    // The item must be in the model before the native steps, because a separator shows only if a
    // later item is found there.
    const int32_t index = mItems.Add(item);
    // A separator shows once an item follows it.
    if (moNative && !item->IsSeparator()) {
        // The separator goes in first so that the item's position counts it: after one native
        // item, the separator takes position 1 and the new item 2.
        ShowPendingSeparator(index);
        InsertNativeItem(*item, GetNativePosition(index));
    }
    return item;
}

void CQZ_VMenu::ShowPendingSeparator(int32_t index)
{
    int32_t first = index;
    // Walks back over the run of items without a native one; the first separator in it that
    // qualifies is inserted and the rest stay hidden, so two in a row show as one.
    while (first > 0 && !mItems.GetAt(first - 1)->mNative)
        --first;
    for (int32_t i = first; i < index; ++i) {
        if (mItems.GetAt(i)->IsSeparator() && ShowsSeparatorAt(i)) {
            InsertNativeItem(*mItems.GetAt(i), GetNativePosition(i));
            return;
        }
    }
}

// Only the flags change here; labels already prepared are not rewritten.
void CQZ_VMenu::SetMnemonics(bool on)
{
    SetFlags(kMnemonics, on);
    mItems.ForEach([on](CQZ_VMenuItem* item) {
        if (item->moSubmenu)
            item->moSubmenu->SetMnemonics(on);
    });
}

CQZ_VMenuItem* CQZ_VMenu::FindItem(int32_t id) const
{
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_VMenuItem* item = mItems.GetAt(i);
        if (item->IsSeparator())
            continue;
        // A submenu's item is tested before the items inside it, so it wins when they share an id.
        if (item->mItemID == id || item->mCommandID == id)
            return item;
        if (item->moSubmenu)
            if (CQZ_VMenuItem* found = item->moSubmenu->FindItem(id))
                return found;
    }
    return nullptr;
}

CQZ_VMenu* CQZ_VMenu::FindSubmenu(int32_t menuID)
{
    if (mMenuID == menuID)
        return this;
    for (int32_t i = 0; i < mItems.GetSize(); ++i)
        if (CQZ_VMenu* submenu = mItems.GetAt(i)->moSubmenu)
            if (CQZ_VMenu* found = submenu->FindSubmenu(menuID))
                return found;
    return nullptr;
}

CQZ_VMenu* CQZ_VMenu::FindByNativeMenu(HMENU__* native)
{
    // Without this test, null would match the first menu whose native menu is not made yet.
    if (!native)
        return nullptr;
    if (moNative == native)
        return this;
    for (int32_t i = 0; i < mItems.GetSize(); ++i)
        if (CQZ_VMenu* submenu = mItems.GetAt(i)->moSubmenu)
            if (CQZ_VMenu* found = submenu->FindByNativeMenu(native))
                return found;
    return nullptr;
}

void CQZ_VMenu::RemoveItemsInRange(int32_t first, int32_t last)
{
    // Going backwards keeps the indexes still to be visited valid after a removal. Submenus are
    // not searched, and separators are judged by their item id too.
    for (int32_t i = mItems.GetSize() - 1; i >= 0; --i) {
        const int32_t id = mItems.GetAt(i)->mItemID;
        if (id >= first && id <= last)
            RemoveItemAt(i);
    }
}

void CQZ_VMenu::RemoveItemAt(int32_t index)
{
    CQZ_VMenuItem* item = mItems.GetAt(index);
    if (item->mNative) {
        DeleteNativeItem(GetNativePosition(index));
        // Deleting the native item destroyed the native submenu with it.
        if (item->moSubmenu)
            item->moSubmenu->ForgetNative();
    }
    mItems.RemoveAt(index);
    delete item;
}

int32_t CQZ_VMenu::GetNativePosition(int32_t index) const
{
    int32_t position = 0;
    // With a native item, a hidden separator and a third item, the third has index 2 but position
    // 1.
    for (int32_t i = 0; i < index; ++i)
        if (mItems.GetAt(i)->mNative)
            ++position;
    return position;
}

void CQZ_VMenu::ForgetNative()
{
    moNative = nullptr;
    mItems.ForEach([](CQZ_VMenuItem* item) {
        item->mNative = false;
        if (item->moSubmenu)
            item->moSubmenu->ForgetNative();
    });
}

bool CQZ_VMenu::ShowsSeparatorAt(int32_t index) const
{
    int32_t before = index - 1;
    // Looks back at what is shown but ahead at the model, so items must be inserted front to back:
    // of two separators in a row, the second finds the first one shown and stays hidden.
    while (before >= 0 && !mItems.GetAt(before)->mNative)
        --before;
    if (before < 0 || mItems.GetAt(before)->IsSeparator())
        return false;
    for (int32_t after = index + 1; after < mItems.GetSize(); ++after)
        if (!mItems.GetAt(after)->IsSeparator())
            return true;
    return false;
}
