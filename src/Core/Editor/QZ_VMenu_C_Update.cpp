// CQZ_VMenu: the update pass that asks for every item's state and writes the changes to the native menu.
#include "QZ_VCommandRecord.h"
#include "QZ_VMenu.h"

// Walks the items with one shared record: each visited item's present state goes in, the update
// hook may change it, and ApplyAnswer takes the result back and tells whether the native item must
// be rewritten. Key 0 passes over separators only; another key visits just the first item with
// that command. An enabled submenu follows its own item, using the same record, so the record's
// fields are set afresh for each item.
void CQZ_VMenu::UpdateItems(CQZ_VCommandRecord& record, int32_t key)
{
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_VMenuItem* item = mItems.GetAt(i);
        if (item->IsSeparator() || (key && item->mCommandID != key))
            continue;
        record.mCommandID = item->mCommandID;
        record.moMenu = item->IsSubmenu() ? item->moSubmenu : this;
        record.SetEnabled(item->IsSubmenu() || item->IsEnabled());
        record.SetState(CQZ_VCommandRecord::kChecked | CQZ_VCommandRecord::kMarked, false);
        record.SetState(CQZ_VCommandRecord::kMarked, item->HasFlags(CQZ_VMenuItem::kRadio));
        record.moValue = nullptr;
        record.mLabel = item->mArgument;
        // When the call returns false, a command is disabled, but a submenu stays enabled so that
        // its items can still be reached.
        if (!record.CallUpdateHook() && !item->IsSubmenu())
            record.SetEnabled(false);
        // A fill run by the hook may have changed this menu.
        if (i >= mItems.GetSize() || mItems.GetAt(i) != item)
            break;
        if (ApplyAnswer(*item, record) && item->mNative)
            RewriteNativeItem(i);
        item->SetFlags(CQZ_VMenuItem::kLabelChanged, false);
        // A keyed call descends even under kNoSubmenus, and passes 0 so that the submenu's items
        // are not filtered by the key.
        const bool descend = key || !(record.mSubmenuFlags & CQZ_VCommandRecord::kNoSubmenus);
        if (item->IsSubmenu() && item->IsEnabled() && descend)
            item->moSubmenu->UpdateItems(record, 0);
        if (key)
            break;
    }
}

bool CQZ_VMenu::ApplyAnswer(CQZ_VMenuItem& item, const CQZ_VCommandRecord& record)
{
    bool changed = false;
    const auto take = [&item, &changed](uint8_t bit, bool on) {
        if (item.HasFlags(bit) != on) {
            item.SetFlags(bit, on);
            changed = true;
        }
    };
    take(CQZ_VMenuItem::kChecked, record.IsChecked());
    const bool enabled = record.IsEnabled();
    take(CQZ_VMenuItem::kDisabled, !enabled);
    const bool radio = (record.mState & CQZ_VCommandRecord::kMarked) != 0;
    // The flag is kept up to date on a disabled item too, but there it does not by itself cause a
    // native rewrite.
    if (item.HasFlags(CQZ_VMenuItem::kRadio) != radio) {
        item.SetFlags(CQZ_VMenuItem::kRadio, radio);
        changed = changed || enabled;
    }
    if (record.moValue) {
        const CQZ_String label(record.moValue);
        // Compared without marks and accelerator texts, so "Undo" does not replace
        // "&Undo\tCtrl+Z".
        if (CQZ_VMenuItem::StripMnemonics(label) != CQZ_VMenuItem::StripMnemonics(item.mLabel)) {
            item.mLabel = label;
            AssignMnemonics(item);
            item.SetFlags(CQZ_VMenuItem::kLabelChanged, true);
            changed = true;
        }
    }
    return changed;
}
