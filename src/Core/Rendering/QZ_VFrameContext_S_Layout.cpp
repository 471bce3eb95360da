// CQZ_VFrameContext_S_Layout: the cursor stack, stopping and the questions a pass asks of what it shows.
#include "QZ_VFrameContext_S_Layout.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_VTableMeasures.h"

CQZ_VFrameContext_S_Layout::CQZ_VFrameContext_S_Layout(CQZ_DocumentContext* documentContext)
    : CQZ_VFrameContext(documentContext, true)
{
}

CQZ_VFrameContext_S_Layout::~CQZ_VFrameContext_S_Layout()
{
    delete moCurrentCursor;
    for (int32_t i = 0; i < moCursorStack.GetSize(); ++i)
        delete moCursorStack.GetAt(i);
    for (int32_t i = 0; i < moPendingCursors.GetSize(); ++i)
        delete moPendingCursors.GetAt(i);
    delete moTableMeasures;
}

CQZ_VTableMeasures& CQZ_VFrameContext_S_Layout::GetTableMeasures()
{
    if (!moTableMeasures)
        moTableMeasures = new CQZ_VTableMeasures;
    return *moTableMeasures;
}

CQZ_VLayoutCursor* CQZ_VFrameContext_S_Layout::PushCursor(CQZ_Content* element)
{
    if (moCurrentCursor)
        moCursorStack.Add(moCurrentCursor);
    moCurrentCursor = new CQZ_VLayoutCursor(element, *this);
    return moCurrentCursor;
}

void CQZ_VFrameContext_S_Layout::PushRoot(CQZ_Content* root)
{
    if (root && root->GetChildCount() > 0)
        PushCursor(root)->SetFlag(CQZ_VLayoutCursor::kStarted, true);
    else
        SetStateFlag(kEndOfContent, true);
}

void CQZ_VFrameContext_S_Layout::PushElement(CQZ_Content* element)
{
    PushCursor(element);
}

void CQZ_VFrameContext_S_Layout::EnterElement(CQZ_Content* element)
{
    if (moCurrentCursor)
        moCurrentCursor->SetIndex(element->GetIndex());
    PushCursor(element)->SetFlag(CQZ_VLayoutCursor::kStarted, true);
}

CQZ_Content* CQZ_VFrameContext_S_Layout::GetCurrentChild() const
{
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return nullptr;
    CQZ_Content* element = moCurrentCursor->GetElement();
    int32_t index = moCurrentCursor->GetIndex();
    return index >= 0 && index < element->GetChildCount() ? element->GetChildAt(index) : nullptr;
}

void CQZ_VFrameContext_S_Layout::PushCurrentChild()
{
    PushCursor(GetCurrentChild());
}

void CQZ_VFrameContext_S_Layout::PopElement()
{
    delete moCurrentCursor;
    moCurrentCursor = nullptr;
    const int32_t last = moCursorStack.GetSize() - 1;
    if (last >= 0) {
        moCurrentCursor = moCursorStack.GetAt(last);
        moCursorStack.RemoveAt(last);
    }
}

int32_t CQZ_VFrameContext_S_Layout::SetCursorIndex(int32_t index)
{
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return -1;
    const int32_t last = moCurrentCursor->GetElement()->GetMaxIndex();
    moCurrentCursor->SetIndex(index);
    moCurrentCursor->SetFlag(CQZ_VLayoutCursor::kExhausted, last < index);
    return last;
}

void CQZ_VFrameContext_S_Layout::SuspendCursor()
{
    if (moCurrentCursor)
        moPendingCursors.Add(moCurrentCursor);
    moCurrentCursor = nullptr;
}

void CQZ_VFrameContext_S_Layout::ResumePendingCursor()
{
    const int32_t last = moPendingCursors.GetSize() - 1;
    if (last < 0)
        return;
    if (moCurrentCursor)
        moCursorStack.Add(moCurrentCursor);
    moCurrentCursor = moPendingCursors.GetAt(last);
    moPendingCursors.RemoveAt(last);
}

void CQZ_VFrameContext_S_Layout::GetPosition(CQZ_IntArray& position) const
{
    position.RemoveAll();
    for (int32_t i = 0; i < moCursorStack.GetSize(); ++i)
        position.Append(moCursorStack.GetAt(i)->GetIndex());
    if (moCurrentCursor)
        position.Append(moCurrentCursor->GetIndex());
    // Cursors set aside are taken back last first, the outermost of them first.
    for (int32_t i = moPendingCursors.GetSize() - 1; i >= 0; --i)
        position.Append(moPendingCursors.GetAt(i)->GetIndex());
}

void CQZ_VFrameContext_S_Layout::StopHere(CQZ_VLayoutPass&)
{
    SetStateFlag(kStopped, true);
    mResumePath.RemoveAll();
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return;
    moCurrentCursor->GetElement()->GetPath(mResumePath);
    mResumePath.Append(moCurrentCursor->GetIndex());
}

bool CQZ_VFrameContext_S_Layout::IsKindShown(int32_t kind) const
{
    switch (kind) {
    case kHiddenOnPrinter:
        return !IsPrinting() && !HasShowFlag(kHideHiddenOnPrinter);
    case kHiddenOnScreen:
        return IsPrinting() || HasShowFlag(kShowHiddenOnScreen);
    default:
        return true;
    }
}

bool CQZ_VFrameContext_S_Layout::IsHiddenHere(CQZ_Content* element)
{
    return element && element->GetComputedStyleFor(*this).GetBox().mDisplay == CQZ_CSSComputedBox::kDisplayNone &&
           !HasShowFlag(kShowHiddenOnScreen);
}

bool CQZ_VFrameContext_S_Layout::ClaimMessage(const CQZ_String& key)
{
    if (moShownMessages->Contains(key.GetText()))
        return false;
    moShownMessages->SetAt(key.GetText(), true);
    return true;
}
