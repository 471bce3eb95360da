// Tests of command keys: their display text, the key-code table, lookups in a key table and the accelerator table made from it.
#include <gtest/gtest.h>

#include <vector>

#include "QP_Windows.h"
#include "QZ_VCommandKey.h"

namespace {

// Checks how a command's key is written out, found from a key press and turned into a Windows
// accelerator. A key joins a command number, a modifier and either a character or a key code. The
// tests allocate keys with new, hand them to a table and never delete them. The table answers
// searches by key or by command, and makes its native accelerator table only when BuildNative is
// called, so GetNative is null before that and again after DestroyNative.
CQZ_VCommandKey* CharacterKey(int32_t command, int32_t modifier, wchar_t character)
{
    return new CQZ_VCommandKey(command, modifier, character);
}

// The parameter type alone picks the constructor: QZ_KeyCode here, wchar_t in CharacterKey.
// Passing a plain integer would lose that distinction.
CQZ_VCommandKey* CodeKey(int32_t command, int32_t modifier, QZ_KeyCode code)
{
    return new CQZ_VCommandKey(command, modifier, code);
}

} // namespace

TEST(CommandKey, AppendTextNamesTheModifierThenTheKeyJoinedByPlus)
{
    struct Case
    {
        const char* name;
        CQZ_VCommandKey key;
        // The text already in the string. A plus goes in whenever this is not empty, even after a
        // tab, so "Save\t" becomes "Save\t+Ctrl+S". A caller who wants no plus there has to write
        // the key into an empty string and join the two itself.
        const wchar_t* before;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"Ctrl and a letter", {1, CQZ_VCommandKey::kCtrl, L'O'}, L"", L"Ctrl+O"},
        {"Alt and a digit", {1, CQZ_VCommandKey::kAlt, L'1'}, L"", L"Alt+1"},
        {"Shift and a key code", {1, CQZ_VCommandKey::kShift, kQZ_KeyF12}, L"", L"Shift+F12"},
        {"the blank", {1, CQZ_VCommandKey::kCtrl, L' '}, L"", L"Ctrl+Space"},
        {"a key code alone", {1, CQZ_VCommandKey::kNoModifier, kQZ_KeyPageDown}, L"", L"Page Down"},
        {"a character alone", {1, CQZ_VCommandKey::kNoModifier, L'['}, L"", L"["},
        {"into a non-empty string", {1, CQZ_VCommandKey::kCtrl, L'S'}, L"Save\t", L"Save\t+Ctrl+S"},
        {"a lone key into a non-empty string", {1, CQZ_VCommandKey::kNoModifier, kQZ_KeyEscape}, L"Stop",
         L"Stop+Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_String text(c.before);
        c.key.AppendText(text);
        EXPECT_STREQ(c.expected, text.GetText());
    }
}

TEST(CommandKey, EveryKeyCodeHasItsNameAndVirtualKey)
{
    struct Row
    {
        // Codes run from 1 to 45 with a gap at 4. F1 to F12 are 16 to 27 and lie 96 below their
        // virtual keys; Pad 0 to Pad 9 are 31 to 40 and lie 65 below. The other pad keys follow no
        // such step, so they need rows of their own.
        int32_t code;
        const wchar_t* name;
        // Minus one means no virtual key and goes with a null name. Return and Enter share 13, so
        // a virtual key cannot always be turned back into one key code.
        int32_t virtualKey;
    };
    const Row rows[] = {
        {1, L"Return", 13},     {2, L"Enter", 13},      {3, L"Del", 46},          {5, L"Insert", 45},
        {6, L"Tab", 9},         {7, L"Right", 39},      {8, L"Left", 37},         {9, L"Up", 38},
        {10, L"Down", 40},      {11, L"Home", 36},      {12, L"End", 35},         {13, L"Page Up", 33},
        {14, L"Page Down", 34}, {15, L"Esc", 27},       {16, L"F1", 112},         {17, L"F2", 113},
        {18, L"F3", 114},       {19, L"F4", 115},       {20, L"F5", 116},         {21, L"F6", 117},
        {22, L"F7", 118},       {23, L"F8", 119},       {24, L"F9", 120},         {25, L"F10", 121},
        {26, L"F11", 122},      {27, L"F12", 123},      {28, L"Print", 42},       {29, L"Scroll Lock", 145},
        {30, L"Break", 19},     {31, L"Pad 0", 96},     {32, L"Pad 1", 97},       {33, L"Pad 2", 98},
        {34, L"Pad 3", 99},     {35, L"Pad 4", 100},    {36, L"Pad 5", 101},      {37, L"Pad 6", 102},
        {38, L"Pad 7", 103},    {39, L"Pad 8", 104},    {40, L"Pad 9", 105},      {41, L"Pad +", 107},
        {42, L"Pad -", 109},    {43, L"Pad *", 106},    {44, L"Pad /", 111},      {45, L"Pad .", 110},
        // Backspace, codes outside the table.
        {4, nullptr, -1},       {0, nullptr, -1},       {46, nullptr, -1},        {-1, nullptr, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        if (row.name)
            EXPECT_STREQ(row.name, QZ_GetKeyName(row.code));
        else
            EXPECT_EQ(nullptr, QZ_GetKeyName(row.code));
        EXPECT_EQ(row.virtualKey, QZ_KeyCodeToVirtualKey(row.code));
    }
}

TEST(CommandKey, FindByKeyMatchesEveryModifierExactly)
{
    // The same letter is entered under each modifier and under none, so a search that overlooked a
    // modifier would return the wrong command instead of nothing.
    CQZ_VCommandKeyTable table;
    table.Add(CharacterKey(100, CQZ_VCommandKey::kCtrl, L'S'));
    table.Add(CharacterKey(200, CQZ_VCommandKey::kShift, L'S'));
    table.Add(CharacterKey(300, CQZ_VCommandKey::kAlt, L'S'));
    table.Add(CodeKey(400, CQZ_VCommandKey::kShift, kQZ_KeyF1));
    table.Add(CharacterKey(500, CQZ_VCommandKey::kNoModifier, L'S'));

    struct Case
    {
        const char* name;
        // Zero when the press is given by key code; likewise the code is zero when it is given by
        // character.
        wchar_t character;
        int32_t code;
        bool ctrl, shift, alt;
        int32_t command; // 0 for none
    };
    const Case cases[] = {
        {"Ctrl+S", L'S', 0, true, false, false, 100},
        {"Shift+S", L'S', 0, false, true, false, 200},
        {"Alt+S", L'S', 0, false, false, true, 300},
        {"plain S", L'S', 0, false, false, false, 500},
        {"Ctrl+Shift+S is no key", L'S', 0, true, true, false, 0},
        {"Shift+Alt+S is no key", L'S', 0, false, true, true, 0},
        {"Shift+F1", 0, kQZ_KeyF1, false, true, false, 400},
        {"F1 without Shift", 0, kQZ_KeyF1, false, false, false, 0},
        {"Shift+F1 with Alt", 0, kQZ_KeyF1, false, true, true, 0},
        {"another character", L'T', 0, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three modifier states must agree with the key. Ctrl+Shift+S therefore finds neither
        // the Ctrl key, 100, nor the Shift key, 200.
        const CQZ_VCommandKey* key = table.FindByKey(c.character, c.code, c.ctrl, c.shift, c.alt);
        // Null is turned into 0 so that one comparison serves both outcomes; this works because no
        // key in the table has command 0.
        EXPECT_EQ(c.command, key ? key->GetCommandID() : 0);
    }
}

TEST(CommandKey, OneCommandMayHaveTwoKeysAndTheFirstIsFound)
{
    CQZ_VCommandKeyTable table;
    table.Add(CharacterKey(1850, CQZ_VCommandKey::kCtrl, L'S'));
    table.Add(CodeKey(1850, CQZ_VCommandKey::kShift, kQZ_KeyF12));
    table.Add(CharacterKey(1770, CQZ_VCommandKey::kCtrl, L'N'));

    // The search by command goes by the order of adding: Ctrl+S was added before Shift+F12, so it
    // is the one returned for 1850.
    EXPECT_EQ(table.GetAt(0), table.FindByCommand(1850));
    EXPECT_EQ(table.GetAt(2), table.FindByCommand(1770));
    EXPECT_EQ(nullptr, table.FindByCommand(1780));
    // The second key of the command is still found when it is the one pressed.
    EXPECT_EQ(table.GetAt(1), table.FindByKey(0, kQZ_KeyF12, false, true, false));

    // A copy holds keys of its own with the same fields, and no native table.
    table.BuildNative();
    // The native table is built before copying, so a null in the copy shows that the handle was
    // not carried over, not merely that there was none.
    CQZ_VCommandKeyTable copy(table);
    ASSERT_EQ(3, copy.GetCount());
    // Different pointers, so the two tables do not share key objects.
    EXPECT_NE(table.GetAt(1), copy.GetAt(1));
    EXPECT_EQ(kQZ_KeyF12, copy.GetAt(1)->GetKeyCode());
    EXPECT_TRUE(copy.GetAt(1)->HasShift());
    EXPECT_EQ(nullptr, copy.GetNative());
}

TEST(CommandKey, TheNativeTableHoldsOneAcceleratorPerKeyInOrder)
{
    // One key of each sort: a letter, a digit, two key codes with and without a modifier, and the
    // blank.
    CQZ_VCommandKeyTable table;
    table.Add(CharacterKey(1850, CQZ_VCommandKey::kCtrl, L'S'));
    table.Add(CharacterKey(1860, CQZ_VCommandKey::kAlt, L'7'));
    table.Add(CodeKey(1870, CQZ_VCommandKey::kShift, kQZ_KeyPageUp));
    table.Add(CodeKey(1880, CQZ_VCommandKey::kNoModifier, kQZ_KeyScrollLock));
    table.Add(CharacterKey(1890, CQZ_VCommandKey::kCtrl, L' '));
    table.BuildNative();
    HACCEL native = table.GetNative();
    ASSERT_NE(nullptr, native);
    table.BuildNative();
    EXPECT_EQ(native, table.GetNative()) << "made once";

    // FVIRTKEY is set for characters as well, so the key field is always a virtual key. That fits
    // S, 7 and the blank, whose character codes equal their virtual keys.
    const BYTE base = FVIRTKEY | FNOINVERT;
    const ACCEL expected[] = {
        {static_cast<BYTE>(base | FCONTROL), 'S', 1850}, {static_cast<BYTE>(base | FALT), '7', 1860},
        {static_cast<BYTE>(base | FSHIFT), VK_PRIOR, 1870}, {base, VK_SCROLL, 1880},
        {static_cast<BYTE>(base | FCONTROL), VK_SPACE, 1890},
    };
    // Room for more entries than the five expected, so a surplus entry would raise the returned
    // count instead of being cut off.
    std::vector<ACCEL> read(8);
    ASSERT_EQ(5, CopyAcceleratorTableW(native, read.data(), static_cast<int>(read.size())));
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].fVirt, read[i].fVirt & ~0x80) << "the last entry carries the end bit";
        EXPECT_EQ(expected[i].key, read[i].key);
        EXPECT_EQ(expected[i].cmd, read[i].cmd);
    }

    // Destroying must also clear the stored handle, or GetNative would go on returning one that is
    // no longer valid.
    table.DestroyNative();
    EXPECT_EQ(nullptr, table.GetNative());
}
