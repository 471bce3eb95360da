// Character records: character sets, OEM characters, tabs, line breaks, paragraph ends and anchors.
#include <gtest/gtest.h>

#include "QZ_ConverterCharacterSets.h"
#include "RecordTestSupport.h"

namespace {

// Feeds records built by QZ_Rec, mixed with plain text, to the converter and compares the HTML
// bodies that come out. The first test looks at the character sets directly through
// QZ_CharacterOfSet. The others hand rows of a description, an input and an expected body to
// QZ_ExpectBodies. InSpan wraps the common case of one paragraph with one span, and rows with
// several paragraphs or links spell out their bodies.
std::wstring InSpan(const std::wstring& text)
{
    return kQZ_FirstParagraph + L"><span>" + text + L"</span>" + kQZ_BodyEnd;
}

// The style of a paragraph that follows a paragraph end, or of an empty one written by HNL.
// Document 60 goes without it.
const std::wstring kBaseMargins = L" style=\"margin-right: 0pt ; margin-left: 0pt ; \"";

} // namespace

TEST(ConverterCharacterSets, TablesAndKnownSets)
{
    // Both tables have one byte for each code from 0 to 0xFF, which is why larger codes are
    // refused for sets 850 and 9999 below.
    EXPECT_EQ(sizeof(kQZ_OEMCharacters), 256u);
    EXPECT_EQ(sizeof(kQZ_MacintoshCharacters), 256u);
    EXPECT_EQ(QZ_KnownCharacterSetCount(), 7);
    struct SEntry
    {
        uint32_t mSet;
        uint32_t mCode;
        uint32_t mCharacter;
    };
    // Sets 819, 8591, 8592 and 9998 give the code back unchanged in these rows, even 0x2014 for
    // 8591 and 9998, while 437, 850 and 9999 can turn it into another character.
    const SEntry entries[] = {
        {437, 0x07, 0xB7}, {437, 0x14, 0xB6}, {850, 0x15, 0xA7}, {850, 0x27, 0xB4}, {850, 0x41, 0x41},
        {850, 0x81, 0xFC}, {437, 0x9F, 0x83}, {850, 0xA9, 0x27}, {850, 0xE8, 0x4C}, {850, 0xFF, 0xFF},
        {9999, 0x07, 0x07}, {9999, 0x80, 0xC4}, {9999, 0xA0, 0x86}, {9999, 0xDA, 0x2F}, {9999, 0xFF, 0xCF},
        {819, 0xE9, 0xE9}, {8591, 0x2014, 0x2014}, {8592, 0x41, 0x41}, {9998, 0x2014, 0x2014},
    };
    for (const SEntry& entry : entries) {
        SCOPED_TRACE(testing::Message() << entry.mSet << "/" << std::hex << entry.mCode);
        // Starting from 0, which no row expects, shows a call that reports success without setting
        // the character.
        uint32_t character = 0;
        EXPECT_TRUE(QZ_CharacterOfSet(entry.mSet, entry.mCode, character));
        EXPECT_EQ(character, entry.mCharacter);
    }
    uint32_t character = 0;
    EXPECT_FALSE(QZ_CharacterOfSet(1252, 0x41, character));
    EXPECT_FALSE(QZ_CharacterOfSet(850, 0x100, character));
    EXPECT_FALSE(QZ_CharacterOfSet(9999, 0x100, character));
}

TEST(ConverterCharacterRecords, CharactersTabsAndLineEnds)
{
    // XCS takes a decimal set and a hexadecimal code, and the character after it is a fallback.
    // With 850 and 81 the code becomes 0xFC, written as 252, and the "x" of "xab" is dropped. If
    // the set or code is not known, the record writes nothing and the "x" stays. A UCS or HEX
    // record can be the fallback too, and HEX then loses only its first code: 41 goes, 42 and 43
    // come out as 66 and 67. UCS codes count from the upper half of the table, so 04 is read at
    // 0x84.
    QZ_ExpectBodies({
        {"XCS 850 gives the OEM character and drops the fallback", QZ_Rec("XCS", {"850", "81"}) + "xab",
         InSpan(L"&#252;ab")},
        {"XCS 1252 is unknown: the fallback stays", QZ_Rec("XCS", {"1252", "e9"}) + "xab", InSpan(L"xab")},
        {"XCS 9998 gives the code itself", QZ_Rec("XCS", {"9998", "2014"}) + "-ab", InSpan(L"&#8212;ab")},
        {"XCS 9999 goes through the Macintosh table", QZ_Rec("XCS", {"9999", "80"}) + "Aa", InSpan(L"&#196;a")},
        {"XCS 437 above 0xFF acts as an unknown set", QZ_Rec("XCS", {"437", "100"}) + "xab", InSpan(L"xab")},
        {"XCS 9999 above 0xFF acts as an unknown set", QZ_Rec("XCS", {"9999", "1ff"}) + "xab", InSpan(L"xab")},
        {"UCS takes the upper half of the OEM table", QZ_Rec("UCS", {"04", "14"}), InSpan(L"&#228;&#246;")},
        {"UCS skips codes above 0xFF", QZ_Rec("UCS", {"104", "14"}), InSpan(L"&#246;")},
        {"a fallback UCS after XCS is dropped", QZ_Rec("XCS", {"850", "81"}) + QZ_Rec("UCS", {"01"}) + "b",
         InSpan(L"&#252;b")},
        {"HEX after XCS loses its first code", QZ_Rec("XCS", {"819", "e9"}) + QZ_Rec("HEX", {"41", "42", "43"}),
         InSpan(L"&#233;&#66;&#67;")},
        {"TAB 1 writes nothing, TAB and DTB a tab",
         "a" + QZ_Rec("TAB", {"1"}) + "b" + QZ_Rec("TAB") + QZ_Rec("TAB", {"11"}) + QZ_Rec("DTB"),
         InSpan(L"ab&#9;&#9;&#9;")},
        {"NLN then HNL: one br and the paragraph goes on; the second HNL ends it",
         "a" + QZ_Rec("NLN") + QZ_Rec("HNL") + "b" + QZ_Rec("HNL") + "c",
         kQZ_FirstParagraph + L"><span>a<br>b</span></p>" + kQZ_NextParagraph + kBaseMargins + L"><span>c</span>" +
             kQZ_BodyEnd},
        {"HNL with no paragraph open writes an empty one", QZ_Rec("HNL"),
         kQZ_FirstParagraph + kBaseMargins + L">" + kQZ_BodyEnd},
        {"HNL with the field 1 changes nothing", "a" + QZ_Rec("HNL", {"1"}) + "b", InSpan(L"ab")},
        {"document 60 keeps the margins at a paragraph end", QZ_Rec("DID", {"60"}) + "a" + QZ_Rec("HNL") + "b",
         kQZ_FirstParagraph + L"><span>a</span></p>" + kQZ_NextParagraph + L"><span>b</span>" + kQZ_BodyEnd},
    });
}

TEST(ConverterCharacterRecords, LinksAndAnchorsAreEscaped)
{
    const std::wstring p = kQZ_FirstParagraph + L">";
    // The first XRF field picks the kind: 0 writes a link, 1 an anchor, and 2 nothing. The third
    // is the target or name, the fourth the link's text, which may itself hold records. A name
    // such as sec2 or _foot* goes without quotes, while spaces and quotation marks call for both
    // quoting and escaping. An open span is closed before the anchor.
    QZ_ExpectBodies({
        {"a link and a named anchor",
         QZ_Rec("XRF", {"0", "1", "sec2", "See <2>"}) + QZ_Rec("XRF", {"1", "1", "sec2"}),
         p + L"<a href=\"#sec2\">See &lt;2&gt;</a><a name=sec2></a>" + kQZ_BodyEnd},
        {"a name of other characters is quoted and escaped", QZ_Rec("XRF", {"1", "0", "a \"b\" & c"}),
         p + L"<a name=\"a &quot;b&quot; &amp; c\"></a>" + kQZ_BodyEnd},
        {"link text above 255 becomes a reference",
         QZ_Rec("XRF", {"0", "0", "x", "a" + QZ_Rec("XCS", {"9998", "2014"})}),
         p + L"<a href=\"#x\">a&#8212;</a>" + kQZ_BodyEnd},
        {"an anchor closes a link left open", "t" + QZ_Rec("XRF", {"1", "0", "_foot*"}),
         p + L"<span>t</span><a name=_foot*></a>" + kQZ_BodyEnd},
        {"other kinds write nothing", "t" + QZ_Rec("XRF", {"2", "0", "x", "y"}), InSpan(L"t")},
    });
}
