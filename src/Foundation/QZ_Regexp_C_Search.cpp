// CQZ_Regexp: the one-pass search, whose states carry where their match began.
#include "QZ_Regexp.h"

// The states of one token are kept in order of preference. Each is closed over its empty moves
// before the next one, so the first state to reach a node has the preferred start, and a node
// reached again is dropped: a later state there could only repeat what the first one does.
void CQZ_Regexp::StartSearch(bool matchCase, bool preferLater, bool afterBlank)
{
    mMatchCase = matchCase;
    mPreferLater = preferLater;
    mWordFlags = afterBlank ? kAfterSpace : 0;
    mSearchToken = 0;
    mSearchCount = mNextCount = mStackCount = 0;
    const int32_t count = mNodes.GetSize();
    for (TQZ_ScalarArray<int64_t>* marks : {&mCarriedMarks, &mSeedMarks, &mNextMarks}) {
        marks->SetSize(0);
        marks->SetSize(count > 0 ? count : 1);
        for (int32_t i = 0; i < marks->GetSize(); ++i)
            (*marks)[i] = -1;
    }
    for (TQZ_ScalarArray<int32_t>* nodes : {&mSearchNodes, &mNextNodes})
        nodes->SetSize(count > 0 ? count : 1);
    for (TQZ_ScalarArray<int64_t>* starts : {&mSearchStarts, &mNextStarts})
        starts->SetSize(count > 0 ? count : 1);
    mClosureStack.SetSize(2 * count + 2);
    ReadStartChars();
}

// Walks the items reachable from the start without consuming a token. Taking every word edge as
// open only widens the set, which keeps passing over characters exact.
void CQZ_Regexp::ReadStartChars()
{
    for (uint32_t& bits : mStartChars)
        bits = 0;
    mStartsAboveLatin = false;
    const CQZ_Regexp_S_Node* start = GetNode(0);
    if (!start || start->GetNext1() <= 0)
        return;
    TQZ_ScalarArray<uint8_t> seen;
    seen.SetSize(mNodes.GetSize());
    for (int32_t i = 0; i < seen.GetSize(); ++i)
        seen[i] = 0;
    int32_t stacked = 0;
    mClosureStack[stacked++] = start->GetNext1();
    CQZ_Regexp_S_Token probe{kQZ_RegexpCharToken, 0, CQZ_String()};
    while (stacked > 0) {
        const int32_t number = mClosureStack[--stacked];
        if (number <= 0 || number >= seen.GetSize() || seen[number])
            continue;
        seen[number] = 1;
        const CQZ_Regexp_S_Node& node = *GetNode(number);
        if (node.HasChar(kQZ_RegexpEpsilon)) {
            mClosureStack[stacked++] = node.GetNext1();
            mClosureStack[stacked++] = node.GetNext2();
            continue;
        }
        if (node.HasChar(kQZ_RegexpWordStart) || node.HasChar(kQZ_RegexpWordEnd)) {
            mClosureStack[stacked++] = node.GetNext1();
            continue;
        }
        if (node.HasChar(kQZ_RegexpAnyChar) || node.GetWideChar() != 0)
            mStartsAboveLatin = true;
        for (uint32_t c = 0; c < 256; ++c) {
            probe.mChar = c;
            if (Accepts(node, probe))
                mStartChars[c / 32] |= 1u << (c % 32);
        }
    }
}

void CQZ_Regexp::PassIdle(int64_t count, bool lastWasBlank)
{
    if (count <= 0)
        return;
    mSearchToken += count;
    mWordFlags &= static_cast<uint8_t>(~(kWordStarts | kWordEnds | kAfterSpace));
    if (lastWasBlank)
        mWordFlags |= kAfterSpace;
}

int64_t CQZ_Regexp::StepSearch(const CQZ_Regexp_S_Token& token, bool seed)
{
    UpdateWordFlags(token);
    mCompletedStart = -1;
    mNextCount = 0;
    const CQZ_Regexp_S_Node* start = GetNode(0);
    const int32_t entry = start && mNodes.GetSize() <= mSearchNodes.GetSize() ? start->GetNext1() : -1;
    const bool seeding = seed && entry > 0;
    // The seed is the most preferred start when the later wins, the least when the earlier wins.
    if (seeding && mPreferLater)
        CloseOver(entry, mSearchToken, mSeedMarks, token);
    for (int32_t i = 0; i < mSearchCount; ++i)
        CloseOver(mSearchNodes[i], mSearchStarts[i], mCarriedMarks, token);
    if (seeding && !mPreferLater)
        CloseOver(entry, mSearchToken, mSeedMarks, token);
    mSearchNodes.Swap(mNextNodes);
    mSearchStarts.Swap(mNextStarts);
    mSearchCount = mNextCount;
    ++mSearchToken;
    return mCompletedStart;
}

int64_t CQZ_Regexp::StepSearchEnd()
{
    CQZ_Regexp_S_Token end{0, 0, CQZ_String()};
    return StepSearch(end, false);
}

void CQZ_Regexp::DropStartsAfter(int64_t start)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < mSearchCount; ++i) {
        if (IsPreferred(start, mSearchStarts[i]))
            continue;
        mSearchNodes[kept] = mSearchNodes[i];
        mSearchStarts[kept] = mSearchStarts[i];
        ++kept;
    }
    mSearchCount = kept;
}

// Node 0 is the final state: reaching it completes a match of the tokens before this one. A match
// covers at least one token, so a start at this very token completes nothing.
void CQZ_Regexp::CloseOver(int32_t node, int64_t start, TQZ_ScalarArray<int64_t>& marks, const CQZ_Regexp_S_Token& token)
{
    mStackCount = 0;
    mClosureStack[mStackCount++] = node;
    while (mStackCount > 0) {
        const int32_t number = mClosureStack[--mStackCount];
        if (number < 0 || number >= marks.GetSize())
            continue;
        if (number == 0) {
            if (start < mSearchToken && (mCompletedStart < 0 || IsPreferred(start, mCompletedStart)))
                mCompletedStart = start;
            continue;
        }
        if (marks[number] == mSearchToken)
            continue;
        marks[number] = mSearchToken;
        const CQZ_Regexp_S_Node& current = *Node(number);
        if (current.HasChar(kQZ_RegexpEpsilon)) {
            mClosureStack[mStackCount++] = current.GetNext1();
            mClosureStack[mStackCount++] = current.GetNext2();
        } else if (current.HasChar(kQZ_RegexpWordStart)) {
            if (mWordFlags & kWordStarts)
                mClosureStack[mStackCount++] = current.GetNext1();
        } else if (current.HasChar(kQZ_RegexpWordEnd)) {
            if (mWordFlags & kWordEnds)
                mClosureStack[mStackCount++] = current.GetNext1();
        } else if (Accepts(current, token)) {
            AddSearchState(current.GetNext1(), start);
        }
    }
}

void CQZ_Regexp::AddSearchState(int32_t node, int64_t start)
{
    if (node < 0 || node >= mNextMarks.GetSize() || mNextMarks[node] == mSearchToken)
        return;
    mNextMarks[node] = mSearchToken;
    mNextNodes[mNextCount] = node;
    mNextStarts[mNextCount] = start;
    ++mNextCount;
}
