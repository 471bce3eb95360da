// The menu-command table: the toolbars' pseudo-controls, the command rows and the end row, and the lookups that scan it.
#include "QZ_MenuCommandTable.h"

#include <cwchar>

namespace {

// Holds the rows that describe menu and toolbar commands in one constant array and answers lookups
// by id or by name with a pointer into it. Both lookups hand FindRow a small test, and FindRow
// walks from the top until the test succeeds or a row without a menu text ends the walk. The end
// row closes the array, so new rows belong above it. The rows are constant and have static
// lifetime, so returned pointers stay valid for the whole run and callers must not free them.
constexpr wchar_t kEdit[] = L"Edit";

// Columns: category, id, name, control kind, flags, menu text, bitmap, status text, width, field label, spare.
// Status texts are written where the commands' windows are made.
const QZ_MenuCommandEntry kMenuCommands[] = {
    {kEdit, kQZ_MenuCommandSeparator, L"separator", kQZ_ControlSeparator, 0, L"Separator", -1, L"", -1, nullptr, 0},
    {kEdit, kQZ_MenuCommandLabel, L"label", kQZ_ControlLabel, 0, L"Label", -1, L"", -1, nullptr, 0},
    {kEdit, -4, L"colorlabel", kQZ_ControlLabel, 0, L"Color Label", 1098, L"", -1, nullptr, 0},
    {kEdit, -5, L"highlightlabel", kQZ_ControlLabel, 0, L"Highlight Label", 1099, L"", -1, nullptr, 0},
    {kEdit, -6, L"shadinglabel", kQZ_ControlLabel, 0, L"Shading Label", 1090, L"", -1, nullptr, 0},
    {kEdit, -7, L"bordercolorlabel", kQZ_ControlLabel, 0, L"Border Color Label", 1091, L"", -1, nullptr, 0},
    {kEdit, 1770, L"QZ_MENU_FILE_NEW", kQZ_ControlPopupButton, 14, L"&New Editor", 1016, L"", 20, L"", 0},
    {kEdit, 1790, L"QZ_MENU_FILE_OPEN", kQZ_ControlPopupButton, 14, L"&Open...", 1017, L"", 20, L"", 0},
    {kEdit, 1850, L"QZ_MENU_FILE_SAVE", kQZ_ControlPopupButton, 14, L"&Save", 1018, L"", 20, L"", 0},
    {kEdit, 1870, L"QZ_MENU_FILE_SAVE_AS", kQZ_ControlCommand, 8, L"Save &As...", -1, L"", -1, nullptr, 0},
    {kEdit, 1890, L"QZ_MENU_FILE_SAVE_TO", kQZ_ControlCommand, 8, L"Save &Copy As...", -1, L"", 0, nullptr, 0},
    {kEdit, 2430, L"QZ_MENU_FILE_OPEN_SITE_EDITOR", kQZ_ControlEditField, 0, L"Open Site Editor", -1, L"", 300, L"", 0},
    {kEdit, 2410, L"QZ_MENU_FILE_OPEN_URL", kQZ_ControlEditField, 0, L"Open URL...", -1, L"", 300, L"Location:", 0},
    {kEdit, 2470, L"QZ_MENU_FILE_SET_TITLE", kQZ_ControlEditField, 0, L"Title", -1, L"", 400, L"Title:", 0},
    {kEdit, 12190, L"QZ_MENU_SPELL_REPLACE_TEXT", kQZ_ControlCommand, 0, L"<word>", -1, L"", -1, nullptr, 0},
    {kEdit, 31000, L"QZ_MENU_SPELL_REPLACE_TEXT_PSEUDO", kQZ_ControlCommand, 0, L"<No suggestions>", -1, L"", -1, nullptr, 0},
    {kEdit, 9990, L"QZ_MENU_SET_LAYOUT_GRID_W", kQZ_ControlEditField, 0, L"Grid Cell Width", -1, L"", 70, L"W:", 0},
    {kEdit, 10010, L"QZ_MENU_SET_LAYOUT_GRID_H", kQZ_ControlEditField, 0, L"Grid Cell Height", -1, L"", 70, L"H:", 0},
    {kEdit, 3690, L"QZ_MENU_SCALE_SET", kQZ_ControlEditField, 0, L"Set Scale", -1, L"", 66, nullptr, 0},
    {kEdit, 7010, L"QZ_MENU_FORM_INSERT_FORM", kQZ_ControlPopupButton, 6, L"Form...", 1041, L"", 20, L"", 0},
    {kEdit, 6130, L"QZ_MENU_INSERT_RULER", kQZ_ControlPopupButton, 6, L"Horizontal Rule", 1033, L"", 20, L"", 0},
    {kEdit, 5590, L"QZ_MENU_INSERT_CHARACTER", kQZ_ControlPopupButton, 6, L"Character...", 1349, L"", 20, L"", 0},
    {kEdit, 5610, L"QZ_MENU_INSERT_CHARACTER_ARGUMENT", kQZ_ControlCommand, 0, L"<c>", -1, L"", -1, nullptr, 0},
    {kEdit, 30001, L"QZ_MENU_INSERT_CHARACTER_ARGUMENT_BASE", kQZ_ControlCommand, 0, L"<character>", -1, L"", -1, nullptr, 0},
    {kEdit, 4150, L"QZ_MENU_SHOW_PARAGRAPH_TYPE", kQZ_ControlPopupButton, 0, L"Paragraph Type", -1, L"", 70, L" Type:", 0},
    {kEdit, 3930, L"QZ_MENU_FORMAT_PARAGRAPH_NORMAL", kQZ_ControlCommand, 0, L"No Heading", -1, L"", -1, L"No Heading", 0},
    {kEdit, 3950, L"QZ_MENU_FORMAT_PARAGRAPH_H1", kQZ_ControlCommand, 0, L"Heading 1", -1, L"", -1, L"Heading 1", 0},
    {kEdit, 3970, L"QZ_MENU_FORMAT_PARAGRAPH_H2", kQZ_ControlCommand, 0, L"Heading 2", -1, L"", -1, L"Heading 2", 0},
    {kEdit, 3990, L"QZ_MENU_FORMAT_PARAGRAPH_H3", kQZ_ControlCommand, 0, L"Heading 3", -1, L"", -1, L"Heading 3", 0},
    {kEdit, 4010, L"QZ_MENU_FORMAT_PARAGRAPH_H4", kQZ_ControlCommand, 0, L"Heading 4", -1, L"", -1, L"Heading 4", 0},
    {kEdit, 4030, L"QZ_MENU_FORMAT_PARAGRAPH_H5", kQZ_ControlCommand, 0, L"Heading 5", -1, L"", -1, L"Heading 5", 0},
    {kEdit, 4050, L"QZ_MENU_FORMAT_PARAGRAPH_H6", kQZ_ControlCommand, 0, L"Heading 6", -1, L"", -1, L"Heading 6", 0},
    {kEdit, 8590, L"QZ_MENU_FORMAT_UPDATE_STYLE", kQZ_ControlEditField, 0, L"Update Style", -1, L"", 90, L"", 0},
    {kEdit, 8610, L"QZ_MENU_FORMAT_REAPPLY_STYLE", kQZ_ControlEditField, 0, L"Reapply Style", -1, L"", 90, L"", 0},
    {kEdit, 8570, L"QZ_MENU_FORMAT_MODIFY_STYLE", kQZ_ControlEditField, 0, L"Paragraph Style", -1, L"", 93, L"", 0},
    {kEdit, 8510, L"QZ_MENU_FORMAT_SET_PARAGRAPH_CLASS", kQZ_ControlEditField, 0, L"Paragraph Style", -1, L"", 55, L"", 0},
    {kEdit, 8530, L"QZ_MENU_FORMAT_SET_CHARACTER_CLASS", kQZ_ControlListField, 0, L"Text Style", -1, L"", 150, L"Text Style:", 0},
    {kEdit, 8550, L"QZ_MENU_FORMAT_SET_BLOCK_CLASS", kQZ_ControlListField, 0, L"Block Style", -1, L"", 120, L"Block Style:", 0},
    {kEdit, 7710, L"QZ_MENU_FORMAT_POSITION_FLOAT", kQZ_ControlPopupButton, 6, L"Float", 1079, L"", 20, L"", 0},
    {kEdit, 6530, L"QZ_MENU_TABLE_INSERT", kQZ_ControlPopupButton, 6, L"Insert Table...", 1330, L"", 20, L"", 0},
    {kEdit, 5150, L"QZ_MENU_SHOW_TEXT_COLOR", kQZ_ControlColorButton, 0, L"Font Color", 1098, L"", 20, L"", 0},
    {kEdit, 5170, L"QZ_MENU_SET_TEXT_COLOR", kQZ_ControlColorCell, 0, L"Font Color", -1, L"", 0, nullptr, 0},
    {kEdit, 9050, L"QZ_MENU_SHOW_BORDERS", kQZ_ControlBorderMenuButton, 0, L"Borders", -1, L"", 20, L"", 0},
    {kEdit, 9410, L"QZ_MENU_SHOW_BORDER_COLOR", kQZ_ControlColorButton, 3, L"Border Color", 1091, L"", 20, L"", 0},
    {kEdit, 9430, L"QZ_MENU_SET_BORDER_COLOR", kQZ_ControlColorCell, 1, L"Border Color", -1, L"", 0, nullptr, 0},
    {kEdit, 9470, L"QZ_MENU_BORDER_STYLE", kQZ_ControlEditField, 1, L"Set Border Style", -1, L"", 105, L"Border:", 0},
    {kEdit, 9490, L"QZ_MENU_BORDER_WIDTH", kQZ_ControlEditField, 1, L"Set Border Width", -1, L"", 60, L"", 0},
    {kEdit, 9510, L"QZ_MENU_BORDER_PADDING", kQZ_ControlEditField, 1, L"Set Border Padding", -1, L"", 95, L"Space:", 0},
    {kEdit, 9350, L"QZ_MENU_SHOW_SHADING_COLOR", kQZ_ControlColorButton, 0, L"Shading Color", 1090, L"", 20, L"", 0},
    {kEdit, 9370, L"QZ_MENU_SET_SHADING_COLOR", kQZ_ControlColorCell, 0, L"Shading Color", -1, L"", 0, nullptr, 0},
    {kEdit, 5090, L"QZ_MENU_SHOW_BACKGROUND_COLOR", kQZ_ControlColorButton, 0, L"Highlight", 1099, L"", 20, L"", 0},
    {kEdit, 5110, L"QZ_MENU_SET_BACKGROUND_COLOR", kQZ_ControlColorCell, 0, L"Highlight", -1, L"", 0, nullptr, 0},
    {kEdit, 23000, L"QZ_MENU_FONT_FAMILY_SET", kQZ_ControlEditField, 0, L"Set Font Family", -1, L"", 131, L"", 0},
    {kEdit, 23002, L"QZ_MENU_FONT_FAMILY_BASE", kQZ_ControlCommand, 0, L"<family>", -1, L"", 0, nullptr, 0},
    {kEdit, 5050, L"QZ_MENU_FONT_SIZE_SET", kQZ_ControlEditField, 0, L"Set Font Size", -1, L"", 70, nullptr, 0},
    {kEdit, 10310, L"QZ_MENU_RELOAD", kQZ_ControlCommand, 8, L"Reload", 1031, L"", -1, nullptr, 0},
    {kEdit, 2190, L"QZ_MENU_FILE_NEW_FROM_TEMPLATE", kQZ_ControlCommand, 8, L"New...", -1, L"", -1, nullptr, 0},
    {kEdit, 11290, L"QZ_MENU_FTP_OPTIONS", kQZ_ControlCommand, 8, L"FTP Accounts...", 1412, L"", -1, nullptr, 0},
    {kEdit, 33000, L"QZ_MENU_EDITORS_PSEUDO", kQZ_ControlCommand, 0, L"<editor>", -1, L"", 0, nullptr, 0},
    {kEdit, 34000, L"QZ_MENU_DOWNLOAD_PSEUDO", kQZ_ControlCommand, 0, L"<Host>", -1, L"", 0, nullptr, 0},
    {kEdit, 2510, L"QZ_MENU_DOWNLOAD_FROM_HOST", kQZ_ControlCommand, 8, L"Download...", 1410, L"", 0, nullptr, 0},
    {kEdit, 2530, L"QZ_MENU_UPLOAD_TO_HOST", kQZ_ControlCommand, 8, L"Upload...", 1411, L"", 0, nullptr, 0},
    {kEdit, 35000, L"QZ_MENU_UPLOAD_PSEUDO", kQZ_ControlCommand, 0, L"<Host>", -1, L"", 0, nullptr, 0},
    {kEdit, 24000, L"QZ_MENU_RECENT_PSEUDO", kQZ_ControlCommand, 0, L"<file>", -1, L"", 0, nullptr, 0},
    {kEdit, 26000, L"QZ_MENU_BOOKMARKS_PSEUDO", kQZ_ControlCommand, 0, L"<file>", -1, L"", 0, nullptr, 0},
    {kEdit, 20000, L"QZ_MENU_TOOLBARS_PSEUDO", kQZ_ControlCommand, 0, L"<toolbar>", -1, L"", 0, nullptr, 0},
    {kEdit, 2090, L"QZ_MENU_FILE_HTML_TAG_PROPERTIES", kQZ_ControlListField, 0, L"Edit <html>...", -1, L"", 0, nullptr, 0},
    {kEdit, 2110, L"QZ_MENU_FILE_BODY_TAG_PROPERTIES", kQZ_ControlListField, 0, L"Edit <body>...", -1, L"", 0, nullptr, 0},
    {kEdit, 3130, L"QZ_MENU_HTML_EDIT_ATTRIBUTE", kQZ_ControlListField, 0, L"Edit attribute", -1, L"", 0, nullptr, 0},
    {kEdit, 21000, L"QZ_MENU_STYLESHEET_USE_SET", kQZ_ControlListField, 0, L"Use Style Sheet", -1, L"", 170, L"Style Sheet:", 0},
    {kEdit, 10710, L"QZ_MENU_POSITION_SET_ZINDEX", kQZ_ControlEditField, 0, L"Z-Index...", -1, L"", 60, L"Z:", 0},
    {kEdit, 11990, L"QZ_MENU_SHAPE_SET_TOP", kQZ_ControlEditField, 0, L"Top", -1, L"", 69, L"Y:", 0},
    {kEdit, 12010, L"QZ_MENU_SHAPE_SET_LEFT", kQZ_ControlEditField, 0, L"Left", -1, L"", 69, L"X:", 0},
    {kEdit, 12030, L"QZ_MENU_SHAPE_SET_WIDTH", kQZ_ControlEditField, 0, L"Width", -1, L"", 69, L"W:", 0},
    {kEdit, 12050, L"QZ_MENU_SHAPE_SET_HEIGHT", kQZ_ControlEditField, 0, L"Height", -1, L"", 69, L"H:", 0},
    {kEdit, 21001, L"QZ_MENU_STYLESHEET_USE_PSEUDO", kQZ_ControlCommand, 0, L"<style sheet>", -1, L"", 0, nullptr, 0},
    {kEdit, 21002, L"QZ_MENU_STYLESHEET_USE_BASE", kQZ_ControlCommand, 0, L"<style sheet>", -1, L"", 0, nullptr, 0},
    {kEdit, 22000, L"QZ_MENU_WINDOW_PSEUDO", kQZ_ControlCommand, 0, L"<window>", -1, L"", 0, nullptr, 0},
    {kEdit, 22001, L"QZ_MENU_WINDOW_BASE", kQZ_ControlCommand, 0, L"<window>", -1, L"", 0, nullptr, 0},
    {kEdit, 33001, L"QZ_MENU_EDITORS_BASE", kQZ_ControlCommand, 0, L"<editor>", -1, L"", 0, nullptr, 0},
    {kEdit, 34001, L"QZ_MENU_DOWNLOAD_BASE", kQZ_ControlCommand, 0, L"<host>", -1, L"", 0, nullptr, 0},
    {kEdit, 35001, L"QZ_MENU_UPLOAD_BASE", kQZ_ControlCommand, 0, L"<host>", -1, L"", 0, nullptr, 0},
    {kEdit, 24001, L"QZ_MENU_RECENT_BASE", kQZ_ControlCommand, 0, L"<file>", -1, L"", 0, nullptr, 0},
    {kEdit, 26001, L"QZ_MENU_BOOKMARKS_BASE", kQZ_ControlCommand, 0, L"<file>", -1, L"", 0, nullptr, 0},
    {kEdit, 20001, L"QZ_MENU_TOOLBARS_BASE", kQZ_ControlCommand, 0, L"<toolbar>", -1, L"", 0, nullptr, 0},
    {kEdit, kQZ_MenuCommandEnd, L"EOL", kQZ_ControlEnd, 0, nullptr, -1, nullptr, 0, nullptr, 0},
};

// Rows up to the first without a menu text, handed to `matches` until it answers true.
template <typename Matches>
const QZ_MenuCommandEntry* FindRow(Matches matches)
{
    // A plain walk in table order, because the ids are not sorted: 12190 is followed by 31000 and
    // then 9990, so a binary search would miss rows. If two rows satisfy the test, the upper one
    // wins. Looking up 1790 tests the six pseudo-controls, then 1770, then 1790, and returns the
    // eighth row.
    for (const QZ_MenuCommandEntry& row : kMenuCommands) {
        // Checked before the test, so the end row is never offered to `matches`. It is the pointer
        // that counts: a row with an empty string here would still be searched, while a null menu
        // text placed higher up would hide that row and all rows below it from both lookups.
        if (!row.mMenuText)
            return nullptr;
        // The loop variable has to be a reference into the table: with a copy, this would return
        // the address of a local that is gone.
        if (matches(row))
            return &row;
    }
    // With the end row in place the loop returns before it runs out of rows; this covers a table
    // without such a row and gives the same answer for not found.
    return nullptr;
}

} // namespace

// Gives callers the whole array for a walk of their own. The count comes from the array's size and
// so includes the end row, which the lookups stop short of: a loop up to the count meets a last
// row whose menu text, status text and field label are null. Field labels are null in some
// ordinary rows too, such as 1870 and 3690, so they need a null check. `count` is written
// unconditionally and must point to an int32_t.
const QZ_MenuCommandEntry* QZ_GetMenuCommandTable(int32_t* count)
{
    *count = static_cast<int32_t>(sizeof kMenuCommands / sizeof kMenuCommands[0]);
    // The lookups return addresses in this same array, so subtracting this pointer from a found
    // row gives its index: 7 for id 1790.
    return kMenuCommands;
}

// Returns the first row whose id equals commandID, or null. Only exact ids count: 23002 finds the
// QZ_MENU_FONT_FAMILY_BASE row but 23003 finds nothing, so a caller with an id counted up from a
// base row has to look up the base id itself.
const QZ_MenuCommandEntry* QZ_FindMenuCommandById(int32_t commandID)
{
    // The id alone decides, but FindRow turns away a row without a menu text first, so asking for
    // kQZ_MenuCommandEnd does not yield the end row.
    return FindRow([commandID](const QZ_MenuCommandEntry& row) { return row.mCommandID == commandID; });
}

// Returns the first row whose whole name equals `name` with case ignored, or null. A prefix is no
// match: QZ_MENU_FILE_OPEN gives id 1790 and not the longer QZ_MENU_FILE_OPEN_URL. The menu text
// is not searched, so `Reload` finds nothing while QZ_MENU_RELOAD gives id 10310. An empty name
// gives null as well, since no row has one.
const QZ_MenuCommandEntry* QZ_FindMenuCommandByName(const wchar_t* name)
{
    // _wcsicmp needs two real strings and treats null as an invalid parameter, so a null name is
    // answered here as not found.
    if (!name)
        return nullptr;
    // The lambda keeps just the pointer, not a copy of the text. That is enough because FindRow is
    // done with it before this call returns, so the caller's string need only live that long.
    return FindRow([name](const QZ_MenuCommandEntry& row) { return _wcsicmp(row.mCommandName, name) == 0; });
}
