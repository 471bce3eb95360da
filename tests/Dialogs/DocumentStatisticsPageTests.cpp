// The Statistics page of the Document designer: when it looks at the counts, what it shows, and its fields.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_DPanel_S_DocumentStatistics.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ComputeStatistics.h"
#include "TestSupport.h"

namespace {

class DocumentStatisticsPageTest : public ::testing::Test
{
protected:
    DocumentStatisticsPageTest() : mEditor(nullptr), mContext(&mEditor.GetThread(), nullptr), mPage(&mContext) {}

    void SetCounts(int32_t characters, int32_t words, int32_t paragraphs, bool changed, bool counting)
    {
        CQZ_TextStatistics& statistics = mEditor.GetStatistics();
        statistics.mCharacters = characters;
        statistics.mWords = words;
        statistics.mParagraphs = paragraphs;
        statistics.mChanged = changed ? 1 : 0;
        statistics.mCounting = counting ? 1 : 0;
    }

    std::string Texts() const
    {
        return QZ_TestNarrow(mPage.GetCharactersText()) + " " + QZ_TestNarrow(mPage.GetWordsText()) + " " +
               QZ_TestNarrow(mPage.GetParagraphsText());
    }

    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_DPanel_S_DocumentStatistics mPage;
};

TEST_F(DocumentStatisticsPageTest, ThePageLooksEveryHalfSecondAndTakesOnlyChangedCounts)
{
    struct Step
    {
        uint32_t now;
        int32_t characters;
        bool changed;
        bool counting;
        const char* texts;
        bool changedAfter;
    } steps[] = {
        {499, 7, true, true, "  ", true},               // under 500 ms after the start: no look
        {500, 7, true, true, "7... 2... 1...", false},  // counting: each number followed by "..."
        {900, 8, true, true, "7... 2... 1...", true},   // 400 ms later: no look
        {1000, 8, false, false, "7... 2... 1...", false}, // a look without a change keeps the texts
        {1400, 9, true, false, "7... 2... 1...", true}, // still within 500 ms of that look
        {1500, 9, true, false, "9 2 1", false},         // the count's end: plain numbers
        {40, 10, true, false, "10 2 1", false},         // after midnight the clock starts again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        SetCounts(s.characters, 2, 1, s.changed, s.counting);
        mPage.OnDesignerIdle(s.now);
        EXPECT_EQ(Texts(), s.texts);
        EXPECT_EQ(mEditor.GetStatistics().mChanged, s.changedAfter ? 1u : 0u);
    }
}

TEST_F(DocumentStatisticsPageTest, AnEmptyDocumentShowsZeroThreeTimes)
{
    CQZ_HTMLDocument empty;
    mEditor.SetDocument(&empty);
    CQZ_VEvent_S_ComputeStatistics().ProcessEvent(mContext);
    mEditor.SetDocument(nullptr);
    mPage.OnDesignerIdle(500);
    EXPECT_EQ(Texts(), "0 0 0");
}

// Needs a window driver, which Wine has only with a display: the suite's name puts it among the
// window tests, which scripts/test runs with one.
using DocumentStatisticsPageWindows = DocumentStatisticsPageTest;

TEST_F(DocumentStatisticsPageWindows, TheTextsGoIntoFieldsThreeToFiveAndAgainOnActivation)
{
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    if (!dialog)
        GTEST_SKIP() << "no window can be made without a display";
    for (int id = 3; id <= 5; ++id)
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_READONLY, 0, 0, 50, 20, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    auto fields = [dialog] {
        std::wstring texts;
        for (int id = 3; id <= 5; ++id) {
            wchar_t text[16] = {};
            GetDlgItemTextW(dialog, id, text, 16);
            texts += std::wstring(id > 3 ? L" " : L"") + text;
        }
        return texts;
    };
    mPage.SetWindow(dialog);
    SetCounts(12, 3, 2, true, true);
    mPage.OnDesignerIdle(500);
    EXPECT_EQ(fields(), L"12... 3... 2...");
    for (int id = 3; id <= 5; ++id)
        SetDlgItemTextW(dialog, id, L"");
    mPage.OnActivated();
    EXPECT_EQ(fields(), L"12... 3... 2...");
    DestroyWindow(dialog);
}

} // namespace
