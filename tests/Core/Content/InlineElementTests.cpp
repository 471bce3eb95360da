// Tests of the inline element base: export in the running line, walker tokens and operation visits.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "TestSupport.h"

namespace {

// Inline elements are tested singly, without a document around them. The tests check that
// exporting one leaves the running line unbroken, that the element types agree with their rows in
// the content type table, and that ApplyFormatting passes an element to the operation visits
// chosen by the context's walk flags. A counting operation stands at the end of that last path and
// records which visits arrive.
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
    // The range includes both ends, so a new element type outside 34 to 48 is not covered until
    // the bounds are changed.
    for (int32_t type = 34; type <= 48; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<CQZ_Content> element(QZ_CreateContent(type));
        const SQZ_ContentTypeRow& row = *QZ_FindContentTypeRow(type);
        EXPECT_TRUE(element->IsElement());
        EXPECT_EQ(element->GetType(), type);
        EXPECT_EQ(CQZ_String(element->GetDisplayName()), CQZ_String(row.displayName));
        std::unique_ptr<CQZ_Content> copy(element->Clone());
        EXPECT_EQ(copy->GetType(), type);
        // A copy belongs to no parent until it is inserted somewhere.
        EXPECT_EQ(copy->GetParent(), nullptr);
    }
}

// Keeps one counter for each kind of visit, so an element sent to the wrong one is noticed.
class CQZ_CountingOperation : public CQZ_Operation
{
public:
    void VisitElement(CQZ_Content&, CQZ_OperationContext&) override { ++mElements; }
    void VisitInlineElement(CQZ_Content_S_Element&, CQZ_OperationContext&) override { ++mInlineElements; }

    int32_t mElements = 0;
    int32_t mInlineElements = 0;
};

// The two flags work independently: with both set, one ApplyFormatting call makes one visit of
// each kind.
TEST(InlineElementTest, FormattingHandsTheElementToTheStepsItsFlagsAskFor)
{
    struct Case
    {
        bool elements;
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
        SCOPED_TRACE(c.elements * 2 + c.inlineElements);
        // A new operation for each case starts both counters at zero.
        CQZ_CountingOperation operation;
        CQZ_OperationContext context(nullptr);
        context.SetOperation(&operation);
        context.SetWalkFlags(static_cast<uint8_t>((c.elements ? CQZ_OperationContext::kWalkElements : 0)
                                                  | (c.inlineElements ? CQZ_OperationContext::kWalkInlineElements : 0)));
        element->ApplyFormatting(context);
        EXPECT_EQ(operation.mElements, c.elementVisits);
        EXPECT_EQ(operation.mInlineElements, c.inlineVisits);
    }
}

} // namespace
