// CQZ_NavigationContext: moves a caret position through a shown document by characters, words, lines and brackets.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_Object.h"

class CQZ_Content;
class CQZ_Content_S_Paragraph;
class CQZ_HTMLDocument;
class CQZ_VLine;
class CQZ_VView;

// Made on the stack for one caret command: the view sets the path (and the goal x for a vertical
// move), calls one move and reads back the path and the caret x. Inside a paragraph the path's last
// index is a character position 0..n, n being the paragraph's end. A path of one index (the
// document's top-level list) has no container: moves from there fail, and walks stop at the top.
// A failed step or line move may leave the path partly walked; the word moves put it back.
// Calls to the view sit in QZ_NavigationContext_C_View.cpp. Edits nothing.
class CQZ_NavigationContext : public CQZ_Exportable
{
public:
    CQZ_NavigationContext(CQZ_VView* view, const CQZ_IntArray& path);

    void SetPath(const CQZ_IntArray& path);
    const CQZ_IntArray& GetPath() const { return mPath; }
    void SetView(CQZ_VView* view) { moView = view; }
    CQZ_HTMLDocument* GetDocument() const;
    float GetGoalX() const { return mGoalX; }
    void SetGoalX(float x) { mGoalX = x; }
    float GetCaretX() const { return mCaretX; }

    // Looks the container up from the path; false when the path names nothing.
    bool Resolve();
    bool IsInParagraph();
    // The character at the position; 0 outside a paragraph, which matches no bracket or quote.
    int32_t GetCharacter();
    static bool IsWordCharacter(int32_t character);

    bool StepForward();
    bool StepBackward();
    // Up to count steps; true when at least one was made.
    bool MoveForward(int32_t count);
    bool MoveBackward(int32_t count);
    // Forward: to the first character after the word. Backward: to the word's first character,
    // false with a separator just before the caret. Both restore the path on failure.
    bool MoveWordForward();
    bool MoveWordBackward();
    // One line at the goal x; the count is not used.
    bool MoveLineUp(int32_t count);
    bool MoveLineDown(int32_t count);
    bool MoveToLineStart();
    bool MoveToLineEnd();
    bool MoveToParagraphStart();
    bool ComputeCaretX();
    // From an opening character to its match; true without moving from any other character.
    bool FindMatchingForward(int32_t closing, int32_t opening);
    bool FindMatchingBackward(int32_t closing, int32_t opening);
    // Within the paragraph: to just after the quote that pairs with the one at or before the caret.
    bool FindMatchingQuote(int32_t quote);

private:
    using Step = bool (CQZ_NavigationContext::*)();

    bool EnsureResolved() { return mResolved || Resolve(); }
    CQZ_Content_S_Paragraph* GetParagraph();
    // The current element's children (none without one).
    int32_t GetChildCountOfContainer();
    CQZ_Content* GetChildOfContainer(int32_t index);
    // Drops the last index; the container becomes its parent.
    void GoUp();
    bool AdvanceToNextParagraph();
    bool RetreatToPreviousParagraph();
    bool DescendFirst();
    bool StepOut();
    bool NextIndex();
    bool PreviousIndex();
    bool FindMatching(int32_t closing, int32_t opening, Step step);
    bool MoveLine(bool down);
    // To the line's first character, or its last (first + length - 1).
    bool MoveWithinLine(bool toEnd);
    // The line that holds the position and its x origin in view coordinates (the view's lookup).
    CQZ_VLine* FindLine(float& xOrigin) const;

    CQZ_IntArray mPath;
    CQZ_Content* moElement = nullptr;
    // The current element was looked up from the path.
    bool mResolved = false;
    CQZ_VView* moView;
    float mGoalX = 0.0f;
    float mCaretX = 0.0f;
};
