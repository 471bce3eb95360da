// CQZ_VPageProgress: tells the page loop when its pages stopped getting further into the content.
#pragma once

#include <vector>

#include "QZ_IntArray.h"

class CQZ_VFrameContext_S_Layout;

// The page loop notes where the layout stands after each page (CQZ_VFrameContext_S_Layout::
// GetPosition). Pages that end no further than the furthest position so far may still place
// content that waited (floats, a fragment given back); but when one ends where another ended since
// the layout last got further, the pages between repeat for ever: a box that can fit on no page is
// laid out afresh on every other one.
class CQZ_VPageProgress
{
public:
    // Notes the position after a page; true when the layout runs in a circle.
    bool NoteAndCheckLoop(const CQZ_VFrameContext_S_Layout& context);

private:
    CQZ_IntArray mFurthest;
    std::vector<CQZ_IntArray> mSinceFurthest;
};
