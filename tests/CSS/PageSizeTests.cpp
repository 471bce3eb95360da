// Tests of the named page sizes: look-up by name and by size, and their order.
#include <gtest/gtest.h>

#include "QZ_CSSPageSize.h"
#include "QZ_StringList.h"
#include "TestSupport.h"

// Checks the table of named page sizes, whose widths and heights are in points. Look-up by name
// ignores case and returns the entry with its own spelling; look-up by size allows a small
// difference on each side. Both give null when nothing fits, also for an empty or null name. The
// last test fixes the order in which the names are listed.
TEST(PageSizeTable, FindsNamesIgnoringCase)
{
    const CQZ_CSSPageSizeTable& table = CQZ_CSSPageSizeTable::Get();
    for (const wchar_t* name : {L"a4", L"A4"}) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        const CQZ_CSSPageSize* size = table.FindByName(name);
        ASSERT_NE(nullptr, size);
        EXPECT_EQ(595.0f, size->mWidth);
        EXPECT_EQ(842.0f, size->mHeight);
        EXPECT_EQ(CQZ_String(L"A4"), size->mName);
    }
    EXPECT_EQ(nullptr, table.FindByName(L"A6"));
    EXPECT_EQ(nullptr, table.FindByName(L""));
    EXPECT_EQ(nullptr, table.FindByName(nullptr));
}

TEST(PageSizeTable, FindsSizesWithinFivePoints)
{
    struct Case
    {
        float mWidth, mHeight;
        const wchar_t* mName; // null: no entry
    };
    // The tolerance stops short of five points: 599.9 is 4.9 away from the 595 of A4 and matches,
    // 600 is exactly 5 away and does not. Sides are not swapped, so 792 by 612 is not Letter,
    // while Ledger and Tabloid are separate entries.
    const Case cases[] = {
        {596, 843, L"A4"},      {599.9f, 846.9f, L"A4"}, {600, 842, nullptr},
        {792, 612, nullptr},    {1224, 792, L"Ledger"},  {792, 1224, L"Tabloid"},
        {612, 792, L"Letter"},  {516, 729, L"B5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mWidth << " x " << c.mHeight);
        const CQZ_CSSPageSize* size = CQZ_CSSPageSizeTable::Get().FindBySize(c.mWidth, c.mHeight);
        if (!c.mName) {
            EXPECT_EQ(nullptr, size);
            continue;
        }
        ASSERT_NE(nullptr, size);
        EXPECT_EQ(CQZ_String(c.mName), size->mName);
    }
}

TEST(PageSizeTable, ListsTheTenNamesInBucketOrder)
{
    CQZ_StringList names;
    CQZ_CSSPageSizeTable::Get().GetNames(names);
    CQZ_String joined;
    names.Join(joined, L',');
    EXPECT_EQ(CQZ_String(L"Legal,A3,Letter,A4,Ledger,Tabloid,A5,B4,Executive,B5"), joined);
}
