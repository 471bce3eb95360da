// The document target: emptying it.
#include "QZ_DocumentTarget.h"

void CQZ_DocumentTarget::Clear()
{
    mKind = kKindNone;
    mAnchor.RemoveAll();
    mFocus.RemoveAll();
    for (int32_t& number : mNumbers)
        number = kUnset;
    mName.Empty();
}
