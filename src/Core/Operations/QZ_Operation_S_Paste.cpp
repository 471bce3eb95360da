// CQZ_Operation_S_Paste: its fields, the group commands, the typing merge and Perform's steps.
#include "QZ_Operation_S_Paste.h"

#include <memory>

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_OperationContext.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThreadLock.h"

namespace {

// Columns: command, menu text, prefix, suffix.
const CQZ_Operation_S_Paste::SQZ_GroupCommand kGroupCommands[] = {
    {QZ_MENU_BLOCK_GROUP_BLOCKQUOTE, L"Block Quotation", L"<blockquote>", L"</blockquote>"},
    {QZ_MENU_BLOCK_GROUP_DIVISION, L"Block", L"<div style=\"position: relative; left: 0px; top: 0px;\">", L"</div>"},
    {QZ_MENU_BLOCK_GROUP_ORDERED_LIST, L"Numbered List", L"<ol>", L"</ol>"},
    {QZ_MENU_BLOCK_GROUP_UNORDERED_LIST, L"Bullet List", L"<ul>", L"</ul>"},
    {QZ_MENU_BLOCK_GROUP_DEFINITION_LIST, L"Definition List", L"<dl><dt>term</dt><dd>", L"</dd></dl>"},
    {QZ_MENU_BLOCK_GROUP_DIR, L"Directory", L"<dir>", L"</dir>"},
    {QZ_MENU_BLOCK_GROUP_MENU, L"Menu", L"<menu>", L"</menu>"},
    {QZ_MENU_BLOCK_GROUP_PRE, L"Preformatted", L"<pre>", L"</pre>"},
    {QZ_MENU_BLOCK_GROUP_CENTER, L"Center", L"<center>", L"</center>"},
    {QZ_MENU_BLOCK_GROUP_ADDRESS, L"Address", L"<address>", L"</address>"},
};

// SwitchToTopLevelIfAsked looks for this attribute on the first pasted element; the built-in
// positioned block sample carries it.
constexpr const wchar_t* kTopLevelAttribute = L"top-level";
// The save context of a selection export: URLs as written, cached resources forgotten.
constexpr int32_t kExportSaveFilter = CQZ_SaveContext::kFilterForgetResources;

void Replace(CQZ_Stream*& held, CQZ_Stream* stream)
{
    // The new reference is taken before the old one is dropped: if both are the same stream,
    // dropping first could release its last reference. ResetWork passes null here to let a source
    // go.
    CQZ_Stream::TakeReference(stream);
    CQZ_Stream::DropReference(held);
    held = stream;
}

// Past the object at the path: its last index one further.
CQZ_IntArray PathAfter(const CQZ_IntArray& path)
{
    // The path must not be empty, because its last index is addressed as size minus one. {0, 3}
    // gives {0, 4}, which also serves as the end of a range that covers just the object at {0, 3}.
    CQZ_IntArray after(path);
    after[after.GetSize() - 1] += 1;
    return after;
}

} // namespace

const CQZ_Operation_S_Paste::SQZ_GroupCommand* CQZ_Operation_S_Paste::GetGroupCommands(int32_t* count)
{
    *count = static_cast<int32_t>(sizeof kGroupCommands / sizeof kGroupCommands[0]);
    return kGroupCommands;
}

const CQZ_Operation_S_Paste::SQZ_GroupCommand* CQZ_Operation_S_Paste::FindGroupCommand(int32_t command)
{
    for (const SQZ_GroupCommand& row : kGroupCommands)
        if (row.mCommand == command)
            return &row;
    return nullptr;
}

CQZ_String CQZ_Operation_S_Paste::GetTopLevelSample()
{
    const wchar_t* setting = QZ_GetStringSetting(kQZ_KeyInsertBodyLevelPositionedBlockSample);
    // A setting that exists but is empty counts as not set.
    return CQZ_String(setting && *setting ? setting : kTopLevelSampleFallback);
}

CQZ_Operation_S_Paste::CQZ_Operation_S_Paste() = default;

// The insertion point is copied from the given one, because the other's working point may belong
// to a Perform in progress. The parsed document and the children kept by an undo are owned by one
// operation, so the copy starts without them; sharing the pointers would delete them twice.
CQZ_Operation_S_Paste::CQZ_Operation_S_Paste(const CQZ_Operation_S_Paste& other)
    : TQZ_OperationKind(other),
      mKind(other.mKind),
      mPasteFlags(other.mPasteFlags),
      mTypingRun(other.mTypingRun),
      mPrefix(other.mPrefix),
      mSuffix(other.mSuffix),
      mCharacters(other.mCharacters),
      mStyleSheetMode(other.mStyleSheetMode),
      mStyleSheetLink(other.mStyleSheetLink),
      mRestoreSelection(other.mRestoreSelection),
      mInsertionPoint(other.mGivenInsertionPoint),
      mEditFlags(static_cast<uint8_t>(other.mEditFlags & kTypedIntoParagraph)),
      mGivenInsertionPoint(other.mGivenInsertionPoint)
{
    // The streams are shared by reference, not duplicated. Both members are still null here from
    // their initialisers.
    Replace(moSource, other.moSource);
    Replace(moStyleSheetSource, other.moStyleSheetSource);
}

CQZ_Operation_S_Paste::~CQZ_Operation_S_Paste()
{
    CQZ_Stream::DropReference(moSource);
    CQZ_Stream::DropReference(moStyleSheetSource);
    delete moParsedDocument;
    delete moUndone;
}

bool CQZ_Operation_S_Paste::IsBuiltKind(int32_t kind)
{
    // The test relies on the enum's order, kGroup = 4 to kSplit = 7. A kind numbered in between
    // would have its source overwritten by BuildSource and dropped after each Perform.
    return kind >= kGroup && kind <= kSplit;
}

void CQZ_Operation_S_Paste::SetSource(CQZ_Stream* source)
{
    Replace(moSource, source);
}

void CQZ_Operation_S_Paste::SetSourceText(const wchar_t* html)
{
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteText(html);
    // Writing leaves the position at the end, so the stream is rewound for its reader.
    stream->Rewind();
    SetSource(stream);
}

void CQZ_Operation_S_Paste::SetSelectsPasted(bool on)
{
    mPasteFlags = static_cast<uint8_t>(on ? (mPasteFlags | kSelectPasted) : (mPasteFlags & ~kSelectPasted));
}

void CQZ_Operation_S_Paste::SetPrefixAndSuffix(const wchar_t* prefix, const wchar_t* suffix)
{
    mPrefix = prefix;
    mSuffix = suffix;
}

void CQZ_Operation_S_Paste::SetStyleSheetSource(CQZ_Stream* source, int32_t mode)
{
    // A non-null stream here switches on three things in Perform: saving the document's sheets
    // into the inverse, applying the new ones, and a styles-changed update in place of the ranged
    // one.
    Replace(moStyleSheetSource, source);
    mStyleSheetMode = mode;
}

void CQZ_Operation_S_Paste::GrowSelectionEnd(int32_t count)
{
    // The ends are copied out before Set writes to the same range. With count 2, an end of {0, 2,
    // 6} becomes {0, 2, 8}, while the start stays.
    CQZ_ContentRange range(GetSelection());
    CQZ_IntArray end(range.GetEnd());
    const CQZ_IntArray start(range.GetStart());
    end[end.GetSize() - 1] += count;
    range.Set(start, end);
    SetSelection(range);
}

// Only typed characters merge, and only into a paste that typed characters too: an earlier paste of
// another kind never inserts a character list, so characters appended to it would be lost on redo.
int32_t CQZ_Operation_S_Paste::MergeInto(CQZ_Operation& previous)
{
    if (previous.GetTypeCode() != GetTypeCode() || mKind != kInsertCharacters)
        return 0;
    auto& earlier = static_cast<CQZ_Operation_S_Paste&>(previous);
    // Characters join only within one typing run of one originator, and only if both operations
    // agree on whether they typed into a paragraph.
    if (earlier.mKind != kInsertCharacters || earlier.GetOriginator() != GetOriginator()
        || earlier.mTypingRun != mTypingRun || earlier.TypedIntoParagraph() != TypedIntoParagraph())
        return 0;
    for (int32_t i = 0; i < mCharacters.GetSize(); ++i)
        earlier.mCharacters.Append(mCharacters[i]);
    // The earlier inverse covers just the characters it knew of. Its end moves on by the number
    // appended, so that one undo removes the whole merged run.
    if (CQZ_Operation_S_Paste* inverse = earlier.GetPasteInverse())
        inverse->GrowSelectionEnd(mCharacters.GetSize());
    return 1;
}

// The document work happens under the lock in a fixed order: choose the kind, create the inverse,
// prepare the selection, delete, insert, finish. The update is queued after the lock is released,
// and ResetWork runs on success and failure alike. Only an empty selection leaves earlier, before
// any work state exists.
void CQZ_Operation_S_Paste::Perform(CQZ_OperationContext& context)
{
    SetFlag(kNothingDone, false);
    if (GetSelection().IsEmpty()) {
        SetFlag(kNothingDone, true);
        return;
    }
    mEditFlags = static_cast<uint8_t>(mEditFlags & ~kLineEdit);
    // A copy is needed because the steps below widen or move the selection. The inverse uses it as
    // the selection to restore, and ResetWork puts it back for a redo.
    const CQZ_ContentRange entry(GetSelection());
    // Taken before the steps because mKind can change during them; ResetWork drops the source if
    // the kind was a built one before or after.
    const bool built = IsBuiltKind(mKind);
    bool done = false;
    {
        CQZ_VThreadLockGuard guard;
        CQZ_VThreadLock* lock = GetDocumentLock(context);
        if (lock)
            guard.Bind(*lock);
        // Without a document lock the work goes ahead unlocked. A lock that exists but can't be
        // taken leaves done false, so the operation is marked as having done nothing.
        if (!lock || guard.Lock()) {
            SwitchToTopLevelIfAsked(context);
            // The inverse must exist before PlaceContent, since the deletion saves what it removes
            // into it.
            if (NeedsInverse(context))
                MakeInverse(context, entry);
            done = PrepareSelection(context) && PlaceContent(context);
            if (done)
                FinishUnderLock(context);
        }
    }
    if (done)
        QueueUpdate(context);
    else
        SetFlag(kNothingDone, true);
    ResetWork(entry, built || IsBuiltKind(mKind));
}

// A positioned block pasted deep inside the document goes to the body level instead. A redo that puts
// back what the undo kept needs no parse: the first Perform made the choice.
void CQZ_Operation_S_Paste::SwitchToTopLevelIfAsked(CQZ_OperationContext& context)
{
    if (mKind != kPasteHTML || context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse) || moUndone)
        return;
    // Paths of at most two indexes already lie at the body level: {0, 3} needs no switch, while
    // {0, 3, 5} goes on to the parse.
    if (GetSelection().GetAnchor().GetSize() <= 2 && GetSelection().GetFocus().GetSize() <= 2)
        return;
    if (!ParseSource(context))
        return;
    // Only the first child of the first content decides. The changed mKind is not reset after the
    // Perform, so a redo goes to the body level without asking again.
    CQZ_Content* block = moParsedDocument->GetContentCount() > 0 ? moParsedDocument->GetContentAt(0) : nullptr;
    CQZ_Content* first = block && block->GetChildCount() > 0 ? block->GetChildAt(0) : nullptr;
    if (first && first->HasTag() && first->GetTag().GetAttributeFlag(kTopLevelAttribute))
        mKind = kTopLevelBlock;
}

void CQZ_Operation_S_Paste::MakeInverse(CQZ_OperationContext& context, const CQZ_ContentRange& entry)
{
    auto* inverse = new CQZ_Operation_S_Paste;
    // A restore selection set by the issuer takes precedence over the selection found at entry.
    inverse->mRestoreSelection = mRestoreSelection.IsEmpty() ? entry : mRestoreSelection;
    // The sheets are saved now because FinishUnderLock later applies the new ones.
    if (moStyleSheetSource)
        SaveDocumentStyleSheets(context, *inverse);
    SetInverse(inverse);
}

// Step 5: the kinds that transform the selection before anything is removed.
bool CQZ_Operation_S_Paste::PrepareSelection(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (mKind == kGroup || mKind == kUngroup || mKind == kJoin) {
        CQZ_ContentRange widened;
        // A caret stands for its whole paragraph: {0, 2, 5} loses its offset and becomes the range
        // {0, 2} to {0, 3}. A real selection is widened to elements instead.
        if (GetSelection().IsCollapsed()) {
            CQZ_IntArray paragraph(GetSelection().GetStart());
            paragraph.Truncate(paragraph.GetSize() - 1);
            widened.Set(paragraph, PathAfter(paragraph));
        } else if (document) {
            GetSelection().GetElementRange(*document, widened);
        }
        SetSelection(widened);
    }
    if (mKind == kUngroup)
        return PrepareUngroup(context);
    if (mKind == kTopLevelBlock) {
        // The block goes right after the body-level element that holds the start: {0, 3, 5} gives
        // {0, 4}, and a start of {0} alone gives {0, 0}. The selection collapses there too, so
        // PlaceContent deletes nothing.
        const CQZ_IntArray& start = GetSelection().GetStart();
        CQZ_IntArray point;
        point.Append(start[0]);
        point.Append(start.GetSize() > 1 ? start[1] + 1 : 0);
        mInsertionPoint.SetCollapsed(point);
        SetSelection(mInsertionPoint);
        return true;
    }
    if (mKind != kParagraphAfterBlock && mKind != kSplit)
        return true;
    CQZ_Content* content = FindContent(context, GetSelection().GetStart());
    if (!content)
        return false;
    CQZ_Content* parent = content->GetParent();
    if (mKind == kSplit) {
        // The parent is taken only if it has a parent itself, so the root is never split. The
        // anchor stays and the focus moves behind the enclosing element: for one at {0, 2}, to {0,
        // 3}.
        CQZ_Content* enclosing = parent && parent->GetParent() ? parent : content;
        if (!enclosing->GetParent())
            return false;
        CQZ_IntArray path;
        enclosing->GetPath(path);
        CQZ_ContentRange range(GetSelection());
        range.SetFocus(PathAfter(path));
        SetSelection(range);
        return true;
    }
    CQZ_Content* block = parent && parent->GetParent() ? parent : content;
    // Inside a table the whole table counts as the block, so the new paragraph lands after it and
    // not between its rows or cells.
    if (block->IsTableRow() || block->IsTableCell() || block->IsTablePart())
        block = block->FindTable() ? block->FindTable() : block;
    CQZ_IntArray path;
    block->GetPath(path);
    SetSelection(CQZ_ContentRange::ConstructCollapsed(PathAfter(path)));
    return true;
}

// Kind 5: the group to dissolve and where its children go.
bool CQZ_Operation_S_Paste::PrepareUngroup(CQZ_OperationContext& context)
{
    CQZ_Content* group = FindContent(context, GetSelection().GetStart());
    if (!group || !group->GetParent())
        return false;
    // A selection of all children of a block means the block itself, so the group to dissolve
    // moves one level up.
    if (CoversAllChildren(*group->GetParent()))
        group = group->GetParent();
    CQZ_Content* parent = group->GetParent();
    CQZ_Content* item = nullptr;
    // Two cases lead to a list item: the group is the only child of an item, or it is an item
    // itself. Either way the item is removed and its content goes behind the list, for a list at
    // {0, 2} to {0, 3}.
    if (parent && IsItem(*parent) && parent->GetChildCount() == 1 && parent->GetParent() && parent->GetParent()->IsList())
        item = parent;
    else if (IsItem(*group) && parent && parent->IsList())
        item = group;
    CQZ_ContentRange whole;
    if (item) {
        item->GetRange(whole);
        SetSelection(whole);
        CQZ_IntArray list;
        item->GetParent()->GetPath(list);
        mInsertionPoint.SetCollapsed(PathAfter(list));
        return true;
    }
    // A plain block is selected whole and its content goes back in where the block began.
    if (group->IsBlock() && group->GetParent()) {
        group->GetRange(whole);
        SetSelection(whole);
        mInsertionPoint.SetCollapsed(whole.GetStart());
        return true;
    }
    if (!group->IsParagraph() || !parent || !parent->GetParent())
        return false;
    // A paragraph inside a block keeps its selection and moves to just behind that block. The root
    // is excluded above, since nothing can be placed behind it.
    parent->GetRange(whole);
    mInsertionPoint.SetCollapsed(whole.GetEnd());
    return true;
}

bool CQZ_Operation_S_Paste::CoversAllChildren(CQZ_Content& parent) const
{
    // The selection must begin at child 0 and end one level below the parent, at its child count.
    // For a parent at {0, 2} with three children the end is {0, 2, 3}. The root does not count as
    // a group.
    if (!parent.GetParent() || GetSelection().GetStart().GetLast() != 0)
        return false;
    CQZ_IntArray path;
    parent.GetPath(path);
    const CQZ_IntArray& end = GetSelection().GetEnd();
    return end.GetSize() == path.GetSize() + 1 && end.GetLast() == parent.GetChildCount();
}

bool CQZ_Operation_S_Paste::IsItem(const CQZ_Content& content)
{
    return content.GetType() == kTypeListItem || content.GetType() == kTypeDefinition;
}

// Step 6: kinds 4 to 7 paste a copy of the (widened) selection.
void CQZ_Operation_S_Paste::BuildSource(CQZ_OperationContext& context)
{
    // Other kinds keep the source their issuer gave them.
    if (!IsBuiltKind(mKind))
        return;
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    if (mKind == kGroup) {
        stream->WriteString(mPrefix);
        stream->WriteText(L"\n");
    }
    // The export has to come before the deletion in PlaceContent, which removes the very content
    // copied here.
    ExportAsHTML(context, GetSelection(), *stream);
    if (mKind == kGroup) {
        stream->WriteText(L"\n");
        stream->WriteString(mSuffix);
        stream->WriteText(L"\n");
    }
    stream->Rewind();
    SetSource(stream);
}

// Steps 6 to 8: build, delete, insert; false when nothing was done.
bool CQZ_Operation_S_Paste::PlaceContent(CQZ_OperationContext& context)
{
    // Cleared at the start of a Perform and not in ResetWork, because Undo reads it after the work
    // state is gone.
    mPlacedWhole.Clear();
    BuildSource(context);
    // An empty source counts as nothing to insert, which makes the operation a plain deletion.
    // Typed characters count even without a stream.
    const bool toInsert = mKind == kInsertCharacters || (moSource && moSource->GetLength() > 0);
    if (!GetSelection().IsCollapsed())
        DeleteSelection(context, !toInsert && mKind != kUngroup);
    const bool deleted = (mWorkFlags & kDeleted) != 0;
    // A point set by the preparation, or given to an inverse, is kept. Otherwise the selection is
    // read only now, after the deletion, which may have moved it.
    if (mInsertionPoint.IsEmpty())
        mInsertionPoint = GetSelection();
    mPlacedRange = mInsertionPoint;
    // A failed insertion still counts as done when something was deleted: the document has
    // changed, so the inverse and the update are needed.
    if (toInsert && !Insert(context) && !deleted)
        return false;
    if (!toInsert && !deleted)
        return false;
    // Elements saved whole for the inverse set the covered range where they were saved.
    if (!(mWorkFlags & kWholeSaved)) {
        // The covered range becomes the inverse's selection in SetUpInverse, so it must reach over
        // both what the deletion left there and what was placed.
        if (mKind == kUngroup || mCoveredRange.IsEmpty())
            mCoveredRange = mPlacedRange;
        else
            mCoveredRange.SetUnion(mCoveredRange, mPlacedRange);
    }
    if (mResultSelection.IsEmpty())
        mResultSelection = mPlacedRange;
    if ((mEditFlags & kLineEdit) && mInsertedRange.IsEmpty())
        mUpdateCode = CQZ_LayoutUpdate::kDeletedInParagraph;
    return true;
}

// Steps 10 to 12, still under the document lock.
void CQZ_Operation_S_Paste::FinishUnderLock(CQZ_OperationContext& context)
{
    SetUpInverse();
    // An operation that is not undoable but has a restore selection, as an inverse does, shows
    // that selection instead of the place of its own edit.
    const bool restores = !IsUndoable() && !mRestoreSelection.IsEmpty();
    context.GetResultingSelection() = restores ? mRestoreSelection : mResultSelection;
    if (!context.HasRunFlag(CQZ_OperationContext::kRunInBatch))
        TellViews(context);
    if (moStyleSheetSource)
        ApplyStyleSheets(context);
}

// An undo that takes out exactly the children this paste placed into one block keeps them for the redo;
// any other undo deletes what it removes.
void CQZ_Operation_S_Paste::Undo(CQZ_OperationContext& context)
{
    // Children kept by an earlier undo are stale by now and are dropped before new ones are
    // collected.
    delete moUndone;
    moUndone = nullptr;
    CQZ_Operation* inverse = GetInverse();
    // The inverse must take out exactly the placed children. If its selection differs, the keeper
    // would hold something else than the paste put in.
    if (mPlacedWhole.IsEmpty() || !inverse || !inverse->GetSelection().IsEqual(mPlacedWhole)) {
        CQZ_Operation::Undo(context);
        return;
    }
    CQZ_IntArray parentPath(mPlacedWhole.GetStart());
    parentPath.Truncate(parentPath.GetSize() - 1);
    std::unique_ptr<SQZ_RemovedChildren> kept(new SQZ_RemovedChildren);
    kept->mParent = FindContent(context, parentPath);
    // The keeper set by an enclosing run is put back afterwards. This also keeps the context from
    // pointing at the local keeper, which is destroyed on return unless it is released below.
    SQZ_RemovedChildren* outer = context.GetRemovedChildren();
    context.SetRemovedChildren(kept.get());
    CQZ_Operation::Undo(context);
    context.SetRemovedChildren(outer);
    // Children placed from {0, 1} to {0, 4} number 4 - 1 = 3. If fewer arrive in the keeper, it is
    // discarded and a redo works from the source.
    const int32_t placed = mPlacedWhole.GetEnd().GetLast() - mPlacedWhole.GetStart().GetLast();
    if (!inverse->IsNothingDone() && kept->mChildren.GetSize() == placed) {
        moUndone = kept.release();
        mUndoneRange = mPlacedWhole;
    }
}

void CQZ_Operation_S_Paste::SetUpInverse()
{
    CQZ_Operation_S_Paste* inverse = GetPasteInverse();
    // The flag lets this run once. A redo leaves the inverse with the ranges and content it got
    // from the first Perform.
    if (!IsUndoable() || !inverse || inverse->HasFlag(kInverseSetUp))
        return;
    inverse->SetSelection(mCoveredRange);
    // Both points are needed: the working one serves the inverse's next Perform, and the given one
    // restores it in the inverse's own ResetWork.
    inverse->mGivenInsertionPoint = mInverseInsertionPoint;
    inverse->mInsertionPoint = mInverseInsertionPoint;
    inverse->SetFlag(kInverseSetUp, true);
    inverse->PostCreate();
}

// Step 13, after the lock is released.
void CQZ_Operation_S_Paste::QueueUpdate(CQZ_OperationContext& context)
{
    if (moStyleSheetSource) {
        CQZ_DocumentContext* document = context.GetDocumentContext();
        if (CQZ_VEditor_S_Document* editor = document ? CQZ_VEditor_S_Document::FromContext(*document) : nullptr)
            editor->StyleSheetsEdited();
        QueueLayoutUpdate(context, CQZ_LayoutUpdate::kStylesChanged);
        return;
    }
    // Set before the batch check, so that the context carries the changed range in a batch too.
    context.GetChangedRange().SetUnion(mInsertedRange, mDeletedRange);
    if (context.HasRunFlag(CQZ_OperationContext::kRunInBatch))
        return;
    CQZ_ContentRange reach;
    // The resulting selection is joined in, so that the update also reaches the place where the
    // caret ends up.
    reach.SetUnion(context.GetChangedRange(), context.GetResultingSelection());
    QueueLayoutUpdate(context, mUpdateCode, reach);
}

// Step 14: the work state goes, so that redo starts again from the kept fields.
void CQZ_Operation_S_Paste::ResetWork(const CQZ_ContentRange& entry, bool built)
{
    // A built source is a copy of the selection at that time; dropping it makes a redo export the
    // document as it is then.
    if (built)
        SetSource(nullptr);
    mCoveredRange.Clear();
    mInverseInsertionPoint.Clear();
    mPlacedRange.Clear();
    mInsertedRange.Clear();
    mDeletedRange.Clear();
    mResultSelection.Clear();
    // For an inverse this brings back the point SetUpInverse gave it; otherwise the point is
    // usually empty and the next Perform works it out again.
    mInsertionPoint = mGivenInsertionPoint;
    mWorkFlags = 0;
    SetSelection(entry);
    mUpdateCode = CQZ_LayoutUpdate::kPasted;
    mEditFlags = static_cast<uint8_t>(mEditFlags & ~kLineEdit);
    delete moParsedDocument;
    moParsedDocument = nullptr;
}

CQZ_Operation_S_Paste* CQZ_Operation_S_Paste::GetPasteInverse() const
{
    CQZ_Operation* inverse = GetInverse();
    // The type code is checked before the cast, so an inverse of another class gives null and the
    // callers skip their work on it.
    return inverse && inverse->GetTypeCode() == kQZ_OperationPaste ? static_cast<CQZ_Operation_S_Paste*>(inverse)
                                                                   : nullptr;
}

// The deletion saves what it removes into the inverse on the first Perform only.
bool CQZ_Operation_S_Paste::BuildsInverseSource() const
{
    CQZ_Operation_S_Paste* inverse = GetPasteInverse();
    return IsUndoable() && inverse && !inverse->HasFlag(kInverseSetUp);
}

CQZ_Content* CQZ_Operation_S_Paste::FindContent(CQZ_OperationContext& context, const CQZ_IntArray& path)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    // An empty path names no object, so it gives null just as a context without a document does.
    if (!document || path.IsEmpty())
        return nullptr;
    CQZ_ContentPathCursor cursor(path);
    return document->FindContentAtPath(cursor);
}

void CQZ_Operation_S_Paste::ExportAsHTML(CQZ_OperationContext& context, const CQZ_ContentRange& range,
                                         CQZ_Stream& stream)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!document)
        return;
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetFilter(kExportSaveFilter);
    save.SetDocumentContext(context.GetDocumentContext());
    // The exporter gets pointers to this selection, the save context and the stream, so all of
    // them must live until ExportRange returns.
    CQZ_ContentSelection selection(range);
    CQZ_ExportContext exporter;
    exporter.SetStream(&stream);
    exporter.SetDocumentContext(context.GetDocumentContext());
    exporter.SetSaveContext(&save);
    if (context.GetDocumentContext())
        exporter.SetBaseURL(context.GetDocumentContext()->GetBaseURL());
    exporter.SetSelection(&selection);
    document->ExportRange(exporter);
}
