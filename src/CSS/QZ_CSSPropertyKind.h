// TQZ_CSSPropertyKind: the constructors, Clone and row shared by the property classes that answer from their row.
//
// A property class states none of its facts: its id, name, group, inheritance and other traits are its row of the
// property table (QZ_CSSPropertyTable.cpp), which the base answers. The class adds only its behaviour; a class
// that is also the base of others (the border shorthand of its sides) passes the derived class's row through.
#pragma once

#include <cstdint>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyTable.h"

template <class TDerived, int32_t kID, class TBase = CQZ_CSSProperty>
class TQZ_CSSPropertyKind : public TBase
{
public:
    // The id of the class's row, under which the factory keeps its maker.
    static constexpr int32_t kPropertyID = kID;

    TQZ_CSSPropertyKind() : TBase(Row()) {}
    explicit TQZ_CSSPropertyKind(const wchar_t* text) : TBase(Row(), text) {}

    CQZ_CSSProperty* Clone() const override { return new TDerived(static_cast<const TDerived&>(*this)); }

protected:
    explicit TQZ_CSSPropertyKind(const QZ_CSSPropertyRow* row) : TBase(row) {}
    TQZ_CSSPropertyKind(const QZ_CSSPropertyRow* row, const wchar_t* text) : TBase(row, text) {}

private:
    static const QZ_CSSPropertyRow* Row()
    {
        static const QZ_CSSPropertyRow* const row = QZ_FindCSSPropertyRowByID(kID);
        return row;
    }
};
