// CQZ_CSSPropertyLocation: where a declaration comes from, as the style-sheet list finds it.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

// Carries one declaration into a search and the answer back. It starts with only the declaration
// set and mFlags at 0, so IsFound() stays false until kFound is set.
class CQZ_CSSProperty;
class CQZ_CSSRule;
class CQZ_CSSStyleSheet;

class CQZ_CSSPropertyLocation : public CQZ_Exportable
{
public:
    enum : uint8_t { kFound = 1u << 0 };

    explicit CQZ_CSSPropertyLocation(const CQZ_CSSProperty* declaration) : mDeclaration(declaration) {}

    bool IsFound() const { return (mFlags & kFound) != 0; }

    // This and the two pointers below are raw: the class frees none of them, so their objects must
    // live as long as they are read.
    const CQZ_CSSProperty* mDeclaration;
    CQZ_CSSRule* mRule = nullptr;
    CQZ_CSSStyleSheet* mStyleSheet = nullptr;
    int32_t mFirstWord = 0;
    int32_t mSecondWord = 0;
    CQZ_String mText;
    uint8_t mFlags = 0;
};
