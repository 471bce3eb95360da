// CQZ_NumberedName: names made of a prefix and a counter, such as the names of picture files.
#pragma once

#include <cstdint>

#include "QZ_String.h"

class CQZ_NumberedName
{
public:
    void Set(const CQZ_String& prefix, uint32_t counter);
    CQZ_String GetCurrent() const;
    void Next() { ++mCounter; }

private:
    CQZ_String mPrefix;
    uint32_t mCounter = 0;
};
