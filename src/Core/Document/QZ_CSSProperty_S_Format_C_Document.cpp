// The "format" property's private document: parsing its fragment, writing it back, its links and flushes.
#include "QZ_CSSPageFlowProperties.h"

#include "QZ_Content.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"

void CQZ_CSSProperty_S_Format::DeleteDocument()
{
    delete moDocument;
    moDocument = nullptr;
}

// The fragment's own document; an empty fragment leaves none.
void CQZ_CSSProperty_S_Format::LoadDocument(CQZ_DocumentContext* context)
{
    if (moDocument || GetSourceText().IsEmpty())
        return;
    moDocument = new CQZ_HTMLDocument();
    CQZ_Parser parser;
    parser.SetDocumentContext(context);
    parser.SetSwitches(CQZ_Parser::ReadSwitchesFromSettings());
    parser.SetBaseURL(mBaseURL);
    if (!parser.ParseText(mSourceText, *moDocument))
        DeleteDocument();
}

void CQZ_CSSProperty_S_Format::ExportDocument(CQZ_ExportContext& context, CQZ_String& text)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ExportContext own;
    own.SetStream(&stream);
    own.SetDocument(context.GetDocument());
    own.SetSaveContext(context.GetSaveContext());
    own.SetBaseURL(context.GetBaseURL());
    own.SetFlag(CQZ_ExportContext::kPlaceholders, context.HasFlag(CQZ_ExportContext::kPlaceholders));
    if (moDocument->GetContentCount() > 0)
        moDocument->GetContentAt(0)->Export(own);
    stream.Rewind();
    mSourceText.Empty();
    stream.ReadAll(text);
}

void CQZ_CSSProperty_S_Format::CollectResources(CQZ_SaveContext& context)
{
    LoadDocument(context.GetDocumentContext());
    if (moDocument)
        moDocument->CollectLinks(context);
}

// The flush context carries no document context yet, so the fragment is loaded without one.
void CQZ_CSSProperty_S_Format::FlushCaches(CQZ_FlushContext&)
{
    LoadDocument(nullptr);
    if (moDocument)
        moDocument->ForgetCachedResources(nullptr);
}
