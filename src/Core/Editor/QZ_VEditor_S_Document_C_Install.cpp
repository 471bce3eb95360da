// CQZ_VEditor_S_Document: recording a location before its fetch, installing the new document and completing saves.
#include "QZ_VEditor_S_Document.h"

#include <cwchar>

#include "QZ_ContentNotification.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_SpellChecker.h"
#include "QZ_VApplication.h"
#include "QZ_Variable.h"

namespace {

// Menus whose lists change with the document.
constexpr int32_t kRecentMenu = 30;
constexpr int32_t kUseStyleSheetMenu = 530;
constexpr int32_t kWindowMenu = 750;

// The number a META element's content gives; false when the element is absent or holds no number.
bool ReadMetaNumber(const CQZ_HTMLDocument& document, const wchar_t* name, double& value)
{
    const CQZ_HTMLTag* meta = document.GetHead()->FindMeta(name);
    const wchar_t* content = meta ? meta->GetAttributeText(L"content") : nullptr;
    if (!content)
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(content, &end);
    return end != content;
}

} // namespace

void CQZ_VEditor_S_Document::PrepareFetch(const CQZ_Bookmark& request)
{
    {
        CQZ_VThreadLockHold hold(GetDocumentLock());
        EmptyFetchQueue();
    }
    ResetFramesPanes();
    QZ_ForgetFailedURL(request.GetURL());
    mStyleSheetChoices.RemoveAll();
    GetLocation() = request;
    CQZ_URL base;
    ComputeBaseURL(base, GetURL());
    SetBaseURL(base);
    ShowLoadingTitle();
}

// Without a document the base comes from the URL alone.
void CQZ_VEditor_S_Document::ComputeBaseURL(CQZ_URL& result, const CQZ_URL& url)
{
    result.Clear();
    if (moDocument && moDocument->GetHead()->FindBaseTag())
        moDocument->GetBaseURL(result, url);
    if (result.IsEmpty()) {
        result = url;
        if (!url.IsFolder() && url.GetLastSegment())
            result.RemoveLastSegment();
    }
    if (result.IsEmpty())
        result = GetFallbackBaseURL();
    if (result.IsEmpty())
        result.SetText(L"file://C:/");
}

void CQZ_VEditor_S_Document::UpdateBaseURL()
{
    CQZ_URL base;
    ComputeBaseURL(base, GetURL());
    SetBaseURL(base);
}

void CQZ_VEditor_S_Document::SetURLAndTitle(const CQZ_URL& url)
{
    SetURL(url);
    if (moDocument && !moDocument->GetTitle().IsEmpty())
        GetLocation().SetTitle(moDocument->GetTitle().GetText());
    else
        GetLocation().UpdateTitleFromURL();
    UpdateBaseURL();
}

void CQZ_VEditor_S_Document::RefreshStyleSheetLists()
{
    mStyleSheetChoices.RemoveAll();
    mAlternativeStyleSheets.RemoveAll();
    if (!moDocument)
        return;
    // The document names no alternative sheets yet, so that list stays empty.
    moDocument->ListStyleSheetChoices(mStyleSheetChoices, true);
}

void CQZ_VEditor_S_Document::StyleSheetsEdited()
{
    RefreshStyleSheetLists();
    BuildWindowEntries();
    MarkMenuForRefilling(kUseStyleSheetMenu);
    MarkMenuForRefilling(kWindowMenu);
    ApplyWindowLayout();
}

void CQZ_VEditor_S_Document::TitleEdited()
{
    if (moDocument && !moDocument->GetTitle().IsEmpty())
        GetLocation().SetTitle(moDocument->GetTitle().GetText());
    StyleSheetsEdited();
    UpdateBaseURL();
}

bool CQZ_VEditor_S_Document::HasCurrentStyleSheetChoice()
{
    if (!moDocument)
        return false;
    const CQZ_Link& current = moDocument->GetStyleSheetLink();
    for (int32_t i = 0; i < mStyleSheetChoices.GetSize(); ++i)
        if (mStyleSheetChoices.GetAt(i)->HasSameURL(current))
            return true;
    return false;
}

void CQZ_VEditor_S_Document::MarkMenuForRefilling(int32_t menuID)
{
    if (!IsMenuMarkedForRefilling(menuID))
        mMenusToRefill.Add(menuID);
}

bool CQZ_VEditor_S_Document::IsMenuMarkedForRefilling(int32_t menuID) const
{
    for (int32_t i = 0; i < mMenusToRefill.GetSize(); ++i)
        if (mMenusToRefill.GetAt(i) == menuID)
            return true;
    return false;
}

void CQZ_VEditor_S_Document::UpdateSiteLocation()
{
    mSiteDatabaseURL.Clear();
    mSiteFolderURL.Clear();
    if (!GetURL().IsFileScheme())
        return;
    CQZ_URL found;
    if (!CQZ_VApplication::FindSiteDatabase(GetURL(), found))
        return;
    mSiteDatabaseURL = found;
    mSiteFolderURL = found;
    mSiteFolderURL.RemoveLastSegment();
}

// Templates and empty URLs are not places a user visited; an embedded editor's pages are not the user's
// documents.
void CQZ_VEditor_S_Document::RememberLocation(bool visited)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (application && !IsEmbedded()) {
        (IsReadOnly() ? application->GetRecentHelp() : application->GetRecentDocuments()).Add(GetLocation());
        if (visited)
            application->AddVisitedLink(GetURL());
    }
    GetHistory().Visit(GetLocation());
    MarkMenuForRefilling(kRecentMenu);
}

// The head's page size and ignored words, and the variables the content shows.
void CQZ_VEditor_S_Document::ReadDocumentSettings(CQZ_DocumentContext& context)
{
    double number = 0;
    if (ReadMetaNumber(*moDocument, L"page-count", number))
        SetPageCount(static_cast<int32_t>(number));
    CQZ_Point size = GetLayoutSize();
    if (ReadMetaNumber(*moDocument, L"layout-height", number))
        size.SetY(static_cast<float>(static_cast<int32_t>(number)));
    if (ReadMetaNumber(*moDocument, L"layout-width", number))
        size.SetX(static_cast<float>(static_cast<int32_t>(number)));
    SetLayoutSize(size);
    const CQZ_HTMLTag* ignored = moDocument->GetHead()->FindMeta(L"ignored-words");
    if (ignored)
        QZ_ReadDocumentIgnoreList(*GetSpellChecker(), ignored->GetAttributeText(L"content"));
    if (!moVariables)
        moVariables = new CQZ_VariableTable;
    if (GetCapabilities() & kFillVariablesOnInstall)
        FillVariables(*moVariables);
    CQZ_ContentNotification notification(CQZ_ContentNotification::kUpdateVariables);
    notification.SetDocumentContext(&context);
    notification.SetVariableTable(moVariables);
    moDocument->Notify(notification);
}

// A fragment that names a target leaves it pending for the idle work to scroll to.
void CQZ_VEditor_S_Document::NoteFragmentTarget()
{
    const CQZ_String& fragment = GetURL().GetFragment();
    if (!moDocument || fragment.IsEmpty())
        return;
    CQZ_ContentRange range;
    if (!moDocument->NotifyKind11(fragment.GetText(), range))
        return;
    CQZ_DocumentTarget target(kTargetRange);
    target.SetRange(range);
    GetLocation().SetDocumentTarget(target);
}

// The documents installed here come from a parse or are new: no layout has met them unless an editor
// showed them before.
void CQZ_VEditor_S_Document::AddEmptyStyleSheetTo(CQZ_HTMLDocument& document)
{
    if (document.GetEditor())
        document.AddEmptyStyleSheet();
    else
        document.AddEmptyStyleSheetBeforeStyling();
}

// The query names the resource and stays in the location, which Reload and the recent lists open again;
// only the save URL loses it. Neither keeps the fragment.
void CQZ_VEditor_S_Document::StripURLExtras()
{
    CQZ_URL url = GetURL();
    url.SetFragment(L"");
    SetURL(url);
    CQZ_URL save = GetSaveURL();
    save.SetQuery(L"");
    save.SetFragment(L"");
    SetSaveURL(save);
}

void CQZ_VEditor_S_Document::InstallDocument(CQZ_HTMLDocument* document)
{
    CQZ_VThreadLockHold hold(GetDocumentLock());
    EmptyFetchQueue();
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    NotifyViewsOfContext(context);
    const bool rebuild = (GetCapabilities() & kRebuildPanesOnInstall) || GetPaneCount() > 0;
    ReleasePanesFromDocument();
    if (document && !document->HasStyleSheets())
        AddEmptyStyleSheetTo(*document);
    DeleteSpellChecker();
    SetDocument(nullptr);
    if (document) {
        moDocument = document;
        mOwnsDocument = true;
        document->SetEditor(this);
        ReadDocumentSettings(context);
    }
    RefreshStyleSheetLists();
    BuildWindowEntries();
    MarkMenuForRefilling(kUseStyleSheetMenu);
    MarkMenuForRefilling(kWindowMenu);
    if (document) {
        UpdateBaseURL();
        document->SetURL(GetURL());
        if (!document->GetTitle().IsEmpty())
            GetLocation().SetTitle(document->GetTitle().GetText());
        else if (GetTitleText().IsEmpty())
            GetLocation().UpdateTitleFromURL();
    } else {
        CQZ_String title;
        title.Format(L"Failed to open %s", GetURL().GetText().GetText());
        GetLocation().SetTitle(title.GetText());
    }
    UpdateSiteLocation();
    UpdateBaseURL();
    const CQZ_URL& url = GetURL();
    if (!url.IsEmpty() && !url.IsDocumentTemplate() && !url.IsStyleSheetTemplate())
        RememberLocation(true);
    GetFileInfo().Read(url);
    SetUpPanes(rebuild, false);
    ApplyWindowLayout();
    ShowWindow();
    NoteFragmentTarget();
    StripURLExtras();
    if (AsksToSave() && !NotifyViewsOfKind(kNotifyFocusedSelection))
        NotifyViewsOfKind(kNotifyNewDocument);
    RefreshAllCommands();
}

void CQZ_VEditor_S_Document::SaveCompleted(const CQZ_URL& url)
{
    SetAskToSave(true);
    CQZ_Bookmark& location = GetLocation();
    location.SetFlags(static_cast<uint8_t>(location.GetFlags() & ~(kQZ_OpenFromTemplate | kQZ_OpenWithoutSaveQuestion)));
    if (!url.IsSameLocation(GetURL())) {
        SetSaveURL(url);
        SetURLAndTitle(url);
        RememberLocation(true);
        if (moDocument)
            moDocument->SetURL(GetURL());
        UpdateBaseURL();
        UpdateSiteLocation();
    }
    GetFileInfo().Read(url);
    if (moDocument)
        moDocument->SetModified(false);
    if (QZ_GetBoolSetting(kQZ_KeyEmptyUndoInfoAfterSave))
        ClearUndoChain();
    RefreshTitleAndCommands();
    RefreshFramesPanesAfterSave();
}

void CQZ_VEditor_S_Document::SourceSaved(const CQZ_URL& url)
{
    SetSaveURL(url);
    SetURLAndTitle(url);
    UpdateSiteLocation();
    UpdateBaseURL();
    RememberLocation(true);
    RefreshTitleAndCommands();
}
