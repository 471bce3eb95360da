// Hostile pages that once crashed or never ended: each, cut to its smallest form, is opened, saved, opened again, laid out and drawn.
#include <gtest/gtest.h>

#include <string>

#include "QZ_VLayout.h"
#include "QZ_VPagedFile.h"
#include "TestDump.h"
#include "TestPagePath.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

constexpr const wchar_t* kLoopMessage = L"FATAL ERROR? Layout algorithm has entered infinite loop.\n";

class HostilePage : public testing::TestWithParam<QZ_DumpCase>
{
};

// The fixture laid out in pages without positioned elements and margins collapsed, the view these
// findings were made in; the number of pages, and whether the layout said it ran in a circle.
int32_t LayOut(const wchar_t* fixture, bool& looped)
{
    CQZ_RecordingDelegate delegate;
    CQZ_VPagedFile paged(&delegate);
    paged.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
    if (!paged.Read(QZ_TestDataPath(fixture).c_str()))
        return -1;
    paged.Parse();
    const int32_t pages = paged.Paginate();
    looped = std::wstring(delegate.TakeLog().GetText()).find(kLoopMessage) != std::wstring::npos;
    return pages;
}

} // namespace

// Each minimised finding of the fuzzing harness goes the whole way and leaves pages to show.
TEST_P(HostilePage, GoesThroughTheWholePagePath)
{
    CQZ_TestTempFolder folder;
    const SQZ_PagePathResult result = QZ_RunPagePath(QZ_ReadFileBytes(GetParam().mInputPath), folder.GetPath(), 2);
    EXPECT_TRUE(result.mOpened);
    EXPECT_FALSE(result.mFirstSave.empty());
    EXPECT_FALSE(result.mSecondSave.empty());
    EXPECT_GT(result.mPages, 0);
    EXPECT_EQ(result.mPages < 2 ? result.mPages : 2, result.mDrawn);
}

INSTANTIATE_TEST_SUITE_P(Findings, HostilePage, testing::ValuesIn(QZ_TestDumpCases(L"Fuzz\\findings", L".html")),
                         QZ_TestDumpCaseName);

// A table whose border is taller than a page fits on none: its start was laid out again on every
// other page. The pages stop where they repeat, and the layout says why.
TEST(HostilePageLayout, PagesThatRepeatEndTheLayoutWithItsMessage)
{
    bool looped = false;
    EXPECT_GT(LayOut(L"Fuzz\\findings\\table-border-beyond-page.html", looped), 0);
    EXPECT_TRUE(looped);
}

// A list item whose first block is taller than a page went on, on the next page, from that block
// again: its marker, laid out first, took back the place where the item's content had stopped.
TEST(HostilePageLayout, AListItemGoesOnWhereItsPageEnded)
{
    bool looped = true;
    EXPECT_EQ(2, LayOut(L"Fuzz\\findings\\list-item-after-tall-block.html", looped));
    EXPECT_FALSE(looped);
}

// Columns after a field taller than the page balanced themselves by laying their element out again
// as columns, which balanced again, until the stack ran out.
TEST(HostilePageLayout, ColumnsAreBalancedOnceAfterATallField)
{
    bool looped = true;
    EXPECT_EQ(2, LayOut(L"Fuzz\\findings\\columns-after-tall-field.html", looped));
    EXPECT_FALSE(looped);
}

// Columns in lists in forms, sixteen deep, each after a field taller than the page: every level
// was laid out again in every column of the level above, page after page.
TEST(HostilePageLayout, ColumnsNestedInListsGoOnePageALevel)
{
    bool looped = true;
    EXPECT_EQ(17, LayOut(L"Fuzz\\findings\\columns-in-lists-and-forms.html", looped));
    EXPECT_FALSE(looped);
}

// Lists nested 240 deep: every open list kept room below for its bottom edges on every page, so
// past some depth a page held one line and laid the whole nest out again (213 pages).
TEST(HostilePageLayout, ADeepNestLeavesItsPagesRoomForContent)
{
    bool looped = true;
    const int32_t pages = LayOut(L"Fuzz\\findings\\deep-lists.html", looped);
    EXPECT_GT(pages, 0);
    EXPECT_LT(pages, 60);
    EXPECT_FALSE(looped);
}
