// CQZ_HTMLDocument: an HTML document; for now the combined style sheet that its styles come from.
#pragma once

#include "QZ_Object.h"

class CQZ_CSSStyleSheet;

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

private:
    CQZ_CSSStyleSheet* mEffectiveStyleSheet;
};
