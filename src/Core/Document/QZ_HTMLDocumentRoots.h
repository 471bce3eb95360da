// CQZ_HTMLDocumentRoots: a document's top-level list as the roots of a content walk.
#pragma once

#include "QZ_ContentWalker.h"
#include "QZ_HTMLDocument.h"

class CQZ_HTMLDocumentRoots : public CQZ_ContentWalkerRoots
{
public:
    explicit CQZ_HTMLDocumentRoots(const CQZ_HTMLDocument& document) : mDocument(document) {}

    int32_t GetRootCount() const override { return mDocument.GetContentCount(); }
    CQZ_Content* GetRootAt(int32_t index) const override { return mDocument.GetContentAt(index); }

private:
    const CQZ_HTMLDocument& mDocument;
};
