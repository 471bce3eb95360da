// CQZ_Operation_S_ReplaceAll: the search loop with its pastes, the inverse that undoes them, and the one update at the end.
#include "QZ_Operation_S_ReplaceAll.h"

#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_Stream.h"

namespace {

int32_t gFailingPaste = 0;

CQZ_IntArray TopLevelPath(int32_t index)
{
    CQZ_IntArray path;
    path.Append(index);
    return path;
}

// In a context of its own, marked as part of a batch, so that the paste neither tells the views nor queues an update.
void RunInBatch(CQZ_Operation& paste, CQZ_OperationContext& batch, bool undo)
{
    batch.SetOperation(&paste);
    batch.SetRunFlag(CQZ_OperationContext::kRunInBatch, true);
    if (undo)
        paste.Undo(batch);
    else
        paste.Perform(batch);
}

void GrowChanged(CQZ_ContentRange& changed, CQZ_OperationContext& batch)
{
    if (batch.GetChangedRange().IsEmpty())
        return;
    if (changed.IsEmpty())
        changed = batch.GetChangedRange();
    else
        changed.SetUnion(changed, batch.GetChangedRange());
}

} // namespace

void CQZ_Operation_S_ReplaceAll::SetFailingPasteForTests(int32_t number)
{
    gFailingPaste = number;
}

CQZ_Operation_S_ReplaceAll::CQZ_Operation_S_ReplaceAll() = default;

CQZ_Operation_S_ReplaceAll::CQZ_Operation_S_ReplaceAll(const CQZ_Operation_S_ReplaceAll& other)
    : TQZ_OperationKind(other), mFind(other.mFind), mRestoreSelection(other.mRestoreSelection)
{
    for (int32_t i = 0; i < other.moPastes.GetSize(); ++i)
        moPastes.Add(static_cast<CQZ_Operation_S_Paste*>(other.moPastes.GetAt(i)->Clone()));
}

CQZ_Operation_S_ReplaceAll::~CQZ_Operation_S_ReplaceAll() = default;

// Either way the views are told and one update of the changed range is queued, unless nothing changed.
void CQZ_Operation_S_ReplaceAll::Perform(CQZ_OperationContext& context)
{
    SetFlag(kNothingDone, false);
    if (!context.GetDocument()) {
        SetFlag(kNothingDone, true);
        return;
    }
    CQZ_ContentRange changed;
    const bool inverse = context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse);
    const bool replaced = inverse ? UndoPastes(context, changed) : ReplaceMatches(context, changed);
    if (!inverse && !replaced)
        return;
    TellViews(context);
    QueueLayoutUpdate(context, CQZ_LayoutUpdate::kPasted, changed);
}

// Forward the next search starts after each replacement; backward it ends where the replacement
// began, so that a replacement is never found again.
bool CQZ_Operation_S_ReplaceAll::ReplaceMatches(CQZ_OperationContext& context, CQZ_ContentRange& changed)
{
    CQZ_Operation_S_ReplaceAll* inverse = nullptr;
    if (NeedsInverse(context)) {
        inverse = new CQZ_Operation_S_ReplaceAll;
        inverse->mRestoreSelection = GetSelection();
        inverse->PostCreate();
        SetInverse(inverse);
    }
    CQZ_HTMLDocument& document = *context.GetDocument();
    const CQZ_IntArray documentStart = TopLevelPath(0);
    const CQZ_IntArray documentEnd = TopLevelPath(document.GetContentCount());
    CQZ_ContentRange range = CQZ_ContentRange::ConstructFromPaths(documentStart, documentEnd);
    mFind.SetOption(CQZ_FindReplace::kWrapAround, false);
    mFind.SetReplacementCount(0);
    int32_t number = 0;
    while (document.FindFromSelection(mFind, range, false)) {
        const CQZ_ContentRange found = mFind.GetFoundRange();
        CQZ_Operation_S_Paste* paste = MakePaste(found);
        CQZ_OperationContext batch(context.GetDocumentContext());
        if (++number == gFailingPaste)
            paste->SetFlag(kNothingDone, true);
        else
            RunInBatch(*paste, batch, false);
        if (paste->IsNothingDone()) {
            delete paste;
            break;
        }
        mFind.SetReplacementCount(mFind.GetReplacementCount() + 1);
        GrowChanged(changed, batch);
        if (inverse)
            inverse->moPastes.Add(paste);
        else
            delete paste;
        context.GetResultingSelection() = batch.GetResultingSelection();
        range = mFind.IsBackward()
                    ? CQZ_ContentRange::ConstructFromPaths(documentStart, found.GetStart())
                    : CQZ_ContentRange::ConstructFromPaths(batch.GetResultingSelection().GetStart(), documentEnd);
    }
    // A paste that failed after others keeps what they did: the replace-all stays on the undo chain
    // with the pastes made, as the document changed.
    const bool replaced = mFind.GetReplacementCount() > 0;
    SetFlag(kNothingDone, !replaced && number > 0);
    return replaced;
}

bool CQZ_Operation_S_ReplaceAll::UndoPastes(CQZ_OperationContext& context, CQZ_ContentRange& changed)
{
    for (int32_t i = moPastes.GetSize() - 1; i >= 0; --i) {
        CQZ_OperationContext batch(context.GetDocumentContext());
        CQZ_Operation_S_Paste& paste = *moPastes.GetAt(i);
        RunInBatch(paste, batch, true);
        CQZ_Operation* undone = paste.GetInverse();
        if (undone && undone->IsNothingDone()) {
            SetFlag(kNothingDone, true);
            break;
        }
        GrowChanged(changed, batch);
    }
    context.GetResultingSelection() = mRestoreSelection;
    return true;
}

CQZ_Operation_S_Paste* CQZ_Operation_S_ReplaceAll::MakePaste(const CQZ_ContentRange& found)
{
    auto* source = new CQZ_Stream;
    source->OpenMemory();
    if (mFind.HasOption(CQZ_FindReplace::kReplaceIsHTML)) {
        source->WriteText(mFind.GetReplaceString());
    } else {
        CQZ_ExportContext writer;
        writer.SetStream(source);
        writer.WriteEscaped(mFind.GetReplaceString());
    }
    source->Rewind();
    auto* paste = new CQZ_Operation_S_Paste;
    paste->SetOriginator(reinterpret_cast<uintptr_t>(this));
    paste->SetSelection(found);
    paste->SetKind(CQZ_Operation_S_Paste::kPasteHTML);
    paste->SetSource(source);
    paste->SetSelectsPasted(false);
    paste->PostCreate();
    return paste;
}
