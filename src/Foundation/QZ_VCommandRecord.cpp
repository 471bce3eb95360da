// CQZ_VCommandRecord: putting a record back to its fresh state between the items of one menu.
#include "QZ_VCommandRecord.h"

void CQZ_VCommandRecord::Reset()
{
    moValue = nullptr;
    mState = static_cast<uint8_t>((mState & ~(kChecked | kMarked)) | kFresh);
    mArgumentFlags = static_cast<uint8_t>(mArgumentFlags & ~kValueIsChoice);
    mChoicesFlags = 0;
    mBusyFlags = 0;
}
