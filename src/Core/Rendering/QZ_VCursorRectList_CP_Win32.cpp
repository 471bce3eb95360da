// QZ_SetMouseCursor: the platform cursors of the cursor-zone kinds, loaded once each.
#include "QZ_VCursorRectList.h"

#include "QP_APIShim.h"
#include "QP_Windows.h"

namespace {

// A kind's cursor: a system cursor, or a cursor resource of the program.
struct SCursorRow
{
    int32_t mKind;
    const wchar_t* mSystemCursor;
    int32_t mResource;
};

const SCursorRow kCursorRows[] = {
    {kQZ_CursorArrow, IDC_ARROW, 0},
    {kQZ_CursorIBeam, IDC_IBEAM, 0},
    {kQZ_CursorSizeWestEast, IDC_SIZEWE, 0},
    {kQZ_CursorSizeNorthSouth, IDC_SIZENS, 0},
    {kQZ_CursorSizeAll, IDC_SIZEALL, 0},
    {kQZ_CursorEditLink, nullptr, 10200},
    {kQZ_CursorSelectElement, nullptr, 10201},
    {kQZ_CursorHand, nullptr, 10202},
    {kQZ_CursorRudeHand, nullptr, 10203},
    {kQZ_CursorSmilingHand, nullptr, 10204},
    {kQZ_CursorNoEntryHand, nullptr, 10205},
    {kQZ_CursorCrosshair, IDC_CROSS, 0},
    {kQZ_CursorSelectLine, nullptr, 10206},
};
constexpr int32_t kRowCount = sizeof kCursorRows / sizeof kCursorRows[0];

HCURSOR LoadRow(const SCursorRow& row)
{
    if (row.mSystemCursor)
        return QP_LoadCursor(nullptr, row.mSystemCursor);
    return QP_LoadCursor(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(row.mResource));
}

} // namespace

// The user-interface thread alone sets cursors, so the cache needs no lock.
void QZ_SetMouseCursor(const CQZ_VCursorRect& zone, HWND__*)
{
    static HCURSOR cursors[kRowCount] = {};
    for (int32_t i = 0; i < kRowCount; ++i) {
        if (kCursorRows[i].mKind != zone.GetKind())
            continue;
        if (!cursors[i])
            cursors[i] = LoadRow(kCursorRows[i]);
        if (cursors[i])
            SetCursor(cursors[i]);
        return;
    }
}
