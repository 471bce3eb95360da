// TQZ_CSSKeywordCodeProperty: a property whose values come down to one cached value that its record copies.
//
// TKeywords says what the value is (Value), what one declared value does to it (Apply, with a Pass that holds what
// the earlier values of the same declaration said) and whether the value is "none" (IsNone). The values are read
// in order from Value(), so a later keyword overrides an earlier one of its kind; the value is read again only
// after the values changed.
#pragma once

#include <cstdint>

#include "QZ_CSSProperty.h"

class CQZ_CSSValue;

template <typename TKeywords>
class TQZ_CSSKeywordCodeProperty : public CQZ_CSSProperty
{
public:
    using Value = typename TKeywords::Value;
    using CQZ_CSSProperty::CQZ_CSSProperty;

    // The code a keyword's reader answers, 0 for any other value.
    static int32_t ParseKeyword(const CQZ_CSSValue& value) { return TKeywords::ParseKeyword(value); }

    bool IsNoneValue() override { return TKeywords::IsNone(GetCachedValue()); }

    void UpdateCache() override
    {
        if (!HaveValuesChanged())
            return;
        ClearCacheMarks();
        mValue = Value();
        typename TKeywords::Pass pass{};
        for (int32_t i = 0; i < GetValueCount(); ++i)
            TKeywords::Apply(mValue, *GetValueAt(i), pass);
    }

    const Value& GetCachedValue()
    {
        UpdateCache();
        return mValue;
    }

private:
    Value mValue = Value();
};

// A keyword with the code its reader answers and the code the cache and the layout record keep.
struct QZ_CSSKeywordCode
{
    const wchar_t* mText;
    int32_t mParsed;
    int32_t mStored;
};

// The keywords of a property whose last keyword gives its one code; code 0 is "none". TTable holds kCodes.
template <typename TTable>
struct TQZ_CSSLastKeywordCode
{
    using Value = int32_t;
    struct Pass
    {
    };

    static int32_t ParseKeyword(const CQZ_CSSValue& value);
    static void Apply(int32_t& code, const CQZ_CSSValue& value, Pass& pass);
    static bool IsNone(int32_t code) { return code == 0; }
};
