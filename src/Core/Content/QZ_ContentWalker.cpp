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
