// CQZ_CSSElementStyle: the element's simple selector taken from its tag object.
#include "QZ_CSSElementStyle.h"

#include "QZ_HTMLTag.h"

void CQZ_CSSElementStyle::SetSelectorFromElement(const CQZ_HTMLTag* tag)
{
    mSimpleSelector.Clear();
    if (tag)
        mSimpleSelector.SetFromElement(*tag);
    mPathStale = true;
}
