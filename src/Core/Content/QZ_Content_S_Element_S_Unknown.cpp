// CQZ_Content_S_Element_S_Unknown: the unknown entity's and tag's export and style names.
#include "QZ_Content_S_Element_S_Unknown.h"

#include "QZ_ExportContext.h"

CQZ_Content_S_Element_S_Unknown_S_Char* CQZ_Content_S_Element_S_Unknown_S_Char::Clone() const
{
    return new CQZ_Content_S_Element_S_Unknown_S_Char(*this);
}

// The reference as it was read, and no tag.
void CQZ_Content_S_Element_S_Unknown_S_Char::Export(CQZ_ExportContext& context)
{
    if (mEntityName.IsEmpty())
        return;
    context.Write(L"&");
    context.WriteString(mEntityName);
    context.Write(L";");
}

void CQZ_Content_S_Element_S_Unknown_S_Char::ApplyTag()
{
    ApplyElementName(L"UNKNOWN-CHAR", false);
}

CQZ_Content_S_Element_S_Unknown_S_Tag* CQZ_Content_S_Element_S_Unknown_S_Tag::Clone() const
{
    return new CQZ_Content_S_Element_S_Unknown_S_Tag(*this);
}

void CQZ_Content_S_Element_S_Unknown_S_Tag::ApplyTag()
{
    ApplyElementName(L"UNKNOWN-TAG", false);
}
