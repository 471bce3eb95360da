// CQZ_Operation_S_PasteInsertCharacters: inserting typed characters, removing them as an inverse, and the typing merge.
#include "QZ_Operation_S_PasteInsertCharacters.h"

#include <cwctype>

#include "QZ_ContentPathCursor.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_VThreadLock.h"

namespace {

// The 16-bit code is classified as the paragraph's word rules classify it.
int32_t UpdateCodeFor(const CQZ_ShortArray& characters)
{
    // One character that is neither letter nor digit decides the code for the whole array: "ab1"
    // gives kTypedLetters, "a b" gives kTypedCharacters. An empty array also counts as letters.
    for (int32_t i = 0; i < characters.GetSize(); ++i)
        if (!std::iswalnum(static_cast<wint_t>(characters[i])))
            return CQZ_LayoutUpdate::kTypedCharacters;
    return CQZ_LayoutUpdate::kTypedLetters;
}

} // namespace

// Returns 1 once this operation's characters have been added to the earlier one, and 0 with
// nothing changed when type, originator or typing run differ or this one is not undoable. The type
// codes are compared first because the static_cast below relies on them.
int32_t CQZ_Operation_S_PasteInsertCharacters::MergeInto(CQZ_Operation& previous)
{
    if (previous.GetTypeCode() != GetTypeCode() || !IsUndoable() || previous.GetOriginator() != GetOriginator())
        return 0;
    auto& earlier = static_cast<CQZ_Operation_S_PasteInsertCharacters&>(previous);
    if (earlier.mTypingRun != mTypingRun)
        return 0;
    for (int32_t i = 0; i < mCharacters.GetSize(); ++i)
        earlier.mCharacters.Append(mCharacters[i]);
    // The earlier inverse must cover the added text too, or undoing would leave it behind. Only
    // the last path component, the character offset, moves: an inverse over offsets 5 to 7 becomes
    // 5 to 8 after merging one character.
    if (CQZ_Operation* inverse = earlier.GetInverse()) {
        CQZ_ContentRange range(inverse->GetSelection());
        CQZ_IntArray end(range.GetEnd());
        end[end.GetSize() - 1] += mCharacters.GetSize();
        range.Set(CQZ_IntArray(range.GetStart()), end);
        inverse->SetSelection(range);
    }
    return 1;
}

void CQZ_Operation_S_PasteInsertCharacters::Perform(CQZ_OperationContext& context)
{
    SetFlag(kNothingDone, false);
    const bool inverse = context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse);
    bool done = false;
    int32_t code = CQZ_LayoutUpdate::kDeletedInParagraph;
    {
        CQZ_VThreadLockGuard guard;
        CQZ_VThreadLock* lock = GetDocumentLock(context);
        if (lock)
            guard.Bind(*lock);
        // An empty selection fails before the lock is tried. A document without a lock goes ahead,
        // while a lock that cannot be taken ends as kNothingDone.
        if (!GetSelection().IsEmpty() && (!lock || guard.Lock())) {
            if (inverse) {
                RemoveSelection(context);
                done = true;
            } else {
                done = InsertCharacters(context);
                code = UpdateCodeFor(mCharacters);
            }
            if (done)
                TellViews(context);
        }
    }
    if (!done) {
        SetFlag(kNothingDone, true);
        return;
    }
    // The union makes the update reach the caret as well as the changed text. It is queued after
    // the block above has ended, so the guard is already gone.
    CQZ_ContentRange reach;
    reach.SetUnion(context.GetChangedRange(), context.GetResultingSelection());
    QueueLayoutUpdate(context, code, reach);
}

bool CQZ_Operation_S_PasteInsertCharacters::InsertCharacters(CQZ_OperationContext& context)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    const CQZ_IntArray& start = GetSelection().GetStart();
    CQZ_ContentPathCursor cursor(start);
    CQZ_Content* content = document ? document->FindContentAtPath(cursor) : nullptr;
    if (!content || !content->IsParagraph())
        return false;
    auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*content);
    int32_t offset = start.GetLast();
    // A caret past the end of the paragraph is pulled back to it, so offset 9 in a paragraph of 7
    // characters becomes 7. The ranges below use this corrected offset, not the selection's.
    if (offset > paragraph.GetCharacterCount())
        offset = paragraph.GetCharacterCount();
    // Adding i keeps the typed order; a fixed offset would put each character before the previous
    // one.
    for (int32_t i = 0; i < mCharacters.GetSize(); ++i)
        paragraph.InsertChar(offset + i, static_cast<wchar_t>(mCharacters[i]), true);
    CQZ_IntArray from(start);
    from[from.GetSize() - 1] = offset;
    CQZ_IntArray to(from);
    to[to.GetSize() - 1] = offset + mCharacters.GetSize();
    if (NeedsInverse(context)) {
        auto* inverse = new CQZ_Operation_S_PasteInsertCharacters;
        inverse->SetSelection(CQZ_ContentRange::ConstructFromPaths(from, to));
        SetInverse(inverse);
    }
    context.GetChangedRange().Set(from, to);
    context.GetResultingSelection().SetCollapsed(to);
    return true;
}

void CQZ_Operation_S_PasteInsertCharacters::RemoveSelection(CQZ_OperationContext& context)
{
    // The range is copied so that the walk selection, the changed range and the caret below all
    // start from the same paths, whatever the deletion does.
    const CQZ_ContentRange selection(GetSelection());
    if (CQZ_HTMLDocument* document = context.GetDocument()) {
        CQZ_ContentSelection walkSelection(selection);
        CQZ_OperationContext walk(context, this);
        walk.SetWalkSelection(&walkSelection);
        document->DeleteSelected(walk);
    }
    context.GetChangedRange() = selection;
    context.GetResultingSelection().SetCollapsed(selection.GetStart());
}
