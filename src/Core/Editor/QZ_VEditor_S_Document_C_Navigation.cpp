// CQZ_VEditor_S_Document: Stop, Back, Forward, Home and Add Bookmark.
#include "QZ_VEditor_S_Document.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

// Workers change the fetch queue while the menus ask: the count beside it is read without the document lock.
bool CQZ_VEditor_S_Document::CanStop()
{
    return GetFetchCountUnlocked() > 0 || GetThread().HasChildThreads();
}

bool CQZ_VEditor_S_Document::CanGoBack()
{
    const CQZ_History& history = GetHistory();
    return HasCapability(kFileCommandGroup) && !history.IsAtStart() && history.GetCount() > 1;
}

bool CQZ_VEditor_S_Document::CanGoForward()
{
    const CQZ_History& history = GetHistory();
    return HasCapability(kFileCommandGroup) && !history.IsAtEnd() && history.GetCount() > 1;
}

void CQZ_VEditor_S_Document::GoBack()
{
    StepHistory(false);
}

void CQZ_VEditor_S_Document::GoForward()
{
    StepHistory(true);
}

// The user was asked already: the step opens without asking again.
void CQZ_VEditor_S_Document::StepHistory(bool forward)
{
    ResetStatus();
    CQZ_History& history = GetHistory();
    if ((forward ? history.IsAtEnd() : history.IsAtStart()) || history.GetCount() < 2) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->Beep();
        return;
    }
    if (!AskToSaveChanges(true))
        return;
    if (forward)
        history.GoForward();
    else
        history.GoBack();
    const CQZ_Bookmark step(*history.GetCurrent());
    OpenLocation(step, false);
}

void CQZ_VEditor_S_Document::GoHome()
{
    ResetStatus();
    if (!AskToSaveChanges(true))
        return;
    const wchar_t* home = QZ_GetStringSetting(kQZ_KeyHomeAddress);
    CQZ_URL url;
    url.SetText(home ? home : kDefaultHomeAddress);
    CQZ_Bookmark request(url);
    request.SetTitle(L"Home");
    request.SetFlags(kQZ_OpenInBrowserMode);
    OpenLocation(request, false);
}

bool CQZ_VEditor_S_Document::CanAddBookmark()
{
    return !GetURL().GetText().IsEmpty() && !GetURL().IsDocumentTemplate();
}

// The bookmark's URL text and shortcut file never hold a password: the URL's text has none.
void CQZ_VEditor_S_Document::AddBookmark()
{
    ResetStatus();
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (!application)
        return;
    CQZ_Bookmark& folder = IsReadOnly() ? application->GetHelpBookmarks() : application->GetBookmarks();
    const CQZ_URL path =
        IsReadOnly() ? CQZ_VApplication::GetHelpBookmarksFolder() : CQZ_VApplication::GetBookmarksFolder();
    auto* bookmark = new CQZ_Bookmark;
    CQZ_URL url(GetURL());
    url.GetLogin().Clear();
    bookmark->SetURL(url);
    if (!GetTitleText().IsEmpty())
        bookmark->SetTitle(GetTitleText().GetText());
    else if (url.GetLastSegment())
        bookmark->UpdateTitleFromURL();
    else
        bookmark->SetTitle(L"No title");
    folder.AddChild(bookmark);
    folder.WriteShortcutFiles(path.GetFilePath().GetText());
}
