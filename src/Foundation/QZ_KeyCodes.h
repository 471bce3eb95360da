// EQZ_KeyCode: the portable key codes of shortcuts and key events, with their display names and the Windows virtual keys they become.
#pragma once

#include <cstdint>

// A key that is not a character. Backspace has no name and no virtual key: no shortcut can use it.
enum EQZ_KeyCode : int32_t
{
    kQZ_KeyCodeNone = 0,
    kQZ_KeyCodeReturn = 1,
    kQZ_KeyCodeEnter = 2, // the keypad's
    kQZ_KeyCodeDelete = 3,
    kQZ_KeyCodeBackspace = 4,
    kQZ_KeyCodeInsert = 5,
    kQZ_KeyCodeTab = 6,
    kQZ_KeyCodeRight = 7,
    kQZ_KeyCodeLeft = 8,
    kQZ_KeyCodeUp = 9,
    kQZ_KeyCodeDown = 10,
    kQZ_KeyCodeHome = 11,
    kQZ_KeyCodeEnd = 12,
    kQZ_KeyCodePageUp = 13,
    kQZ_KeyCodePageDown = 14,
    kQZ_KeyCodeEscape = 15,
    kQZ_KeyCodeF1 = 16, // F1 to F12 follow one another
    kQZ_KeyCodeF12 = 27,
    kQZ_KeyCodePrint = 28,
    kQZ_KeyCodeScrollLock = 29,
    kQZ_KeyCodeBreak = 30,
    kQZ_KeyCodePad0 = 31, // keypad digits 0 to 9 follow one another
    kQZ_KeyCodePad9 = 40,
    kQZ_KeyCodePadPlus = 41,
    kQZ_KeyCodePadMinus = 42,
    kQZ_KeyCodePadMultiply = 43,
    kQZ_KeyCodePadDivide = 44,
    kQZ_KeyCodePadDecimal = 45,
};

// The name a menu shows for the key ("Page Up", "F5", "Pad +"), or null for a code without one.
const wchar_t* QZ_GetKeyName(int32_t keyCode);
// The Windows virtual key of the code, or -1 for a code without one.
int32_t QZ_KeyCodeToVirtualKey(int32_t keyCode);
