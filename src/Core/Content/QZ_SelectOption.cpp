// CQZ_SelectOption: the option's selected state, value, shape and export.
#include "QZ_SelectOption.h"

#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"

namespace {

// Keeps an option's state in its tag, so selection and value are read from the attributes and
// written back there. GetTag creates the tag on demand, which is why even the queries that use it
// may change the object. The shape is a cache derived from the tag and lives no longer than that
// tag stays set.
constexpr const wchar_t* kSelectedAttribute = L"selected";

} // namespace

CQZ_SelectOption::CQZ_SelectOption(const CQZ_SelectOption& other)
    : CQZ_CloneableExportable(other), mTag(other.mTag ? other.mTag->Clone() : nullptr), mText(other.mText),
      mShape(other.mShape ? other.mShape->Clone() : nullptr)
{
}

CQZ_SelectOption::~CQZ_SelectOption()
{
    delete mTag;
    delete mShape;
}

void CQZ_SelectOption::SetTag(CQZ_HTMLTag* tag)
{
    // Dropped even when the same tag is set again, so the next GetShape parses its current
    // attribute.
    delete mShape;
    mShape = nullptr;
    // Setting the tag already held must not delete it.
    if (tag != mTag)
        delete mTag;
    mTag = tag;
}

CQZ_HTMLTag& CQZ_SelectOption::GetTag()
{
    if (!mTag)
        mTag = new CQZ_HTMLTag(L"option");
    return *mTag;
}

// HTML writes the flag as its own name (selected="selected"): that reads as selected too.
bool CQZ_SelectOption::IsSelected()
{
    const wchar_t* selected = GetTag().GetAttributeText(kSelectedAttribute);
    return GetTag().GetAttributeFlag(kSelectedAttribute) || (selected && CQZ_String(selected).EqualNoCase(kSelectedAttribute));
}

void CQZ_SelectOption::SetSelected(bool selected)
{
    if (selected)
        GetTag().SetAttributeFlag(kSelectedAttribute, true);
    else
        GetTag().RemoveAttribute(kSelectedAttribute);
}

void CQZ_SelectOption::GetValue(CQZ_String& value)
{
    const wchar_t* text = GetTag().GetAttributeText(L"value");
    // The text stands in just when the look-up gives null.
    value = text ? CQZ_String(text) : mText;
}

bool CQZ_SelectOption::HasShape() const
{
    // Looks at mTag directly, so asking for a shape never creates a tag.
    return mTag && mTag->HasAttribute(kShapeAttribute);
}

void CQZ_SelectOption::Export(CQZ_ExportContext& context)
{
    GetTag().Export(context);
    context.WriteEscaped(mText);
    GetTag().ExportEndTag(context);
}
