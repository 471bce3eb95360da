// Tests of the style query's label strings: each text's string, plain or in capitals, whether kept or made again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_VQueryTexts.h"
#include "TestSupport.h"

// More texts than the table keeps, each asked for plain and in capitals twice: every answer is the text's,
// whether it was kept or made past the table's room, and a kept one is the same string each time.
TEST(QueryTexts, AnswersEachTextPlainAndInCapitalsWhetherKeptOrMadeAgain)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < 1500; ++i)
        texts.push_back(L"tag" + std::to_wstring(i));
    CQZ_VQueryTexts strings;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const std::wstring& text : texts) {
            std::wstring upper = text;
            for (wchar_t& c : upper)
                c = static_cast<wchar_t>(towupper(c));
            const CQZ_String plain = strings.Get(text.c_str());
            const CQZ_String capitals = strings.GetUpper(text.c_str());
            ASSERT_EQ(text, std::wstring(plain.GetText())) << QZ_TestNarrow(text.c_str());
            ASSERT_EQ(upper, std::wstring(capitals.GetText())) << QZ_TestNarrow(text.c_str());
        }
    }
    const wchar_t* first = texts.front().c_str();
    EXPECT_EQ(strings.Get(first).GetText(), strings.Get(first).GetText()) << "a kept text is one string";
    EXPECT_TRUE(strings.Get(nullptr).IsEmpty());
}
