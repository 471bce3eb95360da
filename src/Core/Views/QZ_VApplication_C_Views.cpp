// CQZ_VApplication: what the application asks of views: the clipboard they owe before an edit and when they go.
#include "QZ_VApplication.h"

#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView.h"

void CQZ_VApplication::NotifyOperation(CQZ_VEditor* editor, CQZ_Operation*)
{
    CQZ_VView* view = moSelectionView;
    if (view && view->GetLayout() && view->GetLayout()->GetEditor() == editor)
        view->BeforeOperation();
}

void CQZ_VApplication::ReleaseSelectionView(CQZ_VView* view)
{
    if (!view || view != moSelectionView)
        return;
    view->FlushClipboard();
    moSelectionView = nullptr;
}
