// The compute-statistics event: characters, words and P start tags of the editor's document.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ComputeStatistics.h"
#include "TestSupport.h"

namespace {

using Chapter = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>; // tag name, text

// Each chapter a body of tagged paragraphs.
void Fill(CQZ_HTMLDocument& document, std::initializer_list<Chapter> chapters)
{
    CQZ_ParserMessages messages;
    for (const Chapter& chapter : chapters) {
        // The cast is unchecked and relies on AddChapter returning a block, to which the
        // paragraphs are then added.
        auto* body = static_cast<CQZ_Content_S_Block*>(document.AddChapter(nullptr, messages));
        for (const auto& [tag, text] : chapter) {
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
            paragraph->SetTag(new CQZ_HTMLTag(tag));
            paragraph->AppendText(text);
            body->AppendChild(paragraph);
        }
        // Numbering is done once, after the chapter's last paragraph has been appended.
        body->RenumberChildren();
    }
}

class TextStatisticsTest : public ::testing::Test
{
protected:
    TextStatisticsTest() : mEditor(nullptr), mContext(&mEditor.GetThread(), nullptr) {}

    const CQZ_TextStatistics& Count(std::initializer_list<Chapter> chapters)
    {
        // The document lives on the stack, so the editor must let go of it before this method
        // returns. The returned reference points into the editor, outlives the document and shows
        // new values after the next Count.
        CQZ_HTMLDocument document;
        Fill(document, chapters);
        mEditor.SetDocument(&document);
        // The event is processed directly, not queued, so the figures are complete when the call
        // returns.
        CQZ_VEvent_S_ComputeStatistics().ProcessEvent(mContext);
        mEditor.SetDocument(nullptr);
        return mEditor.GetStatistics();
    }

    // mEditor must stay declared before mContext, whose constructor takes the editor's thread.
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
};

TEST_F(TextStatisticsTest, CharactersWordsAndParagraphsOfEachKindOfText)
{
    // In the no-break space row the literal is split because "b" is a hex digit and would
    // otherwise be read as part of the escape.
    struct Case
    {
        const char* what;
        std::initializer_list<Chapter> chapters;
        // Spaces, tabs and line breaks count too: "Head line" and "x" give 9 + 1 = 10.
        int32_t characters;
        // Spaces, tabs, carriage returns and tags separate words, but a line feed does not: "a\nb"
        // is one word.
        int32_t words;
        // Only P tags count, in either case and even when empty; h1 and div add none.
        int32_t paragraphs;
    } cases[] = {
        {"a b in a p", {{{L"p", L"a b"}}}, 3, 2, 1},
        {"a P tag in capitals", {{{L"P", L"a b"}}}, 3, 2, 1},
        {"two spaces", {{{L"p", L"a  b"}}}, 4, 2, 1},
        {"a no-break space", {{{L"p", L"a\x00A0" L"b"}}}, 3, 2, 1},
        {"a tab", {{{L"p", L"a\tb"}}}, 3, 2, 1},
        {"a carriage return", {{{L"p", L"a\rb"}}}, 3, 2, 1},
        {"a line feed joins", {{{L"p", L"a\nb"}}}, 3, 1, 1},
        {"a heading adds no paragraph", {{{L"h1", L"Head line"}, {L"p", L"x"}}}, 10, 3, 1},
        {"a tag ends a word", {{{L"p", L"ab"}, {L"p", L"cd"}, {L"p", L""}}}, 4, 2, 3},
        {"every chapter", {{{L"p", L"one"}}, {{L"div", L"two words"}}}, 12, 3, 1},
        {"no content at all", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CQZ_TextStatistics& statistics = Count(c.chapters);
        EXPECT_EQ(statistics.mCharacters, c.characters);
        EXPECT_EQ(statistics.mWords, c.words);
        EXPECT_EQ(statistics.mParagraphs, c.paragraphs);
        EXPECT_EQ(statistics.mCounting, 0u);
        EXPECT_EQ(statistics.mChanged, 1u);
    }
}

} // namespace
