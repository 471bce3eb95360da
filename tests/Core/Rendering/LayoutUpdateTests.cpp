// Tests of the layout update record: its construction, its dirty rectangle and its copies.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "TestRect.h"

// Checks that a layout update gathers its dirty area as one bounding rectangle, and that a copied
// update can be changed and destroyed without touching its source.
TEST(LayoutUpdate, TheDirtyRectangleGrowsByUnionsAndIgnoresEmptyRectangles)
{
    CQZ_LayoutUpdate update;
    EXPECT_TRUE(update.HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects));
    EXPECT_FALSE(update.HasFlag(CQZ_LayoutUpdate::kRelaid));
    EXPECT_EQ(0, update.GetCode());
    update.AddDirtyRect(CQZ_Rect(5, 5, 0, 10));
    EXPECT_TRUE(update.GetDirtyRect().IsEmpty());
    update.AddDirtyRect(CQZ_Rect(10, 10, 5, 5));
    update.AddDirtyRect(CQZ_Rect(0, 0, 1, 1));
    // The bounding box of both rectangles: from (0, 0) to 10 + 5 = 15 each way, including area
    // that neither covers.
    ExpectRect(update.GetDirtyRect(), 0, 0, 15, 15);
    // Counted as a point, this empty rectangle would stretch the area to (100, 100).
    update.AddDirtyRect(CQZ_Rect(100, 100, 0, 0));
    ExpectRect(update.GetDirtyRect(), 0, 0, 15, 15);
    update.ClearDirtyRect();
    EXPECT_TRUE(update.GetDirtyRect().IsEmpty());
}

TEST(LayoutUpdate, ACopySharesTheDocumentContextAndOwnsTheRest)
{
    // Declared before the updates, so it is destroyed after them; they hold a plain pointer to it.
    CQZ_DocumentContext context;
    auto original = std::make_unique<CQZ_LayoutUpdate>();
    original->SetCode(CQZ_LayoutUpdate::kRangeRelayout);
    CQZ_URL url;
    url.SetText(L"http://example.test/a.html");
    original->SetURL(url);
    CQZ_IntArray start;
    start.Append(0);
    start.Append(2);
    original->GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(start));
    original->GetStartPosition().SetFlag(CQZ_ContentSelection::kDone, true);
    original->GetDirtyEndPath().Append(3);
    original->SetDocumentContext(&context);
    original->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
    original->SetBackgroundRounds(2);
    original->AddDirtyRect(CQZ_Rect(1, 2, 3, 4));

    auto copy = std::make_unique<CQZ_LayoutUpdate>(CQZ_LayoutUpdate::ConstructCopy(*original));
    // The changes go to the parts the copy must own. Had it shared them, the original's path would
    // hold two entries and its start position would be lost.
    copy->GetDirtyEndPath().Append(4);
    copy->GetStartPosition().Reset(CQZ_ContentRange());
    EXPECT_EQ(&context, copy->GetDocumentContext());
    EXPECT_TRUE(copy->HasFlag(CQZ_LayoutUpdate::kDropFollowingPages));
    EXPECT_EQ(2, copy->GetBackgroundRounds());
    // Destroyed before the original is checked, so that a part wrongly shared or released with the
    // copy shows up below.
    copy.reset();

    EXPECT_EQ(CQZ_LayoutUpdate::kRangeRelayout, original->GetCode());
    EXPECT_EQ(CQZ_String(L"http://example.test/a.html"), original->GetURL().GetText());
    EXPECT_EQ(1, original->GetDirtyEndPath().GetSize());
    EXPECT_EQ(2, original->GetStartPosition().GetRange().GetStart().GetLast());
    EXPECT_TRUE(original->GetStartPosition().HasFlag(CQZ_ContentSelection::kDone));
    ExpectRect(original->GetDirtyRect(), 1, 2, 3, 4);
}
