// CQZ_VHighlight: collecting the rectangles of a highlight.
#include "QZ_VHighlight.h"

CQZ_VHighlightRect::~CQZ_VHighlightRect() = default;

CQZ_VHighlight::CQZ_VHighlight() : mRects(true)
{
}

CQZ_VHighlight::~CQZ_VHighlight() = default;

void CQZ_VHighlight::AddRect(const CQZ_Rect& rect)
{
    mRects.Add(new CQZ_VHighlightRect(rect));
}

const CQZ_Rect& CQZ_VHighlight::GetRect(int32_t index) const
{
    return mRects.GetAt(index)->GetRect();
}
