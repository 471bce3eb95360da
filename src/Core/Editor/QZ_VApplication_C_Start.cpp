// CQZ_VApplication: start-up with the command-line words, open requests, new documents, help and the tutorial.
#include "QZ_VApplication.h"

#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_NewEditor.h"

namespace {

// A folder of the application folder and a file in it: the help and tutorial pages and the template.
CQZ_URL ApplicationFile(std::initializer_list<const wchar_t*> folders, const wchar_t* base,
                        const wchar_t* extension)
{
    CQZ_URL url = CQZ_VApplication::GetApplicationFolder();
    for (const wchar_t* folder : folders)
        url.AppendFolder(folder);
    url.AppendSegmentWithExtension(base, extension);
    return url;
}

// A local path always gives the file scheme: a word names nothing when it gives no path at all.
bool NamesNothing(const CQZ_URL& url)
{
    return url.GetSegmentCount() == 0 && url.GetHost().IsEmpty();
}

bool IsLocalBook(const CQZ_URL& url)
{
    return url.IsFile() && url.HasBookExtension(nullptr);
}

} // namespace

// Every word is a local path of its own editor, even when two words name one file.
void CQZ_VApplication::Start(CQZ_StringList& words)
{
    const int32_t first = mCommandLineWords.GetSize();
    for (int32_t i = 0; i < words.GetSize(); ++i)
        mCommandLineWords.Add(words.GetText(i));
    words.RemoveAll();
    int32_t opened = 0;
    for (int32_t i = first; i < mCommandLineWords.GetSize(); ++i) {
        CQZ_String path = mCommandLineWords.GetText(i);
        NormalizePath(path);
        CQZ_Bookmark request;
        request.GetURL().SetFilePath(path);
        if (NamesNothing(request.GetURL()))
            continue;
        request.SetFlags(static_cast<uint8_t>(request.GetFlags() | kQZ_OpenInNewEditor));
        OpenDocument(request);
        ++opened;
    }
    if (opened == 0)
        NewDocument();
}

// An editor is reused only in the same modes: a read-only help page never turns into an editable one.
void CQZ_VApplication::OpenDocument(const CQZ_Bookmark& request)
{
    const uint8_t flags = request.GetFlags();
    if (!(flags & kQZ_OpenInNewEditor)) {
        CQZ_VEditor* found = FindEditorForOpen(request.GetURL());
        if (found && found->GetKind() == CQZ_VEditor::kDocumentEditor &&
            found->AsksToSave() == !(flags & kQZ_OpenWithoutSaveQuestion) &&
            found->IsReadOnly() == ((flags & kQZ_OpenReadOnly) != 0)) {
            found->GetLocation().SetDocumentTarget(request.GetDocumentTarget());
            found->BringToTop();
            return;
        }
    }
    // A page is read and parsed while its frame is made: the workers need no window. What asks first (a login
    // for FTP) or reports at once (a file handed to the shell) waits for the frame, whose log keeps the report.
    CQZ_VEditor_S_Document* editor = MakeDocumentEditor(request);
    const CQZ_URL& url = request.GetURL();
    const bool opensAtOnce = CQZ_VEditor_S_Document::OpensItself(url) && !url.IsFTP();
    if (opensAtOnce)
        editor->OpenLocation(request, false);
    editor->CreateWindowManager();
    if (!opensAtOnce && editor->EnsureLogin(url))
        editor->OpenLocation(request, false);
}

void CQZ_VApplication::NewDocument()
{
    CQZ_Bookmark request;
    request.SetFlags(kQZ_OpenFromTemplate);
    CQZ_URL templateURL = ApplicationFile({L"Templates", L"Documents", L"Standard"}, L"Document", L"htt");
    const wchar_t* setting = QZ_GetStringSetting(kQZ_KeyDefaultDocumentTemplate);
    if (setting && *setting)
        templateURL.SetText(setting);
    // Resolving against nothing takes "app:" URLs into the application folder.
    request.GetURL().Resolve(CQZ_URL(), templateURL);
    request.UpdateTitleFromURL();
    CreateDocumentEditor(request)->NewFromTemplate(request);
}

void CQZ_VApplication::OpenHelp()
{
    CQZ_Bookmark request(ApplicationFile({L"Help"}, L"Help", L"htm"));
    request.SetTitle(L"Help");
    request.SetFlags(kQZ_OpenInBrowserMode | kQZ_OpenWithoutSaveQuestion | kQZ_OpenReadOnly);
    OpenDocument(request);
}

void CQZ_VApplication::OpenTutorial()
{
    CQZ_URL url = GetApplicationFolder();
    url.AppendFolder(L"Tutorial");
    url.AppendFolderWithExtension(L"Tutorial", L"book");
    url.AppendSegmentWithExtension(L"Tutorial", L"htm");
    CQZ_Bookmark request(url);
    request.SetTitle(L"Tutorial");
    request.SetFlags(kQZ_OpenInBrowserMode | kQZ_OpenWithoutSaveQuestion | kQZ_OpenReadOnly);
    OpenDocument(request);
}

void CQZ_VApplication::QueueNewEditor(const CQZ_URL& url)
{
    mThread.QueueEvent(new CQZ_VEvent_S_NewEditor(CQZ_Bookmark(url)), false);
}

// A shortcut gives the address it names, opened like a typed one; a folder wrapper gives its index page.
void CQZ_VApplication::MakeOpenRequests(const TQZ_ObjectArray<CQZ_URL>& urls, TQZ_ObjectArray<CQZ_Bookmark>& requests,
                                        CQZ_DocumentContext& context)
{
    for (int32_t i = 0; i < urls.GetSize(); ++i) {
        const CQZ_URL& url = *urls.GetAt(i);
        CQZ_Bookmark request(url);
        if (url.IsURLShortcut()) {
            CQZ_Bookmark shortcut;
            if (!shortcut.ReadShortcutFile(url.GetFilePath()) || shortcut.GetURL().IsEmpty()) {
                if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
                    delegate->ShowFormattedMessage(L"Invalid url file '%s'\n", url.GetFilePath().GetText());
                continue;
            }
            request = shortcut;
        }
        if (request.GetURL().IsFile())
            request.SetFolder(IsDirectory(request.GetURL()));
        CQZ_URL index;
        if (request.IsFolder() && IsLocalBook(request.GetURL()) &&
            FindIndexDocument(request.GetURL(), index, context)) {
            request.SetURL(index);
            request.SetFolder(false);
        }
        requests.Add(request.Clone());
    }
}

bool CQZ_VApplication::FindIndexDocument(const CQZ_URL& folder, CQZ_URL& result, CQZ_DocumentContext& context)
{
    const CQZ_FileName* last = folder.GetLastSegment();
    if (!last)
        return false;
    for (const wchar_t* extension : {L"htm", L"htt"}) {
        CQZ_URL candidate(folder);
        candidate.AppendSegmentWithExtension(last->GetBase(), extension);
        if (FileExists(candidate)) {
            result = candidate;
            return true;
        }
    }
    TQZ_ObjectArray<CQZ_URL> files(true);
    CollectFiles(folder, files, context.GetUIDelegate(), false);
    for (int32_t i = 0; i < files.GetSize(); ++i)
        if (files.GetAt(i)->IsHTMLFile()) {
            result = *files.GetAt(i);
            return true;
        }
    return false;
}
