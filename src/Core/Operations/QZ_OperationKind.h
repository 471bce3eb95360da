// TQZ_OperationKind: the answers every operation class takes from its row of the operation kind table, and the table's rows.
#pragma once

#include <cstdint>

#include "QZ_Operation.h"

// One row of the operation kind table: the facts of one operation class.
struct QZ_OperationKindRow
{
    // The visit slots a class overrides.
    enum : uint8_t {
        kVisitsElement = 0x01,
        kVisitsParagraph = 0x02,
        kVisitsBlock = 0x04,
        kVisitsText = 0x08,
    };

    int32_t mCode;
    const wchar_t* mName;
    uint8_t mVisits;
};

// The rows in the catalogue's order.
const QZ_OperationKindRow* QZ_GetOperationKindRows(int32_t* count);
// The row of a code; a row of the base's answers for a code without one.
const QZ_OperationKindRow& QZ_FindOperationKindRow(int32_t code);

// An operation class answers from its row and adds only its data and slots; Clone copies the most
// derived class. Base names a class between, whose constructors are taken over.
template <class TDerived, int32_t kCode, class TBase = CQZ_Operation>
class TQZ_OperationKind : public TBase
{
public:
    using TBase::TBase;

    CQZ_Operation* Clone() const override { return new TDerived(static_cast<const TDerived&>(*this)); }
    int32_t GetTypeCode() const override { return kCode; }
    const wchar_t* GetName() const override { return Row().mName; }

private:
    static const QZ_OperationKindRow& Row()
    {
        static const QZ_OperationKindRow& row = QZ_FindOperationKindRow(kCode);
        return row;
    }
};
