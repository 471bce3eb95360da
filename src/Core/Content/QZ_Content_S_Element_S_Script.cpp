// CQZ_Content_S_Element_S_Script: the script text written back unchanged, with the end tag.
#include "QZ_Content_S_Element_S_Script.h"

#include "QZ_ExportContext.h"

CQZ_Content_S_Element_S_Script::CQZ_Content_S_Element_S_Script() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Script* CQZ_Content_S_Element_S_Script::Clone() const
{
    return new CQZ_Content_S_Element_S_Script(*this);
}

void CQZ_Content_S_Element_S_Script::ExportContents(CQZ_ExportContext& context)
{
    context.WriteString(mScriptText);
}

// The parser keeps every character up to the end tag as script text, so a line end written here
// would grow the script on every save and load.
void CQZ_Content_S_Element_S_Script::WriteEndTag(CQZ_ExportContext& context)
{
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    CQZ_Content::WriteEndTag(context);
}
