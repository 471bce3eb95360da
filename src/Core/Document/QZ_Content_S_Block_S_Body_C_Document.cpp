// The body and the footnote with their document: the owner they answer, the body's tag chosen by the top-level content.
#include "QZ_Content_S_Block_S_Body.h"

#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"

void CQZ_Content_S_Block_S_Body::InitBody(CQZ_HTMLDocument* document, CQZ_HTMLTag* tag)
{
    moDocument = document;
    if (!tag) {
        if (document && document->GetContentCount() > 0) {
            tag = new CQZ_HTMLTag(L"div");
            tag->SetAttributeText(CQZ_HTMLTag::kClassAttribute, L"chapter");
        } else {
            tag = new CQZ_HTMLTag(L"body");
        }
    }
    SetTag(tag);
    ApplyTag();
}

CQZ_Object* CQZ_Content_S_Block_S_Body::GetDocumentOwner()
{
    return moDocument;
}

CQZ_Object* CQZ_Content_S_Block_S_Footnote::GetDocumentOwner()
{
    return moDocument;
}
