// The "clip" property: a zero length stands for "auto".
#include "QZ_CSSProperty_S_Clip.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValue.h"

namespace {

// Reads the declared values into one cached rectangle and copies it to the layout record.
// ApplyToLayout first calls UpdateCache, which returns early unless the values changed, and
// otherwise resets the rectangle and walks the values in order, so a later "auto" wipes an earlier
// rect().
constexpr int32_t kRectSides = 4;

void ClearClip(CQZ_CSSClipValue& clip)
{
    clip = CQZ_CSSClipValue();
}

CQZ_CSSLength RectSide(const CQZ_CSSValue& argument)
{
    if (argument.IsKeyword(L"auto"))
        return CQZ_CSSLength();
    return CQZ_CSSLength(argument.GetNumber(), argument.GetType());
}

} // namespace

void CQZ_CSSProperty_S_Clip::ReadRect(const CQZ_CSSValue& rect)
{
    int32_t count = rect.GetArgumentCount();
    // A rect() with more than four arguments resets the clip, which also keeps the index below
    // inside sides.
    if (count > kRectSides) {
        ClearClip(mClip);
        return;
    }
    // rect() lists its sides clockwise from the top.
    CQZ_CSSLength* sides[kRectSides] = {&mClip.mTop, &mClip.mRight, &mClip.mBottom, &mClip.mLeft};
    // Sides without an argument keep what they had: rect(1px, 2px) sets top and right and leaves
    // bottom and left.
    for (int32_t i = 0; i < count; ++i)
        *sides[i] = RectSide(*rect.GetArgument(i));
}

void CQZ_CSSProperty_S_Clip::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    ClearClip(mClip);
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (value.IsKeyword(L"auto"))
            ClearClip(mClip);
        else if (value.IsFunction(L"rect"))
            ReadRect(value);
    }
}

void CQZ_CSSProperty_S_Clip::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mClip = mClip;
}
