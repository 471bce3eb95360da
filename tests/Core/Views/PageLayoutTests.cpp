// Tests of pages and page frames: page classes, sub-frames from @frame definitions, left and right pages, page variables and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_Content_S_Block_S_Feader.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_SaveContext.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VFrameMessage.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VLayout.h"
#include "QZ_VLayoutDump.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"
#include "QZ_VPane_S_Body.h"
#include "QP_APIShim.h"
#include "QZ_VFrameDump.h"
#include "QZ_VView.h"
#include "QZ_Variable.h"
#include "TestBitmapDevice.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestPagePictures.h"
#include "TestRecordingDelegate.h"
#include "TestRect.h"
#include "TestSupport.h"

namespace {

// Two long dumps compared line by line: a failure shows the first line that differs.
void QZ_ExpectSameLines(const wchar_t* expected, const wchar_t* actual)
{
    std::wstring a(expected);
    std::wstring b(actual);
    size_t i = 0;
    size_t j = 0;
    for (int32_t line = 1; i < a.size() || j < b.size(); ++line) {
        const size_t endA = std::min(a.find(L'\n', i), a.size());
        const size_t endB = std::min(b.find(L'\n', j), b.size());
        const std::wstring lineA = a.substr(i, endA - i);
        const std::wstring lineB = b.substr(j, endB - j);
        if (lineA != lineB) {
            ADD_FAILURE() << "line " << line << "\nexpected: " << lineA << "\nactual:   " << lineB;
            return;
        }
        i = endA + 1;
        j = endB + 1;
    }
}

// One declaration of a definition the test adds to the document's sheet.
struct DefinitionRow
{
    int32_t mKind;
    const wchar_t* mName;
    const wchar_t* mProperty;
    const wchar_t* mValue;
};

// A paged document whose sheet holds the built-in definitions, on pages of 612 by 792 points.
class CQZ_PagedDocument
{
public:
    explicit CQZ_PagedDocument(int32_t groups, std::initializer_list<DefinitionRow> rows = {},
                               uint8_t settings = CQZ_VEditor_S_Document::kPageLayout)
        : CQZ_PagedDocument(QZ_TestGroupedBody(groups), rows, settings)
    {
    }
    // A paged document of its own body, which it takes.
    CQZ_PagedDocument(CQZ_Content_S_Block* body, std::initializer_list<DefinitionRow> rows,
                      uint8_t settings = CQZ_VEditor_S_Document::kPageLayout)
        : mEditor(&mDelegate), mBody(body), mDocumentContext(nullptr, &mDelegate)
    {
        mDocumentContext.SetDocument(&mDocument);
        CQZ_CSSDefinitionSet& definitions = mDocument.GetStyleSheet()->GetDefinitions();
        definitions.AddBuiltInDefinitions();
        for (const DefinitionRow& row : rows)
            AddDeclaration(definitions, row);
        definitions.MarkDirty();
        mEditor.SetViewSettings(settings);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 807));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, mBody.get(), &mView));
        Layout().SetViewSize(CQZ_Point(627, 807));
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    void Run(int32_t code = CQZ_LayoutUpdate::kFullLayout)
    {
        mUpdate = CQZ_LayoutUpdate();
        mUpdate.SetCode(code);
        mUpdate.SetDocumentContext(&mDocumentContext);
        Layout().Update(mUpdate);
    }
    // An incremental update of `code` from the content at `at`, collecting dirty rectangles.
    void Update(int32_t code, const CQZ_IntArray& at)
    {
        mUpdate = CQZ_LayoutUpdate();
        mUpdate.SetCode(code);
        mUpdate.SetFlag(CQZ_LayoutUpdate::kCollectDirtyRects, true);
        mUpdate.SetDocumentContext(&mDocumentContext);
        mUpdate.GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(at));
        Layout().Update(mUpdate);
    }
    // Background slices until the layout is complete, as the editor runs them when it is idle.
    void FinishInBackground()
    {
        for (int32_t slice = 0; slice < 10000 && Layout().HasStateFlag(CQZ_VLayout::kIncomplete); ++slice)
            Run(CQZ_LayoutUpdate::kBackgroundContinuation);
        ASSERT_FALSE(Layout().HasStateFlag(CQZ_VLayout::kIncomplete));
    }
    // A mark that only the pages made so far carry.
    void MarkPages()
    {
        for (int32_t i = 0; i < Layout().GetPageCount(); ++i)
            Layout().GetPage(i)->SetFlag(CQZ_VFrame::kPressed, true);
    }
    CQZ_VFrame_S_Box_S_PageFrame& FrameOf(int32_t page, int32_t index = 0)
    {
        return static_cast<CQZ_VFrame_S_Box_S_PageFrame&>(*Layout().GetPage(page)->GetChild(index));
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    CQZ_HTMLDocument mDocument;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_DocumentContext mDocumentContext;
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
    CQZ_LayoutUpdate mUpdate;

private:
    static void AddDeclaration(CQZ_CSSDefinitionSet& definitions, const DefinitionRow& row)
    {
        CQZ_CSSDefinition* definition = definitions.FindOwn(row.mKind, row.mName);
        if (!definition) {
            if (row.mKind == CQZ_CSSDefinition::kKindPage)
                definition = new CQZ_CSSDefinition_S_Page;
            else if (row.mKind == CQZ_CSSDefinition::kKindTemplate)
                definition = new CQZ_CSSDefinition_S_Template;
            else
                definition = new CQZ_CSSDefinition_S_Frame;
            definition->SetName(row.mName);
            definitions.Add(definition);
        }
        // A value of several words ("3 10pt") is read as CSS text, which gives one value a word;
        // others ("a|b") are one value, as the definition table writes them.
        if (!std::wcschr(row.mValue, L' ')) {
            definition->AddProperty(QZ_CreateCSSDeclaration(row.mProperty, row.mValue, CQZ_URL()));
            return;
        }
        CQZ_CSSProperty* property = QZ_CreateCSSProperty(row.mProperty, CQZ_URL());
        CQZ_CSSParser().ParsePropertyValue(row.mValue, *property);
        definition->AddProperty(property);
    }
};

constexpr int32_t P = CQZ_CSSDefinition::kKindPage;
constexpr int32_t F = CQZ_CSSDefinition::kKindFrame;
constexpr int32_t T = CQZ_CSSDefinition::kKindTemplate;

// The text of a header or footer block's first paragraph; "(none)" without one.
std::wstring QZ_FeaderText(const CQZ_Content* block)
{
    CQZ_Content* content = const_cast<CQZ_Content*>(block);
    if (!content || content->GetChildCount() == 0 || !content->GetChildAt(0)->IsParagraph())
        return L"(none)";
    CQZ_String text;
    static_cast<CQZ_Content_S_Paragraph*>(content->GetChildAt(0))->GetText(text, 0, -1);
    return text.GetText();
}

} // namespace

TEST(PageLayout, DefaultPagesPourTheBodyThroughTheTextFrameBetweenHeaderAndFooter)
{
    CQZ_PagedDocument test(9);
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    EXPECT_STREQ(L"", test.mDelegate.TakeLog().GetText());
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(i);
        ExpectRect(page.GetRect(), 7.5f, 7.5f + i * 799.5f, 612, 792);
        ASSERT_NE(nullptr, page.GetPageDefinition());
        EXPECT_STREQ(L"page-with-header", page.GetPageDefinition()->GetName().GetText());
        EXPECT_FALSE(page.IsLeftPage());
        EXPECT_FALSE(page.IsRightPage());
        ASSERT_EQ(1, page.GetChildCount());
        CQZ_VFrame_S_Box_S_PageFrame& body = test.FrameOf(i);
        EXPECT_STREQ(L"body-with-header", body.GetFrameDefinition()->GetName().GetText());
        ExpectRect(body.GetRect(), 0, 0, 612, 792);
        ExpectRect(body.GetContentRect(), 36, 18, 540, 756);
        ASSERT_EQ(3, body.GetChildCount());
        struct Sub
        {
            const wchar_t* mName;
            int32_t mFlow;
            CQZ_Rect mRect;
        } subs[] = {
            {L"header", 2, CQZ_Rect(0, 0, 540, 72)},
            {L"text", 1, CQZ_Rect(0, 72, 540, 612)},
            {L"footer", 3, CQZ_Rect(0, 684, 540, 72)},
        };
        for (int32_t s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            auto& sub = static_cast<CQZ_VFrame_S_Box_S_PageFrame&>(*body.GetChild(s));
            EXPECT_STREQ(subs[s].mName, sub.GetFrameDefinition()->GetName().GetText());
            EXPECT_EQ(subs[s].mFlow, sub.GetLayer());
            const CQZ_Rect& r = subs[s].mRect;
            ExpectRect(sub.GetRect(), r.GetX(), r.GetY(), r.GetWidth(), r.GetHeight());
        }
        EXPECT_EQ(3, static_cast<CQZ_VFrame_S_Box*>(body.GetChild(1))->GetChildCount()) << "three groups of 200 points";
    }
    EXPECT_EQ(3, layout.GetVariables().Find(L"page-number")->GetNumber());
}

// A page's extent is what it draws: its paper with the paged view's shadow, and whatever its frames
// draw beyond it; not the width it offers its content before the content is cut into pages, which
// made a record of every page to keep an extent that wide.
TEST(PageLayout, APagesExtentReachesWhatItDrawsAndNotTheWidthItOffersItsContent)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mFirstBlockWidth; // of the first group's first block; null for the groups' own
        CQZ_Rect mFirstExtent;           // page 1's
        bool mKeepsRecord;               // page 1's extent too far from its rectangle to be kept in a word
    } cases[] = {
        // 7.5,7.5,612,792 out by a point, rounded out, and 5 points of shadow right and below.
        {"the paper", nullptr, CQZ_Rect(6, 6, 620, 800), false},
        // The block's extent, a point out from its 900 points, reaches 7.5 + 36 + 901; then the shadow.
        {"a block wider than the page", L"900pt", CQZ_Rect(6, 6, 943.5f, 800), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_PagedDocument test(9);
        if (c.mFirstBlockWidth) {
            CQZ_Content* block = test.mBody->GetChildAt(0)->GetChildAt(0);
            block->GetElementStyle().EditDeclarations().RemoveByName(L"width");
            QZ_Styled(block, {{L"width", c.mFirstBlockWidth}});
        }
        test.Run();
        CQZ_VLayout& layout = test.Layout();
        ASSERT_EQ(3, layout.GetPageCount());
        const CQZ_Rect& first = c.mFirstExtent;
        ExpectRect(layout.GetPage(0)->GetPreviousRect(), first.GetX(), first.GetY(), first.GetWidth(),
                   first.GetHeight());
        EXPECT_EQ(c.mKeepsRecord, layout.GetPage(0)->HasAuxiliary());
        // At 807 and 1606.5: whole points and half points rounded out.
        const CQZ_Rect later[] = {CQZ_Rect(6, 806, 620, 799), CQZ_Rect(6, 1605, 620, 800)};
        for (int32_t i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            const CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(i);
            const CQZ_Rect& r = later[i - 1];
            ExpectRect(page.GetPreviousRect(), r.GetX(), r.GetY(), r.GetWidth(), r.GetHeight());
            EXPECT_FALSE(page.HasAuxiliary());
        }
    }
}

TEST(PageLayout, PageVariablesNumberThePageAndOnlyRaiseAPageCountThatIsThere)
{
    CQZ_PagedDocument test(9);
    test.Run();
    CQZ_VFrame_S_Box_S_Page& third = *test.Layout().GetPage(2);
    struct Case
    {
        const char* mName;
        double mCountBefore; // 0: no page-count
        double mCountAfter;
    } cases[] = {{"absent stays absent", 0, 0}, {"lower is raised", 1, 3}, {"higher stays", 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VariableTable variables;
        if (c.mCountBefore > 0)
            variables.Define(c.mCountBefore, L"page-count");
        third.SetPageVariables(variables);
        EXPECT_EQ(3, variables.Find(L"page-number")->GetNumber());
        CQZ_Variable* count = variables.Find(L"page-count");
        if (c.mCountAfter == 0) {
            EXPECT_EQ(nullptr, count);
        } else {
            ASSERT_NE(nullptr, count);
            EXPECT_EQ(c.mCountAfter, count->GetNumber());
        }
    }
}

TEST(PageLayout, TheFrontPageChainAlternatesSidesAndPutsTheBindingMarginInside)
{
    CQZ_PagedDocument test(12);
    test.Layout().SetPageCap(4);
    QZ_Styled(test.mBody.get(), {{L"next-page", L"front-page"}});
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(4, layout.GetPageCount());
    struct Case
    {
        const wchar_t* mClass;
        bool mLeft;
        bool mRight;
        float mLeftMargin;
    } cases[] = {
        {L"front-page", false, false, 36},
        {L"left-page", true, false, 36},
        {L"right-page", false, true, 64.8f},
        {L"left-page", true, false, 36},
    };
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(i);
        ASSERT_NE(nullptr, page.GetPageDefinition());
        EXPECT_STREQ(cases[i].mClass, page.GetPageDefinition()->GetName().GetText());
        EXPECT_EQ(cases[i].mLeft, page.IsLeftPage());
        EXPECT_EQ(cases[i].mRight, page.IsRightPage());
        EXPECT_NEAR(cases[i].mLeftMargin, test.FrameOf(i).GetContentRect().GetX(), 0.01f);
    }
}

TEST(PageLayout, UndefinedAndRecursiveFramesAreReportedOnceAndAPageWithoutFramesTakesBody)
{
    CQZ_PagedDocument test(2, {
                                  {P, L"odd", L"frames", L"loop|missing"},
                                  {F, L"loop", L"frames", L"loop|text|missing"},
                                  {P, L"lost", L"frames", L"missing|nowhere"},
                              });
    struct Case
    {
        const wchar_t* mPage;
        const wchar_t* mFrame;
        int32_t mSubFrames;
        const wchar_t* mLog;
    } cases[] = {
        {L"odd", L"loop", 1,
         L"message:CSS ERROR: Undefined CSS @frame: 'missing'.\n"
         L"message:CSS ERROR: Recursive @frame: loop.\n"},
        {L"lost", L"body", 1,
         L"message:CSS ERROR: Undefined CSS @frame: 'missing'.\n"
         L"message:CSS ERROR: Undefined CSS @frame: 'nowhere'.\n"},
        {L"nosuch", L"body-with-header", 3, L"message:CSS: Undefined page class 'nosuch'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPage);
        QZ_Styled(test.mBody.get(), {{L"next-page", c.mPage}});
        test.Run();
        test.Run();
        ASSERT_GE(test.Layout().GetPageCount(), 1);
        CQZ_VFrame_S_Box_S_PageFrame& frame = test.FrameOf(0);
        ASSERT_NE(nullptr, frame.GetFrameDefinition());
        EXPECT_STREQ(c.mFrame, frame.GetFrameDefinition()->GetName().GetText());
        EXPECT_EQ(c.mSubFrames, frame.GetChildCount());
        const std::wstring twice = std::wstring(c.mLog) + c.mLog;
        EXPECT_STREQ(twice.c_str(), test.mDelegate.TakeLog().GetText()) << "once in each of the two layouts";
        test.mBody->GetElementStyle().EditDeclarations().RemoveByName(L"next-page");
        test.mBody->InvalidateStyle();
    }
}

TEST(PageLayout, AnUnpagedLayoutHasOneGrowingPageFrameAndNoHeader)
{
    CQZ_PagedDocument test(6, {}, 0);
    test.Run();
    ASSERT_EQ(1, test.Layout().GetPageCount());
    CQZ_VFrame_S_Box_S_Page& page = *test.Layout().GetPage(0);
    EXPECT_EQ(nullptr, page.GetPageDefinition());
    EXPECT_EQ(nullptr, page.GetHeader());
    ASSERT_EQ(1, page.GetChildCount());
    EXPECT_EQ(nullptr, test.FrameOf(0).GetFrameDefinition());
    EXPECT_FLOAT_EQ(1200, test.FrameOf(0).GetRect().GetHeight());
    EXPECT_FLOAT_EQ(1200, page.GetRect().GetHeight());
}

TEST(PageLayout, DumpsAsItsFixtures)
{
    struct Case
    {
        const char* mName;
        int32_t mGroups;
        std::initializer_list<DefinitionRow> mRows;
        CQZ_TestDeclarations mBody;
        CQZ_TestDeclarations mSecondGroup;
        uint8_t mSettings;
        const wchar_t* mLog; // the messages of one layout
    } cases[] = {
        {"default-pages", 9, {}, {}, {}, CQZ_VEditor_S_Document::kPageLayout, L""},
        {"front-page-chain", 12, {}, {{L"next-page", L"front-page"}}, {}, CQZ_VEditor_S_Document::kPageLayout, L""},
        {"unpaged", 3, {}, {}, {}, 0, L""},
        {"page-break-before", 4, {}, {}, {{L"page-break-before", L"always"}}, CQZ_VEditor_S_Document::kPageLayout, L""},
        {"next-page", 4, {}, {}, {{L"page-break-before", L"always"}, {L"next-page", L"right-page"}},
         CQZ_VEditor_S_Document::kPageLayout, L""},
        {"undefined-class", 1, {}, {{L"next-page", L"nosuch"}}, {}, CQZ_VEditor_S_Document::kPageLayout,
         L"message:CSS: Undefined page class 'nosuch'.\n"},
        {"header-none", 1,
         {{P, L"bare", L"frames", L"body-with-header"}, {P, L"bare", L"header", L"none"}, {P, L"bare", L"footer", L"none"}},
         {{L"next-page", L"bare"}}, {}, CQZ_VEditor_S_Document::kPageLayout, L""},
        {"undefined-template", 1,
         {{P, L"odd", L"frames", L"body-with-header"}, {P, L"odd", L"header", L"nowhere"}},
         {{L"next-page", L"odd"}}, {}, CQZ_VEditor_S_Document::kPageLayout,
         L"message:CSS: In @page odd - use of undefined header template 'nowhere'.\n"},
        // Three frames side by side in 300 points with gaps of 10: 94 points each.
        {"side-by-side", 1,
         {{P, L"three", L"frames", L"row"},
          {F, L"row", L"layout", L"row"},
          {F, L"row", L"frames", L"a|b|c"},
          {F, L"row", L"width", L"300pt"},
          {F, L"row", L"columns", L"3 10pt"},
          {F, L"a", L"flow", L"body"},
          {F, L"b", L"flow", L"body"},
          {F, L"c", L"flow", L"body"}},
         {{L"next-page", L"three"}}, {}, CQZ_VEditor_S_Document::kPageLayout, L""},
        // Three stacked frames of 50 points on a page 100 points high are shrunk to 25 each.
        {"stacked", 1,
         {{P, L"short", L"frames", L"a|b|c"},
          {P, L"short", L"layout", L"column"},
          {P, L"short", L"size", L"612pt 100pt"},
          {F, L"a", L"height", L"50pt"},
          {F, L"b", L"height", L"50pt"},
          {F, L"c", L"height", L"50pt"},
          {F, L"a", L"flow", L"body"},
          {F, L"b", L"flow", L"body"},
          {F, L"c", L"flow", L"body"}},
         {{L"next-page", L"short"}}, {}, CQZ_VEditor_S_Document::kPageLayout, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_PagedDocument test(c.mGroups, c.mRows, c.mSettings);
        test.Layout().SetPageCap(6);
        if (c.mBody.size() > 0)
            QZ_Styled(test.mBody.get(), c.mBody);
        if (c.mSecondGroup.size() > 0)
            QZ_Styled(test.mBody->GetChildAt(1), c.mSecondGroup);
        test.Run();
        EXPECT_STREQ(c.mLog, test.mDelegate.TakeLog().GetText());
        CQZ_TestExportContext out;
        QZ_DumpLayout(test.Layout(), out);
        const std::string name = std::string("layout/pages/") + c.mName + ".expected";
        QZ_DumpCase fixture = {c.mName, L"", QZ_TestDataPath(std::wstring(name.begin(), name.end()).c_str())};
        QZ_ExpectDumpMatches(fixture, out.GetText());
        QZ_ExpectPagesDrawn(test.Layout(), c.mName, &test.mDocumentContext);
    }
}

TEST(PageLayout, ResolvingURLsReachesTheOwnDeclarationsOfPagesAndPageFrames)
{
    CQZ_VFrame_S_Box_S_Page page;
    auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
    page.AppendChild(frame);
    QZ_AddDeclarations(page.GetElementStyle(), {{L"background-image", L"url(paper.png)"}});
    QZ_AddDeclarations(frame->GetElementStyle(), {{L"background-image", L"url(frame.png)"}});
    CQZ_URL site;
    site.SetText(L"file://C:/site/page.html");
    CQZ_SaveContext save;
    save.SetURL(site);
    for (CQZ_VFrame* target : {static_cast<CQZ_VFrame*>(&page), static_cast<CQZ_VFrame*>(frame)}) {
        CQZ_VFrameMessage message(CQZ_VFrameMessage::kResolveURLs);
        message.SetPointer(&save);
        target->HandleMessage(message);
    }
    for (CQZ_CSSElementStyle* style : {&page.GetElementStyle(), &frame->GetElementStyle()}) {
        auto* image = static_cast<CQZ_CSSProperty_S_BackgroundImage*>(
            style->GetDeclarations().FindByName(L"background-image"));
        ASSERT_NE(nullptr, image);
        EXPECT_STREQ(L"file://C:/site/page.html", image->GetBaseURL().GetText().GetText());
    }
    CQZ_VFrameMessage empty(CQZ_VFrameMessage::kResolveURLs);
    EXPECT_FALSE(page.HandleMessage(empty)) << "without a save context nothing happens";
}

TEST(PageLayout, FootersNumberTheirPagesOfTheCountOfTheLayoutBefore)
{
    CQZ_PagedDocument test(9, {
                                  {P, L"all-right", L"frames", L"body-with-header"},
                                  {P, L"all-right", L"footer", L"right-footer"},
                                  {P, L"all-right", L"next-page", L"all-right"},
                              });
    QZ_Styled(test.mBody.get(), {{L"next-page", L"all-right"}});
    auto footerText = [&test](int32_t page) { return QZ_FeaderText(test.Layout().GetPage(page)->GetFooter()); };
    test.Run();
    ASSERT_EQ(3, test.Layout().GetPageCount());
    EXPECT_EQ(L"\tPage 2 of 2", footerText(1)) << "the first layout raises the count page by page";
    test.Run();
    EXPECT_EQ(L"\tPage 1 of 3", footerText(0));
    EXPECT_EQ(L"\tPage 2 of 3", footerText(1));
    EXPECT_EQ(L"\tPage 3 of 3", footerText(2));
}

// A page parses its header and footer only when the page before holds no block of the same template
// that it can share: one that shows a variable (the page number) is never shared.
TEST(PageLayout, AFeaderWithoutVariablesIsSharedWithThePageBeforeOfTheSameTemplate)
{
    CQZ_PagedDocument test(9, {
                                  {T, L"fixed-a", L"format", L"A"},
                                  {T, L"fixed-b", L"format", L"B"},
                                  {P, L"same", L"frames", L"body-with-header"},
                                  {P, L"same", L"header", L"fixed-a"},
                                  {P, L"same", L"footer", L"right-footer"},
                                  {P, L"same", L"next-page", L"same"},
                                  {P, L"a", L"frames", L"body-with-header"},
                                  {P, L"a", L"header", L"fixed-a"},
                                  {P, L"a", L"footer", L"footer"},
                                  {P, L"a", L"next-page", L"b"},
                                  {P, L"b", L"frames", L"body-with-header"},
                                  {P, L"b", L"header", L"fixed-b"},
                                  {P, L"b", L"footer", L"footer"},
                                  {P, L"b", L"next-page", L"a"},
                              });
    struct Case
    {
        const wchar_t* mPage;
        const wchar_t* mHeaders[3];
        const wchar_t* mFooters[3];
        bool mSharesHeader[3]; // with the page before
        bool mSharesFooter[3];
    } cases[] = {
        {L"same", {L"A", L"A", L"A"}, {L"\tPage 1 of 3", L"\tPage 2 of 3", L"\tPage 3 of 3"}, {false, true, true},
         {false, false, false}},
        {L"a", {L"A", L"B", L"A"}, {L"", L"", L""}, {false, false, false}, {false, true, true}},
        {L"page-with-header", {L"", L"", L""}, {L"", L"", L""}, {false, true, true}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPage);
        QZ_Styled(test.mBody.get(), {{L"next-page", c.mPage}});
        test.Run();
        test.Run();
        CQZ_VLayout& layout = test.Layout();
        ASSERT_EQ(3, layout.GetPageCount());
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(i);
            EXPECT_EQ(c.mHeaders[i], QZ_FeaderText(page.GetHeader()));
            EXPECT_EQ(c.mFooters[i], QZ_FeaderText(page.GetFooter()));
            CQZ_VFrame_S_Box_S_Page* before = i > 0 ? layout.GetPage(i - 1) : nullptr;
            EXPECT_EQ(c.mSharesHeader[i], before && before->GetHeader() == page.GetHeader());
            EXPECT_EQ(c.mSharesFooter[i], before && before->GetFooter() == page.GetFooter());
        }
        test.mBody->GetElementStyle().EditDeclarations().RemoveByName(L"next-page");
        test.mBody->InvalidateStyle();
    }
}

namespace {

// How many end marks the page keeps for the paragraphs its header and footer frames gave back.
int32_t QZ_EndMarkCount(const CQZ_VFrame_S_Box_S_Page& page)
{
    int32_t count = 0;
    for (const CQZ_VMarkerGlyph* mark = page.GetEndMarks(); mark; mark = mark->GetNext())
        ++count;
    return count;
}

} // namespace

// A header or footer that draws nothing keeps no frames on its pages, through every layout, and its
// page keeps the empty paragraph's end mark, the pages of a layout holding one list; one whose
// frames draw anything, an empty paragraph's border or background too, keeps them all, and so do
// two empty paragraphs (the page keeps no mark for either). The header and footer page frames
// themselves stay (hit testing names them) but keep no record of their own, and a frame left empty
// is the first page's on every page.
TEST(PageLayout, AHeaderThatDrawsNothingKeepsNoFramesAndOneThatDrawsKeepsThemAll)
{
    struct Case
    {
        const wchar_t* mName;
        const wchar_t* mFormat; // of the built-in "header" template
        int32_t mHeaderFrames;  // the header page frame's children on every page
        int32_t mEndMarks;      // the page's, with the empty footer's
    } cases[] = {
        {L"empty", L"", 0, 2},
        {L"an empty paragraph", L"<p></p>", 0, 2},
        {L"a bordered empty paragraph", L"<p style=\"border: 1pt solid black\"></p>", 1, 1},
        {L"an empty paragraph with a background", L"<p style=\"background-color: red\"></p>", 1, 1},
        {L"a letter", L"A", 1, 1},
        {L"a page number", L"<format-variable name=\"page-number\">", 1, 1},
        {L"an empty paragraph and a letter", L"<p></p><p>A</p>", 2, 1},
        {L"two empty paragraphs", L"<p></p><p></p>", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_PagedDocument test(9);
        CQZ_CSSDefinitionSet& definitions = test.mDocument.GetStyleSheet()->GetDefinitions();
        CQZ_CSSDefinition* header = definitions.FindOwnTemplate(L"header");
        ASSERT_NE(nullptr, header);
        header->GetDeclarations().RemoveByName(L"format");
        header->AddProperty(QZ_CreateCSSDeclaration(L"format", c.mFormat, CQZ_URL()));
        definitions.MarkDirty();
        for (int32_t run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            test.Run();
            ASSERT_EQ(3, test.Layout().GetPageCount());
            for (int32_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                CQZ_VFrame_S_Box_S_PageFrame& body = test.FrameOf(i);
                ASSERT_EQ(3, body.GetChildCount());
                EXPECT_EQ(c.mHeaderFrames, static_cast<CQZ_VFrame_S_Box*>(body.GetChild(0))->GetChildCount());
                EXPECT_EQ(0, static_cast<CQZ_VFrame_S_Box*>(body.GetChild(2))->GetChildCount()) << "the empty footer";
                const CQZ_VFrame_S_Box_S_Page& page = *test.Layout().GetPage(i);
                EXPECT_EQ(c.mEndMarks, QZ_EndMarkCount(page));
                EXPECT_EQ(test.Layout().GetPage(0)->GetEndMarks(), page.GetEndMarks()) << "one list";
                for (int32_t f : {0, 2})
                    EXPECT_FALSE(body.GetChild(f)->HasAuxiliary()) << "header or footer frame " << f;
                if (i > 0) {
                    CQZ_VFrame_S_Box_S_PageFrame& first = test.FrameOf(0);
                    EXPECT_EQ(c.mHeaderFrames == 0, body.GetChild(0) == first.GetChild(0)) << "one header frame";
                    EXPECT_EQ(first.GetChild(2), body.GetChild(2)) << "one footer frame";
                }
            }
        }
    }
}

namespace {

// Where the pixels of the first page's header frame, its margin too, are red, drawn at 96 dpi with or
// without formatting marks.
std::set<int32_t> RedInHeader(CQZ_PagedDocument& test, bool marks)
{
    CQZ_VLayout& layout = test.Layout();
    CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(0);
    const CQZ_VFrame_S_Box_S_PageFrame& body = test.FrameOf(0);
    const float scale = 96.0f / 72.0f;
    const int32_t width = 820;
    const float bottom = page.GetContentRect().GetY() + body.GetRect().GetY() + body.GetContentRect().GetY() +
                         body.GetChild(0)->GetRect().GetBottom();
    const int32_t height = static_cast<int32_t>(bottom * scale);
    CQZ_TestBitmapDevice device(width);
    {
        CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext, device.GetDC());
        drawing.SetScale(scale, scale);
        drawing.SetFlag(CQZ_VFrameContext::kPaged, true);
        drawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, marks);
        drawing.SetVariables(&layout.GetVariables());
        drawing.SetFlowLevel(1);
        drawing.PrepareDevice();
        drawing.SetOrigin(CQZ_Point(-page.GetRect().GetX(), -page.GetRect().GetY()));
        drawing.SetClipRect(CQZ_Rect(0, 0, width / scale, width / scale));
        page.Draw(drawing);
    }
    GdiFlush();
    std::set<int32_t> red;
    const std::vector<COLORREF> pixels = device.Area(0, 0, width, height);
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == RGB(255, 0, 0))
            red.insert(static_cast<int32_t>(i));
    return red;
}

} // namespace

// The header's one empty paragraph gives back its frames but its page keeps the end mark: a view
// showing formatting marks draws it where the paragraph's frames drew it (a faint background keeps
// the twin's frames), cut to the header frame as they were, one that does not draws none, and the
// same layout drawn again switches with the view's setting.
TEST(PageLayout, AHeaderThatGaveBackItsEmptyParagraphDrawsItsMarkWhenMarksShow)
{
    struct Case
    {
        const wchar_t* mStyle;
        bool mShown; // false: below the header frame's content box, in its margin
    } cases[] = {
        {L"", true},
        {L"text-align: right; padding-right: 80pt", true},
        {L"text-align: left; font-size: 30pt", true},
        {L"padding-left: 40pt; line-height: 3", true},
        {L"padding-top: 60pt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mStyle)));
        std::set<int32_t> drawn[2];
        for (int32_t twin = 0; twin < 2; ++twin) {
            CQZ_PagedDocument test(3);
            CQZ_CSSDefinitionSet& definitions = test.mDocument.GetStyleSheet()->GetDefinitions();
            CQZ_CSSDefinition* header = definitions.FindOwnTemplate(L"header");
            ASSERT_NE(nullptr, header);
            const std::wstring format = std::wstring(L"<p style=\"") + c.mStyle +
                                        (twin ? L"; background-color: #fefefe\"></p>" : L"\"></p>");
            header->GetDeclarations().RemoveByName(L"format");
            header->AddProperty(QZ_CreateCSSDeclaration(L"format", format.c_str(), CQZ_URL()));
            definitions.MarkDirty();
            test.Run();
            ASSERT_EQ(twin, static_cast<CQZ_VFrame_S_Box*>(test.FrameOf(0).GetChild(0))->GetChildCount());
            drawn[twin] = RedInHeader(test, true);
            if (twin)
                continue;
            EXPECT_EQ(c.mShown, !drawn[0].empty()) << "the mark is drawn";
            EXPECT_TRUE(RedInHeader(test, false).empty()) << "marks hidden";
            EXPECT_EQ(drawn[0], RedInHeader(test, true)) << "marks shown again";
        }
        EXPECT_EQ(drawn[1], drawn[0]) << "where the paragraph's frames drew it";
    }
}

namespace {

// Where the page, drawn alone at 72 dpi from its corner with the frame outlines of a view showing block
// frames, has pixels of the outlines' light gray.
std::set<int32_t> OutlinesOfPage(CQZ_PagedDocument& test, int32_t index)
{
    CQZ_VLayout& layout = test.Layout();
    CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(index);
    const int32_t size = 800;
    CQZ_TestBitmapDevice device(size);
    {
        CQZ_VFrameContext_S_Drawing drawing(&test.mDocumentContext, device.GetDC());
        drawing.SetScale(1.0f, 1.0f);
        drawing.SetFlag(CQZ_VFrameContext::kPaged, true);
        drawing.SetOption(CQZ_VFrameContext_S_Drawing::kDrawFrameOutlines, true);
        drawing.SetVariables(&layout.GetVariables());
        drawing.SetFlowLevel(1);
        drawing.PrepareDevice();
        drawing.SetOrigin(CQZ_Point(-page.GetRect().GetX(), -page.GetRect().GetY()));
        drawing.SetClipRect(CQZ_Rect(0, 0, size, size));
        page.Draw(drawing);
    }
    GdiFlush();
    std::set<int32_t> gray;
    const std::vector<COLORREF> pixels = device.Area(0, 0, size, size);
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == RGB(211, 211, 211))
            gray.insert(static_cast<int32_t>(i));
    return gray;
}

} // namespace

// The pages of a run hold one empty header frame and one empty footer frame between them; each page
// still draws them where they stand on it and a click there names them, as a frame of each page's own did.
TEST(PageLayout, TheHeaderAndFooterFramesThatPagesShareAnswerOnEveryPage)
{
    CQZ_PagedDocument test(9);
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    const std::set<int32_t> firstOutlines = OutlinesOfPage(test, 0);
    ASSERT_FALSE(firstOutlines.empty());
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CQZ_VFrame_S_Box_S_PageFrame& body = test.FrameOf(i);
        ASSERT_EQ(test.FrameOf(0).GetChild(0), body.GetChild(0));
        struct Case
        {
            const char* mName;
            int32_t mChild;
            bool mHeaderOrFooter;
        } cases[] = {{"header", 0, true}, {"text", 1, false}, {"footer", 2, true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mName);
            CQZ_Rect rect = body.GetChild(c.mChild)->GetRect();
            body.ContentToDocument(rect);
            CQZ_VFrameContext_S_Pick pick(&test.mDocumentContext);
            pick.mPickPoint = CQZ_Point(rect.GetX() + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
            layout.HitTest(pick);
            EXPECT_EQ(c.mHeaderOrFooter ? body.GetChild(c.mChild) : nullptr, pick.mHeaderOrFooterFrame);
        }
        EXPECT_EQ(firstOutlines, OutlinesOfPage(test, i)) << "the outlines of the first page's frames";
    }
}

TEST(PageLayout, TheLayoutInvalidatedMessageRebuildsTheStylesOfPagesAndPageFrames)
{
    CQZ_VFrame_S_Box_S_Page page;
    auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
    page.AppendChild(frame);
    CQZ_TestLayoutContext test;
    struct Case
    {
        const char* mName;
        CQZ_VFrame* mFrame;
        CQZ_CSSElementStyle* mOwn;
    } cases[] = {{"page", &page, &page.GetElementStyle()}, {"page frame", frame, &frame->GetElementStyle()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_FALSE(c.mFrame->GetStyle(test.mContext)->HasColorProperties());
        QZ_AddDeclarations(*c.mOwn, {{L"background-color", L"yellow"}});
        EXPECT_FALSE(c.mFrame->GetStyle(test.mContext)->HasColorProperties()) << "kept until told";
        CQZ_VFrameMessage invalidated(CQZ_VFrameMessage::kLayoutInvalidated);
        c.mFrame->HandleMessage(invalidated);
        EXPECT_TRUE(c.mFrame->GetStyle(test.mContext)->HasColorProperties());
    }
}

TEST(PageLayout, AnEditOnTheSecondPageKeepsTheFirstAndRemakesThoseAfterIt)
{
    CQZ_PagedDocument test(9);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 2406)); // the update goes on to the last page
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    test.MarkPages();
    CQZ_Content* block = test.mBody->GetChildAt(4)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"30pt"}});
    test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, 4, 0}));
    ASSERT_EQ(3, layout.GetPageCount());
    EXPECT_TRUE(layout.GetPage(0)->HasFlag(CQZ_VFrame::kPressed)) << "page 1 is kept";
    EXPECT_TRUE(layout.GetPage(1)->HasFlag(CQZ_VFrame::kPressed)) << "page 2 is updated in place";
    EXPECT_FALSE(layout.GetPage(2)->HasFlag(CQZ_VFrame::kPressed)) << "the pages after it are made anew";
    auto& text = static_cast<CQZ_VFrame_S_Box&>(*test.FrameOf(1).GetChild(1));
    EXPECT_FLOAT_EQ(210, text.GetChild(1)->GetRect().GetHeight()) << "group 4 on page 2 grew";
}

TEST(PageLayout, RelayingOutFromAPageDropsItAndThoseAfterItAndLaysThemOutAnew)
{
    CQZ_PagedDocument test(9);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 2406)); // the update goes on to the last page
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    test.MarkPages();
    test.Update(CQZ_LayoutUpdate::kRelayoutFromPage, QZ_TestPath({0, 4, 0}));
    ASSERT_EQ(3, layout.GetPageCount()) << "the dropped pages are laid out again";
    EXPECT_TRUE(layout.GetPage(0)->HasFlag(CQZ_VFrame::kPressed)) << "page 1 is kept";
    EXPECT_FALSE(layout.GetPage(1)->HasFlag(CQZ_VFrame::kPressed));
    EXPECT_FALSE(layout.GetPage(2)->HasFlag(CQZ_VFrame::kPressed));
    layout.GetPage(0)->SetFlag(CQZ_VFrame::kPressed, false);
    CQZ_TestExportContext out;
    QZ_DumpLayout(layout, out);
    CQZ_PagedDocument fresh(9);
    fresh.Run();
    CQZ_TestExportContext expected;
    QZ_DumpLayout(fresh.Layout(), expected);
    EXPECT_STREQ(expected.GetText(), out.GetText()) << "the same pages as a full layout";
}

// An edit after which the document ends on an earlier page drops the pages after it: the update
// repaints where they stood (a page's saved extent lies in the layout's coordinates already), and no
// further.
TEST(PageLayout, AnEditThatEndsTheDocumentEarlierDirtiesWhereTheDroppedPagesStood)
{
    CQZ_PagedDocument test(9);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 2406)); // the update goes on to the last page
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    ASSERT_EQ(3, layout.GetPageCount());
    const CQZ_Rect dropped = layout.GetPage(2)->GetPreviousRect();
    // Groups 4 to 8 shrink to 10 points each: they follow group 3 on page 2, and page 3 goes.
    for (int32_t group = 4; group < 9; ++group) {
        for (int32_t i = 0; i < test.mBody->GetChildAt(group)->GetChildCount(); ++i) {
            CQZ_Content* block = test.mBody->GetChildAt(group)->GetChildAt(i);
            block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
            QZ_Styled(block, {{L"height", L"1pt"}});
        }
    }
    test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, 4, 0}));
    ASSERT_EQ(2, layout.GetPageCount());
    const CQZ_Rect& dirty = test.mUpdate.GetDirtyRect();
    EXPECT_TRUE(dirty.ContainsRect(dropped));
    EXPECT_GE(dropped.GetBottom() + 1, dirty.GetBottom()) << "nothing stood below";
}

TEST(PageLayout, AnUnpagedPageThatChangesHeightDirtiesTheBandBetweenItsBottoms)
{
    CQZ_PagedDocument test(6, {}, 0);
    test.Run();
    CQZ_VLayout& layout = test.Layout();
    const CQZ_Rect before = layout.GetPage(0)->GetRect();
    CQZ_Content* block = test.mBody->GetChildAt(4)->GetChildAt(0);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"50pt"}});
    test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, 4, 0}));
    const CQZ_Rect after = layout.GetPage(0)->GetRect();
    ASSERT_FLOAT_EQ(before.GetHeight() + 30, after.GetHeight());
    const CQZ_Rect band(after.GetX() - 1, before.GetBottom(), after.GetWidth() + 2, 30);
    EXPECT_TRUE(test.mUpdate.GetDirtyRect().ContainsRect(band));
}

// Without pages the one page frame holds every group: an edit in the last one restores the metrics of
// the groups and blocks kept above it, and must leave what a full layout of the result makes.
TEST(PageLayout, WithoutPagesAnEditInTheLastGroupLeavesWhatAFullLayoutMakes)
{
    auto styleGroups = [](CQZ_Content_S_Block& body) {
        for (int32_t g = 0; g < body.GetChildCount(); ++g)
            QZ_Styled(body.GetChildAt(g), {{L"padding", L"3pt 7pt"}, {L"border", L"2pt solid black"},
                                           {L"margin", L"4pt 0pt"}});
    };
    CQZ_PagedDocument test(30, {}, 0);
    styleGroups(*test.mBody);
    test.Run();
    CQZ_Content* block = test.mBody->GetChildAt(29)->GetChildAt(6);
    block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(block, {{L"height", L"45pt"}});
    test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, 29, 6}));
    CQZ_TestExportContext out;
    QZ_DumpLayout(test.Layout(), out);

    CQZ_PagedDocument fresh(30, {}, 0);
    styleGroups(*fresh.mBody);
    CQZ_Content* freshBlock = fresh.mBody->GetChildAt(29)->GetChildAt(6);
    freshBlock->GetElementStyle().EditDeclarations().RemoveByName(L"height");
    QZ_Styled(freshBlock, {{L"height", L"45pt"}});
    fresh.Run();
    CQZ_TestExportContext expected;
    QZ_DumpLayout(fresh.Layout(), expected);
    EXPECT_STREQ(expected.GetText(), out.GetText());
}

// Without pages the one page frame keeps the state of its restore after each child it passed, and the
// next edit's restore goes on from the last child that has not changed since. Edits far down, high up
// and back down, each followed by the comparison with a full layout of the same content, catch a state
// kept past a child that changed.
TEST(PageLayout, WithoutPagesEditsHereAndThereEachLeaveWhatAFullLayoutMakes)
{
    struct Edit
    {
        int32_t mGroup;
        int32_t mBlock;
        const wchar_t* mHeight;
    } const edits[] = {{59, 6, L"45pt"}, {30, 2, L"33pt"}, {58, 9, L"21pt"}, {2, 1, L"50pt"}, {59, 0, L"5pt"}, {30, 2, L"20pt"}};
    auto styleGroups = [](CQZ_Content_S_Block& body) {
        for (int32_t g = 0; g < body.GetChildCount(); ++g)
            QZ_Styled(body.GetChildAt(g), {{L"padding", L"3pt 7pt"}, {L"border", L"2pt solid black"}, {L"margin", L"4pt 0pt"}});
    };
    auto apply = [](CQZ_Content_S_Block& body, const Edit& edit) {
        CQZ_Content* block = body.GetChildAt(edit.mGroup)->GetChildAt(edit.mBlock);
        block->GetElementStyle().EditDeclarations().RemoveByName(L"height");
        QZ_Styled(block, {{L"height", edit.mHeight}});
    };
    CQZ_PagedDocument test(60, {}, 0);
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e6f)); // each update goes on to the end
    styleGroups(*test.mBody);
    test.Run();
    for (size_t e = 0; e < sizeof(edits) / sizeof(edits[0]); ++e) {
        SCOPED_TRACE(e);
        apply(*test.mBody, edits[e]);
        test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, edits[e].mGroup, edits[e].mBlock}));
        CQZ_TestExportContext out;
        QZ_DumpLayout(test.Layout(), out);

        CQZ_PagedDocument fresh(60, {}, 0);
        fresh.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e6f));
        styleGroups(*fresh.mBody);
        for (size_t f = 0; f <= e; ++f)
            apply(*fresh.mBody, edits[f]);
        fresh.Run();
        CQZ_TestExportContext expected;
        QZ_DumpLayout(fresh.Layout(), expected);
        QZ_ExpectSameLines(expected.GetText(), out.GetText());
    }
}

namespace {

// Words enough for a few lines each, the same in every document built.
CQZ_Content_S_Paragraph* QZ_WordsParagraph(int32_t seed)
{
    std::wstring text;
    for (int32_t w = 0; w < 40; ++w) {
        if (w > 0)
            text += L' ';
        text.append(static_cast<size_t>(1 + (seed * 7 + w * 3) % 9), static_cast<wchar_t>(L'a' + (seed + w) % 26));
    }
    return QZ_TestParagraph(text.c_str());
}

// The body holds one block and every paragraph is in it, as many documents hold their content. Among
// the paragraphs stand nested blocks, numbered lists and floats, each of which a page may end in or
// after.
CQZ_Content_S_Block* QZ_WrappedBody(int32_t paragraphs)
{
    CQZ_Content_S_Block* wrapper = QZ_TestBlock(kTypeDiv);
    for (int32_t i = 0; i < paragraphs; ++i) {
        if (i % 11 == 5)
            wrapper->AppendChild(QZ_TestBlock(kTypeDiv, {QZ_WordsParagraph(i + 1000), QZ_WordsParagraph(i + 2000)}));
        else if (i % 7 == 3)
            wrapper->AppendChild(QZ_TestBlock(kTypeNumberedList, {QZ_TestBlock(kTypeListItem, {QZ_WordsParagraph(i + 3000)}),
                                                                  QZ_TestBlock(kTypeListItem, {QZ_WordsParagraph(i + 4000)})}));
        else if (i % 5 == 2)
            wrapper->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"float", L"left"}, {L"width", L"90pt"}, {L"height", L"50pt"}}));
        wrapper->AppendChild(QZ_WordsParagraph(i));
    }
    wrapper->RenumberChildren();
    return QZ_TestBlock(kTypeBody, {wrapper});
}

// Every page's frames; a layout's variables tell only which page a pass laid out last.
void QZ_DumpPages(const CQZ_VLayout& layout, CQZ_ExportContext& out)
{
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        out.SetIndentLevel(0);
        QZ_DumpFrameAt(*layout.GetPage(i), 0, out);
        out.NewLine();
    }
}

} // namespace

// A keystroke's update in a document held in one block starts at the page before the one it is on,
// and each edit must leave the pages a full layout of the edited document makes: passing the pages
// before it, the update takes up the block where the edited page's frames go on in it. An edit that
// moves lines on to later pages stops below the view, and the background goes on inside the block
// from where the last page ended.
TEST(PageLayout, EditsInADocumentHeldInOneBlockLeaveWhatAFullLayoutMakes)
{
    enum Op
    {
        kLetter, // one letter typed
        kLine, // a word long enough to add a line
        kUnline, // as many letters deleted: a line goes
    };
    struct Edit
    {
        const char* mName;
        // The paragraph's path below the body, or none: the paragraph a page (-1: the last) starts in.
        std::vector<int32_t> mPath;
        int32_t mPage;
        // The character, counted from the page's first where the page names the paragraph; -1 for
        // the paragraph's end.
        int32_t mIndex;
        Op mOp;
    } const edits[] = {
        {"a letter in the middle", {0, 0, 152}, 0, 10, kLetter},
        {"a line added", {0, 0, 153}, 0, 3, kLine},
        {"a line removed", {0, 0, 153}, 0, 3, kUnline},
        {"at the first line of a page", {}, 9, 0, kLetter},
        {"a line at the first line of a page", {}, 14, 0, kLine},
        {"in a block inside the block", {0, 0, 158, 1}, 0, 5, kLine},
        {"in a list item", {0, 0, 167, 1, 0}, 0, 2, kLine},
        {"after a float", {0, 0, 162}, 0, 0, kLine},
        {"on the last page", {}, -1, -1, kLetter},
        {"a line on the last page", {}, -1, 4, kLine},
    };
    constexpr int32_t kParagraphs = 250;
    // The body stands at index 0 of the path.
    auto paragraphAt = [](CQZ_Content_S_Block& body, const CQZ_IntArray& path) {
        CQZ_Content* content = &body;
        for (int32_t i = 1; content && i < path.GetSize(); ++i)
            content = path[i] < content->GetChildCount() ? content->GetChildAt(path[i]) : nullptr;
        return content && content->IsParagraph() ? static_cast<CQZ_Content_S_Paragraph*>(content) : nullptr;
    };
    const std::wstring word(60, L'w');
    auto apply = [&word](CQZ_Content_S_Paragraph& paragraph, const Edit& edit, int32_t at) {
        if (edit.mOp == kLetter)
            paragraph.InsertChar(at, L'k', false);
        else if (edit.mOp == kLine)
            for (size_t i = 0; i < word.size(); ++i)
                paragraph.InsertChar(at, i + 1 < word.size() ? word[i] : L' ', false);
        else
            paragraph.DeleteChars(at, at + static_cast<int32_t>(word.size()));
    };
    CQZ_PagedDocument test(QZ_WrappedBody(kParagraphs), {});
    test.Run();
    const int32_t pages = test.Layout().GetPageCount();
    ASSERT_GE(pages, 20) << "a few dozen pages";
    std::vector<std::pair<CQZ_IntArray, int32_t>> done;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.mName);
        CQZ_IntArray path;
        int32_t from = 0;
        if (!edit.mPath.empty()) {
            for (int32_t index : edit.mPath)
                path.Append(index);
        } else {
            const int32_t page = edit.mPage < 0 ? test.Layout().GetPageCount() - 1 : edit.mPage;
            const CQZ_VFrame* text = QZ_FirstTextOf(*test.Layout().GetPage(page), test.mBody.get());
            ASSERT_NE(nullptr, text);
            path = text->GetContentPath();
            from = text->GetFirstIndex();
        }
        CQZ_Content_S_Paragraph* paragraph = paragraphAt(*test.mBody, path);
        ASSERT_NE(nullptr, paragraph) << QZ_TestPathText(path);
        const int32_t at = edit.mIndex < 0 ? paragraph->GetCharacterCount() - 1 : from + edit.mIndex;
        apply(*paragraph, edit, at);
        CQZ_IntArray where = path;
        where.Append(at);
        test.Update(edit.mOp == kUnline ? CQZ_LayoutUpdate::kDeletedInParagraph : CQZ_LayoutUpdate::kTypedLetters, where);
        test.FinishInBackground();
        done.emplace_back(path, at);
        CQZ_TestExportContext out;
        QZ_DumpPages(test.Layout(), out);

        CQZ_PagedDocument fresh(QZ_WrappedBody(kParagraphs), {});
        for (size_t e = 0; e < done.size(); ++e)
            apply(*paragraphAt(*fresh.mBody, done[e].first), edits[e], done[e].second);
        fresh.Run();
        CQZ_TestExportContext expected;
        QZ_DumpPages(fresh.Layout(), expected);
        QZ_ExpectSameLines(expected.GetText(), out.GetText());
    }
}

// A document of one paragraph over many pages: an edit far into it, then the background slices,
// leave every page a full layout makes.
TEST(PageLayout, AnEditInAParagraphOverManyPagesLeavesWhatAFullLayoutMakes)
{
    std::wstring text;
    for (int32_t w = 0; text.size() < 30000; ++w) {
        if (w > 0)
            text += L' ';
        text.append(static_cast<size_t>(1 + w % 9), static_cast<wchar_t>(L'a' + w % 26));
    }
    struct Case
    {
        const char* mName;
        int32_t mAt;
    } const cases[] = {{"near its start", 100}, {"in its middle", 15000}, {"near its end", 29000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto* paragraph = QZ_TestParagraph(text.c_str());
        CQZ_PagedDocument test(QZ_TestBlock(kTypeBody, {paragraph}), {});
        test.Run();
        test.FinishInBackground();
        ASSERT_GT(test.Layout().GetPageCount(), 5);
        paragraph->InsertChar(c.mAt, L'k', false);
        test.Update(CQZ_LayoutUpdate::kTypedLetters, QZ_TestPath({0, 0, c.mAt}));
        test.FinishInBackground();
        CQZ_TestExportContext out;
        QZ_DumpPages(test.Layout(), out);

        auto* freshParagraph = QZ_TestParagraph(text.c_str());
        freshParagraph->InsertChar(c.mAt, L'k', false);
        CQZ_PagedDocument fresh(QZ_TestBlock(kTypeBody, {freshParagraph}), {});
        fresh.Run();
        fresh.FinishInBackground();
        CQZ_TestExportContext expected;
        QZ_DumpPages(fresh.Layout(), expected);
        EXPECT_EQ(fresh.Layout().GetPageCount(), test.Layout().GetPageCount());
        QZ_ExpectSameLines(expected.GetText(), out.GetText());
    }
}

// A Backspace at a paragraph's start joins it to the paragraph before and deletes it. The update walks
// the pages from the one before the edit before it lays them out again, and a page whose last text
// frame showed the deleted paragraph still holds that frame: the walk must not read its element. The
// deleted paragraph's block is taken again at once and scribbled over, as the next object made would
// take it, so that a walk reading it follows garbage.
TEST(PageLayout, AJoinDeletingAPageLastParagraphLeavesWhatAFullLayoutMakes)
{
    constexpr int32_t kParagraphs = 60;
    auto body = [] {
        CQZ_Content_S_Block* made = QZ_TestBlock(kTypeBody);
        for (int32_t i = 0; i < kParagraphs; ++i)
            made->AppendChild(QZ_WordsParagraph(i));
        made->RenumberChildren();
        return made;
    };
    // The paragraph before the one at `index` takes it in; the answer is where the two meet.
    auto join = [](CQZ_Content_S_Block& block, int32_t index) {
        auto* before = static_cast<CQZ_Content_S_Paragraph*>(block.GetChildAt(index - 1));
        auto* joined = static_cast<CQZ_Content_S_Paragraph*>(block.GetChildAt(index));
        const int32_t at = before->GetText().GetSize();
        before->Join(*joined);
        delete block.DetachChild(index);
        return at;
    };
    CQZ_PagedDocument test(body(), {});
    test.Run();
    ASSERT_GE(test.Layout().GetPageCount(), 3);
    CQZ_IntArray last;
    ASSERT_TRUE(test.Layout().GetPage(1)->FindLastFlowCharacter(last));
    ASSERT_EQ(3, last.GetSize()) << QZ_TestPathText(last);
    const int32_t deleted = last[1];
    ASSERT_GT(deleted, 0);

    CQZ_IntArray where;
    where.Append(0);
    where.Append(deleted - 1);
    where.Append(join(*test.mBody, deleted));
    void* reused = CQZ_SmallBlockPool::Allocate(sizeof(CQZ_Content_S_Paragraph));
    std::memset(reused, 0xA5, sizeof(CQZ_Content_S_Paragraph));
    test.Update(CQZ_LayoutUpdate::kPasted, where);
    test.FinishInBackground();
    CQZ_SmallBlockPool::Free(reused, sizeof(CQZ_Content_S_Paragraph));
    CQZ_TestExportContext out;
    QZ_DumpPages(test.Layout(), out);

    CQZ_PagedDocument fresh(body(), {});
    join(*fresh.mBody, deleted);
    fresh.Run();
    CQZ_TestExportContext expected;
    QZ_DumpPages(fresh.Layout(), expected);
    QZ_ExpectSameLines(expected.GetText(), out.GetText());
}

TEST(PageLayout, OutlandishPagesAndFramesEndWithTheirMessages)
{
    std::wstring manyNames = L"f0";
    for (int32_t i = 1; i < 10000; ++i)
        manyNames += L"|f" + std::to_wstring(i);
    struct Case
    {
        const char* mName;
        std::initializer_list<DefinitionRow> mRows;
        int32_t mMinPages, mMaxPages;
        const wchar_t* mLogStart; // null: any
    } cases[] = {
        // The first block of a frame is placed whatever its room, so these pages take everything.
        {"a page of no size", {{P, L"odd", L"size", L"0pt 0pt"}}, 1, 1, L""},
        {"a page a billion points high", {{P, L"odd", L"size", L"1e9pt 1e9pt"}}, 1, 1, L""},
        {"a body frame without room", {{P, L"odd", L"frames", L"nothing"}, {F, L"nothing", L"height", L"0pt"}}, 1, 1,
         L""},
        // Pages that can never take the body end after four empty pages in a row, keeping three.
        {"a page without a body frame", {{P, L"odd", L"frames", L"header"}, {P, L"odd", L"next-page", L"odd"}}, 3, 3,
         L"error:FATAL ERROR? Layout algorithm has entered infinite loop.\n"},
        {"ten thousand undefined frame names", {{P, L"odd", L"frames", manyNames.c_str()}}, 1, 1,
         L"message:CSS ERROR: Undefined CSS @frame: 'f0'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_PagedDocument test(2, c.mRows);
        QZ_Styled(test.mBody.get(), {{L"next-page", L"odd"}});
        test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e7f)); // the layout runs to its end
        test.Run();
        const int32_t pages = test.Layout().GetPageCount();
        EXPECT_GE(pages, c.mMinPages);
        EXPECT_LE(pages, c.mMaxPages);
        const std::wstring log = test.mDelegate.TakeLog().GetText();
        EXPECT_EQ(0u, log.find(c.mLogStart));
        EXPECT_EQ(log.find(c.mLogStart), log.rfind(c.mLogStart)) << "said once";
        CQZ_VPageImage image;
        for (int32_t i = 0; i < pages; ++i)
            EXPECT_TRUE(image.Draw(test.Layout(), i, &test.mDocumentContext));
        EXPECT_LE(image.GetWidth(), CQZ_VPageImage::kMaxSide);
    }
}

// A break applies where the block has company: not before the first block of a group. Ten
// thousand blocks end in time only when each page costs the same.
TEST(PageLayout, APageBreakBeforeEveryBlockGivesEachItsPage)
{
    constexpr int32_t kGroups = 1000;
    CQZ_PagedDocument test(kGroups);
    for (int32_t g = 0; g < kGroups; ++g)
        for (int32_t b = 0; b < 10; ++b)
            QZ_Styled(test.mBody->GetChildAt(g)->GetChildAt(b), {{L"page-break-before", L"always"}});
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e8f));
    test.Run();
    EXPECT_EQ(10 + (kGroups - 1) * 9, test.Layout().GetPageCount());
    EXPECT_STREQ(L"", test.mDelegate.TakeLog().GetText());
}

// An element that reaches many pages has a frame on each, and so has every element around it: the
// frames of one element hold one path between them, or a page of one short line took memory in the
// square of its depth. Content moved in front of them gives the frames made again the new paths.
TEST(PageLayout, TheFramesOfAnElementOnEveryPageItReachesHoldOnePath)
{
    constexpr int32_t kDepth = 30;
    constexpr int32_t kPages = 12;
    CQZ_PagedDocument test(1);
    CQZ_Content_S_Block* inner = QZ_TestBlock(kTypeDiv);
    for (int32_t b = 0; b < kPages; ++b)
        inner->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"20pt"}, {L"page-break-before", L"always"}}));
    inner->RenumberChildren();
    CQZ_Content_S_Block* outer = inner;
    for (int32_t d = 1; d < kDepth; ++d)
        outer = QZ_TestBlock(kTypeDiv, {outer});
    test.mBody->AppendChild(outer);
    test.mBody->RenumberChildren();
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e8f));

    auto check = [&test](const char* when) {
        SCOPED_TRACE(when);
        std::map<CQZ_Content*, std::set<uint64_t>> paths;
        std::vector<CQZ_VFrame*> pending;
        for (int32_t i = 0; i < test.Layout().GetPageCount(); ++i)
            pending.push_back(test.Layout().GetPage(i));
        while (!pending.empty()) {
            CQZ_VFrame* frame = pending.back();
            pending.pop_back();
            if (CQZ_Content* element = frame->GetContent()) {
                CQZ_IntArray path;
                element->GetPath(path);
                EXPECT_EQ(QZ_TestPathText(path), QZ_TestPathText(frame->GetContentPath()));
                paths[element].insert(frame->GetSharedContentPath().GetIdentity());
            }
            if (frame->IsBox())
                for (int32_t c = 0; c < static_cast<CQZ_VFrame_S_Box*>(frame)->GetChildCount(); ++c)
                    pending.push_back(static_cast<CQZ_VFrame_S_Box*>(frame)->GetChild(c));
        }
        CQZ_Content* element = test.mBody->GetChildAt(test.mBody->GetChildCount() - 1);
        for (int32_t d = 0; d < kDepth; ++d, element = element->GetChildAt(0)) {
            SCOPED_TRACE("depth " + std::to_string(d));
            ASSERT_EQ(1u, paths.count(element));
            EXPECT_EQ(1u, paths[element].size()) << "one path for the element's frames on every page";
        }
    };
    test.Run();
    ASSERT_EQ(kPages, test.Layout().GetPageCount()) << "the first block shares the first page";
    check("laid out");
    test.mBody->InsertChild(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"20pt"}}), 0);
    test.mBody->RenumberChildren();
    test.Update(CQZ_LayoutUpdate::kPasted, QZ_TestPath({0, 0}));
    ASSERT_EQ(kPages, test.Layout().GetPageCount()) << "the first block shares the first page";
    check("after a block is put in front");
}

// Every page of one definition has page frames with the same declarations: they read one layout record
// between them, however many pages there are, or each page cost a record for each of its frames.
TEST(PageLayout, ThePageFramesOfEveryPageReadOneLayoutRecordForEachFrame)
{
    constexpr int32_t kPages = 12;
    CQZ_PagedDocument test(kPages);
    for (int32_t g = 1; g < kPages; ++g)
        QZ_Styled(test.mBody->GetChildAt(g), {{L"page-break-before", L"always"}});
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e8f));
    test.Run();
    ASSERT_EQ(kPages, test.Layout().GetPageCount());
    CQZ_VFrameContext_S_Layout context(&test.mDocumentContext);
    // The page frames in the order a walk of the page meets them, with the layout record of each.
    auto recordsOf = [&context](CQZ_VFrame* page) {
        std::vector<const CQZ_CSSComputedLayout*> records;
        std::vector<CQZ_VFrame*> pending{page};
        while (!pending.empty()) {
            CQZ_VFrame* frame = pending.back();
            pending.pop_back();
            if (frame->IsPageFrame()) {
                CQZ_CSSComputedStyle* style = frame->GetStyle(context);
                records.push_back(style && style->HasLayoutProperties() ? &style->GetLayout() : nullptr);
            }
            if (frame->IsBox())
                for (int32_t c = 0; c < static_cast<CQZ_VFrame_S_Box*>(frame)->GetChildCount(); ++c)
                    pending.push_back(static_cast<CQZ_VFrame_S_Box*>(frame)->GetChild(c));
        }
        return records;
    };
    const std::vector<const CQZ_CSSComputedLayout*> first = recordsOf(test.Layout().GetPage(0));
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.end(), std::find_if(first.begin(), first.end(), [](auto* r) { return r != nullptr; }))
        << "the page frames declare their frames";
    for (int32_t i = 1; i < kPages; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(first, recordsOf(test.Layout().GetPage(i)));
    }
}

// Each page holds the style record of the page before when both are of one class, and each page
// frame that of the frame in its place there when both stand for one @frame: "a" and "b" pages
// alternate with frames alike. A page frame given declarations of its own builds its own record,
// and the frame after it, whose twin it is, too; the next one shares again.
TEST(PageLayout, PagesOfOneClassAndPageFramesOfOneFrameShareOneStyleRecord)
{
    constexpr int32_t kPages = 4;
    CQZ_PagedDocument test(kPages, {
                                       {P, L"a", L"frames", L"body-with-header"},
                                       {P, L"a", L"margin-left", L"1in"},
                                       {P, L"a", L"next-page", L"b"},
                                       {P, L"b", L"frames", L"body-with-header"},
                                       {P, L"b", L"next-page", L"a"},
                                   });
    for (int32_t g = 1; g < kPages; ++g)
        QZ_Styled(test.mBody->GetChildAt(g), {{L"page-break-before", L"always"}});
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 1e8f));
    CQZ_VFrameContext_S_Layout context(&test.mDocumentContext);
    context.SetFlag(CQZ_VFrameContext::kPaged, true);
    // The page frames of a page in the order a walk meets them, each with its style asked.
    auto framesOf = [&context](CQZ_VFrame* page) {
        std::vector<CQZ_VFrame_S_Box_S_PageFrame*> frames;
        std::vector<CQZ_VFrame*> pending{page};
        page->GetStyle(context);
        while (!pending.empty()) {
            CQZ_VFrame* frame = pending.back();
            pending.pop_back();
            if (frame->IsPageFrame()) {
                frames.push_back(static_cast<CQZ_VFrame_S_Box_S_PageFrame*>(frame));
                frame->GetStyle(context);
            }
            if (frame->IsBox())
                for (int32_t c = 0; c < static_cast<CQZ_VFrame_S_Box*>(frame)->GetChildCount(); ++c)
                    pending.push_back(static_cast<CQZ_VFrame_S_Box*>(frame)->GetChild(c));
        }
        return frames;
    };
    struct Case
    {
        const wchar_t* mPage;
        bool mSharesPage;
    } cases[] = {{L"page-with-header", true}, {L"a", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPage);
        QZ_Styled(test.mBody.get(), {{L"next-page", c.mPage}});
        test.Run();
        CQZ_VLayout& layout = test.Layout();
        ASSERT_EQ(kPages, layout.GetPageCount());
        std::vector<std::vector<CQZ_VFrame_S_Box_S_PageFrame*>> frames;
        for (int32_t i = 0; i < kPages; ++i)
            frames.push_back(framesOf(layout.GetPage(i)));
        ASSERT_EQ(4u, frames[0].size()) << "the body frame with header, text and footer inside";
        for (int32_t i = 1; i < kPages; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.mSharesPage, layout.GetPage(i)->SharesStyleWith(*layout.GetPage(i - 1)));
            ASSERT_EQ(frames[0].size(), frames[i].size());
            for (size_t f = 0; f < frames[i].size(); ++f)
                EXPECT_TRUE(frames[i][f]->SharesStyleWith(*frames[i - 1][f])) << "frame " << f;
        }
        EXPECT_FALSE(frames[0][0]->SharesStyleWith(*frames[0][1])) << "another frame";
        test.mBody->GetElementStyle().EditDeclarations().RemoveByName(L"next-page");
        test.mBody->InvalidateStyle();
    }

    CQZ_VLayout& layout = test.Layout();
    QZ_AddDeclarations(test.FrameOf(1).GetElementStyle(), {{L"background-color", L"yellow"}});
    for (int32_t i = 0; i < kPages; ++i) {
        CQZ_VFrameMessage invalidated(CQZ_VFrameMessage::kLayoutInvalidated);
        layout.GetPage(i)->HandleMessage(invalidated);
    }
    for (int32_t i = 0; i < kPages; ++i)
        framesOf(layout.GetPage(i));
    EXPECT_TRUE(test.FrameOf(1).GetStyle(context)->HasColorProperties());
    for (int32_t i : {0, 2, 3})
        EXPECT_FALSE(test.FrameOf(i).GetStyle(context)->HasColorProperties()) << "page " << i;
    EXPECT_FALSE(test.FrameOf(1).SharesStyleWith(test.FrameOf(0)));
    EXPECT_FALSE(test.FrameOf(2).SharesStyleWith(test.FrameOf(1)));
    EXPECT_TRUE(test.FrameOf(3).SharesStyleWith(test.FrameOf(2)));
}

// A rule between blocks is laid out whole and the flow moves past it: a page of rules once never
// finished paginating, because the rule's cursor was resumed on every following page.
TEST(PageLayout, RulesBetweenBlocksAreLaidOutOnceAndTheFlowGoesOn)
{
    struct Case
    {
        const char* mName;
        int32_t mRules;
        bool mManyPages;
    } cases[] = {{"one rule", 1, false}, {"rules with width", 3, false}, {"a rule after every paragraph", 400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string html = "<h1>Rules</h1>";
        for (int32_t i = 0; i < c.mRules; ++i)
            html += "<p>Paragraph " + std::to_string(i) + ".</p>" + (i % 2 ? "<hr width=50%>" : "<hr>");
        html += "<p>The end.</p>\n";
        CQZ_TestTempFolder folder;
        QZ_WriteWholeFile(folder.PathOf(L"rules.htm"), html);
        CQZ_VPagedFile paged;
        ASSERT_TRUE(paged.Read(folder.PathOf(L"rules.htm").c_str()));
        paged.Parse();
        const int32_t pages = paged.Paginate();
        if (c.mManyPages)
            EXPECT_GT(pages, 1);
        else
            EXPECT_EQ(1, pages);
        EXPECT_LT(pages, c.mRules + 2);
    }
}

// A paragraph longer than the 32,767 characters a frame's own index fields hold: its frame on each page
// takes up where the one before ended.
TEST(PageLayout, TheFramesOfAParagraphPastSixteenBitIndexesTakeUpWhereTheLastEnded)
{
    std::wstring text;
    for (int32_t w = 0; text.size() < 80000; ++w) {
        if (w > 0)
            text += L' ';
        text.append(static_cast<size_t>(1 + w % 9), static_cast<wchar_t>(L'a' + w % 26));
    }
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(text.c_str());
    CQZ_PagedDocument test(QZ_TestBlock(kTypeBody, {paragraph}), {});
    test.Run();
    test.FinishInBackground();
    ASSERT_GT(test.Layout().GetPageCount(), 10);
    int32_t next = 0;
    for (int32_t i = 0; i < test.Layout().GetPageCount(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i));
        const CQZ_VFrame* frame = QZ_FirstTextOf(*test.Layout().GetPage(i), test.mBody.get());
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(paragraph, frame->GetContent());
        EXPECT_EQ(next, frame->GetFirstIndex());
        EXPECT_GT(frame->GetLastIndex(), frame->GetFirstIndex());
        next = frame->GetLastIndex() + 1;
    }
    // The last frame takes the paragraph's end too.
    EXPECT_EQ(paragraph->GetCharacterCount() + 1, next) << "the last frame ends the paragraph";
}
