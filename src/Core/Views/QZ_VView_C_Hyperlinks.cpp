// CQZ_VView: the hyperlink services of the document view: going to a target of the document.
#include "QZ_VView.h"

#include "QZ_HTMLDocument.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"

void CQZ_VView::GoToTarget(const wchar_t* name)
{
    ResetStatus();
    CQZ_HTMLDocument* document = GetDocument();
    CQZ_ContentRange range;
    if (!document || !document->NotifyKind11(name, range)) {
        CQZ_String message;
        message.Format(L"Could not find hyperlink target '%s'.\n", name);
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowError(message.GetText());
        return;
    }
    SelectRange(range, true);
}
