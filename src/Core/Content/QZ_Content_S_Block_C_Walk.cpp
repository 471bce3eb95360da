// CQZ_Content_S_Block: the content walker's steps through a block: its tags and the way into its children.
#include "QZ_Content_S_Block.h"

#include "QZ_ContentWalker.h"

// Entering gives the tag the walk meets first; inside, the next child in the walk direction gives
// the token, and past the last one the other tag leaves the block for its parent.
bool CQZ_Content_S_Block::WalkStep(CQZ_ContentWalker& walker)
{
    const bool backward = walker.IsBackward();
    CQZ_IntArray& path = walker.GetPath();
    const int32_t count = mChildren.GetSize();
    CQZ_ContentToken& token = walker.GetTokenToSet();
    if (walker.GetState() == CQZ_ContentWalker::kEntering) {
        walker.EnterElement(*this, count);
        return true;
    }
    const int32_t index = path.GetLast();
    const int32_t child = backward ? index - 1 : index;
    if (child >= 0 && child < count) {
        path[path.GetSize() - 1] = child;
        walker.SetCurrent(ChildAt(child));
        walker.SetState(CQZ_ContentWalker::kEntering);
        return ChildAt(child)->WalkStep(walker);
    }
    path.Truncate(path.GetSize() - 1);
    if (backward) {
        token.SetStartTag(CQZ_ContentWalker::TagNameOf(*this));
    } else {
        token.SetEndTag(CQZ_ContentWalker::TagNameOf(*this));
        path[path.GetSize() - 1] += 1;
    }
    walker.SetCurrent(GetParent());
    return true;
}
