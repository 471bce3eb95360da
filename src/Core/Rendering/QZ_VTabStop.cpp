// Tab stops and tab-stop lists: comparison and copying.
#include "QZ_VTabStop.h"

// The length is compared by its own Equals and the other fields with ==, so one difference is
// enough to make two stops unequal.
bool CQZ_VTabStop::Equals(const CQZ_VTabStop& other) const
{
    return mType == other.mType && mLeader == other.mLeader && mLength.Equals(other.mLength) &&
           mDecimalCharacter == other.mDecimalCharacter && mRepeat == other.mRepeat && mPosition == other.mPosition;
}

CQZ_VTabStopList::CQZ_VTabStopList() : mStops(true) {}

CQZ_VTabStopList::CQZ_VTabStopList(const CQZ_VTabStopList& other)
    : mStops(other.mStops), mReferenceWidth(other.mReferenceWidth), mHasBarStops(other.mHasBarStops)
{
}

CQZ_VTabStopList& CQZ_VTabStopList::operator=(const CQZ_VTabStopList& other)
{
    if (this == &other)
        return *this;
    mStops = other.mStops;
    mReferenceWidth = other.mReferenceWidth;
    mHasBarStops = other.mHasBarStops;
    return *this;
}

// Only the array changes: the reference width and the bar-stop flag are not updated from the new
// stop.
void CQZ_VTabStopList::Add(CQZ_VTabStop* stop)
{
    mStops.Add(static_cast<CQZ_Object*>(stop));
}
