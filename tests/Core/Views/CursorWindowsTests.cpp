// Tests of the platform cursors of the cursor-zone kinds and of the program's cursor resources.
#include <gtest/gtest.h>

#include <algorithm>

#include "QP_Windows.h"
#include "QZ_VCursorRectList.h"
#include "TestShimRecorders.h"

namespace {

// Compares the cursor that Windows reports after a zone kind is shown with the one a table names
// for that kind, and examines the program's own cursor resources. A table row holds either a
// system cursor or, where that is null, a resource number, and both the lookup of the expected
// handle and the count of loads choose between them in this way. The recorder is made before the
// first cursor is shown, so that it sees the loads.
struct SKindCursor
{
    int32_t mKind;
    const wchar_t* mSystemCursor;
    int32_t mResource;
};

const SKindCursor kKindCursors[] = {
    {kQZ_CursorArrow, IDC_ARROW, 0},         {kQZ_CursorIBeam, IDC_IBEAM, 0},
    {kQZ_CursorSizeWestEast, IDC_SIZEWE, 0}, {kQZ_CursorSizeNorthSouth, IDC_SIZENS, 0},
    {kQZ_CursorSizeAll, IDC_SIZEALL, 0},     {kQZ_CursorEditLink, nullptr, 10200},
    {kQZ_CursorSelectElement, nullptr, 10201}, {kQZ_CursorHand, nullptr, 10202},
    {kQZ_CursorRudeHand, nullptr, 10203},    {kQZ_CursorSmilingHand, nullptr, 10204},
    {kQZ_CursorNoEntryHand, nullptr, 10205}, {kQZ_CursorCrosshair, IDC_CROSS, 0},
    {kQZ_CursorSelectLine, nullptr, 10206},
};

// LoadCursorW returns the same shared handle each time for the same cursor, so handles can be
// compared directly and must not be destroyed.
HCURSOR Expected(const SKindCursor& row)
{
    if (row.mSystemCursor)
        return LoadCursorW(nullptr, row.mSystemCursor);
    return LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(row.mResource));
}

void Show(int32_t kind)
{
    QZ_SetMouseCursor(CQZ_VCursorRect(CQZ_Rect(), kind, false, 0), nullptr);
}

} // namespace

TEST(MouseCursorWindows, EveryKindSetsItsCursorLoadedOnceAndOtherKindsChangeNothing)
{
    CQZ_TestCursorLoadRecorder recorder;
    // The second round shows every kind again, when its cursor has already been loaded once.
    for (int32_t round = 0; round < 2; ++round) {
        for (const SKindCursor& row : kKindCursors) {
            SCOPED_TRACE(testing::Message() << "kind " << row.mKind << ", round " << round);
            const HCURSOR expected = Expected(row);
            ASSERT_NE(nullptr, expected);
            Show(row.mKind);
            EXPECT_EQ(expected, GetCursor());
        }
    }
    for (const SKindCursor& row : kKindCursors) {
        // The names are small integers carried in pointers, so they are compared as numbers and
        // never read as strings.
        const auto name = reinterpret_cast<uintptr_t>(row.mSystemCursor ? row.mSystemCursor
                                                                           : MAKEINTRESOURCEW(row.mResource));
        // At most one load, not exactly one: a cursor loaded before the recorder was made has a
        // count of 0.
        EXPECT_GE(1, std::count(recorder.sLoads.begin(), recorder.sLoads.end(), name)) << "kind " << row.mKind;
    }

    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    for (int32_t kind : {0, 13, 99}) {
        SCOPED_TRACE(kind);
        // Puts the arrow back before each kind, so that the check does not depend on the one
        // before.
        SetCursor(arrow);
        Show(kind);
        EXPECT_EQ(arrow, GetCursor());
    }
}

TEST(MouseCursorWindows, TheProgramsSevenCursorsAre32By32WithTheirHotSpots)
{
    struct Case
    {
        int32_t mResource;
        DWORD mHotX;
        DWORD mHotY;
    };
    // The hot spots of resources/make-bitmaps.py.
    const Case cases[] = {{10200, 11, 15}, {10201, 0, 0},  {10202, 11, 0}, {10203, 15, 0},
                          {10204, 11, 0},  {10205, 11, 0}, {10206, 31, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mResource);
        // Loaded without LR_SHARED, so each cursor is the test's own and is destroyed at the end
        // of the loop.
        auto* cursor = static_cast<HCURSOR>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.mResource), IMAGE_CURSOR, 32, 32, 0));
        ASSERT_NE(nullptr, cursor);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_EQ(c.mHotX, info.xHotspot);
        EXPECT_EQ(c.mHotY, info.yHotspot);
        BITMAP mask = {};
        GetObjectW(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(32, mask.bmWidth);
        EXPECT_EQ(info.hbmColor ? 32 : 64, mask.bmHeight) << "a black and white cursor keeps both masks in one";
        // GetIconInfo makes new bitmaps for its caller, who has to delete them. The colour one is
        // null for a black and white cursor.
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DestroyCursor(cursor);
    }
}
