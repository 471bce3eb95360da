// CQZ_AttributeList: shifting, removing and writing the tags of every run of a paragraph.
#include "QZ_AttributeList.h"

#include <algorithm>

#include "QZ_Attribute.h"
#include "QZ_ExportContext.h"

// Keeps a paragraph's runs in step with its text as characters are appended, inserted or deleted,
// and writes their tags and records position by position. Appending has a fast path: once a full
// walk has made the open runs that reach the end follow one shared number, a further character
// only moves that number. Operations that shift the runs or detach them clear the synced mark of
// the record handed to them, so the next append walks the list again. Export either asks the runs
// in turn or goes through a cursor holding sorted indexes.
CQZ_Attribute* CQZ_AttributeList::GetRun(int32_t index) const
{
    return mRuns.GetAt(index);
}

int32_t CQZ_AttributeList::Find(const CQZ_Attribute* run) const
{
    return mRuns.Find(run);
}

CQZ_AttributeList& CQZ_AttributeList::operator=(const CQZ_AttributeList& other)
{
    // Deleting the runs first would destroy the source of a self-assignment before it could be
    // cloned.
    if (this != &other) {
        StopFollowing(nullptr);
        mRuns.DeleteAll();
        CopyRuns(other);
    }
    return *this;
}

// Appends clones without clearing, so the list has to be empty beforehand; assignment deletes its
// old runs first.
void CQZ_AttributeList::CopyRuns(const CQZ_AttributeList& other)
{
    mRuns.SetCapacity(other.GetSize());
    for (int32_t i = 0; i < other.GetSize(); ++i)
        mRuns.Add(other.GetRun(i)->Clone());
}

// Runs the list deletes must not read its end on the way out.
CQZ_AttributeList::~CQZ_AttributeList()
{
    StopFollowing(nullptr);
}

CQZ_AttributeList::SAppending::SAppending() : mEndNumber(CQZ_FollowedEnds::Acquire())
{
    mOpenRuns.KeepOneInPlace();
    // End() picks the acquired entry or the record's own field, so this sets whichever one will be
    // used.
    End() = 0;
}

CQZ_AttributeList::SAppending::~SAppending()
{
    // A number of -1 means that no entry was acquired, so there is none to give back.
    if (CanBeFollowed())
        CQZ_FollowedEnds::Release(mEndNumber);
}

CQZ_Attribute* CQZ_AttributeList::SAppending::FindOpenRun(int32_t type, int32_t end) const
{
    // Searching from the top finds the innermost match: with two open runs of one type reaching
    // the end, the later one is returned. Runs that no longer reach the end are passed over but
    // stay on the stack.
    for (int32_t i = mOpenRuns.GetSize(); i-- > 0;) {
        CQZ_Attribute* run = mOpenRuns.GetAt(i);
        if (run->GetType() == type && run->IsOpen() && run->GetEnd() == end)
            return run;
    }
    return nullptr;
}

// The run stays in the list; only its open mark and its place on the stack go.
void CQZ_AttributeList::SAppending::CloseOpenRun(CQZ_Attribute* run)
{
    run->SetOpen(false);
    for (int32_t i = mOpenRuns.GetSize(); i-- > 0;) {
        if (mOpenRuns.GetAt(i) == run) {
            mOpenRuns.RemoveAt(i);
            return;
        }
    }
}

// The runs stop following before the end they read goes.
void CQZ_AttributeList::ForgetOpenRuns(std::unique_ptr<SAppending>& appending)
{
    StopFollowing(appending.get());
    appending.reset();
}

void CQZ_AttributeList::AddRun(CQZ_Attribute* run, SAppending* appending)
{
    run->StopFollowing();
    mRuns.Add(run);
    // Without synced followers the next append walks the whole list anyway and picks this run up
    // there.
    if (!appending || !appending->mFollowersSynced)
        return;
    // A run that starts beyond the end has to be moved by the next append, which the fast path
    // would not do, so it forces a walk.
    if (run->IsOpen() && run->GetEnd() == appending->End())
        run->FollowEnd(appending->mEndNumber);
    else if (run->GetStart() > appending->End())
        Unsync(appending);
}

void CQZ_AttributeList::AddOpenRun(CQZ_Attribute* run, std::unique_ptr<SAppending>& appending)
{
    if (!appending)
        appending = std::make_unique<SAppending>();
    // The mark must be set before AddRun, which lets only open runs follow the end.
    run->SetOpen(true);
    AddRun(run, appending.get());
    appending->mOpenRuns.Add(run);
}

// A run that leaves takes its end over: the end's number goes to another list once this one's
// record goes. A run still marked open from an earlier parse may follow without being on the stack.
void CQZ_AttributeList::RemoveAt(int32_t index, int32_t count, SAppending* appending)
{
    for (int32_t i = index; appending && i < index + count && i < GetSize(); ++i) {
        CQZ_Attribute* run = GetRun(i);
        run->StopFollowing();
        TQZ_ObjectArray<CQZ_Attribute>& open = appending->mOpenRuns;
        for (int32_t n = open.GetSize(); n-- > 0;)
            if (open.GetAt(n) == run)
                open.RemoveAt(n);
    }
    mRuns.RemoveAt(index, count);
}

void CQZ_AttributeList::ShiftAllForInsert(int32_t position, bool extend, SAppending* appending)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ShiftForInsert(position, extend);
    // Each shift made its run keep its own end again, so the shared end no longer speaks for them.
    Unsync(appending);
}

void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position, SAppending& appending)
{
    int32_t& end = appending.End();
    // With the end at 10, a character at position 10 makes it 11, and every following run grows
    // without being visited.
    if (appending.mFollowersSynced && position == end) {
        ++end;
        return;
    }
    // Each run first takes its end back, then an open run touching the position grows and a run
    // starting after it moves by one.
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExtendOpenAtEnd(position);
    end = position + 1;
    if (!appending.CanBeFollowed())
        return;
    // Following starts only after the shared end has its new value. For an append at 10, an open
    // run 4 to 10 has just become 4 to 11 and matches the end of 11.
    for (int32_t i = 0; i < GetSize(); ++i) {
        CQZ_Attribute* run = GetRun(i);
        if (run->IsOpen() && run->GetEnd() == end)
            run->FollowEnd(appending.mEndNumber);
    }
    appending.mFollowersSynced = true;
}

// After the first character the open runs follow the list's end, so the rest only move it.
void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position, int32_t count, std::unique_ptr<SAppending>& appending)
{
    if (count <= 0)
        return;
    if (!appending)
        appending = std::make_unique<SAppending>();
    ExtendOpenAtEnd(position, *appending);
    // Four characters from position 5: the first call leaves the end at 6, and adding 3 gives 9.
    // Without a shared number each character needs its own walk.
    if (appending->CanBeFollowed())
        appending->End() += count - 1;
    else
        for (int32_t i = 1; i < count; ++i)
            ExtendOpenAtEnd(position + i, *appending);
}

void CQZ_AttributeList::StopFollowing(SAppending* appending)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->StopFollowing();
    Unsync(appending);
}

bool CQZ_AttributeList::RemoveAtDelete(int32_t position, SAppending* appending)
{
    Unsync(appending);
    bool removed = false;
    // Going backwards keeps the indexes still to be visited valid after a removal. Deleting at 4
    // removes a run already empty at 4, while a run 4 to 5 shrinks to 4 to 4 and stays.
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        if (!GetRun(i)->ShiftForDelete(position))
            continue;
        CQZ_Attribute* run = GetRun(i);
        // Taking the run out first also clears it from the open stack, which would otherwise point
        // to a deleted run.
        RemoveAt(i, 1, appending);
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

// The indexes are a snapshot, so the list must not change while the cursor is in use.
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
    // Stability keeps list order among equal starts. If runs 0 and 1 both cover 2 to 5, the starts
    // go 0, 1 and the ends 1, 0, so the tags nest.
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
    // Runs that began earlier may open at this edge, and a lookup by start would miss them.
    const bool selectionEdge = context.HasFlag(CQZ_ExportContext::kSelectionExport) && position == context.GetSelectionStart();
    if (!mSorted || selectionEdge)
        mList.ExportStartTagsAt(position, context);
    if (!mSorted)
        return;
    // The index moves on even at a selection edge, where the full walk has already written the
    // tags. Starts at skipped positions are passed without output, so positions must ascend and a
    // sorted cursor writes each position once.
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
    // As with the starts, runs ending here are passed but not written again after a full walk at
    // the selection's end.
    for (; mNextEnd < mByEnd.size() && mList.GetRun(mByEnd[mNextEnd])->GetEnd() <= position; ++mNextEnd) {
        CQZ_Attribute* run = mList.GetRun(mByEnd[mNextEnd]);
        if (!selectionEdge && run->GetEnd() == position)
            run->ExportEndTagAt(position, context);
    }
}

// Does not touch the walk's progress, so it may be asked for positions in any order.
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
    // Empty runs are left out here because their pair of tags is written at the start, which the
    // first search covers.
    for (; end != mByEnd.end() && list.GetRun(*end)->GetEnd() == position; ++end)
        if (!list.GetRun(*end)->IsEmpty())
            return true;
    return false;
}

bool CQZ_AttributeList::HasTagAt(int32_t position) const
{
    for (int32_t i = 0; i < GetSize(); ++i) {
        const CQZ_Attribute* run = GetRun(i);
        // An empty run counts only when its tag has attributes or its style has declarations;
        // otherwise export writes nothing for it.
        if (run->IsEmpty() ? run->GetStart() == position && run->IsWrittenWhenEmpty()
                           : run->GetStart() == position || run->GetEnd() == position)
            return true;
    }
    return false;
}

// Empty runs write no records, and a run opens only at its own start, with no special case for a
// selection's edge.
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
