// The virtual-key table of key-down events and the character rule.
#include "QZ_KeyCodes.h"

namespace {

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
