// CQZ_AttributeList: shifting, removing and writing the tags of every run of a paragraph.
#include "QZ_AttributeList.h"

#include <algorithm>

#include "QZ_Attribute.h"
#include "QZ_ExportContext.h"

CQZ_Attribute* CQZ_AttributeList::GetRun(int32_t index) const
{
    return GetAt(index);
}

CQZ_AttributeList& CQZ_AttributeList::operator=(const CQZ_AttributeList& other)
{
    if (this != &other) {
        ForgetOpenRuns();
        CQZ_PointerArray::operator=(other);
    }
    return *this;
}

// Runs the list deletes must not read its end on the way out.
CQZ_AttributeList::~CQZ_AttributeList()
{
    StopFollowing();
}

CQZ_AttributeList::SAppending::SAppending() : mEndNumber(CQZ_FollowedEnds::Acquire())
{
    mOpenRuns.KeepOneInPlace();
    End() = 0;
}

CQZ_AttributeList::SAppending::~SAppending()
{
    if (CanBeFollowed())
        CQZ_FollowedEnds::Release(mEndNumber);
}

CQZ_AttributeList::SAppending& CQZ_AttributeList::Appending()
{
    if (!mAppending)
        mAppending = std::make_unique<SAppending>();
    return *mAppending;
}

// The runs stop following before the end they read goes.
void CQZ_AttributeList::ForgetOpenRuns()
{
    StopFollowing();
    mAppending.reset();
}

void CQZ_AttributeList::AddRun(CQZ_Attribute* run)
{
    run->StopFollowing();
    Add(run);
    if (!FollowersSynced())
        return;
    if (run->IsOpen() && run->GetEnd() == mAppending->End())
        run->FollowEnd(mAppending->mEndNumber);
    else if (run->GetStart() > mAppending->End())
        Unsync();
}

void CQZ_AttributeList::AddOpenRun(CQZ_Attribute* run)
{
    run->SetOpen(true);
    AddRun(run);
    Appending().mOpenRuns.Add(run);
}

CQZ_Attribute* CQZ_AttributeList::FindOpenRun(int32_t type, int32_t end) const
{
    if (!mAppending)
        return nullptr;
    const TQZ_ObjectArray<CQZ_Attribute>& open = mAppending->mOpenRuns;
    for (int32_t i = open.GetSize(); i-- > 0;) {
        CQZ_Attribute* run = open.GetAt(i);
        if (run->GetType() == type && run->IsOpen() && run->GetEnd() == end)
            return run;
    }
    return nullptr;
}

void CQZ_AttributeList::CloseOpenRun(CQZ_Attribute* run)
{
    run->SetOpen(false);
    if (!mAppending)
        return;
    TQZ_ObjectArray<CQZ_Attribute>& open = mAppending->mOpenRuns;
    for (int32_t i = open.GetSize(); i-- > 0;) {
        if (open.GetAt(i) == run) {
            open.RemoveAt(i);
            return;
        }
    }
}

// A run that leaves takes its end over: the list's end number goes to another list once this one
// forgets it. A run still marked open from an earlier parse may follow without being on the stack.
void CQZ_AttributeList::RemoveAt(int32_t index, int32_t count)
{
    TQZ_ObjectArray<CQZ_Attribute>* open = mAppending ? &mAppending->mOpenRuns : nullptr;
    for (int32_t i = index; open && i < index + count && i < GetSize(); ++i) {
        CQZ_Attribute* run = GetRun(i);
        run->StopFollowing();
        for (int32_t n = open->GetSize(); n-- > 0;)
            if (open->GetAt(n) == run)
                open->RemoveAt(n);
    }
    CQZ_PointerArray::RemoveAt(index, count);
}

void CQZ_AttributeList::ShiftAllForInsert(int32_t position, bool extend)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ShiftForInsert(position, extend);
    Unsync();
}

void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position)
{
    SAppending& appending = Appending();
    int32_t& end = appending.End();
    if (appending.mFollowersSynced && position == end) {
        ++end;
        return;
    }
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExtendOpenAtEnd(position);
    end = position + 1;
    if (!appending.CanBeFollowed())
        return;
    for (int32_t i = 0; i < GetSize(); ++i) {
        CQZ_Attribute* run = GetRun(i);
        if (run->IsOpen() && run->GetEnd() == end)
            run->FollowEnd(appending.mEndNumber);
    }
    appending.mFollowersSynced = true;
}

// After the first character the open runs follow the list's end, so the rest only move it.
void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position, int32_t count)
{
    if (count <= 0)
        return;
    ExtendOpenAtEnd(position);
    if (mAppending->CanBeFollowed())
        mAppending->End() += count - 1;
    else
        for (int32_t i = 1; i < count; ++i)
            ExtendOpenAtEnd(position + i);
}

void CQZ_AttributeList::StopFollowing()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->StopFollowing();
    Unsync();
}

bool CQZ_AttributeList::RemoveAtDelete(int32_t position)
{
    Unsync();
    bool removed = false;
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        if (!GetRun(i)->ShiftForDelete(position))
            continue;
        CQZ_Attribute* run = GetRun(i);
        RemoveAt(i);
        delete run;
        removed = true;
    }
    return removed;
}

void CQZ_AttributeList::ExportStartTagsAt(int32_t position, CQZ_ExportContext& context) const
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportStartTagAt(position, context);
}

void CQZ_AttributeList::ExportEndTagsAt(int32_t position, CQZ_ExportContext& context) const
{
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        GetRun(i)->ExportEndTagAt(position, context);
}

CQZ_AttributeList::CTagCursor::CTagCursor(const CQZ_AttributeList& list)
    : mList(list), mSorted(list.GetSize() > kRunsAskedAtEveryPosition)
{
    if (!mSorted)
        return;
    const int32_t count = list.GetSize();
    mByStart.resize(static_cast<size_t>(count));
    mByEnd.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        mByStart[i] = mByEnd[i] = i;
    std::stable_sort(mByStart.begin(), mByStart.end(),
                     [&list](int32_t a, int32_t b) { return list.GetRun(a)->GetStart() < list.GetRun(b)->GetStart(); });
    std::sort(mByEnd.begin(), mByEnd.end(), [&list](int32_t a, int32_t b) {
        const int32_t endA = list.GetRun(a)->GetEnd();
        const int32_t endB = list.GetRun(b)->GetEnd();
        return endA != endB ? endA < endB : a > b;
    });
}

void CQZ_AttributeList::CTagCursor::ExportStartTagsAt(int32_t position, CQZ_ExportContext& context)
{
    const bool selectionEdge = context.HasFlag(CQZ_ExportContext::kSelectionExport) && position == context.GetSelectionStart();
    if (!mSorted || selectionEdge)
        mList.ExportStartTagsAt(position, context);
    if (!mSorted)
        return;
    for (; mNextStart < mByStart.size() && mList.GetRun(mByStart[mNextStart])->GetStart() <= position; ++mNextStart) {
        CQZ_Attribute* run = mList.GetRun(mByStart[mNextStart]);
        if (!selectionEdge && run->GetStart() == position)
            run->ExportStartTagAt(position, context);
    }
}

void CQZ_AttributeList::CTagCursor::ExportEndTagsAt(int32_t position, CQZ_ExportContext& context)
{
    const bool selectionEdge = context.HasFlag(CQZ_ExportContext::kSelectionExport) && position == context.GetSelectionEnd();
    if (!mSorted || selectionEdge)
        mList.ExportEndTagsAt(position, context);
    if (!mSorted)
        return;
    for (; mNextEnd < mByEnd.size() && mList.GetRun(mByEnd[mNextEnd])->GetEnd() <= position; ++mNextEnd) {
        CQZ_Attribute* run = mList.GetRun(mByEnd[mNextEnd]);
        if (!selectionEdge && run->GetEnd() == position)
            run->ExportEndTagAt(position, context);
    }
}

bool CQZ_AttributeList::CTagCursor::HasTagAt(int32_t position) const
{
    if (!mSorted)
        return mList.HasTagAt(position);
    const CQZ_AttributeList& list = mList;
    auto start = std::lower_bound(mByStart.begin(), mByStart.end(), position,
                                  [&list](int32_t run, int32_t at) { return list.GetRun(run)->GetStart() < at; });
    for (; start != mByStart.end() && list.GetRun(*start)->GetStart() == position; ++start)
        if (!list.GetRun(*start)->IsEmpty() || list.GetRun(*start)->IsWrittenWhenEmpty())
            return true;
    auto end = std::lower_bound(mByEnd.begin(), mByEnd.end(), position,
                                [&list](int32_t run, int32_t at) { return list.GetRun(run)->GetEnd() < at; });
    for (; end != mByEnd.end() && list.GetRun(*end)->GetEnd() == position; ++end)
        if (!list.GetRun(*end)->IsEmpty())
            return true;
    return false;
}

bool CQZ_AttributeList::HasTagAt(int32_t position) const
{
    for (int32_t i = 0; i < GetSize(); ++i) {
        const CQZ_Attribute* run = GetRun(i);
        if (run->IsEmpty() ? run->GetStart() == position && run->IsWrittenWhenEmpty()
                           : run->GetStart() == position || run->GetEnd() == position)
            return true;
    }
    return false;
}

void CQZ_AttributeList::ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportICFBeginAt(position, writer);
}

void CQZ_AttributeList::ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportICFEndAt(position, writer);
}

void CQZ_AttributeList::InvalidateAll()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->InvalidateStyle();
}
