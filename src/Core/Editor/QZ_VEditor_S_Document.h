// CQZ_VEditor_S_Document: the editor of an HTML document, with its document lock and text statistics.
//
// An interim form: it holds what the work on its document takes from it so far. The document is not owned.
#pragma once

#include "QZ_TextStatistics.h"
#include "QZ_VEditor.h"
#include "QZ_VThreadLock.h"

class CQZ_DocumentContext;
class CQZ_HTMLDocument;

class CQZ_VEditor_S_Document : public CQZ_VEditor
{
public:
    explicit CQZ_VEditor_S_Document(CQZ_UIDelegate* delegate) : CQZ_VEditor(delegate) {}

    int32_t GetKind() const override { return kDocumentEditor; }

    // The document editor whose thread runs the context's work, or null.
    static CQZ_VEditor_S_Document* FromContext(const CQZ_DocumentContext& context);

    CQZ_HTMLDocument* GetDocument() const { return moDocument; }
    void SetDocument(CQZ_HTMLDocument* document) { moDocument = document; }
    // Taken by whatever reads or changes the document or the records kept about it.
    CQZ_VThreadLock& GetDocumentLock() { return mDocumentLock; }
    CQZ_TextStatistics& GetTextStatistics() { return mTextStatistics; }

private:
    CQZ_HTMLDocument* moDocument = nullptr;
    CQZ_VThreadLock mDocumentLock;
    CQZ_TextStatistics mTextStatistics;
};
