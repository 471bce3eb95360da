// Tests of the menu-command table: its frame of pseudo-controls and end row, and the lookups by id and by name.
#include <gtest/gtest.h>

#include "QZ_MenuCommandTable.h"

TEST(MenuCommandTable, SixPseudoControlsOpenTheTableAndTheEndRowClosesIt)
{
    int32_t count = 0;
    const QZ_MenuCommandEntry* rows = QZ_GetMenuCommandTable(&count);
    // The rows are 0 to 5 for pseudo-controls, 6 to 84 for commands and 85 for the end row, 86 in
    // all. A new command must raise the 79. The assertion stops the test before the fixed indexes
    // below are used on a table of another size.
    ASSERT_EQ(6 + 79 + 1, count) << "pseudo-controls, the commands given so far, the end row";
    struct Pseudo
    {
        int32_t id;
        const wchar_t* name;
        int32_t kind;
        int32_t bitmap;
    };
    const Pseudo pseudos[] = {
        {-2, L"separator", kQZ_ControlSeparator, -1}, {-3, L"label", kQZ_ControlLabel, -1},
        {-4, L"colorlabel", kQZ_ControlLabel, 1098},  {-5, L"highlightlabel", kQZ_ControlLabel, 1099},
        {-6, L"shadinglabel", kQZ_ControlLabel, 1090}, {-7, L"bordercolorlabel", kQZ_ControlLabel, 1091},
    };
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pseudos[i].id, rows[i].mCommandID);
        EXPECT_STREQ(pseudos[i].name, rows[i].mCommandName);
        EXPECT_EQ(pseudos[i].kind, rows[i].mControlKind);
        EXPECT_EQ(pseudos[i].bitmap, rows[i].mBitmap);
    }
    // Taken from the reported count, so this also checks that the count includes the end row.
    const QZ_MenuCommandEntry& end = rows[count - 1];
    EXPECT_EQ(-1, end.mCommandID);
    EXPECT_STREQ(L"EOL", end.mCommandName);
    EXPECT_EQ(kQZ_ControlEnd, end.mControlKind);
    EXPECT_EQ(nullptr, end.mMenuText);

    // Runs over the pseudo-controls and the end row too. Comparing the two conditions checks both
    // directions: a missing menu text before the last row fails, and so does a text on the last
    // row.
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(L"Edit", rows[i].mCategory);
        EXPECT_EQ(i == count - 1, rows[i].mMenuText == nullptr) << "only the end row lacks a menu text";
        EXPECT_EQ(0, rows[i].mExtra);
    }
}

TEST(MenuCommandTable, LookupsFindTheFirstMatchingRowAndNeverTheEndRow)
{
    // The lookups run while the array is built, before the loop. A null commandName means that the
    // lookup must find nothing.
    struct Case
    {
        const char* name;
        const QZ_MenuCommandEntry* found;
        const wchar_t* commandName;
    };
    // Id -1 and "EOL" do stand in the table, so these cases fail if a search takes the end row for
    // a command. The lower-case name must find its row, and the result carries the table's own
    // spelling.
    const Case cases[] = {
        {"id of the end row", QZ_FindMenuCommandById(-1), nullptr},
        {"name of the end row", QZ_FindMenuCommandByName(L"EOL"), nullptr},
        {"unknown id", QZ_FindMenuCommandById(0), nullptr},
        {"unknown name", QZ_FindMenuCommandByName(L"QZ_MENU_NONE"), nullptr},
        {"null name", QZ_FindMenuCommandByName(nullptr), nullptr},
        {"separator by name", QZ_FindMenuCommandByName(L"separator"), L"separator"},
        {"colour label by id", QZ_FindMenuCommandById(-4), L"colorlabel"},
        {"a command by id", QZ_FindMenuCommandById(1770), L"QZ_MENU_FILE_NEW"},
        {"a command in lower case", QZ_FindMenuCommandByName(L"qz_menu_file_new"), L"QZ_MENU_FILE_NEW"},
        {"the last command", QZ_FindMenuCommandById(20001), L"QZ_MENU_TOOLBARS_BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.commandName) {
            EXPECT_EQ(nullptr, c.found);
            continue;
        }
        // Stops before the null pointer would be read in the next line.
        ASSERT_NE(nullptr, c.found);
        EXPECT_STREQ(c.commandName, c.found->mCommandName);
    }
    // Checks one row field by field, so that values shifted between columns show up. Its bitmap
    // 1098 is the one the "colorlabel" pseudo-control has.
    const QZ_MenuCommandEntry* font = QZ_FindMenuCommandByName(L"QZ_MENU_SHOW_TEXT_COLOR");
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(5150, font->mCommandID);
    EXPECT_EQ(kQZ_ControlColorButton, font->mControlKind);
    EXPECT_STREQ(L"Font Color", font->mMenuText);
    EXPECT_EQ(1098, font->mBitmap);
    EXPECT_EQ(20, font->mWidth);
    EXPECT_STREQ(L"", font->mFieldLabel);
}
