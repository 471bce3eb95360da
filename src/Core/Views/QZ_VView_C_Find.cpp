// CQZ_VView: Find and Find Again: the proposed text, the dialog, and a search that wraps round the document.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"

bool CQZ_VView::CanFind()
{
    CQZ_HTMLDocument* document = moLayout ? GetDocument() : nullptr;
    return document && !document->IsEmpty();
}

void CQZ_VView::Find()
{
    ResetStatus();
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VSelectionProperties& selection = GetSelectionContext();
    moFind.LoadSettings();
    if (!moSelection.IsCollapsed() && !selection.mSelectedText.IsEmpty())
        moFind.SetFindString(selection.mSelectedText);
    else if (!selection.mMarkedText.IsEmpty())
        moFind.SetFindString(selection.mMarkedText);
    CQZ_String text = moFind.GetFindString();
    uint8_t options = moFind.GetDialogOptions();
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    const bool confirmed = application && application->RunFindDialog(GetHWND(), text, options);
    SetFocus();
    if (!confirmed)
        return;
    moFind.SetFindString(text);
    moFind.SetDialogOptions(options);
    moFind.SaveSettings();
    FindNext(moFind, true, true);
}

void CQZ_VView::FindAgain()
{
    ResetStatus();
    FindNext(moFind, true, true);
}

// The search reads the document under its lock; the match is laid out before it is selected, so that the
// selection's highlight and scrolling find its lines.
bool CQZ_VView::FindNext(CQZ_FindReplace& state, bool select, bool skipCurrent)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    ResetStatus();
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (editor)
        editor->Abort();
    CQZ_FindReplace search(state);
    search.SetOption(CQZ_FindReplace::kWrapAround, true);
    bool found = false;
    if (CQZ_HTMLDocument* document = GetDocument()) {
        CQZ_VThreadLockGuard guard;
        if (editor) {
            guard.Bind(editor->GetDocumentLock());
            if (!guard.Lock())
                return false; // the guard has reported the time-out
        }
        found = document->FindFromSelection(search, moSelection, skipCurrent);
        if (found && moLayout)
            moLayout->RequestUpdate(search.GetFoundRange(), &context);
    }
    if (!found) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate()) {
            delegate->ShowFormattedStatus(L"Cannot find '%s'", state.GetFindString());
            delegate->Beep();
        }
        return false;
    }
    const CQZ_ContentRange range = search.GetFoundRange();
    if (select)
        SelectRange(range, false);
    else
        SetSelection(range);
    state.GetFoundRange() = range;
    return true;
}
