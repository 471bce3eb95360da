// CQZ_Content: the generic HTML export of an element, whole or selected.
#include "QZ_Content.h"

#include "QZ_ContentSelection.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

// Writes an element as HTML in three steps: start tag, contents, end tag, each with hooks that do
// nothing here. Export writes the whole element, while ExportSelected first computes the context's
// selection for it and writes the selected contents. The start tag joins the tag's own attributes,
// the style attribute and, when the context asks for them, attributes derived from the style. The
// context carries the state shared by these steps: the current element, and the line-started flag
// that decides whether a tag needs a new line before it.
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
    // The selection describes one element at a time, so it is computed before the tags and
    // contents can read it. A child exported through this method computes it again for itself;
    // what the parent still needs has to be read before that.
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

namespace {

// Compares names only, ignoring values; a list without attributes gives false.
bool HoldsAnyAttributeOf(const CQZ_HTMLTag& tag, const CQZ_HTMLTag& names)
{
    CQZ_String name;
    for (int32_t i = 0; i < names.GetAttributeCount(); ++i) {
        names.GetAttributeAt(i, name);
        if (tag.HasAttribute(name.GetText()))
            return true;
    }
    return false;
}

void RemoveAttributesOf(CQZ_HTMLTag& tag, const CQZ_HTMLTag& names)
{
    CQZ_String name;
    for (int32_t i = 0; i < names.GetAttributeCount(); ++i) {
        names.GetAttributeAt(i, name);
        tag.RemoveAttribute(name.GetText());
    }
}

} // namespace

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
    // Breaks the line only when something already stands on it, so a tag at the start of a fresh
    // line gets no empty line above it.
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    WriteStartTag(context);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

// An attribute written from the style comes once, after the style attribute: the tag's own copy (a
// saved page read back holds one) is left out, or every save would write it once more.
void CQZ_Content::WriteStartTag(CQZ_ExportContext& context)
{
    if (!context.HasFlag(CQZ_ExportContext::kInventHTMLAttributes)) {
        mStyle.ExportTagOpen(GetTagToWrite(), context);
        mStyle.ExportStyleAttribute(context, nullptr);
        context.Write(L">");
        return;
    }
    // Serves only as a list of attributes: AddExportAttributes fills it, and its names then decide
    // what is dropped from the real tag.
    CQZ_HTMLTag invented(GetTagToWrite().GetName().GetText());
    AddExportAttributes(context, invented);
    // The tag is copied only when a name clashes, and the removal works on the copy, so exporting
    // leaves the element's own tag unchanged. If the tag holds width 50 and the invented list
    // width 80, only the 80 is written.
    if (HoldsAnyAttributeOf(GetTagToWrite(), invented)) {
        CQZ_HTMLTag written(GetTagToWrite());
        RemoveAttributesOf(written, invented);
        mStyle.ExportTagOpen(written, context);
    } else {
        mStyle.ExportTagOpen(GetTagToWrite(), context);
    }
    mStyle.ExportStyleAttribute(context, nullptr);
    invented.ExportAttributes(context);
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
    // The start tag leaves the flag set, so even an element without contents gets its end tag on a
    // line of its own.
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
