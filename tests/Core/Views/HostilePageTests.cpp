// Hostile pages that once crashed or never ended: each, cut to its smallest form, is opened, saved, opened again, laid out and drawn.
#include <gtest/gtest.h>

#include <string>

#include "QZ_VEditor_S_Document.h"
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

// The views a finding is laid out in: pages alone, the view most findings were made in, and the
// user's default view in pages, which places positioned elements, collapses margins and gives an
// element's columns a flow of its own.
struct SView
{
    const char* mName;
    uint8_t mSettings;
};

constexpr SView kViews[] = {
    {"Pages", CQZ_VEditor_S_Document::kPageLayout},
    {"PagesWithPositioning", CQZ_VEditor_S_Document::kPageLayout | CQZ_VEditor_S_Document::kEnableElementPositioning |
                                 CQZ_VEditor_S_Document::kEnableMarginCollapsing},
};

struct SLaidOut
{
    int32_t mPages = -1;
    // Whether the layout said it ran in a circle.
    bool mLooped = false;
    // The words the last page draws.
    std::wstring mLastPage;
};

class HostilePageLayout : public testing::TestWithParam<SView>
{
protected:
    SLaidOut LayOut(const wchar_t* fixture) const
    {
        SLaidOut result;
        CQZ_RecordingDelegate delegate;
        CQZ_VPagedFile paged(&delegate);
        paged.SetViewSettings(GetParam().mSettings);
        if (!paged.Read(QZ_TestDataPath(fixture).c_str()))
            return result;
        paged.Parse();
        result.mPages = paged.Paginate();
        result.mLooped = std::wstring(delegate.TakeLog().GetText()).find(kLoopMessage) != std::wstring::npos;
        CQZ_String text;
        paged.AppendPageText(result.mPages - 1, text);
        result.mLastPage = text.GetText();
        return result;
    }
};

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
TEST_P(HostilePageLayout, PagesThatRepeatEndTheLayoutWithItsMessage)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\table-border-beyond-page.html");
    EXPECT_GT(laidOut.mPages, 0);
    EXPECT_TRUE(laidOut.mLooped);
}

// A list item whose first block is taller than a page went on, on the next page, from that block
// again: its marker, laid out first, took back the place where the item's content had stopped.
TEST_P(HostilePageLayout, AListItemGoesOnWhereItsPageEnded)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\list-item-after-tall-block.html");
    EXPECT_EQ(2, laidOut.mPages);
    EXPECT_FALSE(laidOut.mLooped);
}

// Columns after a field taller than the page balanced themselves by laying their element out again
// as columns, which balanced again, until the stack ran out.
TEST_P(HostilePageLayout, ColumnsAreBalancedOnceAfterATallField)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\columns-after-tall-field.html");
    EXPECT_EQ(2, laidOut.mPages);
    EXPECT_FALSE(laidOut.mLooped);
}

// Columns in lists in forms, sixteen deep, each after a field taller than the page: every level
// was laid out again in every column of the level above, page after page. Each level takes at most
// a page, and the last one is laid out.
TEST_P(HostilePageLayout, ColumnsNestedInListsKeepEveryLevel)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\columns-in-lists-and-forms.html");
    EXPECT_GT(laidOut.mPages, 0);
    EXPECT_LE(laidOut.mPages, 17);
    EXPECT_FALSE(laidOut.mLooped);
    EXPECT_NE(std::wstring::npos, laidOut.mLastPage.find(L"x"));
}

// An element's own flow (its columns) that a page ends in left its element's cursor current, so
// the box around it put that cursor aside in place of its own; two such levels deep the pages
// after placed nothing and the layout ended with the loop message, the inner level lost. Each
// field takes a page of its own.
TEST_P(HostilePageLayout, OwnFlowsCutByAPageGoOnOnTheNext)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\own-flows-after-tall-fields.html");
    EXPECT_EQ(3, laidOut.mPages);
    EXPECT_FALSE(laidOut.mLooped);
    EXPECT_NE(std::wstring::npos, laidOut.mLastPage.find(L"deepest"));
}

// Lists nested 240 deep: every open list kept room below for its bottom edges on every page, so
// past some depth a page held one line and laid the whole nest out again (213 pages).
TEST_P(HostilePageLayout, ADeepNestLeavesItsPagesRoomForContent)
{
    const SLaidOut laidOut = LayOut(L"Fuzz\\findings\\deep-lists.html");
    EXPECT_GT(laidOut.mPages, 0);
    EXPECT_LT(laidOut.mPages, 60);
    EXPECT_FALSE(laidOut.mLooped);
}

INSTANTIATE_TEST_SUITE_P(Views, HostilePageLayout, testing::ValuesIn(kViews),
                         [](const testing::TestParamInfo<SView>& info) { return std::string(info.param.mName); });
