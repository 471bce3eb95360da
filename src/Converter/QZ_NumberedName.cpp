// Names made of a prefix and a counter.
#include "QZ_NumberedName.h"

void CQZ_NumberedName::Set(const CQZ_String& prefix, uint32_t counter)
{
    mPrefix = prefix;
    mCounter = counter;
}

CQZ_String CQZ_NumberedName::GetCurrent() const
{
    CQZ_String name;
    name.Format(L"%s%u", mPrefix.GetText(), mCounter);
    return name;
}
