// The record dispatcher: the table of the record codes the converter knows, with their guards.
#include "QZ_ConverterContext.h"

#include <algorithm>
#include <vector>

#include "QZ_ICFReader.h"

namespace {

// No option guards the record (or its handler tests its options itself).
constexpr int32_t kUnguarded = -1;

// One row ties a record code to the option that must be on for it and to the member function that
// reads its fields. Adding a record means adding a row; its place does not matter, because the
// search works on a sorted copy.
struct SRecordRow
{
    // Three letters and the closing zero of the literal; a longer code would not compile.
    const char mCode[4];
    // Holds an option's number or kUnguarded. It is a plain integer so that -1 can stand beside
    // the option values.
    int32_t mGuard;
    CQZ_ConverterContext::RecordHandler mHandler;
};

// Every code the converter knows. A row without a handler is read past like an unknown code.
const SRecordRow kRecordTable[] = {
    {"AFR", kUnguarded, &CQZ_ConverterContext::OnFlushRight},
    {"APF", kUnguarded, &CQZ_ConverterContext::OnNoEffect},
    {"APO", kQZ_OptionFrames, &CQZ_ConverterContext::OnFrame},
    {"BBT", kUnguarded, &CQZ_ConverterContext::OnBoldOn},
    {"BCA", kUnguarded, &CQZ_ConverterContext::OnCenterOn},
    {"BCL", kUnguarded, &CQZ_ConverterContext::OnColor},
    {"BCO", kUnguarded, &CQZ_ConverterContext::OnCell},
    {"BCS", kUnguarded, &CQZ_ConverterContext::OnSmallCapsOn},
    {"BCU", kUnguarded, &CQZ_ConverterContext::OnUpperCaseOn},
    {"BRA", kUnguarded, &CQZ_ConverterContext::OnRightAlignOn},
    {"BRJ", kUnguarded, &CQZ_ConverterContext::OnJustifyOn},
    {"BRL", kUnguarded, &CQZ_ConverterContext::OnRedlineOn},
    {"BRO", kUnguarded, &CQZ_ConverterContext::OnRow},
    {"BSO", kUnguarded, &CQZ_ConverterContext::OnStrikeOutOn},
    {"BUL", kUnguarded, &CQZ_ConverterContext::OnUnderlineOn},
    {"CDS", kUnguarded, &CQZ_ConverterContext::OnTableDefinition},
    {"CTX", kUnguarded, &CQZ_ConverterContext::OnCenterOn},
    {"DID", kUnguarded, nullptr},
    {"DTB", kUnguarded, &CQZ_ConverterContext::OnDecimalTab},
    {"EAT", kUnguarded, &CQZ_ConverterContext::OnAlignEnd},
    {"EBS", kUnguarded, &CQZ_ConverterContext::OnSubscriptOff},
    {"EBT", kUnguarded, &CQZ_ConverterContext::OnBoldOff},
    {"ECL", kUnguarded, &CQZ_ConverterContext::OnColorEnd},
    {"ECM", kUnguarded, &CQZ_ConverterContext::OnColumnsEnd},
    {"ECS", kUnguarded, &CQZ_ConverterContext::OnSmallCapsOff},
    {"ECT", kUnguarded, &CQZ_ConverterContext::OnCenterOff},
    {"ECU", kUnguarded, &CQZ_ConverterContext::OnUpperCaseOff},
    {"EFN", kUnguarded, &CQZ_ConverterContext::OnNoEffect},
    {"EPS", kUnguarded, &CQZ_ConverterContext::OnSuperscriptOff},
    {"ERJ", kUnguarded, &CQZ_ConverterContext::OnJustifyOff},
    {"ERL", kUnguarded, &CQZ_ConverterContext::OnRedlineOff},
    {"ESO", kUnguarded, &CQZ_ConverterContext::OnStrikeOutOff},
    {"ETM", kUnguarded, &CQZ_ConverterContext::OnIndentEnd},
    {"EUL", kUnguarded, &CQZ_ConverterContext::OnUnderlineOff},
    {"FBM", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnFooterMargin},
    {"FNT", kUnguarded, &CQZ_ConverterContext::OnFootnote},
    {"HCB", kUnguarded, &CQZ_ConverterContext::OnCellEnd},
    {"HEX", kUnguarded, &CQZ_ConverterContext::OnHexCharacters},
    {"HF1", kUnguarded, &CQZ_ConverterContext::OnFooter},
    {"HF2", kUnguarded, &CQZ_ConverterContext::OnHeader},
    {"HFX", kUnguarded, &CQZ_ConverterContext::OnNoEffect},
    {"HNL", kUnguarded, &CQZ_ConverterContext::OnParagraphEnd},
    {"HNP", kUnguarded, &CQZ_ConverterContext::OnPageBreak},
    {"HTM", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnHeaderMargin},
    {"IPS", kUnguarded, &CQZ_ConverterContext::OnIndent},
    {"ITF", kUnguarded, &CQZ_ConverterContext::OnItalicOff},
    {"ITO", kUnguarded, &CQZ_ConverterContext::OnItalicOn},
    {"LMR", kUnguarded, &CQZ_ConverterContext::OnMarginRelease},
    {"NLN", kUnguarded, &CQZ_ConverterContext::OnLineBreak},
    {"NTB", kUnguarded, &CQZ_ConverterContext::OnTabStops},
    {"PBC", kQZ_OptionBorders, &CQZ_ConverterContext::OnParagraphBorders},
    {"PCT", kUnguarded, &CQZ_ConverterContext::OnPictureData},
    {"PDS", kUnguarded, &CQZ_ConverterContext::OnPictureDescription},
    {"PGW", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnPageWidth},
    {"RMI", kUnguarded, &CQZ_ConverterContext::OnRightIndent},
    {"RSM", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnPageMargins},
    {"RSP", kUnguarded, &CQZ_ConverterContext::OnLineSpacing},
    {"RUL", kUnguarded, &CQZ_ConverterContext::OnRuler},
    {"SAF", kUnguarded, &CQZ_ConverterContext::OnSpaceAfter},
    {"SBF", kUnguarded, &CQZ_ConverterContext::OnSpaceBefore},
    {"SBP", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnBottomMargin},
    {"SBS", kUnguarded, &CQZ_ConverterContext::OnSubscriptOn},
    {"SEP", kUnguarded, &CQZ_ConverterContext::OnNoEffect},
    {"SFL", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnPageLength},
    {"SPF", kUnguarded, &CQZ_ConverterContext::OnFont},
    {"SPS", kUnguarded, &CQZ_ConverterContext::OnSuperscriptOn},
    {"STE", kUnguarded, &CQZ_ConverterContext::OnNoEffect},
    {"STF", kUnguarded, &CQZ_ConverterContext::OnStyleOff},
    {"STM", kUnguarded, &CQZ_ConverterContext::OnLeftIndent},
    {"STP", kQZ_OptionPageSetup, &CQZ_ConverterContext::OnTopMargin},
    {"STY", kUnguarded, &CQZ_ConverterContext::OnStyleOn},
    {"SYP", kUnguarded, &CQZ_ConverterContext::OnStyleKind},
    {"SYT", kUnguarded, &CQZ_ConverterContext::OnStyleDefinition},
    {"TAB", kUnguarded, &CQZ_ConverterContext::OnTab},
    {"UCS", kUnguarded, &CQZ_ConverterContext::OnOEMCharacters},
    {"XCS", kUnguarded, &CQZ_ConverterContext::OnExtendedCharacter},
    {"XRF", kUnguarded, &CQZ_ConverterContext::OnCrossReference},
};

// Both the table's codes and the letters read from the document pass through here, so equal
// letters give equal numbers. The casts keep a byte above 127 from turning negative where char is
// signed. The fourth character is not used.
uint32_t FoldLetters(const char letters[4])
{
    return QZ_FoldRecordCode(static_cast<unsigned char>(letters[0]), static_cast<unsigned char>(letters[1]),
                             static_cast<unsigned char>(letters[2]));
}

// Pairs the folded code with a pointer to its row. The pointer stays valid because kRecordTable
// lasts as long as the program.
struct SFoldedRow
{
    uint32_t mCode;
    const SRecordRow* mRow;
};

// The table by folded code, for a binary search per record.
const std::vector<SFoldedRow>& FoldedTable()
{
    // Built on the first call and kept, so the folding and sorting are paid for once and not per
    // record.
    static const std::vector<SFoldedRow> folded = [] {
        std::vector<SFoldedRow> rows;
        for (const SRecordRow& row : kRecordTable)
            rows.push_back(SFoldedRow{FoldLetters(row.mCode), &row});
        // The binary search needs ascending folded codes, and sorting here saves the table from
        // having to follow that order. Codes must be unique: of two rows with the same code, the
        // search would return just one.
        std::sort(rows.begin(), rows.end(),
                  [](const SFoldedRow& a, const SFoldedRow& b) { return a.mCode < b.mCode; });
        return rows;
    }();
    return folded;
}

// Returns null for a code without a row. DispatchRecord takes that as a record to be read past,
// not as an error.
const SRecordRow* FindRecord(uint32_t code)
{
    const std::vector<SFoldedRow>& table = FoldedTable();
    // Gives the first row whose code is not below the wanted one. For a missing code that is the
    // next larger code or the end of the table, so both are tested before the row is used.
    auto found = std::lower_bound(table.begin(), table.end(), code,
                                  [](const SFoldedRow& row, uint32_t value) { return row.mCode < value; });
    return found != table.end() && found->mCode == code ? found->mRow : nullptr;
}

const uint32_t kDocumentIdentifierCode = QZ_FoldRecordCode('D', 'I', 'D');

} // namespace

// Taken from the array's size, so it follows the table by itself. The row without a handler is
// counted too.
int32_t QZ_ConverterRecordCodeCount()
{
    return static_cast<int32_t>(sizeof(kRecordTable) / sizeof(kRecordTable[0]));
}

// Tells whether the code has a row, not whether a handler would run: DID is known here although
// its row has no handler, and options are not looked at.
bool QZ_IsConverterRecordCode(uint32_t code)
{
    return FindRecord(code) != nullptr;
}

void CQZ_ConverterContext::DispatchRecord(uint32_t code, CQZ_ConverterCallback* callback)
{
    // The document identifier is stored right here and does not go through the table. Later
    // handlers compare it to decide how positions are measured, as OnTabStops does, so it has to
    // be read before the records that depend on it.
    if (code == kDocumentIdentifierCode) {
        mDocumentIdentifier = mReader->ReadUnsigned();
        return;
    }
    // What follows runs from the cheapest refusal to the call: no row, no handler, guard switched
    // off. In each of these cases the fields stay unread and ProcessRecord moves past them.
    const SRecordRow* row = FindRecord(code);
    if (!row || !row->mHandler)
        return;
    // The unguarded case is tested first, because -1 must not be cast to an option. With borders
    // off, for example, PBC stops here and its handler reads nothing.
    if (row->mGuard != kUnguarded && !IsOptionOn(static_cast<EQZ_ConverterOption>(row->mGuard)))
        return;
    (this->*(row->mHandler))(callback);
}

// Reads one record from its opening marks to its end, and returns true when it was the one the
// caller wants to stop at. OpenTable, for instance, hands the ECM code to its nested run as the
// end.
bool CQZ_ConverterContext::ProcessRecord(uint32_t stopCode, CQZ_ConverterCallback* callback)
{
    mReader->Expect(kQZ_ICFEscape);
    mReader->Expect(kQZ_ICFGroup);
    char letters[4];
    mReader->ReadCode(letters);
    const uint32_t code = FoldLetters(letters);
    // With this option on, records have no effect on the output, yet they are still read past,
    // remembered and compared with the stop code.
    if (!IsOptionOn(kQZ_OptionIgnoreRecords))
        DispatchRecord(code, callback);
    // Handlers may return early or leave trailing fields unread. Skipping here, after each of
    // them, puts the reader behind the record in either case.
    mReader->SkipRecord();
    // Set after the dispatch, so that a handler still sees the code of the record before its own.
    // OnTabStops needs this to notice a RUL directly ahead of NTB; any record between them, even
    // an unknown one, breaks that link.
    mLastRecordCode = code;
    // A stop code of 0 means that no record ends the run. The stopping record itself has been
    // handled and skipped by now.
    return stopCode != 0 && code == stopCode;
}
