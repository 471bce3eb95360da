// The HTML document: what its drawing needs fetched at once: the pictures its elements show and the sheets its style sheet imports.
#include "QZ_HTMLDocument.h"

#include <vector>

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_StringMap.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLOpener.h"
#include "QZ_VThreadLock.h"

namespace {

constexpr const wchar_t* kUnreadablePictureMessage = L"Failed to read image document '%s'.\n";
constexpr const wchar_t* kSheetErrorsMessage = L"Error(s) while parsing style sheet url '%s'.\n";

// The elements that draw a picture named by their "src".
bool ShowsPicture(CQZ_Content& element)
{
    const int32_t type = element.GetType();
    return type == kTypeImage || type == kTypeInput || type == kTypeOverlay;
}

bool ResolveSource(CQZ_Content& element, CQZ_DocumentContext& context, CQZ_URL& resolved)
{
    const wchar_t* source = element.HasTag() ? element.GetTag().GetAttributeText(L"src") : nullptr;
    if (!source || !*source)
        return false;
    CQZ_URL written;
    written.SetFromText(source);
    if (written.IsEmpty())
        return false;
    context.ResolveURL(written, resolved);
    return true;
}

// The resolved "src" of every picture, each once, in document order; the walk keeps its own stack,
// since the content nests as deep as the parser lets it.
void CollectPictureURLs(CQZ_HTMLDocument& document, CQZ_DocumentContext& context, TQZ_ObjectArray<CQZ_URL>& urls)
{
    TQZ_StringMap<bool> seen(64);
    std::vector<CQZ_Content*> pending;
    for (int32_t i = document.GetContentCount() - 1; i >= 0; --i)
        pending.push_back(document.GetContentAt(i));
    while (!pending.empty()) {
        CQZ_Content* element = pending.back();
        pending.pop_back();
        if (!element)
            continue;
        CQZ_URL resolved;
        if (ShowsPicture(*element) && ResolveSource(*element, context, resolved)) {
            const CQZ_String key = QZ_MakeURLKey(resolved);
            if (!seen.Contains(key.GetText())) {
                seen.SetAt(key.GetText(), true);
                urls.Add(resolved.Clone());
            }
        }
        if (element->IsParagraph()) {
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(element);
            for (int32_t i = paragraph->GetElementCount() - 1; i >= 0; --i)
                pending.push_back(paragraph->GetNthElement(i));
            continue;
        }
        for (int32_t i = element->GetChildCount() - 1; i >= 0; --i)
            pending.push_back(element->GetChildAt(i));
    }
}

// Opens a resource as the fetch events do: as it is, through the resource content cache.
bool OpenResource(const CQZ_URL& url, CQZ_DocumentContext& context, CQZ_URLOpener& opener)
{
    opener.SetURL(url);
    opener.SetConverting(false);
    opener.SetContentCache(QZ_GetURLCache());
    return opener.Open(context);
}

void RecordFailure(const CQZ_URL& url, const wchar_t* pattern, CQZ_DocumentContext& context)
{
    CQZ_String text;
    text.Format(pattern, url.GetText().GetText());
    CQZ_URLOpener::RecordFailure(url, text);
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowMessage(text);
}

// The picture decoded into the document cache under its URL; false when it is not there afterwards.
bool FetchPicture(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    if (QZ_FindDocument(url))
        return true;
    CQZ_URLOpener opener;
    if (!OpenResource(url, context, opener))
        return false;
    auto* picture = new CQZ_ImageDocument;
    bool read = false;
    {
        CQZ_URLCache& cache = *QZ_GetURLCache();
        CQZ_VThreadLockHold hold(cache.GetLock());
        CQZ_URLCacheEntry* entry = cache.Find(opener.GetOpenedURL());
        if (!entry) {
            delete picture;
            return false;
        }
        read = picture->Load(*entry, &context);
    }
    if (!read) {
        delete picture;
        RecordFailure(url, kUnreadablePictureMessage, context); // shown with no cache lock held
        return false;
    }
    QZ_AddDocument(picture, url);
    return true;
}

bool IsSheetCached(const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    return CQZ_CSSStyleSheetCache::FindSheet(url) != nullptr;
}

// The sheet fetched and parsed, also after errors, which are recorded; null when it cannot be read.
// No cache lock is held meanwhile: the fetch takes the content cache's lock and may wait for a
// session thread.
CQZ_CSSStyleSheet* ParseSheet(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    CQZ_URLOpener opener;
    if (!OpenResource(url, context, opener) || !opener.GetResultStream())
        return nullptr;
    auto* sheet = new CQZ_CSSStyleSheet;
    sheet->SetURL(url);
    CQZ_ParserMessages messages;
    messages.mContext = &context;
    CQZ_CSSParser parser;
    parser.SetContext(messages);
    parser.SetBaseURL(url);
    CQZ_Stream& stream = *opener.GetResultStream();
    stream.Rewind();
    if (!parser.ParseStyleSheet(stream, sheet))
        RecordFailure(url, kSheetErrorsMessage, context);
    return sheet;
}

// Adds the parsed sheet unless another thread added one meanwhile, and queues the imports of the
// cached one; false when none is cached.
bool CacheSheet(const CQZ_URL& url, CQZ_CSSStyleSheet*& parsed, TQZ_ObjectArray<CQZ_URL>& sheets)
{
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    if (parsed && !CQZ_CSSStyleSheetCache::FindSheet(url)) {
        CQZ_CSSStyleSheetCache::AddSheet(parsed, url);
        parsed = nullptr;
    }
    CQZ_CSSStyleSheet* cached = CQZ_CSSStyleSheetCache::FindSheet(url);
    if (cached)
        cached->CollectStaleImportURLs(sheets);
    return cached != nullptr;
}

} // namespace

int32_t CQZ_HTMLDocument::FetchLinkedResources(CQZ_DocumentContext& context)
{
    int32_t arrived = 0;
    TQZ_ObjectArray<CQZ_URL> pictures(true);
    CollectPictureURLs(*this, context, pictures);
    for (int32_t i = 0; i < pictures.GetSize() && !context.IsCancelled(); ++i)
        arrived += FetchPicture(*pictures.GetAt(i), context) ? 1 : 0;

    TQZ_ObjectArray<CQZ_URL> sheets(true);
    if (CQZ_CSSStyleSheet* sheet = GetEffectiveStyleSheet())
        sheet->CollectStaleImportURLs(sheets);
    int32_t fetchedSheets = 0;
    while (sheets.GetSize() > 0 && !context.IsCancelled()) {
        const int32_t last = sheets.GetSize() - 1;
        const CQZ_URL url(*sheets.GetAt(last));
        delete sheets.GetAt(last);
        sheets.RemoveAt(last);
        CQZ_CSSStyleSheet* parsed = IsSheetCached(url) ? nullptr : ParseSheet(url, context);
        if (CacheSheet(url, parsed, sheets))
            ++fetchedSheets;
        delete parsed; // a sheet another thread cached first; deleted outside the cache's lock
    }
    if (fetchedSheets > 0)
        HandleEvent(kStylesEditedEvent);
    return arrived + fetchedSheets;
}
