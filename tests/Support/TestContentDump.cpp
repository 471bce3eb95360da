// The content-tree dump: each object's line through the export context, children below it, tags in
// lower case whatever the settings say.
#include "TestContentDump.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "TestExport.h"

namespace {

constexpr int32_t kNoLineBreaks = 1 << 30;

void WriteStartTag(CQZ_Content& content, CQZ_ExportContext& context)
{
    if (content.HasTag()) {
        context.Write(L" ");
        content.GetTag().ExportStartTagOpen(context);
        content.GetElementStyle().ExportStyleAttribute(context, nullptr);
        context.Write(L">");
    } else if (content.GetElementStyle().GetDeclarations().GetSize() > 0) {
        content.GetElementStyle().ExportStyleAttribute(context, nullptr);
    }
}

void WriteParagraphContents(CQZ_Content_S_Paragraph& paragraph, CQZ_ExportContext& context)
{
    context.Write(L" |");
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(&paragraph);
    uint16_t before = 0;
    for (int32_t i = 0; i < paragraph.GetCharacterCount(); ++i)
        paragraph.ExportPosition(i, context, before);
    context.SetCurrentElement(previous);
    context.Write(L"|");
}

void Dump(CQZ_Content& content, int32_t depth, CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < depth; ++i)
        context.Write(L"  ");
    CQZ_String type;
    type.Format(L"[%d]", content.GetType());
    context.WriteString(type);
    WriteStartTag(content, context);
    if (content.IsParagraph())
        WriteParagraphContents(static_cast<CQZ_Content_S_Paragraph&>(content), context);
    context.NewLine();
    if (content.IsBlock())
        for (int32_t i = 0; i < content.GetChildCount(); ++i)
            Dump(*content.GetChildAt(i), depth + 1, context);
}

} // namespace

CQZ_String QZ_DumpContent(CQZ_Content& content)
{
    CQZ_TestExportContext context;
    context.SetLineWidth(kNoLineBreaks);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    context.SetFlag(CQZ_ExportContext::kHeadingConversion, false);
    Dump(content, 0, context);
    return context.GetText();
}

CQZ_String QZ_DumpContentTree(CQZ_HTMLDocument& document)
{
    CQZ_String text;
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        text += QZ_DumpContent(*document.GetContentAt(i));
    return text;
}
