// CQZ_CSSNameItem: a name held as an object, for the lists of names of frames and definitions.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_CSSNameItem : public CQZ_CloneableExportable
{
public:
    CQZ_CSSNameItem() = default;
    explicit CQZ_CSSNameItem(const wchar_t* name) : mName(name) {}

    CQZ_CSSNameItem* Clone() const override { return new CQZ_CSSNameItem(*this); }
    bool Equals(const CQZ_CSSNameItem& other) const { return mName == other.mName; }

    CQZ_String mName;
};
