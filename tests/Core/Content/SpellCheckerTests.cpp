// Tests of the spelling checker's word rules and of the misspelling list.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_Misspelling.h"
#include "QZ_MisspellingList.h"
#include "QZ_SpellChecker.h"
#include "QZ_SpellingSession.h"

namespace {

// Answers one engine result with one replacement for every word.
class CQZ_FixedSpellEngine : public CQZ_SpellEngineAnswer
{
public:
    int32_t CheckWord(const CQZ_String&, CQZ_String& replacement) override
    {
        replacement = mReplacement;
        return mResult;
    }

    int32_t mResult = 0;
    CQZ_String mReplacement;
};

class SpellCheckerTest : public ::testing::Test
{
protected:
    SpellCheckerTest() : mSession(&mChecker, nullptr)
    {
        mChecker.SetEngineAnswer(&mEngine);
        mChecker.GetOptions().SetByte(2, CQZ_SpellOptions::kReportDoubledWords);
    }

    int32_t Check(const wchar_t* word, const wchar_t* previous = L"")
    {
        mSession.Reset();
        mSession.SetWord(word, 3, 3 + static_cast<int32_t>(wcslen(word)) - 1);
        mSession.SetPreviousWord(previous);
        std::unique_ptr<CQZ_Misspelling> misspelling(mChecker.CheckWord(mSession));
        return misspelling ? misspelling->GetFirstResultCode() : 0;
    }

    CQZ_FixedSpellEngine mEngine;
    CQZ_SpellChecker mChecker;
    CQZ_SpellingSession mSession;
};

} // namespace

TEST_F(SpellCheckerTest, EngineResultsMapToResultCodes)
{
    struct Case
    {
        int32_t engine;
        const wchar_t* replacement;
        int32_t code;
    };
    const Case cases[] = {
        {0, L"", 0}, {1, L"", 1}, {2, L"word", 2}, {2, L"wrod", 0}, {4, L"word", 3},
        {4, L"wrod", 0}, {8, L"", 4}, {16, L"", 5}, {32, L"", 6}, {64, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        mEngine.mResult = c.engine;
        mEngine.mReplacement = c.replacement;
        EXPECT_EQ(Check(L"wrod"), c.code);
    }
}

TEST_F(SpellCheckerTest, IgnoredDoubledAndDigitWordsComeBeforeTheEngine)
{
    mEngine.mResult = 1;
    EXPECT_EQ(Check(L"the", L"The"), 7);
    EXPECT_EQ(Check(L"2026"), 0);
    EXPECT_EQ(Check(L"4x4"), 1);
    mChecker.AddIgnored(L"Tessel");
    EXPECT_EQ(Check(L"Tessel", L"Tessel"), 0);
    EXPECT_EQ(Check(L"tessel"), 1);
    mChecker.GetOptions().SetByte(2, 0);
    mChecker.GetOptions().SetByte(0, CQZ_SpellOptions::kSpellCheck);
    EXPECT_EQ(Check(L"the", L"the"), 1);
    EXPECT_EQ(Check(L"2026"), 1);
}

TEST_F(SpellCheckerTest, WithoutAnEngineEveryWordPasses)
{
    mChecker.SetEngineAnswer(nullptr);
    EXPECT_EQ(Check(L"wrod"), 0);
    EXPECT_EQ(Check(L"wrod", L"wrod"), 7);
}

TEST_F(SpellCheckerTest, NewOptionsHoldTheRegisteredDefaults)
{
    const CQZ_SpellOptions options;
    EXPECT_EQ(options.GetByte(0), 0x21);
    EXPECT_EQ(options.GetByte(1), 0x93);
    EXPECT_EQ(options.GetByte(2), 0x02);
    EXPECT_TRUE(options.IsSpellCheckOn());
    EXPECT_FALSE(options.ReportsDoubledWords());
}

TEST(MisspellingListTest, FindsAndRemovesByOffsetRangeAndWord)
{
    CQZ_SpellChecker checker;
    CQZ_SpellingSession session(&checker, nullptr);
    CQZ_MisspellingList list;
    auto add = [&](const wchar_t* word, int32_t start, int32_t end) {
        session.SetWord(word, start, end);
        list.Add(new CQZ_Misspelling(session, 1));
    };
    add(L"teh", 0, 2);
    add(L"wrod", 4, 7);
    add(L"teh", 9, 11);
    add(L"xx", 4, 7);
    EXPECT_EQ(list.FindAt(7)->GetWord(), CQZ_String(L"wrod"));
    EXPECT_EQ(list.FindAt(3), nullptr);
    EXPECT_EQ(list.FindInRange(4, 7)->GetWord(), CQZ_String(L"wrod"));
    std::unique_ptr<CQZ_MisspellingList> copy(list.Clone());
    EXPECT_EQ(list.RemoveRange(4, 7), 1);
    EXPECT_EQ(list.FindInRange(4, 7)->GetWord(), CQZ_String(L"wrod"));
    EXPECT_EQ(list.RemoveRange(5, 7), 0);
    EXPECT_EQ(list.RemoveWord(L"teh"), 2);
    EXPECT_EQ(list.RemoveWord(L"Wrod"), 0);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(copy->GetSize(), 4);
}
