// Tests of the narrow string: the C library's conversion and the low-byte form.
#include <gtest/gtest.h>

#include <string>

#include "QZ_NarrowString.h"
#include "QZ_String.h"

// Checks that plain conversion is all or nothing, so one unit above 255 empties the whole text,
// while the truncating form cuts 0x0416 down to 0x16, and that null gives empty text either way.
TEST(NarrowString, ConvertsUnitsUpTo255AndGivesEmptyTextForAnyOther)
{
    struct Case
    {
        const wchar_t* wide;
        std::string narrow;
    } cases[] = {
        {L"plain", "plain"},
        {L"caf\u00E9 \u00FF", "caf\xE9 \xFF"},
        {L"a\u0416b", ""},
        {L"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        CQZ_NarrowString narrow(c.wide);
        EXPECT_EQ(c.narrow, narrow.GetText());
        EXPECT_EQ(static_cast<int32_t>(c.narrow.size()), narrow.GetLength());
    }
}

TEST(NarrowString, TruncatedFormKeepsTheLowByteOfEachUnit)
{
    CQZ_NarrowString narrow = CQZ_NarrowString::ConstructTruncated(L"a\u0416b\u00E9");
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x16
    // would run on into the b.
    EXPECT_EQ(std::string("a\x16" "b\xE9"), narrow.GetText());

    narrow.Assign(CQZ_String(L"again"));
    EXPECT_STREQ("again", narrow.GetText());
    narrow.AssignTruncated(nullptr);
    EXPECT_STREQ("", narrow.GetText());
}

TEST(NarrowString, MovesItsTextWithoutCopying)
{
    CQZ_NarrowString first(L"moved");
    // Taken before the move, so that the same address afterwards shows the buffer itself changed
    // hands.
    const char* text = first.GetText();
    CQZ_NarrowString second(std::move(first));
    EXPECT_EQ(text, second.GetText());
    EXPECT_STREQ("", first.GetText());
}
