// CQZ_ContentRange: setting, ordering, containment and union of two paths.
#include "QZ_ContentRange.h"

#include <utility>

CQZ_ContentRange::CQZ_ContentRange(const CQZ_ContentRange& other)
    : CQZ_Exportable(), mAnchor(other.mAnchor), mFocus(other.mFocus), mOrderFlags(other.mOrderFlags)
{
}

CQZ_ContentRange& CQZ_ContentRange::operator=(const CQZ_ContentRange& other)
{
    mAnchor = other.mAnchor;
    mFocus = other.mFocus;
    mOrderFlags = other.mOrderFlags;
    return *this;
}

CQZ_ContentRange::CQZ_ContentRange(CQZ_ContentRange&& other) noexcept
    : CQZ_Exportable(), mAnchor(std::move(other.mAnchor)),
      mFocus(std::move(other.mFocus)), mOrderFlags(other.mOrderFlags)
{
}

CQZ_ContentRange& CQZ_ContentRange::operator=(CQZ_ContentRange&& other) noexcept
{
    mAnchor = std::move(other.mAnchor);
    mFocus = std::move(other.mFocus);
    mOrderFlags = other.mOrderFlags;
    return *this;
}

CQZ_ContentRange::~CQZ_ContentRange() = default;

CQZ_ContentRange CQZ_ContentRange::ConstructFromPaths(const CQZ_IntArray& anchor, const CQZ_IntArray& focus)
{
    CQZ_ContentRange range;
    range.Set(anchor, focus);
    return range;
}

CQZ_ContentRange CQZ_ContentRange::ConstructCollapsed(const CQZ_IntArray& path)
{
    CQZ_ContentRange range;
    range.SetCollapsed(path);
    return range;
}

void CQZ_ContentRange::Set(const CQZ_IntArray& anchor, const CQZ_IntArray& focus)
{
    mAnchor = anchor;
    mFocus = focus;
    mOrderFlags &= ~kOrderKnown;
}

void CQZ_ContentRange::Set(CQZ_IntArray&& anchor, CQZ_IntArray&& focus)
{
    mAnchor = std::move(anchor);
    mFocus = std::move(focus);
    mOrderFlags &= ~kOrderKnown;
}

void CQZ_ContentRange::SetAnchor(const CQZ_IntArray& path)
{
    mAnchor = path;
    mOrderFlags &= ~kOrderKnown;
}

void CQZ_ContentRange::SetFocus(const CQZ_IntArray& path)
{
    mFocus = path;
    mOrderFlags &= ~kOrderKnown;
}

void CQZ_ContentRange::SetCollapsed(const CQZ_IntArray& path)
{
    Set(path, path);
}

void CQZ_ContentRange::Clear()
{
    mAnchor.RemoveAll();
    mFocus.RemoveAll();
    mOrderFlags &= ~kOrderKnown;
}

bool CQZ_ContentRange::IsCollapsed() const
{
    return !IsEmpty() && mAnchor.IsEqual(mFocus);
}

bool CQZ_ContentRange::IsCollapsedAtStart() const
{
    return IsCollapsed() && mAnchor.GetLast() == 0;
}

bool CQZ_ContentRange::IsTopLevel() const
{
    return mAnchor.GetSize() == 1 && mFocus.GetSize() == 1;
}

bool CQZ_ContentRange::IsEqual(const CQZ_ContentRange& other) const
{
    return GetStart().IsEqual(other.GetStart()) && GetEnd().IsEqual(other.GetEnd());
}

bool CQZ_ContentRange::IsFocusFirst() const
{
    Order();
    return (mOrderFlags & kFocusFirst) != 0;
}

void CQZ_ContentRange::Order() const
{
    if (mOrderFlags & kOrderKnown)
        return;
    mOrderFlags |= kOrderKnown;
    if (mFocus.IsLess(mAnchor))
        mOrderFlags |= kFocusFirst;
    else
        mOrderFlags &= ~kFocusFirst;
}

const CQZ_IntArray& CQZ_ContentRange::GetStart() const
{
    return IsFocusFirst() ? mFocus : mAnchor;
}

const CQZ_IntArray& CQZ_ContentRange::GetEnd() const
{
    return IsFocusFirst() ? mAnchor : mFocus;
}

void CQZ_ContentRange::Reorder()
{
    mOrderFlags &= ~kOrderKnown;
    Order();
}

bool CQZ_ContentRange::Contains(const CQZ_ContentRange& other) const
{
    if (GetStart().Compare(other.GetStart()) == CQZ_IntArray::kAfter)
        return false;
    CQZ_IntArray::Comparison end = GetEnd().Compare(other.GetEnd());
    return end != CQZ_IntArray::kBefore && end != CQZ_IntArray::kPrefix;
}

void CQZ_ContentRange::SetUnion(const CQZ_ContentRange& a, const CQZ_ContentRange& b)
{
    // The arguments may be this very range.
    CQZ_ContentRange first(a);
    CQZ_ContentRange second(b);
    Clear();
    if (first.IsEmpty()) {
        if (!second.IsEmpty())
            Set(second.GetStart(), second.GetEnd());
        return;
    }
    if (second.IsEmpty()) {
        Set(first.GetStart(), first.GetEnd());
        return;
    }
    if (first.Contains(second)) {
        *this = first;
        return;
    }
    if (second.Contains(first)) {
        *this = second;
        return;
    }
    const CQZ_IntArray* candidates[4] = {&first.GetStart(), &first.GetEnd(), &second.GetStart(), &second.GetEnd()};
    const CQZ_IntArray* earliest = candidates[0];
    const CQZ_IntArray* latest = candidates[0];
    for (const CQZ_IntArray* candidate : candidates) {
        if (earliest->Compare(*candidate) == CQZ_IntArray::kAfter)
            earliest = candidate;
        if (latest->Compare(*candidate) == CQZ_IntArray::kBefore)
            latest = candidate;
    }
    Set(*earliest, *latest);
}

// An empty range reaches no top-level object: -1.
int32_t CQZ_ContentRange::GetFirstTopIndex() const
{
    return IsEmpty() ? -1 : GetStart()[0];
}

int32_t CQZ_ContentRange::GetEndTopIndex() const
{
    return GetEnd().IsEmpty() ? -1 : GetEnd()[0];
}

// An end of one index stands before that object, which the range does not reach; a deeper end
// lies inside it.
int32_t CQZ_ContentRange::GetLastTopIndex() const
{
    int32_t first = GetFirstTopIndex();
    int32_t beforeEnd = GetEnd().GetSize() > 1 ? GetEndTopIndex() : GetEndTopIndex() - 1;
    return first > beforeEnd ? first : beforeEnd;
}
