// CQZ_Content: the column and row spans of an element, bounded as browsers bound them.
#include "QZ_Content.h"

#include "QZ_HTMLTag.h"
#include "QZ_TableLimits.h"

namespace {

// Reads and writes the two span attributes through one pair of helpers. The limit is applied on
// reading only, so a large positive span is stored as given and bounded when asked for.
constexpr const wchar_t* kColSpanAttribute = L"colspan";
constexpr const wchar_t* kRowSpanAttribute = L"rowspan";

int32_t SpanOf(const CQZ_HTMLTag* tag, const wchar_t* name, int32_t most)
{
    // A missing tag or attribute counts as a span of 1.
    const int32_t span = tag && tag->HasAttribute(name) ? tag->GetAttributeInteger(name) : 1;
    return QZ_BoundTableSize(span, most);
}

void SetSpan(CQZ_HTMLTag& tag, const wchar_t* name, int32_t span)
{
    // Zero or less removes the attribute, so a span set to 0 is read back from the default of 1.
    if (span > 0)
        tag.SetAttributeInteger(name, span);
    else
        tag.RemoveAttribute(name);
}

} // namespace

int32_t CQZ_Content::GetColSpan() const
{
    return SpanOf(mTag.Get(), kColSpanAttribute, kQZ_MostTableColumns);
}

int32_t CQZ_Content::GetRowSpan() const
{
    return SpanOf(mTag.Get(), kRowSpanAttribute, kQZ_MostTableRowSpan);
}

void CQZ_Content::SetColSpan(int32_t span)
{
    SetSpan(GetTag(), kColSpanAttribute, span);
}

void CQZ_Content::SetRowSpan(int32_t span)
{
    SetSpan(GetTag(), kRowSpanAttribute, span);
}
