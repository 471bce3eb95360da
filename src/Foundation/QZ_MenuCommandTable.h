// QZ_MenuCommandTable: the one table of the program's commands, with their toolbar controls, texts and bitmaps, and its lookups.
//
// The table opens with the six pseudo-controls that only toolbars use and ends with the row "EOL"; lookups stop at
// the first row without a menu text, so the end row is never found. Three ids stand in two rows each; a lookup by
// id finds the first.
#pragma once

#include <cstdint>

// The control a toolbar makes for a command.
enum QZ_MenuControlKind : int32_t
{
    kQZ_ControlEnd = 0,
    kQZ_ControlCommand = 1,
    kQZ_ControlEditField = 2,
    kQZ_ControlListField = 3,
    kQZ_ControlSeparator = 5,
    kQZ_ControlLabel = 9,
    kQZ_ControlColorCell = 10,
    kQZ_ControlPopupButton = 11,
    kQZ_ControlColorButton = 12,
    kQZ_ControlBorderMenuButton = 13,
};

// Flag bits of a row.
enum : int32_t {
    kQZ_MenuCommandLocal = 0x01,
    kQZ_MenuCommandNoTearOff = 0x02,
    kQZ_MenuCommandButtonPart = 0x04,
    kQZ_MenuCommandShowLabel = 0x08,
};

// Ids of the rows that are no commands.
enum : int32_t {
    kQZ_MenuCommandEnd = -1,
    kQZ_MenuCommandSeparator = -2,
    kQZ_MenuCommandLabel = -3,
};

struct QZ_MenuCommandEntry
{
    const wchar_t* mCategory;
    int32_t mCommandID;
    const wchar_t* mCommandName;
    int32_t mControlKind;
    int32_t mFlags;
    const wchar_t* mMenuText; // null only in the end row
    int32_t mBitmap;          // -1 for none
    const wchar_t* mStatusText;
    int32_t mWidth; // -1 or 0 for the default
    const wchar_t* mFieldLabel;
    int32_t mExtra;
};

// The rows, the end row included, and their count.
const QZ_MenuCommandEntry* QZ_GetMenuCommandTable(int32_t* count);
// The first row of the id, or null.
const QZ_MenuCommandEntry* QZ_FindMenuCommandById(int32_t commandID);
// The first row whose command name equals the name ignoring case, or null (also for null).
const QZ_MenuCommandEntry* QZ_FindMenuCommandByName(const wchar_t* name);
