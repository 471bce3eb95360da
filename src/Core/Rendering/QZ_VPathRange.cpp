// CQZ_VPathRange: the range made from the paragraph's path and the two offsets.
#include "QZ_VPathRange.h"

#include <utility>

#include "QZ_Content.h"
#include "QZ_ContentRange.h"

void CQZ_VPathRange::MakeRange(CQZ_ContentRange& range) const
{
    CQZ_IntArray path;
    CQZ_IntArray anchor;
    CQZ_IntArray focus;
    if (moParagraph)
        moParagraph->GetPath(path);
    anchor.AssignWithLast(path, mStart);
    focus.AssignWithLast(path, mEnd);
    range.Set(std::move(anchor), std::move(focus));
}
