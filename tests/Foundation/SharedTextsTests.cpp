// Tests of the set of kept texts: equal texts come back as one block, others as their own, through growth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_SharedTexts.h"
#include "QZ_String.h"

// Thousands of texts, many alike, offered twice: an equal text gives the block kept first, also after
// the set has grown, and the block is an exact copy of a token that kept spare room.
TEST(SharedTexts, EqualTextsShareTheBlockKeptFirstThroughGrowth)
{
    CQZ_SharedTexts texts;
    std::vector<const wchar_t*> kept;
    for (int32_t round = 0; round < 2; ++round) {
        CQZ_String token;
        for (int32_t i = 0; i < 3000; ++i) {
            SCOPED_TRACE(i);
            token.Truncate(0);
            token.AppendWide(std::to_wstring(i % 1500).c_str());
            const CQZ_String shared = texts.Share(token);
            ASSERT_EQ(token, shared);
            if (round == 0 && i < 1500) {
                EXPECT_NE(token.GetText(), shared.GetText());
                kept.push_back(shared.GetText());
            } else {
                EXPECT_EQ(kept[i % 1500], shared.GetText());
            }
        }
    }
    EXPECT_EQ(1500, texts.GetCount());
}

// A text handed out stays whole while later texts grow the set, as the texts of one call do when its
// arguments are shared one after another.
TEST(SharedTexts, ATextHandedOutOutlivesTheGrowthThatFollows)
{
    CQZ_SharedTexts texts;
    const CQZ_String& first = texts.Share(CQZ_String(L"first"));
    for (int32_t i = 0; i < 1000; ++i)
        texts.Share(CQZ_String(std::to_wstring(i).c_str()));
    EXPECT_EQ(CQZ_String(L"first"), first);
    EXPECT_EQ(first.GetText(), texts.Share(CQZ_String(L"first")).GetText());
}

// The empty text is never kept; a holder that changes its copy leaves the kept text as it was.
TEST(SharedTexts, AHolderChangesOnlyItsOwnCopy)
{
    CQZ_SharedTexts texts;
    EXPECT_TRUE(texts.Share(CQZ_String()).IsEmpty());
    EXPECT_EQ(0, texts.GetCount());
    CQZ_String copy = texts.Share(CQZ_String(L"auto"));
    copy.AppendWide(L"-fill");
    EXPECT_EQ(CQZ_String(L"auto"), texts.Share(CQZ_String(L"auto")));
    EXPECT_EQ(CQZ_String(L"auto-fill"), copy);
    EXPECT_EQ(1, texts.GetCount());
}
