// The document written as an intermediate file: the header, then its chapters.
#include <gtest/gtest.h>

#include "QZ_Content_S_Block.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ICFWriter.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "TestParagraph.h"

namespace {

// Gives a bare pointer, which the test appends to a chapter at once.
CQZ_Content* Paragraph(const wchar_t* text)
{
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    paragraph->AppendText(text);
    return paragraph;
}

std::string ICFOf(CQZ_HTMLDocument& document)
{
    CQZ_Stream stream;
    // The stream is opened before the writer is set on it, and the same stream is read back after
    // the export.
    stream.OpenMemory();
    CQZ_ICFExportContext state(nullptr);
    state.OpenWriter(stream);
    document.ExportICF(state);
    return QZ_TestICFText(stream);
}

// One chapter is exported whole, several by their children in turn: the same records either way.
TEST(DocumentICFTest, TheHeaderComesFirstThenEveryChaptersContent)
{
    CQZ_ParserMessages messages;
    CQZ_HTMLDocument one;
    auto* body = static_cast<CQZ_Content_S_Block*>(one.AddChapter(nullptr, messages));
    body->AppendChild(Paragraph(L"a"));
    body->AppendChild(Paragraph(L"b"));
    body->RenumberChildren();
    // Holds the same two paragraphs in two chapters, so a record added at the chapter boundary
    // would show as a difference.
    CQZ_HTMLDocument two;
    for (const wchar_t* text : {L"a", L"b"}) {
        auto* chapter = static_cast<CQZ_Content_S_Block*>(two.AddChapter(nullptr, messages));
        chapter->AppendChild(Paragraph(text));
        chapter->RenumberChildren();
    }
    const std::string content = "{RSM7|53|7|53|1400|10600|}{ERJ}a{HNL}{RSM7|53|7|53|1400|10600|}{ERJ}b";
    for (CQZ_HTMLDocument* document : {&one, &two}) {
        SCOPED_TRACE(document->GetContentCount());
        const std::string bytes = ICFOf(*document);
        EXPECT_EQ(bytes.substr(0, 8), "{DID49|}");
        // The part of the header between its first record and this one is not compared; 10 is the
        // length of "{SLG1053|}", so the comparison starts right after it and runs to the end.
        EXPECT_EQ(bytes.substr(bytes.find("{SLG1053|}") + 10), content);
    }
}

} // namespace
