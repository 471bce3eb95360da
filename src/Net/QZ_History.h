// CQZ_History: one editor's back-and-forward list of visited pages.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_Object.h"

// UI thread only. A visit of a page already in the list moves to it; a new page drops the pages
// after the current one.
class CQZ_History : public CQZ_Exportable
{
public:
    CQZ_History();
    CQZ_History(const CQZ_History&) = delete;
    CQZ_History& operator=(const CQZ_History&) = delete;

    void Visit(const CQZ_Bookmark& bookmark);
    // False when the move was made; true, without a move, at the end (or start).
    bool GoForward();
    bool GoBack();
    bool IsAtEnd() const { return mCurrent >= mList.GetChildCount() - 1; }
    bool IsAtStart() const { return mCurrent <= 0; }
    // Only for a history that is not empty.
    CQZ_Bookmark* GetCurrent() const { return mList.GetChild(mCurrent); }
    int32_t GetCount() const { return mList.GetChildCount(); }
    const CQZ_Bookmark* GetAt(int32_t index) const { return mList.GetChild(index); }
    int32_t GetCurrentIndex() const { return mCurrent; }

private:
    CQZ_Bookmark mList;
    int32_t mCurrent;
};
