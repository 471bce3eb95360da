// Tests of the window layer's input rules: virtual keys to key codes, and which characters become character events.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_KeyCodes.h"

TEST(KeyCodes, TheViewGetsItsKeysByTheTableAndNoOthers)
{
    struct Case
    {
        const char* key;
        uint32_t virtualKey;
        bool extended;
        int32_t code;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, false, 1}, {"keypad Enter", VK_RETURN, true, 2}, {"Backspace", VK_BACK, false, 4},
        {"Tab", VK_TAB, false, 6},      {"Right", VK_RIGHT, true, 7},        {"Left", VK_LEFT, false, 8},
        {"Up", VK_UP, false, 9},        {"Down", VK_DOWN, true, 10},         {"Delete", VK_DELETE, true, 0},
        {"letter A", 'A', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.code, QZ_GetKeyCode(c.virtualKey, c.extended));
    }
}

// Control characters stay with the window; 255 is a letter like any other.
TEST(KeyCodes, EveryCharacterButTheControlCharactersMakesAnEvent)
{
    const std::pair<uint32_t, bool> cases[] = {{0, false},   {31, false},  {32, true},  {126, true},  {127, false},
                                               {128, true},  {254, true},  {255, true}, {256, true}, {8211, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(c.second, QZ_IsCharacterEventCode(c.first));
    }
}
