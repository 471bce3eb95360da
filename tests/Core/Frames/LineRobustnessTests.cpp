// Robustness of the line passes: a very long word, a line of many tabs, very long link addresses and a very long host list.
#include <gtest/gtest.h>

#include <string>

#include "QZ_Attribute.h"
#include "QZ_ContentSelection.h"
#include "QZ_VCursorHostList.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VHighlight.h"
#include "TestBitmapDevice.h"
#include "TestTextFrame.h"

namespace {

class LineRobustnessTest : public ::testing::Test, protected CQZ_TestTextFrame
{
protected:
    // Draws, picks at the point (in browser mode, and for the cursor) and highlights the whole paragraph.
    void Exercise(float x, float y)
    {
        CQZ_TestBitmapDevice device(100);
        CQZ_VFrameContext_S_Drawing drawing(&mDocumentContext, device.GetDC());
        drawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, true);
        for (int32_t i = 0; i < LineCount(); ++i)
            Line(i).Draw(drawing);
        for (const int32_t mode : {CQZ_VFrameContext_S_Pick::kPickNormal, CQZ_VFrameContext_S_Pick::kPickFeedback}) {
            CQZ_VCursorRectList zones;
            CQZ_VFrameContext_S_Pick pick(&mDocumentContext);
            pick.mPickPoint = CQZ_Point(x, y);
            pick.mPickMode = mode;
            pick.mCursorZones = &zones;
            // The cursor query stays in edit mode: the host list is read once for the process, and
            // the link cursor test is the one that sets it.
            pick.SetFlag(CQZ_VFrameContext::kBrowserMode, mode == CQZ_VFrameContext_S_Pick::kPickNormal);
            int32_t answer = 0;
            for (int32_t i = 0; i < LineCount() && answer == 0; ++i)
                answer = Line(i).HitTest(pick);
            EXPECT_EQ(1, answer);
        }
        CQZ_IntArray start = mFrame->GetContentPath();
        CQZ_IntArray end = start;
        start.Append(0);
        end.Append(mParagraph->GetCharacterCount());
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
        CQZ_VHighlight highlight;
        CQZ_VFrameContext_S_Highlight collect(&mDocumentContext);
        collect.SetSelection(&selection);
        collect.SetTarget(&highlight);
        collect.SetClipRect(CQZ_Rect(0, 0, 1e7f, 1e7f));
        for (int32_t i = 0; i < LineCount() && !selection.HasFlag(CQZ_ContentSelection::kDone); ++i)
            Line(i).CollectSelectionHighlight(collect);
        EXPECT_GT(highlight.GetRectCount(), 0);
    }
};

TEST_F(LineRobustnessTest, AWordOfAMillionCharacters)
{
    const std::wstring word(1000000, L'w');
    LayOut(word.c_str(), 1e7f);
    EXPECT_EQ(1000001, Line(0).GetLength()) << "one line holds it all";
    ASSERT_GT(LineCount(), 0);
    Exercise(100, 5);
}

TEST_F(LineRobustnessTest, ALineOfTenThousandTabs)
{
    const std::wstring tabs = L"a" + std::wstring(10000, L'\t') + L"b";
    LayOut(tabs.c_str(), 1e6f, {{L"text-tab-stops", L"tab-stop(bar, normal, 1pt) tab-stop(left, dotted, 2pt)"}});
    ASSERT_GT(LineCount(), 0);
    Exercise(3, 5);
}

TEST_F(LineRobustnessTest, LinksWithAddressesOf64KAndAListOfTenThousandHosts)
{
    const std::wstring address = L"http://" + std::wstring(65536, L'h') + L"/";
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"a link");
    CQZ_Attribute* link = AddRun(paragraph, CQZ_Attribute::kTypeLink, 0, 6);
    link->GetTag().SetAttributeText(L"href", address.c_str());
    link->ApplyTag();
    LayOut(paragraph, 200);
    Exercise(3, 5);

    std::wstring setting;
    for (int32_t i = 0; i < 10000; ++i)
        setting += L"host" + std::to_wstring(i) + L".test;";
    const CQZ_VCursorHostList hosts(setting.c_str());
    EXPECT_EQ(10000, hosts.GetCount());
    EXPECT_FALSE(hosts.Matches(address.c_str()));
    EXPECT_TRUE(hosts.Matches((address + L"host9999.test").c_str()));
}

} // namespace
