// CQZ_ContentWalker: starting at a position, stepping over the top-level list, and the range bound.
#include "QZ_ContentWalker.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"

namespace {

// How many positions an object offers inside it: characters of a paragraph, children of others.
int32_t InnerCount(CQZ_Content& content)
{
    if (content.IsParagraph())
        return static_cast<CQZ_Content_S_Paragraph&>(content).GetCharacterCount();
    return content.GetChildCount();
}

} // namespace

const CQZ_String& CQZ_ContentWalker::TagNameOf(const CQZ_Content& content)
{
    return content.GetTokenTagName();
}

void CQZ_ContentWalker::EnterElement(const CQZ_Content& element, int32_t places)
{
    if (mBackward)
        mToken.SetEndTag(TagNameOf(element));
    else
        mToken.SetStartTag(TagNameOf(element));
    mPath.Append(mBackward ? places : 0);
    mState = kInside;
}

bool CQZ_ContentWalker::IsBefore(const CQZ_IntArray& a, const CQZ_IntArray& b)
{
    const CQZ_IntArray::Comparison order = a.Compare(b);
    return order == CQZ_IntArray::kBefore || (order == CQZ_IntArray::kPrefix && a.GetSize() < b.GetSize());
}

bool CQZ_ContentWalker::Start()
{
    return Start(mBackward ? mRange.GetEnd() : mRange.GetStart());
}

// The position's last index lies inside the object the rest of the path leads to, so the walk
// begins inside that object; only blocks and paragraphs hold positions.
bool CQZ_ContentWalker::Start(const CQZ_IntArray& position)
{
    mEnded = true;
    mToken = CQZ_ContentToken();
    if (!moRoots || position.IsEmpty())
        return false;
    CQZ_Content* container = nullptr;
    int32_t count = moRoots->GetRootCount();
    for (int32_t depth = 0;; ++depth) {
        const int32_t index = position[depth];
        if (index < 0 || index > count)
            return false;
        if (depth == position.GetSize() - 1)
            break;
        if (index == count)
            return false;
        container = container ? container->GetChildAt(index) : moRoots->GetRootAt(index);
        if (!container || !(container->IsBlock() || container->IsParagraph()))
            return false;
        count = InnerCount(*container);
    }
    mPath = position;
    moCurrent = container;
    mState = kInside;
    mEnded = false;
    return true;
}

bool CQZ_ContentWalker::NextToken()
{
    if (mEnded)
        return false;
    const bool stepped = moCurrent ? moCurrent->WalkStep(*this) : StepRoots();
    if (stepped && IsInRange())
        return true;
    mEnded = true;
    return false;
}

// The top-level list as the container of the top-level objects.
bool CQZ_ContentWalker::StepRoots()
{
    if (mPath.GetSize() != 1)
        return false;
    const int32_t index = mPath[0];
    const int32_t next = mBackward ? index - 1 : index;
    if (next < 0 || next >= moRoots->GetRootCount())
        return false;
    mPath[0] = next;
    moCurrent = moRoots->GetRootAt(next);
    mState = kEntering;
    return moCurrent && moCurrent->WalkStep(*this);
}

bool CQZ_ContentWalker::IsInRange() const
{
    if (mRange.IsEmpty())
        return true;
    return mBackward ? !IsBefore(mPath, mRange.GetStart()) : !IsBefore(mRange.GetEnd(), mPath);
}

// The paragraph whose characters the position lies between, if the walk is inside one.
const CQZ_Content_S_Paragraph* CQZ_ContentWalker::GetParagraphInside() const
{
    if (mEnded || !moCurrent || mState != kInside || !moCurrent->IsParagraph())
        return nullptr;
    return static_cast<const CQZ_Content_S_Paragraph*>(moCurrent);
}

CQZ_TextRun CQZ_ContentWalker::GetCharactersAhead() const
{
    const CQZ_Content_S_Paragraph* paragraph = mBackward ? nullptr : GetParagraphInside();
    if (!paragraph)
        return CQZ_TextRun();
    const int32_t index = mPath.GetLast();
    const int32_t room = paragraph->GetCharacterCount() - index;
    const int32_t limit = room < GetRoomBeforeRangeEnd() ? room : GetRoomBeforeRangeEnd();
    return paragraph->GetText().GetRunFrom(index, limit);
}

CQZ_TextRun CQZ_ContentWalker::GetCharactersBehind() const
{
    const CQZ_Content_S_Paragraph* paragraph = mBackward ? GetParagraphInside() : nullptr;
    if (!paragraph)
        return CQZ_TextRun();
    const int32_t index = mPath.GetLast();
    const int32_t limit = index < GetRoomAfterRangeStart() ? index : GetRoomAfterRangeStart();
    return paragraph->GetText().GetRunBefore(index, limit);
}

void CQZ_ContentWalker::PassCharacters(int32_t count)
{
    const CQZ_Content_S_Paragraph* paragraph = GetParagraphInside();
    if (count <= 0 || !paragraph)
        return;
    const int32_t last = mPath.GetSize() - 1;
    mPath[last] += mBackward ? -count : count;
    mToken.SetCharacter(paragraph->GetText()[mBackward ? mPath[last] : mPath[last] - 1]);
}

// How many characters the walk may pass in its paragraph before a step would leave the range.
int32_t CQZ_ContentWalker::GetRoomBeforeRangeEnd() const
{
    constexpr int32_t kUnbounded = 0x7fffffff;
    if (mRange.IsEmpty())
        return kUnbounded;
    const CQZ_IntArray& end = mRange.GetEnd();
    const int32_t last = mPath.GetSize() - 1;
    for (int32_t i = 0; i < last; ++i) {
        if (i >= end.GetSize())
            return 0;
        if (end[i] != mPath[i])
            return end[i] > mPath[i] ? kUnbounded : 0;
    }
    if (end.GetSize() <= last)
        return 0;
    return end[last] > mPath[last] ? end[last] - mPath[last] : 0;
}

// Backward, a position stays in the range while the range's start is not after it; a start that
// extends the paragraph's path lies before every position of the paragraph.
int32_t CQZ_ContentWalker::GetRoomAfterRangeStart() const
{
    constexpr int32_t kUnbounded = 0x7fffffff;
    if (mRange.IsEmpty())
        return kUnbounded;
    const CQZ_IntArray& start = mRange.GetStart();
    const int32_t last = mPath.GetSize() - 1;
    for (int32_t i = 0; i < last; ++i) {
        if (i >= start.GetSize())
            return kUnbounded;
        if (start[i] != mPath[i])
            return start[i] < mPath[i] ? kUnbounded : 0;
    }
    if (start.GetSize() <= last)
        return kUnbounded;
    if (start.GetSize() > last + 1)
        return mPath[last] > start[last] ? mPath[last] - start[last] - 1 : 0;
    return mPath[last] > start[last] ? mPath[last] - start[last] : 0;
}
