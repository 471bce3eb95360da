// CQZ_VEditor_S_Document: the opening commands, opening a location in the editor, reloading it, and the login it needs.
#include "QZ_VEditor_S_Document.h"

#include <cwchar>
#include <cwctype>

#include "QZ_FileName.h"
#include "QZ_LoginInformation.h"
#include "QZ_OpeningEvents.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

namespace {

// Offered by EnsureLogin when neither the URL nor a saved login names a user and the matching
// anonymous FTP setting is missing or empty.
constexpr wchar_t kAnonymousUser[] = L"ftp";
constexpr wchar_t kAnonymousPassword[] = L"anonymous";

bool IsOpenableScheme(const CQZ_URL& url)
{
    return url.IsHTTP() || url.IsFileScheme() || url.IsApp() || url.IsFTP();
}

bool IsKnownKind(const CQZ_URL& url)
{
    return url.IsTextFile() || url.IsHTMLFile() || url.IsDocumentTemplate() || url.IsImageFile() ||
           url.IsFormTemplate() || url.IsAppletTemplate() || url.IsObjectTemplate() || url.IsTableTemplate() ||
           url.IsSnippet() || url.IsStyleSheetTemplate() || url.IsStyleSheet();
}

bool HasUnknownExtension(const CQZ_URL& url)
{
    const CQZ_FileName* last = url.GetLastSegment();
    return last && !last->GetExtension().IsEmpty() && !IsKnownKind(url);
}

// The flag is set and WillQueue called before the event is handed over. Nothing touches the event
// after QueueEvent, since from then on it belongs to the thread's queue.
void QueueOn(CQZ_VThread& thread, CQZ_VEvent* event, bool ownThread)
{
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, ownThread);
    event->WillQueue();
    thread.QueueEvent(event, false);
}

// A setting that is missing and one that is stored empty both give the fallback, so calls can be
// nested to try several settings in turn, as OpenAddress does.
const wchar_t* SettingOr(const wchar_t* key, const wchar_t* fallback)
{
    const wchar_t* value = QZ_GetStringSetting(key);
    return value && *value ? value : fallback;
}

// "C:", "C:\x" and "C:/x" pass, while "C:x" fails and is left to the URL parser. The length is
// tested first, so text[2] is read only when there are at least three characters.
bool IsDrivePath(const CQZ_String& text)
{
    return text.GetLength() >= 2 && std::iswalpha(text[0]) && text[1] == L':' &&
           (text.GetLength() == 2 || text[2] == L'\\' || text[2] == L'/');
}

} // namespace

// Drive paths are picked out before URL parsing, where the "C:" in front could be taken for a
// scheme.
CQZ_URL CQZ_VEditor_S_Document::ParseLocationText(const CQZ_String& text)
{
    CQZ_URL url;
    if (IsDrivePath(text))
        url.SetFilePath(text.GetText());
    else
        url.SetFromText(text.GetText());
    return url;
}

namespace {

// A typed address: text with neither scheme nor host is a web address.
CQZ_URL ParseTypedAddress(const CQZ_String& text)
{
    CQZ_URL url = CQZ_VEditor_S_Document::ParseLocationText(text);
    if (!url.IsFromDrivePath() && url.GetScheme().IsEmpty() && url.GetHost().IsEmpty())
        url.SetFromText(QZ_ConcatWideString(L"http://", text).GetText());
    return url;
}

} // namespace

// These are the two tests FetchAndOpen makes, so true here means that it will queue the open and
// not turn to the shell.
bool CQZ_VEditor_S_Document::OpensItself(const CQZ_URL& url)
{
    return IsOpenableScheme(url) && !HasUnknownExtension(url);
}

// A typed address may carry "user:password@": what is shown or stored keeps the user and drops the password.
CQZ_String CQZ_VEditor_S_Document::WithoutPassword(const CQZ_String& text)
{
    const wchar_t* scheme = text.IsEmpty() ? nullptr : std::wcsstr(text.GetText(), L"://");
    if (!scheme)
        return text;
    const int32_t host = static_cast<int32_t>(scheme - text.GetText()) + 3;
    int32_t end = host;
    while (end < text.GetLength() && text[end] != L'/' && text[end] != L'\\' && text[end] != L'?' && text[end] != L'#')
        ++end;
    int32_t at = -1;
    // The last '@' before the path ends the login, so a password that itself contains '@' is cut
    // out whole.
    for (int32_t i = host; i < end; ++i)
        if (text[i] == L'@')
            at = i;
    int32_t colon = -1;
    for (int32_t i = host; i < at && colon < 0; ++i)
        if (text[i] == L':')
            colon = i;
    if (colon < 0)
        return text;
    return QZ_ConcatStrings(text.Left(colon), text.MidFrom(at));
}

// ---- The commands ----

void CQZ_VEditor_S_Document::OpenFile()
{
    ResetStatus();
    Abort();
    if (!AskToSaveChanges(true))
        return;
    CQZ_URL chosen;
    // The dialog starts in the folder stored by the previous OpenFile. The trailing slash makes
    // the path stand for a folder and not for a file of that name.
    if (const wchar_t* folder = QZ_GetStringSetting(kQZ_KeyDefaultDocumentFolder)) {
        chosen.SetFilePath(folder);
        chosen.SetTrailingSlash(true);
    }
    bool readOnly = false;
    if (!ChooseOpenFile(chosen, readOnly))
        return;
    CQZ_URL folder(chosen);
    folder.RemoveLastSegment();
    QZ_SetStringSetting(kQZ_KeyDefaultDocumentFolder, folder.GetFilePath().GetText());
    CQZ_Bookmark location(chosen);
    // Save tests the location's flags for this one and goes to SaveAs when it is set, so a file
    // opened read-only is not overwritten by a plain Save.
    location.SetFlags(readOnly ? kQZ_OpenWithoutSaveQuestion : 0);
    OpenLocation(location, false);
}

// A null or blank address brings up the address question, filled with the last address, else the
// home address, else the built-in one. Only an address entered there is stored as the last one.
void CQZ_VEditor_S_Document::OpenAddress(const wchar_t* address)
{
    ResetStatus();
    if (!AskToSaveChanges(true))
        return;
    CQZ_String text(address ? address : L"");
    text.TrimLeft();
    text.TrimRight();
    if (text.IsEmpty()) {
        text = SettingOr(kQZ_KeyLastURL, SettingOr(kQZ_KeyHomeAddress, kDefaultHomeAddress));
        if (!AskAddress(text))
            return;
        // Only the stored copy loses its password; text keeps it, so the URL parsed below can
        // still log in.
        QZ_SetStringSetting(kQZ_KeyLastURL, WithoutPassword(text).GetText());
    }
    const CQZ_URL url = ParseTypedAddress(text);
    if ((url.IsHTTP() || url.IsFTP()) && url.GetHost().IsEmpty()) {
        CQZ_String alert;
        alert.Format(L"The address '%s' does not contain a host.", WithoutPassword(text).GetText());
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowAlert(GetWindowHandle(), L"Invalid Address", alert.GetText(), CQZ_UIDelegate::kIconStop);
        return;
    }
    // Another address goes through OpenLocation, with ask false because the save question was put
    // above. The address already open is reloaded here, and only after the login question has been
    // passed is the running work aborted.
    if (!url.IsSameLocation(GetURL())) {
        CQZ_Bookmark location(url);
        location.SetFlags(kQZ_OpenRevisitReloads);
        OpenLocation(location, false);
        return;
    }
    if (!EnsureLogin(GetLocation().GetURL()))
        return;
    ResetStatus();
    Abort();
    QueueOn(GetThread(), new CQZ_VEvent_S_ReloadDocument, true);
}

void CQZ_VEditor_S_Document::OpenDownloadLocation()
{
    ResetStatus();
    // This has to come before GetURL is copied below, so that the address question starts from a
    // URL that holds the saved login.
    if (!GetURL().IsEmpty())
        CopySavedLogin();
    Abort();
    if (!AskToSaveChanges(true))
        return;
    CQZ_URL url(GetURL());
    if (!AskDownloadURL(url))
        return;
    CQZ_Bookmark location(url);
    // With this flag, accepting the current address unchanged reloads it; without it OpenLocation
    // would only bring the editor to the top.
    location.SetFlags(kQZ_OpenRevisitReloads);
    OpenLocation(location, false);
}

// The save question comes before Abort, so a Cancel there leaves a running fetch alone. A location
// chosen in the browser carries no flags, so picking the one already open just brings the editor
// to the top.
void CQZ_VEditor_S_Document::Download()
{
    ResetStatus();
    if (!AskToSaveChanges(true))
        return;
    Abort();
    CQZ_URL url;
    if (BrowseDownloadURL(url))
        OpenLocation(CQZ_Bookmark(url), false);
}

void CQZ_VEditor_S_Document::DownloadFromAccount(int32_t index)
{
    ResetStatus();
    if (!AskToSaveChanges(true))
        return;
    Abort();
    CQZ_URL account;
    // EnsureLogin writes the login into account itself, so the browser below starts with it. An
    // index out of range or a cancelled login ends the command.
    if (!GetAccount(index, account) || !EnsureLogin(account))
        return;
    if (BrowseDownloadURL(account))
        OpenLocation(CQZ_Bookmark(account), false);
}

// True only for a non-empty document in an embedded editor whose outermost editor shows an HTML
// file.
bool CQZ_VEditor_S_Document::CanOpenFrameDocument()
{
    if (!IsEmbedded() || GetURL().IsEmpty())
        return false;
    const CQZ_VEditor* outermost = GetOutermostEditor();
    return outermost && outermost->GetURL().IsHTMLFile();
}

void CQZ_VEditor_S_Document::OpenFrameDocument()
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->OpenDocument(GetLocation());
}

// ---- Logins ----

bool CQZ_VEditor_S_Document::GetAccount(int32_t index, CQZ_URL& account)
{
    CQZ_LoginInformation& logins = QZ_GetLoginInformation();
    if (index < 0 || index >= logins.GetCount())
        return false;
    CQZ_Login login;
    logins.GetAt(index, account, &login);
    account.SetLogin(login);
    // An entry listed without a user name gets a second chance through a lookup by its URL.
    if (account.GetLogin().mUserName.IsEmpty() && logins.Find(account, login))
        account.SetLogin(login);
    return true;
}

// Returns false only when the user cancels the login question, and callers then give up their
// command. URLs that are relative or not FTP, and those with both user name and password, pass at
// once. Otherwise the saved logins are tried before the user is asked.
bool CQZ_VEditor_S_Document::EnsureLogin(CQZ_URL& url)
{
    CQZ_Login& login = url.GetLogin();
    if (!url.IsAbsolute() || !url.IsFTP() || (!login.mUserName.IsEmpty() && !login.mPassword.IsEmpty()))
        return true;
    CQZ_Login saved;
    if (QZ_GetLoginInformation().Find(url, saved)) {
        url.SetLogin(saved);
        // A saved login without a password is still put into the URL, so the question below starts
        // with its user name.
        if (!saved.mPassword.IsEmpty())
            return true;
    }
    // login refers into url, so these values are what AskLogin shows. They are only a proposal:
    // the user is still asked. A password already present is kept.
    if (login.mUserName.IsEmpty()) {
        login.mUserName = SettingOr(kQZ_KeyAnonymousFTPUser, kAnonymousUser);
        if (login.mPassword.IsEmpty())
            login.mPassword = SettingOr(kQZ_KeyAnonymousFTPPassword, kAnonymousPassword);
    }
    bool savePassword = false;
    if (!AskLogin(url, savePassword))
        return false;
    if (savePassword) {
        // The mark is set before Set, so the stored login carries it too.
        url.GetLogin().mSavePassword = 1;
        QZ_GetLoginInformation().Set(url, url.GetLogin());
    }
    return true;
}

// The caller's URL stays as it is, so a login typed here outlasts the call only if the user chose
// to save it. The copy must not be const: that is what selects the other overload, and a const one
// would call this method again without end.
bool CQZ_VEditor_S_Document::EnsureLogin(const CQZ_URL& url)
{
    CQZ_URL copy(url);
    return EnsureLogin(copy);
}

// ---- Loading ----

// Templates always load anew; the editor's own location reloads only when the request says so.
void CQZ_VEditor_S_Document::OpenLocation(const CQZ_Bookmark& request, bool ask)
{
    ResetStatus();
    CQZ_Bookmark location(request);
    // url refers into the local copy, so the login that EnsureLogin fills in travels with location
    // to FetchAndOpen while the caller's request stays unchanged.
    CQZ_URL& url = location.GetURL();
    const bool load = url.IsDocumentTemplate() || url.IsStyleSheetTemplate() || !url.IsSameLocation(GetURL());
    if (!load && !(request.GetFlags() & kQZ_OpenRevisitReloads)) {
        BringToTop();
        return;
    }
    // Both questions come before Abort, so cancelling either leaves the current document and its
    // running fetch as they were.
    if (ask && !AskToSaveChanges(true))
        return;
    if (!EnsureLogin(url))
        return;
    ResetStatus();
    Abort();
    if (load)
        FetchAndOpen(location);
    else
        QueueOn(GetThread(), new CQZ_VEvent_S_ReloadDocument, true);
}

void CQZ_VEditor_S_Document::Reload(bool keep)
{
    ResetStatus();
    if (!EnsureLogin(GetLocation().GetURL()))
        return;
    ResetStatus();
    Abort();
    if (!AskToSaveChanges(true))
        return;
    auto* reload = new CQZ_VEvent_S_ReloadDocument;
    // Keeping resources is the only option set here; 0 asks for a plain reload.
    reload->SetOptions(keep ? CQZ_VEvent_S_ReloadDocument::kKeepResources : 0);
    // This reload does not get its own thread, unlike the ones OpenAddress and OpenLocation queue
    // for an address already open.
    QueueOn(GetThread(), reload, false);
}

// What this editor cannot open goes to the shell when the user named it; a document's location is loaded, and
// open-html-document answers it with an error page.
void CQZ_VEditor_S_Document::FetchAndOpen(const CQZ_Bookmark& location, EQZ_LocationOrigin origin)
{
    const CQZ_URL& url = location.GetURL();
    CQZ_UIDelegate* delegate = GetUIDelegate();
    bool toShell = false;
    if (!IsOpenableScheme(url)) {
        if (delegate)
            delegate->ShowFormattedMessage(L"Cannot handle '%s' addresses yet. Using the shell...\n",
                                           url.GetScheme().GetText());
        toShell = true;
    } else if (HasUnknownExtension(url)) {
        // GetLastSegment cannot be null here, because HasUnknownExtension is true only for a URL
        // that has one.
        if (delegate)
            delegate->ShowFormattedMessage(L"Can't download '%s' files yet. Using the Shell...\n",
                                           url.GetLastSegment()->GetExtension().GetText());
        toShell = true;
    }
    if (toShell && origin == EQZ_LocationOrigin::kUser) {
        QZ_SendToApplication(this, L"Default", url, origin);
        return;
    }
    // Queued ahead of the open event, so the location is prepared before the document is opened
    // from it. Only the open event runs in its own thread.
    QueueOn(GetThread(), new CQZ_VEvent_S_PrepareDocumentFetch(location), false);
    auto* open = new CQZ_VEvent_S_OpenHTMLDocument(location);
    // A source pane reads the stream under its lock on this thread: a parse holding it would stall this thread.
    open->SetParsesAtOnce(!FindSourcePane());
    QueueOn(GetThread(), open, true);
}
