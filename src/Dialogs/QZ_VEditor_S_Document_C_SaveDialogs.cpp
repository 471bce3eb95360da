// CQZ_VEditor_S_Document: the choosers and dialogs the saving commands ask where to save.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DPanel_S_DownloadFTPFile.h"
#include "QZ_DPanel_S_DownloadFile.h"
#include "QZ_DPanel_S_FileChooser.h"

namespace {

constexpr wchar_t kUploadTitle[] = L"Upload";

} // namespace

bool CQZ_VEditor_S_Document::ChooseSaveURL(const wchar_t* title, const wchar_t* filter, CQZ_URL& url)
{
    CQZ_DPanel_S_FileChooser chooser;
    chooser.moTitle = title;
    chooser.moFilter = filter;
    chooser.moURL = url;
    if (!chooser.ChooseSave(GetWindowHandle()))
        return false;
    url = chooser.moURL;
    return true;
}

bool CQZ_VEditor_S_Document::AskUploadURL(CQZ_URL& url)
{
    CQZ_DPanel_S_DownloadFile dialog;
    dialog.moTitle = kUploadTitle;
    dialog.moURL = url;
    if (!dialog.DoModal(GetWindowHandle()))
        return false;
    url = dialog.moURL;
    return true;
}

bool CQZ_VEditor_S_Document::BrowseUploadURL(CQZ_URL& url)
{
    CQZ_DPanel_S_DownloadFTPFile browser;
    browser.moTitle = kUploadTitle;
    browser.mSaveMode = true;
    browser.moURL = url;
    if (!browser.DoModal(GetWindowHandle()))
        return false;
    url = browser.moURL;
    return true;
}
