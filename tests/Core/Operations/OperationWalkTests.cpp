// Tests of an operation's walk over the selection: which Visit slots the content calls, on what, in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentTestTree.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_ParserMessages.h"
#include "TestSupport.h"

namespace {

using Context = CQZ_OperationContext;

// Writes each Visit call as one line: the slot, the visited object's tag and path, and the slot's own arguments.
class CQZ_RecordingOperation : public CQZ_Operation
{
public:
    // The flags are only stored here; Perform passes them to the walk, so one class serves every
    // row of the table.
    CQZ_RecordingOperation(uint8_t walkFlags, uint8_t runFlags) : mWalkFlags(walkFlags), mRunFlags(runFlags) {}

    void Perform(CQZ_OperationContext& context) override
    {
        // The walk calls back into the Visit overrides below while it runs, so mVisits is complete
        // when this returns.
        WalkSelection(context, mWalkFlags, mRunFlags);
    }
    void VisitElement(CQZ_Content& element, CQZ_OperationContext&) override { Note("element", element); }
    void VisitParagraph(CQZ_Content_S_Paragraph& paragraph, CQZ_OperationContext&, bool whole) override
    {
        Note("paragraph", paragraph, whole ? " whole" : " part");
    }
    void VisitBlock(CQZ_Content_S_Block& block, CQZ_OperationContext&) override { Note("block", block); }
    // No row of the table expects an inline entry, so a call to this slot shows up as an extra one
    // and fails the row.
    void VisitInlineElement(CQZ_Content_S_Element& element, CQZ_OperationContext&) override
    {
        Note("inline", element);
    }
    // The range runs from the first position up to but not including the last, and an element in
    // the text takes one position: the image and "Hello" together are 0-6.
    void VisitText(CQZ_Content_S_Paragraph& paragraph, int32_t from, int32_t to, bool whole,
                   CQZ_OperationContext&) override
    {
        Note("text", paragraph, " " + std::to_string(from) + "-" + std::to_string(to) + (whole ? " whole" : " part"));
    }

    std::string mVisits;

private:
    // Adds one entry, with "; " before all but the first. A div visited through two slots reads
    // "element div[0,1]; block div[0,1]". The expected strings depend on this exact form.
    void Note(const char* slot, CQZ_Content& content, const std::string& rest = "")
    {
        static const std::pair<int32_t, const char*> kNames[] = {
            {kTypeParagraph, "p"}, {kTypeDiv, "div"}, {kTypeTable, "table"},
            {kTypeTableRow, "tr"}, {kTypeTableCell, "td"}, {kTypeImage, "img"},
        };
        // Stays "?" for a type that is not in the list; a test that visits a new kind of content
        // needs a line for it above.
        const char* name = "?";
        for (const auto& n : kNames)
            name = content.GetType() == n.first ? n.second : name;
        CQZ_IntArray path;
        content.GetPath(path);
        mVisits += std::string(mVisits.empty() ? "" : "; ") + slot + " " + name + QZ_TestPathText(path) + rest;
    }

    uint8_t mWalkFlags;
    uint8_t mRunFlags;
};

// One chapter: [0,0] a paragraph of an image and "Hello"; [0,1] a div holding a paragraph "ab";
// [0,2] a table of two rows of two cells, the first row's holding "x" and "y", the second's an empty
// paragraph each once the chapter is finished.
class OperationWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQZ_ParserMessages messages;
        auto* chapter = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        // Holds the body only until its children have moved to the chapter; the emptied body is
        // then deleted at the end of this function.
        std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
        // Put in at position 0, the image moves the letters up by one: H is at 1, e at 2 and the
        // first l at 3. The selections inside this paragraph count on that.
        static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0))->InsertElement(0, QZ_CreateContent(kTypeImage));
        // Taking child 0 each time keeps the order and shrinks the count until the loop ends.
        // Detaching comes before appending, so no child has two parents.
        while (body->GetChildCount() > 0)
            chapter->AppendChild(body->DetachChild(0));
        // Done once all the children are in place and before any test reads their paths, which the
        // expected strings spell out.
        chapter->RenumberChildren();
        mDocument.FinishLastChapter(messages);
        mContext.SetDocument(&mDocument);
    }

    // Declared before the context that points to it, so that it is destroyed after it.
    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mContext;
};

// The end path names the place after the last selected object: {0, 1} to {0, 2} selects the div
// alone, and {0, 0} to {0, 3} all three children of the chapter.
CQZ_ContentRange Range(std::initializer_list<int32_t> start, std::initializer_list<int32_t> end)
{
    return CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(start), QZ_TestPath(end));
}

} // namespace

TEST_F(OperationWalk, EachWalkFlagCallsItsSlotsOnTheSelectedObjects)
{
    const CQZ_ContentRange all = Range({0, 0}, {0, 3});
    const CQZ_ContentRange image = Range({0, 0, 0}, {0, 0, 1});
    // Covers the same image as the range above, but starts at the paragraph instead of at the
    // image inside it. The rows using it show that the level of the start path changes what is
    // visited.
    const CQZ_ContentRange imageFromParagraph = Range({0, 0}, {0, 0, 1});
    // Positions 2 and 3, the letters "el" of "Hello", as the image holds position 0.
    const CQZ_ContentRange letters = Range({0, 0, 2}, {0, 0, 4});
    const CQZ_ContentRange div = Range({0, 1}, {0, 2});
    const CQZ_ContentRange table = Range({0, 2}, {0, 3});
    struct Case
    {
        const char* what;
        uint8_t walkFlags;
        uint8_t runFlags;
        // A reference, so rows that write Range(...) in place bind a temporary. Braces around an
        // aggregate extend its life to that of the table; giving Case a constructor would end that
        // and leave the reference dangling.
        const CQZ_ContentRange& selection;
        const char* visits;
    };
    // An empty string means that no slot may be called. The image rows hang on the selection being
    // exactly one character: [0,0,0] to [0,0,1] visits the image in place of its paragraph, while
    // one position more, to [0,0,2], visits the paragraph.
    const Case cases[] = {
        {"the new context's flags visit nothing", Context::kWalkSkipsBlocks, 0, all, ""},
        {"paragraphs", Context::kWalkParagraphs, 0, all,
         "paragraph p[0,0] whole; paragraph p[0,1,0] whole; paragraph p[0,2,0,0,0] whole; paragraph p[0,2,0,1,0] whole; "
         "paragraph p[0,2,1,0,0] whole; paragraph p[0,2,1,1,0] whole"},
        {"part of a paragraph", Context::kWalkParagraphs, 0, letters, "paragraph p[0,0] part"},
        {"text of a part", Context::kWalkText, 0, letters, "text p[0,0] 2-4 part"},
        {"paragraphs and their text", Context::kWalkParagraphs | Context::kWalkText, 0, Range({0, 0}, {0, 1, 1}),
         "paragraph p[0,0] whole; text p[0,0] 0-6 whole; paragraph p[0,1,0] whole; text p[0,1,0] 0-2 whole"},
        {"elements reach paragraphs but not blocks they start before", Context::kWalkElements, 0, all,
         "element p[0,0]; element p[0,1,0]; element p[0,2,0,0,0]; element p[0,2,0,1,0]; element p[0,2,1,0,0]; "
         "element p[0,2,1,1,0]"},
        {"an anchored image", Context::kWalkAnchoredElements, 0, image, "element img[0,0,0]"},
        {"an anchored image stands for its paragraph", Context::kWalkAnchoredElements | Context::kWalkElements, 0,
         image, "element img[0,0,0]"},
        {"elements, the selection starting at the paragraph",
         Context::kWalkAnchoredElements | Context::kWalkElements, 0, imageFromParagraph, ""},
        {"paragraphs, the selection starting at the paragraph",
         Context::kWalkAnchoredElements | Context::kWalkParagraphs, 0, imageFromParagraph, "paragraph p[0,0] part"},
        {"anchoring only for one character", Context::kWalkAnchoredElements | Context::kWalkElements, 0,
         Range({0, 0, 0}, {0, 0, 2}), "element p[0,0]"},
        {"a whole block as element and block", Context::kWalkElements | Context::kWalkBlocks, 0, div,
         "element div[0,1]; block div[0,1]"},
        {"skipped blocks", Context::kWalkSkipsBlocks | Context::kWalkElements | Context::kWalkBlocks, 0, div, ""},
        {"a table though blocks are skipped", Context::kWalkSkipsBlocks | Context::kWalkTables, 0, table,
         "element table[0,2]"},
        {"cells though blocks are skipped", Context::kWalkSkipsBlocks, Context::kRunVisitsCells, table,
         "element td[0,2,0,0]; element td[0,2,0,1]; element td[0,2,1,0]; element td[0,2,1,1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new operation for each row, because mVisits only grows and would carry the visits of
        // earlier rows along.
        CQZ_RecordingOperation operation(c.walkFlags, c.runFlags);
        operation.SetSelection(c.selection);
        CQZ_OperationContext context(&mContext);
        context.SetOperation(&operation);
        operation.Perform(context);
        EXPECT_EQ(c.visits, operation.mVisits);
    }
}

TEST_F(OperationWalk, ASelectionOutsideTheChaptersVisitsNothing)
{
    CQZ_RecordingOperation operation(Context::kWalkElements | Context::kWalkParagraphs, 0);
    // The fixture has the one chapter 0, so both ends lie behind it. They differ from each other
    // and are of unequal depth, so the walk has to cope with paths that lead to no content.
    operation.SetSelection(Range({1, 0}, {2}));
    CQZ_OperationContext context(&mContext);
    operation.Perform(context);
    EXPECT_EQ("", operation.mVisits);
}
