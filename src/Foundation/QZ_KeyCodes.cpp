// The key-code table (each key code's name and virtual key), the virtual keys of key-down events and the character rule.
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
    {kQZ_KeyEnter, L"Return", 13},           {kQZ_KeyPadEnter, L"Enter", 13},
    {kQZ_KeyDelete, L"Del", 46},             {kQZ_KeyInsert, L"Insert", 45},
    {kQZ_KeyTab, L"Tab", 9},                 {kQZ_KeyRight, L"Right", 39},
    {kQZ_KeyLeft, L"Left", 37},              {kQZ_KeyUp, L"Up", 38},
    {kQZ_KeyDown, L"Down", 40},              {kQZ_KeyHome, L"Home", 36},
    {kQZ_KeyEnd, L"End", 35},                {kQZ_KeyPageUp, L"Page Up", 33},
    {kQZ_KeyPageDown, L"Page Down", 34},     {kQZ_KeyEscape, L"Esc", 27},
    {16, L"F1", 112},                        {17, L"F2", 113},
    {18, L"F3", 114},                        {19, L"F4", 115},
    {20, L"F5", 116},                        {21, L"F6", 117},
    {22, L"F7", 118},                        {23, L"F8", 119},
    {24, L"F9", 120},                        {25, L"F10", 121},
    {26, L"F11", 122},                       {27, L"F12", 123},
    {kQZ_KeyPrint, L"Print", 42},            {kQZ_KeyScrollLock, L"Scroll Lock", 145},
    {kQZ_KeyBreak, L"Break", 19},            {31, L"Pad 0", 96},
    {32, L"Pad 1", 97},                      {33, L"Pad 2", 98},
    {34, L"Pad 3", 99},                      {35, L"Pad 4", 100},
    {36, L"Pad 5", 101},                     {37, L"Pad 6", 102},
    {38, L"Pad 7", 103},                     {39, L"Pad 8", 104},
    {40, L"Pad 9", 105},                     {kQZ_KeyPadPlus, L"Pad +", 107},
    {kQZ_KeyPadMinus, L"Pad -", 109},        {kQZ_KeyPadMultiply, L"Pad *", 106},
    {kQZ_KeyPadDivide, L"Pad /", 111},       {kQZ_KeyPadDecimal, L"Pad .", 110},
};

const KeyCodeRow* FindRow(int32_t keyCode)
{
    for (const KeyCodeRow& row : kKeyCodes)
        if (row.mCode == keyCode)
            return &row;
    return nullptr;
}

// Virtual-key codes of the system's keyboard messages, written here so that the table needs no
// Windows header.
constexpr uint32_t kVirtualBack = 0x08;
constexpr uint32_t kVirtualTab = 0x09;
constexpr uint32_t kVirtualReturn = 0x0D;
constexpr uint32_t kVirtualLeft = 0x25;
constexpr uint32_t kVirtualUp = 0x26;
constexpr uint32_t kVirtualRight = 0x27;
constexpr uint32_t kVirtualDown = 0x28;

// Columns: virtual key, key code.
const struct
{
    uint32_t mVirtualKey;
    int32_t mKeyCode;
} kKeyTable[] = {
    {kVirtualReturn, kQZ_KeyEnter}, {kVirtualBack, kQZ_KeyBackspace}, {kVirtualTab, kQZ_KeyTab},
    {kVirtualRight, kQZ_KeyRight},  {kVirtualLeft, kQZ_KeyLeft},      {kVirtualUp, kQZ_KeyUp},
    {kVirtualDown, kQZ_KeyDown},
};

constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kDelete = 127;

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

int32_t QZ_GetKeyCode(uint32_t virtualKey, bool extended)
{
    for (const auto& row : kKeyTable)
        if (row.mVirtualKey == virtualKey)
            return row.mKeyCode == kQZ_KeyEnter && extended ? kQZ_KeyPadEnter : row.mKeyCode;
    return kQZ_KeyNone;
}

// 255 (ÿ) is typed like any other letter; only the control characters are left to the window.
bool QZ_IsCharacterEventCode(uint32_t character)
{
    return character >= kFirstPrintable && character != kDelete;
}
