// CQZ_Content_S_Element: the answers of an inline element, from its row of the type table.
#include "QZ_Content_S_Element.h"

#include "QZ_ContentTypes.h"
#include "QZ_VFrameKind.h"

namespace {

constexpr const wchar_t* kElementDisplayName = L"Element";

} // namespace

CQZ_Content_S_Element::CQZ_Content_S_Element() = default;

CQZ_Content_S_Element::CQZ_Content_S_Element(const SQZ_ContentTypeRow* row) : moRow(row)
{
}

CQZ_Content_S_Element* CQZ_Content_S_Element::Clone() const
{
    return new CQZ_Content_S_Element(*this);
}

int32_t CQZ_Content_S_Element::GetType() const
{
    return moRow ? moRow->type : 0;
}

const wchar_t* CQZ_Content_S_Element::GetDefaultTagName() const
{
    return moRow && moRow->tagName ? moRow->tagName : CQZ_Content::GetDefaultTagName();
}

const wchar_t* CQZ_Content_S_Element::GetDisplayName()
{
    return moRow ? moRow->displayName : kElementDisplayName;
}

bool CQZ_Content_S_Element::IsElement() const
{
    return true;
}

int32_t CQZ_Content_S_Element::GetFrameKind()
{
    return moRow ? moRow->frameKind : kFrameKindLabel;
}
