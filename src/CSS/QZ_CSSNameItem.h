// CQZ_CSSNameItem and CQZ_CSSNameItemArray: names held as objects, for the lists of the @-definitions.
#pragma once

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_CSSNameItem : public CQZ_Exportable
{
public:
    CQZ_CSSNameItem() = default;
    CQZ_CSSNameItem(const CQZ_CSSNameItem& other) : CQZ_Exportable(), mName(other.mName) {}
    CQZ_CSSNameItem& operator=(const CQZ_CSSNameItem& other)
    {
        mName = other.mName;
        return *this;
    }
    // Null gives an empty name.
    static CQZ_CSSNameItem* ConstructFromText(const wchar_t* text);
    CQZ_CSSNameItem* Clone() const { return new CQZ_CSSNameItem(*this); }

    const CQZ_String& GetName() const { return mName; }
    bool EqualsText(const CQZ_CSSNameItem& other) const { return mName.EqualNoCase(other.mName); }
    void Export(CQZ_ExportContext& context) override;

private:
    CQZ_String mName;
};

class CQZ_CSSNameItemArray : public TQZ_ObjectArray<CQZ_CSSNameItem>
{
public:
    explicit CQZ_CSSNameItemArray(bool owns = true) : TQZ_ObjectArray(owns) {}

    CQZ_CSSNameItem* GetItem(int32_t index) const { return GetAt(index); }
    void AddItem(CQZ_CSSNameItem* item) { Add(item); }
    // Empties this array first; an owning array takes copies, a non-owning one the pointers.
    void CopyFrom(const CQZ_CSSNameItemArray& other);
};
