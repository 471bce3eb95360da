// Tests of the document editor's menu bar and shortcuts: the key tables, the bar's native menus as dumps, the accelerator tables and the account fills.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_LoginInformation.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandKey.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"
#include "TestDump.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

// The fixture's lines without its comment lines.
std::vector<std::string> ReadLines(const wchar_t* name)
{
    // Blank lines are dropped as well, so the number of lines returned is the number of entries.
    // Only a # in the first column makes a comment; an indented one would stay as data.
    std::istringstream in(QZ_ReadWholeFile(QZ_TestDataPath((std::wstring(L"Menus\\") + name).c_str())));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

std::string Narrow(const CQZ_String& text)
{
    // Each character is cut to its low byte, which is right for ASCII shortcut names only: U+2013
    // would come out as byte 0x13.
    std::string narrow;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// "shortcut|key as stored|command id", as the shortcut tables list a key.
std::vector<std::string> DescribeKeys(const CQZ_VCommandKeyTable& keys)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < keys.GetCount(); ++i) {
        const CQZ_VCommandKey* key = keys.GetAt(i);
        // The text is new for each key because AppendText adds to what it is given.
        CQZ_String text;
        key->AppendText(text);
        std::ostringstream line;
        line << Narrow(text) << '|';
        // A key is described by its character if that is not zero, and otherwise by its key code.
        // The cast prints the character as a number, so character 65 is written "character 65" and
        // not "A".
        if (key->GetCharacter())
            line << "character " << static_cast<int>(key->GetCharacter());
        else
            line << "key code " << key->GetKeyCode();
        line << '|' << key->GetCommandID();
        lines.push_back(line.str());
    }
    return lines;
}

} // namespace

TEST(EditorShortcuts, OrdinaryAndReadOnlyEditorsGetTheirTablesInOrder)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "ordinary");
        CQZ_VEditor_S_Document editor;
        editor.SetReadOnly(readOnly);
        const std::vector<std::string> expected = ReadLines(readOnly ? L"keys-read-only.txt" : L"keys-ordinary.txt");
        // The size is fixed here as well as in the fixture, so the table and its file cannot lose
        // the same entry together without a failure.
        EXPECT_EQ(readOnly ? 21u : 62u, expected.size());
        EXPECT_EQ(expected, DescribeKeys(editor.GetCommandKeys()));
        // Asked again, the table is not filled twice.
        EXPECT_EQ(static_cast<int32_t>(expected.size()), editor.GetCommandKeys().GetCount());
    }
}

TEST(EditorShortcuts, MenuItemsShowTheFirstShortcutOfTheirCommand)
{
    CQZ_VEditor_S_Document editor;
    CQZ_VMenu& bar = editor.GetMenuBar();
    // The part after the tab is the shortcut's text. Exit has no shortcut here, so its label must
    // end without a tab.
    const struct
    {
        int32_t mID;
        const wchar_t* mLabel;
    } cases[] = {
        {2670, L"C&opy\tCtrl+C"},
        {2910, L"F&ind Again\tCtrl+G"},
        {12550, L"&Cascade\tCtrl+F4"},
        {12510, L"Tile &vertically\tShift+F4"},
        {12530, L"Tile &horizontally\tF4"},
        {1790, L"&Open...\tCtrl+O"},
        {2570, L"&Exit"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mID);
        const CQZ_VMenuItem* item = bar.FindItem(test.mID);
        // The item is used on the next line, so a missing one has to end the test here.
        ASSERT_NE(nullptr, item);
        EXPECT_STREQ(test.mLabel, item->GetLabel());
    }
    CQZ_VEditor_S_Document readOnly;
    readOnly.SetReadOnly(true);
    EXPECT_EQ(nullptr, readOnly.GetMenuBar().FindItem(2610)); // no Undo, and no shortcut for it
    EXPECT_EQ(nullptr, readOnly.GetCommandKeys().FindByCommand(2610));
}

TEST(EditorShortcutsWindows, TheAcceleratorTablesHoldEveryShortcut)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "ordinary");
        CQZ_VEditor_S_Document editor;
        editor.SetReadOnly(readOnly);
        CQZ_VCommandKeyTable& keys = editor.GetCommandKeys();
        // The native table has to be built from the keys before GetNative is asked for it.
        keys.BuildNative();
        ASSERT_NE(nullptr, keys.GetNative());
        // With a null buffer CopyAcceleratorTableW copies nothing and returns the number of
        // entries, which then sizes the vector for the second call.
        const int count = CopyAcceleratorTableW(keys.GetNative(), nullptr, 0);
        ASSERT_EQ(readOnly ? 21 : 62, count);
        std::vector<ACCEL> entries(static_cast<size_t>(count));
        CopyAcceleratorTableW(keys.GetNative(), entries.data(), count);
        // Index 15 exists in both tables, of 62 and 21 entries, so the reference is valid in
        // either pass; its key is checked for the ordinary editor only.
        const ACCEL& undo = entries[15];
        // Positions are checked, not just presence: Undo is the sixteenth entry of the ordinary
        // table, and 11250 is the last of the 21 read-only entries.
        EXPECT_EQ(readOnly ? 11250 : 2610, entries[readOnly ? 20 : 15].cmd);
        if (!readOnly) {
            // With FVIRTKEY the key is a virtual key code, and the code of the Z key equals 'Z'.
            // Comparing the flags as a whole also rules out Shift and Alt.
            EXPECT_EQ('Z', undo.key);
            EXPECT_EQ(FVIRTKEY | FNOINVERT | FCONTROL, undo.fVirt);
        }
    }
}

namespace {

// The native menu as text: one item a line, submenus indented, the tab before a shortcut written "\t".
void DumpNativeMenu(HMENU menu, int depth, CQZ_String& out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // The buffer and the structure are made anew for each item because Windows writes the
        // text's length back into cch. Offering 255 of the 256 zeroed characters keeps the text
        // terminated, and a longer label is cut.
        wchar_t text[256] = {};
        MENUITEMINFOW info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        out += CQZ_String(L' ', 2 * depth);
        // A separator has neither text nor a useful ID, so its line is only the dashes at the
        // current indent.
        if (info.fType & MFT_SEPARATOR) {
            out += L"---\n";
            continue;
        }
        for (const wchar_t* p = text; *p; ++p)
            out += *p == L'\t' ? CQZ_String(L"\\t") : CQZ_String(*p, 1);
        CQZ_String id;
        // The ID follows each label, and a greyed item is marked as such: a disabled Open item
        // would end in " (1790) grey".
        id.Format(L" (%u)%s\n", info.wID, (info.fState & MFS_GRAYED) ? L" grey" : L"");
        out += id;
        // The submenu's lines follow their parent's line directly, two spaces deeper, so the dump
        // shows the nesting.
        if (info.hSubMenu)
            DumpNativeMenu(info.hSubMenu, depth + 1, out);
    }
}

struct SQZ_BarCase
{
    const char* mName;
    bool mReadOnly;
    const wchar_t* mSetting; // set to TRUE for the case, or null
};

} // namespace

TEST(EditorMenuBarWindows, TheBarIsTheTablesMenusWithTheirLabelsShortcutsAndIds)
{
    const SQZ_BarCase cases[] = {
        {"bar-ordinary", false, nullptr},
        {"bar-read-only", true, nullptr},
        {"bar-developer", false, kQZ_KeyDeveloper},
        {"bar-user-characters", false, kQZ_KeyEnableUserDefinedCharacterMenu},
    };
    for (const SQZ_BarCase& test : cases) {
        SCOPED_TRACE(test.mName);
        // Made anew for each case and before the writes below, which go to the process-wide store.
        CQZ_TestMainSettings kept;
        // Both settings are first written as FALSE, so a case differs from the ordinary bar by its
        // own setting only, whatever the store held. All writes come before the editor exists, so
        // it does not matter whether the editor or its menu bar reads them.
        QZ_GetSettingsStore().SetValue(kQZ_KeyDeveloper, L"FALSE");
        QZ_GetSettingsStore().SetValue(kQZ_KeyEnableUserDefinedCharacterMenu, L"FALSE");
        if (test.mSetting)
            QZ_GetSettingsStore().SetValue(test.mSetting, L"TRUE");
        CQZ_VEditor_S_Document editor;
        editor.SetReadOnly(test.mReadOnly);
        HMENU bar = editor.GetMenuBar().GetNativeMenu();
        ASSERT_NE(nullptr, bar);
        CQZ_String dump;
        DumpNativeMenu(bar, 0, dump);
        // The name is plain ASCII and is widened character by character through the iterator
        // constructor: "bar-ordinary" leads to Menus\bar-ordinary.expected.
        const std::wstring expected = QZ_TestDataPath(
            (L"Menus\\" + std::wstring(test.mName, test.mName + std::strlen(test.mName)) + L".expected").c_str());
        QZ_ExpectDumpMatches({test.mName, expected, expected}, dump);
    }
}

namespace {

constexpr wchar_t kLoginSection[] = L"Login Information";

// The saved FTP logins of the process-wide store, empty before and after each test.
class EditorAccountMenus : public testing::Test
{
protected:
    void SetUp() override { EmptyLogins(); }
    void TearDown() override { EmptyLogins(); }

    static void EmptyLogins()
    {
        // A store with no values is saved under the login key path, and then the process-wide
        // login information is read again. The order matters: reading before the save would bring
        // the old accounts back into memory.
        CQZ_SettingsStore store;
        store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kLoginSection);
        store.Save();
        QZ_GetLoginInformation().Read();
    }

    static void AddLogin(const wchar_t* url, const wchar_t* user)
    {
        // The user name is put into the URL's own login, and that login is then stored for the
        // account, so the address and the saved entry name the same user.
        CQZ_URL account(url, false);
        account.GetLogin().mUserName = user;
        QZ_GetLoginInformation().Set(account, account.GetLogin());
    }

    // The strings are copies, so a list that was read stays valid when a later fill replaces the
    // menu's items.
    struct SQZ_Item
    {
        std::wstring mLabel;
        int32_t mItemID;
        int32_t mCommandID;
        std::wstring mArgument;
        std::wstring mStatus;
    };

    static std::vector<SQZ_Item> Items(const CQZ_VMenu& menu)
    {
        std::vector<SQZ_Item> items;
        for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
            const CQZ_VMenuItem* item = menu.GetItemAt(i);
            items.push_back({item->IsSeparator() ? L"---" : item->GetLabel().GetText(), item->GetItemID(),
                             item->GetCommandID(), item->GetArgument().GetText(), item->GetStatusText()});
        }
        return items;
    }

    // Built before SetUp empties the logins. The tests therefore call FillAccountMenu themselves,
    // once the logins they need are in place.
    CQZ_VEditor_S_Document mEditor;
};

} // namespace

TEST_F(EditorAccountMenus, WithoutLoginsTheSubmenuHoldsItsPlaceholder)
{
    CQZ_VMenu* download = mEditor.GetMenuBar().FindSubmenu(1230);
    ASSERT_NE(nullptr, download);
    // The second argument picks the direction: false fills the download menu, true the upload
    // menu.
    mEditor.FillAccountMenu(*download, false);
    const std::vector<SQZ_Item> items = Items(*download);
    // Even with no logins there are three items: the placeholder, a separator and the command that
    // opens the accounts. The menu counts as filled all the same.
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(L"&<Host>", items[0].mLabel);
    EXPECT_EQ(34000, items[0].mItemID);
    EXPECT_EQ(L"---", items[1].mLabel);
    EXPECT_EQ(L"&FTP Accounts...", items[2].mLabel);
    EXPECT_EQ(11290, items[2].mItemID);
    EXPECT_TRUE(download->HasFlags(CQZ_VMenu::kFilled));
}

TEST_F(EditorAccountMenus, EachLoginIsANumberedItemWithItsOwnStatusAndIndex)
{
    AddLogin(L"ftp://one.example/", L"ann");
    AddLogin(L"ftp://two.example/", L"bob");
    // An ampersand in a label marks the mnemonic, so the one in this host name has to be doubled
    // to show as a character. The label below expects r&&d.
    AddLogin(L"ftp://r&d.example/", L"cy");
    CQZ_VMenu* upload = mEditor.GetMenuBar().FindSubmenu(1250);
    ASSERT_NE(nullptr, upload);
    for (int pass = 0; pass < 2; ++pass) { // a second fill replaces the first
        SCOPED_TRACE(pass);
        mEditor.FillAccountMenu(*upload, true);
        const std::vector<SQZ_Item> items = Items(*upload);
        // Three logins, a separator and the accounts command. A fill that appended to the old
        // items would give 10 in the second pass.
        ASSERT_EQ(5u, items.size());
        const wchar_t* const labels[] = {L"&1 To one.example [ann]", L"&2 To two.example [bob]",
                                         L"&3 To r&&d.example [cy]"};
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(labels[i], items[i].mLabel);
            // Each item has its own ID but shares one command, and the argument says which login
            // is meant. The label counts from 1 and the argument from 0: bob has "&2", item ID
            // 35002, command 35001 and argument "1".
            EXPECT_EQ(35001 + i, items[i].mItemID);
            EXPECT_EQ(35001, items[i].mCommandID);
            EXPECT_EQ(std::to_wstring(i), items[i].mArgument);
        }
        EXPECT_EQ(L"Upload file to 'two.example' using the 'bob' account.", items[1].mStatus);
        EXPECT_EQ(L"---", items[3].mLabel);
        EXPECT_EQ(11290, items[4].mItemID);
    }
    // The same logins fill the other submenu with the wording of a download, which shows that the
    // direction comes from the call and not from the login.
    CQZ_VMenu* download = mEditor.GetMenuBar().FindSubmenu(1230);
    mEditor.FillAccountMenu(*download, false);
    EXPECT_EQ(L"&1 From one.example [ann]", Items(*download)[0].mLabel);
    EXPECT_EQ(L"Download file from 'one.example' using the 'ann' account.", Items(*download)[0].mStatus);
}
