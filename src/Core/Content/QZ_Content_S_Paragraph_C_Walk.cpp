// CQZ_Content_S_Paragraph: the content walker's steps through a paragraph: its tags, characters and inline elements.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_ContentWalker.h"

// One token per step: a tag on entering and on leaving, between them a character, or an
// empty-element token for a character that anchors an inline element.
bool CQZ_Content_S_Paragraph::WalkStep(CQZ_ContentWalker& walker)
{
    const bool backward = walker.IsBackward();
    CQZ_IntArray& path = walker.GetPath();
    const int32_t count = mText.GetSize();
    CQZ_ContentToken& token = walker.GetTokenToSet();
    if (walker.GetState() == CQZ_ContentWalker::kEntering) {
        walker.EnterElement(*this, count);
        return true;
    }
    const int32_t last = path.GetSize() - 1;
    const int32_t index = path[last];
    const int32_t at = backward ? index - 1 : index;
    if (at >= 0 && at < count) {
        CQZ_Content* element = mText[at] == kElementCharacter ? GetElementAt(at) : nullptr;
        if (element)
            token.SetEmptyElement(CQZ_ContentWalker::TagNameOf(*element));
        else
            token.SetCharacter(mText[at]);
        path[last] = backward ? at : at + 1;
        return true;
    }
    path.Truncate(last);
    if (backward) {
        token.SetStartTag(CQZ_ContentWalker::TagNameOf(*this));
    } else {
        token.SetEndTag(CQZ_ContentWalker::TagNameOf(*this));
        path[last - 1] += 1;
    }
    walker.SetCurrent(GetParent());
    return true;
}
