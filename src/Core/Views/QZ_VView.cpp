// CQZ_VView: detaching from the controller, its document, which operation it issued, and the notices a plain view takes no action on.
#include "QZ_VView.h"

#include "QZ_VApplication.h"
#include "QZ_VLayout.h"

CQZ_VView::~CQZ_VView()
{
    if (moLayout)
        moLayout->RemoveView(this);
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->ForgetView(this);
}

void CQZ_VView::BeforeOperation()
{
}

void CQZ_VView::FlushClipboard()
{
}

void CQZ_VView::NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection)
{
    mIssuedLastOperation = originator == reinterpret_cast<uintptr_t>(this);
    if (mIssuedLastOperation)
        mSelectionAfterOperation = resultingSelection;
}

void CQZ_VView::OnLayoutUpdated(CQZ_LayoutUpdate&)
{
}

void CQZ_VView::OnLayoutChanged(CQZ_LayoutUpdate&)
{
}

void CQZ_VView::HandleNotification(CQZ_VViewNotification&)
{
}

CQZ_HTMLDocument* CQZ_VView::GetDocument() const
{
    return moLayout ? moLayout->GetDocument() : nullptr;
}
