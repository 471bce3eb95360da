// The new-editor event: brings up the editor that shows its location, or makes one and starts its load.
#include "QZ_VEvent_S_NewEditor.h"

#include "QZ_DocumentContext.h"
#include "QZ_OpeningEvents.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"

void CQZ_VEvent_S_NewEditor::ProcessEvent(CQZ_DocumentContext&)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (!application)
        return;
    const CQZ_URL& url = moLocation.GetURL();
    if (!url.IsEmpty() && !(mOptions & kAlwaysNewEditor)) {
        if (CQZ_VEditor* shown = application->FindEditorByURL(url)) {
            shown->GetThread().QueueEvent(new CQZ_VEvent_S_ActivateEditor, false);
            return;
        }
    }
    CQZ_VEditor_S_Document* editor = application->CreateDocumentEditor(moLocation);
    editor->SetBrowserMode((mOptions & kBrowserMode) != 0);
    editor->GetLocation() = moLocation;
    if (url.IsFile() && !CQZ_VApplication::FileExists(url)) {
        editor->NewFromTemplate(moLocation);
        return;
    }
    if (url.IsEmpty())
        return;
    auto* open = new CQZ_VEvent_S_OpenHTMLDocument(moLocation);
    open->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    open->WillQueue();
    editor->GetThread().QueueEvent(open, false);
}
