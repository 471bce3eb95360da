// The table-of-contents builder: nesting entries by level, numbering them and writing them as HTML.
#include "QZ_TOCBuilder.h"

#include "QZ_Content.h"
#include "QZ_EntityTable.h"
#include "QZ_ExportContext.h"
#include "QZ_FileName.h"

namespace {

// Nests entries by level into a tree and writes the tree as nested HTML. AddEntry finds each
// parent with a stack of open entries, and numbering uses the same stack to hold the ancestors of
// the entry in hand. Writing goes down the tree by depth, starting at 0, and leaves the stack
// alone. The stack only points at entries; the child arrays of their parents own them.
constexpr const wchar_t* kEntryBlockStart = L"<div class=toc-entry>\n";
constexpr const wchar_t* kEntryBlockEnd = L"</div>\n";

} // namespace

CQZ_TOCBuilder::CQZ_TOCBuilder() = default;

void CQZ_TOCBuilder::AddEntry(CQZ_TOCEntry* entry)
{
    if (!entry)
        return;
    // An open file entry stops the popping, so headings stay inside their file whatever their
    // level. With levels 1, 2 and 3 open, a new level 2 closes 3 and 2 and lands under 1.
    while (mStack.GetSize() > 0 && !Top()->mIsFile && Top()->mLevel >= entry->mLevel)
        Pop();
    Top()->AddChild(entry);
    Push(entry);
}

void CQZ_TOCBuilder::ResetStack(CQZ_TOCEntry* entry)
{
    mStack.RemoveAll();
    if (entry)
        Push(entry);
}

void CQZ_TOCBuilder::Pop()
{
    if (mStack.GetSize() > 0)
        mStack.RemoveAt(mStack.GetSize() - 1);
}

CQZ_TOCEntry* CQZ_TOCBuilder::Top() const
{
    if (mStack.GetSize() == 0)
        return const_cast<CQZ_TOCEntry*>(&mRoot);
    return mStack.GetAt(mStack.GetSize() - 1);
}

void CQZ_TOCBuilder::Clear()
{
    // The stack points into the tree, so its pointers must not outlast the entries that the root's
    // reset frees.
    mStack.RemoveAll();
    mRoot.Reset();
}

void CQZ_TOCBuilder::ComputeNumbers()
{
    // Numbering pops whatever it pushes and so ends with an empty stack: an entry added afterwards
    // goes under the root unless ResetStack opens another first.
    mStack.RemoveAll();
    mRoot.ComputeNumber(*this);
}

void CQZ_TOCBuilder::WriteEntry(CQZ_TOCEntry& entry, int32_t depth, CQZ_ExportContext& context, bool listPages)
{
    // Depth counts from 0 and levels from 1: with mDeepestLevel 2, a heading at depth 2 is dropped
    // together with its whole subtree.
    if (!entry.mIsFile && (depth + 1 > mDeepestLevel || !mListHeadings))
        return;
    // Leaving out a line does not leave out its children: with mLowestLevel 2, a top heading
    // vanishes but its subheadings are written, without a block around them.
    const bool lineLeftOut = entry.mIsFile ? !mListFiles : depth + 1 < mLowestLevel;
    if (!lineLeftOut)
        WriteLine(entry, depth, context, listPages);
    if (entry.GetChildCount() == 0)
        return;
    if (!lineLeftOut)
        context.Write(kEntryBlockStart);
    for (int32_t i = 0; i < entry.GetChildCount(); ++i)
        WriteEntry(*entry.GetChildAt(i), depth + 1, context, listPages);
    if (!lineLeftOut)
        context.Write(kEntryBlockEnd);
}

void CQZ_TOCBuilder::WriteLine(CQZ_TOCEntry& entry, int32_t depth, CQZ_ExportContext& context, bool listPages)
{
    CQZ_String title(entry.mDisplayText);
    if (entry.mIsFile) {
        const CQZ_FileName* leaf = entry.mURL.GetLastSegment();
        if (title.IsEmpty() && leaf)
            title = leaf->GetBase();
        context.Write(L"<p class=toc-entry-file>");
        WriteLink(entry, title, context);
        context.Write(L"</p>\n");
        return;
    }
    CQZ_String start;
    // Lines deeper than the sixth level share the class of the sixth.
    start.Format(L"<p class=toc-entry-%d>", depth + 1 < kDeepestLevel ? depth + 1 : kDeepestLevel);
    context.Write(start);
    // A target in the same document is a URL of its fragment alone, which the URL counts as empty.
    if (entry.mURL.GetText().IsEmpty())
        WriteTitle(title, context);
    else
        WriteLink(entry, title, context);
    if (listPages) {
        context.Write(L"&#9;");
        WriteTitle(entry.mPageText, context);
    }
    context.Write(L"</p>\n");
}

// Document text goes through the entity escape; a tab stays visible as its reference.
void CQZ_TOCBuilder::WriteTitle(const CQZ_String& title, CQZ_ExportContext& context)
{
    const CQZ_EntityTable* table = QZ_GetEntityTable();
    for (int32_t i = 0; i < title.GetLength(); ++i) {
        if (title[i] == L'\t')
            context.Write(L"&#9;");
        else
            table->WriteChar(title[i], context, false);
    }
}

void CQZ_TOCBuilder::WriteLink(const CQZ_TOCEntry& entry, const CQZ_String& title, CQZ_ExportContext& context)
{
    context.Write(L"<a href=");
    context.WriteQuoted(entry.mURL.GetText());
    context.Write(L" class=toc-entry save-method=compute-relative>");
    WriteTitle(title, context);
    context.Write(L"</a>");
}
