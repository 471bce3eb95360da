// CQZ_VEvent_S_EditStyleSheet: the linked sheet shown in the editor's Style Sheet pane, or refused.
#include "QZ_VEvent_S_EditStyleSheet.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_StyleSheet.h"

namespace {

// It is asked only about links that are not document style sheets, so whatever is neither combined
// nor default is taken for a global sheet.
const wchar_t* RefusalOf(const CQZ_Link& link)
{
    if (link.IsCombinedStyleSheet())
        return L"Can't edit 'combined style sheets' yet\n";
    if (link.IsDefaultStyleSheet())
        return L"Can't edit the 'default style sheet' yet\n";
    return L"Can't edit the 'global style sheets' yet\n";
}

} // namespace

// Only a document style sheet is opened; others end with a message if there is a delegate to show
// it. The pane comes from the editor, which reuses an open one for the same URL.
void CQZ_VEvent_S_EditStyleSheet::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->ShowFormattedStatus(L"Editing style sheet '%s'...\n", moLink.GetURL().GetText().GetText());
    if (!moLink.IsDocumentStyleSheet()) {
        if (delegate)
            delegate->ShowMessage(RefusalOf(moLink));
        return;
    }
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_VPane_S_StyleSheet* pane = editor->GetStyleSheetPane(moLink);
    // The item is chosen before the repaint, so the pane already shows the link's target when it
    // is raised.
    pane->ShowItem(moLink.GetDocumentTarget());
    pane->Repaint();
    pane->Raise();
}
