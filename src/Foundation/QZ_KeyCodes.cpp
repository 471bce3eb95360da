// The key-code table: each portable key code's name and the Windows virtual key it becomes.
#include "QZ_KeyCodes.h"

namespace {

struct KeyCodeRow
{
    int32_t mCode;
    const wchar_t* mName;
    int32_t mVirtualKey;
};

// Backspace (4) is left out on purpose. Scroll Lock is the Scroll Lock key (145), never Caps Lock.
const KeyCodeRow kKeyCodes[] = {
    {kQZ_KeyCodeReturn, L"Return", 13},      {kQZ_KeyCodeEnter, L"Enter", 13},
    {kQZ_KeyCodeDelete, L"Del", 46},         {kQZ_KeyCodeInsert, L"Insert", 45},
    {kQZ_KeyCodeTab, L"Tab", 9},             {kQZ_KeyCodeRight, L"Right", 39},
    {kQZ_KeyCodeLeft, L"Left", 37},          {kQZ_KeyCodeUp, L"Up", 38},
    {kQZ_KeyCodeDown, L"Down", 40},          {kQZ_KeyCodeHome, L"Home", 36},
    {kQZ_KeyCodeEnd, L"End", 35},            {kQZ_KeyCodePageUp, L"Page Up", 33},
    {kQZ_KeyCodePageDown, L"Page Down", 34}, {kQZ_KeyCodeEscape, L"Esc", 27},
    {16, L"F1", 112},                        {17, L"F2", 113},
    {18, L"F3", 114},                        {19, L"F4", 115},
    {20, L"F5", 116},                        {21, L"F6", 117},
    {22, L"F7", 118},                        {23, L"F8", 119},
    {24, L"F9", 120},                        {25, L"F10", 121},
    {26, L"F11", 122},                       {27, L"F12", 123},
    {kQZ_KeyCodePrint, L"Print", 42},        {kQZ_KeyCodeScrollLock, L"Scroll Lock", 145},
    {kQZ_KeyCodeBreak, L"Break", 19},        {31, L"Pad 0", 96},
    {32, L"Pad 1", 97},                      {33, L"Pad 2", 98},
    {34, L"Pad 3", 99},                      {35, L"Pad 4", 100},
    {36, L"Pad 5", 101},                     {37, L"Pad 6", 102},
    {38, L"Pad 7", 103},                     {39, L"Pad 8", 104},
    {40, L"Pad 9", 105},                     {kQZ_KeyCodePadPlus, L"Pad +", 107},
    {kQZ_KeyCodePadMinus, L"Pad -", 109},    {kQZ_KeyCodePadMultiply, L"Pad *", 106},
    {kQZ_KeyCodePadDivide, L"Pad /", 111},   {kQZ_KeyCodePadDecimal, L"Pad .", 110},
};

const KeyCodeRow* FindRow(int32_t keyCode)
{
    for (const KeyCodeRow& row : kKeyCodes)
        if (row.mCode == keyCode)
            return &row;
    return nullptr;
}

} // namespace

const wchar_t* QZ_GetKeyName(int32_t keyCode)
{
    const KeyCodeRow* row = FindRow(keyCode);
    return row ? row->mName : nullptr;
}

int32_t QZ_KeyCodeToVirtualKey(int32_t keyCode)
{
    const KeyCodeRow* row = FindRow(keyCode);
    return row ? row->mVirtualKey : -1;
}
