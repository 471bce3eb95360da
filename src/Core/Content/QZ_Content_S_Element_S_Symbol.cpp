// CQZ_Content_S_Element_S_Symbol: the symbol's look-up, its font in the cascade and its font mark-up.
#include "QZ_Content_S_Element_S_Symbol.h"

#include <mutex>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_EntityTable.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_SymbolTable.h"
#include "QZ_URL.h"

namespace {

constexpr const wchar_t* kUnknownName = L"unknown";
constexpr wchar_t kSpace = L' ';

// One font-family declaration per symbol font, shared by all symbols of the process.
const CQZ_CSSPropertyList& FontDeclarations(int32_t fontKind)
{
    static const CQZ_CSSPropertyList* lists[2] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        const wchar_t* families[2] = {L"Symbol", L"Wingdings"};
        for (int32_t i = 0; i < 2; ++i) {
            auto* list = new CQZ_CSSPropertyList(true);
            CQZ_CSSProperty* property = QZ_CreateCSSProperty(L"font-family", CQZ_URL());
            property->AddValueText(families[i]);
            list->AddProperty(property);
            lists[i] = list;
        }
    });
    return *lists[fontKind == CQZ_SymbolTable_S_Entry::kWingdings ? 1 : 0];
}

} // namespace

CQZ_Content_S_Element_S_Symbol::CQZ_Content_S_Element_S_Symbol() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Symbol* CQZ_Content_S_Element_S_Symbol::Clone() const
{
    return new CQZ_Content_S_Element_S_Symbol(*this);
}

// The "name" attribute, or a tag's one bare attribute, names the symbol.
CQZ_String CQZ_Content_S_Element_S_Symbol::GetSymbolName()
{
    if (const wchar_t* name = GetTag().GetAttributeText(L"name"))
        return CQZ_String(name);
    CQZ_String bare;
    if (GetTag().HasOnlyEmptyAttribute(bare))
        return bare;
    return CQZ_String(kUnknownName);
}

void CQZ_Content_S_Element_S_Symbol::ImportAttributes(CQZ_ParserMessages&)
{
    const CQZ_String name = GetSymbolName();
    moSymbol = QZ_GetSymbolTable()->Find(name.GetText());
    mEntityCode = moSymbol ? 0 : QZ_GetEntityTable()->LookupEntity(name);
    wchar_t character = kSpace;
    if (moSymbol)
        character = static_cast<wchar_t>(moSymbol->mCode);
    else if (mEntityCode > 0)
        character = static_cast<wchar_t>(mEntityCode);
    mText = CQZ_String();
    mText.AppendChar(character);
}

void CQZ_Content_S_Element_S_Symbol::AddStyleHook(CQZ_VFrameContext&)
{
    if (moSymbol)
        GetElementStyle().GetComputedStyle().MergeProperties(FontDeclarations(moSymbol->mFontKind));
}

// For a reader that ignores the symbol tag: the same glyph in its font, between the markers by
// which a later load drops it.
void CQZ_Content_S_Element_S_Symbol::WriteEndTag(CQZ_ExportContext& context)
{
    if (!moSymbol || !context.HasFlag(CQZ_ExportContext::kSymbolFonts))
        return;
    context.WriteBeginMarker();
    context.Write(moSymbol->mFontKind == CQZ_SymbolTable_S_Entry::kWingdings ? L"<font face=Wingdings>" : L"<font face=Symbol>");
    CQZ_String reference;
    reference.Format(L"&#%d", moSymbol->mCode);
    context.WriteString(reference);
    context.Write(L"</font>");
    context.WriteEndMarker();
}
