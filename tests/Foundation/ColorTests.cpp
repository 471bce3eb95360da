// Tests of the colour value and the named-colour table with its system colours.
#include <gtest/gtest.h>

#include <memory>

#include "QP_Windows.h"
#include "QZ_Color.h"
#include "QZ_NamedColors.h"
#include "QZ_StringArray.h"
#include "TestSupport.h"

namespace {

// Checks a colour kept as three fractions, and a table that finds such colours by name whatever
// the case. Expected colours are packed by Rgb with red in the low byte, the layout ToColorRef
// returns. Some tests use the table behind QZ_GetNamedColors, which outlives each test, so the one
// that redefines a colour there must refresh it afterwards. Others build a table of their own
// around CountedSystemColor and watch gSystemReads to learn when system colours are read. That
// counter is shared too, so those tests set it to zero first.
uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<uint32_t>(red | (green << 8) | (blue << 16));
}

// Stands for Windows: counts its reads and answers each index with a red of the index plus one.
int gSystemReads = 0;

// Adding one keeps index 0 apart from black: it answers a red of 1, and only index -1 gives 0.
CQZ_Color CountedSystemColor(int index)
{
    ++gSystemReads;
    return CQZ_Color::ConstructFromBytes(index + 1, 0, 0);
}

} // namespace

TEST(Color, EveryByteSurvivesTheTripThroughFractions)
{
    // Red and green run through all 256 bytes in opposite directions. ToColorRef truncates, so a
    // fraction stored slightly too low would come back one less than the byte it was made from.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        CQZ_Color color = CQZ_Color::ConstructFromBytes(byte, 255 - byte, byte / 2);
        EXPECT_EQ(Rgb(byte, 255 - byte, byte / 2), color.ToColorRef());
    }
}

TEST(Color, ColorRefTruncatesEachComponentTimes255)
{
    // 0.5 times 255 is 127.5, which truncates to 127; rounding would give 128.
    EXPECT_EQ(Rgb(255, 127, 0), CQZ_Color::ConstructRaw(1.0f, 0.5f, 0.0f).ToColorRef());
    CQZ_Color inverted = CQZ_Color::ConstructRaw(1.0f, 0.5f, 0.25f);
    inverted.Invert();
    // Each component becomes one minus itself. These fractions are exact in binary, so an exact
    // comparison holds.
    EXPECT_TRUE(inverted.Equals(CQZ_Color::ConstructRaw(0.0f, 0.5f, 0.75f)));
}

TEST(Color, EqualityCoversAllComponentsAndAbsentColours)
{
    CQZ_Color empty;
    CQZ_Color red = CQZ_Color::ConstructFromBytes(255, 0, 0);
    EXPECT_TRUE(empty.Equals(CQZ_Color::ConstructRaw(0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(red.Equals(empty));
    // Only blue differs, and by a single step, so a comparison that stopped at red or green would
    // fail here.
    EXPECT_FALSE(red.Equals(CQZ_Color::ConstructFromBytes(255, 0, 1)));
    // Two absent colours count as equal, while an absent one differs from any present one, on
    // whichever side the null stands.
    EXPECT_TRUE(QZ_ColorsEqual(nullptr, nullptr));
    EXPECT_FALSE(QZ_ColorsEqual(&red, nullptr));
    EXPECT_FALSE(QZ_ColorsEqual(nullptr, &red));
    CQZ_Color copy = CQZ_Color::ConstructCopy(red);
    EXPECT_TRUE(QZ_ColorsEqual(&red, &copy));
}

TEST(Color, SetFromCopiesOrClearsAndCloneIsIndependent)
{
    CQZ_Color color = CQZ_Color::ConstructFromBytes(1, 2, 3);
    // Clone returns a new object that the caller must delete.
    std::unique_ptr<CQZ_Color> clone(color.Clone());
    // Assigning a colour to itself must leave its components as they were.
    color.Assign(color);
    EXPECT_TRUE(clone->Equals(color));
    // Null clears the colour to the default black instead of leaving the old value.
    color.SetFrom(nullptr);
    EXPECT_TRUE(color.Equals(CQZ_Color()));
    EXPECT_FALSE(clone->Equals(color));
    color.SetFrom(clone.get());
    EXPECT_TRUE(clone->Equals(color));
}

TEST(NamedColors, NamesAreTheKeywordsThenTheSystemColoursInOrder)
{
    CQZ_StringArray names;
    QZ_GetColorNames(names);
    // 141 keywords at indices 0 to 140, then 25 system colours at 141 to 165.
    ASSERT_EQ(166, names.GetSize());
    ASSERT_EQ(kQZ_ColorKeywordCount + kQZ_SystemColorCount, names.GetSize());
    EXPECT_EQ(names[0], L"aliceblue");
    EXPECT_EQ(names[140], L"yellowgreen");
    EXPECT_EQ(names[141], L"3DDarkShadow");
    EXPECT_EQ(names[165], L"WindowText");
    for (int32_t i = 0; i < names.GetSize(); ++i) {
        if (names[i] == L"lightgrey") {
            EXPECT_EQ(names[i + 1], L"lightgray");
        }
        EXPECT_NE(nullptr, QZ_LookupNamedColor(names[i])) << QZ_TestNarrow(names[i]);
    }
    for (int32_t i = 1; i < kQZ_ColorKeywordCount; ++i) {
        // lightgray directly follows lightgrey although it sorts before it, so this one pair is
        // left out. Elsewhere the strict comparison also rules out duplicates that differ only in
        // case.
        if (names[i] != L"lightgray") {
            EXPECT_LT(names[i - 1].CompareNoCase(names[i]), 0) << QZ_TestNarrow(names[i]);
        }
    }
}

TEST(NamedColors, KeywordsHaveTheirStandardValues)
{
    struct Case
    {
        const wchar_t* mName;
        // A red of -1 marks a name the table must not know. Thus grey and darkgrey are absent even
        // though lightgrey is present.
        int mRed, mGreen, mBlue;
    };
    const Case cases[] = {
        {L"aliceblue", 240, 248, 255}, {L"AliceBlue", 240, 248, 255}, {L"ALICEBLUE", 240, 248, 255},
        {L"black", 0, 0, 0},           {L"white", 255, 255, 255},     {L"gray", 128, 128, 128},
        {L"green", 0, 128, 0},         {L"lime", 0, 255, 0},          {L"maroon", 128, 0, 0},
        {L"purple", 128, 0, 128},      {L"crimson", 220, 20, 60},     {L"lightgrey", 211, 211, 211},
        {L"lightgray", 211, 211, 211}, {L"darkslategray", 47, 79, 79}, {L"rebeccapurple", -1, 0, 0},
        {L"grey", -1, 0, 0},           {L"darkgrey", -1, 0, 0},       {L"", -1, 0, 0},
        {L"yellowgreen", 154, 205, 50}, {L"Scrollbar", 224, 224, 224}, {L"scrollbar", 224, 224, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        const CQZ_Color* color = QZ_LookupNamedColor(c.mName);
        if (c.mRed < 0) {
            EXPECT_EQ(nullptr, color);
            continue;
        }
        ASSERT_NE(nullptr, color);
        EXPECT_EQ(Rgb(c.mRed, c.mGreen, c.mBlue), color->ToColorRef());
    }
    EXPECT_EQ(nullptr, QZ_LookupNamedColor(nullptr));
    EXPECT_EQ(nullptr, QZ_NewColorByName(L"grey"));
    // Equal pointers show that both calls reach the same entry and that neither hands out a copy.
    EXPECT_EQ(QZ_LookupNamedColor(L"AliceBlue"), QZ_FindNamedColor(L"aliceblue"));
}

TEST(NamedColors, SystemColoursComeFromWindowsUnderTheirOwnNames)
{
    struct Case
    {
        const wchar_t* mName;
        int mIndex;
    };
    const Case cases[] = {
        {L"3dface", COLOR_BTNFACE}, {L"Window", COLOR_WINDOW}, {L"WINDOWTEXT", COLOR_WINDOWTEXT},
        {L"Highlight", COLOR_HIGHLIGHT}, {L"TooltipBackground", COLOR_INFOBK}, {L"Desktop", COLOR_BACKGROUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        const CQZ_Color* color = QZ_LookupNamedColor(c.mName);
        ASSERT_NE(nullptr, color);
        // Compared with the live Windows value, so the test holds under any colour scheme.
        EXPECT_EQ(static_cast<uint32_t>(GetSysColor(c.mIndex)), color->ToColorRef());
    }
}

TEST(NamedColors, RefreshUpdatesHeldPointersButNotCopies)
{
    CQZ_Color* window = QZ_LookupNamedColor(L"Window");
    ASSERT_NE(nullptr, window);
    CQZ_NamedColors& table = QZ_GetNamedColors();
    // This changes the table shared by the whole program; the refresh below puts the Windows value
    // back for later tests.
    table.Define(L"WINDOW", CQZ_Color::ConstructFromBytes(1, 2, 3));
    EXPECT_EQ(Rgb(1, 2, 3), window->ToColorRef());
    // Taken between the redefinition and the refresh, so it must go on holding 1, 2, 3.
    std::unique_ptr<CQZ_Color> copy(QZ_NewColorByName(L"window"));

    QZ_RefreshSystemColors();

    EXPECT_EQ(static_cast<uint32_t>(GetSysColor(COLOR_WINDOW)), window->ToColorRef());
    EXPECT_EQ(Rgb(1, 2, 3), copy->ToColorRef());
    CQZ_StringArray names;
    QZ_GetColorNames(names);
    // Defining WINDOW changed the existing entry: no name was added, and the spelling Window stays
    // at its place.
    EXPECT_EQ(166, names.GetSize());
    EXPECT_EQ(names[163], L"Window");
}

TEST(NamedColors, SystemColoursAreReadAllAtOnceWhenOneIsFirstAskedFor)
{
    gSystemReads = 0;
    CQZ_NamedColors table(CountedSystemColor);
    table.DefineKeywords();
    table.DefineSystemColors();
    CQZ_StringArray names;
    table.AppendNames(names);
    EXPECT_EQ(kQZ_ColorKeywordCount + kQZ_SystemColorCount, names.GetSize());
    // The last two names are not found, and a failed lookup must not set off the reading either.
    for (const wchar_t* keyword : {L"red", L"AliceBlue", L"grey", L""})
        table.Lookup(keyword);
    table.RefreshSystemColors();
    EXPECT_EQ(0, gSystemReads) << "keywords, names and a refresh read no system colour";

    const CQZ_Color* window = table.Lookup(L"WINDOW");
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(Rgb(COLOR_WINDOW + 1, 0, 0), window->ToColorRef());
    // Asking for one system colour reads the whole set; the lookups after it add nothing to the
    // count.
    EXPECT_EQ(kQZ_SystemColorCount, gSystemReads);
    EXPECT_EQ(Rgb(COLOR_BTNFACE + 1, 0, 0), table.Lookup(L"3dface")->ToColorRef());
    // COLOR_SCROLLBAR is index 0 and would give a red of 1, so black shows that this name does not
    // use that index.
    EXPECT_EQ(Rgb(0, 0, 0), table.Lookup(L"scrollbar")->ToColorRef());
    EXPECT_EQ(kQZ_SystemColorCount, gSystemReads);

    table.RefreshSystemColors();
    // Once the colours have been read, a refresh reads them all again at once, without waiting for
    // a lookup.
    EXPECT_EQ(2 * kQZ_SystemColorCount, gSystemReads);
}

TEST(NamedColors, ASystemColourRedefinedBeforeAnyLookupKeepsItsDefinition)
{
    gSystemReads = 0;
    CQZ_NamedColors table(CountedSystemColor);
    table.DefineSystemColors();
    table.Define(L"highlight", CQZ_Color::ConstructFromBytes(1, 2, 3));
    // The first lookup fills in the system colours late, and that must not overwrite a definition
    // made earlier.
    EXPECT_EQ(Rgb(1, 2, 3), table.Lookup(L"Highlight")->ToColorRef());
    EXPECT_EQ(Rgb(COLOR_HIGHLIGHTTEXT + 1, 0, 0), table.Lookup(L"HighlightedText")->ToColorRef());
    EXPECT_EQ(kQZ_SystemColorCount, gSystemReads);
}

TEST(NamedColors, NewNamesKeepTheirCaseAndLaterDefinitionsChangeInPlace)
{
    CQZ_NamedColors table;
    table.Define(L"Brand", CQZ_Color::ConstructFromBytes(10, 20, 30));
    CQZ_Color* brand = table.Lookup(L"bRAND");
    ASSERT_NE(nullptr, brand);
    table.Define(L"BRAND", CQZ_Color::ConstructFromBytes(40, 50, 60));
    // The same pointer after a second Define: code that holds an entry sees the new value.
    EXPECT_EQ(brand, table.Lookup(L"brand"));
    EXPECT_EQ(Rgb(40, 50, 60), brand->ToColorRef());
    CQZ_StringArray names;
    table.AppendNames(names);
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(names[0], L"Brand");
}
