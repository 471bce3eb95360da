// The key codes of key-down events and the window layer's two input rules: which virtual keys become key-down events, and which characters become character events.
#pragma once

#include <cstdint>

// The keys a view gets as key-down events; every other key stays with the window.
enum QZ_KeyCode : int32_t
{
    kQZ_KeyNone = 0,
    kQZ_KeyEnter = 1,
    kQZ_KeyPadEnter = 2, // Enter on the numeric keypad: the extended-key flag is set
    kQZ_KeyBackspace = 4,
    kQZ_KeyTab = 6,
    kQZ_KeyRight = 7,
    kQZ_KeyLeft = 8,
    kQZ_KeyUp = 9,
    kQZ_KeyDown = 10,
};

// The key code of a virtual key with the extended-key flag of its key message; kQZ_KeyNone for a key
// the view does not get.
int32_t QZ_GetKeyCode(uint32_t virtualKey, bool extended);

// Whether a typed character becomes a character event: control characters (below 32 and 127) do not.
bool QZ_IsCharacterEventCode(uint32_t character);
