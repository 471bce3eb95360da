// CQZ_VLineSearch: finds the laid-out line of a paragraph position on a controller's pages.
//
// It descends the pages and boxes in document order, taking at each level the last child whose first position is
// at or before the position (binary search), with header and footer frames left out: a caret step costs the
// tree's depth times the logarithm of the widest level, not the document's length. Frames out of document order
// fall back to a plain scan, which the tests hold the descent to.
#pragma once

#include "QZ_IntArray.h"

class CQZ_VFrame;
class CQZ_VFrame_S_Text;
class CQZ_VLayout;
class CQZ_VLine;

// The descent takes, at each level of pages and boxes, the last child whose first position is at
// or before the position (a binary search): the depth of the tree times the logarithm of the
// widest level. Header and footer frames, which show content of their own, are left out. The scan
// visits every frame and is the answer the descent is held to; it also serves trees whose children
// are not in document order.
class CQZ_VLineSearch
{
public:
    explicit CQZ_VLineSearch(const CQZ_IntArray& position);

    CQZ_VLine* FindByDescent(CQZ_VLayout& layout);
    CQZ_VLine* FindByScan(CQZ_VLayout& layout);
    // The text frame of the line found last.
    CQZ_VFrame_S_Text* GetText() const { return moText; }

private:
    template <typename ChildAt>
    CQZ_VLine* Descend(int32_t count, ChildAt childAt);
    CQZ_VLine* Search(CQZ_VFrame* frame);
    CQZ_VLine* Scan(CQZ_VFrame* frame);
    CQZ_VLine* Match(CQZ_VFrame* frame);

    CQZ_IntArray mPosition;
    CQZ_IntArray mParagraphPath;
    CQZ_VFrame_S_Text* moText = nullptr;
};
