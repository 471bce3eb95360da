// CQZ_Regexp: building the automaton, the literal syntax, prefix names and the token-by-token matcher.
#include "QZ_Regexp.h"

#include "QZ_EntityTable.h"
#include "QZ_Stream.h"

namespace {

// Longest "&name;" looked at when a pattern character is read: "&" + name + ";".
const int32_t kLongestEntity = 34;

// Folds only the ASCII letters; accented letters stay as they are, so they match only in the case
// written.
uint32_t FoldLower(uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

uint32_t FoldUpper(uint32_t c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

} // namespace

CQZ_Regexp_S_Node::CQZ_Regexp_S_Node() = default;

CQZ_Regexp_S_Node::~CQZ_Regexp_S_Node() = default;

// A bit out of range answers false rather than reading beyond the array. Bit 256, for example, is
// bit 0 of word 8.
bool CQZ_Regexp_S_Node::HasChar(int32_t bit) const
{
    if (bit < 0 || bit >= kQZ_RegexpBitCount)
        return false;
    return (mBits[bit / 32] & (1u << (bit % 32))) != 0;
}

// Out-of-range bits are ignored; NewCharNode relies on this when it passes -1 to get a node with
// an empty set.
void CQZ_Regexp_S_Node::AddChar(int32_t bit)
{
    if (bit >= 0 && bit < kQZ_RegexpBitCount)
        mBits[bit / 32] |= 1u << (bit % 32);
}

void CQZ_Regexp_S_Node::RemoveChar(int32_t bit)
{
    if (bit >= 0 && bit < kQZ_RegexpBitCount)
        mBits[bit / 32] &= ~(1u << (bit % 32));
}

CQZ_Regexp_S_State::~CQZ_Regexp_S_State() = default;

CQZ_Regexp_S_StateQueue::~CQZ_Regexp_S_StateQueue() = default;

CQZ_Regexp_S_State* CQZ_Regexp_S_StateQueue::PopBackState()
{
    return TQZ_ObjectArray<CQZ_Regexp_S_State>::FromElement(PopBack());
}

CQZ_Regexp::CQZ_Regexp()
    : mNodes(true), mWordFlags(0), mNextNode(0), mPattern(nullptr), mCurrent(nullptr), mMatchCase(true),
      mWithinToken(false), mTokenNumber(0), mSpareStates(true)
{
}

CQZ_Regexp::~CQZ_Regexp()
{
    // The state in hand has been taken out of mStates, so the queue no longer frees it.
    delete mCurrent;
}

CQZ_Regexp_S_Node* CQZ_Regexp::Node(int32_t number)
{
    return mNodes.GetAt(number);
}

const CQZ_Regexp_S_Node* CQZ_Regexp::GetNode(int32_t number) const
{
    if (number < 0 || number >= mNodes.GetSize())
        return nullptr;
    return mNodes.GetAt(number);
}

// Replaces a node already held under that number and deletes it, so pointers obtained earlier from
// GetNode go stale. It does not advance mNextNode.
CQZ_Regexp_S_Node* CQZ_Regexp::AddNode(int32_t number, int32_t bit, int32_t next1, int32_t next2)
{
    CQZ_Regexp_S_Node* node = new CQZ_Regexp_S_Node;
    node->AddChar(bit);
    node->SetNext1(next1);
    node->SetNext2(next2);
    if (number < mNodes.GetSize())
        delete mNodes.GetAt(number);
    mNodes.SetAtGrow(number, node);
    return node;
}

int32_t CQZ_Regexp::NewNode(int32_t bit)
{
    int32_t number = mNextNode++;
    // A successor of -1 is an open end, which IsQueueable refuses to enter.
    AddNode(number, bit, -1, -1);
    return number;
}

// Up to 255 the character is a bit of the set. Above that the set stays empty and Accepts compares
// the wide character instead.
CQZ_Regexp::Fragment CQZ_Regexp::NewCharNode(int32_t c)
{
    int32_t number = NewNode(c <= 255 ? c : -1);
    if (c > 255)
        Node(number)->SetWideChar(static_cast<uint32_t>(c));
    return {number, number};
}

// Fills the open next1 of the first part with the entry of the second. For "ab" with nodes 1 and
// 2, node 1 leads to 2 and the result is entered at 1 and open at 2.
CQZ_Regexp::Fragment CQZ_Regexp::Concatenate(const Fragment& a, const Fragment& b)
{
    Node(a.exit)->SetNext1(b.entry);
    return {a.entry, b.exit};
}

// The split node is both entry and exit: next2 enters the body, the body returns to the split, and
// the open next1 leads on. Passing straight through gives zero repetitions.
CQZ_Regexp::Fragment CQZ_Regexp::Star(const Fragment& a)
{
    int32_t split = NewNode(kQZ_RegexpEpsilon);
    Node(split)->SetNext2(a.entry);
    Node(a.exit)->SetNext1(split);
    return {split, split};
}

// The body leads to the join rather than back to the split, so it runs at most once. The join
// gives both ways a single open end, as Fragment requires.
CQZ_Regexp::Fragment CQZ_Regexp::Optional(const Fragment& a)
{
    int32_t split = NewNode(kQZ_RegexpEpsilon);
    int32_t join = NewNode(kQZ_RegexpEpsilon);
    Node(split)->SetNext1(join);
    Node(split)->SetNext2(a.entry);
    Node(a.exit)->SetNext1(join);
    return {split, join};
}

// The split enters both branches and the join gathers their ends, leaving one open next1 for
// whatever follows.
CQZ_Regexp::Fragment CQZ_Regexp::Alternative(const Fragment& a, const Fragment& b)
{
    int32_t split = NewNode(kQZ_RegexpEpsilon);
    int32_t join = NewNode(kQZ_RegexpEpsilon);
    Node(split)->SetNext1(a.entry);
    Node(split)->SetNext2(b.entry);
    Node(a.exit)->SetNext1(join);
    Node(b.exit)->SetNext1(join);
    return {split, join};
}

bool CQZ_Regexp::CompileLiteral(const wchar_t* pattern)
{
    // Literal patterns have no prefix names, so those of an earlier pattern are dropped here; the
    // other syntaxes do this in ReadPrefixNames.
    mPrefixNames.RemoveAll();
    return Compile(pattern, &CQZ_Regexp::ParseLiteral, false);
}

bool CQZ_Regexp::CompileWildcard(const wchar_t* pattern)
{
    return Compile(pattern, &CQZ_Regexp::ParseWildcardSequence, true);
}

bool CQZ_Regexp::CompileUNIX(const wchar_t* pattern)
{
    return Compile(pattern, &CQZ_Regexp::ParseUNIXExpression, true);
}

// Shared frame of the three syntaxes, with parse supplying the grammar. Prefix names are read
// first because parsing must start behind them. A null pattern is treated as an empty text.
bool CQZ_Regexp::Compile(const wchar_t* pattern, bool (CQZ_Regexp::*parse)(Fragment&), bool prefixNames)
{
    CQZ_Stream stream;
    stream.OpenText(pattern ? pattern : L"");
    mPattern = &stream;
    if (prefixNames)
        ReadPrefixNames();
    StartCompiling();
    Fragment expression{0, 0};
    bool parsed = (this->*parse)(expression);
    // The stream is local to this call, so the pointer must not outlive it.
    mPattern = nullptr;
    return FinishCompiling(parsed, expression);
}

void CQZ_Regexp::StartCompiling()
{
    ClearStates();
    mNodes.DeleteAll();
    mNextNode = 0;
    // The first node gets number 0 and is reserved: its next1 holds the entry of the expression,
    // and reaching it means a match.
    NewNode(kQZ_RegexpEpsilon);
}

bool CQZ_Regexp::FinishCompiling(bool parsed, const Fragment& expression)
{
    if (!parsed) {
        // Without nodes Reset finds no entry, so after a failed compilation Step answers false.
        mNodes.DeleteAll();
        return false;
    }
    // Closes the last open end on node 0. "ab" thus becomes 0 to 1, 1 to 2 and 2 back to 0; Step
    // stops at node 0 and does not follow it round again.
    Node(expression.exit)->SetNext1(0);
    Node(0)->SetNext1(expression.entry);
    for (TQZ_ScalarArray<int64_t>& queued : mQueued) {
        queued.SetSize(0);
        queued.SetSize(mNodes.GetSize());
    }
    return true;
}

// Takes leading names in angle brackets off the pattern: "<A><B>x" gives A and B and leaves "x". A
// name without its ">" runs to the end of the pattern.
void CQZ_Regexp::ReadPrefixNames()
{
    mPrefixNames.RemoveAll();
    if (!mPattern)
        return;
    while (mPattern->PeekChar() == L'<') {
        mPattern->GetChar();
        CQZ_String name;
        for (int32_t c = mPattern->GetChar(); c != CQZ_Stream::kEnd && c != L'>'; c = mPattern->GetChar())
            name += static_cast<wchar_t>(c);
        mPrefixNames.Add(name);
    }
}

int32_t CQZ_Regexp::ReadPatternChar()
{
    if (mPattern->PeekChar() != L'&')
        return mPattern->GetChar();
    // A known entity written "&name;" stands for its character; any other "&" stands for itself,
    // so that a search for "R&D" or "Q & A" finds that text.
    wchar_t ahead[kLongestEntity + 1];
    // Only peeks, so that an "&" that begins no known entity can still be read as a single
    // character.
    int32_t count = mPattern->PeekChars(ahead, kLongestEntity);
    for (int32_t end = 1; end < count; ++end) {
        if (ahead[end] != L';')
            continue;
        // Only the first ";" is considered. In "&amp;" it is at index 4, so the name is the 3
        // characters from index 1 and 5 characters are consumed.
        int32_t c = end > 1 ? QZ_GetEntityTable()->LookupEntity(CQZ_String(ahead + 1, end - 1)) : -1;
        if (c < 0)
            break;
        mPattern->Read(ahead, end + 1);
        return c;
    }
    return mPattern->GetChar();
}

bool CQZ_Regexp::ParseLiteral(Fragment& result)
{
    // An empty pattern is refused, as there would be no node to form a fragment.
    if (mPattern->PeekChar() == CQZ_Stream::kEnd)
        return false;
    result = NewCharNode(ReadPatternChar());
    while (mPattern->PeekChar() != CQZ_Stream::kEnd)
        result = Concatenate(result, NewCharNode(ReadPatternChar()));
    return true;
}

bool CQZ_Regexp::PatternAhead(wchar_t first, wchar_t second)
{
    wchar_t ahead[2];
    // Nothing is consumed, and the count guards against comparing characters that were not there
    // near the end.
    return mPattern->PeekChars(ahead, 2) == 2 && ahead[0] == first && ahead[1] == second;
}

// Expects the opening "[" to have been read already. Fails if the pattern ends before the closing
// "]", leaving the result unset.
bool CQZ_Regexp::ReadSet(Fragment& result)
{
    int32_t number = NewNode(kQZ_RegexpSetOrTag);
    CQZ_Regexp_S_Node* node = Node(number);
    bool negated = mPattern->PeekChar() == L'^';
    if (negated) {
        mPattern->GetChar();
        // A negated set starts with all 256 characters and its members are then removed.
        // Characters above 255 still have no bit, so even "[^a]" does not accept them.
        for (int32_t c = 0; c <= 255; ++c)
            node->AddChar(c);
    }
    // A "]" first in the set is a member; members are taken as written, without entities or escapes.
    for (bool first = true;; first = false) {
        int32_t c = mPattern->GetChar();
        if (c == CQZ_Stream::kEnd)
            return false;
        if (c == L']' && !first)
            break;
        // A single character is a range of itself. A range written backwards, such as "z-a",
        // changes nothing.
        int32_t last = c;
        if (mPattern->PeekChar() == L'-') {
            mPattern->GetChar();
            last = mPattern->GetChar();
            if (last == CQZ_Stream::kEnd)
                return false;
        }
        // Characters above 255 have no bit: they are never members.
        for (int32_t member = c; member <= last && member <= 255; ++member) {
            if (negated)
                node->RemoveChar(member);
            else
                node->AddChar(member);
        }
    }
    result = {number, number};
    return true;
}

// False means that nothing was consumed, so the caller can try another reading of the same
// characters.
bool CQZ_Regexp::ReadWordEdge(Fragment& result)
{
    if (!PatternAhead(L'\\', L'<') && !PatternAhead(L'\\', L'>'))
        return false;
    mPattern->GetChar();
    int32_t number = NewNode(mPattern->GetChar() == L'<' ? kQZ_RegexpWordStart : kQZ_RegexpWordEnd);
    result = {number, number};
    return true;
}

void CQZ_Regexp::ClearStates()
{
    // The current state lives outside the queue and has to be freed separately.
    delete mCurrent;
    mCurrent = nullptr;
    mStates.Clear();
    mWithinToken = false;
}

void CQZ_Regexp::Reset(bool matchCase, bool afterBlank)
{
    ClearStates();
    mMatchCase = matchCase;
    // Pretending a blank came before makes a first non-blank character count as the start of a
    // word.
    mWordFlags = afterBlank ? kAfterSpace : 0;
    const CQZ_Regexp_S_Node* start = GetNode(0);
    int32_t entry = start ? start->GetNext1() : -1;
    if (!IsQueueable(entry))
        return;
    // The marker goes in before any state, so it comes out only when the states of the first token
    // are used up.
    mStates.PushBackState(NewState(CQZ_Regexp_S_State::kStepMarker));
    mQueued[(mTokenNumber + 1) & 1][entry] = mTokenNumber + 1;
    mCurrent = NewState(entry);
}

// Works through the states at the back of the queue while those for the next token gather at the
// front. A match is seen when node 0 comes up, normally one token after its last character: "ab"
// over a, b, x answers true at x.
bool CQZ_Regexp::Step(const CQZ_Regexp_S_Token& token)
{
    if (!mCurrent)
        return false;
    // After a true answer the same token is continued, so it must not be counted or change the
    // word flags a second time.
    if (!mWithinToken) {
        UpdateWordFlags(token);
        ++mTokenNumber;
    }
    for (;;) {
        CQZ_Regexp_S_State* state = mCurrent;
        int32_t number = state->GetNode();
        if (number == CQZ_Regexp_S_State::kStepMarker) {
            // The marker moves to the front, behind the next token's states. If there are none it
            // comes straight back as the current state, leaving the queue empty, which is what
            // IsDone reports.
            mStates.PushFrontState(state);
            mCurrent = mStates.PopBackState();
            mWithinToken = false;
            return false;
        }
        // Ownership passes to the spare list first, so the state is never held twice; its number
        // was saved because Advance may reuse the object.
        mCurrent = nullptr;
        RecycleState(state);
        if (number == 0) {
            mCurrent = mStates.PopBackState();
            mWithinToken = true;
            return true;
        }
        Advance(*Node(number), token);
        mCurrent = mStates.PopBackState();
    }
}

void CQZ_Regexp::UpdateWordFlags(const CQZ_Regexp_S_Token& token)
{
    // Word starts and ends hold for one token only, while kAfterSpace carries over. A tag leaves
    // it alone, so a tag in the middle of a word does not split it.
    mWordFlags &= static_cast<uint8_t>(~(kWordStarts | kWordEnds));
    if (token.mKind != kQZ_RegexpCharToken)
        return;
    // Only the blank separates words.
    if (token.mChar == L' ') {
        if (!(mWordFlags & kAfterSpace))
            mWordFlags |= kWordEnds;
        mWordFlags |= kAfterSpace;
    } else {
        if (mWordFlags & kAfterSpace)
            mWordFlags |= kWordStarts;
        mWordFlags &= static_cast<uint8_t>(~kAfterSpace);
    }
}

void CQZ_Regexp::Advance(const CQZ_Regexp_S_Node& node, const CQZ_Regexp_S_Token& token)
{
    if (node.HasChar(kQZ_RegexpEpsilon)) {
        // The queue is read from the back, so next1, pushed last, is examined first.
        QueueNow(node.GetNext2());
        QueueNow(node.GetNext1());
    } else if (node.HasChar(kQZ_RegexpWordStart)) {
        // A word edge consumes nothing: its successor is queued for this same token, and the path
        // dies if the flag is missing.
        if (mWordFlags & kWordStarts)
            QueueNow(node.GetNext1());
    } else if (node.HasChar(kQZ_RegexpWordEnd)) {
        if (mWordFlags & kWordEnds)
            QueueNow(node.GetNext1());
    } else if (Accepts(node, token)) {
        QueueNext(node.GetNext1());
    }
}

bool CQZ_Regexp::Accepts(const CQZ_Regexp_S_Node& node, const CQZ_Regexp_S_Token& token) const
{
    if (token.mKind == kQZ_RegexpTagToken)
        return !node.GetText().IsEmpty() && node.GetText().EqualNoCase(token.mTagName);
    if (token.mKind != kQZ_RegexpCharToken)
        return false;
    if (node.HasChar(kQZ_RegexpAnyChar))
        return true;
    uint32_t c = token.mChar;
    // Wide characters are compared exactly, even when case is ignored. Nodes without one hold 0,
    // which no character above 255 equals.
    if (c > 255)
        return node.GetWideChar() == c;
    if (node.HasChar(static_cast<int32_t>(c)))
        return true;
    return !mMatchCase && (node.HasChar(static_cast<int32_t>(FoldLower(c))) ||
                           node.HasChar(static_cast<int32_t>(FoldUpper(c))));
}

// A node made after the compilation has no queue marks and is never entered.
bool CQZ_Regexp::IsQueueable(int32_t node) const
{
    // Both mark arrays are given the same size in FinishCompiling, so checking the first covers
    // the second.
    return node >= 0 && node < mNodes.GetSize() && node < mQueued[0].GetSize();
}

void CQZ_Regexp::QueueNow(int32_t node)
{
    if (!IsQueueable(node))
        return;
    // Parity picks the array: at token 7 the current marks are in array 1 and the next ones in
    // array 0, and at token 8 the roles are swapped. States carried over are therefore already
    // marked when their token comes.
    int64_t& queued = mQueued[mTokenNumber & 1][node];
    if (queued == mTokenNumber)
        return;
    queued = mTokenNumber;
    mStates.PushBackState(NewState(node));
}

void CQZ_Regexp::QueueNext(int32_t node)
{
    if (!IsQueueable(node))
        return;
    int64_t& queued = mQueued[(mTokenNumber + 1) & 1][node];
    if (queued == mTokenNumber + 1)
        return;
    queued = mTokenNumber + 1;
    // The front lies beyond the step marker, so this state is not examined before the next token.
    mStates.PushFrontState(NewState(node));
}

CQZ_Regexp_S_State* CQZ_Regexp::NewState(int32_t node)
{
    int32_t spare = mSpareStates.GetSize();
    if (spare == 0)
        return new CQZ_Regexp_S_State(node);
    // Taking the last spare means no other element has to move.
    CQZ_Regexp_S_State* state = mSpareStates.GetAt(spare - 1);
    mSpareStates.RemoveAt(spare - 1);
    state->SetNode(node);
    return state;
}

// The state must already be out of the queue and out of mCurrent, since the spare list takes it
// over.
void CQZ_Regexp::RecycleState(CQZ_Regexp_S_State* state)
{
    mSpareStates.Add(state);
}
