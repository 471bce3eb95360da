// CQZ_SharedRunStyleTable: the exchange of an offered run style for the kept one of its selector.
#include "QZ_SharedRunStyleTable.h"

#include "QZ_String.h"

namespace {

// The names as written, each ended by a null: the selector's text form is upper case, and a name's
// case is the run's own.
std::wstring MakeKey(const CQZ_CSSSimpleSelector& selector)
{
    std::wstring key;
    for (const CQZ_String* name : {&selector.GetElement(), &selector.GetClass(), &selector.GetID(), &selector.GetPseudoClass()}) {
        key.append(name->GetText(), static_cast<size_t>(name->GetLength()));
        key.push_back(L'\0');
    }
    return key;
}

} // namespace

// A style is its selector and its declarations: two styles with equal selectors and no declarations
// are equal.
void CQZ_SharedRunStyleTable::Share(CQZ_SharedRunStyle& style)
{
    const CQZ_CSSElementStyle& offered = style.Get();
    if (offered.GetDeclarations().GetSize() > 0)
        return;
    std::wstring key = MakeKey(offered.GetSimpleSelector());
    auto kept = mKept.find(key);
    if (kept != mKept.end())
        style = kept->second;
    else
        mKept.emplace(std::move(key), style);
}
