// The HTML parser over the fixtures of tests/data/HTMLParser: each document's tree and messages beside it.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMap.h"
#include "QZ_Parser.h"
#include "QZ_RawContent.h"
#include "QZ_Stream.h"
#include "TestContentDump.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestMessageOwner.h"

namespace {

// A fixture's first line may name the switches and options of its parse:
// <!-- parse: pedantic pedantic-comments normal item cell tight convert-headings center stack strict keep-forms -->
void Configure(CQZ_Parser& parser, const std::string& bytes)
{
    const std::string prefix = "<!-- parse:";
    // A fixture without the prefix at its very first byte, or one shorter than the prefix,
    // compares unequal and is parsed with the parser's defaults.
    if (bytes.compare(0, prefix.size(), prefix) != 0)
        return;
    // The words are cut out between the prefix and the first "-->". In "<!-- parse: normal item
    // -->" the prefix takes 11 characters and the end mark is at 24, which leaves the 13
    // characters " normal item ". With no end mark the rest of the file is read as words.
    std::istringstream words(bytes.substr(prefix.size(), bytes.find("-->") - prefix.size()));
    // The switches are gathered here and handed over together after the loop, while options are
    // set on the parser as their words are met.
    SQZ_ParserSwitches switches;
    // Words may come in any order. Most turn something on, but keep-forms turns its option off. An
    // unknown word fails the test and the loop goes on, so one run reports each misspelt word.
    for (std::string word; words >> word;) {
        if (word == "pedantic")
            switches.pedantic = true;
        else if (word == "pedantic-comments")
            switches.pedanticComments = true;
        else if (word == "convert-headings")
            switches.convertHeadings = true;
        else if (word == "normal")
            parser.SetOption(CQZ_Parser::kNormalClassElsewhere, true);
        else if (word == "item")
            parser.SetOption(CQZ_Parser::kItemClassInLists, true);
        else if (word == "cell")
            parser.SetOption(CQZ_Parser::kCellClassInTables, true);
        else if (word == "tight")
            parser.SetOption(CQZ_Parser::kTightImplicitParagraphs, true);
        else if (word == "center")
            parser.SetOption(CQZ_Parser::kCenterAsAttribute, true);
        else if (word == "stack")
            parser.SetOption(CQZ_Parser::kStackTextAttributes, true);
        else if (word == "strict")
            parser.SetStrictNesting(true);
        else if (word == "keep-forms")
            parser.SetOption(CQZ_Parser::kMoveFormsOutOfTables, false);
        else
            ADD_FAILURE() << "unknown parse word " << word;
    }
    parser.SetSwitches(switches);
}

// Each message as the delegate received it, one piece a line, its line ends shown as \n.
CQZ_String DumpMessages(const std::vector<CQZ_String>& messages)
{
    // The heading is written even when there are no messages, so a clean parse still shows an
    // empty section in the dump.
    CQZ_String text(L"--- messages\n");
    for (const CQZ_String& message : messages) {
        text += L"\"";
        // Only line ends and tabs are escaped; other characters, quotes included, pass unchanged.
        // The quotes around each message make spaces at its ends visible.
        for (int32_t i = 0; i < message.GetLength(); ++i) {
            if (message[i] == L'\n')
                text += L"\\n";
            else if (message[i] == L'\t')
                text += L"\\t";
            else
                text += message[i];
        }
        text += L"\"\n";
    }
    return text;
}

// Holds no state of its own; the parameter carries the paths of one fixture.
class HTMLParserDump : public testing::TestWithParam<QZ_DumpCase>
{
};

// The parts of the document that live beside its chapters, as they export, tags in lower case whatever the settings say.
CQZ_String DumpExported(CQZ_HTMLDocument& document)
{
    CQZ_String text;
    // One export context serves each part in turn. Its text has to be cleared before a new part,
    // or the earlier parts would be repeated in the dump.
    CQZ_TestExportContext out;
    // Line ends are fixed as well, so the expected dumps don't depend on a default.
    out.SetFlag(CQZ_ExportContext::kCRLF, false);
    out.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    if (document.GetFrameSet()) {
        document.GetFrameSet()->Export(out);
        text += L"--- frame set\n";
        text += out.GetText();
        text += L"\n";
    }
    // The html and body tags as the document writes them: with their styles, and what is left of their attributes.
    const struct
    {
        // The tag is kept as a getter and called only once its presence is known, so a document
        // without the tag is not asked for it. The style is held by reference.
        bool present;
        CQZ_HTMLTag* (CQZ_HTMLDocument::*tag)();
        CQZ_CSSElementStyle& style;
    } startTags[] = {{document.HasHTMLTag(), &CQZ_HTMLDocument::GetHTMLTag, document.GetHTMLStyle()},
                     {document.HasBodyTag(), &CQZ_HTMLDocument::GetBodyTag, document.GetBodyStyle()}};
    for (const auto& start : startTags) {
        if (!start.present)
            continue;
        out.ClearText();
        (document.*start.tag)()->ExportStartTagOpen(out);
        // The tag is still open at this point, so the style attribute lands inside it; the closing
        // bracket is added by hand below.
        start.style.ExportStyleAttribute(out, nullptr);
        text += L"--- ";
        text += out.GetText();
        text += L">\n";
    }
    CQZ_HTMLDocumentHead& head = *document.GetHead();
    if (!head.GetTitle().IsEmpty()) {
        text += L"--- title \"";
        text += head.GetTitle();
        text += L"\"\n";
    }
    // Tags that occur at most once come first, null where the document has none, followed by the
    // metas and the links in list order. Expected dumps depend on this order.
    std::vector<CQZ_HTMLTag*> filed = {head.FindBaseTag(), head.GetBaseFontTag(), head.GetIsIndexTag(), head.GetNextIdTag()};
    for (const TQZ_ObjectArray<CQZ_HTMLTag>* list : {&head.GetMetas(), &head.GetLinks()})
        for (int32_t i = 0; i < list->GetSize(); ++i)
            filed.push_back(list->GetAt(i));
    for (CQZ_HTMLTag* tag : filed) {
        // Null stands for an absent base, basefont, isindex or nextid tag and leaves no line in
        // the dump.
        if (!tag)
            continue;
        out.ClearText();
        tag->Export(out);
        text += L"--- head ";
        text += out.GetText();
        text += L"\n";
    }
    const TQZ_ObjectArray<CQZ_ImageMap>& maps = head.GetMaps();
    for (int32_t i = 0; i < maps.GetSize(); ++i) {
        out.ClearText();
        maps.GetAt(i)->Export(out);
        text += L"--- map\n";
        text += out.GetText();
        text += L"\n";
    }
    // Only the scripts filed with the head are listed here; a script kept in a chapter would show
    // in that chapter's tree.
    const TQZ_ObjectArray<CQZ_RawContent>& scripts = head.GetScripts();
    for (int32_t i = 0; i < scripts.GetSize(); ++i) {
        out.ClearText();
        scripts.GetAt(i)->Export(out);
        text += L"--- head script\n";
        text += out.GetText();
        text += L"\n";
    }
    // The sheets come from the document and not from its head, and each is written as a style
    // element.
    CQZ_CSSStyleSheetList& sheets = document.GetStyleSheetList();
    for (int32_t i = 0; i < sheets.GetCount(); ++i) {
        out.ClearText();
        sheets.GetSheetAt(i)->ExportStyleElement(out);
        text += L"--- style sheet\n";
        text += out.GetText();
        text += L"\n";
    }
    return text;
}

} // namespace

TEST_P(HTMLParserDump, TreeAndMessagesMatchTheExpectedDump)
{
    const std::string bytes = QZ_TestReadFile(GetParam().mInputPath);
    // The context holds pointers to the owner's thread and delegate, so the owner is declared
    // first and destroyed last.
    CQZ_TestMessageOwner owner;
    CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
    CQZ_Parser parser;
    parser.SetDocumentContext(&context);
    // The parser must have its switches before Parse runs, so the fixture's first line is read
    // from the raw bytes ahead of the parse. The parser then meets the same line as an ordinary
    // comment.
    Configure(parser, bytes);
    CQZ_Stream stream;
    // The stream reads from the buffer of bytes, which is declared earlier and so outlives it.
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    CQZ_HTMLDocument document;
    parser.Parse(stream, document);
    // The sections follow a fixed order: chapters, banner, footnotes, exported parts, messages.
    // Moving one would change the expected dump of each fixture that has it.
    CQZ_String dump;
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        dump += QZ_TestDumpContent(*document.GetContentAt(i));
    // The banner and the footnotes are not among the chapters, so the loop above does not reach
    // them.
    if (document.GetBanner()) {
        dump += L"--- banner\n";
        dump += QZ_TestDumpContent(*document.GetBanner());
    }
    for (int32_t i = 0; i < document.GetFootnoteCount(); ++i) {
        dump += L"--- footnote\n";
        dump += QZ_TestDumpContent(*document.GetFootnoteAt(i));
    }
    dump += DumpExported(document);
    dump += DumpMessages(owner.GetMessages());
    QZ_ExpectDumpMatches(GetParam(), dump);
}

// The folder is listed when the tests are registered, so a new .html fixture becomes a test case
// without a change here.
INSTANTIATE_TEST_SUITE_P(Fixtures, HTMLParserDump, testing::ValuesIn(QZ_TestDumpCases(L"HTMLParser", L".html")),
                         QZ_TestDumpCaseName);
