// CQZ_Operation_S_Paste: the style sheets a paste brings along, and the document's own sheets its inverse puts back.
#include "QZ_Operation_S_Paste.h"

#include "QZ_CSSParser.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetList.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_OperationContext.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"

namespace {

constexpr const wchar_t* kHTMLContentType = L"text/html";
const wchar_t* const kPageStarts[] = {L"<html", L"<!doctype", L"<head", L"<style"};

// Memory streams hold 16-bit units, which the byte sniffing does not read as mark-up: a page is also
// told by how its text begins.
bool IsPage(CQZ_Stream& source)
{
    CQZ_String type;
    source.SniffContentType(type);
    if (type.EqualNoCase(kHTMLContentType))
        return true;
    source.Rewind();
    source.SkipWhite();
    wchar_t start[10] = {};
    const int32_t count = source.PeekChars(start, 9);
    CQZ_String text;
    text.AppendUnits(start, count > 0 ? count : 0);
    for (const wchar_t* page : kPageStarts) {
        CQZ_String head;
        head.AppendUnits(text.GetText(), QZ_TextLength(page) < text.GetLength() ? QZ_TextLength(page) : text.GetLength());
        if (head.EqualNoCase(page))
            return true;
    }
    return false;
}

// The sheets of an HTML source, or one sheet read from a CSS source; the caller owns them.
void ReadSheets(CQZ_Stream& source, const CQZ_URL& baseURL, TQZ_ObjectArray<CQZ_CSSStyleSheet>& sheets)
{
    const bool page = IsPage(source);
    source.Rewind();
    if (page) {
        CQZ_HTMLDocument parsed;
        CQZ_Parser parser;
        parser.SetBaseURL(baseURL);
        parser.Parse(source, parsed);
        CQZ_CSSStyleSheetList& list = parsed.GetStyleSheetList();
        while (list.GetCount() > 0)
            sheets.Add(list.DetachSheetAt(0));
        return;
    }
    auto* sheet = new CQZ_CSSStyleSheet;
    if (source.GetLength() > 0) {
        CQZ_CSSParser parser;
        parser.SetBaseURL(baseURL);
        parser.ParseStyleSheet(source, sheet);
    }
    sheets.Add(sheet);
}

} // namespace

// The inverse of a paste that brings sheets puts the document's own sheets back in their place.
void CQZ_Operation_S_Paste::SaveDocumentStyleSheets(CQZ_OperationContext& context, CQZ_Operation_S_Paste& inverse)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!document)
        return;
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    CQZ_ExportContext exporter;
    exporter.SetStream(stream);
    exporter.SetDocumentContext(context.GetDocumentContext());
    // A page around the sheets, so that reading it back takes them as the sheets of a document.
    stream->WriteText(L"<html><head>");
    document->ExportStyleSheets(exporter);
    stream->WriteText(L"</head><body></body></html>");
    stream->Rewind();
    inverse.SetStyleSheetSource(stream, kReplaceStyleSheets);
    inverse.SetStyleSheetLink(document->GetStyleSheetLink());
}

void CQZ_Operation_S_Paste::ApplyStyleSheets(CQZ_OperationContext& context)
{
    CQZ_HTMLDocument* document = context.GetDocument();
    if (!document || !moStyleSheetSource)
        return;
    const CQZ_URL baseURL = context.GetDocumentContext() ? context.GetDocumentContext()->GetBaseURL() : CQZ_URL();
    TQZ_ObjectArray<CQZ_CSSStyleSheet> sheets(true);
    ReadSheets(*moStyleSheetSource, baseURL, sheets);
    if (mStyleSheetMode == kAddStyleSheets) {
        CQZ_CSSStyleSheet* effective = document->GetStyleSheet();
        for (int32_t i = 0; i < sheets.GetSize(); ++i)
            effective->MergeFrom(*sheets.GetAt(i));
    } else if (mStyleSheetMode == kReplaceStyleSheets) {
        CQZ_CSSStyleSheetList& own = document->GetStyleSheetList();
        while (own.GetCount() > 0)
            delete own.DetachSheetAt(0);
        while (sheets.GetSize() > 0) {
            document->AddStyleSheet(sheets.GetAt(0));
            sheets.RemoveAt(0);
        }
        if (mStyleSheetLink.IsEmpty())
            document->UpdateStyleSheetLink();
        else
            document->SetStyleSheetLink(mStyleSheetLink);
    }
    document->MarkStyleSheetsChanged();
}
