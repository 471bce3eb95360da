// Tests of the inline element base: export in the running line, walker tokens and operation visits.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "QZ_ContentTypes.h"
#include "QZ_ContentWalker.h"
#include "QZ_Content_S_Element.h"
#include "QZ_OperationContext.h"
#include "TestSupport.h"

namespace {

TEST(InlineElementTest, StartTagStaysInTheRunningLineWithoutEndTag)
{
    std::unique_ptr<CQZ_Content> tab(QZ_TestElement<CQZ_Content>(40, {{L"class", L"wide"}}));
    CQZ_ElementExport exporter;
    CQZ_TestExportContext& context = exporter.mContext;
    context.Write(L"before ");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    tab->Export(context);
    context.Write(L" after");
    EXPECT_EQ(context.GetText(), CQZ_String(L"before <htab class=wide> after"));
}

TEST(InlineElementTest, EveryElementKindIsAnElementOfItsRow)
{
    for (int32_t type = 34; type <= 48; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<CQZ_Content> element(QZ_CreateContent(type));
        const SQZ_ContentTypeRow& row = *QZ_FindContentTypeRow(type);
        EXPECT_TRUE(element->IsElement());
        EXPECT_EQ(element->GetType(), type);
        EXPECT_EQ(CQZ_String(element->GetDisplayName()), CQZ_String(row.displayName));
        std::unique_ptr<CQZ_Content> copy(element->Clone());
        EXPECT_EQ(copy->GetType(), type);
        EXPECT_EQ(copy->GetParent(), nullptr);
    }
}

TEST(InlineElementTest, WalkStepGivesOneTagTokenAndReturnsToTheParagraph)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"a"));
    CQZ_Content* image = QZ_TestElement<CQZ_Content>(42, {{L"src", L"a.gif"}});
    paragraph->AppendElement(image);
    CQZ_Content* bare = QZ_CreateContent(kTypeBreak);
    paragraph->AppendElement(bare);

    struct Case
    {
        CQZ_Content* element;
        int32_t state;
        const wchar_t* token; // null: no token
    } cases[] = {
        {image, CQZ_ContentWalker::kEntering, L"img"},
        {image, CQZ_ContentWalker::kLeaving, L"img"},
        {bare, CQZ_ContentWalker::kEntering, L"???"},
        {image, CQZ_ContentWalker::kBackFromChild, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        CQZ_ContentWalker walker;
        walker.SetState(c.state);
        walker.SetCurrent(c.element);
        EXPECT_TRUE(c.element->WalkStep(walker));
        if (!c.token) {
            EXPECT_EQ(walker.GetTokenKind(), CQZ_ContentWalker::kNoToken);
            EXPECT_EQ(walker.GetCurrent(), c.element);
            continue;
        }
        EXPECT_EQ(walker.GetTokenKind(), CQZ_ContentWalker::kStartTag);
        EXPECT_EQ(walker.GetTokenName(), CQZ_String(c.token));
        EXPECT_EQ(walker.GetState(), CQZ_ContentWalker::kBackFromChild);
        EXPECT_EQ(walker.GetCurrent(), paragraph.get());
    }
    EXPECT_EQ(image->GetIndex(), 1);
    EXPECT_FALSE(bare->HasTag()) << "no tag is made for the token";
}

class CQZ_CountingOperation : public CQZ_OperationContext
{
public:
    CQZ_CountingOperation() : CQZ_OperationContext(nullptr) {}

    void VisitStep(CQZ_Content&) override { ++mElements; }
    void InlineElementVisitStep(CQZ_Content&) override { ++mInlineElements; }

    int32_t mElements = 0;
    int32_t mInlineElements = 0;
};

TEST(InlineElementTest, FormattingHandsTheElementToTheStepsItsFlagsAskFor)
{
    struct Case
    {
        bool blocks;
        bool inlineElements;
        int32_t elementVisits;
        int32_t inlineVisits;
    } cases[] = {
        {false, false, 0, 0},
        {true, false, 1, 0},
        {false, true, 0, 1},
        {true, true, 1, 1},
    };
    std::unique_ptr<CQZ_Content> element(QZ_CreateContent(kTypeImage));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks * 2 + c.inlineElements);
        CQZ_CountingOperation context;
        context.SetFlag(CQZ_OperationContext::kVisitBlocks, c.blocks);
        context.SetFlag(CQZ_OperationContext::kVisitInlineElements, c.inlineElements);
        element->ApplyFormatting(context);
        EXPECT_EQ(context.mElements, c.elementVisits);
        EXPECT_EQ(context.mInlineElements, c.inlineVisits);
    }
}

} // namespace
