// CQZ_VView: the laid-out line that holds a paragraph position, found by descending the pages in document order.
#include "QZ_VView.h"

#include <algorithm>

#include "QZ_Content_S_Paragraph.h"
#include "QZ_IntArray.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayout.h"

namespace {

// Document order of positions: a path comes before the paths it is a prefix of.
int32_t ComparePositions(const CQZ_IntArray& a, const CQZ_IntArray& b)
{
    const int32_t common = std::min(a.GetSize(), b.GetSize());
    for (int32_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return a.GetSize() - b.GetSize();
}

// Header and footer frames show content of their own, whose paths may repeat the body's.
bool IsOtherFlow(const CQZ_VFrame* frame)
{
    return frame->IsPageFrame() && (frame->GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader ||
                                    frame->GetLayer() == CQZ_VFrame_S_Box_S_PageFrame::kFlowFooter);
}

const CQZ_VFrame* GetFirstBodyChild(const CQZ_VFrame* frame)
{
    if (!frame->IsBox())
        return nullptr;
    const auto* box = static_cast<const CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        if (!IsOtherFlow(box->GetChild(i)))
            return box->GetChild(i);
    return nullptr;
}

// The first position a frame shows: its element's path and first index; for a frame that stands
// for a flow (pages, page frames), its first child's. False when it shows none.
bool GetFirstPosition(const CQZ_VFrame* frame, CQZ_IntArray& position)
{
    while (frame->GetContentPath().IsEmpty() && !IsOtherFlow(frame)) {
        frame = GetFirstBodyChild(frame);
        if (!frame)
            return false;
    }
    if (IsOtherFlow(frame))
        return false;
    position = frame->GetContentPath();
    position.Append(frame->GetFirstIndex());
    return true;
}

// The line of a text frame that holds the paragraph index; the paragraph's end position belongs to
// the last line when that line does not count it.
CQZ_VLine* FindLineOfIndex(const CQZ_VFrame_S_Text& text, int32_t index)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = text.GetLines();
    int32_t low = 0;
    int32_t high = lines.GetSize();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (lines.GetAt(middle)->GetFirst() <= index)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return nullptr;
    CQZ_VLine* line = lines.GetAt(low - 1);
    const int32_t end = line->GetFirst() + line->GetLength();
    if (index < end)
        return line;
    const CQZ_Content_S_Paragraph* paragraph = text.GetParagraph();
    const bool paragraphEnd = low == lines.GetSize() && index == end && paragraph &&
                              index == paragraph->GetCharacterCount();
    return paragraphEnd ? line : nullptr;
}

class CQZ_LineSearch
{
public:
    explicit CQZ_LineSearch(const CQZ_IntArray& position) : mPosition(position), mParagraphPath(position)
    {
        mParagraphPath.Truncate(position.GetSize() - 1);
    }

    // Each level takes the last child that starts at or before the position: the depth of the
    // tree times the logarithm of the widest level.
    template <typename ChildAt>
    CQZ_VLine* Descend(int32_t count, ChildAt childAt)
    {
        int32_t low = 0;
        int32_t high = count;
        CQZ_IntArray first;
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (!GetFirstPosition(childAt(middle), first) || ComparePositions(first, mPosition) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        while (low > 0 && IsOtherFlow(childAt(low - 1)))
            --low;
        return low > 0 ? Search(childAt(low - 1)) : nullptr;
    }

    // Every frame in turn, for trees whose children are not in document order (out-of-flow frames).
    CQZ_VLine* Scan(CQZ_VFrame* frame)
    {
        if (frame->IsText())
            return Match(frame);
        if (!frame->IsBox() || IsOtherFlow(frame))
            return nullptr;
        auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
        for (int32_t i = 0; i < box->GetChildCount(); ++i)
            if (CQZ_VLine* line = Scan(box->GetChild(i)))
                return line;
        return nullptr;
    }

    CQZ_VFrame_S_Text* GetText() const { return moText; }

private:
    CQZ_VLine* Search(CQZ_VFrame* frame)
    {
        if (frame->IsText())
            return Match(frame);
        const CQZ_IntArray& path = frame->GetContentPath();
        if (!frame->IsBox() || (!path.IsEmpty() && !IsPrefixOf(path, mParagraphPath)))
            return nullptr;
        auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
        return Descend(box->GetChildCount(), [box](int32_t i) { return box->GetChild(i); });
    }

    CQZ_VLine* Match(CQZ_VFrame* frame)
    {
        if (!frame->GetContentPath().IsEqual(mParagraphPath))
            return nullptr;
        auto* text = static_cast<CQZ_VFrame_S_Text*>(frame);
        CQZ_VLine* line = FindLineOfIndex(*text, mPosition.GetLast());
        if (line)
            moText = text;
        return line;
    }

    static bool IsPrefixOf(const CQZ_IntArray& prefix, const CQZ_IntArray& path)
    {
        if (prefix.GetSize() > path.GetSize())
            return false;
        for (int32_t i = 0; i < prefix.GetSize(); ++i)
            if (prefix[i] != path[i])
                return false;
        return true;
    }

    const CQZ_IntArray& mPosition;
    CQZ_IntArray mParagraphPath;
    CQZ_VFrame_S_Text* moText = nullptr;
};

} // namespace

CQZ_VLine* CQZ_VView::FindLineAtPosition(const CQZ_IntArray& path, float& xOrigin, float& y)
{
    if (!moLayout || path.GetSize() < 2)
        return nullptr;
    CQZ_VLayout& layout = *moLayout;
    CQZ_LineSearch search(path);
    auto pageAt = [&layout](int32_t i) -> CQZ_VFrame* { return layout.GetPage(i); };
    CQZ_VLine* line = search.Descend(layout.GetPageCount(), pageAt);
    for (int32_t i = 0; !line && i < layout.GetPageCount(); ++i)
        line = search.Scan(layout.GetPage(i));
    if (!line)
        return nullptr;
    float x = 0.0f;
    float top = 0.0f;
    search.GetText()->ContentToDocument(x, top);
    xOrigin = x;
    y = top + line->GetY();
    return line;
}
