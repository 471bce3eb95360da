// Tests of the entity and symbol tables: the built-in rows, lookup, the HTML form of characters, picker rows.
#include <gtest/gtest.h>

#include <string>

#include "QP_APIShim.h"
#include "QZ_CharToPointerMap.h"
#include "QZ_DRowList.h"
#include "QZ_EntityTable.h"
#include "QZ_ExportContext.h"
#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "QZ_SymbolTable.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Makes a new context for each call, so a high surrogate held back by one call can't leak into the
// next. The result is whatever WriteChar sent to that context.
CQZ_String WrittenForm(wchar_t c, bool keepMarkup = false, bool plainMarkup = false)
{
    CQZ_TestExportContext context;
    context.SetPlainMarkup(plainMarkup);
    QZ_GetEntityTable()->WriteChar(c, context, keepMarkup);
    return context.GetText();
}

CQZ_String Numeric(int32_t code)
{
    CQZ_String text;
    text.Format(L"&#%d;", code);
    return text;
}

} // namespace

TEST(EntityTableRows, HoldTheBuiltInRowsByKind)
{
    ASSERT_EQ(124, kQZ_EntityRowCount);
    // Three counters, so a row's kind must be 0, 1 or 2. The tallies below add up to the whole
    // table: 65 + 35 + 24 = 124.
    int32_t perKind[3] = {};
    for (int32_t i = 0; i < kQZ_EntityRowCount; ++i)
        ++perKind[kQZ_EntityRows[i].mKind];
    EXPECT_EQ(65, perKind[0]);
    EXPECT_EQ(35, perKind[1]);
    EXPECT_EQ(24, perKind[2]);
    EXPECT_EQ(124, QZ_GetEntityTable()->GetEntryCount());
    // Two calls must give the same pointer, which makes the table one shared object and not a copy
    // per call.
    EXPECT_EQ(QZ_GetEntityTable(), QZ_GetEntityTable());
}

TEST(EntityTableLookup, NamesAndNumericReferences)
{
    struct Case {
        const wchar_t* name;
        int32_t expected;
    };
    // Names match by exact case: "Eacute" is 201 and "eacute" 233, while "AMP" finds nothing.
    // After "#" a space is skipped and at most five digits are read, so "#1234567" becomes 12345.
    // The range is tested on those digits, which is why "#99999" fails although it has only five.
    const Case cases[] = {
        {L"amp", 38},
        {L"AMP", -1},
        {L"eacute", 233},
        {L"Eacute", 201},
        {L"yuml", 255},
        {L"en dash", 150},
        {L"bogus", -1},
        {L"", -1},
        {L"#160", 160},
        {L"#65", 65},
        {L"# 65", 65},
        {L"#1234567", 12345},
        {L"#65535", 65535},
        // Only 1 to 0xFFFF name a character; the rest are unknown entities.
        {L"#0", -1},
        {L"#", -1},
        {L"#x41", -1},
        {L"#-5", -1},
        {L"#65536", -1},
        {L"#99999", -1},
        // A digit's low byte under a wide character must not make a number.
        {L"#\u0136\u0135", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        EXPECT_EQ(c.expected, QZ_GetEntityTable()->LookupEntity(c.name));
    }
}

TEST(EntityTableWriteChar, WritesEachCharacterInItsHTMLForm)
{
    struct Case {
        const char* name;
        wchar_t c;
        bool keepMarkup;
        // A string object and not a literal pointer, because some expected texts are built from a
        // single character code.
        CQZ_String expected;
    };
    // With keepMarkup the characters < and > pass through as they are. Codes 233 and 255 are
    // written by name, but 160, 208 and 215 by number, so being in the table does not by itself
    // mean a named form. U+201C and raw 147 end in the same reference, and 128 and 129 pass
    // unchanged although 8364, which has no row, is written by number.
    const Case cases[] = {
        {"less-than", L'<', false, L"&lt;"},
        {"less-than kept", L'<', true, L"<"},
        {"ampersand", L'&', false, L"&amp;"},
        {"quote", L'"', false, L"&quot;"},
        {"greater-than kept", L'>', true, L">"},
        {"plain letter", L'a', false, L"a"},
        {"control character", 7, false, CQZ_String(wchar_t(7), 1)},
        {"e acute by name", 233, false, L"&eacute;"},
        {"y umlaut by name", 255, false, L"&yuml;"},
        {"no-break space numeric", 160, false, L"&#160;"},
        {"times numeric", 215, false, L"&#215;"},
        {"ETH numeric", 208, false, L"&#208;"},
        {"left double quote U+201C", 0x201C, false, L"&#147;"},
        {"raw 147", 147, false, L"&#147;"},
        {"en dash U+2013", 0x2013, false, L"&#150;"},
        {"euro outside the table", 8364, false, L"&#8364;"},
        {"129 unchanged", 129, false, CQZ_String(wchar_t(129), 1)},
        {"128 unchanged", 128, false, CQZ_String(wchar_t(128), 1)},
        {"slash without plain markup", L'/', false, L"/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, WrittenForm(c.c, c.keepMarkup));
    }
}

TEST(EntityTableWriteChar, PlainMarkupWritesStarAndSlashNumeric)
{
    CQZ_TestExportContext context;
    context.SetPlainMarkup(true);
    // All the characters go through one context, and only / (47) and * (42) change; the letters
    // between them stay plain.
    for (const wchar_t* p = L"a/b*"; *p; ++p)
        QZ_GetEntityTable()->WriteChar(*p, context, false);
    EXPECT_EQ(context.GetText(), L"a&#47;b&#42;");
}

// A high surrogate waits for its low half: the pair is one reference, and a lone high half is written by number before
// whatever character follows it, a plain one included.
TEST(EntityTableWriteChar, SurrogatePairsMakeOneReferenceAndALoneHighHalfItsOwn)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        CQZ_String expected;
    };
    // The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = 128512, and D83D alone is 55357. The
    // first literal is split before "b" because b is a hex digit and would otherwise be read as
    // part of the escape.
    const Case cases[] = {
        {"pair", L"a\xD83D\xDE00" L"b", L"a&#128512;b"},
        {"lone high before a letter", L"\xD83Dx", L"&#55357;x"},
        {"lone high before a quote", L"\xD83D\"", L"&#55357;&quot;"},
        {"lone high before a high half", L"\xD83D\xD83D\xDE00", L"&#55357;&#128512;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One context per text: the high half has to be remembered from one WriteChar call to the
        // next, and must not pass from one case to another.
        CQZ_TestExportContext context;
        for (const wchar_t* p = c.text; *p; ++p)
            QZ_GetEntityTable()->WriteChar(*p, context, false);
        EXPECT_EQ(c.expected, context.GetText());
    }
}

TEST(EntityTableWriteChar, WindowsCodePageCharactersAndTheirUnicodeFormsAreWrittenByCode)
{
    // Starts at 130 because 128 and 129 are written unchanged.
    for (int32_t code = 130; code <= 159; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Numeric(code), WrittenForm(static_cast<wchar_t>(code)));
    }
    for (int32_t i = 0; i < kQZ_EntityRowCount; ++i) {
        const QZ_EntityRow& row = kQZ_EntityRows[i];
        // A replacement of 0 means the row has no separate Unicode form to try. The other rows
        // must lead back to their own code, as 0x2013 does to 150.
        if (row.mKind != CQZ_EntityTable_S_Entry::kWindowsChar || row.mReplacement == 0)
            continue;
        SCOPED_TRACE(QZ_TestNarrow(row.mName));
        EXPECT_EQ(Numeric(row.mCode), WrittenForm(static_cast<wchar_t>(row.mReplacement)));
    }
}

TEST(EntityTableMapWindowsChar, MapsCodePageCharactersOnlyOnTheWideInterface)
{
    struct Case {
        wchar_t c;
        wchar_t wide;
    };
    // On the wide interface 150 becomes 8211, which is U+2013. Codes 131, 141 and 159 stay as they
    // are even there, so lying between 130 and 159 is not enough to be mapped.
    const Case cases[] = {{130, 8218}, {150, 8211}, {153, 8482}, {131, 131}, {159, 159}, {141, 141}, {129, 129},
                          {160, 160}, {L'a', L'a'}};
    const CQZ_EntityTable* table = QZ_GetEntityTable();
    // The interface choice outlives this test, so it is kept here and put back at the end. The
    // checks in between are EXPECT and not ASSERT, so a failure still reaches the line that
    // restores it.
    const bool wasWide = QP_IsWideAPI();
    for (bool wide : {true, false}) {
        QP_SetWideAPI(wide);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.c) << (wide ? " wide" : " narrow"));
            EXPECT_EQ(wide ? c.wide : c.c, table->MapWindowsChar(c.c));
        }
    }
    QP_SetWideAPI(true);
    CQZ_String mapped(L"x");
    table->MapWindowsText(L"a", mapped);
    EXPECT_EQ(mapped, L"“a”");
    // Null text empties the target; the result of the call before must not remain in it.
    table->MapWindowsText(nullptr, mapped);
    EXPECT_TRUE(mapped.IsEmpty());
    QP_SetWideAPI(wasWide);
}

TEST(EntityTableEscapeChar, AppendsTheSameFormsWithoutThePlainMarkupRule)
{
    CQZ_TestExportContext context;
    // Plain markup is switched on to show that EscapeChar ignores it: the slash below stays a
    // slash, where WriteChar would give &#47;.
    context.SetPlainMarkup(true);
    // Starts with a character that must survive, since EscapeChar appends to the string and does
    // not replace it.
    CQZ_String out(L">");
    const CQZ_EntityTable* table = QZ_GetEntityTable();
    for (wchar_t c : {L'/', L'<', wchar_t(233), wchar_t(0x2014)})
        table->EscapeChar(c, context, out, false);
    EXPECT_EQ(out, L">/&lt;&eacute;&#151;");
    // The escaped text went only to the string; the context received none of it.
    EXPECT_TRUE(context.GetText().IsEmpty());
}

TEST(EntityTableFillList, MakesOneCharacterRowPerEntity)
{
    CQZ_DRowList rows;
    QZ_GetEntityTable()->FillList(rows);
    ASSERT_EQ(124, rows.GetSize());
    const CQZ_DRow_S_Entity* eacute = nullptr;
    for (int32_t i = 0; i < rows.GetSize(); ++i) {
        // The cast is unchecked and relies on FillList putting only entity rows in the list.
        auto* row = static_cast<const CQZ_DRow_S_Entity*>(rows.GetAt(i));
        if (row->mName == L"eacute")
            eacute = row;
    }
    // Must be ASSERT: the lines below read through the pointer.
    ASSERT_NE(nullptr, eacute);
    EXPECT_EQ(eacute->mCharacter, L"\u00E9");
    EXPECT_TRUE(eacute->mSpare.IsEmpty());
    // The code is stored with its "#", the form that LookupEntity also takes as a numeric
    // reference.
    EXPECT_EQ(eacute->mCode, L"#233");
}

TEST(EntityTableICF, CharactersGoToTheIntermediateFileAsBytesOrCharacterSetRecords)
{
    struct Case {
        const char* name;
        wchar_t c;
        std::string bytes;
    };
    // Plain characters go out as single bytes, and < is not turned into an entity here. The code
    // 233 gives two records, both with the hex digits e9; the characters above one byte give one
    // record followed by a question mark. U+20E9 has the low byte E9, so cutting it to eight bits
    // would wrongly give the e acute bytes. The literals are split after \x1F so that the digits
    // that follow don't join the escape.
    const Case cases[] = {
        {"letter", L'a', "a"},
        {"mark-up character", L'<', "<"},
        {"e acute", 233, "\x1B\x1DXCS819\x1F" "e9\x1F\x1E\x1B\x1DUCSe9\x1F\x1E"},
        {"en dash carries its code in set 9998", 0x2013, "\x1B\x1DXCS9998\x1F" "2013\x1F\x1E?"},
        {"U+20E9 is not cut to e acute", 0x20E9, "\x1B\x1DXCS9998\x1F" "20e9\x1F\x1E?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_ICFExportContext context(nullptr);
        // This call comes before OpenWriter, so the context has nowhere to write and the call must
        // simply do nothing.
        QZ_WriteCharToICF(c.c, context, false);
        EXPECT_EQ(0, stream.GetByteLength());
        context.OpenWriter(stream);
        QZ_WriteCharToICF(c.c, context, true);
        // Depth 0 means that every record opened for the character was closed again.
        EXPECT_EQ(0, context.GetWriter()->GetDepth());
        const char* written = reinterpret_cast<const char*>(stream.GetMemoryBuffer());
        // The length comes from the stream, so the comparison does not depend on a terminating
        // zero in the buffer.
        EXPECT_EQ(c.bytes, std::string(written, written + stream.GetByteLength()));
    }
}

TEST(SymbolTable, LooksUpGlyphsByExactName)
{
    const CQZ_SymbolTable_S_Entry* square = QZ_LookupSymbol(L"square");
    ASSERT_NE(nullptr, square);
    EXPECT_EQ(168, square->mCode);
    EXPECT_EQ(square->GetFontName(), L"Wingdings");
    const CQZ_SymbolTable_S_Entry* heart = QZ_LookupSymbol(L"heart");
    ASSERT_NE(nullptr, heart);
    EXPECT_EQ(169, heart->mCode);
    EXPECT_EQ(heart->GetFontName(), L"Symbol");
    // The case must match as well: "Square" is not "square".
    EXPECT_EQ(nullptr, QZ_LookupSymbol(L"Square"));
    EXPECT_EQ(nullptr, QZ_LookupSymbol(L""));
    EXPECT_EQ(12, QZ_GetSymbolTable()->GetEntryCount());
    // An entry with no known font gives an empty face name, not one of the two faces checked
    // above.
    EXPECT_TRUE(CQZ_SymbolTable_S_Entry(1, 3, L"x").GetFontName().IsEmpty());
}

TEST(SymbolTable, FillsOneRowPerGlyphWithItsFontFace)
{
    CQZ_DRowList rows;
    QZ_GetSymbolTable()->FillList(rows);
    ASSERT_EQ(12, rows.GetSize());
    for (int32_t i = 0; i < rows.GetSize(); ++i) {
        auto* row = static_cast<const CQZ_DRow_S_Symbol*>(rows.GetAt(i));
        SCOPED_TRACE(QZ_TestNarrow(row->mName));
        // Looks the entry up again by the row's name, so that the row is checked against the table
        // and not against a second list kept in the test.
        const CQZ_SymbolTable_S_Entry* entry = QZ_LookupSymbol(row->mName);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(row->mCharacter, CQZ_String(static_cast<wchar_t>(entry->mCode), 1));
        EXPECT_EQ(row->mFontFace, entry->GetFontName());
    }
}

TEST(CharToPointerMap, KeepsKeysThatShareABucketApartAndReplacesValues)
{
    CQZ_CharToPointerMap map;
    void* value = nullptr;
    // Code 0 is looked up before anything is stored: an empty map must not take it for a present
    // key.
    EXPECT_FALSE(map.Lookup(0, value));
    // Only the addresses matter; they serve as 40 different pointer values.
    int slots[40] = {};
    // Codes 17 apart share a bucket; 40 keys take several node blocks.
    for (int32_t i = 0; i < 40; ++i)
        map.SetAt(static_cast<uint16_t>(i * 17), &slots[i]);
    // Code 17 was already set with i = 1, so this replaces its value and the count stays 40.
    map.SetAt(17, &slots[39]);
    EXPECT_EQ(40, map.GetCount());
    for (int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(map.Lookup(static_cast<uint16_t>(i * 17), value));
        EXPECT_EQ(i == 1 ? &slots[39] : &slots[i], value);
    }
    EXPECT_FALSE(map.Lookup(18, value));
    // 65535 is 17 * 3855, so it falls in the crowded bucket, and the search has to pass all 40
    // keys there without a match. Code 18 above belongs to another bucket.
    EXPECT_FALSE(map.Lookup(0xFFFF, value));
}
