// CQZ_VLineSearch: the descent through pages and boxes by first positions, and the plain scan.
#include "QZ_VLineSearch.h"

#include <algorithm>

#include "QZ_Content_S_Paragraph.h"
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

// The first position a frame shows: its first child's, down to a frame without children, then that
// frame's path and first index (a box fragment that goes on from another page may begin inside its
// first child). False when it shows none.
bool GetFirstPosition(const CQZ_VFrame* frame, CQZ_IntArray& position)
{
    if (IsOtherFlow(frame))
        return false;
    while (const CQZ_VFrame* child = GetFirstBodyChild(frame))
        frame = child;
    if (frame->GetContentPath().IsEmpty())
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

bool IsPrefixOf(const CQZ_IntArray& prefix, const CQZ_IntArray& path)
{
    if (prefix.GetSize() > path.GetSize())
        return false;
    for (int32_t i = 0; i < prefix.GetSize(); ++i)
        if (prefix[i] != path[i])
            return false;
    return true;
}

} // namespace

CQZ_VLineSearch::CQZ_VLineSearch(const CQZ_IntArray& position) : mPosition(position), mParagraphPath(position)
{
    mParagraphPath.Truncate(position.GetSize() - 1);
}

CQZ_VLine* CQZ_VLineSearch::FindByDescent(CQZ_VLayout& layout)
{
    return Descend(layout.GetPageCount(), [&layout](int32_t i) -> CQZ_VFrame* { return layout.GetPage(i); });
}

CQZ_VLine* CQZ_VLineSearch::FindByScan(CQZ_VLayout& layout)
{
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        if (CQZ_VLine* line = Scan(layout.GetPage(i)))
            return line;
    return nullptr;
}

template <typename ChildAt>
CQZ_VLine* CQZ_VLineSearch::Descend(int32_t count, ChildAt childAt)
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

CQZ_VLine* CQZ_VLineSearch::Search(CQZ_VFrame* frame)
{
    if (frame->IsText())
        return Match(frame);
    const CQZ_IntArray& path = frame->GetContentPath();
    if (!frame->IsBox() || (!path.IsEmpty() && !IsPrefixOf(path, mParagraphPath)))
        return nullptr;
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    return Descend(box->GetChildCount(), [box](int32_t i) { return box->GetChild(i); });
}

CQZ_VLine* CQZ_VLineSearch::Scan(CQZ_VFrame* frame)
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

CQZ_VLine* CQZ_VLineSearch::Match(CQZ_VFrame* frame)
{
    if (!frame->GetContentPath().IsEqual(mParagraphPath))
        return nullptr;
    auto* text = static_cast<CQZ_VFrame_S_Text*>(frame);
    CQZ_VLine* line = FindLineOfIndex(*text, mPosition.GetLast());
    if (line)
        moText = text;
    return line;
}
