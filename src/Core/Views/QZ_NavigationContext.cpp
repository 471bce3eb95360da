// CQZ_NavigationContext: steps through the content tree in document order, word, line and bracket moves.
#include "QZ_NavigationContext.h"

#include <algorithm>
#include <iterator>

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VLine.h"

namespace {

// Every other character belongs to a word: an embedded object, tab, line feed, carriage return,
// blank, '"', '&', '(', ')', '+', ',', '-', '.', ':', ';', '=', '@', '[', ']', no-break space, en
// and em dashes.
constexpr int32_t kSeparators[] = {1, 9, 10, 13, 32, 34, 38, 40, 41, 43, 44, 45, 46, 58, 59, 61, 64, 91, 93, 160, 8211, 8212};

} // namespace

// Nothing is looked up here; the first call that needs the element resolves the path.
CQZ_NavigationContext::CQZ_NavigationContext(CQZ_VView* view, const CQZ_IntArray& path) : mPath(path), moView(view)
{
}

// Forgets the element found for the old path, so the next query looks it up again. The goal x and
// caret x stay as they were.
void CQZ_NavigationContext::SetPath(const CQZ_IntArray& path)
{
    mPath = path;
    moElement = nullptr;
    mResolved = false;
}

bool CQZ_NavigationContext::Resolve()
{
    moElement = nullptr;
    mResolved = false;
    // A path of one index lies in the document's top-level list, which is no container to walk.
    CQZ_HTMLDocument* document = GetDocument();
    if (mPath.GetSize() < 2 || !document)
        return false;
    // All indices but the last name the container, and the last is a position in it: {0, 3, 5} is
    // position 5 in the element at {0, 3}.
    CQZ_IntArray containerPath(mPath);
    containerPath.Truncate(mPath.GetSize() - 1);
    CQZ_ContentPathCursor cursor(containerPath);
    moElement = document->FindContentAtPath(cursor);
    if (!moElement)
        return false;
    // Must be set before StepForward below, which would otherwise enter Resolve again through
    // EnsureResolved.
    mResolved = true;
    // One beyond a paragraph's end stands for the start of the next one, when there is one.
    if (moElement && moElement->IsParagraph() && mPath.GetLast() == moElement->GetChildCount()) {
        mPath[mPath.GetSize() - 1] -= 1;
        const CQZ_IntArray lowered(mPath);
        CQZ_Content* paragraph = moElement;
        // A failing step may already have shortened the path and changed the element, so the path,
        // the element and the flag are all put back to the lowered position.
        if (!StepForward()) {
            mPath = lowered;
            moElement = paragraph;
            mResolved = true;
        }
    }
    return true;
}

bool CQZ_NavigationContext::IsInParagraph()
{
    return EnsureResolved() && moElement && moElement->IsParagraph();
}

CQZ_Content_S_Paragraph* CQZ_NavigationContext::GetParagraph()
{
    return IsInParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(moElement) : nullptr;
}

int32_t CQZ_NavigationContext::GetCharacter()
{
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    return paragraph ? paragraph->GetCharAt(mPath.GetLast()) : 0;
}

// Zero counts as a word character, and GetCharacter gives 0 outside a paragraph, so the word loops
// test IsInParagraph first.
bool CQZ_NavigationContext::IsWordCharacter(int32_t character)
{
    return std::find(std::begin(kSeparators), std::end(kSeparators), character) == std::end(kSeparators);
}

int32_t CQZ_NavigationContext::GetChildCountOfContainer()
{
    return moElement ? moElement->GetChildCount() : 0;
}

CQZ_Content* CQZ_NavigationContext::GetChildOfContainer(int32_t index)
{
    return moElement ? moElement->GetChildAt(index) : nullptr;
}

// The path then ends with the index of the element just left. With one index remaining there is no
// container and the element becomes null; with more, the current element must not be null, as its
// parent is read.
void CQZ_NavigationContext::GoUp()
{
    mPath.Truncate(mPath.GetSize() - 1);
    moElement = mPath.GetSize() > 1 ? moElement->GetParent() : nullptr;
}

// ---- Steps ----

bool CQZ_NavigationContext::StepForward()
{
    // Comes before the test of mResolved because this call does the resolving.
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!mResolved)
        return false;
    if (!paragraph)
        return DescendFirst();
    // At the end of a paragraph with 7 characters, {0, 3, 7} is cut to {0, 3}, the search finds
    // the next paragraph, say {0, 4}, and the appended 0 gives {0, 4, 0}.
    if (mPath.GetLast() >= paragraph->GetCharacterCount()) {
        GoUp();
        if (!AdvanceToNextParagraph())
            return false;
        mPath.Append(0);
    } else {
        mPath[mPath.GetSize() - 1] += 1;
    }
    // The answer is that of the caret lookup: it can be false for a place without a line although
    // the path has moved. MoveLine allows for this.
    return ComputeCaretX();
}

bool CQZ_NavigationContext::StepBackward()
{
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!mResolved)
        return false;
    // Between elements a step back only leaves the container, while a step forward enters the
    // child at the index.
    if (!paragraph)
        return StepOut();
    if (mPath.GetLast() <= 0) {
        GoUp();
        if (!RetreatToPreviousParagraph())
            return false;
        // The cast holds because the search returns true only with a paragraph as the current
        // element.
        mPath.Append(static_cast<CQZ_Content_S_Paragraph*>(moElement)->GetCharacterCount());
    } else {
        mPath[mPath.GetSize() - 1] -= 1;
    }
    return ComputeCaretX();
}

bool CQZ_NavigationContext::MoveForward(int32_t count)
{
    int32_t made = 0;
    while (made < count && StepForward())
        ++made;
    return made > 0;
}

bool CQZ_NavigationContext::MoveBackward(int32_t count)
{
    int32_t made = 0;
    while (made < count && StepBackward())
        ++made;
    return made > 0;
}

// The path ends with the index of the element just left, in the current element.
bool CQZ_NavigationContext::AdvanceToNextParagraph()
{
    for (;;) {
        // Drops the placeholder index added on entry, so that the path names the paragraph itself
        // and the caller can append a position.
        if (moElement && moElement->IsParagraph()) {
            mPath.Truncate(mPath.GetSize() - 1);
            return true;
        }
        const int32_t next = mPath.GetLast() + 1;
        if (next < GetChildCountOfContainer()) {
            mPath[mPath.GetSize() - 1] = next;
            moElement = GetChildOfContainer(next);
            if (!moElement)
                return false;
            // Makes the next round start at child 0. An element without children fails the count
            // test at once and is left again.
            mPath.Append(-1);
        } else if (mPath.GetSize() > 1) {
            // The path now ends with the index of the exhausted container, so the search goes on
            // with its next sibling.
            GoUp();
        } else {
            return false;
        }
    }
}

bool CQZ_NavigationContext::RetreatToPreviousParagraph()
{
    for (;;) {
        if (moElement && moElement->IsParagraph()) {
            mPath.Truncate(mPath.GetSize() - 1);
            return true;
        }
        const int32_t previous = mPath.GetLast() - 1;
        if (previous >= 0) {
            mPath[mPath.GetSize() - 1] = previous;
            moElement = GetChildOfContainer(previous);
            if (!moElement)
                return false;
            // One past the last child, so the next round starts at the last one. With no children,
            // the previous index is -1 and the walk goes up.
            mPath.Append(moElement->GetChildCount());
        } else if (mPath.GetSize() > 1) {
            GoUp();
        } else {
            return false;
        }
    }
}

// Goes one level down to the child's first position: {0, 2} becomes {0, 2, 0}. The caret x is not
// computed.
bool CQZ_NavigationContext::DescendFirst()
{
    const int32_t index = mPath.GetLast();
    if (index < 0 || index >= GetChildCountOfContainer())
        return false;
    CQZ_Content* child = GetChildOfContainer(index);
    if (!child)
        return false;
    moElement = child;
    mPath.Append(0);
    return true;
}

bool CQZ_NavigationContext::StepOut()
{
    if (mPath.GetSize() < 2)
        return false;
    GoUp();
    return true;
}

bool CQZ_NavigationContext::NextIndex()
{
    // Past the last child the position leaves the container and moves beyond it: with 3 children,
    // {0, 4, 2} becomes {0, 5}.
    if (mPath.GetLast() + 1 >= GetChildCountOfContainer()) {
        if (!StepOut())
            return false;
    }
    mPath[mPath.GetSize() - 1] += 1;
    return true;
}

bool CQZ_NavigationContext::PreviousIndex()
{
    // Unlike NextIndex, leaving the container is the whole move: {0, 4, 0} becomes {0, 4}, the
    // place before that container.
    if (mPath.GetLast() <= 0)
        return StepOut();
    mPath[mPath.GetSize() - 1] -= 1;
    return true;
}

// ---- Words ----

bool CQZ_NavigationContext::MoveWordBackward()
{
    const CQZ_IntArray start(mPath);
    // Steps first because GetCharacter reads the character after the caret, and the one before it
    // decides.
    if (!StepBackward() || !IsInParagraph() || !IsWordCharacter(GetCharacter())) {
        SetPath(start);
        return false;
    }
    CQZ_IntArray wordStart(mPath);
    while (IsInParagraph() && IsWordCharacter(GetCharacter())) {
        // Keeps the last place that was still in the word, since the loop ends one step too far.
        // In "ab cd" from 5 it records 4 and 3, stops at the blank at 2 and goes back to 3.
        wordStart = mPath;
        if (!StepBackward())
            break;
    }
    SetPath(wordStart);
    ComputeCaretX();
    return true;
}

bool CQZ_NavigationContext::MoveWordForward()
{
    const CQZ_IntArray start(mPath);
    CQZ_IntArray reached(mPath);
    bool moved = false;
    while (IsInParagraph() && IsWordCharacter(GetCharacter())) {
        if (!StepForward()) {
            // The failed step may have left the path partly walked, so the last good place is
            // restored.
            SetPath(reached);
            break;
        }
        reached = mPath;
        moved = true;
    }
    if (!moved) {
        SetPath(start);
        return false;
    }
    ComputeCaretX();
    return true;
}

// ---- Lines ----

bool CQZ_NavigationContext::MoveLineUp(int32_t)
{
    return MoveLine(false);
}

bool CQZ_NavigationContext::MoveLineDown(int32_t)
{
    return MoveLine(true);
}

// From the line's first character back, or from its last one forward, step by step until a place
// on another line (the paragraph's end stands on its last line; content without lines, such as an
// empty paragraph in a cell, is passed over), then to the goal x on that line. At the document's
// edge the caret stays where it was. Outside a paragraph the last index moves instead.
bool CQZ_NavigationContext::MoveLine(bool down)
{
    if (!EnsureResolved())
        return false;
    if (!IsInParagraph())
        return down ? NextIndex() : PreviousIndex();
    float origin = 0.0f;
    const CQZ_VLine* start = FindLine(origin);
    if (!start)
        return false;
    const CQZ_IntArray from(mPath);
    // Jumps to the line's edge so that the first step can leave it: for a line with first 10 and
    // length 20, 29 going down and 10 going up.
    mPath[mPath.GetSize() - 1] = down ? start->GetFirst() + start->GetLength() - 1 : start->GetFirst();
    CQZ_VLine* line = nullptr;
    while (!line || line == start) {
        const CQZ_IntArray before(mPath);
        // A step is also false when it reaches a place without a line, so only an unchanged path
        // means the document's edge.
        if (!(down ? StepForward() : StepBackward()) && mPath.IsEqual(before)) {
            SetPath(from);
            return false;
        }
        line = FindLine(origin);
    }
    // The goal x is in view coordinates and the line counts from its own origin: goal 250 with
    // origin 100 asks for 150.
    mPath[mPath.GetSize() - 1] = line->GetIndexAtX(mGoalX - origin);
    return true;
}

bool CQZ_NavigationContext::MoveToLineStart()
{
    return MoveWithinLine(false);
}

bool CQZ_NavigationContext::MoveToLineEnd()
{
    return MoveWithinLine(true);
}

bool CQZ_NavigationContext::MoveWithinLine(bool toEnd)
{
    float origin = 0.0f;
    CQZ_VLine* line = FindLine(origin);
    if (!line)
        return false;
    mPath[mPath.GetSize() - 1] = toEnd ? line->GetFirst() + line->GetLength() - 1 : line->GetFirst();
    return ComputeCaretX();
}

bool CQZ_NavigationContext::MoveToParagraphStart()
{
    if (!IsInParagraph() || mPath.GetLast() == 0)
        return false;
    mPath[mPath.GetSize() - 1] = 0;
    return true;
}

// Only paragraph text is laid out in lines: a position between elements has none, and looking for it
// would visit every page.
bool CQZ_NavigationContext::ComputeCaretX()
{
    if (!IsInParagraph())
        return false;
    float origin = 0.0f;
    const CQZ_VLine* line = FindLine(origin);
    if (!line)
        return false;
    mCaretX = line->GetXOfIndex(mPath.GetLast()) + origin;
    return true;
}

// ---- Brackets and quotes ----

bool CQZ_NavigationContext::FindMatching(int32_t closing, int32_t opening, Step step)
{
    // The walk ends when the depth is back at zero. From the first character of "(a(b)c)" forward,
    // the depth runs 1, 1, 2, 2, 1, 1, 0 and stops at index 6. Starting on the closing character
    // takes it to -1 first, and zero still marks the match.
    if (!EnsureResolved())
        return false;
    int32_t depth = 0;
    for (;;) {
        const int32_t character = GetCharacter();
        if (character == opening)
            ++depth;
        else if (character == closing)
            --depth;
        if (depth == 0)
            return true;
        if (!(this->*step)())
            return false;
    }
}

bool CQZ_NavigationContext::FindMatchingForward(int32_t closing, int32_t opening)
{
    return FindMatching(closing, opening, &CQZ_NavigationContext::StepForward);
}

bool CQZ_NavigationContext::FindMatchingBackward(int32_t closing, int32_t opening)
{
    return FindMatching(closing, opening, &CQZ_NavigationContext::StepBackward);
}

bool CQZ_NavigationContext::FindMatchingQuote(int32_t quote)
{
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!paragraph)
        return false;
    const int32_t end = paragraph->GetCharacterCount();
    int32_t count = 0;
    // The caret may stand at the paragraph's end, where there is no character to read, hence the
    // second bound.
    for (int32_t i = 0; i <= mPath.GetLast() && i < end; ++i)
        count += paragraph->GetCharAt(i) == quote;
    if (count == 0)
        return false;
    // An odd count: the quote at or before the caret opens a pair.
    const int32_t target = count % 2 ? count + 1 : count - 1;
    // With quotes at 1 and 4, a caret at 2 counts one, looks for the second and lands on 5; a
    // caret at 5 counts two, looks for the first and lands on 2.
    int32_t seen = 0;
    for (int32_t i = 0; i < end; ++i) {
        if (paragraph->GetCharAt(i) == quote && ++seen == target) {
            mPath[mPath.GetSize() - 1] = i + 1;
            return true;
        }
    }
    // An opening quote without a partner ends here, with the path unmoved.
    return false;
}
