// Framesets: children, the row or column sizes shared out on changes, their parsing and the export.
#include "QZ_FrameItem.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_StringList.h"

namespace {

// Runs the inner nodes of the frame tree: a frameset owns its children and a parallel list of
// sizes, size i belonging to child i. Sizes come from the tag's rows or cols text through
// ParseSizes or SetSizesText; inserting or removing a child shares them out anew and writes them
// back to the tag. Path look-ups use up one cursor index per level, while URL look-ups,
// notifications and export walk the children in order. The two lists can differ in length, so
// sizes are checked against their own count.
constexpr const wchar_t* kRowsAttribute = L"rows";
constexpr const wchar_t* kColsAttribute = L"cols";

void ReportSizesFault(CQZ_ParserMessages& messages, const wchar_t* pattern)
{
    CQZ_String text;
    text.Format(pattern, messages.mLine + 1);
    messages.WriteText(text);
}

} // namespace

CQZ_FrameItem_S_FrameSet::CQZ_FrameItem_S_FrameSet() : mChildren(true), mSizes(true)
{
}

CQZ_FrameItem_S_FrameSet::CQZ_FrameItem_S_FrameSet(const CQZ_FrameItem_S_FrameSet& other)
    : CQZ_FrameItem(other), mChildren(true), mSizes(true), mRows(other.mRows)
{
    // AddChild makes each cloned child point to this frameset as its parent; the sizes are copied
    // separately.
    other.mChildren.ForEach([this](CQZ_FrameItem* child) { AddChild(child->Clone()); });
    other.mSizes.ForEach([this](CQZ_CSSValue* size) { mSizes.Add(size->Clone()); });
}

int32_t CQZ_FrameItem_S_FrameSet::IndexOf(const CQZ_FrameItem* child) const
{
    return mChildren.Find(const_cast<CQZ_FrameItem*>(child));
}

// Leaves the sizes and the tag alone, unlike InsertChild.
void CQZ_FrameItem_S_FrameSet::AddChild(CQZ_FrameItem* item)
{
    mChildren.Add(item);
    item->SetParent(this);
}

void CQZ_FrameItem_S_FrameSet::InsertChild(int32_t index, CQZ_FrameItem* item)
{
    // The child count itself is a valid index and appends. On a bad index the item is not taken,
    // so it stays with the caller.
    if (index < 0 || index > GetChildCount())
        return;
    if (index < GetSizeCount()) {
        CQZ_CSSValue* size = GetSize(index);
        // The total stays the same: inserting at 1 into 50%, 50% gives 50%, 25%, 25%. Number and
        // unit are read out here because the old value is deleted before the second half is made.
        float half = size->GetNumber() / 2.0f;
        QZ_CSSValueType unit = size->GetType();
        mSizes.SetAtGrow(index, new CQZ_CSSValue(half, unit));
        delete size;
        mSizes.InsertOneAt(index, new CQZ_CSSValue(half, unit));
    }
    mChildren.InsertOneAt(index, item);
    item->SetParent(this);
    WriteRowsCols();
}

// The new item takes over the old one's place and size, so neither the sizes nor the tag change.
void CQZ_FrameItem_S_FrameSet::ReplaceChild(int32_t index, CQZ_FrameItem* item)
{
    if (index < 0 || index >= GetChildCount())
        return;
    delete GetChild(index);
    mChildren.SetAtGrow(index, item);
    item->SetParent(this);
}

// With one size left it becomes the whole; with none there is nothing to share out.
void CQZ_FrameItem_S_FrameSet::RemoveChild(int32_t index)
{
    if (index < 0 || index >= GetChildCount())
        return;
    if (index < GetSizeCount()) {
        // Read before the value is deleted, as the loop below shares this number out: removing 40%
        // from 40%, 30%, 30% adds 20 to each of the others and leaves 50%, 50%.
        float removed = GetSize(index)->GetNumber();
        delete GetSize(index);
        mSizes.RemoveAt(index);
        int32_t left = GetSizeCount();
        for (int32_t i = 0; i < left; ++i) {
            CQZ_CSSValue* size = GetSize(i);
            if (left == 1)
                mSizes.SetAtGrow(i, new CQZ_CSSValue(100.0f, QZ_CSS_VALUE_PERCENT));
            else
                mSizes.SetAtGrow(i, new CQZ_CSSValue(size->GetNumber() + removed / left, size->GetType()));
            delete size;
        }
    }
    delete GetChild(index);
    mChildren.RemoveAt(index);
    WriteRowsCols();
}

const wchar_t* CQZ_FrameItem_S_FrameSet::GetSizesAttribute() const
{
    return mRows ? kRowsAttribute : kColsAttribute;
}

CQZ_String CQZ_FrameItem_S_FrameSet::GetSizesText()
{
    const wchar_t* text = GetTag()->GetAttributeText(GetSizesAttribute());
    return CQZ_String(text ? text : L"");
}

void CQZ_FrameItem_S_FrameSet::SetSizesText(const wchar_t* text)
{
    // The attribute of the other direction goes, so the tag never carries both lists after this
    // call. The direction itself stays as mRows has it.
    GetTag()->RemoveAttribute(mRows ? kColsAttribute : kRowsAttribute);
    GetTag()->SetAttributeText(GetSizesAttribute(), text);
    SplitSizes(text);
}

void CQZ_FrameItem_S_FrameSet::WriteRowsCols()
{
    CQZ_String text;
    for (int32_t i = 0; i < GetSizeCount(); ++i) {
        if (i > 0)
            text.AppendChar(L',');
        text += GetSize(i)->GetText();
    }
    GetTag()->RemoveAttribute(mRows ? kColsAttribute : kRowsAttribute);
    GetTag()->SetAttributeText(GetSizesAttribute(), text);
}

void CQZ_FrameItem_S_FrameSet::SplitSizes(const wchar_t* text)
{
    mSizes.RemoveAll();
    CQZ_StringList pieces;
    pieces.Split(text, L",", true);
    for (int32_t i = 0; i < pieces.GetSize(); ++i) {
        CQZ_String piece = pieces.GetText(i);
        // Blanks around a comma are not part of a size: "50%, 50%" gives two equal pieces.
        piece.TrimLeft();
        piece.TrimRight();
        mSizes.Add(new CQZ_CSSValue(piece));
    }
}

// Messages name the parser's line counted from 1.
void CQZ_FrameItem_S_FrameSet::ParseSizes(CQZ_ParserMessages& messages)
{
    const wchar_t* rows = GetTag()->GetAttributeText(kRowsAttribute);
    const wchar_t* cols = GetTag()->GetAttributeText(kColsAttribute);
    if (rows && cols)
        ReportSizesFault(messages, L"Found <FRAMESET> on line %d with both a ROWS= and a COLS= definition.\n");
    // A null pointer means the attribute is absent; an empty string means it is there without a
    // value.
    if (rows && !*rows)
        ReportSizesFault(messages, L"Found <FRAMESET> on line %d with empty ROWS= definition.\n");
    if (cols && !*cols)
        ReportSizesFault(messages, L"Found <FRAMESET> on line %d with empty COLS= definition.\n");
    // Faults are reported but do not stop the parse. Rows win when both have text, and an empty
    // rows attribute lets cols count. With neither, the sizes and direction stay as they were.
    if (rows && *rows) {
        SplitSizes(rows);
        mRows = true;
    } else if (cols && *cols) {
        SplitSizes(cols);
        mRows = false;
    }
}

CQZ_FrameItem* CQZ_FrameItem_S_FrameSet::FindFrameForURL(const CQZ_DocumentContext& context, const CQZ_URL& url)
{
    // Depth first in document order, so the earliest matching frame wins.
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (CQZ_FrameItem* frame = GetChild(i)->FindFrameForURL(context, url))
            return frame;
    return nullptr;
}

CQZ_FrameItem* CQZ_FrameItem_S_FrameSet::FindAtPath(CQZ_ContentPathCursor& cursor)
{
    if (!cursor.HasIndex())
        return this;
    int32_t index = cursor.GetIndex();
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    cursor.Descend();
    // A path that ends at the child is settled here, because a frame inherits the base FindAtPath,
    // which answers null. A path that goes on below a frame therefore finds nothing.
    return cursor.HasIndex() ? GetChild(index)->FindAtPath(cursor) : GetChild(index);
}

// An index one past the last child stands for the last child.
CQZ_FrameItem* CQZ_FrameItem_S_FrameSet::FindInsertionPoint(CQZ_ContentPathCursor& cursor)
{
    if (!cursor.HasIndex())
        return this;
    int32_t index = cursor.GetIndex();
    if (index == GetChildCount())
        --index;
    // In an empty frameset the step back turns 0 into -1, which is refused here.
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    cursor.Descend();
    return cursor.HasIndex() ? GetChild(index)->FindInsertionPoint(cursor) : GetChild(index);
}

CQZ_FrameItem* CQZ_FrameItem_S_FrameSet::FirstFrame()
{
    if (GetChildCount() == 0)
        return nullptr;
    CQZ_FrameItem* first = GetChild(0);
    // Follows first children down to a frame; an empty frameset on the way gives null.
    return first->IsFrame() ? first : first->FirstFrame();
}

void CQZ_FrameItem_S_FrameSet::NotifyChildren(CQZ_ContentNotification& notification)
{
    // The done state is tested before each child, so once one finishes the notification its later
    // siblings are skipped, and so are those of the framesets above.
    for (int32_t i = 0; i < GetChildCount() && !notification.IsDone(); ++i)
        GetChild(i)->Notify(notification);
}

void CQZ_FrameItem_S_FrameSet::Export(CQZ_ExportContext& context)
{
    // Framesets nest, so the outer item is kept and put back once the end tag is written.
    CQZ_FrameItem* outerItem = context.GetCurrentFrameItem();
    context.SetCurrentFrameItem(this);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    GetTag()->Export(context);
    context.SetIndentLevel(context.GetIndentLevel() + 1);
    context.NewLine();
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        // The first child already stands on the new line begun after the start tag.
        if (i > 0)
            context.NewLine();
        GetChild(i)->Export(context);
    }
    // The last child's line is still open; the flag makes the end tag start on its own line, at
    // the restored indent.
    if (GetChildCount() > 0)
        context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    context.SetIndentLevel(context.GetIndentLevel() - 1);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    GetTag()->ExportEndTag(context);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    context.SetCurrentFrameItem(outerItem);
}
