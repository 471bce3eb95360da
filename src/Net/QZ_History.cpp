// The back-and-forward list of visited pages.
#include "QZ_History.h"

// Holds the visited pages as children of one bookmark, with an index marking the current page that
// visits and moves change.
CQZ_History::CQZ_History() : mList(true), mCurrent(0) {}

void CQZ_History::Visit(const CQZ_Bookmark& bookmark)
{
    for (int32_t i = 0; i < mList.GetChildCount(); ++i) {
        if (mList.GetChild(i)->GetURL().EqualsText(bookmark.GetURL())) {
            mCurrent = i;
            return;
        }
    }
    // With five pages and the current index 1, two are kept and the new page becomes index 2.
    mList.TrimTo(mList.GetChildCount() == 0 ? 0 : mCurrent + 1);
    mList.AddChild(bookmark.Clone());
    mCurrent = mList.GetChildCount() == 1 ? 0 : mCurrent + 1;
}

bool CQZ_History::GoForward()
{
    if (mCurrent >= mList.GetChildCount() - 1)
        return true;
    ++mCurrent;
    return false;
}

bool CQZ_History::GoBack()
{
    if (mCurrent <= 0)
        return true;
    --mCurrent;
    return false;
}
