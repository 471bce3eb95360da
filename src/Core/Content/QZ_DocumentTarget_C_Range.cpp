// CQZ_DocumentTarget: its range as the content model's range.
#include "QZ_DocumentTarget.h"

#include "QZ_ContentRange.h"

namespace {

// Converts a document target's stored anchor and focus between plain integer arrays and the paths
// of a content range, copying index by index in both directions.
CQZ_IntArray ToPath(const TQZ_ScalarArray<int32_t>& values)
{
    CQZ_IntArray path;
    for (int32_t i = 0; i < values.GetSize(); ++i)
        path.Append(values[i]);
    return path;
}

void FromPath(const CQZ_IntArray& path, TQZ_ScalarArray<int32_t>& values)
{
    // The array is sized first because the loop assigns to existing elements.
    values.SetSize(path.GetSize());
    for (int32_t i = 0; i < path.GetSize(); ++i)
        values[i] = path[i];
}

} // namespace

CQZ_ContentRange CQZ_DocumentTarget::GetRange() const
{
    // An empty anchor stands for no range, whatever the focus holds.
    if (mAnchor.GetSize() == 0)
        return CQZ_ContentRange();
    return CQZ_ContentRange::ConstructFromPaths(ToPath(mAnchor), ToPath(mFocus));
}

void CQZ_DocumentTarget::SetRange(const CQZ_ContentRange& range)
{
    FromPath(range.GetAnchor(), mAnchor);
    FromPath(range.GetFocus(), mFocus);
}
