// CQZ_Content_S_Block: child ownership, numbering, descent along paths, notification walks and export.
#include "QZ_Content_S_Block.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_TextWriter.h"
#include "QZ_VFrameKind.h"

namespace {

constexpr const wchar_t* kBlockDisplayName = L"Block";

} // namespace

bool QZ_PathLiesInside(const CQZ_IntArray& path, const CQZ_IntArray& element)
{
    return path.GetSize() > element.GetSize() && path.Compare(element) == CQZ_IntArray::kPrefix;
}

// A page holds blocks by the ten thousand, each in a block of the small-block pool.
static_assert(sizeof(void*) != 8 || sizeof(CQZ_Content_S_Block) <= 64, "a block outgrows its pool block");

CQZ_Content_S_Block::CQZ_Content_S_Block() = default;

CQZ_Content_S_Block::CQZ_Content_S_Block(const SQZ_ContentTypeRow* row)
{
    SetKindRow(row);
}

// The copy clones the children in order and becomes their parent.
CQZ_Content_S_Block::CQZ_Content_S_Block(const CQZ_Content_S_Block& other) : CQZ_Content(other)
{
    for (int32_t i = 0; i < other.mChildren.GetSize(); ++i)
        AppendChild(other.ChildAt(i)->Clone());
    RenumberChildren();
}

CQZ_Content_S_Block::~CQZ_Content_S_Block() = default;

CQZ_Content_S_Block* CQZ_Content_S_Block::Clone() const
{
    return new CQZ_Content_S_Block(*this);
}

int32_t CQZ_Content_S_Block::GetType() const
{
    return GetKindCode();
}

const wchar_t* CQZ_Content_S_Block::GetDefaultTagName() const
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    return row && row->tagName ? row->tagName : CQZ_Content::GetDefaultTagName();
}

const wchar_t* CQZ_Content_S_Block::GetDisplayName()
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    return row ? row->displayName : kBlockDisplayName;
}

bool CQZ_Content_S_Block::IsBlock() const
{
    return true;
}

int32_t CQZ_Content_S_Block::GetFrameKind()
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    return row ? row->frameKind : kFrameKindBlockBox;
}

void CQZ_Content_S_Block::RenumberChildren()
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->SetIndex(i);
    SetIndexBit(kChildrenStaleBit, false);
}

void CQZ_Content_S_Block::RenumberChildrenFrom(int32_t first)
{
    const int32_t numbered = GetNumberedCount();
    SetNumberedCount(first < numbered ? (first > 0 ? first : 0) : numbered);
}

// A child before the count holds its right index, which finds it: the caret's paragraph above a Return would
// otherwise have its read number every child after the Return.
void CQZ_Content_S_Block::NumberChildrenUpTo(const CQZ_Content* child)
{
    if (!(mIndexWord & kChildrenStaleBit))
        return;
    int32_t next = GetNumberedCount();
    if (child && child->GetStoredIndex() < next && ChildAt(child->GetStoredIndex()) == child)
        return;
    while (next < mChildren.GetSize()) {
        CQZ_Content* numbered = ChildAt(next);
        numbered->SetIndex(next++);
        if (numbered == child)
            break;
    }
    SetNumberedCount(next);
}

// Only a block sets the flag that brings a child here.
void CQZ_Content::NumberStaleSiblings() const
{
    static_cast<CQZ_Content_S_Block*>(moParent)->NumberChildrenUpTo(this);
}

int32_t CQZ_Content_S_Block::GetNumberedCount() const
{
    const int32_t count = mChildren.GetSize();
    if (!(mIndexWord & kChildrenStaleBit) || count == 0)
        return count;
    const int32_t numbered = ChildAt(count - 1)->GetStoredIndex();
    return numbered < count ? numbered : count;
}

int32_t CQZ_Content_S_Block::TakeNumberedCount()
{
    const int32_t numbered = GetNumberedCount();
    SetIndexBit(kChildrenStaleBit, false);
    return numbered;
}

// A count that leaves only the last child out numbers it: the flag is set only while the last child's index is
// free to carry the count.
void CQZ_Content_S_Block::SetNumberedCount(int32_t numbered)
{
    const int32_t last = mChildren.GetSize() - 1;
    if (numbered >= last) {
        if (numbered == last)
            ChildAt(last)->SetIndex(last);
        SetIndexBit(kChildrenStaleBit, false);
        return;
    }
    ChildAt(last)->SetIndex(numbered);
    SetIndexBit(kChildrenStaleBit, true);
}

void CQZ_Content_S_Block::InvalidateSelectorPath()
{
    CQZ_Content::InvalidateSelectorPath();
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->InvalidateSelectorPath();
}

void CQZ_Content_S_Block::InvalidateStyle()
{
    CQZ_Content::InvalidateStyle();
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->InvalidateStyle();
}

int32_t CQZ_Content_S_Block::GetMaxIndex()
{
    return mChildren.GetSize() - 1;
}

int32_t CQZ_Content_S_Block::GetChildCount()
{
    return mChildren.GetSize();
}

CQZ_Content* CQZ_Content_S_Block::GetChildAt(int32_t index)
{
    return ChildAt(index);
}

CQZ_Content* CQZ_Content_S_Block::GetLastChild()
{
    return mChildren.GetSize() ? ChildAt(mChildren.GetSize() - 1) : nullptr;
}

// kLastCaretPosition walks last to first; the walk stops on cancellation and when a child answers.
void CQZ_Content_S_Block::NotifyChildren(CQZ_ContentNotification& notification)
{
    const int32_t kind = notification.GetKind();
    if ((kind == CQZ_ContentNotification::kIndexRequest || kind == CQZ_ContentNotification::kTOCCollect)
        && (FindGeneratedIndex() == this || FindGeneratedTOC() == this))
        return;
    const int32_t count = mChildren.GetSize();
    const bool backwards = kind == CQZ_ContentNotification::kLastCaretPosition;
    for (int32_t n = 0; n < count; ++n) {
        if (notification.IsCancelled())
            return;
        ChildAt(backwards ? count - 1 - n : n)->Notify(notification);
        if (notification.IsDone())
            return;
    }
}

CQZ_Content* CQZ_Content_S_Block::FindAtPath(CQZ_ContentPathCursor& cursor)
{
    return cursor.DescendAt(mChildren.GetSize(), [this](int32_t index) { return ChildAt(index); });
}

CQZ_Content* CQZ_Content_S_Block::FindBeforePath(CQZ_ContentPathCursor& cursor)
{
    return cursor.DescendBefore(mChildren.GetSize(), [this](int32_t index) { return ChildAt(index); });
}

void CQZ_Content_S_Block::SeparateChildren(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    context.NewLine();
}

// A child that ended with a tag is followed by an empty line. The lines of a preformatted block
// or an address are its text, so they are not indented, nor is its end tag's line: a reader would
// keep the indentation as text.
void CQZ_Content_S_Block::ExportContents(CQZ_ExportContext& context)
{
    const int32_t indentLevel = context.GetIndentLevel();
    const bool linesAreText = QZ_IsPreformattedType(GetType()) || GetType() == kTypeAddress;
    if (linesAreText)
        context.SetIndentLevel(0);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    for (int32_t i = 0; i < mChildren.GetSize(); ++i) {
        if (i > 0)
            SeparateChildren(context);
        ChildAt(i)->Export(context);
    }
    if (linesAreText && context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    context.SetIndentLevel(indentLevel);
}

// The block's tags go out with the cell-rectangle option inside tables, and in an ordinary
// selection unless the range both starts and ends inside the block.
void CQZ_Content_S_Block::ExportSelected(CQZ_ExportContext& context)
{
    context.SetCurrentElement(this);
    CQZ_ContentSelection* selection = context.GetSelection();
    if (selection)
        selection->ComputeFor(*this);
    bool tags = false;
    if (context.HasFlag(CQZ_ExportContext::kCellRectangle))
        tags = FindTable() != nullptr;
    else if (selection)
        tags = !(QZ_PathLiesInside(selection->GetRange().GetStart(), selection->GetElementPath())
                 && QZ_PathLiesInside(selection->GetRange().GetEnd(), selection->GetElementPath()));
    if (tags)
        ExportStartTag(context);
    ExportSelectedContents(context);
    if (tags)
        ExportEndTag(context);
    context.SetCurrentElement(nullptr);
}

// The selection is computed for this block by ExportSelected; each child computes its own.
void CQZ_Content_S_Block::ExportSelectedContents(CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!selection)
        return;
    const int32_t first = selection->GetFirstChild();
    const int32_t last = selection->GetLastChild();
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    for (int32_t i = first; i <= last && i < mChildren.GetSize(); ++i) {
        if (i > first)
            SeparateChildren(context);
        ChildAt(i)->ExportSelected(context);
        context.SetCurrentElement(this);
        selection->ComputeFor(*this);
    }
}

void CQZ_Content_S_Block::ExportText(CQZ_TextWriter& writer)
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->ExportText(writer);
}

bool CQZ_Content_S_Block::SelectForText(CQZ_TextWriter& writer, CQZ_ContentSelection& selection)
{
    CQZ_ContentRange* range = writer.GetRange();
    if (!range) {
        ExportText(writer);
        return false;
    }
    selection.Reset(*range);
    selection.ComputeFor(*this);
    return true;
}

void CQZ_Content_S_Block::ExportSelectedText(CQZ_TextWriter& writer)
{
    CQZ_ContentSelection selection;
    if (!SelectForText(writer, selection))
        return;
    for (int32_t i = selection.GetFirstChild(); i <= selection.GetLastChild() && i < mChildren.GetSize(); ++i)
        ChildAt(i)->ExportSelectedText(writer);
}

void CQZ_Content_S_Block::ExportICFContents(CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        ChildAt(i)->ExportICF(writer);
}

void CQZ_Content_S_Block::InsertChild(CQZ_Content* child, int32_t index)
{
    if (index < 0 || index > mChildren.GetSize())
        index = mChildren.GetSize();
    const int32_t numbered = TakeNumberedCount();
    mChildren.InsertOneAt(index, child);
    child->SetParent(this);
    RenumberChildrenFrom(index < numbered ? index : numbered);
    child->InvalidateAll();
}

void CQZ_Content_S_Block::AppendChild(CQZ_Content* child)
{
    const int32_t numbered = TakeNumberedCount();
    mChildren.Add(child);
    child->SetParent(this);
    SetNumberedCount(numbered);
    child->InvalidateAll();
}

CQZ_Content* CQZ_Content_S_Block::DetachChild(int32_t index)
{
    const int32_t numbered = TakeNumberedCount();
    CQZ_Content* child = RemoveChildAt(index);
    RenumberChildrenFrom(index < numbered ? index : numbered);
    return child;
}

CQZ_Content* CQZ_Content_S_Block::RemoveChildAt(int32_t index)
{
    CQZ_Content* child = ChildAt(index);
    mChildren.RemoveAt(index);
    child->SetParent(nullptr);
    child->SetIndex(index);
    return child;
}
