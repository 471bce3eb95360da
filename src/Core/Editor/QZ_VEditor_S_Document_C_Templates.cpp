// CQZ_VEditor_S_Document: new documents, empty or made from templates: the standard templates' commands and the gallery.
#include "QZ_VEditor_S_Document.h"

#include "QZ_MenuCommandIDs.h"
#include "QZ_OpeningEvents.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"

namespace {

// A command that makes a new document from a standard template, or from the template its setting names.
struct STemplateCommand
{
    int32_t mID;
    const wchar_t* mSetting;
    const wchar_t* mFolder; // below Templates, above Standard
    const wchar_t* mName;
    const wchar_t* mExtension;
};

constexpr STemplateCommand kTemplateCommands[] = {
    {QZ_MENU_FILE_NEW_DOCUMENT, kQZ_KeyDefaultDocumentTemplate, L"Documents", L"Document", L"htt"},
    {QZ_MENU_FILE_NEW_FRAMES, kQZ_KeyDefaultFramesetDocumentTemplate, L"Documents", L"Frameset Document", L"htt"},
    {QZ_MENU_FILE_NEW_STYLE_SHEET, kQZ_KeyDefaultStyleSheetTemplate, L"StyleSheets", L"StyleSheet", L"csst"},
};

const STemplateCommand* FindTemplateCommand(int32_t id)
{
    for (const STemplateCommand& command : kTemplateCommands)
        if (command.mID == id)
            return &command;
    return nullptr;
}

CQZ_URL StandardTemplate(const STemplateCommand& command)
{
    CQZ_URL url = CQZ_VApplication::GetApplicationFolder();
    for (const wchar_t* folder : {L"Templates", command.mFolder, L"Standard"})
        url.AppendFolder(folder);
    url.AppendSegmentWithExtension(command.mName, command.mExtension);
    return url;
}

} // namespace

bool CQZ_VEditor_S_Document::NewFromStandardTemplate(int32_t commandID)
{
    const STemplateCommand* command = FindTemplateCommand(commandID);
    if (!command)
        return false;
    ResetStatus();
    if (!AskToSaveChanges(true))
        return true;
    CQZ_Bookmark location;
    location.SetFlags(kQZ_OpenFromTemplate);
    CQZ_URL url = StandardTemplate(*command);
    if (const wchar_t* setting = QZ_GetStringSetting(command->mSetting))
        url.SetText(setting);
    // Resolving against nothing takes "app:" URLs into the application folder.
    location.GetURL().Resolve(CQZ_URL(), url);
    location.UpdateTitleFromURL();
    NewFromTemplate(location);
    return true;
}

// The gallery's template is a location like any other: a template always loads anew.
void CQZ_VEditor_S_Document::NewFromGallery()
{
    CQZ_String chosen;
    if (!ChooseTemplate(chosen) || !AskToSaveChanges(true))
        return;
    OpenLocation(CQZ_Bookmark(ParseLocationText(chosen)), false);
}

// A location with a URL is recorded first, so the title and base describe the new document while it is made.
void CQZ_VEditor_S_Document::NewFromTemplate(const CQZ_Bookmark& request)
{
    if (request.GetURL().IsAbsolute()) {
        auto* prepare = new CQZ_VEvent_S_PrepareDocumentFetch(request);
        prepare->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
        prepare->WillQueue();
        GetThread().QueueEvent(prepare, false);
    }
    auto* create = new CQZ_VEvent_S_NewHTMLDocument(request);
    create->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    create->WillQueue();
    GetThread().QueueEvent(create, false);
}
