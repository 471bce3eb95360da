// The opening events: the chain from a location to an installed document.
#include "QZ_OpeningEvents.h"

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Redirect.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLOpener.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_FetchStyleDocuments.h"
#include "QZ_VEvent_S_UpdateSource.h"
#include "QZ_VThread.h"

namespace {

// An event queued on the editor's thread of the context's owner, on a thread of its own when asked.
void QueueOnEditor(CQZ_DocumentContext& context, CQZ_VEvent* event, bool ownThread)
{
    // The flag and WillQueue come before the hand-over, since afterwards the event is the thread's
    // and may already have run.
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, ownThread);
    event->WillQueue();
    // Ownership leaves the caller on both paths: the thread takes the event, or, for a context
    // without a thread, it is deleted unrun. Callers can pass a fresh event and must not touch it
    // again.
    if (CQZ_VThread* thread = context.GetThread())
        thread->QueueEditorEvent(event, false);
    else
        delete event;
}

// An own-thread event started at once beside the editor's thread, whatever that thread is busy with; what it
// reports still queues behind what was queued before it.
void StartOnEditor(CQZ_DocumentContext& context, CQZ_VEvent* event)
{
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    event->WillQueue();
    if (CQZ_VThread* thread = context.GetThread())
        thread->StartEditorEvent(event);
    else
        delete event;
}

bool IsStyleSheetContent(const CQZ_URL& url, const CQZ_String& type)
{
    // Either sign is enough: an address without a style sheet's extension still counts when its
    // content came as text/css.
    return url.IsStyleSheet() || url.IsStyleSheetTemplate() || type.EqualNoCase(L"text/css");
}

bool IsImageContent(const CQZ_URL& url, const CQZ_String& type)
{
    static const wchar_t* const kImageTypes[] = {L"image/gif", L"image/jpeg", L"image/png", L"image/bmp"};
    // The address decides first. Otherwise the type must equal one of the four names, ignoring
    // case, so image/svg+xml alone gives false.
    if (url.IsImageFile())
        return true;
    for (const wchar_t* image : kImageTypes)
        if (type.EqualNoCase(image))
            return true;
    return false;
}

CQZ_Stream* NewPageStream()
{
    auto* page = new CQZ_Stream;
    page->OpenMemory();
    return page;
}

} // namespace

// ---- activate-editor ----

void CQZ_VEvent_S_ActivateEditor::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_VEditor* editor = CQZ_VEditor::FromContext(context))
        editor->BringToTop();
}

// ---- prepare-document-fetch ----

void CQZ_VEvent_S_PrepareDocumentFetch::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context))
        editor->PrepareFetch(moLocation);
}

// ---- new-html-document ----

void CQZ_VEvent_S_NewHTMLDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    // A template location is passed on as an ordinary open. The flag travels along in moLocation
    // and makes open-html-document leave the save URL empty. With the flag but no URL there is
    // nothing to open, and an empty document is made below.
    if (!moLocation.GetURL().IsEmpty() && (moLocation.GetFlags() & kQZ_OpenFromTemplate)) {
        QueueOnEditor(context, new CQZ_VEvent_S_OpenHTMLDocument(moLocation), true);
        return;
    }
    CQZ_Bookmark& location = editor->GetLocation();
    // Only the template bit is cleared in the editor's own location; its other flags stay. A later
    // reload opens that location again and would otherwise take the new document for one made from
    // a template.
    location.SetFlags(static_cast<uint8_t>(location.GetFlags() & ~kQZ_OpenFromTemplate));
    editor->SetURL(moLocation.GetURL());
    editor->SetSaveURL(moLocation.GetURL());
    auto* document = new CQZ_HTMLDocument;
    document->AddEmptyStyleSheet();
    document->EnsureContent();
    // Nothing needs parsing, so the chain is entered at its last step. The event takes the
    // document and installs it on the editor's thread, as after a load.
    QueueOnEditor(context, new CQZ_VEvent_S_ReplaceDocument(document), false);
}

// ---- open-html-document ----

CQZ_VEvent_S_OpenHTMLDocument::CQZ_VEvent_S_OpenHTMLDocument(const CQZ_Bookmark& location)
    : moLocation(location), moOpener(new CQZ_URLOpener)
{
}

// The destructor deletes the opener, so sharing the pointer would delete it twice. The copy
// carries over the request but no result of an open already made.
CQZ_VEvent_S_OpenHTMLDocument::CQZ_VEvent_S_OpenHTMLDocument(const CQZ_VEvent_S_OpenHTMLDocument& other)
    : TQZ_EventKind(other), moLocation(other.moLocation), moOpener(new CQZ_URLOpener), mParsesAtOnce(other.mParsesAtOnce)
{
    moOpener->GetRequest() = moLocation;
}

CQZ_VEvent_S_OpenHTMLDocument::~CQZ_VEvent_S_OpenHTMLDocument()
{
    delete moOpener;
}

// A frame that shows a page of the frame set around it would open itself for ever.
bool CQZ_VEvent_S_OpenHTMLDocument::IsRecursiveFrame(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    // Only an embedded editor can recurse. With a frame set at a.htm whose frame names a.htm
    // again, the inner editor finds an enclosing one at that URL. True means the editor's URLs
    // have already been emptied, and the caller has only to stop.
    if (!editor || !editor->IsEmbedded() || !editor->FindEnclosingEditorAt(url))
        return false;
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowFormattedError(L"Infinite frameset recursion for '%s'.\n", url.GetText().GetText());
    editor->SetSaveURL(CQZ_URL());
    editor->SetURL(CQZ_URL());
    return true;
}

void CQZ_VEvent_S_OpenHTMLDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_URL requested = moLocation.GetURL();
    if (IsRecursiveFrame(context, requested))
        return;
    // Nothing is fetched for a refused location. The refusal page takes the normal way through the
    // parse, with a null source and no save URL, so that it cannot be saved over the address it
    // names.
    if (!CQZ_VEditor_S_Document::OpensItself(requested)) {
        editor->SetSaveURL(CQZ_URL());
        QueueNext(context, nullptr, MakeRefusalPage(requested));
        return;
    }
    moOpener->GetRequest() = moLocation;
    // This is the cache from which reload-document removes the editor's URL before it queues this
    // event again.
    moOpener->SetContentCache(QZ_GetDocumentURLCache());
    // A failed open and an open without a stream are treated alike: source stays null and the
    // error page is made.
    CQZ_Stream* source = moOpener->Open(context) ? moOpener->GetResultStream() : nullptr;
    CQZ_Stream* page = nullptr;
    if (source) {
        // From here on the address that was really opened counts, for instance the target of a
        // redirect. PageFor must get this one, because it judges the content partly by the URL.
        requested = moOpener->GetOpenedURL();
        page = PageFor(*source, requested, editor->GetBaseURL());
        const uint8_t flags = moLocation.GetFlags();
        // A document made from a template has no save URL, so saving it cannot overwrite the
        // template.
        editor->SetSaveURL((flags & kQZ_OpenFromTemplate) ? CQZ_URL() : requested);
        if (flags & kQZ_OpenWithoutSaveQuestion)
            editor->SetAskToSave(false);
        if (flags & kQZ_OpenInBrowserMode)
            editor->SetBrowserMode(true);
        // The editor's URL changes only when the open ended somewhere else, as when a request for
        // one page was answered from another.
        if (!requested.IsSameLocation(moLocation.GetURL()))
            editor->SetURL(requested);
    } else {
        editor->SetSaveURL(CQZ_URL());
        page = MakeErrorPage(requested);
    }
    QueueNext(context, source, page);
}

// The page to parse: the resource itself when it is HTML; null then.
CQZ_Stream* CQZ_VEvent_S_OpenHTMLDocument::PageFor(CQZ_Stream& source, const CQZ_URL& url, const CQZ_URL& baseURL)
{
    const CQZ_String& type = moOpener->GetContentType();
    // The lock covers reading the sheet, and is released on return, before QueueNext hands the
    // stream to other events.
    CQZ_VThreadLockHold hold(source.GetLock());
    if (IsStyleSheetContent(url, type))
        return MakeStyleSheetPage(source, baseURL);
    if (IsImageContent(url, type))
        return MakeImagePage(url);
    return nullptr;
}

// The source pane shows what was read (the error page when nothing was); the parse takes the page.
void CQZ_VEvent_S_OpenHTMLDocument::QueueNext(CQZ_DocumentContext& context, CQZ_Stream* source, CQZ_Stream* page)
{
    // For a style sheet the two differ: the source pane gets the sheet's own text, the parse the
    // generated page. For HTML both get the same stream, which is why the parse locks it.
    CQZ_Stream* parsed = page ? page : source;
    // A generated page arrives without references. This one keeps it alive while the events are
    // queued, since an event on another thread could finish and drop its own first.
    CQZ_Stream::TakeReference(page);
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    // The source update is queued before the parse, and the cancel check is repeated below because
    // the load may be cancelled between the two.
    if (!context.IsCancelled() && (editor->GetFrameOptions() & CQZ_VEditor_S_Document::kAutoloadSource))
        QueueOnEditor(context, new CQZ_VEvent_S_UpdateSource(source ? source : page), false);
    if (!context.IsCancelled()) {
        auto* parse = new CQZ_VEvent_S_ParseHTMLStream;
        parse->SetStream(parsed, true);
        if (mParsesAtOnce)
            StartOnEditor(context, parse);
        else
            QueueOnEditor(context, parse, true);
    }
    // If nothing was queued because the load was cancelled, this was the page's only reference.
    CQZ_Stream::DropReference(page);
}

CQZ_Stream* CQZ_VEvent_S_OpenHTMLDocument::MakeStyleSheetPage(CQZ_Stream& sheet, const CQZ_URL& baseURL)
{
    CQZ_String text;
    // The sheet is needed twice: as text copied into the page, and for the parser, which is run
    // only for the sample HTML. The parsed sheet itself is dropped on return.
    sheet.ReadAll(text);
    CQZ_CSSParser parser;
    parser.SetBaseURL(baseURL);
    parser.SetOption2(CQZ_CSSParser::kReadStylesheetComments, true);
    parser.SetOption2(CQZ_CSSParser::kKeepSampleHTML, true);
    CQZ_CSSStyleSheet parsed;
    // ReadAll has consumed the stream, so without the rewind the parser would find nothing left to
    // read.
    sheet.Rewind();
    parser.ParseStyleSheet(sheet, &parsed);
    CQZ_Stream* page = NewPageStream();
    for (const wchar_t* line : {L"<html>", L"<head>", L"<style>"}) {
        page->WriteText(line);
        page->WriteNewLine();
    }
    page->WriteString(text);
    page->WriteText(L"</style>");
    page->WriteNewLine();
    page->WriteNewLine();
    // A sheet without sample HTML gets two plain paragraphs, so that its styles have some text to
    // act on.
    if (!parser.GetSampleHTML().IsEmpty()) {
        page->WriteString(parser.GetSampleHTML());
        page->WriteNewLine();
    } else {
        page->WriteText(L"<P class=Normal>This is a style sheet document.</P>\n");
        page->WriteText(L"<P class=Normal>Use this text to test your styles.</P>\n");
    }
    return page;
}

// The URL comes from outside the document: it is escaped for the attribute.
CQZ_Stream* CQZ_VEvent_S_OpenHTMLDocument::MakeImagePage(const CQZ_URL& url)
{
    CQZ_Stream* page = NewPageStream();
    page->WriteText(L"<html>\n<p><img src=\"");
    CQZ_ExportContext escaper;
    // The escaper writes straight into the page, so its output lands between the opening quote
    // written above and the closing one below.
    escaper.SetStream(page);
    escaper.WriteEscaped(url.GetText());
    page->WriteText(L"\">");
    return page;
}

// Only the user hands a location to another program; a document's never leaves this editor.
CQZ_Stream* CQZ_VEvent_S_OpenHTMLDocument::MakeRefusalPage(const CQZ_URL& url)
{
    CQZ_Stream* page = NewPageStream();
    page->WriteText(L"<html>");
    page->WriteNewLine();
    page->WriteText(L"<H2>Error</H2>");
    CQZ_String message;
    message.Format(L"Will not hand '%s' to another program from a frame.\n", url.GetText().GetText());
    // The finished message is converted as a whole, so the address in it is treated as text too.
    page->WriteStringAsHTML(message);
    return page;
}

CQZ_Stream* CQZ_VEvent_S_OpenHTMLDocument::MakeErrorPage(const CQZ_URL& url)
{
    CQZ_Stream* page = NewPageStream();
    page->WriteText(L"<html>");
    page->WriteNewLine();
    page->WriteText(L"<H2>Error</H2>");
    // The entry found belongs to the registry and its message is read through the pointer, so the
    // lock is held until the function returns.
    CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
    const CQZ_FailedURL* failed = QZ_FindFailedURL(url);
    // A recorded reason replaces the general message; an entry with an empty message counts as
    // none.
    if (failed && !failed->GetMessage().IsEmpty()) {
        page->WriteStringAsHTML(failed->GetMessage());
        return page;
    }
    page->WriteText(L"<P>Failed to fetch ");
    page->WriteStringAsHTML(url.GetText());
    page->WriteText(L"</P>");
    page->WriteNewLine();
    return page;
}

// ---- parse-html-stream ----

void CQZ_VEvent_S_ParseHTMLStream::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    CQZ_Stream* stream = GetStream();
    if (!editor || !stream || context.IsCancelled())
        return;
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowStatus(L"Parsing HTML...\n");
    auto* document = new CQZ_HTMLDocument;
    CQZ_URL baseURL(editor->GetBaseURL());
    {
        // The source pane's event may hold this same stream, so it is read under its lock.
        CQZ_VThreadLockHold hold(stream->GetLock());
        document->LoadOpened(*stream, editor->GetURL(), baseURL, context, !editor->AsksToSave());
    }
    // The load can be cancelled while it parses. No event owns the document yet, so it has to be
    // deleted here.
    if (context.IsCancelled()) {
        delete document;
        return;
    }
    QueueOnEditor(context, new CQZ_VEvent_S_ReplaceDocument(document), false);
}

// ---- replace-document ----

CQZ_VEvent_S_ReplaceDocument::CQZ_VEvent_S_ReplaceDocument(const CQZ_VEvent_S_ReplaceDocument& other)
    : TQZ_EventKind(other), moDocument(nullptr), mOptions(other.mOptions)
{
}

CQZ_VEvent_S_ReplaceDocument::~CQZ_VEvent_S_ReplaceDocument()
{
    // Deletes a document that was never installed, as when the load was cancelled or the editor is
    // gone. After an installation the pointer is null.
    delete moDocument;
}

void CQZ_VEvent_S_ReplaceDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        // Checked only once the lock is held, since the load may be cancelled while this event
        // waits for it.
        if (context.IsCancelled())
            return;
        editor->InstallDocument(moDocument);
        // The editor owns the document now; without this the destructor would delete it while it
        // is installed.
        moDocument = nullptr;
        // Set by default, so an ordinary load clears the chain, under the same lock as the
        // exchange of documents.
        if (mOptions & kClearUndoChain)
            editor->ClearUndoChain();
    }
    // Queued after the lock is released and only once the document is in place, on a thread of its
    // own so that fetching does not hold up the editor's.
    if (!context.IsCancelled())
        QueueOnEditor(context, new CQZ_VEvent_S_FetchStyleDocuments, true);
}

// ---- reload-document ----

void CQZ_VEvent_S_ReloadDocument::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->Trace(L"Flushing document caches...\n");
    {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        if (context.IsCancelled())
            return;
        const CQZ_URL& url = editor->GetURL();
        // All three records of the URL have to go: an old redirect, an old failure or the cached
        // content could otherwise stand in for a fresh fetch.
        if (!url.IsEmpty()) {
            QZ_ForgetRedirect(url);
            QZ_ForgetFailedURL(url);
            QZ_GetDocumentURLCache()->Remove(url);
        }
        // With options 0, the default, the resources are forgotten too; with kKeepResources only
        // the page itself is fetched anew. An editor may have no document yet.
        if (!(mOptions & kKeepResources) && editor->GetDocument())
            editor->GetDocument()->ForgetCachedResources(&context);
    }
    if (delegate)
        delegate->Trace(L"Reloading document...\n");
    // Cancelling here stops the reopening only; what was flushed above stays flushed.
    if (context.IsCancelled())
        return;
    // The location is opened with the flags the editor holds for it, and passes through the whole
    // chain from the open onwards.
    QueueOnEditor(context, new CQZ_VEvent_S_OpenHTMLDocument(editor->GetLocation()), true);
}
