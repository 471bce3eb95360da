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

// Wrapped in two blocks, as pages often are: paragraphs enough to put the table below a first view, the
// table, and a long run of paragraphs after it.
std::wstring LongWrappedPage(const std::wstring& table)
{
    std::wstring html = L"<div><div>";
    for (int32_t i = 0; i < 30; ++i)
        html += L"<p>Above " + std::to_wstring(i) + L"</p>";
    html += table;
    for (int32_t i = 0; i < 120; ++i)
        html += L"<p>Below " + std::to_wstring(i) + L"</p>";
    return html + L"</div></div>";
}

// One row whose first cell is centred in the row's height and whose second runs for many blocks.
std::wstring TallRow()
{
    std::wstring html = L"<table width=\"100%\" border=\"1\"><tr><td width=\"33%\">Centred text</td><td>";
    for (int32_t i = 0; i < 40; ++i)
        html += L"<p>Cell block " + std::to_wstring(i) + L"</p>";
    return html + L"</td></tr></table>";
}

// Rows stretched to a table height that they do not fill, their cells' content at the top: each row that
// comes shares the height out again, so the rows already shown shrink and move up.
std::wstring StretchedRows(const wchar_t* table, const wchar_t* secondCell)
{
    std::wstring html = std::wstring(L"<table width=\"100%\" height=\"900\"") + table + L">";
    for (int32_t i = 0; i < 24; ++i)
        html += L"<tr><td valign=\"top\">Row " + std::to_wstring(i) + L"</td><td valign=\"top\"" + secondCell + L">Cell " +
                std::to_wstring(i) + L"</td></tr>";
    return html + L"</table>";
}

std::wstring PlainStretchedRows()
{
    return StretchedRows(L"", L"");
}

std::wstring DrawnStretchedRows()
{
    return StretchedRows(L" border=\"1\"", L" bgcolor=\"#c0e0ff\"");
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
    explicit CQZ_BackgroundView(const std::wstring& table)
        : mDocument(LongWrappedPage(table).c_str()), mParent(kWidth, kHeight)
    {
        if (!mWindow.ShowAttached(mParent.Get(), kWidth, kHeight, &mView, &mDocument.Layout()))
            return;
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

struct SBackgroundCase
{
    const char* mName;
    std::wstring (*mTable)();
    // How many slices inside the table after the first may redraw the place where the caret first stood,
    // near the table's top; -1 when any may.
    int32_t mTopRedraws;
    // Whether the caret's cell is centred in a row that grows, so that the caret moves down.
    bool mCaretMoves;
};

} // namespace

// The user has scrolled to a table the background is still laying out and put the caret in its first
// cell. After each slice the view redraws what the slice changed: the picture equals a whole repaint of
// the view, and the caret stands where the layout now puts it. In a row that only grows, the slices redraw
// below what the row showed, and the top of the table again only when the row ends and centres the caret's
// cell (the first slice may fill a cell that was empty); rows that share a stretched table's height out
// again move the rows before them. Once the table is done, the slices lay out below the view and leave
// nothing in it to redraw.
TEST(BackgroundPaintWindows, EachRedrawAfterASliceEqualsAWholeRepaintAndSlicesBelowTheViewRedrawNothing)
{
    const SBackgroundCase cases[] = {
        {"a row that grows", TallRow, 1, true},
        {"rows that stretch", PlainStretchedRows, -1, false},
        {"rows that stretch, with borders and a background", DrawnStretchedRows, -1, false},
    };
    for (const SBackgroundCase& row : cases) {
        SCOPED_TRACE(row.mName);
        CQZ_BackgroundView test(row.mTable());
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
        int32_t topRedrawn = 0;
        while (test.IsIncomplete() && slices < 500) {
            SCOPED_TRACE("slice " + std::to_string(slices));
            const bool tableDone = test.IsPast(tablePath);
            test.Apply(CQZ_LayoutUpdate::kBackgroundContinuation);
            const CQZ_Rect noticed = test.mView.GetNoticedRect();
            // The slice that completes the page gives its page frame the page's whole height at last.
            if (tableDone && test.IsIncomplete() && noticed.Intersects(test.mView.GetVisibleRect()))
                ++belowRedrawn;
            if (slices > 0 && !tableDone && noticed.Intersects(firstCaret))
                ++topRedrawn;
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
        EXPECT_EQ(row.mCaretMoves, !firstCaret.Equals(test.mView.GetCaretRect())) << "the caret moved";
        EXPECT_EQ(0, belowRedrawn) << "slices after the table redrew the view";
        if (row.mTopRedraws >= 0) {
            EXPECT_EQ(row.mTopRedraws, topRedrawn) << "slices inside the table redrew its top";
        }
    }
}
