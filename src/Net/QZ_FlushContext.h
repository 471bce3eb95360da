// CQZ_FlushContext: what a pass that drops a document's URLs from the caches carries.
#pragma once

class CQZ_DocumentContext;

// Made on the stack by whoever flushes, for one pass. The document context belongs to the
// caller; its thread and UI delegate are those to which a wait for a URL's lock is shown.
class CQZ_FlushContext
{
public:
    explicit CQZ_FlushContext(CQZ_DocumentContext& context) : mDocumentContext(context) {}
    CQZ_FlushContext(const CQZ_FlushContext&) = delete;
    CQZ_FlushContext& operator=(const CQZ_FlushContext&) = delete;

    CQZ_DocumentContext& GetDocumentContext() const { return mDocumentContext; }

private:
    CQZ_DocumentContext& mDocumentContext;
};
