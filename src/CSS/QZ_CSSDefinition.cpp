// @-definitions: handles, caption and category, visitors and the CSS text ending in "};".
#include "QZ_CSSDefinition.h"

#include "QZ_CSSProperty_S_BasedOn.h"
#include "QZ_ExportContext.h"
#include "QZ_UniqueID.h"

// A new definition takes a fresh handle, by which a definition set finds it again. The list is
// created as owning, so it deletes the properties added to it.
CQZ_CSSDefinition::CQZ_CSSDefinition() : mHandle(CQZ_UniqueID().GetValue()), mDeclarations(true), mFlags(0) {}

// A copy has the same name and declarations but a handle of its own, so that both can be in one
// set and be told apart. Of the flags only kOwnedByUser survives: 0x03 becomes 0x01, and 0x02
// becomes 0.
CQZ_CSSDefinition::CQZ_CSSDefinition(const CQZ_CSSDefinition& other)
    : CQZ_CloneableExportable(), mHandle(CQZ_UniqueID().GetValue()), mName(other.mName),
      mDeclarations(other.mDeclarations), mFlags(static_cast<uint8_t>(other.mFlags & kOwnedByUser))
{
}

CQZ_CSSDefinition::~CQZ_CSSDefinition() = default;

void CQZ_CSSDefinition::AddProperty(CQZ_CSSProperty* property)
{
    mDeclarations.AddProperty(property);
}

void CQZ_CSSDefinition::RemoveProperty(QZ_CSSPropertyID id)
{
    mDeclarations.RemoveByID(id);
}

// The cast yields null both when there is no caption property and when the one found has another
// class. In those cases, and when the caption is empty, the definition's name stands in for it.
CQZ_String CQZ_CSSDefinition::GetCaption() const
{
    auto* caption = dynamic_cast<CQZ_CSSProperty_S_Caption*>(mDeclarations.FindByID(QZ_CSS_PROPERTY_CAPTION));
    return caption && !caption->GetCaption().IsEmpty() ? caption->GetCaption() : mName;
}

const wchar_t* CQZ_CSSDefinition::GetCategory() const
{
    auto* category = dynamic_cast<CQZ_CSSProperty_S_Category*>(mDeclarations.FindByID(QZ_CSS_PROPERTY_CATEGORY));
    return category ? category->GetCategory().GetText() : nullptr;
}

// False for a null text and for a definition without a category, so two missing categories don't
// count as a match.
bool CQZ_CSSDefinition::HasCategory(const wchar_t* text) const
{
    const wchar_t* category = GetCategory();
    return text && category && CQZ_String(category).EqualNoCase(text);
}

void CQZ_CSSDefinition::Export(CQZ_ExportContext& context)
{
    ExportHeader(context);
    ExportBlock(context);
    context.Write(L";");
}

void CQZ_CSSDefinition::ExportHeader(CQZ_ExportContext& context)
{
    context.Write(L"@");
    context.WriteCSSIdentifier(GetKindName());
    if (!mName.IsEmpty()) {
        context.Write(L" ");
        context.WriteCSSIdentifier(mName);
    }
}

void CQZ_CSSDefinition::ExportDeclarations(CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i) {
        context.NewLine();
        mDeclarations.GetProperty(i)->ExportDeclaration(context, false);
    }
}

void CQZ_CSSDefinition::ExportBlock(CQZ_ExportContext& context)
{
    context.Write(L" {");
    context.SetIndentLevel(context.GetIndentLevel() + 1);
    ExportDeclarations(context);
    // The level goes down before the new line is started, so the closing brace lines up with the
    // header and not with the declarations.
    context.SetIndentLevel(context.GetIndentLevel() - 1);
    context.NewLine();
    context.Write(L"}");
}

void CQZ_CSSDefinition::FlushCaches(CQZ_FlushContext& context)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->FlushCaches(context);
}

void CQZ_CSSDefinition::CollectResources(CQZ_SaveContext& save)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->CollectResources(save);
}

void CQZ_CSSDefinition::ResolveURLs(CQZ_SaveContext& save)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->ResolveURLs(save);
}
