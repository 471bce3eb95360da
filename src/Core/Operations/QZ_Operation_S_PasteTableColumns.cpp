// CQZ_Operation_S_PasteTableColumns: Perform in both modes, each building the other as its inverse.
#include "QZ_Operation_S_PasteTableColumns.h"

#include "QZ_ColumnSpec.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_Parser.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VThreadLock.h"

namespace {

// Removes columns from the table around the selection's start, or parses HTML from a stream and
// inserts the columns of the table found there. Perform takes the document lock, creates a blank
// inverse if one is needed, finds the table and hands it to the routine for the mode. That routine
// changes the table and then completes the inverse with the opposite mode, a selection and
// kInverseSetUp, after which later runs leave the inverse alone. A removal must export its cells
// before deleting them, since the inverse's stream is built from the live table. The table's
// ranges before and after the change together form the changed range.
CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t a, int32_t b)
{
    CQZ_IntArray result(path);
    result.Append(a);
    result.Append(b);
    return result;
}

} // namespace

CQZ_Operation_S_PasteTableColumns::CQZ_Operation_S_PasteTableColumns() = default;

// The stream is shared through a reference of its own, while the column specifications are cloned,
// so each operation holds separate ones.
CQZ_Operation_S_PasteTableColumns::CQZ_Operation_S_PasteTableColumns(const CQZ_Operation_S_PasteTableColumns& other)
    : TQZ_OperationKind(other), mMode(other.mMode), mPosition(other.mPosition), mResultSelection(other.mResultSelection)
{
    SetSource(other.moSource);
    for (int32_t i = 0; i < other.moColumnSpecs.GetSize(); ++i)
        moColumnSpecs.Add(other.moColumnSpecs.GetAt(i)->Clone());
}

CQZ_Operation_S_PasteTableColumns::~CQZ_Operation_S_PasteTableColumns()
{
    CQZ_Stream::DropReference(moSource);
}

void CQZ_Operation_S_PasteTableColumns::SetSource(CQZ_Stream* source)
{
    // The new reference is taken before the old one is dropped, so setting the stream already held
    // cannot release it in between.
    CQZ_Stream::TakeReference(source);
    CQZ_Stream::DropReference(moSource);
    moSource = source;
}

void CQZ_Operation_S_PasteTableColumns::SetSourceText(const wchar_t* html)
{
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteText(html);
    // Writing leaves the position at the end; rewinding lets a reader start at the first
    // character.
    stream->Rewind();
    SetSource(stream);
}

void CQZ_Operation_S_PasteTableColumns::Perform(CQZ_OperationContext& context)
{
    SetFlag(kNothingDone, false);
    bool done = false;
    if (!GetSelection().IsEmpty()) {
        CQZ_VThreadLockGuard guard;
        CQZ_VThreadLock* lock = GetDocumentLock(context);
        if (lock)
            guard.Bind(*lock);
        if (!lock || guard.Lock()) {
            // The inverse has to exist before the table changes, because RemoveColumns and
            // InsertColumns fill it as they go. Its result selection is this operation's
            // selection, so performing the inverse brings that selection back.
            if (NeedsInverse(context)) {
                auto* inverse = new CQZ_Operation_S_PasteTableColumns;
                inverse->mResultSelection = GetSelection();
                SetInverse(inverse);
            }
            int32_t column = 0;
            CQZ_Content_S_Block_S_Table* table = FindTableAt(context, GetSelection().GetStart(), &column);
            if (table) {
                // Taken on both sides of the change, so that their union covers the table whether
                // it grew or shrank.
                table->GetRange(mTableBefore);
                done = mMode == kRemoveColumns ? RemoveColumns(context, *table) : InsertColumns(context, *table);
                table->GetRange(mTableAfter);
            }
            if (done) {
                context.GetResultingSelection() = mResultSelection;
                TellViews(context);
            }
        }
    }
    if (done) {
        context.GetChangedRange().SetUnion(mTableBefore, mTableAfter);
        QueueLayoutUpdate(context, CQZ_LayoutUpdate::kPasted, context.GetChangedRange());
    } else {
        SetFlag(kNothingDone, true);
    }
    // These fields serve a single run and are cleared on success and failure alike;
    // mResultSelection, the mode and the source stay for the next run.
    mInsertedRange.Clear();
    mTableBefore.Clear();
    mTableAfter.Clear();
    mRemoved = 0;
}

bool CQZ_Operation_S_PasteTableColumns::RemoveColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table)
{
    CQZ_ContentSelection selection(GetSelection());
    selection.ComputeFor(table);
    const int32_t columns = table.GetColumnCount();
    // A negative first column becomes 0, and a last column before the first is raised to it, so at
    // least one column is always passed on.
    const int32_t first = selection.GetFirstColumn() < 0 ? 0 : selection.GetFirstColumn();
    const int32_t last = selection.GetLastColumn() < first ? first : selection.GetLastColumn();
    if (!IsInverseSetUp())
        SaveColumns(context, table, first, last);
    table.DeleteColumns(first, last);
    // Tells the inverse where the columns go back relative to the caret's column. With four
    // columns, removing 1 to 2 leaves the caret in column 1 and gives kBefore; removing 2 to 3
    // puts it in column 1, now the last, and gives kAfter; removing 0 to 3 gives kInPlace.
    const int32_t position = first == 0 && last >= columns - 1 ? kInPlace : (last >= columns - 1 ? kAfter : kBefore);
    const int32_t left = table.GetColumnCount();
    const int32_t at = first >= left ? left - 1 : first;
    CQZ_IntArray caret;
    if (CQZ_Content_S_Block_S_TableCell* cell = table.GetCell(0, at < 0 ? 0 : at))
        cell->GetFirstCaretPosition(caret, context.GetDocumentContext());
    // With no cell or no caret position to be had, the table's own path stands in, so the
    // selection handed on comes from a path that still leads to the table.
    if (caret.IsEmpty())
        table.GetPath(caret);
    const CQZ_ContentRange caretRange = CQZ_ContentRange::ConstructCollapsed(caret);
    // When run as an inverse, the result selection was already set by the operation being undone
    // and must not be overwritten.
    if (!context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse))
        mResultSelection = caretRange;
    if (CQZ_Operation_S_PasteTableColumns* inverse = GetColumnsInverse(); inverse && !IsInverseSetUp()) {
        inverse->mResultSelection = GetSelection();
        inverse->mPosition = position;
        inverse->SetSelection(caretRange);
        inverse->mMode = kInsertColumns;
        inverse->SetFlag(kInverseSetUp, true);
    }
    mRemoved = 1;
    return true;
}

// The removed columns as the HTML of a table of their cells, and the table's column specifications.
void CQZ_Operation_S_PasteTableColumns::SaveColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table,
                                                    int32_t first, int32_t last)
{
    CQZ_Operation_S_PasteTableColumns* inverse = GetColumnsInverse();
    if (!inverse)
        return;
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    CQZ_ExportContext exporter;
    exporter.SetStream(stream);
    exporter.SetDocumentContext(context.GetDocumentContext());
    exporter.SetSaveContext(&save);
    stream->WriteText(L"<table>");
    for (int32_t row = 0; row < table.GetRowCount(); ++row) {
        stream->WriteText(L"<tr>");
        CQZ_Content* previous = nullptr;
        for (int32_t column = first; column <= last; ++column) {
            // Neighbouring columns can yield the same cell, which is then exported just once in
            // the row.
            CQZ_Content* cell = table.GetCell(row, column);
            if (cell && cell != previous)
                cell->Export(exporter);
            previous = cell;
        }
        stream->WriteText(L"</tr>");
    }
    stream->WriteText(L"</table>");
    stream->Rewind();
    inverse->SetSource(stream);
    inverse->moColumnSpecs.DeleteAll();
    // All of the table's specifications are kept, not just those of the removed columns, because
    // the insertion passes them on as a whole set.
    for (int32_t i = 0; i < table.GetColumnSpecCount(); ++i)
        inverse->moColumnSpecs.Add(table.GetColumnSpecAt(i)->Clone());
}

bool CQZ_Operation_S_PasteTableColumns::InsertColumns(CQZ_OperationContext& context, CQZ_Content_S_Block_S_Table& table)
{
    // Perform does not hand over the column it found, so it is looked up again here; it stays 0
    // when no cell surrounds the selection's start.
    int32_t column = 0;
    FindTableAt(context, GetSelection().GetStart(), &column);
    if (!moSource)
        return false;
    // An earlier run may have read the stream to its end, so each parse starts from the beginning.
    moSource->Rewind();
    CQZ_HTMLDocument copied;
    CQZ_Parser parser;
    if (context.GetDocumentContext())
        parser.SetBaseURL(context.GetDocumentContext()->GetBaseURL());
    parser.Parse(*moSource, copied);
    CQZ_Content* block = copied.GetContentCount() > 0 ? copied.GetContentAt(0) : nullptr;
    if (!block || block->GetChildCount() == 0) {
        ShowMessage(context, kNoHTMLMessage);
        return mRemoved != 0;
    }
    // Only the first child of the first content is examined; a table further on in the copied HTML
    // is not found.
    CQZ_Content* first = block->GetChildAt(0);
    if (!first->IsTable()) {
        ShowMessage(context, kNoTableMessage);
        return false;
    }
    auto& source = static_cast<CQZ_Content_S_Block_S_Table&>(*first);
    const int32_t added = source.GetColumnCount();
    table.InsertColumnsFrom(column, source, mPosition);
    // Specifications are present when a removal saved them for its inverse; otherwise the array is
    // empty and this step is skipped.
    if (moColumnSpecs.GetSize() > 0)
        table.CopyColumnSpecsFrom(moColumnSpecs);
    // With current column 2 and two added columns, kAfter gives from = 3; kBefore and kInPlace
    // give 2. In a table of three rows the kAfter range runs from row 0, column 3 to row 2, column
    // 5, one past the last new column, and the caret goes into column 4 of the last row.
    const int32_t from = mPosition == kAfter ? column + 1 : column;
    CQZ_IntArray path;
    table.GetPath(path);
    const int32_t lastRow = table.GetRowCount() - 1;
    mInsertedRange.Set(PathPlus(path, 0, from), PathPlus(path, lastRow, from + added));
    if (!context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse)) {
        CQZ_IntArray caret;
        if (CQZ_Content_S_Block_S_TableCell* cell = table.GetCell(lastRow, from + added - 1))
            cell->GetLastCaretPosition(caret, context.GetDocumentContext());
        mResultSelection = caret.IsEmpty() ? CQZ_ContentRange::ConstructCollapsed(mInsertedRange.GetEnd())
                                           : CQZ_ContentRange::ConstructCollapsed(caret);
    }
    if (CQZ_Operation_S_PasteTableColumns* inverse = GetColumnsInverse(); inverse && !IsInverseSetUp()) {
        inverse->SetSelection(mInsertedRange);
        inverse->mMode = kRemoveColumns;
        inverse->SetFlag(kInverseSetUp, true);
    }
    return true;
}

CQZ_Operation_S_PasteTableColumns* CQZ_Operation_S_PasteTableColumns::GetColumnsInverse() const
{
    // The type code is checked before the cast; an inverse of another class is treated as none.
    CQZ_Operation* inverse = GetInverse();
    return inverse && inverse->GetTypeCode() == GetTypeCode() ? static_cast<CQZ_Operation_S_PasteTableColumns*>(inverse)
                                                              : nullptr;
}

bool CQZ_Operation_S_PasteTableColumns::IsInverseSetUp() const
{
    // Having no inverse counts as set up, so callers skip the saving and filling in that case too.
    CQZ_Operation_S_PasteTableColumns* inverse = GetColumnsInverse();
    return !inverse || inverse->HasFlag(kInverseSetUp);
}

// The table that holds the content at the path, and the column of the cell on the way (0 without one).
CQZ_Content_S_Block_S_Table* CQZ_Operation_S_PasteTableColumns::FindTableAt(CQZ_OperationContext& context,
                                                                            const CQZ_IntArray& path, int32_t* column)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_ContentPathCursor cursor(path);
    CQZ_Content* content = document ? document->FindContentAtPath(cursor) : nullptr;
    if (!content)
        return nullptr;
    // The column is written only once content has been found, so callers initialise it to 0
    // themselves.
    CQZ_Content* cell = content->FindTableCell();
    *column = cell ? cell->GetIndex() : 0;
    return static_cast<CQZ_Content_S_Block_S_Table*>(content->FindTable());
}

void CQZ_Operation_S_PasteTableColumns::ShowMessage(CQZ_OperationContext& context, const wchar_t* text)
{
    // Without a document context or a delegate the message is dropped silently.
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (CQZ_UIDelegate* delegate = document ? document->GetUIDelegate() : nullptr)
        delegate->ShowMessage(text);
}
