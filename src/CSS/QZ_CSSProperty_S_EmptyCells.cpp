// The "empty-cells" property: the last of "borders" and "no-borders" wins.
#include "QZ_CSSProperty_S_EmptyCells.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"

namespace {

// Reduces the declared keywords to one cached yes or no and writes it as a single flag bit of the
// table record. ApplyToTable refreshes the cache through UpdateCache before it touches the flag.
constexpr int32_t kBorders = 1;
constexpr int32_t kNoBorders = 2;

const QZ_CSSKeyword kEmptyCellsKeywords[] = {
    {L"borders", kBorders},
    {L"no-borders", kNoBorders},
};

} // namespace

int32_t CQZ_CSSProperty_S_EmptyCells::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kEmptyCellsKeywords, text);
}

void CQZ_CSSProperty_S_EmptyCells::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Starting from false makes a property without a known keyword behave like "no-borders".
    mBorders = false;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = ParseKeyword(GetValueAt(i)->GetText());
        if (code == kBorders)
            mBorders = true;
        else if (code == kNoBorders)
            mBorders = false;
    }
}

void CQZ_CSSProperty_S_EmptyCells::ApplyToTable(CQZ_CSSComputedTable& record)
{
    UpdateCache();
    // The bit is cleared as well as set, so a flag already in the record does not survive; the
    // other table flags are kept.
    if (mBorders)
        record.mTableFlags |= CQZ_CSSComputedTable::kEmptyCellsShown;
    else
        record.mTableFlags &= static_cast<uint8_t>(~CQZ_CSSComputedTable::kEmptyCellsShown);
}
