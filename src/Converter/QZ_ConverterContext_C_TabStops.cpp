// Record handlers for tab stops: the NTB column map and the RUL ruler, into "text-tab-stops".
#include "QZ_ConverterContext.h"

#include <vector>

#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ICFReader.h"

namespace {

// Each field maps eight columns, one bit per column, so the map can name at most 256 stops.
constexpr int32_t kColumnMapFields = 32;
// Each field holds the kinds of two stops, so kinds are given for the first 40 stops only.
constexpr int32_t kKindFields = 20;
constexpr int32_t kLeaderFields = 40;
constexpr int32_t kDefaultStopDistance = 48;
// Tab positions of this document are measured from the page's left edge.
constexpr uint32_t kPagePositionsDocument = 42;
constexpr int32_t kFieldCapacity = 8;
const uint32_t kRulerCode = QZ_FoldRecordCode('R', 'U', 'L');

// Each round clears the lowest set bit, so the loop runs once per set bit: binary 10110 takes
// three rounds.
int32_t CountBits(uint32_t value)
{
    int32_t count = 0;
    for (; value != 0; value &= value - 1)
        ++count;
    return count;
}

// Turns the digits of the NTB record into the letters that the RUL record uses, so that both share
// KindSuffix. Other characters, and the 0 of an empty field, become V, a left stop.
wchar_t KindOfDigit(char digit)
{
    switch (digit) {
    case '0': return L'L';
    case '1': return L'C';
    case '2': return L'R';
    case '3': return L'D';
    default: return L'V';
    }
}

// The first character of a field; 0 for an empty one.
wchar_t FirstCharacter(CQZ_ICFReader& reader)
{
    char field[kFieldCapacity];
    reader.ReadBytes(field, kFieldCapacity);
    return static_cast<wchar_t>(static_cast<unsigned char>(field[0]));
}

// The comma belongs to the prefix, since the leader stands before the position. Null means no
// leader.
const wchar_t* LeaderPrefix(wchar_t leader)
{
    switch (leader) {
    case L'-': return L"dashed,";
    case L'.': return L"dotted,";
    case L'_': return L"underlined,";
    default: return nullptr;
    }
}

// The alignment written after the position; nullptr for a kind that adds no stop.
const wchar_t* KindSuffix(wchar_t kind)
{
    switch (kind) {
    case L'L': return L"";
    case L'C': return L",center";
    case L'D': return L",decimal";
    case L'N':
    case L'V': return L",left";
    case L'R': return L",right";
    default: return nullptr;
    }
}

// One stop's value, judged by itself; empty when the stop is dropped.
CQZ_String TabStopValue(int32_t position, wchar_t kind, wchar_t leader)
{
    // A plain left stop at 72 without a leader gives "72pt". A right stop with a dot leader gives
    // "tab-stop(dotted,72pt,right)".
    const wchar_t* suffix = KindSuffix(kind);
    if (!suffix)
        return CQZ_String();
    const wchar_t* prefix = LeaderPrefix(leader);
    const bool function = kind != L'L' || prefix;
    CQZ_String number;
    number.Format(L"%dpt", static_cast<int>(position));
    CQZ_String value;
    if (function)
        value = L"tab-stop(";
    if (prefix)
        value += prefix;
    value += number;
    value += suffix;
    if (function)
        value += L")";
    return value;
}

} // namespace

// The property is removed once, ahead of the loop, so the old stops go and the new ones gather
// under one name. The three arrays must each hold count entries.
void CQZ_ConverterContext::WriteTabStops(int32_t count, const int32_t* positions, const wchar_t* kinds,
                                         const wchar_t* leaders)
{
    Writer().RemoveProperty(L"text-tab-stops");
    for (int32_t i = 0; i < count; ++i) {
        const CQZ_String value = TabStopValue(positions[i], kinds[i], leaders[i]);
        if (!value.IsEmpty())
            Writer().SetProperty(kQZ_ParagraphProperty, L"text-tab-stops", value);
    }
}

void CQZ_ConverterContext::OnTabStops(CQZ_ConverterCallback*)
{
    // A ruler just before has given the stops already.
    if (mLastRecordCode == kRulerCode)
        return;
    int32_t count = 0;
    for (int32_t i = 0; i < kColumnMapFields; ++i)
        count += CountBits(mReader->ReadHex() & 0xFF);
    // An empty map leaves the present stops as they are, because WriteTabStops is not reached.
    if (count == 0)
        return;
    std::vector<int32_t> positions(count, 0);
    // Stops beyond the 40th keep the kind 0, for which KindSuffix returns null, so they are
    // dropped when written.
    std::vector<wchar_t> kinds(count, 0);
    std::vector<wchar_t> leaders(count, 0);
    // All 20 fields are read even when there are fewer stops, because the leaders come after them.
    // Field 3 holds the kinds of stops 6 and 7, counted from 0.
    for (int32_t field = 0; field < kKindFields; ++field) {
        char pair[kFieldCapacity];
        mReader->ReadBytes(pair, kFieldCapacity);
        for (int32_t half = 0; half < 2 && field * 2 + half < count; ++half) {
            // An empty field has no second character either.
            const char digit = pair[0] == 0 ? 0 : pair[half];
            kinds[field * 2 + half] = KindOfDigit(digit);
        }
    }
    if (RecordGoesOn()) {
        for (int32_t i = 0; i < kLeaderFields; ++i) {
            // Read outside the test for the same reason: the positions follow the 40 leader
            // fields, whatever the number of stops.
            const uint32_t leader = mReader->ReadHex();
            if (i < count)
                leaders[i] = static_cast<wchar_t>(leader);
        }
    } else {
        for (int32_t i = 0; i < count && i < kLeaderFields; ++i)
            leaders[i] = L' ';
    }
    // In such a document the page's left margin is taken off each position, except inside a style
    // definition, where positions are used as they stand.
    const bool fromPage = mDocumentIdentifier == kPagePositionsDocument && !mInsideStyleDefinition;
    if (RecordGoesOn()) {
        mReader->ReadUnsigned();
        for (int32_t i = 0; i < count; ++i)
            positions[i] = static_cast<int32_t>(mReader->ReadPoints()) - (fromPage ? mPage.mLeftMargin : 0);
    } else {
        // Without positions the stops are spread evenly from the left edge: 0, 48, 96 and so on.
        for (int32_t i = 0; i < count; ++i)
            positions[i] = kDefaultStopDistance * i;
    }
    WriteTabStops(count, positions.data(), kinds.data(), leaders.data());
}

// The ruler gives the number of stops outright and letters for their kinds, so neither bit
// counting nor KindOfDigit is needed. A count of 0 keeps the present stops.
void CQZ_ConverterContext::OnRuler(CQZ_ConverterCallback*)
{
    const uint32_t relative = mReader->ReadUnsigned();
    const uint32_t count = mReader->ReadUnsigned();
    if (count == 0)
        return;
    // With a first field other than 0 and a page margin of 70, a position of 100 becomes 30; with
    // 0 the base left indent is taken off instead.
    const int32_t origin = relative != 0 ? mPage.mLeftMargin : mBaseLeftIndent;
    // Grown per field read, never sized from the count alone.
    std::vector<int32_t> positions;
    for (uint32_t i = 0; i < count; ++i)
        positions.push_back(static_cast<int32_t>(mReader->ReadPoints()) - origin);
    std::vector<wchar_t> kinds;
    // A record that ends early is filled up with plain left stops and, below, blank leaders, so
    // that all arrays reach count entries.
    for (uint32_t i = 0; i < count; ++i)
        kinds.push_back(RecordGoesOn() ? FirstCharacter(*mReader) : L'L');
    std::vector<wchar_t> leaders;
    for (uint32_t i = 0; i < count; ++i)
        leaders.push_back(RecordGoesOn() ? FirstCharacter(*mReader) : L' ');
    WriteTabStops(static_cast<int32_t>(count), positions.data(), kinds.data(), leaders.data());
}
