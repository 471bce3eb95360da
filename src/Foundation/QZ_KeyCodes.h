// QZ_KeyCode: the portable key codes of shortcuts and key-down events, their display names and virtual keys, and the window layer's two input rules.
#pragma once

#include <cstdint>

// A key that is not a character. Backspace has no name and no virtual key: no shortcut can use it.
enum QZ_KeyCode : int32_t
{
    kQZ_KeyNone = 0,
    kQZ_KeyEnter = 1,
    kQZ_KeyPadEnter = 2, // Enter on the numeric keypad: the extended-key flag is set
    kQZ_KeyDelete = 3,
    kQZ_KeyBackspace = 4,
    kQZ_KeyInsert = 5,
    kQZ_KeyTab = 6,
    kQZ_KeyRight = 7,
    kQZ_KeyLeft = 8,
    kQZ_KeyUp = 9,
    kQZ_KeyDown = 10,
    kQZ_KeyHome = 11,
    kQZ_KeyEnd = 12,
    kQZ_KeyPageUp = 13,
    kQZ_KeyPageDown = 14,
    kQZ_KeyEscape = 15,
    kQZ_KeyF1 = 16, // F1 to F12 follow one another
    kQZ_KeyF12 = 27,
    kQZ_KeyPrint = 28,
    kQZ_KeyScrollLock = 29,
    kQZ_KeyBreak = 30,
    kQZ_KeyPad0 = 31, // keypad digits 0 to 9 follow one another
    kQZ_KeyPad9 = 40,
    kQZ_KeyPadPlus = 41,
    kQZ_KeyPadMinus = 42,
    kQZ_KeyPadMultiply = 43,
    kQZ_KeyPadDivide = 44,
    kQZ_KeyPadDecimal = 45,
};

// The name a menu shows for the key ("Page Up", "F5", "Pad +"), or null for a code without one.
const wchar_t* QZ_GetKeyName(int32_t keyCode);
// The Windows virtual key of the code, or -1 for a code without one.
int32_t QZ_KeyCodeToVirtualKey(int32_t keyCode);

// The key code a view gets as a key-down event for a virtual key with the extended-key flag of its key
// message; kQZ_KeyNone for a key that stays with the window.
int32_t QZ_GetKeyCode(uint32_t virtualKey, bool extended);

// Whether a typed character becomes a character event: control characters (below 32 and 127) do not.
bool QZ_IsCharacterEventCode(uint32_t character);
