// CQZ_HTMLDocument: an HTML document; for now the combined style sheet that its styles come from.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_CSSStyleSheet;
class CQZ_DocumentContext;
class CQZ_SaveContext;

// Made empty and owned by whoever made it. The combined sheet joins the document's own STYLE
// sheets and its linked sheets; the document owns it.
class CQZ_HTMLDocument : public CQZ_Exportable
{
public:
    CQZ_HTMLDocument();
    ~CQZ_HTMLDocument() override;
    CQZ_HTMLDocument(const CQZ_HTMLDocument&) = delete;
    CQZ_HTMLDocument& operator=(const CQZ_HTMLDocument&) = delete;

    CQZ_CSSStyleSheet* GetEffectiveStyleSheet() const { return mEffectiveStyleSheet; }

    // The top-level content objects; none until documents hold content.
    int32_t GetContentCount() const { return 0; }
    CQZ_Exportable* GetContentAt(int32_t) const { return nullptr; }
    // The resource links of the content, style sheets and head; nothing to record without content.
    void CollectLinks(CQZ_SaveContext&) {}
    // Forgetting the cached resources of the content; nothing to forget without content.
    void ForgetCachedResources(CQZ_DocumentContext*) {}

private:
    CQZ_CSSStyleSheet* mEffectiveStyleSheet;
};
