// CQZ_Regexp: the find pattern compiled into a small automaton that is stepped over content tokens.
//
// CQZ_Regexp steps an automaton over content tokens and queues each node at most once per token (marks for this
// token and the next), so one step costs at most the size of the pattern and empty-match loops such as (a*)* end.
// Characters above 255 have no bit in a node's set. Find passes Reset(matchCase, afterBlank) so that a restart
// inside a word does not match \<.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_PointerQueue.h"
#include "QZ_ScalarArray.h"
#include "QZ_String.h"
#include "QZ_StringArray.h"

class CQZ_Stream;

// Bits of a node's set beyond the 256 characters.
enum : int32_t {
    kQZ_RegexpEpsilon = 256,
    kQZ_RegexpAnyChar = 257,
    kQZ_RegexpWordStart = 258,
    kQZ_RegexpWordEnd = 259,
    kQZ_RegexpSetOrTag = 260,
    kQZ_RegexpBitCount = 264
};

// Token kinds fed to CQZ_Regexp::Step.
enum : int32_t { kQZ_RegexpCharToken = 1, kQZ_RegexpTagToken = 2 };

// One token of the searched content: a character or an element's tag.
struct CQZ_Regexp_S_Token
{
    int32_t mKind;
    uint32_t mChar;
    CQZ_String mTagName;
};

// One node of the automaton: its set of accepted characters and kind bits, and up to two successors.
class CQZ_Regexp_S_Node : public CQZ_Exportable
{
public:
    CQZ_Regexp_S_Node();
    ~CQZ_Regexp_S_Node() override;

    bool HasChar(int32_t bit) const;
    void AddChar(int32_t bit);
    void RemoveChar(int32_t bit);
    void SetText(const CQZ_String& text) { mText = text; }
    const CQZ_String& GetText() const { return mText; }
    // A pattern character above 255 has no bit in the set; the node holds it here instead.
    void SetWideChar(uint32_t c) { mWideChar = c; }
    uint32_t GetWideChar() const { return mWideChar; }
    int32_t GetNext1() const { return mNext1; }
    int32_t GetNext2() const { return mNext2; }
    void SetNext1(int32_t next) { mNext1 = next; }
    void SetNext2(int32_t next) { mNext2 = next; }

private:
    int32_t mNext1 = -1;
    int32_t mNext2 = -1;
    CQZ_String mText;
    uint32_t mWideChar = 0;
    uint32_t mBits[(kQZ_RegexpBitCount + 31) / 32] = {};
};

// An active state: a node number, or the step marker between this token's states and the next's.
class CQZ_Regexp_S_State : public CQZ_Exportable
{
public:
    static const int32_t kStepMarker = -1;

    explicit CQZ_Regexp_S_State(int32_t node) : mNode(node) {}
    ~CQZ_Regexp_S_State() override;

    int32_t GetNode() const { return mNode; }
    void SetNode(int32_t node) { mNode = node; }

private:
    int32_t mNode;
};

// The owning double-ended queue of active states.
class CQZ_Regexp_S_StateQueue : public CQZ_PointerQueue
{
public:
    CQZ_Regexp_S_StateQueue() : CQZ_PointerQueue(true) {}
    ~CQZ_Regexp_S_StateQueue() override;

    void PushBackState(CQZ_Regexp_S_State* state) { PushBack(TQZ_ObjectArray<CQZ_Regexp_S_State>::AsElement(state)); }
    void PushFrontState(CQZ_Regexp_S_State* state) { PushFront(TQZ_ObjectArray<CQZ_Regexp_S_State>::AsElement(state)); }
    CQZ_Regexp_S_State* PopBackState();
};

// Compiles a pattern in the literal, wildcard or UNIX syntax; Reset and Step then match it token by token.
// A node is queued at most once per token, so each step costs at most the size of the automaton.
class CQZ_Regexp : public CQZ_Exportable
{
public:
    CQZ_Regexp();
    ~CQZ_Regexp() override;
    CQZ_Regexp(const CQZ_Regexp&) = delete;
    CQZ_Regexp& operator=(const CQZ_Regexp&) = delete;

    bool CompileLiteral(const wchar_t* pattern);
    bool CompileWildcard(const wchar_t* pattern);
    bool CompileUNIX(const wchar_t* pattern);

    // Starts matching anew. A start inside a word passes afterBlank false, so that a word-start test
    // does not take the middle of a word for its beginning.
    void Reset(bool matchCase, bool afterBlank = true);
    // True when an accepting state was reached; call again with the same token to go on with the rest.
    bool Step(const CQZ_Regexp_S_Token& token);
    bool IsDone() const { return mStates.IsEmpty(); }

    // The one-pass search: each active state carries the number of the token its match began at,
    // and of two states that meet in one node the one with the preferred start (the earlier, or
    // the later when preferLater) goes on. Tokens are numbered from 0 at StartSearch; afterBlank
    // false starts inside a word.
    void StartSearch(bool matchCase, bool preferLater, bool afterBlank = true);
    // Feeds the next token; with seed a match may also begin at it. Answers the preferred start
    // among the matches that end just before this token and cover at least one token, or -1.
    int64_t StepSearch(const CQZ_Regexp_S_Token& token, bool seed);
    // Feeds a step that no item accepts (the range's end, or a token the search may not enter):
    // it completes what ended before it and leaves no state.
    int64_t StepSearchEnd();
    // Drops the states whose start is less preferred than the given one.
    void DropStartsAfter(int64_t start);
    bool HasSearchStates() const { return mSearchCount > 0; }
    // Whether a match may begin at the character: with no search state left, one outside this set,
    // even seeded, leaves no state and completes nothing, so a run of them can be passed at once.
    bool CanStartWith(uint32_t c) const
    {
        return c > 255 ? mStartsAboveLatin : (mStartChars[c / 32] & (1u << (c % 32))) != 0;
    }
    // Passes over that many characters none of which can start a match, with no state active;
    // lastWasBlank says whether the last of them was a blank.
    void PassIdle(int64_t count, bool lastWasBlank);

    CQZ_Regexp_S_Node* AddNode(int32_t number, int32_t bit, int32_t next1, int32_t next2);
    void ReadPrefixNames();
    const CQZ_StringArray& GetPrefixNames() const { return mPrefixNames; }
    int32_t GetNodeCount() const { return mNodes.GetSize(); }
    const CQZ_Regexp_S_Node* GetNode(int32_t number) const;

private:
    // Word flags of the matcher.
    static constexpr uint8_t kWordStarts = 0x01;
    static constexpr uint8_t kWordEnds = 0x02;
    static constexpr uint8_t kAfterSpace = 0x04;

    // A part of the automaton: where it is entered, and the node whose next1 is still open.
    struct Fragment
    {
        int32_t entry;
        int32_t exit;
    };

    CQZ_Regexp_S_Node* Node(int32_t number);
    bool Compile(const wchar_t* pattern, bool (CQZ_Regexp::*parse)(Fragment&), bool prefixNames);
    void StartCompiling();
    bool FinishCompiling(bool parsed, const Fragment& expression);
    int32_t NewNode(int32_t bit);
    Fragment NewCharNode(int32_t c);
    Fragment Concatenate(const Fragment& a, const Fragment& b);
    Fragment Star(const Fragment& a);
    Fragment Optional(const Fragment& a);
    Fragment Alternative(const Fragment& a, const Fragment& b);
    int32_t ReadPatternChar();
    bool PatternAhead(wchar_t first, wchar_t second);
    bool ReadSet(Fragment& result);
    bool ReadWordEdge(Fragment& result);

    bool ParseLiteral(Fragment& result);
    bool ParseWildcardSequence(Fragment& result);
    bool ParseWildcardItem(Fragment& result);
    bool ParseWildcardAtom(Fragment& result);
    bool ParseUNIXExpression(Fragment& result);
    bool ParseUNIXSequence(Fragment& result);
    bool ParseUNIXItem(Fragment& result);
    bool ParseUNIXAtom(Fragment& result);
    bool ParseUNIXTag(Fragment& result);
    bool ParseUNIXGroup(Fragment& result);

    void UpdateWordFlags(const CQZ_Regexp_S_Token& token);
    void Advance(const CQZ_Regexp_S_Node& node, const CQZ_Regexp_S_Token& token);
    bool Accepts(const CQZ_Regexp_S_Node& node, const CQZ_Regexp_S_Token& token) const;
    bool IsQueueable(int32_t node) const;
    void QueueNow(int32_t node);
    void QueueNext(int32_t node);
    CQZ_Regexp_S_State* NewState(int32_t node);
    void RecycleState(CQZ_Regexp_S_State* state);
    void ClearStates();

    TQZ_ObjectArray<CQZ_Regexp_S_Node> mNodes;
    CQZ_Regexp_S_StateQueue mStates;
    uint8_t mWordFlags;
    int32_t mNextNode;
    CQZ_Stream* mPattern;
    CQZ_Regexp_S_State* mCurrent;
    CQZ_StringArray mPrefixNames;
    bool mMatchCase;
    // The states of the current token are not all examined yet: the next Step continues them.
    bool mWithinToken;
    // Per node, the token number for which it was last queued: one array for the current token's
    // states, the other for the next token's, swapping roles at every token.
    int64_t mTokenNumber;
    TQZ_ScalarArray<int64_t> mQueued[2];
    // Examined states wait here to be used again, so that a step allocates nothing.
    TQZ_ObjectArray<CQZ_Regexp_S_State> mSpareStates;

    // The one-pass search's states in order of preference, node and start side by side, and those
    // of the next token being gathered. A node is in a list at most once, so the arrays are sized
    // to the automaton once and the counts say how much is used.
    void CloseOver(int32_t node, int64_t start, TQZ_ScalarArray<int64_t>& marks, const CQZ_Regexp_S_Token& token);
    void ReadStartChars();
    void AddSearchState(int32_t node, int64_t start);
    bool IsPreferred(int64_t start, int64_t other) const { return mPreferLater ? start > other : start < other; }
    bool mPreferLater = false;
    int64_t mSearchToken = 0;
    int64_t mCompletedStart = -1;
    int32_t mSearchCount = 0;
    int32_t mNextCount = 0;
    int32_t mStackCount = 0;
    TQZ_ScalarArray<int32_t> mSearchNodes;
    TQZ_ScalarArray<int64_t> mSearchStarts;
    TQZ_ScalarArray<int32_t> mNextNodes;
    TQZ_ScalarArray<int64_t> mNextStarts;
    // Per node, the token at which it was last reached: by the states carried over, by the state
    // seeded at this token (whose marks must not hide a completion of an older state), and as a
    // state of the next token.
    TQZ_ScalarArray<int64_t> mCarriedMarks;
    TQZ_ScalarArray<int64_t> mSeedMarks;
    TQZ_ScalarArray<int64_t> mNextMarks;
    TQZ_ScalarArray<int32_t> mClosureStack;
    // The characters some item reached from the start accepts, word edges taken as passable.
    uint32_t mStartChars[8] = {};
    bool mStartsAboveLatin = true;
};
