// The opening events: activate-editor, prepare-document-fetch, new-html-document, open-html-document, parse-html-stream, replace-document and reload-document.
//
// A load is a chain: prepare-document-fetch records the location on the editor's thread, open-html-document opens
// the URL on a worker, parse-html-stream parses it on another and replace-document installs the result on the
// editor's thread under the document lock. Until then the old document stays installed; a cancelled chain ends at
// its next cancel check and queues nothing more.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_EventKind.h"
#include "QZ_VThreadLock.h"

class CQZ_HTMLDocument;
class CQZ_URLOpener;

// Brings the context's editor to the front.
class CQZ_VEvent_S_ActivateEditor : public TQZ_EventKind<CQZ_VEvent_S_ActivateEditor, kQZ_EventActivateEditor>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
};

// Runs the editor's PrepareFetch with its location.
class CQZ_VEvent_S_PrepareDocumentFetch
    : public TQZ_EventKind<CQZ_VEvent_S_PrepareDocumentFetch, kQZ_EventPrepareDocumentFetch>
{
public:
    explicit CQZ_VEvent_S_PrepareDocumentFetch(const CQZ_Bookmark& location) : moLocation(location) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;
    void WillQueue() override {}
    const CQZ_Bookmark& GetLocation() const { return moLocation; }

private:
    CQZ_Bookmark moLocation;
};

// An untitled location opens its template; any other becomes a new empty document at its URL.
class CQZ_VEvent_S_NewHTMLDocument : public TQZ_EventKind<CQZ_VEvent_S_NewHTMLDocument, kQZ_EventNewHTMLDocument>
{
public:
    explicit CQZ_VEvent_S_NewHTMLDocument(const CQZ_Bookmark& location) : moLocation(location) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;
    const CQZ_Bookmark& GetLocation() const { return moLocation; }

private:
    CQZ_Bookmark moLocation;
};

// Opens the location into a stream (a generated page for a style sheet, an image or a failure) and
// queues its parse. A copy gets an opener and a lock of its own.
class CQZ_VEvent_S_OpenHTMLDocument : public TQZ_EventKind<CQZ_VEvent_S_OpenHTMLDocument, kQZ_EventOpenHTMLDocument>
{
public:
    explicit CQZ_VEvent_S_OpenHTMLDocument(const CQZ_Bookmark& location);
    CQZ_VEvent_S_OpenHTMLDocument(const CQZ_VEvent_S_OpenHTMLDocument& other);
    ~CQZ_VEvent_S_OpenHTMLDocument() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;
    const CQZ_Bookmark& GetLocation() const { return moLocation; }
    // The parse then starts as soon as the page is read, not when the editor's thread takes it from its queue: only
    // for an editor without a source pane, whose update-source leaves the stream alone.
    void SetParsesAtOnce(bool atOnce) { mParsesAtOnce = atOnce; }

    // The pages that stand in for what is not HTML; each a new memory stream without references.
    static CQZ_Stream* MakeStyleSheetPage(CQZ_Stream& sheet, const CQZ_URL& baseURL);
    static CQZ_Stream* MakeImagePage(const CQZ_URL& url);
    static CQZ_Stream* MakeErrorPage(const CQZ_URL& url);
    // A location this editor does not open itself, named by a document.
    static CQZ_Stream* MakeRefusalPage(const CQZ_URL& url);

private:
    bool IsRecursiveFrame(CQZ_DocumentContext& context, const CQZ_URL& url);
    CQZ_Stream* PageFor(CQZ_Stream& source, const CQZ_URL& url, const CQZ_URL& baseURL);
    void QueueNext(CQZ_DocumentContext& context, CQZ_Stream* source, CQZ_Stream* page);

    CQZ_Bookmark moLocation;
    CQZ_VThreadLock mLock;
    CQZ_URLOpener* moOpener;
    bool mParsesAtOnce = false;
};

// Parses the event's counted stream into a new document and queues replace-document.
class CQZ_VEvent_S_ParseHTMLStream : public TQZ_EventKind<CQZ_VEvent_S_ParseHTMLStream, kQZ_EventParseHTMLStream>
{
public:
    void ProcessEvent(CQZ_DocumentContext& context) override;
};

// Installs its document in the editor under the document lock; the undo chain is cleared only when the
// event asks. A copy holds no document: the one document is installed once.
class CQZ_VEvent_S_ReplaceDocument : public TQZ_EventKind<CQZ_VEvent_S_ReplaceDocument, kQZ_EventReplaceDocument>
{
public:
    enum : uint8_t { kClearUndoChain = 0x01 };

    // Takes the document.
    explicit CQZ_VEvent_S_ReplaceDocument(CQZ_HTMLDocument* document = nullptr) : moDocument(document) {}
    CQZ_VEvent_S_ReplaceDocument(const CQZ_VEvent_S_ReplaceDocument& other);
    ~CQZ_VEvent_S_ReplaceDocument() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;
    uint8_t GetOptions() const { return mOptions; }
    void SetOptions(uint8_t options) { mOptions = options; }

private:
    CQZ_HTMLDocument* moDocument;
    uint8_t mOptions = kClearUndoChain;
};

// Forgets the cached copies of the editor's URL (and, unless kept, the document's resources) and opens
// the location again.
class CQZ_VEvent_S_ReloadDocument : public TQZ_EventKind<CQZ_VEvent_S_ReloadDocument, kQZ_EventReloadDocument>
{
public:
    enum : uint8_t { kKeepResources = 0x01 };

    void ProcessEvent(CQZ_DocumentContext& context) override;
    uint8_t GetOptions() const { return mOptions; }
    void SetOptions(uint8_t options) { mOptions = options; }

private:
    uint8_t mOptions = 0;
};
