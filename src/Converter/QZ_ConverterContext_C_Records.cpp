// The record dispatcher: the table of the record codes the converter knows, with their guards.
#include "QZ_ConverterContext.h"

#include <algorithm>
#include <vector>

#include "QZ_ICFReader.h"

namespace {

// No option guards the record (or its handler tests its options itself).
constexpr int32_t kUnguarded = -1;

struct SRecordRow
{
    const char mCode[4];
    int32_t mGuard;
    CQZ_ConverterContext::RecordHandler mHandler;
};

// Every code the converter knows. A row without a handler is read past like an unknown code.
const SRecordRow kRecordTable[] = {
    {"AFR", kUnguarded, nullptr},
    {"APF", kUnguarded, nullptr},
    {"APO", kQZ_OptionFrames, nullptr},
    {"BBT", kUnguarded, nullptr},
    {"BCA", kUnguarded, nullptr},
    {"BCL", kUnguarded, nullptr},
    {"BCO", kUnguarded, nullptr},
    {"BCS", kUnguarded, nullptr},
    {"BCU", kUnguarded, nullptr},
    {"BRA", kUnguarded, nullptr},
    {"BRJ", kUnguarded, nullptr},
    {"BRL", kUnguarded, nullptr},
    {"BRO", kUnguarded, nullptr},
    {"BSO", kUnguarded, nullptr},
    {"BUL", kUnguarded, nullptr},
    {"CDS", kUnguarded, nullptr},
    {"CTX", kUnguarded, nullptr},
    {"DID", kUnguarded, nullptr},
    {"DTB", kUnguarded, nullptr},
    {"EAT", kUnguarded, nullptr},
    {"EBS", kUnguarded, nullptr},
    {"EBT", kUnguarded, nullptr},
    {"ECL", kUnguarded, nullptr},
    {"ECM", kUnguarded, nullptr},
    {"ECS", kUnguarded, nullptr},
    {"ECT", kUnguarded, nullptr},
    {"ECU", kUnguarded, nullptr},
    {"EFN", kUnguarded, nullptr},
    {"EPS", kUnguarded, nullptr},
    {"ERJ", kUnguarded, nullptr},
    {"ERL", kUnguarded, nullptr},
    {"ESO", kUnguarded, nullptr},
    {"ETM", kUnguarded, nullptr},
    {"EUL", kUnguarded, nullptr},
    {"FBM", kQZ_OptionPageSetup, nullptr},
    {"FNT", kUnguarded, nullptr},
    {"HCB", kUnguarded, nullptr},
    {"HEX", kUnguarded, nullptr},
    {"HF1", kUnguarded, nullptr},
    {"HF2", kUnguarded, nullptr},
    {"HFX", kUnguarded, nullptr},
    {"HNL", kUnguarded, nullptr},
    {"HNP", kUnguarded, nullptr},
    {"HTM", kQZ_OptionPageSetup, nullptr},
    {"IPS", kUnguarded, nullptr},
    {"ITF", kUnguarded, nullptr},
    {"ITO", kUnguarded, nullptr},
    {"LMR", kUnguarded, nullptr},
    {"NLN", kUnguarded, nullptr},
    {"NTB", kUnguarded, nullptr},
    {"PBC", kQZ_OptionBorders, nullptr},
    {"PCT", kUnguarded, nullptr},
    {"PDS", kUnguarded, nullptr},
    {"PGW", kQZ_OptionPageSetup, nullptr},
    {"RMI", kUnguarded, nullptr},
    {"RSM", kQZ_OptionPageSetup, nullptr},
    {"RSP", kUnguarded, nullptr},
    {"RUL", kUnguarded, nullptr},
    {"SAF", kUnguarded, nullptr},
    {"SBF", kUnguarded, nullptr},
    {"SBP", kQZ_OptionPageSetup, nullptr},
    {"SBS", kUnguarded, nullptr},
    {"SEP", kUnguarded, nullptr},
    {"SFL", kQZ_OptionPageSetup, nullptr},
    {"SPF", kUnguarded, nullptr},
    {"SPS", kUnguarded, nullptr},
    {"STE", kUnguarded, nullptr},
    {"STF", kUnguarded, nullptr},
    {"STM", kUnguarded, nullptr},
    {"STP", kQZ_OptionPageSetup, nullptr},
    {"STY", kUnguarded, nullptr},
    {"SYP", kUnguarded, nullptr},
    {"SYT", kUnguarded, nullptr},
    {"TAB", kUnguarded, nullptr},
    {"UCS", kUnguarded, nullptr},
    {"XCS", kUnguarded, nullptr},
    {"XRF", kUnguarded, nullptr},
};

uint32_t FoldLetters(const char letters[4])
{
    return QZ_FoldRecordCode(static_cast<unsigned char>(letters[0]), static_cast<unsigned char>(letters[1]),
                             static_cast<unsigned char>(letters[2]));
}

struct SFoldedRow
{
    uint32_t mCode;
    const SRecordRow* mRow;
};

// The table by folded code, for a binary search per record.
const std::vector<SFoldedRow>& FoldedTable()
{
    static const std::vector<SFoldedRow> folded = [] {
        std::vector<SFoldedRow> rows;
        for (const SRecordRow& row : kRecordTable)
            rows.push_back(SFoldedRow{FoldLetters(row.mCode), &row});
        std::sort(rows.begin(), rows.end(),
                  [](const SFoldedRow& a, const SFoldedRow& b) { return a.mCode < b.mCode; });
        return rows;
    }();
    return folded;
}

const SRecordRow* FindRecord(uint32_t code)
{
    const std::vector<SFoldedRow>& table = FoldedTable();
    auto found = std::lower_bound(table.begin(), table.end(), code,
                                  [](const SFoldedRow& row, uint32_t value) { return row.mCode < value; });
    return found != table.end() && found->mCode == code ? found->mRow : nullptr;
}

const uint32_t kDocumentIdentifierCode = QZ_FoldRecordCode('D', 'I', 'D');

} // namespace

int32_t QZ_ConverterRecordCodeCount()
{
    return static_cast<int32_t>(sizeof(kRecordTable) / sizeof(kRecordTable[0]));
}

bool QZ_IsConverterRecordCode(uint32_t code)
{
    return FindRecord(code) != nullptr;
}

void CQZ_ConverterContext::DispatchRecord(uint32_t code, CQZ_ConverterCallback* callback)
{
    if (code == kDocumentIdentifierCode) {
        mDocumentIdentifier = mReader->ReadUnsigned();
        return;
    }
    const SRecordRow* row = FindRecord(code);
    if (!row || !row->mHandler)
        return;
    if (row->mGuard != kUnguarded && !IsOptionOn(static_cast<EQZ_ConverterOption>(row->mGuard)))
        return;
    (this->*(row->mHandler))(callback);
}

bool CQZ_ConverterContext::ProcessRecord(uint32_t stopCode, CQZ_ConverterCallback* callback)
{
    mReader->Expect(kQZ_ICFEscape);
    mReader->Expect(kQZ_ICFGroup);
    char letters[4];
    mReader->ReadCode(letters);
    const uint32_t code = FoldLetters(letters);
    if (!IsOptionOn(kQZ_OptionIgnoreRecords))
        DispatchRecord(code, callback);
    mReader->SkipRecord();
    mLastRecordCode = code;
    return stopCode != 0 && code == stopCode;
}
