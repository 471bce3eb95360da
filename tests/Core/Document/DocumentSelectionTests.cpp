// Tests of the HTML document's part in selections: the text of a range and the passes of edit operations over its chapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ContentSelection.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_TextWriter.h"
#include "TestSupport.h"

namespace {

// A document of the chapters, each holding one paragraph of its text.
void AddChapters(CQZ_HTMLDocument& document, std::initializer_list<const wchar_t*> texts)
{
    CQZ_ParserMessages messages;
    // Each chapter is filled, renumbered and finished before the next is added, since
    // FinishLastChapter takes no chapter and works on the latest one.
    for (const wchar_t* text : texts) {
        CQZ_Content* chapter = document.AddChapter(nullptr, messages);
        // The cast is unchecked: it relies on AddChapter handing back a block. The new child gets
        // its number from the RenumberChildren call that follows, and the paths the tests use
        // count on those numbers.
        static_cast<CQZ_Content_S_Block*>(chapter)->AppendChild(QZ_TestParagraph(text));
        chapter->RenumberChildren();
        document.FinishLastChapter(messages);
    }
}

// Paths are child indexes from the document down, ending in a character index: {1, 0, 2} is
// chapter 1, its child 0, character 2. The end is exclusive.
CQZ_ContentRange Range(std::initializer_list<int32_t> start, std::initializer_list<int32_t> end)
{
    CQZ_ContentRange range;
    range.Set(QZ_TestPath(start), QZ_TestPath(end));
    return range;
}

// Needs a chapter whose child 0 is a paragraph. GetText takes an inclusive last index, hence the
// count minus one; an empty paragraph is skipped because that would ask for 0 to -1.
std::wstring ParagraphText(CQZ_HTMLDocument& document, int32_t chapter)
{
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(document.GetContentAt(chapter)->GetChildAt(0));
    CQZ_String text;
    if (paragraph->GetCharacterCount() > 0)
        paragraph->GetText(text, 0, paragraph->GetCharacterCount() - 1);
    return text.GetText();
}

// An operation that notes each block offered to it.
class CQZ_NotingOperation : public CQZ_Operation
{
public:
    // Keeps the address alone, so a test can compare which block was visited; the document has to
    // outlive the comparison.
    void VisitBlock(CQZ_Content_S_Block& block, CQZ_OperationContext&) override { mVisited.push_back(&block); }

    std::vector<CQZ_Content*> mVisited;
};

} // namespace

TEST(DocumentSelection, TheTextOfARangeComesFromEachChapterItSpans)
{
    CQZ_HTMLDocument document;
    AddChapters(document, {L"one two", L"three four", L"five"});
    struct Case
    {
        const char* what;
        CQZ_ContentRange range;
        const wchar_t* text;
    };
    // In the first case characters 2 to 6 of "three four" give "ree f". In the second, "one two"
    // from 4 gives "two", then a line break, then characters 0 to 4 of the next chapter. Whole
    // chapters also end with a break after the last one, and {3} starts behind the final chapter,
    // number 2.
    const Case cases[] = {
        {"inside one chapter", Range({1, 0, 2}, {1, 0, 7}), L"ree f"},
        {"across two chapters", Range({0, 0, 4}, {1, 0, 5}), L"two\r\nthree"},
        {"whole chapters", Range({0}, {2}), L"one two\r\nthree four\r\n"},
        {"past the last chapter", Range({3}, {4}), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_TextWriter writer;
        writer.SetStream(&stream);
        writer.SetDoubleSpacing(false);
        // The case is const and the writer takes a plain pointer, so it gets a copy that lives
        // until the export is done.
        CQZ_ContentRange range(c.range);
        writer.SetRange(&range);
        document.ExportRangeText(writer);
        stream.Rewind();
        CQZ_String text;
        stream.ReadAll(text);
        EXPECT_EQ(std::wstring(c.text), std::wstring(text.GetText()));
    }
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_TextWriter noRange;
    noRange.SetStream(&stream);
    document.ExportRangeText(noRange);
    EXPECT_EQ(0, stream.GetByteLength()) << "without a range nothing is written";
}

// Deleting goes from the last chapter to the first: the selected parts go and the chapters stay. A
// chapter left empty gets its default content and the caret when the operation fills emptied blocks.
TEST(DocumentSelection, DeletingKeepsEveryChapterAndFillsOneEmptiedWhenAsked)
{
    struct Case
    {
        const char* what;
        CQZ_ContentRange range;
        bool fill;
        std::vector<std::wstring> texts;
        const char* caret;
    };
    // Deleting from {0, 0, 4} to {1, 0, 2} leaves "one " and "ree" in their own chapters,
    // unmerged, with the caret at the start of the range. In the expected texts "" is a chapter
    // with an empty paragraph, "-" one with no children.
    const Case cases[] = {
        {"across chapters", Range({0, 0, 4}, {1, 0, 2}), false, {L"one ", L"ree", L"four"}, "[0,0,4]"},
        {"a whole chapter, filled", Range({1}, {2}), true, {L"one two", L"", L"four"}, "[1,0,0]"},
        {"a whole chapter, left empty", Range({1}, {2}), false, {L"one two", L"-", L"four"}, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_HTMLDocument document;
        AddChapters(document, {L"one two", L"three", L"four"});
        CQZ_ContentSelection selection(c.range);
        CQZ_OperationContext context(nullptr);
        context.SetWalkSelection(&selection);
        context.SetFillEmptiedBlocks(c.fill);
        EXPECT_TRUE(document.DeleteSelected(context));
        // Stops the test here if a chapter went missing, because the loop below asks for indexes 0
        // to 2.
        ASSERT_EQ(3, document.GetContentCount());
        std::vector<std::wstring> texts;
        for (int32_t i = 0; i < 3; ++i)
            texts.push_back(document.GetContentAt(i)->GetChildCount() > 0 ? ParagraphText(document, i) : L"-");
        EXPECT_EQ(c.texts, texts);
        // An empty path, "[]", means the operation set no caret, as when the emptied chapter isn't
        // filled.
        EXPECT_EQ(c.caret, QZ_TestPathText(context.GetCaretPath()));
    }
}

// Both formatting passes hand the operation to the chapters the selection spans, and to no other: a
// block selected whole from its start is offered to the operation once.
TEST(DocumentSelection, FormattingPassesHandEachSpannedChapterTheOperation)
{
    CQZ_HTMLDocument document;
    CQZ_ParserMessages messages;
    for (const wchar_t* text : {L"one", L"two", L"three"}) {
        CQZ_Content* chapter = document.AddChapter(nullptr, messages);
        // The paragraph sits in a DIV so that there is a block below the chapter for the operation
        // to visit.
        static_cast<CQZ_Content_S_Block*>(chapter)->AppendChild(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(text)}));
        chapter->RenumberChildren();
        document.FinishLastChapter(messages);
    }
    struct Case
    {
        CQZ_ContentRange range;
        int32_t chapter; // whose block is visited, -1 for none
    };
    // {1, 0} to {2} covers the whole DIV of chapter 1 and stops before chapter 2. The last range
    // holds one character inside a paragraph, so no block is selected whole and none is visited.
    const Case cases[] = {{Range({1, 0}, {2}), 1}, {Range({2, 0}, {3}), 2}, {Range({0, 0, 0, 1}, {0, 0, 0, 2}), -1}};
    for (const bool prepared : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(prepared) + " " + std::to_string(c.chapter));
            // Operation, selection and context are new for each case, so visits from an earlier
            // one can't add up.
            CQZ_NotingOperation operation;
            CQZ_ContentSelection selection(c.range);
            CQZ_OperationContext context(nullptr);
            context.SetOperation(&operation);
            context.SetWalkSelection(&selection);
            context.SetWalkFlags(CQZ_OperationContext::kWalkBlocks);
            if (prepared)
                document.ApplyFormatting(context);
            else
                document.ApplyFormattingToSelection(context);
            std::vector<CQZ_Content*> expected;
            if (c.chapter >= 0)
                expected.push_back(document.GetContentAt(c.chapter)->GetChildAt(0));
            // Comparing the whole lists checks the count too: a second visit to the same block
            // would fail here.
            EXPECT_EQ(expected, operation.mVisited);
        }
    }
}
