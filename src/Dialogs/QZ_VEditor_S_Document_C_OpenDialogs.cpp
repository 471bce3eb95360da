// CQZ_VEditor_S_Document: the choosers and dialogs the opening and template commands ask what to open.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DPanel_S_DownloadFTPFile.h"
#include "QZ_DPanel_S_DownloadFile.h"
#include "QZ_DPanel_S_FileChooser.h"
#include "QZ_DPanel_S_Login.h"
#include "QZ_DPanel_S_NewDocument.h"
#include "QZ_DPanel_S_OpenAddress.h"

namespace {

constexpr wchar_t kDownloadTitle[] = L"Download";
constexpr wchar_t kOpenTitle[] = L"Open";
constexpr wchar_t kOpenFilter[] = L"HTML (*.htm, *.html)|*.htm;*.html;|Style Sheet (*.css)|*.css;|All files(*.*)|*.*|";

} // namespace

bool CQZ_VEditor_S_Document::ChooseOpenFile(CQZ_URL& url, bool& readOnly)
{
    CQZ_DPanel_S_FileChooser chooser;
    chooser.moTitle = kOpenTitle;
    chooser.moFilter = kOpenFilter;
    chooser.moURL = url;
    if (!chooser.ChooseOpen(GetWindowHandle()))
        return false;
    url = chooser.moURL;
    readOnly = (chooser.mReadOnly & 1) != 0;
    return true;
}

bool CQZ_VEditor_S_Document::AskAddress(CQZ_String& text)
{
    CQZ_DPanel_S_OpenAddress dialog;
    dialog.moAddress = text;
    if (!dialog.DoModal(GetWindowHandle()))
        return false;
    text = dialog.moAddress;
    return true;
}

bool CQZ_VEditor_S_Document::AskDownloadURL(CQZ_URL& url)
{
    CQZ_DPanel_S_DownloadFile dialog;
    dialog.moTitle = kDownloadTitle;
    dialog.moURL = url;
    if (!dialog.DoModal(GetWindowHandle()))
        return false;
    url = dialog.moURL;
    return true;
}

bool CQZ_VEditor_S_Document::BrowseDownloadURL(CQZ_URL& url)
{
    CQZ_DPanel_S_DownloadFTPFile browser;
    browser.moTitle = kDownloadTitle;
    browser.moURL = url;
    if (!browser.DoModal(GetWindowHandle()))
        return false;
    url = browser.moURL;
    return true;
}

bool CQZ_VEditor_S_Document::AskLogin(CQZ_URL& url, bool& savePassword)
{
    CQZ_DPanel_S_Login dialog;
    dialog.moURL = url;
    dialog.mUser = url.GetLogin().mUserName;
    dialog.mPassword = url.GetLogin().mPassword;
    if (!dialog.DoModal(GetWindowHandle()))
        return false;
    url.GetLogin().mUserName = dialog.mUser;
    url.GetLogin().mPassword = dialog.mPassword;
    savePassword = dialog.mSavePassword;
    return true;
}

bool CQZ_VEditor_S_Document::ChooseTemplate(CQZ_String& text)
{
    CQZ_DPanel_S_NewDocument gallery;
    if (!gallery.DoModal(GetWindowHandle()))
        return false;
    text = gallery.moTemplate;
    return true;
}
