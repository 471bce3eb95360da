// CQZ_ContentWalker: walks the content tree as a stream of tokens, both ways, for find and replace and for counting.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_ContentToken.h"
#include "QZ_IntArray.h"
#include "QZ_TextBuffer.h"

class CQZ_Content;
class CQZ_Content_S_Paragraph;

// The top-level list a walk runs over (the document's chapters): the walker, not a content object,
// steps from one top-level object to the next.
class CQZ_ContentWalkerRoots
{
public:
    virtual ~CQZ_ContentWalkerRoots() = default;
    virtual int32_t GetRootCount() const = 0;
    virtual CQZ_Content* GetRootAt(int32_t index) const = 0;
};

// The position is a content path between two tokens, the same whichever way the walk reached it:
// before a block's start tag it is the block's own path, after the start tag the path of its first
// child (index 0), in a paragraph the character index. The current object is the container whose
// walk step gives the next token (null for the top-level list). Each content kind's WalkStep gives
// exactly one token and moves the position over it.
class CQZ_ContentWalker
{
public:
    enum State : int32_t
    {
        kEntering = 0, // the current object's first tag in the walk direction comes next
        kInside = 1,   // the position's last index is inside the current object
    };

    void SetRoots(const CQZ_ContentWalkerRoots* roots) { moRoots = roots; }
    // The range bounds the walk: a token whose far side lies outside it ends the walk. An empty
    // range bounds nothing.
    void SetRange(const CQZ_ContentRange& range) { mRange = range; }
    const CQZ_ContentRange& GetRange() const { return mRange; }
    bool IsBackward() const { return mBackward; }
    void SetBackward(bool backward) { mBackward = backward; }

    // Begins at a position; false when the path leads nowhere.
    bool Start(const CQZ_IntArray& position);
    // Begins at the range's start, or its end when backward.
    bool Start();
    // The next token in the walk direction; false at the end of the range or of the content.
    bool NextToken();
    const CQZ_ContentToken& GetToken() const { return mToken; }
    const CQZ_IntArray& GetPosition() const { return mPath; }
    bool HasEnded() const { return mEnded; }
    // The characters a forward walk inside a paragraph has ahead of it before the paragraph's end,
    // the range's end or the gap of the paragraph's buffer, so that a search can pass over a run it
    // need not step; an empty run when there are none. They include inline elements' anchor characters, which are not to be passed.
    CQZ_TextRun GetCharactersAhead() const;
    // The same behind a backward walk: the characters from the paragraph's start, the range's start
    // or the buffer's gap up to the position, the nearest last.
    CQZ_TextRun GetCharactersBehind() const;
    // Passes over that many of them in the walk's direction; the token is then the last one passed.
    void PassCharacters(int32_t count);

    // For the content kinds' walk steps.
    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    CQZ_Content* GetCurrent() const { return moCurrent; }
    void SetCurrent(CQZ_Content* content) { moCurrent = content; }
    CQZ_IntArray& GetPath() { return mPath; }
    CQZ_ContentToken& GetTokenToSet() { return mToken; }
    // The name a tag token of the object carries: its tag's, or "???" without a tag object.
    static const CQZ_String& TagNameOf(const CQZ_Content& content);
    // Entering an element with that many places inside: the tag met first (its end tag going
    // backward), and the position at the near end of its inside.
    void EnterElement(const CQZ_Content& element, int32_t places);
    // Document order of two positions: a path before its own extensions.
    static bool IsBefore(const CQZ_IntArray& a, const CQZ_IntArray& b);

private:
    bool StepRoots();
    bool IsInRange() const;
    int32_t GetRoomBeforeRangeEnd() const;
    int32_t GetRoomAfterRangeStart() const;
    const CQZ_Content_S_Paragraph* GetParagraphInside() const;

    const CQZ_ContentWalkerRoots* moRoots = nullptr;
    CQZ_ContentRange mRange;
    bool mBackward = false;
    bool mEnded = true;
    int32_t mState = kInside;
    CQZ_Content* moCurrent = nullptr;
    CQZ_ContentToken mToken;
    CQZ_IntArray mPath;
};
