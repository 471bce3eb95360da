// CQZ_CSSElementStyle: the element's simple selector taken from its tag object, and the tag written beside the declarations.
#include "QZ_CSSElementStyle.h"

#include "QZ_HTMLTag.h"

// Refills the element's selector from its tag, or clears it without one, and marks the path stale,
// as SetSelectorNames() does, since a path built earlier rests on the old selector.
void CQZ_CSSElementStyle::SetSelectorFromElement(const CQZ_HTMLTag* tag)
{
    if (tag) {
        mSelector.SetFromElement(*tag);
    } else {
        CQZ_CSSSimpleSelector selector(GetSimpleSelector());
        selector.Clear();
        mSelector.Set(selector);
    }
    mPathStale = true;
}

void CQZ_CSSElementStyle::SetSelectorNames(const CQZ_String& element, const wchar_t* className)
{
    CQZ_CSSSimpleSelector selector;
    selector.SetElement(element);
    if (className)
        selector.SetClass(className);
    mSelector.Set(selector);
    mPathStale = true;
}

void CQZ_CSSElementStyle::ExportTagOpen(const CQZ_HTMLTag& tag, CQZ_ExportContext& context) const
{
    if (GetDeclarations().GetSize() == 0 || !tag.HasAttribute(CQZ_HTMLTag::kStyleAttribute)) {
        tag.ExportStartTagOpen(context);
        return;
    }
    // The declarations stand for the style attribute, so it is taken off a copy; the caller's tag
    // keeps it. Without declarations the tag goes out whole.
    CQZ_HTMLTag written(tag);
    written.RemoveAttribute(CQZ_HTMLTag::kStyleAttribute);
    written.ExportStartTagOpen(context);
}
