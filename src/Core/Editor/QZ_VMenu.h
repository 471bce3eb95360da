// CQZ_VMenu and CQZ_VMenuItem: the portable menu tree that builds and keeps its Windows menu in step; the context-menu request.
//
// Menus are built in code. A menu owns its items and an item owns its submenu; a copy clones the whole subtree
// and has neither a native menu nor a parent. Items name commands by the ids of the menu-command table, from
// which they take their default label and status text. The native menu is made on demand (QZ_VMenu_CP_Win32.cpp)
// without leading, trailing or doubled separators (an appended separator shows once an item follows it). Each
// item records whether a native item stands for it, and native positions are counted over those items only, so
// removals and rewrites by position hit their own item. Destroying a native menu takes its native submenus with
// it, so the model forgets their handles then and never destroys one twice. Labels are kept in the Windows
// notation: "&" before the mnemonic, "&&" for an ampersand, the accelerator text after a tab.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

struct HMENU__;
struct HWND__;

class CQZ_VCommandKeyTable;
class CQZ_VCommandRecord;
class CQZ_VMenu;

class CQZ_VMenuItem : public CQZ_CloneableExportable
{
public:
    enum EKind : uint8_t
    {
        kCommand = 0,
        kSeparator = 1,
        kSubmenu = 2,
    };
    // Flag bits.
    static constexpr uint8_t kDisabled = 0x01;
    static constexpr uint8_t kChecked = 0x02;
    static constexpr uint8_t kRadio = 0x04;
    static constexpr uint8_t kLabelChanged = 0x08; // since the last native update
    static constexpr uint8_t kNumbered = 0x10;

    CQZ_VMenuItem() = default;
    // Clones the submenu; the copy has no owner and no native item.
    CQZ_VMenuItem(const CQZ_VMenuItem& other);
    CQZ_VMenuItem& operator=(const CQZ_VMenuItem&) = delete;
    ~CQZ_VMenuItem() override;

    CQZ_VMenuItem* Clone() const override { return new CQZ_VMenuItem(*this); }

    // The label becomes the text, then a tab and the accelerator text when there is one.
    void SetLabel(const wchar_t* text);
    // Cuts the label at its tab, keeps the text and shows it after a tab.
    void SetAcceleratorText(const wchar_t* text);
    // The item's own status line, which its status text then points at.
    void SetOwnStatusText(const wchar_t* text);
    void SetArgument(const wchar_t* text) { mArgument = text; }

    const CQZ_String& GetLabel() const { return mLabel; }
    const CQZ_String& GetAcceleratorText() const { return mAcceleratorText; }
    // Empty when none.
    const wchar_t* GetStatusText() const { return moStatusText ? moStatusText : L""; }
    const CQZ_String& GetArgument() const { return mArgument; }
    // What a pick hands the command: the argument text, else the label without its mnemonic marks, number
    // prefix and accelerator text.
    CQZ_String GetPickArgument() const;
    CQZ_VMenu* GetOwner() const { return moOwner; }
    CQZ_VMenu* GetSubmenu() const { return moSubmenu; }
    int32_t GetKind() const { return mKind; }
    bool IsSeparator() const { return mKind == kSeparator; }
    bool IsSubmenu() const { return mKind == kSubmenu; }
    int32_t GetCommandID() const { return mCommandID; }
    int32_t GetItemID() const { return mItemID; }
    int32_t GetNumber() const { return mNumber; }
    bool HasFlags(uint8_t bits) const { return (mFlags & bits) != 0; }
    void SetFlags(uint8_t bits, bool on) { mFlags = static_cast<uint8_t>(on ? mFlags | bits : mFlags & ~bits); }
    bool IsEnabled() const { return !HasFlags(kDisabled); }
    bool IsChecked() const { return HasFlags(kChecked); }
    bool HasNativeItem() const { return mNative; }

    // The label without mnemonic marks and accelerator text ("Save &As...\tCtrl+S" gives "Save As...").
    static CQZ_String StripMnemonics(const CQZ_String& label);
    // Outside text as a label: each "&" doubled, so that it shows as itself.
    static CQZ_String EscapeAmpersands(const wchar_t* text);

private:
    friend class CQZ_VMenu;

    CQZ_String mLabel;
    CQZ_String mAcceleratorText;
    const wchar_t* moStatusText = nullptr; // the table's status text, or mOwnStatus
    CQZ_String mOwnStatus;
    CQZ_VMenu* moOwner = nullptr;
    CQZ_VMenu* moSubmenu = nullptr; // owned
    uint8_t mKind = kCommand;
    int32_t mCommandID = 0;
    int32_t mItemID = 0;
    uint8_t mFlags = 0;
    int32_t mNumber = -1;
    CQZ_String mArgument;
    bool mNative = false; // a native item stands for this one
};

class CQZ_VMenu : public CQZ_CloneableExportable
{
public:
    // Flag bits.
    static constexpr uint8_t kPopup = 0x01;     // CreatePopupMenu; clear for a menu bar
    static constexpr uint8_t kFilled = 0x02;    // a dynamic submenu holds its current entries
    static constexpr uint8_t kMnemonics = 0x04; // labels get mnemonics; a submenu takes it from its parent
    static constexpr uint8_t kNumbered = 0x08;  // the submenu's item carries a number prefix
    // The bitmap of a radio-style check mark.
    static constexpr int32_t kRadioMarkBitmap = 10030;

    CQZ_VMenu() = default;
    explicit CQZ_VMenu(int32_t menuID) : mMenuID(menuID) {}
    // Clones the items; the copy has no native menu and no parent.
    CQZ_VMenu(const CQZ_VMenu& other);
    CQZ_VMenu& operator=(const CQZ_VMenu&) = delete;
    // Destroys the native menu, then the items.
    ~CQZ_VMenu() override;

    CQZ_VMenu* Clone() const override { return new CQZ_VMenu(*this); }

    // A command item whose label and status text come from the command table; item id = command id.
    CQZ_VMenuItem* AppendCommand(int32_t commandID, bool enabled);
    // A command item with its own label; the command id is the item id when 0; a number of 0 or more numbers it.
    CQZ_VMenuItem* AppendItem(const wchar_t* label, int32_t itemID, bool enabled, int32_t commandID = 0,
                              int32_t number = -1);
    // Completes a command item from the command table, prepares its label and takes it over.
    CQZ_VMenuItem* AddItem(CQZ_VMenuItem* item);
    CQZ_VMenuItem* AppendSeparator(int32_t itemID = 0);
    // Takes the submenu over; its item's ids are the submenu's menu id, its number the submenu's number.
    CQZ_VMenuItem* AppendSubmenu(const wchar_t* label, CQZ_VMenu* submenu);

    // Depth first, separators passed over: the first item whose item id or command id is the id.
    CQZ_VMenuItem* FindItem(int32_t id) const;
    // This menu when its id matches, else the first submenu with the id, depth first.
    CQZ_VMenu* FindSubmenu(int32_t menuID);
    // This menu or the first submenu below it, depth first, that the native menu stands for; null for none.
    CQZ_VMenu* FindByNativeMenu(HMENU__* native);
    // Removes and destroys, from the last backwards, every item whose item id lies in [first, last].
    void RemoveItemsInRange(int32_t first, int32_t last);
    void RemoveAllItems() { RemoveItemsInRange(INT32_MIN, INT32_MAX); }

    // Asks the record's hook for the state of every item (with a key, only of the first item whose command
    // id is the key) and applies it to the items and the native menu.
    void UpdateItems(CQZ_VCommandRecord& record, int32_t key);
    // Prepares the item's label among the items present.
    void AssignMnemonics(CQZ_VMenuItem& item) const;
    // Every command item below this menu whose command has a shortcut shows the first one's text.
    void ApplyAcceleratorTexts(const CQZ_VCommandKeyTable& keys);

    // Shows the menu as a context menu at the screen point: the chosen item, or null.
    CQZ_VMenuItem* TrackPopup(HWND__* window, float x, float y);
    // Makes the native menu when needed.
    HMENU__* GetNativeMenu();
    // Null until made.
    HMENU__* GetExistingNativeMenu() const { return moNative; }

    int32_t GetItemCount() const { return mItems.GetSize(); }
    CQZ_VMenuItem* GetItemAt(int32_t index) const { return mItems.GetAt(index); }
    CQZ_VMenu* GetParent() const { return moParent; }
    int32_t GetMenuID() const { return mMenuID; }
    int32_t GetNumber() const { return mNumber; }
    void SetNumber(int32_t number) { mNumber = number; }
    bool HasFlags(uint8_t bits) const { return (mFlags & bits) != 0; }
    void SetFlags(uint8_t bits, bool on) { mFlags = static_cast<uint8_t>(on ? mFlags | bits : mFlags & ~bits); }
    // Sets or clears the mnemonics flag here and in every submenu.
    void SetMnemonics(bool on);

private:
    CQZ_VMenuItem* Append(CQZ_VMenuItem* item);
    // Inserts the native separator that the item appended at the index now follows, when one is missing.
    void ShowPendingSeparator(int32_t index);
    // The item's state taken from the record; true when anything shown changed.
    bool ApplyAnswer(CQZ_VMenuItem& item, const CQZ_VCommandRecord& record);
    void RemoveItemAt(int32_t index);
    // The native position of the item at the model index: the native items before it.
    int32_t GetNativePosition(int32_t index) const;

    // ---- The native side (QZ_VMenu_CP_Win32.cpp) ----
    void InsertNativeItem(CQZ_VMenuItem& item, int32_t position);
    void RewriteNativeItem(int32_t index);
    void DeleteNativeItem(int32_t position);
    // 1 when a maximized MDI child's window-menu bitmap stands first in the native menu, else 0.
    int32_t GetNativeOffset() const;
    void DestroyNativeMenu();
    // The menu and its submenus forget native handles that Windows destroyed with a parent.
    void ForgetNative();
    // Whether the separator at the index would show: a native item before it that is no separator, and an item
    // after it that is no separator.
    bool ShowsSeparatorAt(int32_t index) const;

    CQZ_VMenu* moParent = nullptr;
    TQZ_ObjectArray<CQZ_VMenuItem> mItems{true};
    HMENU__* moNative = nullptr;
    int32_t mMenuID = 0;
    uint8_t mFlags = kPopup;
    int32_t mNumber = -1;
};

// Where a view's context menu opens and the menu it fills.
class CQZ_VContextMenuRequest
{
public:
    int32_t mX = 0;
    int32_t mY = 0;
    CQZ_VMenu* moMenu = nullptr;
};
