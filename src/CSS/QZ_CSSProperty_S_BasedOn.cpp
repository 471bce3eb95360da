// The rule attributes "based-on", "caption" and "category": each caches the text of its last value.
#include "QZ_CSSProperty_S_BasedOn.h"

#include "QZ_CSSValue.h"

// Copies the text of the last value into the given string and empties it when there are no values,
// so old text cannot remain. The three properties call this from UpdateCache after a value change,
// and their getters refresh the cache before returning it.
void QZ_GetLastValueText(const CQZ_CSSProperty& property, CQZ_String& out)
{
    int32_t count = property.GetValueCount();
    if (count == 0)
        out.Empty();
    else
        out = property.GetValueAt(count - 1)->GetText();
}

void CQZ_CSSProperty_S_BasedOn::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    QZ_GetLastValueText(*this, mBasedOn);
}

const wchar_t* CQZ_CSSProperty_S_BasedOn::GetBasedOn()
{
    UpdateCache();
    // The pointer leads into the cached string, so it should not be kept across a value change.
    return mBasedOn.IsEmpty() ? nullptr : mBasedOn.GetText();
}

void CQZ_CSSProperty_S_Caption::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    QZ_GetLastValueText(*this, mCaption);
}

const CQZ_String& CQZ_CSSProperty_S_Caption::GetCaption()
{
    UpdateCache();
    return mCaption;
}

void CQZ_CSSProperty_S_Category::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    QZ_GetLastValueText(*this, mCategory);
}

const CQZ_String& CQZ_CSSProperty_S_Category::GetCategory()
{
    UpdateCache();
    return mCategory;
}
