// CQZ_Content: the generic HTML export of an element, whole or selected.
#include "QZ_Content.h"

#include "QZ_ContentSelection.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

void CQZ_Content::Export(CQZ_ExportContext& context)
{
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    ExportStartTag(context);
    ExportContents(context);
    ExportEndTag(context);
    context.SetCurrentElement(previous);
}

void CQZ_Content::ExportContents(CQZ_ExportContext&)
{
}

void CQZ_Content::ExportSelected(CQZ_ExportContext& context)
{
    context.SetCurrentElement(this);
    if (CQZ_ContentSelection* selection = context.GetSelection())
        selection->ComputeFor(*this);
    ExportStartTag(context);
    ExportSelectedContents(context);
    ExportEndTag(context);
    context.SetCurrentElement(nullptr);
}

void CQZ_Content::ExportSelectedContents(CQZ_ExportContext&)
{
}

void CQZ_Content::ExportStartTag(CQZ_ExportContext& context)
{
    BeforeStartTag(context);
    WriteStartTagLine(context);
    AfterStartTag(context);
}

void CQZ_Content::BeforeStartTag(CQZ_ExportContext&)
{
}

void CQZ_Content::WriteStartTagLine(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    WriteStartTag(context);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content::WriteStartTag(CQZ_ExportContext& context)
{
    mStyle.ExportTagOpen(GetTag(), context);
    mStyle.ExportStyleAttribute(context, nullptr);
    if (context.HasFlag(CQZ_ExportContext::kInventHTMLAttributes)) {
        CQZ_HTMLTag invented(GetTag().GetName().GetText());
        AddExportAttributes(context, invented);
        invented.ExportAttributes(context);
    }
    context.Write(L">");
}

void CQZ_Content::AfterStartTag(CQZ_ExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content::ExportEndTag(CQZ_ExportContext& context)
{
    BeforeEndTag(context);
    WriteEndTag(context);
}

void CQZ_Content::WriteEndTag(CQZ_ExportContext& context)
{
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    context.Write(L"</");
    context.WriteTagName(GetTagName().GetText());
    context.Write(L">");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content::BeforeEndTag(CQZ_ExportContext&)
{
}

bool CQZ_Content::ExportAttributeHook(CQZ_ExportContext&, const CQZ_String&, const CQZ_String&)
{
    return false;
}
