// The HTML document and its combined style sheet.
#include "QZ_HTMLDocument.h"

#include "QZ_CSSStyleSheet.h"

CQZ_HTMLDocument::CQZ_HTMLDocument() : mEffectiveStyleSheet(new CQZ_CSSStyleSheet), mChapters(true), mBodyDeclarations(true), mHTMLDeclarations(true)
{
}

CQZ_HTMLDocument::~CQZ_HTMLDocument()
{
    delete mEffectiveStyleSheet;
}
