// CQZ_VPageProgress: the positions a page loop reached, and the repeat that shows it cannot get further.
#include "QZ_VPageProgress.h"

#include "QZ_VFrameContext_S_Layout.h"

namespace {

// Document order, a position inside an element coming after the element's own.
bool IsFurther(const CQZ_IntArray& position, const CQZ_IntArray& than)
{
    const CQZ_IntArray::Comparison order = position.Compare(than);
    return order == CQZ_IntArray::kAfter || (order == CQZ_IntArray::kPrefix && position.GetSize() > than.GetSize());
}

} // namespace

bool CQZ_VPageProgress::NoteAndCheckLoop(const CQZ_VFrameContext_S_Layout& context)
{
    CQZ_IntArray position;
    context.GetPosition(position);
    if (mSinceFurthest.empty() || IsFurther(position, mFurthest)) {
        mFurthest = position;
        mSinceFurthest.assign(1, position);
        return false;
    }
    for (const CQZ_IntArray& seen : mSinceFurthest) {
        if (seen.IsEqual(position))
            return true;
    }
    mSinceFurthest.push_back(position);
    return false;
}
