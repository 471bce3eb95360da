// The save-html-document event: one linked file copied to its new place, and the caches taught its new URL.
#include "QZ_VEvent_S_SaveHTMLDocument.h"

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FileInfo.h"
#include "QZ_ImageDocument.h"
#include "QZ_Link.h"
#include "QZ_ParserMessages.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"

namespace {

constexpr wchar_t kImageKind[] = L"image";
constexpr wchar_t kStyleSheetKind[] = L"stylesheet";

const wchar_t* PlaceOf(const CQZ_URL& url)
{
    return url.IsFileScheme() ? url.GetFilePath().GetText() : url.GetText().GetText();
}

void TraceIfVerbose(CQZ_UIDelegate* delegate, const wchar_t* pattern, const CQZ_URL& url)
{
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->ShowFormattedTrace(pattern, PlaceOf(url));
}

// The file is where it goes already: in a site a file at the new place is taken to be the linked one, on a server
// an existing file is left as it is, and a link to the new place itself needs no copy.
bool IsInPlace(CQZ_DocumentContext& context, const CQZ_SavePlaces& places, const CQZ_Link& link,
               const CQZ_URL& newURL, CQZ_URLSaver& saver)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (places.mInSite && saver.FileExists(context, newURL)) {
        if (delegate)
            delegate->ShowFormattedStatus(L"Linked (site) file does already exist\n  '%s'...\n", PlaceOf(newURL));
        return true;
    }
    if (newURL.IsFTP() && saver.FileExists(context, newURL)) {
        if (delegate)
            delegate->ShowFormattedStatus(L"Skipping linked file '%s' since it already exist.\n", PlaceOf(newURL));
        return true;
    }
    return newURL.IsSameLocation(link.GetURL()) && CQZ_VApplication::FileExists(newURL);
}

// Why nothing can be copied for a link that has no data.
void ReportMissingData(CQZ_UIDelegate* delegate, const CQZ_URL& url)
{
    CQZ_String message;
    bool failedBefore = false;
    {
        CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
        if (CQZ_FailedURL* failed = QZ_FindFailedURL(url)) {
            failedBefore = true;
            message = failed->GetMessage();
        }
    }
    if (!delegate)
        return;
    if (!failedBefore) {
        delegate->ShowFormattedError(L"Can't save local version of file\n  '%s'\n  since there is no data in memory for it\n",
                                     PlaceOf(url));
        return;
    }
    delegate->ShowFormattedError(L"Can't save local version of\n  '%s'\n  since it couldn't be opened earlier.\n",
                                 PlaceOf(url));
    if (!message.IsEmpty())
        delegate->ShowFormattedError(L"  [%s].\n", message.GetText());
}

// Decoded from the entry, under the content cache's lock that the caller holds; null, reported, when it cannot be.
CQZ_ImageDocument* RereadImage(CQZ_DocumentContext& context, CQZ_URLCacheEntry& entry, const CQZ_URL& url)
{
    auto* image = new CQZ_ImageDocument;
    if (image->Load(entry, &context))
        return image;
    delete image;
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowFormattedError(L"Failed to reread image document '%s'.\n", url.GetText().GetText());
    return nullptr;
}

void ReparseStyleSheet(CQZ_DocumentContext& context, CQZ_Stream& stream, const CQZ_URL& url)
{
    auto* sheet = new CQZ_CSSStyleSheet;
    sheet->SetURL(url);
    CQZ_ParserMessages messages;
    messages.mContext = &context;
    CQZ_CSSParser parser;
    parser.SetContext(messages);
    parser.SetBaseURL(url);
    bool parsed = false;
    {
        CQZ_VThreadLockHold hold(stream.GetLock());
        stream.Rewind();
        parsed = parser.ParseStyleSheet(stream, sheet);
        stream.Rewind();
    }
    if (!parsed)
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->ShowFormattedError(L"Error(s) while reparsing style sheet url\n  '%s'.\n", url.GetText().GetText());
    CQZ_CSSStyleSheetCache::EvictSheet(url);
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    CQZ_CSSStyleSheetCache::AddSheet(sheet, url);
}

} // namespace

bool CQZ_VEvent_S_SaveHTMLDocument::SaveLinkedFile(CQZ_DocumentContext& context, const CQZ_SavePlaces& places,
                                                   const CQZ_Link& link, const CQZ_URL& newURL, CQZ_SaveContext& save)
{
    CQZ_VThreadNamedLock lock(link.GetURL().GetText());
    lock.LockWithUI(context, L"SaveLink");
    CQZ_URL folder(places.mDocument);
    folder.RemoveLastSegment();
    CQZ_URL newRelative;
    newRelative.MakeRelative(folder, newURL);
    const CQZ_SaveLocation location(link.GetURL(), link.GetWrittenURL(), newURL, newRelative);
    if (IsInPlace(context, places, link, newURL, moSaver)) {
        save.AddNewURL(location, link.GetURL());
        return true;
    }
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowFormattedStatus(L"Saving linked file \n  '%s'...\n", PlaceOf(newURL));
    CQZ_Stream* stream = FindLinkedStream(context, link);
    if (!stream)
        return true; // reported; the save goes on without the file
    bool saved = false;
    if (context.IsCancelled()) {
        context.GetThread()->NoteCancelSeen();
    } else if (moSaver.SaveStream(context, newURL, *stream)) {
        saved = CacheSavedFile(context, link, newURL, *stream);
        save.AddNewURL(location, link.GetURL());
        QZ_ForgetFailedURL(link.GetURL());
        QZ_ForgetFailedURL(newURL);
    }
    CQZ_Stream::DropReference(stream);
    return saved;
}

// The data of the link: its content-cache entry's, else a local file's (read from its new place when its wrapper
// was renamed to the backup name); null, reported, when there is none.
CQZ_Stream* CQZ_VEvent_S_SaveHTMLDocument::FindLinkedStream(CQZ_DocumentContext& context, const CQZ_Link& link)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    const CQZ_URL& url = link.GetURL();
    {
        CQZ_URLCache& cache = *QZ_GetURLCache();
        CQZ_VThreadLockHold hold(cache.GetLock());
        CQZ_URLCacheEntry* entry = cache.Find(url);
        if (entry && entry->GetStream()) {
            CQZ_Stream::TakeReference(entry->GetStream());
            return entry->GetStream();
        }
    }
    if (url.IsFile()) {
        const CQZ_URL source = FindMovedFile(url);
        if (!CQZ_VApplication::FileExists(source)) {
            TraceIfVerbose(delegate, L"Linked file '%s' does not exist.\n", source);
            return nullptr;
        }
        TraceIfVerbose(delegate, L"Opening old linked file \n  '%s'...\n", source);
        auto* stream = new CQZ_Stream;
        CQZ_Stream::TakeReference(stream);
        if (stream->OpenFileCopy(source))
            return stream;
        CQZ_Stream::DropReference(stream);
        if (delegate)
            delegate->ShowFormattedError(L"Could no open linked file\n  '%s'\n", PlaceOf(source));
    }
    ReportMissingData(delegate, url);
    return nullptr;
}

// The cache keeps the saved data under the new URL, a picture or a style sheet read again from it, so that the
// document relinked to the new place shows the same. One registry lock at a time.
bool CQZ_VEvent_S_SaveHTMLDocument::CacheSavedFile(CQZ_DocumentContext& context, const CQZ_Link& link,
                                                   const CQZ_URL& newURL, CQZ_Stream& stream)
{
    CQZ_VThreadNamedLock lock(newURL.GetText());
    lock.Lock();
    const bool isImage = link.GetType().EqualNoCase(kImageKind);
    CQZ_ImageDocument* image = nullptr;
    {
        CQZ_URLCache& cache = *QZ_GetURLCache();
        CQZ_VThreadLockHold hold(cache.GetLock());
        CQZ_URLCacheEntry* entry = cache.Find(newURL);
        if (!entry) {
            entry = new CQZ_URLCacheEntry(newURL);
            cache.Add(entry, newURL);
        }
        stream.Rewind();
        entry->SetStream(&stream);
        if (newURL.IsFile())
            entry->GetFileInfo().Read(newURL);
        if (isImage && !(image = RereadImage(context, *entry, newURL)))
            return false;
    }
    if (image) {
        QZ_ForgetDocument(newURL);
        QZ_AddDocument(image, newURL);
    } else if (link.GetType().EqualNoCase(kStyleSheetKind)) {
        ReparseStyleSheet(context, stream, newURL);
    }
    return true;
}
