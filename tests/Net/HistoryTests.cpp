// Tests of the back-and-forward history and of URL lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_History.h"
#include "QZ_URLList.h"

namespace {

CQZ_Bookmark Page(const wchar_t* name)
{
    return CQZ_Bookmark(CQZ_URL((std::wstring(L"http://example.org/") + name).c_str(), false));
}

// Lists the last path segments in index order, so a test can compare the whole history at once.
std::vector<std::wstring> Leaves(const CQZ_History& history)
{
    std::vector<std::wstring> leaves;
    for (int32_t i = 0; i < history.GetCount(); ++i)
        leaves.push_back(history.GetAt(i)->GetURL().GetLeafName().GetText());
    return leaves;
}

} // namespace

TEST(History, ANewVisitDropsTheForwardPagesAndAKnownOneMovesToIt)
{
    CQZ_History history;
    for (const wchar_t* name : {L"a", L"b", L"c"})
        history.Visit(Page(name));
    // The moves return true when there was nowhere to go, so false means that the step was made.
    EXPECT_FALSE(history.GoBack());
    EXPECT_FALSE(history.GoBack());
    history.Visit(Page(L"d"));
    // Two steps back from c lead to a; visiting d there drops b and c.
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"d"}), Leaves(history));
    EXPECT_EQ(1, history.GetCurrentIndex());
    EXPECT_TRUE(history.IsAtEnd());

    CQZ_History again;
    for (const wchar_t* name : {L"a", L"b", L"c"})
        again.Visit(Page(name));
    EXPECT_FALSE(again.GoBack());
    // A is found as a, ignoring case, so the history keeps its three entries and its spelling, and
    // just the current index moves from 1 to 0.
    again.Visit(Page(L"A"));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), Leaves(again));
    EXPECT_EQ(0, again.GetCurrentIndex());
    EXPECT_TRUE(again.IsAtStart());
}

TEST(History, MovesStopAtTheEnds)
{
    CQZ_History history;
    // An empty history counts as being at both ends.
    EXPECT_TRUE(history.GoForward());
    EXPECT_TRUE(history.GoBack());
    history.Visit(Page(L"a"));
    history.Visit(Page(L"b"));
    EXPECT_TRUE(history.GoForward());
    EXPECT_EQ(1, history.GetCurrentIndex());
    EXPECT_FALSE(history.GoBack());
    // The refused step leaves the index at 0, which is why one step forward then reaches b.
    EXPECT_TRUE(history.GoBack());
    EXPECT_EQ(0, history.GetCurrentIndex());
    EXPECT_FALSE(history.GoForward());
    EXPECT_EQ(std::wstring(L"b"), history.GetCurrent()->GetURL().GetLeafName().GetText());
}

TEST(URLList, EntriesAreComparedIgnoringCase)
{
    CQZ_URLList list;
    list.AddIfAbsent(Page(L"Page.htm"));
    list.AddIfAbsent(Page(L"page.HTM"));
    // The second address differs from the first in case alone and adds nothing.
    EXPECT_EQ(1, list.GetCount());
    EXPECT_TRUE(list.Contains(CQZ_URL(L"HTTP://EXAMPLE.ORG/PAGE.HTM", false)));
    EXPECT_FALSE(list.Contains(CQZ_URL(L"http://example.org/other.htm", false)));
}
