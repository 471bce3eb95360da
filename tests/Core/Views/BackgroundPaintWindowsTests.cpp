// Tests of what a view shows while the background lays the rest of a long page out: each redraw after a slice against a whole repaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VHighlight.h"
#include "QZ_VThreadLock.h"
#include "TestSliceClock.h"
#include "TestViewDocument.h"
#include "TestViewWindow.h"
#include "TestWindow.h"

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;

// Wrapped in two blocks, as pages often are: paragraphs enough to put the table below a first view, a table
// of one row whose first cell is centred in the row's height and whose second runs for many blocks, and a
// long run of paragraphs after it.
std::wstring LongWrappedPage()
{
    std::wstring html = L"<div><div>";
    for (int32_t i = 0; i < 30; ++i)
        html += L"<p>Above " + std::to_wstring(i) + L"</p>";
    html += L"<table width=\"100%\" border=\"1\"><tr><td width=\"33%\">Centred text</td><td>";
    for (int32_t i = 0; i < 40; ++i)
        html += L"<p>Cell block " + std::to_wstring(i) + L"</p>";
    html += L"</td></tr></table>";
    for (int32_t i = 0; i < 120; ++i)
        html += L"<p>Below " + std::to_wstring(i) + L"</p>";
    return html + L"</div></div>";
}

CQZ_Content_S_Block_S_Table* FindTable(CQZ_Content* content)
{
    if (!content)
        return nullptr;
    if (content->IsTable())
        return static_cast<CQZ_Content_S_Block_S_Table*>(content);
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        if (CQZ_Content_S_Block_S_Table* table = FindTable(content->GetChildAt(i)))
            return table;
    return nullptr;
}

// A page in the continuous view, shown by a focused view in a view window, a child of a shown test window.
class CQZ_BackgroundView
{
public:
    CQZ_BackgroundView() : mDocument(LongWrappedPage().c_str()), mParent(kWidth, kHeight)
    {
        if (!mParent.Get())
            return;
        ShowWindow(mParent.Get(), SW_SHOW);
        SetForegroundWindow(mParent.Get());
        if (!mWindow.CreateChild(mParent.Get(), kWidth, kHeight))
            return;
        mWindow.AttachView(&mView, &mDocument.Layout());
    }
    bool IsMade() const { return mWindow.GetWindow() != nullptr; }

    // As the editor's events run them: the views take the update's selection, then the pass tells them.
    void Apply(int32_t code)
    {
        CQZ_LayoutUpdate update;
        update.SetCode(code);
        update.SetDocumentContext(&mDocument.mContext);
        CQZ_VThreadLockHold hold(mDocument.mEditor.GetDocumentLock());
        mDocument.mEditor.ApplyLayoutUpdate(update);
    }
    bool IsIncomplete() { return mDocument.Layout().HasStateFlag(CQZ_VLayout::kIncomplete); }
    // Whether the background has gone on past the element at the top-level path.
    bool IsPast(const CQZ_IntArray& path)
    {
        const CQZ_IntArray& resume = mDocument.Layout().GetResumePath();
        return !IsIncomplete() || resume.Compare(path) == CQZ_IntArray::kAfter;
    }
    bool IsInside(const CQZ_IntArray& path)
    {
        return IsIncomplete() && mDocument.Layout().GetResumePath().Compare(path) == CQZ_IntArray::kPrefix;
    }
    CQZ_Rect FreshCaretRect()
    {
        CQZ_Rect rect;
        mView.GetRangeBounds(mView.GetSelection(), rect);
        return rect;
    }

    CQZ_TestViewDocument mDocument;
    CQZ_TestWindow mParent;
    CQZ_TestViewWindow mWindow;
    CQZ_VView mView;
};

std::string Text(const CQZ_Rect& rect)
{
    return std::to_string(rect.GetX()) + "," + std::to_string(rect.GetY()) + " " + std::to_string(rect.GetWidth()) +
           "x" + std::to_string(rect.GetHeight());
}

// The first pixel of the redraw that differs from the whole repaint, as "x,y", or empty.
std::string FirstDifference(const std::vector<uint32_t>& redrawn, const std::vector<uint32_t>& repainted)
{
    for (size_t i = 0; i < redrawn.size() && i < repainted.size(); ++i)
        if (redrawn[i] != repainted[i])
            return std::to_string(i % kWidth) + "," + std::to_string(i / kWidth);
    return std::string();
}

} // namespace

// The user has scrolled to a table the background is still laying out and put the caret in its first
// cell, centred in a row that grows with each slice. After each slice the view redraws what the slice
// changed: the picture equals a whole repaint of the view, and the caret stands where the layout now
// puts it. Once the table is done, the slices lay out below the view and leave nothing in it to redraw.
TEST(BackgroundPaintWindows, EachRedrawAfterASliceEqualsAWholeRepaintAndSlicesBelowTheViewRedrawNothing)
{
    CQZ_BackgroundView test;
    QZ_REQUIRE_WINDOW(test.IsMade());
    CQZ_TestSliceClock clock;
    test.mDocument.Layout().SetViewSize(CQZ_Point(kWidth * 0.75f, kHeight * 0.75f));
    test.Apply(CQZ_LayoutUpdate::kPaneRequest);
    ASSERT_TRUE(test.IsIncomplete()) << "the first layout stops below the view";

    CQZ_Content_S_Block_S_Table* table = FindTable(test.mDocument.mDocument.GetContentAt(0));
    ASSERT_NE(nullptr, table);
    CQZ_IntArray tablePath;
    table->GetPath(tablePath);
    for (int32_t slices = 0; !test.IsInside(tablePath) && !test.IsPast(tablePath) && slices < 200; ++slices)
        test.Apply(CQZ_LayoutUpdate::kBackgroundContinuation);
    ASSERT_TRUE(test.IsInside(tablePath)) << "a slice stopped inside the table";

    CQZ_IntArray caret;
    table->GetCell(0, 0)->GetFirstCaretPosition(caret, &test.mDocument.mContext);
    test.mView.SelectRange(CQZ_ContentRange::ConstructCollapsed(caret), true);
    ASSERT_TRUE(test.mView.HasFocus());
    test.mWindow.SetScroll(0.0f, test.mWindow.GetMapping().mScrollY - 60.0f);
    test.mWindow.Paint(true);
    const CQZ_Rect firstCaret = test.mView.GetCaretRect();
    ASSERT_FALSE(firstCaret.IsEmpty());
    ASSERT_TRUE(firstCaret.Intersects(test.mView.GetVisibleRect()));

    int32_t slices = 0;
    int32_t belowRedrawn = 0;
    while (test.IsIncomplete() && slices < 500) {
        SCOPED_TRACE("slice " + std::to_string(slices));
        const bool tableDone = test.IsPast(tablePath);
        test.Apply(CQZ_LayoutUpdate::kBackgroundContinuation);
        // The slice that completes the page gives its page frame the page's whole height at last.
        if (tableDone && test.IsIncomplete() && test.mView.GetNoticedRect().Intersects(test.mView.GetVisibleRect()))
            ++belowRedrawn;
        test.mView.Update();
        const std::vector<uint32_t> redrawn = test.mWindow.GetPixels();
        const CQZ_Rect shown = test.mView.GetCaretRect();
        const CQZ_Rect fresh = test.FreshCaretRect();
        EXPECT_TRUE(shown.Equals(fresh)) << "caret shown at " << Text(shown) << ", laid out at " << Text(fresh);
        test.mWindow.Paint(true);
        const std::string differs = FirstDifference(redrawn, test.mWindow.GetPixels());
        EXPECT_TRUE(differs.empty()) << "pixel " << differs << " differs from a whole repaint";
        if (!differs.empty() || !shown.Equals(fresh))
            break;
        ++slices;
    }
    EXPECT_FALSE(test.IsIncomplete());
    EXPECT_FALSE(firstCaret.Equals(test.mView.GetCaretRect())) << "the row grew and the centred caret moved";
    EXPECT_EQ(0, belowRedrawn) << "slices after the table redrew the view";
}
