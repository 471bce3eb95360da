// The HTML tag table: one constant row per tag name, and its look-up by name.
#include "QZ_HTMLTagTable.h"

#include "QZ_Parser.h"
#include "QZ_RowSlots.h"

namespace {

using P = CQZ_Parser;

// Finds the row of a tag name in a constant table that gives the parser a start handler, an end
// handler and a parameter. The look-up splits by length: up to eight units are packed into one
// 64-bit number and compared whole, while longer names go by hash and then unit by unit. Each path
// has an index of its own, built from the table at the first look-up that needs it and constant
// after that. Case is folded for ASCII letters alone.
wchar_t FoldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Only `name` is folded, so the row's name must be lower case already. The row ends with a NUL and
// `name` need not: the test for 0 stops before reading past a shorter row.
bool NameEquals(const wchar_t* rowName, const wchar_t* name, int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
        if (rowName[i] == 0 || FoldAscii(name[i]) != rowName[i])
            return false;
    // The row must end here too. "blockquot" matches nine units of "blockquote", but the tenth is
    // "e" and not 0, so it is refused.
    return rowName[length] == 0;
}

} // namespace

// Rows may stand in any order, since the look-up goes by hash. The parameter goes to the start and
// the end handler alike and tells names apart that share them: "h2" reaches StartHeading with 2,
// while "s" and "strike" both pass 23 and so act the same.
const SQZ_HTMLTagRow kQZ_HTMLTagRows[] = {
    {L"a", &P::StartLink, &P::EndLink, 0},
    {L"abbrev", &P::StartTextAttribute, &P::EndTextAttribute, 2},
    {L"acronym", &P::StartTextAttribute, &P::EndTextAttribute, 3},
    {L"address", &P::StartAddress, &P::EndAddress, 0},
    {L"applet", &P::StartApplet, &P::EndApplet, 0},
    {L"area", &P::StartArea, nullptr, 0},
    {L"au", &P::StartTextAttribute, &P::EndTextAttribute, 4},
    {L"b", &P::StartTextAttribute, &P::EndTextAttribute, 5},
    {L"banner", &P::StartBanner, &P::EndBanner, 0},
    {L"base", &P::StartBase, nullptr, 0},
    {L"basefont", &P::StartBasefont, nullptr, 0},
    {L"bg", &P::StartTextAttribute, &P::EndTextAttribute, 36},
    {L"bgsound", &P::HandleUnprocessedTag, nullptr, 0},
    {L"blockquote", &P::StartBlockquote, &P::EndBlockquote, 0},
    {L"bq", &P::StartBq, &P::EndBq, 0},
    {L"body", &P::StartBody, &P::EndBody, 0},
    {L"box", &P::StartTextAttribute, &P::EndTextAttribute, 33},
    {L"blink", &P::StartTextAttribute, &P::EndTextAttribute, 34},
    {L"big", &P::StartTextAttribute, &P::EndTextAttribute, 6},
    {L"br", &P::StartBr, nullptr, 0},
    {L"caption", &P::StartCaption, &P::EndParagraphTag, 0},
    {L"center", &P::StartCenter, &P::EndCenter, 0},
    {L"credit", &P::StartCredit, &P::EndCredit, 0},
    {L"cite", &P::StartTextAttribute, &P::EndTextAttribute, 8},
    {L"code", &P::StartTextAttribute, &P::EndTextAttribute, 9},
    {L"col", &P::StartCol, nullptr, 0},
    {L"colgroup", &P::StartColGroup, &P::EndColGroup, 0},
    {L"comment", &P::StartComment, &P::EndComment, 0},
    {L"del", &P::StartTextAttribute, &P::EndTextAttribute, 11},
    {L"dfn", &P::StartTextAttribute, &P::EndTextAttribute, 10},
    {L"dir", &P::StartList, &P::EndList, 13},
    {L"div", &P::StartDiv, &P::EndDiv, 0},
    {L"dd", &P::StartDd, &P::EndDd, 0},
    {L"dl", &P::StartDl, &P::EndDl, 0},
    {L"dt", &P::StartDt, &P::EndParagraphTag, 0},
    {L"em", &P::StartTextAttribute, &P::EndTextAttribute, 12},
    {L"fig", &P::StartFig, &P::EndFig, 0},
    {L"fn", &P::StartFn, &P::EndFn, 0},
    {L"font", &P::StartFont, &P::EndFont, 0},
    {L"form", &P::StartForm, &P::EndForm, 0},
    {L"format-variable", &P::StartFormatVariable, nullptr, 0},
    {L"frameset", &P::StartFrameSet, &P::EndFrameSet, 0},
    {L"frame", &P::StartFrame, nullptr, 0},
    {L"h1", &P::StartHeading, &P::EndParagraphTag, 1},
    {L"h2", &P::StartHeading, &P::EndParagraphTag, 2},
    {L"h3", &P::StartHeading, &P::EndParagraphTag, 3},
    {L"h4", &P::StartHeading, &P::EndParagraphTag, 4},
    {L"h5", &P::StartHeading, &P::EndParagraphTag, 5},
    {L"h6", &P::StartHeading, &P::EndParagraphTag, 6},
    {L"head", &P::StartHead, &P::EndHead, 0},
    {L"hidden", &P::StartTextAttribute, &P::EndTextAttribute, 15},
    {L"html", &P::StartHtml, &P::EndHtml, 0},
    {L"hr", &P::StartHr, &P::EndHr, 0},
    {L"i", &P::StartTextAttribute, &P::EndTextAttribute, 16},
    {L"img", &P::StartImg, nullptr, 0},
    {L"input", &P::StartInput, nullptr, 0},
    {L"ins", &P::StartTextAttribute, &P::EndTextAttribute, 17}, // its run is saved with an end tag
    {L"isindex", &P::AddHeadTag, nullptr, 0},
    {L"kbd", &P::StartTextAttribute, &P::EndTextAttribute, 18},
    {L"li", &P::StartLi, &P::EndLi, 0},
    {L"lh", &P::StartLh, &P::EndLh, 0},
    {L"link", &P::AddHeadTag, nullptr, 0},
    {L"listing", &P::StartListing, &P::EndListing, 0},
    {L"map", &P::StartMap, &P::EndMap, 0},
    {L"marquee", &P::HandleUnprocessedTag, &P::HandleUnprocessedTag, 0},
    {L"menu", &P::StartList, &P::EndList, 14},
    {L"meta", &P::AddHeadTag, nullptr, 0},
    {L"multicol", &P::HandleUnprocessedTag, &P::HandleUnprocessedTag, 0},
    {L"nextid", &P::AddHeadTag, nullptr, 0},
    {L"nobr", &P::HandleUnprocessedTag, nullptr, 0},
    {L"noframe", &P::StartNoframe, &P::EndNoframe, 0},
    {L"note", &P::StartNote, &P::EndNote, 0},
    {L"o", &P::StartTextAttribute, &P::EndTextAttribute, 20},
    {L"object", &P::StartObject, &P::HandleUnprocessedTag, 0},
    {L"ol", &P::StartList, &P::EndList, 11},
    {L"option", &P::StartOption, &P::EndOption, 0},
    {L"overlay", &P::StartOverlay, nullptr, 0},
    {L"p", &P::StartP, &P::EndP, 0},
    {L"param", &P::StartParam, nullptr, 0},
    {L"person", &P::StartTextAttribute, &P::EndTextAttribute, 21},
    {L"plaintext", &P::StartPlaintext, nullptr, 0},
    {L"pre", &P::StartPre, &P::EndPre, 0},
    {L"q", &P::StartTextAttribute, &P::EndTextAttribute, 22},
    {L"s", &P::StartTextAttribute, &P::EndTextAttribute, 23},
    {L"samp", &P::StartTextAttribute, &P::EndTextAttribute, 24},
    {L"scaps", &P::StartTextAttribute, &P::EndTextAttribute, 26},
    {L"script", &P::StartScript, &P::EndScript, 0},
    {L"select", &P::StartSelect, &P::EndSelect, 0},
    {L"small", &P::StartTextAttribute, &P::EndTextAttribute, 25},
    {L"skipif", &P::StartSkipIf, &P::EndSkipIf, 0},
    {L"spacer", &P::HandleUnprocessedTag, nullptr, 0},
    {L"span", &P::StartTextAttribute, &P::EndTextAttribute, 35},
    {L"strong", &P::StartTextAttribute, &P::EndTextAttribute, 27},
    {L"strike", &P::StartTextAttribute, &P::EndTextAttribute, 23},
    {L"style", &P::StartStyle, &P::EndStyle, 0},
    {L"sub", &P::StartTextAttribute, &P::EndTextAttribute, 28},
    {L"sup", &P::StartTextAttribute, &P::EndTextAttribute, 29},
    {L"symbol", &P::StartSymbol, nullptr, 0},
    {L"t", &P::StartT, nullptr, 0},
    {L"tab", &P::StartTab, nullptr, 0},
    {L"table", &P::StartTable, &P::EndTable, 0},
    {L"textarea", &P::StartTextArea, &P::EndTextArea, 0},
    {L"title", &P::StartTitle, &P::EndTitle, 0},
    {L"td", &P::StartCell, &P::EndCell, 0},
    {L"td_null", &P::StartNullCell, nullptr, 0},
    {L"th", &P::StartCell, &P::EndCell, 0},
    {L"tr", &P::StartTr, &P::EndTr, 0},
    {L"thead", &P::StartThead, &P::EndThead, 0},
    {L"tfoot", &P::StartTfoot, &P::EndTfoot, 0},
    {L"tbody", &P::StartTbody, &P::EndTbody, 0},
    {L"tt", &P::StartTextAttribute, &P::EndTextAttribute, 30},
    {L"u", &P::StartTextAttribute, &P::EndTextAttribute, 32},
    {L"ul", &P::StartList, &P::EndList, 12},
    {L"var", &P::StartTextAttribute, &P::EndTextAttribute, 31},
    {L"wbr", &P::HandleUnprocessedTag, nullptr, 0},
    {L"xmp", &P::StartXmp, &P::EndXmp, 0},
};
// Counted here because the header declares the array without its size, so sizeof does not work for
// its users.
const int32_t kQZ_HTMLTagRowCount = static_cast<int32_t>(sizeof(kQZ_HTMLTagRows) / sizeof(kQZ_HTMLTagRows[0]));

namespace {

constexpr int32_t kRowCount = static_cast<int32_t>(sizeof(kQZ_HTMLTagRows) / sizeof(kQZ_HTMLTagRows[0]));
// Nine bits give 512 slots for the 116 rows. A table that grows much needs more bits to stay as
// sparse.
constexpr uint32_t kTagSlotBits = 9;

// Every start and end tag of a page looks its name up. A name of up to eight units (nearly every
// tag of a page) is packed, folded, a unit a byte, so that one compare of the packed names finds its
// row; four times the rows in slots. A unit no row holds (a NUL, one above 127) cannot be packed,
// and the name then has no row. Longer names go by a hash of the folded units and a compare.
constexpr int32_t kPackedUnits = 8;

// Unit i goes to byte i, the first one lowest: "HR" folds to 0x68 and 0x72 and packs to 0x7268.
// The caller keeps `length` to eight at most, as a ninth unit would shift by 64 bits, which is
// undefined. On false, `packed` holds just the units before the refused one.
bool PackName(const wchar_t* name, int32_t length, uint64_t& packed)
{
    packed = 0;
    for (int32_t i = 0; i < length; ++i) {
        const wchar_t c = FoldAscii(name[i]);
        // A NUL would leave a zero byte, and "a" with a NUL after it would pack like "a" alone. A
        // unit above 255 would spill into its neighbours' bytes.
        if (c == 0 || c > 127)
            return false;
        packed |= static_cast<uint64_t>(c) << (8 * i);
    }
    return true;
}

// The upper half of the product is taken because its low bits depend on the low bytes alone, that
// is on the first letters of the name.
uint32_t PackedHash(uint64_t packed)
{
    return static_cast<uint32_t>((packed * 0x9E3779B97F4A7C15ull) >> 32);
}

// Rows and looked-up names both pass through here, so the folding makes "BlockQuote" and
// "blockquote" hash alike. Overflow wraps, as the arithmetic is unsigned.
uint32_t TagHash(const wchar_t* name, int32_t length)
{
    uint32_t hash = static_cast<uint32_t>(length);
    for (int32_t i = 0; i < length; ++i)
        hash = hash * 31u + FoldAscii(name[i]);
    return hash;
}

// This must split the rows at the same length as QZ_FindTagRow splits names, or a row would sit in
// the index its name never reaches. "basefont" with eight units is packed, "plaintext" with nine
// is not.
bool IsPackedRow(int32_t row)
{
    return QZ_TextLength(kQZ_HTMLTagRows[row].name) <= kPackedUnits;
}

// For rows that pass IsPackedRow only. Their names must be ASCII, as PackName's result is not
// looked at.
uint64_t PackedRowName(int32_t row)
{
    uint64_t packed = 0;
    PackName(kQZ_HTMLTagRows[row].name, QZ_TextLength(kQZ_HTMLTagRows[row].name), packed);
    return packed;
}

struct SPackedRows
{
    // Made at the first look-up, apart from it: the making saves registers the look-up does not use.
    __attribute__((noinline)) SPackedRows()
        : mSlots(kRowCount, IsPackedRow, [](int32_t row) { return PackedHash(PackedRowName(row)); })
    {
        // Long rows keep their place, so that row numbers index this array directly. Their 0
        // matches no name, since a packed name has at least one unit and no zero unit.
        for (int32_t row = 0; row < kRowCount; ++row)
            mNames[row] = IsPackedRow(row) ? PackedRowName(row) : 0;
    }

    TQZ_RowSlots<kTagSlotBits> mSlots;
    uint64_t mNames[kRowCount];
};

// A call of its own, so that the packed look-up saves no registers for it.
__attribute__((noinline)) int32_t FindLongRow(const wchar_t* name, int32_t length)
{
    // Holds the rows that SPackedRows leaves out. The hash given here must be the one used for the
    // search below.
    static const TQZ_RowSlots<kTagSlotBits> slots(
        kRowCount, [](int32_t row) { return !IsPackedRow(row); },
        [](int32_t row) { return TagHash(kQZ_HTMLTagRows[row].name, QZ_TextLength(kQZ_HTMLTagRows[row].name)); });
    // Different names can share a hash, so NameEquals has the last word.
    return slots.Find(TagHash(name, length),
                      [name, length](int32_t row) { return NameEquals(kQZ_HTMLTagRows[row].name, name, length); });
}

} // namespace

// The caller strips an end tag's slash first. The result points into the constant table: it stays
// valid for the whole run and is not to be freed.
const SQZ_HTMLTagRow* QZ_FindTagRow(const wchar_t* name, int32_t length)
{
    // An empty name has to stop here. It would pack to 0, the very value that mNames holds for
    // long rows.
    if (length <= 0)
        return nullptr;
    // Stays -1 when PackName refuses the name, which then ends as null without touching an index.
    int32_t row = -1;
    uint64_t packed = 0;
    if (length > kPackedUnits) {
        row = FindLongRow(name, length);
    } else if (PackName(name, length, packed)) {
        static const SPackedRows rows;
        // The packed value holds the whole name, so equality is exact and no compare by units
        // follows. "TD" packs to 0x6474 and meets the same number in the row of "td".
        row = rows.mSlots.Find(PackedHash(packed), [packed](int32_t at) { return rows.mNames[at] == packed; });
    }
    return row >= 0 ? &kQZ_HTMLTagRows[row] : nullptr;
}
