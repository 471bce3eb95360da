// CQZ_VTransferData: data on its way in or out through the clipboard or a drop; so far its drop state.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_VTransferData : public CQZ_Object
{
public:
    // Drop-state bits: the effects a window grants, then the keys and button held.
    static constexpr uint8_t kDropCopy = 0x02;
    static constexpr uint8_t kDropMove = 0x04;
    static constexpr uint8_t kDropLink = 0x08;
    static constexpr uint8_t kDropEffects = kDropCopy | kDropMove | kDropLink;
    static constexpr uint8_t kShiftHeld = 0x10;
    static constexpr uint8_t kCtrlHeld = 0x20;
    static constexpr uint8_t kAltHeld = 0x40;
    static constexpr uint8_t kRightButton = 0x80;

    uint8_t GetDropState() const { return mDropState; }
    void SetDropState(uint8_t state) { mDropState = state; }

private:
    uint8_t mDropState = 0;
};
