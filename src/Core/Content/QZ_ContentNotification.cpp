// CQZ_ContentNotification: the defaults of a new record.
#include "QZ_ContentNotification.h"


CQZ_ContentNotification::CQZ_ContentNotification() : CQZ_ContentNotification(0)
{
}

CQZ_ContentNotification::CQZ_ContentNotification(int32_t kind) : mKind(kind), mWalkFlags(kDefaultWalkFlags)
{
    for (int32_t& slot : mSlots)
        slot = -1;
}
