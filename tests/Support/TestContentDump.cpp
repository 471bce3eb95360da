// The content-tree dump of the tests: nodes, attributes, declarations, paragraph text and runs.
#include "TestContentDump.h"

#include "QZ_Attribute.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "TestExport.h"

namespace {

void WriteTag(CQZ_ExportContext& out, const CQZ_String& tagName, const CQZ_HTMLTag* tag)
{
    out.WriteString(tagName);
    for (int32_t i = 0; tag && i < tag->GetAttributeCount(); ++i) {
        CQZ_String name;
        const CQZ_CSSValue* value = tag->GetAttributeAt(i, name);
        out.Write(L" ");
        out.WriteString(name);
        out.Write(L"=\"");
        out.WriteRawString(value ? value->GetText() : CQZ_String());
        out.Write(L"\"");
    }
}

void WriteDeclarations(CQZ_ExportContext& out, const CQZ_CSSPropertyList& declarations)
{
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        out.NewLine();
        out.Write(L"style ");
        declarations.GetProperty(i)->ExportDeclaration(out, false);
    }
    out.SetIndentLevel(out.GetIndentLevel() - 1);
}

void DumpNode(CQZ_ExportContext& out, CQZ_Content& node);

void WriteTextPiece(CQZ_ExportContext& out, const CQZ_String& piece)
{
    if (piece.IsEmpty())
        return;
    out.NewLine();
    out.Write(L"text \"");
    out.WriteRawString(piece);
    out.Write(L"\"");
}

// Control characters, the no-break space and the soft hyphen are written as "&#<code>;".
void AppendShown(CQZ_String& piece, uint16_t unit)
{
    if (unit >= 0x20 && unit != 0xA0 && unit != 0xAD) {
        piece.AppendChar(static_cast<wchar_t>(unit));
        return;
    }
    CQZ_String code;
    code.Format(L"&#%u;", static_cast<unsigned>(unit));
    piece += code;
}

void DumpParagraph(CQZ_ExportContext& out, CQZ_Content_S_Paragraph& paragraph)
{
    const CQZ_ShortArray& text = paragraph.GetText();
    CQZ_String piece;
    int32_t element = 0;
    for (int32_t i = 0; i < text.GetSize(); ++i) {
        if (text[i] != CQZ_Content_S_Paragraph::kElementCharacter) {
            AppendShown(piece, text[i]);
            continue;
        }
        WriteTextPiece(out, piece);
        piece.Empty();
        if (CQZ_Content* inline_ = paragraph.GetNthElement(element++)) {
            out.NewLine();
            DumpNode(out, *inline_);
        }
    }
    WriteTextPiece(out, piece);
    for (int32_t i = 0; i < paragraph.GetAttributeCount(); ++i) {
        CQZ_Attribute& run = *paragraph.GetAttributeAt(i);
        out.NewLine();
        out.Write(L"run ");
        out.WriteNumber(run.GetStart());
        out.Write(L"-");
        out.WriteNumber(run.GetEnd());
        out.Write(L" ");
        out.WriteNumber(run.GetType());
        out.Write(L" ");
        WriteTag(out, run.HasTag() ? run.GetTag().GetName() : CQZ_String(run.GetDefaultTagName()), run.GetTagObject());
        WriteDeclarations(out, run.GetElementStyle().GetDeclarations());
    }
}

void DumpNode(CQZ_ExportContext& out, CQZ_Content& node)
{
    out.WriteNumber(node.GetType());
    out.Write(L" ");
    WriteTag(out, node.GetTagName(), node.HasTag() ? &node.GetTag() : nullptr);
    WriteDeclarations(out, node.GetElementStyle().GetDeclarations());
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    if (node.IsParagraph()) {
        DumpParagraph(out, static_cast<CQZ_Content_S_Paragraph&>(node));
    } else {
        for (int32_t i = 0; i < node.GetChildCount(); ++i) {
            out.NewLine();
            DumpNode(out, *node.GetChildAt(i));
        }
    }
    out.SetIndentLevel(out.GetIndentLevel() - 1);
}

} // namespace

CQZ_String QZ_TestDumpContent(CQZ_Content& root)
{
    CQZ_TestExportContext out;
    out.SetFlag(CQZ_ExportContext::kCRLF, false);
    DumpNode(out, root);
    out.NewLine();
    return out.GetText();
}
