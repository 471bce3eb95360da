// The live-sheet list and its lock.
#include "QZ_CSSLiveSheets.h"

#include "QZ_CSSStyleSheet.h"
#include "QZ_ObjectArray.h"
#include "QZ_VThreadLock.h"

namespace {

struct CLiveSheets
{
    CLiveSheets() : mSheets(false) {}

    TQZ_ObjectArray<CQZ_CSSStyleSheet> mSheets;
    CQZ_VThreadLock mLock;
};

// Never destroyed: sheets owned by other process-wide objects may die after it would.
CLiveSheets& GetLiveSheets()
{
    static CLiveSheets* live = new CLiveSheets;
    return *live;
}

} // namespace

void QZ_RegisterLiveSheet(CQZ_CSSStyleSheet* sheet)
{
    CLiveSheets& live = GetLiveSheets();
    CQZ_VThreadLockGuard guard(live.mLock);
    guard.Lock(L"<unknown file>");
    live.mSheets.Add(sheet);
}

void QZ_UnregisterLiveSheet(CQZ_CSSStyleSheet* sheet)
{
    CLiveSheets& live = GetLiveSheets();
    CQZ_VThreadLockGuard guard(live.mLock);
    guard.Lock(L"<unknown file>");
    int32_t index = live.mSheets.Find(sheet);
    if (index < 0)
        return;
    live.mSheets.RemoveAt(index);
    for (int32_t i = 0; i < live.mSheets.GetSize(); ++i)
        live.mSheets.GetAt(i)->DropSheet(sheet);
}
