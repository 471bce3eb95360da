// The save-html-document event: the places decided, the linked files copied, the page written and adopted by the editor.
#include "QZ_VEvent_S_SaveHTMLDocument.h"

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateSource.h"
#include "QZ_VThread.h"

namespace {

// Collected as they stand: every link of the document, or those the linked-files mode copies.
constexpr int32_t kCollectMode = 2;
constexpr int32_t kCollectEveryLink = 3;
// After the save the document relinks itself through the map, against the new base.
constexpr int32_t kRelinkMode = 3;
constexpr int32_t kWriteMode = 6;

CQZ_SaveFolderListing* gListingForTests = nullptr;

// The collection kind that each linked-files mode asks for: 2 relative links only, 3 every link, 4 the links marked
// save-file.
int32_t FilterForMode(int32_t linkedFilesMode)
{
    switch (linkedFilesMode) {
    case 2:
        return CQZ_SaveContext::kFilterRelativeLinks;
    case CQZ_SaveOptions::kFormatDeep:
        return kCollectEveryLink;
    default:
        return CQZ_SaveContext::kFilterSaveFileOnly;
    }
}

void Trace(CQZ_DocumentContext& context, const wchar_t* text)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->Trace(text);
}

// Where a URL is, as the texts name it: a local file's path, else its text (never with a password).
const wchar_t* PlaceOf(const CQZ_URL& url)
{
    return url.IsFileScheme() ? url.GetFilePath().GetText() : url.GetText().GetText();
}

} // namespace

CQZ_VEvent_S_SaveHTMLDocument::CQZ_VEvent_S_SaveHTMLDocument(const CQZ_SaveOptions& options) : moOptions(options)
{
}

CQZ_VEvent_S_SaveHTMLDocument::CQZ_VEvent_S_SaveHTMLDocument(const CQZ_VEvent_S_SaveHTMLDocument& other)
    : TQZ_EventKind(other), moOptions(other.moOptions)
{
}

void CQZ_VEvent_S_SaveHTMLDocument::SetListingForTests(CQZ_SaveFolderListing* listing)
{
    gListingForTests = listing;
}

void CQZ_VEvent_S_SaveHTMLDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    SetResult(false, 0);
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!editor || !document)
        return;
    const CQZ_URL oldURL = editor->GetURL();
    CQZ_URL target = moOptions.mTarget;
    target.SetQuery(L"");
    target.SetFragment(L"");
    moSaver.SetKeepBackupFiles(moOptions.mKeepBackup);
    if (!moSaver.Connect(context, target))
        return;
    if (delegate)
        delegate->ShowFormattedStatus(L"Saving to '%s'...\n", PlaceOf(target));

    CQZ_URLMap allMap;
    CQZ_SaveContext allLinks;
    allLinks.SetMode(kCollectMode);
    allLinks.SetFilter(kCollectEveryLink);
    allLinks.SetDocumentContext(&context);
    allLinks.SetURLMap(&allMap);
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetMode(kCollectMode);
    save.SetFilter(FilterForMode(moOptions.mFormat));
    save.SetDocumentContext(&context);
    save.SetURLMap(&map);
    // One walk fills both: the copied links keep the order of a walk of their own, which settles name clashes.
    Trace(context, L"Collecting links...\n");
    Trace(context, L"Collecting linked documents to save...\n");
    if (moOptions.mFormat != CQZ_SaveOptions::kFormatCodedSource)
        allLinks.SetCompanion(&save);
    document->CollectLinks(allLinks);
    allLinks.SetCompanion(nullptr);

    CQZ_LocalSaveFolderListing local;
    CQZ_SavePlaces places;
    places.Decide(target, oldURL, moOptions.mFormat, save, allLinks, gListingForTests ? *gListingForTests : local,
                  delegate);
    CQZ_Stream* written = nullptr;
    if (PrepareDestination(context, places) && SaveLinkedFiles(context, places, save) &&
        WritePage(context, places, save, written)) {
        SetResult(true, 0);
        FinishSave(context, places, save, *written);
    }
    CQZ_Stream::DropReference(written);
    moSaver.Close(context);
}

bool CQZ_VEvent_S_SaveHTMLDocument::PrepareDestination(CQZ_DocumentContext& context, const CQZ_SavePlaces& places)
{
    if (places.mForcedWrapper && !CreateWrapper(context, places.mDestination))
        return false;
    // An FTP server refuses to make a folder that is there already, as the wrapper just made is.
    if (moSaver.MakeFolder(context, places.mDestination) || moSaver.FolderExists(context, places.mDestination))
        return true;
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowFormattedError(L"Could not create folder \n  '%s'.\n", PlaceOf(places.mDestination));
    return false;
}

bool CQZ_VEvent_S_SaveHTMLDocument::SaveLinkedFiles(CQZ_DocumentContext& context, CQZ_SavePlaces& places,
                                                    CQZ_SaveContext& save)
{
    const CQZ_URL oldURL = CQZ_VEditor_S_Document::FromContext(context)->GetURL();
    if (!oldURL.IsEmpty()) {
        CQZ_URL folder(places.mDocument);
        folder.RemoveLastSegment();
        CQZ_URL relative;
        relative.MakeRelative(folder, places.mDocument);
        save.AddNewURL(CQZ_SaveLocation(oldURL, oldURL, places.mDocument, relative), oldURL);
    }
    for (int32_t i = 0; i < places.mFilesToSave.GetSize(); ++i) {
        const CQZ_SaveFile& file = *places.mFilesToSave.GetAt(i);
        if (!SaveLinkedFile(context, places, *save.GetLinkAt(file.mLink), file.mNewURL, save))
            return false;
        for (int32_t j = places.mObsolete.GetSize() - 1; j >= 0; --j) {
            if (!places.mObsolete.GetAt(j)->IsSameLocation(file.mNewURL))
                continue;
            QZ_DebugPrint(L"Removing '%s' from obsolete files since it was replaced with new file\n",
                          file.mNewURL.GetText().GetText());
            delete places.mObsolete.GetAt(j);
            places.mObsolete.RemoveAt(j);
        }
    }
    return true;
}

// The page in memory first; the saver writes it beside the old one and only then puts it in place.
bool CQZ_VEvent_S_SaveHTMLDocument::WritePage(CQZ_DocumentContext& context, const CQZ_SavePlaces& places,
                                              CQZ_SaveContext& save, CQZ_Stream*& written)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowStatus(L"Generating HTML...\n");
    save.SetMode(moOptions.mFormat == CQZ_SaveOptions::kFormatCodedSource ? CQZ_SaveContext::kModeAsWritten
                                                                         : kWriteMode);
    CQZ_ExportContext exporter;
    exporter.SetSaveContext(&save);
    exporter.SetDocumentContext(&context);
    CQZ_URL base;
    editor->ComputeBaseURL(base, places.mDocument);
    exporter.SetBaseURL(base);
    exporter.SetFlag(CQZ_ExportContext::kNoStyleSheetBlock, moOptions.mWithoutStyleBlock);
    exporter.SetFlag(CQZ_ExportContext::kLeaveOutImports, moOptions.mWithoutStyleImports);
    exporter.SetFlag(CQZ_ExportContext::kDiscardCSSProperties, moOptions.mWithoutListedProperties);
    for (int32_t i = 0; moOptions.mWithoutListedProperties && i < moOptions.mPropertyNames.GetSize(); ++i)
        exporter.GetDiscardList().Add(moOptions.mPropertyNames.GetText(i));
    written = new CQZ_Stream;
    CQZ_Stream::TakeReference(written);
    context.GetDocument()->ExportSaveBytes(exporter, *written);
    if (!moSaver.SaveStream(context, places.mDocument, *written))
        return false;
    QZ_ForgetFailedURL(places.mDocument);
    // The cache keeps the text of what is on disk: only a written page replaces it.
    CQZ_URLCache& cache = *QZ_GetDocumentURLCache();
    CQZ_VThreadLockHold hold(cache.GetLock());
    CQZ_URLCacheEntry* entry = cache.Find(places.mDocument);
    if (!entry) {
        entry = new CQZ_URLCacheEntry(places.mDocument);
        cache.Add(entry, places.mDocument);
    }
    written->Rewind();
    entry->SetStream(written);
    return true;
}

void CQZ_VEvent_S_SaveHTMLDocument::FinishSave(CQZ_DocumentContext& context, const CQZ_SavePlaces& places,
                                               CQZ_SaveContext& save, CQZ_Stream& written)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    const CQZ_URL oldURL = editor->GetURL();
    if (!places.mDocument.IsFTP() && places.mRecyclingAllowed)
        for (int32_t i = 0; i < places.mObsolete.GetSize(); ++i)
            RecycleObsolete(context, *places.mObsolete.GetAt(i));
    if (editor->GetFrameOptions() & CQZ_VEditor_S_Document::kAutoloadSource) {
        auto* update = new CQZ_VEvent_S_UpdateSource(&written);
        update->WillQueue();
        editor->GetThread().QueueEvent(update, false);
    }
    if (moOptions.mOperation == CQZ_SaveOptions::kOperationSaveInPlace) {
        CQZ_URL base;
        editor->ComputeBaseURL(base, places.mDocument);
        save.SetMode(kRelinkMode);
        save.SetURL(base);
        editor->ContentSaved(save);
        editor->SaveCompleted(places.mDocument);
    }
    if (places.mRecycleOld) {
        if (delegate && CQZ_UIDelegate::IsVerbose())
            delegate->ShowFormattedTrace(L"Recycling old document '%s' since a book was created.\n", PlaceOf(oldURL));
        if (!moSaver.Delete(context, oldURL) && delegate)
            delegate->ShowFormattedMessage(L"Failed to recycle old document\n '%s',\nwhen book was created.",
                                           PlaceOf(oldURL));
    }
    if (!delegate)
        return;
    if (places.mForcedWrapper)
        delegate->ShowFormattedMessage(
            L"\nNote that the 'book folder' %s,\n was created to hold the document and its resources.\n",
            PlaceOf(places.mDestination));
    else
        delegate->ShowStatus(L"Document Saved.\n");
}
