// CQZ_HTMLDocument: the document search, one pass over the range with the matcher's one-pass search.
#include "QZ_HTMLDocument.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentWalker.h"
#include "QZ_DebugPrint.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocumentRoots.h"
#include "QZ_Regexp.h"

namespace {

// Tokens a backward search looks back over first; each further window doubles the distance.
constexpr int32_t kFirstBackwardWindow = 64;
// A forward pass lets a match begin at any token.
constexpr int64_t kNoSeedLimit = INT64_MAX;

// Copies a path without giving up the target's memory, so that a copy per token allocates nothing.
void CopyPath(CQZ_IntArray& target, const CQZ_IntArray& source)
{
    target.Truncate(0);
    for (int32_t i = 0; i < source.GetSize(); ++i)
        target.Append(source[i]);
}

CQZ_IntArray TopLevelPath(int32_t index)
{
    CQZ_IntArray path;
    path.Append(index);
    return path;
}

// The best match of a pass: its start and end as token numbers of the pass, and the end's position.
struct SMatch
{
    int64_t mStart = -1;
    int64_t mEnd = -1;
    CQZ_IntArray mEndPosition;
};

// One search over a range. Forward, the earliest start with a match wins, then its longest end;
// backward, the latest start, then its longest end, among the matches that lie in the range.
class CSearch
{
public:
    CSearch(const CQZ_HTMLDocument& document, CQZ_FindReplace& state)
        : mRoots(document), mState(state), mMatcher(state.GetMatcher()),
          mMatchCase(state.HasOption(CQZ_FindReplace::kMatchCase))
    {
    }

    bool Run(const CQZ_ContentRange& range)
    {
        return mState.IsBackward() ? RunBackward(range) : RunForward(range);
    }

private:
    bool RunForward(const CQZ_ContentRange& range)
    {
        SMatch match;
        if (!Scan(range.GetStart(), range, kNoSeedLimit, true, match))
            return false;
        return TakeMatch(match);
    }

    // Windows that double back from the range's end: the latest start of a window holding a
    // match is the latest of the range, so the cost follows the distance back to the match. A
    // window's pass seeds starts only in the stretch the last window did not cover (that one held
    // no match) and ends when no state begun there is left.
    bool RunBackward(const CQZ_ContentRange& range)
    {
        CQZ_ContentWalker back;
        back.SetRoots(&mRoots);
        back.SetBackward(true);
        back.SetRange(range);
        if (!back.Start(range.GetEnd()))
            return false;
        for (int64_t window = kFirstBackwardWindow;; window *= 2) {
            int64_t stepped = 0;
            const bool atRangeStart = !StepBack(back, window, stepped);
            // A walk that ended has stepped past the range's start.
            CopyPath(mWindowStart, atRangeStart ? range.GetStart() : back.GetPosition());
            SMatch match;
            const bool afterBlank = IsAfterBlank(mWindowStart, range);
            if (Scan(mWindowStart, range, stepped, afterBlank, match))
                return TakeMatch(match);
            if (atRangeStart)
                return false;
        }
    }

    // Walks from the position towards the range's end once, feeding every token to the matcher. A
    // seed limit (backward) lets matches begin only within that many tokens and prefers the later.
    bool Scan(const CQZ_IntArray& from, const CQZ_ContentRange& range, int64_t seedLimit, bool afterBlank, SMatch& match)
    {
        // The state's walker keeps the search's range and direction; the pass always reads forwards.
        CQZ_ContentWalker walker;
        walker.SetRoots(&mRoots);
        walker.SetRange(range);
        if (walker.Start(from))
            Feed(walker, seedLimit, afterBlank, match);
        return match.mStart >= 0;
    }

    void Feed(CQZ_ContentWalker& walker, int64_t seedLimit, bool afterBlank, SMatch& match)
    {
        const bool preferLater = seedLimit != kNoSeedLimit;
        mMatcher.StartSearch(mMatchCase, preferLater, afterBlank);
        const bool passable = mMatcher.GetPrefixNames().GetSize() == 0;
        for (int64_t number = 0;; ++number) {
            // Past the seed limit only the states already begun can still complete.
            if (number >= seedLimit && !mMatcher.HasSearchStates())
                break;
            if (passable && !mMatcher.HasSearchStates() && (preferLater || match.mStart < 0))
                number += PassIdleCharacters(walker);
            CQZ_Content* element = walker.GetCurrent();
            // Only a state carried into this step can complete a match here, ending before this token.
            if (mMatcher.HasSearchStates())
                CopyPath(mBefore, walker.GetPosition());
            const bool more = walker.NextToken();
            const bool seed = number < seedLimit && (preferLater || match.mStart < 0);
            int64_t start;
            if (more && IsInsidePrefixNames(element))
                start = mMatcher.StepSearch(ToMatcherToken(walker.GetToken()), seed);
            else
                start = mMatcher.StepSearchEnd();
            if (start >= 0 && (match.mStart < 0 || start == match.mStart || preferLater == (start > match.mStart))) {
                match.mStart = start;
                match.mEnd = number;
                CopyPath(match.mEndPosition, mBefore);
            }
            if (!more)
                break;
            if (match.mStart >= 0) {
                mMatcher.DropStartsAfter(match.mStart);
                if (!preferLater && !mMatcher.HasSearchStates())
                    break;
            }
        }
    }

    // With no state active, a character that cannot begin a match would leave none: a run of them
    // is passed without stepping the matcher, which is most of a pass for a plain word.
    int32_t PassIdleCharacters(CQZ_ContentWalker& walker)
    {
        const CQZ_TextRun text = walker.GetCharactersAhead();
        const int32_t count = text.GetCount();
        int32_t passed = 0;
        while (passed < count && text[passed] != CQZ_Content_S_Paragraph::kElementCharacter &&
               !mMatcher.CanStartWith(text[passed]))
            ++passed;
        if (passed > 0) {
            walker.PassCharacters(passed);
            mMatcher.PassIdle(passed, text[passed - 1] == L' ');
        }
        return passed;
    }

    // Steps a backward walk over up to that many characters of its paragraph at once (not over an
    // inline element, whose token is no character).
    static int32_t PassBack(CQZ_ContentWalker& back, int64_t most)
    {
        const CQZ_TextRun text = back.GetCharactersBehind();
        const int32_t count = text.GetCount();
        int32_t passed = 0;
        while (passed < count && passed < most && text[count - 1 - passed] != CQZ_Content_S_Paragraph::kElementCharacter)
            ++passed;
        back.PassCharacters(passed);
        return passed;
    }

    // Steps a backward walk over that many tokens, counting those stepped; false when the walk
    // ended first.
    static bool StepBack(CQZ_ContentWalker& back, int64_t tokens, int64_t& stepped)
    {
        for (stepped = 0; stepped < tokens;) {
            const int32_t passed = PassBack(back, tokens - stepped);
            if (passed > 0) {
                stepped += passed;
                continue;
            }
            if (!back.NextToken())
                return false;
            ++stepped;
        }
        return true;
    }

    // The start lies as many tokens back from the end as the match covers.
    bool TakeMatch(const SMatch& match)
    {
        CQZ_ContentWalker back;
        back.SetRoots(&mRoots);
        back.SetBackward(true);
        if (!back.Start(match.mEndPosition))
            return false;
        int64_t stepped = 0;
        if (!StepBack(back, match.mEnd - match.mStart, stepped))
            return false;
        mState.GetFoundRange().Set(back.GetPosition(), match.mEndPosition);
        return true;
    }

    // Whether the last character the range fed before the position was a blank (or none was).
    bool IsAfterBlank(const CQZ_IntArray& position, const CQZ_ContentRange& range)
    {
        CQZ_ContentWalker back;
        back.SetRoots(&mRoots);
        back.SetBackward(true);
        back.SetRange(CQZ_ContentRange::ConstructFromPaths(range.GetStart(), position));
        if (!back.Start(position))
            return true;
        for (;;) {
            CQZ_Content* element = back.GetCurrent();
            if (!back.NextToken())
                return true;
            if (back.GetToken().IsCharacter() && IsInsidePrefixNames(element))
                return back.GetToken().mCharacter == L' ';
        }
    }

    // A pattern led by tag items needs elements of those names around the token, innermost last;
    // each element's answer is kept, as its tokens come in a row.
    bool IsInsidePrefixNames(CQZ_Content* element)
    {
        const CQZ_StringArray& names = mMatcher.GetPrefixNames();
        if (names.GetSize() == 0)
            return true;
        if (element == moCheckedElement && moCheckedElement)
            return mCheckedInside;
        int32_t name = names.GetSize() - 1;
        for (CQZ_Content* c = element; c && name >= 0; c = c->GetParent()) {
            if (c->GetTagName().EqualNoCase(names[name]))
                --name;
        }
        moCheckedElement = element;
        mCheckedInside = name < 0;
        return mCheckedInside;
    }

    const CQZ_Regexp_S_Token& ToMatcherToken(const CQZ_ContentToken& token)
    {
        mToken.mKind = token.mKind;
        if (token.IsCharacter())
            mToken.mChar = token.mCharacter;
        else
            mToken.mTagName = token.GetTagName();
        return mToken;
    }

    CQZ_HTMLDocumentRoots mRoots;
    CQZ_FindReplace& mState;
    CQZ_Regexp& mMatcher;
    const bool mMatchCase;
    CQZ_Regexp_S_Token mToken{0, 0, CQZ_String()};
    CQZ_IntArray mBefore;
    CQZ_IntArray mWindowStart;
    CQZ_Content* moCheckedElement = nullptr;
    bool mCheckedInside = false;
};

bool CompilePattern(CQZ_FindReplace& state)
{
    CQZ_Regexp& matcher = state.GetMatcher();
    const wchar_t* pattern = state.GetFindString();
    if (!state.HasOption(CQZ_FindReplace::kUseRegExp))
        return matcher.CompileLiteral(pattern);
    if (!state.HasOption(CQZ_FindReplace::kUnixSyntax))
        return matcher.CompileWildcard(pattern);
    return matcher.CompileUNIX(pattern);
}

} // namespace

bool CQZ_HTMLDocument::FindNext(CQZ_FindReplace& state)
{
    if (GetContentCount() == 0)
        return false;
    if (!CompilePattern(state)) {
        QZ_DebugPrint(L"Parse failed\n");
        return false;
    }
    CSearch search(*this, state);
    return search.Run(state.GetSearchRange());
}

// Every search covers the whole document, from before its first top-level object to after its last.
bool CQZ_HTMLDocument::FindFromSelection(CQZ_FindReplace& state, const CQZ_ContentRange& selection, bool skipCurrent)
{
    state.RenewMatcher();
    const CQZ_IntArray documentStart = TopLevelPath(0);
    const CQZ_IntArray documentEnd = TopLevelPath(GetContentCount());
    if (selection.IsEmpty()) {
        state.SetSearchRange(CQZ_ContentRange::ConstructFromPaths(documentStart, documentEnd));
        return FindNext(state);
    }
    const bool skip = skipCurrent && !selection.IsCollapsed();
    const bool backward = state.IsBackward();
    CQZ_IntArray edge = backward ? selection.GetEnd() : selection.GetStart();
    // Backward, an edge at the very start of its object has no character before it to step back over.
    if (skip && !backward)
        edge[edge.GetSize() - 1] += 1;
    else if (skip && edge.GetLast() > 0)
        edge[edge.GetSize() - 1] -= 1;
    state.SetSearchRange(backward ? CQZ_ContentRange::ConstructFromPaths(documentStart, edge)
                                  : CQZ_ContentRange::ConstructFromPaths(edge, documentEnd));
    if (FindNext(state))
        return true;
    if (!state.HasOption(CQZ_FindReplace::kWrapAround))
        return false;
    state.SetSearchRange(backward ? CQZ_ContentRange::ConstructFromPaths(selection.GetEnd(), documentEnd)
                                  : CQZ_ContentRange::ConstructFromPaths(documentStart, selection.GetStart()));
    return FindNext(state);
}
