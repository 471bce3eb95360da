// CQZ_VFrame_S_Element_S_TextField: the frame of a text, password or file input and of a text area.
#pragma once

#include <cstdint>

#include "QZ_VFrame_S_Element.h"

class CQZ_VFrame_S_Element_S_TextField : public TQZ_FrameKind<kFrameKindTextField, CQZ_VFrame_S_Element>
{
public:
    enum Flag : uint8_t
    {
        kMultiLine = 1u << 0,
        kVerticalScrollBar = 1u << 1,
        kPassword = 1u << 2,
    };

    const CQZ_String& GetValue() const { return mValue; }
    void SetValue(const CQZ_String& value) { mValue = value; }
    bool HasFieldFlag(Flag flag) const { return (mFieldFlags & flag) != 0; }
    void SetFieldFlag(Flag flag, bool on)
    {
        mFieldFlags = static_cast<uint8_t>(on ? (mFieldFlags | flag) : (mFieldFlags & ~flag));
    }
    // A text area's field: several lines with a vertical scroll bar.
    void SetMultiLine(bool on)
    {
        SetFieldFlag(kMultiLine, on);
        SetFieldFlag(kVerticalScrollBar, on);
    }

private:
    CQZ_String mValue;
    uint8_t mFieldFlags = 0;
};
