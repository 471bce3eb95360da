// CQP_BitmapCache: one loaded bitmap per resource number, shared by the drawing passes of every thread.
#include "QP_BitmapCache.h"

#include <utility>
#include <vector>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QZ_VThreadLock.h"

namespace {

struct CBitmapTable
{
    CQZ_VThreadLock mLock;
    std::vector<std::pair<int32_t, HBITMAP>> mBitmaps;
};

// Made on first use and never destroyed, so a drawing pass at process exit still finds it.
CBitmapTable& GetTable()
{
    static CBitmapTable* table = new CBitmapTable;
    return *table;
}

} // namespace

HBITMAP CQP_BitmapCache::GetNormal(int32_t resource)
{
    CBitmapTable& table = GetTable();
    CQZ_VThreadLockHold hold(table.mLock);
    for (const auto& entry : table.mBitmaps)
        if (entry.first == resource)
            return entry.second;
    HBITMAP bitmap = QP_LoadBitmap(CQP_Application::GetInstance(), MAKEINTRESOURCEW(resource));
    // A missing resource is asked for again next time: it costs a look-up, not a leak.
    if (bitmap)
        table.mBitmaps.emplace_back(resource, bitmap);
    return bitmap;
}
