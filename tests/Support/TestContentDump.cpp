// The content-tree dump of the tests: nodes, attributes, declarations, paragraph text and runs.
#include "TestContentDump.h"

#include "QZ_Attribute.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_ColumnSpec.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "TestExport.h"

namespace {

// Turns a content tree into indented text by walking it depth first. DumpNode writes a node's own
// line and its declarations, then, one level deeper, field contents, column specifications and
// either the paragraph's text or the child nodes. DumpParagraph calls DumpNode again for the
// elements inside its text, so the two recurse into each other. They share one export context and
// its indent level, which each function that raises it lowers again before returning. DumpNode
// starts writing on the current line and leaves its last line open, so its callers break the line
// first.
void WriteTag(CQZ_ExportContext& out, const CQZ_String& tagName, const CQZ_HTMLTag* tag)
{
    out.WriteString(tagName);
    for (int32_t i = 0; tag && i < tag->GetAttributeCount(); ++i) {
        CQZ_String name;
        const CQZ_String* value = tag->GetAttributeAt(i, name);
        out.Write(L" ");
        out.WriteString(name);
        out.Write(L"=\"");
        out.WriteRawString(value ? *value : CQZ_String());
        out.Write(L"\"");
    }
}

void WriteDeclarations(CQZ_ExportContext& out, const CQZ_CSSPropertyList& declarations)
{
    // Declarations stand one level below the line of the node or run that owns them, and the level
    // is restored at the end, so the caller's next line is unaffected.
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        out.NewLine();
        out.Write(L"style ");
        declarations.GetProperty(i)->ExportDeclaration(out, false);
    }
    out.SetIndentLevel(out.GetIndentLevel() - 1);
}

// Declared ahead because DumpParagraph and DumpNode call each other.
void DumpNode(CQZ_ExportContext& out, CQZ_Content& node);

// An empty piece writes no line at all, so an element at the start of a paragraph, or two elements
// side by side, leave no empty text lines in the dump.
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
    // A tab (code 9) comes out as "&#9;" and a no-break space as "&#160;", so an expected dump
    // shows them visibly and a line feed in the text cannot break the dump's line.
    if (unit >= 0x20 && unit != 0xA0 && unit != 0xAD) {
        piece.AppendChar(static_cast<wchar_t>(unit));
        return;
    }
    CQZ_String code;
    code.Format(L"&#%u;", static_cast<unsigned>(unit));
    piece += code;
}

// Splits the text at each element character, whose nth occurrence stands for the paragraph's nth
// element. The characters "ab", an element character and "c" give a text line "ab", the element's
// node and a text line "c". The runs follow after all the text.
void DumpParagraph(CQZ_ExportContext& out, CQZ_Content_S_Paragraph& paragraph)
{
    const CQZ_TextBuffer& text = paragraph.GetText();
    CQZ_String piece;
    int32_t element = 0;
    for (int32_t i = 0; i < text.GetSize(); ++i) {
        if (text[i] != CQZ_Content_S_Paragraph::kElementCharacter) {
            AppendShown(piece, text[i]);
            continue;
        }
        WriteTextPiece(out, piece);
        piece.Empty();
        // The index moves on even when no element is returned, so later element characters still
        // meet their own elements.
        if (CQZ_Content* inline_ = paragraph.GetNthElement(element++)) {
            out.NewLine();
            DumpNode(out, *inline_);
        }
    }
    // Writes what follows the last element character, or the whole text when there is none.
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

// What a field holds beside its tag: a select's options, a text area's default text.
void DumpFieldContents(CQZ_ExportContext& out, CQZ_Content& node)
{
    // The type code decides the static cast, so each cast must stay behind its own check. Other
    // node types write nothing here.
    if (node.GetType() == kTypeSelect) {
        auto& select = static_cast<CQZ_Content_S_Element_S_FormField_S_Select&>(node);
        for (int32_t i = 0; i < select.GetOptionCount(); ++i) {
            CQZ_SelectOption& option = *select.GetOptionAt(i);
            out.NewLine();
            out.Write(L"option \"");
            out.WriteRawString(option.GetText());
            out.Write(L"\" ");
            WriteTag(out, option.GetTag().GetName(), &option.GetTag());
        }
    } else if (node.GetType() == kTypeTextArea) {
        const CQZ_String& value = static_cast<CQZ_Content_S_Element_S_FormField_S_TextArea&>(node).GetDefaultText();
        CQZ_String text;
        for (int32_t i = 0; i < value.GetLength(); ++i)
            AppendShown(text, static_cast<uint16_t>(value[i]));
        // Unlike a text piece, an empty default text still gets its line, as default "".
        out.NewLine();
        out.Write(L"default \"");
        out.WriteRawString(text);
        out.Write(L"\"");
    }
}

// A table's column specifications, each as it exports, on one line.
void DumpColumnSpecs(CQZ_ExportContext& out, CQZ_Content& node)
{
    if (node.GetType() != kTypeTable)
        return;
    auto& table = static_cast<CQZ_Content_S_Block_S_Table&>(node);
    for (int32_t i = 0; i < table.GetColumnSpecCount(); ++i) {
        // Each specification exports into a context of its own, because its text has to be
        // flattened before it joins the dump. The flags are set on this context separately from
        // those of the outer one.
        CQZ_TestExportContext spec;
        spec.SetFlag(CQZ_ExportContext::kCRLF, false);
        spec.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        table.GetColumnSpecAt(i)->Export(spec);
        CQZ_String line;
        for (int32_t c = 0; c < spec.GetText().GetLength(); ++c) {
            const wchar_t unit = spec.GetText()[c];
            const bool white = unit == L'\n' || unit == L'\r' || unit == L'\t';
            // A run of line breaks and tabs becomes one blank, and at the start of the line it is
            // dropped: a line feed, two tabs and "x" give just "x". Blanks that were exported as
            // such are kept as they are.
            if (!white)
                line.AppendChar(unit);
            else if (!line.IsEmpty() && line[line.GetLength() - 1] != L' ')
                line.AppendChar(L' ');
        }
        // Removes the blank that a closing line break has left behind.
        line.TrimRight();
        out.NewLine();
        out.Write(L"column ");
        out.WriteRawString(line);
    }
}

void DumpNode(CQZ_ExportContext& out, CQZ_Content& node)
{
    out.WriteNumber(node.GetType());
    out.Write(L" ");
    WriteTag(out, node.GetTagName(), node.HasTag() ? &node.GetTag() : nullptr);
    if (node.IsTableCell() && static_cast<CQZ_Content_S_Block_S_TableCell&>(node).IsCovered())
        out.Write(L" (covered)");
    // Written before the level is raised below, since WriteDeclarations raises it by itself.
    // Declarations and children therefore end up at the same depth.
    WriteDeclarations(out, node.GetElementStyle().GetDeclarations());
    out.SetIndentLevel(out.GetIndentLevel() + 1);
    DumpFieldContents(out, node);
    DumpColumnSpecs(out, node);
    // A paragraph's inline elements are reached through its text, in their place between the
    // characters, so its children are not walked by index as well.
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
    // DumpNode leaves the last line open; this ends it, so an expected dump ends with a line break
    // too.
    out.NewLine();
    return out.GetText();
}
