// CQZ_VView: the laid-out line that holds a paragraph position.
#include "QZ_VView.h"

#include "QZ_VFrame_S_Text.h"
#include "QZ_VLineSearch.h"

// The path needs a container and an offset, hence two entries. The scan runs only if the descent
// fails. Both origins belong to the text frame and are written only on success.
CQZ_VLine* CQZ_VView::FindLine(const CQZ_IntArray& path, float& xOrigin, float& y)
{
    if (!moLayout || path.GetSize() < 2)
        return nullptr;
    CQZ_VLineSearch search(path);
    CQZ_VLine* line = search.FindByDescent(*moLayout);
    if (!line)
        line = search.FindByScan(*moLayout);
    if (!line)
        return nullptr;
    float x = 0.0f;
    float top = 0.0f;
    search.GetText()->ContentToDocument(x, top);
    xOrigin = x;
    y = top + line->GetY();
    return line;
}
