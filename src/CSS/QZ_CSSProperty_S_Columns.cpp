// The "columns" property: a bare number counts columns only in the first place.
#include "QZ_CSSProperty_S_Columns.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValue.h"

namespace {

// Checks and applies values whose meaning depends on their place: the first is a column count or a
// width, the next a gap. Validate sorts each value into one of these classes and stops at the
// first that does not suit its place. ApplyToLayout does not use the classes or rely on that
// check; it makes its own choice by position.
enum ColumnsValueClass : int32_t
{
    kUnclassed = 0,
    kPercentage = 1,
    kBareNumber = 2,
    kLength = 3,
};

constexpr int32_t kMaximumValues = 2;

ColumnsValueClass ClassifyColumnsValue(const CQZ_CSSValue& value)
{
    if (value.IsPercent())
        return kPercentage;
    if (value.IsNumber())
        return kBareNumber;
    return value.IsLength() ? kLength : kUnclassed;
}

} // namespace

bool CQZ_CSSProperty_S_Columns::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() > kMaximumValues) {
        ReportTooManyValues(messages);
        return false;
    }
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        ColumnsValueClass kind = ClassifyColumnsValue(value);
        if (i == 0 && kind == kUnclassed) {
            ReportInvalidValue(messages, value, true);
            return false;
        }
        // A bare number has no unit to measure a gap with, so "3 20px" passes and "3 2" fails.
        if (i > 0 && (kind == kUnclassed || kind == kBareNumber)) {
            ReportValueError(messages, L"Invalid gutter value for '%s': '%s'.\n", value);
            return false;
        }
    }
    return true;
}

void CQZ_CSSProperty_S_Columns::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    ClearCacheMarks();
    mColumns.Clear();
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (i > 0)
            mColumns.mGap.SetFromValue(value);
        else if (value.IsNumber() && value.GetInteger() > 0)
            mColumns.mCount = value.GetInteger();
        else
            mColumns.mWidth.SetFromValue(value);
    }
    record.mColumns = mColumns;
}
