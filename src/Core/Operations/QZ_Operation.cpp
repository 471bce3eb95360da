// CQZ_Operation: the base's slots, its copy, undo by the inverse and the steps every Perform shares.
#include "QZ_Operation.h"

#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VThread.h"

namespace {

// Bits 4 to 7 belong to the run of one object and are not copied.
constexpr uint8_t kCopiedFlags = 0x0F;

} // namespace

CQZ_Operation::CQZ_Operation() : moInverse(nullptr), mFlags(kUndoable), mOriginator(0), mUpdateCodeOverride(0) {}

CQZ_Operation::CQZ_Operation(const CQZ_Operation& other)
    : CQZ_CloneableExportable(other),
      moInverse(other.moInverse ? other.moInverse->Clone() : nullptr),
      mSelection(other.mSelection),
      mFlags(static_cast<uint8_t>(other.mFlags & kCopiedFlags)),
      mOriginator(other.mOriginator),
      mUpdateCodeOverride(other.mUpdateCodeOverride)
{
}

CQZ_Operation::~CQZ_Operation()
{
    delete moInverse;
}

CQZ_Operation* CQZ_Operation::Clone() const
{
    return new CQZ_Operation(*this);
}

int32_t CQZ_Operation::GetTypeCode() const
{
    return kQZ_OperationNone;
}

const wchar_t* CQZ_Operation::GetName() const
{
    return QZ_FindOperationKindRow(kQZ_OperationNone).mName;
}

void CQZ_Operation::PostCreate() {}

bool CQZ_Operation::IsUndoable() const
{
    return HasFlag(kUndoable);
}

bool CQZ_Operation::ClearsUndoChain() const
{
    return false;
}

bool CQZ_Operation::ModifiesDocument() const
{
    return true;
}

int32_t CQZ_Operation::MergeInto(CQZ_Operation&)
{
    return 0;
}

void CQZ_Operation::Perform(CQZ_OperationContext&) {}

void CQZ_Operation::Undo(CQZ_OperationContext& context)
{
    if (!moInverse)
        return;
    CQZ_OperationContext inverse(context, moInverse);
    inverse.SetRunFlag(CQZ_OperationContext::kRunPerformsInverse, true);
    moInverse->Perform(inverse);
    context.GetChangedRange() = inverse.GetChangedRange();
    context.GetResultingSelection() = inverse.GetResultingSelection();
}

void CQZ_Operation::Redo(CQZ_OperationContext& context)
{
    Perform(context);
}

void CQZ_Operation::VisitElement(CQZ_Content&, CQZ_OperationContext&) {}

void CQZ_Operation::VisitParagraph(CQZ_Content_S_Paragraph&, CQZ_OperationContext&, bool) {}

void CQZ_Operation::VisitBlock(CQZ_Content_S_Block&, CQZ_OperationContext&) {}

void CQZ_Operation::VisitInlineElement(CQZ_Content_S_Element&, CQZ_OperationContext&) {}

void CQZ_Operation::VisitText(CQZ_Content_S_Paragraph&, int32_t, int32_t, bool, CQZ_OperationContext&) {}

bool CQZ_Operation::NeedsInverse(const CQZ_OperationContext& context) const
{
    return IsUndoable() && !context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse) && !moInverse;
}

void CQZ_Operation::SetInverse(CQZ_Operation* inverse)
{
    inverse->SetOriginator(mOriginator);
    inverse->SetFlag(kUndoable, false);
    inverse->PostCreate();
    delete moInverse;
    moInverse = inverse;
}

void CQZ_Operation::WalkSelection(CQZ_OperationContext& context, uint8_t walkFlags, uint8_t runFlags)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!document)
        return;
    CQZ_ContentSelection selection(mSelection);
    CQZ_OperationContext walk(context, this);
    walk.SetWalkSelection(&selection);
    walk.SetWalkFlags(walkFlags);
    walk.SetRunFlags(static_cast<uint8_t>(walk.GetRunFlags() | runFlags));
    document->VisitSelection(walk);
}

CQZ_VThreadLock* CQZ_Operation::GetDocumentLock(const CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    CQZ_VEditor_S_Document* editor = document ? CQZ_VEditor_S_Document::FromContext(*document) : nullptr;
    return editor ? &editor->GetDocumentLock() : nullptr;
}

void CQZ_Operation::TellViews(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (CQZ_VEditor_S_Document* editor = document ? CQZ_VEditor_S_Document::FromContext(*document) : nullptr)
        editor->SendToLayouts(context);
}

void CQZ_Operation::QueueLayoutUpdate(CQZ_OperationContext& context, int32_t code)
{
    QueueLayoutUpdate(context, code, context.GetResultingSelection());
}

void CQZ_Operation::QueueLayoutUpdate(CQZ_OperationContext& context, int32_t code, const CQZ_ContentRange& range)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    CQZ_VThread* thread = document ? document->GetThread() : nullptr;
    if (!thread)
        return;
    auto* update = new CQZ_VEvent_S_UpdateLayouts(code);
    update->GetUpdate().GetStartPosition().Reset(range);
    update->WillQueue();
    thread->QueueEditorEvent(update, true);
}
