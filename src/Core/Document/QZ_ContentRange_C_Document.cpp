// CQZ_ContentRange: the operations that find the objects at the range's ends in the document.
#include "QZ_ContentRange.h"

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"

namespace {

CQZ_Content* FindAt(CQZ_DocumentContext& context, const CQZ_IntArray& path)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_ContentPathCursor cursor(path);
    return document ? document->FindContentAtPath(cursor) : nullptr;
}

CQZ_Content* FindBefore(CQZ_DocumentContext& context, const CQZ_IntArray& path)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_ContentPathCursor cursor(path);
    return document ? document->FindContentBeforePath(cursor) : nullptr;
}

// Tries the path, then the path with its last index one less.
CQZ_Content* FindWithRetry(CQZ_DocumentContext& context, const CQZ_IntArray& path, bool before)
{
    CQZ_Content* found = before ? FindBefore(context, path) : FindAt(context, path);
    if (found || path.IsEmpty())
        return found;
    CQZ_IntArray previous(path);
    previous[previous.GetSize() - 1] -= 1;
    return before ? FindBefore(context, previous) : FindAt(context, previous);
}

CQZ_ContentRange RangeOf(CQZ_Content& content)
{
    CQZ_ContentRange range;
    content.GetRange(range);
    return range;
}

} // namespace

void CQZ_ContentRange::GetElementRange(CQZ_DocumentContext& context, CQZ_ContentRange& result) const
{
    const CQZ_IntArray start = GetStart();
    const CQZ_IntArray end = GetEnd();
    result = *this;
    if (start.GetSize() == 1 && end.GetSize() == 1)
        return;
    CQZ_Content* first = FindAt(context, start);
    CQZ_Content* last = FindAt(context, end);
    if (!first)
        return;
    CQZ_IntArray firstPath;
    first->GetPath(firstPath);
    if (!last) {
        result.Set(firstPath, end);
        return;
    }
    if (first == last && first->IsParagraph())
        return;
    CQZ_IntArray lastPath;
    last->GetPath(lastPath);
    CQZ_IntArray anchor, focus;
    for (int32_t level = 0; level < firstPath.GetSize() && level < lastPath.GetSize(); ++level) {
        anchor.Append(firstPath[level]);
        focus.Append(lastPath[level]);
        if (firstPath[level] == lastPath[level])
            continue;
        if (level < end.GetSize() - 1)
            focus[level] += 1;
        break;
    }
    result.Set(anchor, focus);
}

bool CQZ_ContentRange::SpansSeveralElements(CQZ_DocumentContext& context) const
{
    CQZ_ContentRange elements;
    GetElementRange(context, elements);
    return FindAt(context, elements.GetStart()) != FindAt(context, elements.GetEnd());
}

bool CQZ_ContentRange::IsWithinOneParagraph(CQZ_DocumentContext& context) const
{
    CQZ_Content* first = FindAt(context, GetStart());
    return first && first->IsParagraph() && first == FindAt(context, GetEnd());
}

void CQZ_ContentRange::GetCommonPath(CQZ_DocumentContext& context, CQZ_IntArray& result) const
{
    result.RemoveAll();
    CQZ_Content* first = FindAt(context, GetStart());
    if (!first) {
        result = GetStart();
        return;
    }
    first->GetPath(result);
    if (IsEqual(RangeOf(*first)))
        return;
    CQZ_Content* last = FindAt(context, GetEnd());
    if (!last)
        return;
    CQZ_IntArray lastPath;
    last->GetPath(lastPath);
    int32_t common = 0;
    while (common < result.GetSize() && common < lastPath.GetSize() && result[common] == lastPath[common])
        ++common;
    result.Truncate(common);
}

// Widens a range whose ends lie in table cells to whole cells, or to whole tables when the ends
// lie in different tables that do not hold each other.
void CQZ_ContentRange::ExpandToTableCells(CQZ_DocumentContext& context, CQZ_ContentRange& result) const
{
    result = *this;
    if (IsEmpty() || IsTopLevel() || IsCollapsed())
        return;
    CQZ_Content* first = FindWithRetry(context, GetStart(), false);
    CQZ_Content* last = FindWithRetry(context, GetEnd(), true);
    if (!first || !last)
        return;
    const CQZ_ContentRange collapsedStart = ConstructCollapsed(GetStart());
    const CQZ_ContentRange collapsedEnd = ConstructCollapsed(GetEnd());
    for (;;) {
        CQZ_Content* firstCell = first->FindTableCell();
        CQZ_Content* lastCell = last->FindTableCell();
        if (!firstCell && !lastCell)
            return;
        if (!lastCell) {
            result.SetUnion(RangeOf(*firstCell), collapsedEnd);
            return;
        }
        if (!firstCell) {
            result.SetUnion(collapsedStart, RangeOf(*lastCell));
            return;
        }
        if (firstCell == lastCell) {
            if (first == firstCell && last == firstCell)
                result.SetUnion(RangeOf(*firstCell), RangeOf(*lastCell));
            return;
        }
        CQZ_Content* firstTable = firstCell->FindTable();
        CQZ_Content* lastTable = lastCell->FindTable();
        if (firstTable == lastTable) {
            result.SetUnion(RangeOf(*firstCell), RangeOf(*lastCell));
            return;
        }
        CQZ_Content* firstTableCell = firstTable && firstTable->GetParent() ? firstTable->GetParent()->FindTableCell() : nullptr;
        CQZ_Content* lastTableCell = lastTable && lastTable->GetParent() ? lastTable->GetParent()->FindTableCell() : nullptr;
        if (firstTableCell && firstTableCell->FindTable() == lastTable) {
            first = firstTable->GetParent();
        } else if (lastTableCell && lastTableCell->FindTable() == firstTable) {
            last = lastTable->GetParent();
        } else {
            if (firstTable && lastTable)
                result.SetUnion(RangeOf(*firstTable), RangeOf(*lastTable));
            return;
        }
    }
}
