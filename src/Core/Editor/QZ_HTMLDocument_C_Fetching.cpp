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
#include "QZ_FailedURL.h"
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
constexpr const wchar_t* kLockLocation = L"<unknown file>";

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
    QZ_ForgetFailedURL(url);
    {
        CQZ_VThreadLockHold guard(QZ_GetFailedURLRegistryLock());
        QZ_AddFailedURL(new CQZ_FailedURL(url, text), url);
    }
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
    CQZ_URLCache& cache = *QZ_GetURLCache();
    CQZ_VThreadLockHold hold(cache.GetLock());
    CQZ_URLCacheEntry* entry = cache.Find(opener.GetOpenedURL());
    if (!entry)
        return false;
    auto* picture = new CQZ_ImageDocument;
    if (!picture->Load(*entry, &context)) {
        delete picture;
        RecordFailure(url, kUnreadablePictureMessage, context);
        return false;
    }
    QZ_AddDocument(picture, url);
    return true;
}

// The sheet parsed into the style-sheet cache, also after errors, which are recorded.
void FetchSheet(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    if (CQZ_CSSStyleSheetCache::FindSheet(url))
        return;
    CQZ_URLOpener opener;
    if (!OpenResource(url, context, opener) || !opener.GetResultStream())
        return;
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
    CQZ_CSSStyleSheetCache::AddSheet(sheet, url);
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
        CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
        guard.Lock(kLockLocation);
        FetchSheet(url, context);
        if (CQZ_CSSStyleSheet* fetched = CQZ_CSSStyleSheetCache::FindSheet(url)) {
            ++fetchedSheets;
            fetched->CollectStaleImportURLs(sheets);
        }
    }
    if (fetchedSheets > 0)
        HandleEvent(kStylesEditedEvent);
    return arrived + fetchedSheets;
}
