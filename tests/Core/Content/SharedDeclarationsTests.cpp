// Tests of elements spelt alike holding one list of declarations: what a page's parse shares, what stays each element's own, and edits and saves of shared ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Stream.h"
#include "QZ_VFrameContext.h"
#include "QZ_VThread.h"
#include "StyleTestSupport.h"
#include "TestExport.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

void CollectParagraphs(CQZ_Content* content, std::vector<CQZ_Content_S_Paragraph*>& paragraphs)
{
    if (content->IsParagraph()) {
        paragraphs.push_back(static_cast<CQZ_Content_S_Paragraph*>(content));
        return;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        CollectParagraphs(content->GetChildAt(i), paragraphs);
}

// A page read as a user's open reads it: paragraphs the parser closes sit tight on the next, and
// text attributes reach the paragraphs they span.
class SharedDeclarations : public ::testing::Test
{
protected:
    SharedDeclarations() : mContext(&mThread, &mDelegate), mFrameContext(&mContext, false) {}

    std::vector<CQZ_Content_S_Paragraph*> Open(const wchar_t* html)
    {
        CQZ_Stream page;
        page.OpenText(html);
        CQZ_URL base;
        mDocument.LoadOpened(page, CQZ_URL(L"C:\\pages\\page.htm", true), base, mContext, false);
        mContext.SetDocument(&mDocument);
        std::vector<CQZ_Content_S_Paragraph*> paragraphs;
        for (int32_t i = 0; i < mDocument.GetContentCount(); ++i)
            CollectParagraphs(mDocument.GetContentAt(i), paragraphs);
        return paragraphs;
    }

    std::string Export()
    {
        CQZ_TestExportContext context;
        context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        context.SetFlag(CQZ_ExportContext::kCRLF, false);
        mDocument.Export(context);
        return QZ_TestNarrow(context.GetText().GetText());
    }

    CQZ_VThread mThread;
    CQZ_RecordingDelegate mDelegate;
    CQZ_DocumentContext mContext;
    CQZ_VFrameContext mFrameContext;
    CQZ_HTMLDocument mDocument;
};

} // namespace

TEST_F(SharedDeclarations, ParagraphsSpeltAlikeShareOneListAndOneComputedList)
{
    const std::vector<CQZ_Content_S_Paragraph*> paragraphs = Open(
        L"<ul><li>one<li>two</ul>"
        L"<p style=\"color: red\">a</p><p style=\"color: red\">b</p>"
        L"<p style=\"color: red\">c</p><p style=\"color: Red\">d</p>"
        L"<p align=center>e</p><p style=\"text-align: center\">f</p>"
        L"<p style=\"background-image: url(a.png)\">g</p><p style=\"background-image: url(a.png)\">h</p>");
    struct Case
    {
        const char* what;
        int first;
        bool shared;
    };
    const Case cases[] = {
        {"items closed implicitly, tight alike", 0, true},
        {"the same style", 2, true},
        {"a value of other case", 4, false},
        {"one from an HTML attribute", 6, false},
        {"an image address, read against the page", 8, false},
    };
    ASSERT_EQ(paragraphs.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_Content_S_Paragraph* first = paragraphs[c.first];
        CQZ_Content_S_Paragraph* second = paragraphs[c.first + 1];
        EXPECT_GT(first->GetElementStyle().GetDeclarations().GetSize(), 0);
        EXPECT_EQ(first->GetElementStyle().SharesDeclarationsWith(second->GetElementStyle()), c.shared);
        if (c.shared) {
            EXPECT_EQ(&first->GetComputedStyleFor(mFrameContext).GetProperties(),
                      &second->GetComputedStyleFor(mFrameContext).GetProperties())
                << "equal elements cascade the same declarations";
        }
    }
}

TEST_F(SharedDeclarations, AnEditChangesOnlyTheEditedElement)
{
    const std::vector<CQZ_Content_S_Paragraph*> paragraphs =
        Open(L"<p style=\"color: red\">a</p><p style=\"color: red\">b</p><p style=\"color: red\">c</p>");
    ASSERT_EQ(paragraphs.size(), 3u);
    ASSERT_TRUE(paragraphs[0]->GetElementStyle().SharesDeclarationsWith(paragraphs[1]->GetElementStyle()));
    EXPECT_EQ(QZ_TestValueOf(paragraphs[0]->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"red"));

    const int32_t color = paragraphs[0]->GetElementStyle().GetDeclarations().GetProperty(0)->GetID();
    paragraphs[0]->GetElementStyle().RemoveProperty(color);
    paragraphs[0]->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"blue"));
    paragraphs[0]->InvalidateStyle();
    paragraphs[2]->GetElementStyle().RemoveProperty(color);
    paragraphs[2]->InvalidateStyle();

    EXPECT_EQ(QZ_TestValueOf(paragraphs[0]->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"blue"));
    EXPECT_EQ(paragraphs[2]->GetElementStyle().GetDeclarations().GetSize(), 0);
    const CQZ_CSSPropertyList& kept = paragraphs[1]->GetElementStyle().GetDeclarations();
    ASSERT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(QZ_TestValueOf(paragraphs[1]->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"red"));
    EXPECT_FALSE(paragraphs[0]->GetElementStyle().SharesDeclarationsWith(paragraphs[1]->GetElementStyle()));
}

// A style attribute that did not read cleanly stays on the tag and is written only where the
// element has no declarations of its own to write: a shared list is the element's own.
TEST_F(SharedDeclarations, ASaveWritesEachSharedElementsDeclarationsOnce)
{
    Open(L"<ul><li>one<li>two<li><span style=\"opacity: 0.5\">dim</span> text</ul>");
    const std::string saved = Export();
    EXPECT_NE(saved.find("<li><p class=Item style=\"margin-bottom: 0px;\">one</p></li>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<li><p class=Item style=\"margin-bottom: 0px;\">two</p></li>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<span style=\"opacity: 0.5;\">dim</span>"), std::string::npos) << saved;
}
