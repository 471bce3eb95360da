// CQZ_CSSValueQuery: a request for the value text of one property id in a declaration list.
#pragma once

#include <cstdint>

#include "QZ_String.h"

class CQZ_CSSProperty;
class CQZ_SaveContext;

class CQZ_CSSValueQuery
{
public:
    enum : uint8_t { kCollapse = 1u << 0 };

    CQZ_CSSValueQuery(CQZ_SaveContext* contextValue, int32_t id) : mID(id), mContextValue(contextValue) {}

    bool IsCollapsing() const { return (mFlags & kCollapse) != 0; }

    int32_t mID;
    uint8_t mFlags = kCollapse;
    CQZ_SaveContext* mContextValue;
    CQZ_String mText;
    CQZ_CSSProperty* mAnswer = nullptr;
};
