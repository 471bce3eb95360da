// The fetch-style-documents event: the needed style sheets fetched, parsed and cached, then the document restyled.
#include "QZ_VEvent_S_FetchStyleDocuments.h"

#include <memory>

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_FileInfo.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLOpener.h"
#include "QZ_VEditor.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VThread.h"

namespace {

bool IsCancelled(CQZ_DocumentContext& context)
{
    if (!context.IsCancelled())
        return false;
    context.GetThread()->NoteCancelSeen();
    return true;
}

void TraceIfVerbose(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* argument = nullptr)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!delegate || !CQZ_UIDelegate::IsVerbose())
        return;
    if (argument)
        delegate->ShowFormattedTrace(pattern, argument);
    else
        delegate->Trace(pattern);
}

CQZ_CSSStyleSheet* FindCachedSheet(const CQZ_URL& url)
{
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    return CQZ_CSSStyleSheetCache::FindSheet(url);
}

} // namespace

CQZ_VEvent_S_FetchStyleDocuments::CQZ_VEvent_S_FetchStyleDocuments(uint8_t options)
    : mOptions(options), moOpener(new CQZ_URLOpener)
{
}

CQZ_VEvent_S_FetchStyleDocuments::CQZ_VEvent_S_FetchStyleDocuments(const CQZ_VEvent_S_FetchStyleDocuments& other)
    : TQZ_EventKind(other), mOptions(other.mOptions), moOpener(new CQZ_URLOpener)
{
    for (int32_t i = 0; i < other.moSheetURLs.GetSize(); ++i)
        moSheetURLs.Add(other.moSheetURLs.GetAt(i)->Clone());
}

CQZ_VEvent_S_FetchStyleDocuments::~CQZ_VEvent_S_FetchStyleDocuments()
{
    delete moOpener;
}

void CQZ_VEvent_S_FetchStyleDocuments::QueueRestyle(CQZ_DocumentContext& context)
{
    auto* update = new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kStyleSheetsFetched);
    update->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    update->WillQueue();
    context.GetThread()->QueueEditorEvent(update, false);
}

void CQZ_VEvent_S_FetchStyleDocuments::ProcessEvent(CQZ_DocumentContext& context)
{
    if (QZ_GetBoolSetting(kQZ_KeyDisableStyleSheetFetching)) {
        QueueRestyle(context);
        return;
    }
    if (!CollectNeededSheets(context) || IsCancelled(context))
        return;
    const int32_t found = moSheetURLs.GetSize();
    CQZ_String text;
    text.Format(L"Found %d sheets to fetch.\n", found);
    TraceIfVerbose(context, text);
    int32_t fetched = 0;
    while (moSheetURLs.GetSize() > 0) {
        const int32_t last = moSheetURLs.GetSize() - 1;
        const std::unique_ptr<CQZ_URL> url(moSheetURLs.GetAt(last));
        moSheetURLs.RemoveAt(last);
        if (IsCancelled(context) || !FetchSheet(context, *url))
            return;
        CQZ_CSSStyleSheet* cached = FindCachedSheet(*url);
        if (!cached)
            continue;
        ++fetched;
        CQZ_VEditor* editor = CQZ_VEditor::FromContext(context);
        if (!editor)
            continue;
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        if (IsCancelled(context))
            return;
        cached->CollectStaleImportURLs(moSheetURLs);
    }
    if (found == 0)
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->ShowStatus(L"Done fetching style sheets.\n");
    if (fetched == 0 && !(mOptions & kRelayoutAlways))
        return;
    if (IsCancelled(context))
        return;
    TraceIfVerbose(context, L"Updating document since styles may have changed...\n");
    if (!IsCancelled(context))
        QueueRestyle(context);
}

bool CQZ_VEvent_S_FetchStyleDocuments::CollectNeededSheets(CQZ_DocumentContext& context)
{
    TraceIfVerbose(context, L"Collecting style documents to fetch...\n");
    CQZ_VEditor* editor = CQZ_VEditor::FromContext(context);
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!editor || !document)
        return true;
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    if (IsCancelled(context))
        return false;
    if (CQZ_CSSStyleSheet* sheet = document->GetEffectiveStyleSheet())
        sheet->CollectStaleImportURLs(moSheetURLs);
    return true;
}

// No cache lock is held over the transfer, which may wait for a session thread: the parsed sheet joins the cache
// only when no other thread cached one meanwhile.
bool CQZ_VEvent_S_FetchStyleDocuments::FetchSheet(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    if (FindCachedSheet(url))
        return true;
    CQZ_URL request(url);
    if (CQZ_VEditor* editor = CQZ_VEditor::FromContext(context))
        request.SetLogin(editor->GetURL().GetLogin());
    moOpener->SetURL(request);
    moOpener->SetConverting(false);
    moOpener->SetContentCache(QZ_GetURLCache());
    if (!moOpener->Open(context) || !moOpener->GetResultStream())
        return !IsCancelled(context);
    const CQZ_URL opened = moOpener->GetOpenedURL();
    TraceIfVerbose(context, L"Parsing style sheet '%s'...\n", opened.GetText().GetText());
    std::unique_ptr<CQZ_CSSStyleSheet> sheet(new CQZ_CSSStyleSheet);
    sheet->SetURL(opened);
    if (opened.IsFile())
        sheet->GetFileInfo().Read(opened);
    CQZ_ParserMessages messages;
    messages.mContext = &context;
    CQZ_CSSParser parser;
    parser.SetContext(messages);
    parser.SetBaseURL(opened);
    bool parsed = false;
    {
        CQZ_Stream& stream = *moOpener->GetResultStream();
        CQZ_VThreadLockHold hold(stream.GetLock());
        stream.Rewind();
        parsed = parser.ParseStyleSheet(stream, sheet.get());
    }
    if (IsCancelled(context))
        return false;
    if (!parsed) {
        CQZ_String text;
        text.Format(L"Error(s) while parsing style sheet url '%s'.\n", opened.GetText().GetText());
        CQZ_URLOpener::RecordFailure(url, text);
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->ShowMessage(text);
    }
    TraceIfVerbose(context, L"Done parsing style sheet '%s'.\n", opened.GetText().GetText());
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    if (!CQZ_CSSStyleSheetCache::FindSheet(url))
        CQZ_CSSStyleSheetCache::AddSheet(sheet.release(), url);
    return true;
}
