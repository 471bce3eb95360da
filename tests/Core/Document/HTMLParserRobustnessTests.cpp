// The HTML parser against real documents, seeded mutations of the fixtures and pathological inputs:
// every entry point, then export, copy and destruction, with each input ending at a page nobody may read.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_VEvent.h"
#include "TestDump.h"
#include "TestGuardedBuffer.h"
#include "TestMessageOwner.h"
#include "TestPathologicalHTML.h"
#include "TestSupport.h"

namespace {

// Each fixture is parsed this many times, each time from a new mutation of its original text.
constexpr int32_t kMutationsPerFixture = 200;
// A fixed seed lets the same build repeat a failing input; the fixture's index is added to it so
// that fixtures don't share one sequence.
constexpr uint32_t kSeed = 20240601;
// Far above the nesting cap, so a parser that recursed without limit would run out of stack.
constexpr int32_t kNesting = 100000;
constexpr int32_t kMegabyte = 1 << 20;
constexpr int32_t kRepetitions = 100000;
// Messages are compared as whole strings, final line end included, so a change to the parser's
// wording or to its cap has to be repeated here.
const wchar_t* const kCapMessage = L"Found elements nested more than 256 levels deep. Skipping the deeper start tags.\n";

// Writes to a memory stream that is thrown away: the test is that the export finishes, not what it
// writes.
void Export(CQZ_Content& content)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ExportContext context;
    context.SetStream(&stream);
    content.Export(context);
}

// Takes over the document and deletes it. Each copy is exported and destroyed while its original
// is still alive, so anything wrongly shared between them would be freed before the document's own
// destruction.
void ExportCopyAndDelete(CQZ_HTMLDocument* document)
{
    for (int32_t i = 0; i < document->GetContentCount(); ++i) {
        Export(*document->GetContentAt(i));
        std::unique_ptr<CQZ_Content> copy(document->GetContentAt(i)->Clone());
        Export(*copy);
    }
    delete document;
}

// The stream reads from the guarded bytes, so the caller keeps the buffer alive for as long as the
// stream is in use.
void OpenGuarded(CQZ_Stream& stream, const CQZ_TestGuardedBuffer& bytes)
{
    stream.OpenBuffer(bytes.GetData(), bytes.GetSize());
    stream.SetEightBitInput(true);
}

// Every entry point over the bytes, the switches and options varied by the caller's choice.
void Exercise(const std::string& bytes, uint32_t variant, CQZ_DocumentContext* context = nullptr)
{
    // Declared outside the blocks below because two of them open their own stream on it.
    const CQZ_TestGuardedBuffer guarded(bytes);
    SQZ_ParserSwitches switches;
    // The low six bits of variant choose the settings: 1, 2 and 4 the switches, 8, 16 and 32 the
    // options. A variant of 37 is 32 + 4 + 1: pedantic, heading conversion and kHonourDruneLoad.
    switches.pedantic = (variant & 1) != 0;
    switches.pedanticComments = (variant & 2) != 0;
    switches.convertHeadings = (variant & 4) != 0;
    {
        // First entry point: a full document parse, followed by export, copy and destruction.
        CQZ_Stream stream;
        OpenGuarded(stream, guarded);
        auto* document = new CQZ_HTMLDocument;
        CQZ_Parser parser;
        parser.SetDocumentContext(context);
        parser.SetSwitches(switches);
        parser.SetOption(CQZ_Parser::kTightImplicitParagraphs, (variant & 8) != 0);
        parser.SetOption(CQZ_Parser::kNormalClassElsewhere, (variant & 16) != 0);
        parser.SetOption(CQZ_Parser::kHonourDruneLoad, (variant & 32) != 0);
        parser.Parse(stream, *document);
        ExportCopyAndDelete(document);
    }
    {
        CQZ_String text;
        // Second entry point, which takes wide text. Zero bytes are left out, and the step through
        // uint8_t keeps high bytes from being sign-extended: 0xE9 becomes 0x00E9 and not 0xFFE9.
        for (char c : bytes)
            if (c)
                text.AppendChar(static_cast<wchar_t>(static_cast<uint8_t>(c)));
        // ParseFormat fills a block that already exists. The record only carries its address; the
        // unique_ptr here stays the owner.
        std::unique_ptr<CQZ_Content_S_Block> prefix(static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypePrefix)));
        CQZ_Parser parser;
        parser.SetSwitches(switches);
        parser.ParseFormat(text, SQZ_FormatRecord{prefix.get(), nullptr});
        Export(*prefix);
    }
    {
        // Third entry point: single tags, on a new stream because the first one has been read.
        // Both calls share it, so the list begins where the one tag ended.
        CQZ_Stream stream;
        OpenGuarded(stream, guarded);
        delete CQZ_Parser::ParseTag(stream, nullptr);
        TQZ_ObjectArray<CQZ_HTMLTag> tags(true);
        CQZ_Parser::ParseTagList(tags, stream, nullptr);
    }
}

// Every .html file below a folder of the installed documentation.
void CollectHTMLFiles(const std::wstring& folder, std::vector<std::wstring>& files)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    // A folder that is not there adds no files and raises no error; a test of its own checks that
    // the corpus is installed.
    if (search == INVALID_HANDLE_VALUE)
        return;
    // FindFirstFileW has already delivered an entry, so the body runs before the next one is asked
    // for.
    do {
        const std::wstring name = found.cFileName;
        // Without this the recursion would enter the same folder again through "." and climb out
        // of it through "..".
        if (name == L"." || name == L"..")
            continue;
        // Folders are entered whatever their name, so one called x.html is not taken for a file. A
        // file needs at least one character before ".html", and the comparison is case-sensitive.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectHTMLFiles(folder + L"\\" + name, files);
        else if (name.size() > 5 && name.compare(name.size() - 5, 5, L".html") == 0)
            files.push_back(folder + L"\\" + name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::vector<std::wstring> CorpusFiles()
{
    std::vector<std::wstring> files;
    // These are Unix paths seen through drive Z:, where Wine maps the root of the file system.
    for (const wchar_t* folder : {L"Z:\\usr\\share\\doc\\nodejs", L"Z:\\usr\\share\\doc\\python3-doc\\html"})
        CollectHTMLFiles(folder, files);
    return files;
}

// Works on its own copy of the text but advances the caller's generator, so repeated calls with
// one original give different results.
std::string MutationOf(std::string text, std::mt19937& random)
{
    // Fragments that open, close or break constructs the parser looks for. The zero byte is built
    // by count because a literal would end at it, and &#1114112; is one past the last Unicode code
    // point, 0x10FFFF.
    static const std::vector<std::string> pieces = {"<", ">", "&", "\"", "'", "<!--", "-->", "<!", "</", "&#", "&#x", ";",
                                                    "\r\n", std::string(1, '\0'), "<table>", "<tr>", "<td>", "<pre>",
                                                    "<plaintext>", "<b>", "</div>", "=", "\\", "\t", "&nbsp;", "&#1114112;"};
    // One to four changes. The loop ends early once the text is empty, which also keeps the
    // remainder by text.size() below from dividing by zero.
    const int32_t steps = 1 + static_cast<int32_t>(random() % 4);
    for (int32_t step = 0; step < steps && !text.empty(); ++step) {
        // The position may equal the size, so pieces can be added at the very end. Insert, erase
        // and resize accept that; the case that overwrites a byte checks for it.
        const size_t at = random() % (text.size() + 1);
        const size_t length = 1 + random() % 16;
        switch (random() % 5) {
        case 0:
            text.insert(at, pieces[random() % pieces.size()]);
            break;
        case 1:
            text.erase(at, length);
            break;
        case 2:
            if (at < text.size())
                text[at] = static_cast<char>(random() % 256);
            break;
        case 3:
            // Repeats up to 64 bytes of the text somewhere else. substr makes a copy first, so
            // inserting into the same string does not disturb its source.
            text.insert(at, text.substr(random() % text.size(), length * 4));
            break;
        default:
            // Cuts the input off, often in the middle of a tag, which tests reads at the end of
            // the buffer. A position of 0 empties the text and ends the loop.
            text.resize(at);
            break;
        }
    }
    return text;
}

std::string CaseName(const testing::TestParamInfo<std::wstring>& info)
{
    // Googletest wants unique names of letters, digits and underscores. The index keeps equal file
    // names from different folders apart: fs.html at index 3 becomes "3_fs_html".
    std::string name = std::to_string(info.index) + "_";
    for (wchar_t c : info.param.substr(info.param.find_last_of(L'\\') + 1))
        name += iswalnum(c) ? static_cast<char>(c) : '_';
    return name;
}

// The parameter is the path of one documentation file.
class HTMLParserCorpus : public testing::TestWithParam<std::wstring>
{
};

// Runs its body as an event on a worker thread of an owner and waits for it.
class CQZ_WorkerEvent : public CQZ_VEvent
{
public:
    explicit CQZ_WorkerEvent(std::function<void(CQZ_DocumentContext&)> body) : mBody(std::move(body))
    {
        SetFlag(kRunInOwnThread, true);
        // Not detached, because the caller reads what the body wrote through its references as
        // soon as the queueing call is over.
        SetFlag(kDetached, false);
    }
    void ProcessEvent(CQZ_DocumentContext& context) override { mBody(context); }

private:
    std::function<void(CQZ_DocumentContext&)> mBody;
};

// Counts levels, the content itself included: a leaf is 1, and a chapter holding a block that
// holds a childless paragraph is 3. It recurses once per level and so relies on the parser's cap.
int32_t DepthOf(CQZ_Content& content)
{
    int32_t deepest = 0;
    // IsBlock is asked first, so children are only counted on content that can have them.
    for (int32_t i = 0; content.IsBlock() && i < content.GetChildCount(); ++i) {
        const int32_t depth = DepthOf(*content.GetChildAt(i));
        deepest = depth > deepest ? depth : deepest;
    }
    return deepest + 1;
}

// A new document parsed from the bytes by a parser the caller configures, its messages to the owner.
CQZ_HTMLDocument* ParseWithMessages(const std::string& bytes, CQZ_TestMessageOwner& owner,
                                    const std::function<void(CQZ_Parser&)>& configure)
{
    // The context, stream and parser end with this call. Only the document is returned, and the
    // caller must delete it.
    CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    auto* document = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    parser.SetDocumentContext(&context);
    // The caller's settings are applied last before the parse, so they override the parser's
    // defaults.
    configure(parser);
    parser.Parse(stream, *document);
    return document;
}

// Counts exact matches only; a message that merely contains the text does not count.
int32_t CountMessages(const CQZ_TestMessageOwner& owner, const wchar_t* text)
{
    int32_t count = 0;
    for (const CQZ_String& message : owner.GetMessages())
        count += message == text ? 1 : 0;
    return count;
}

// The options a document opened in the editor is parsed with.
void SetOpenDocumentOptions(CQZ_Parser& parser)
{
    parser.SetStrictNesting(true);
    for (CQZ_Parser::Option option :
         {CQZ_Parser::kStackTextAttributes, CQZ_Parser::kCenterAsAttribute, CQZ_Parser::kItemClassInLists,
          CQZ_Parser::kTightImplicitParagraphs, CQZ_Parser::kCellClassInTables, CQZ_Parser::kNormalClassElsewhere,
          CQZ_Parser::kHonourDruneLoad})
        parser.SetOption(option, true);
}

} // namespace

// With no files the corpus suite below has no cases and would pass unnoticed, so this test reports
// the missing packages.
TEST(HTMLParserRobustness, TheDocumentationCorpusIsInstalled)
{
    EXPECT_GT(CorpusFiles().size(), 100u) << "scripts/setup installs nodejs-doc and python3-doc";
}

TEST_P(HTMLParserCorpus, EveryEntryPointReadsTheDocument)
{
    const std::string bytes = QZ_ReadWholeFile(GetParam());
    // An unreadable file would otherwise go through as an empty document and prove nothing.
    ASSERT_FALSE(bytes.empty());
    // The size serves as the variant, which spreads the settings over the corpus and stays the
    // same from run to run. 1000 bytes leave 40 in the low six bits, 32 + 8: kHonourDruneLoad and
    // tight paragraphs.
    Exercise(bytes, static_cast<uint32_t>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(Documentation, HTMLParserCorpus, testing::ValuesIn(CorpusFiles()), CaseName);
// Googletest reports a parameterized suite without cases as a failure; this permits it where the
// documentation is not installed.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HTMLParserCorpus);

TEST(HTMLParserRobustness, SeededMutationsOfTheFixturesParse)
{
    const std::vector<QZ_DumpCase> fixtures = QZ_TestDumpCases(L"HTMLParser", L".html");
    ASSERT_FALSE(fixtures.empty());
    for (size_t f = 0; f < fixtures.size(); ++f) {
        SCOPED_TRACE(fixtures[f].mName);
        const std::string original = QZ_TestReadFile(fixtures[f].mInputPath);
        // The generator starts anew for each fixture, so changing one fixture's text leaves the
        // mutations of the others alone. The seed follows the place in the list, so adding a
        // fixture shifts those after it.
        std::mt19937 random(kSeed + static_cast<uint32_t>(f));
        for (int32_t i = 0; i < kMutationsPerFixture; ++i) {
            SCOPED_TRACE(i);
            // Each mutation starts from the original, so changes don't pile up over the rounds;
            // only the generator moves on.
            Exercise(MutationOf(original, random), random());
        }
    }
}

TEST(HTMLParserRobustness, PathologicalInputsParse)
{
    for (const SQZ_PathologicalHTML& input : QZ_PathologicalHTMLInputs()) {
        SCOPED_TRACE(input.name);
        // The size argument means different things to the inputs. Those named for attributes, and
        // "nested b", get 100,000; the others get 1,048,576.
        const bool repeats = std::string(input.name).find("attribute") != std::string::npos
            || std::string(input.name) == "nested b";
        Exercise(input.make(repeats ? kRepetitions : kMegabyte), 0);
    }
}

TEST(HTMLParserRobustness, DeepNestingStopsAtTheCapOnAWorkerThread)
{
    for (const SQZ_PathologicalHTML& input : QZ_NestedBlockInputs()) {
        SCOPED_TRACE(input.name);
        // A new owner for each input, so the count of cap messages starts from zero.
        CQZ_TestMessageOwner owner;
        owner.mThread.RunHere();
        // Written by the worker through the captured reference and read here after the event has
        // finished.
        int32_t depth = 0;
        owner.mThread.QueueEvent(new CQZ_WorkerEvent([&](CQZ_DocumentContext& worker) {
                                     // Joins the worker's own thread with the owner's delegate, so
                                     // messages raised on the worker arrive where the test counts
                                     // them.
                                     CQZ_DocumentContext context(worker.GetThread(), &owner.mDelegate);
                                     const std::string bytes = input.make(kNesting);
                                     CQZ_Stream stream;
                                     stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
                                     stream.SetEightBitInput(true);
                                     auto* document = new CQZ_HTMLDocument;
                                     CQZ_Parser parser;
                                     parser.SetDocumentContext(&context);
                                     parser.Parse(stream, *document);
                                     // The depth is measured first because the next call deletes
                                     // the document.
                                     depth = DepthOf(*document->GetContentAt(0));
                                     ExportCopyAndDelete(document);
                                 }),
                                 false);
        int32_t caps = 0;
        for (const CQZ_String& message : owner.GetMessages())
            caps += message == kCapMessage ? 1 : 0;
        // The parser reports the cap once for a document, however many start tags it skips.
        EXPECT_EQ(1, caps);
        // With a cap of 256 the accepted depths run from 255 to 258. The lower bound catches a
        // parser that gives up long before the cap.
        EXPECT_LE(depth, CQZ_Parser::kMaxNesting + 2) << "the chapter, the parsed blocks and a paragraph";
        EXPECT_GT(depth, CQZ_Parser::kMaxNesting - 2);
        owner.mThread.Shutdown();
    }
}

// Starts that nest parses outside the chapter, are refused, or only count: each input loads, and
// the parses that nest stop at the cap with one message.
TEST(HTMLParserRobustness, HostileBlockStartsLoad)
{
    using QZ_PathologicalHTMLDetail::Nested;
    using QZ_PathologicalHTMLDetail::Repeat;
    // caps is the exact number of cap messages the input must produce, zero where its starts do
    // not nest.
    struct SCase
    {
        const char* name;
        std::string bytes;
        bool centerAsAttribute;
        int32_t caps;
    };
    const SCase cases[] = {
        {"nested banner", Nested("<banner>", "</banner>", kNesting), false, 1},
        {"nested fn", Nested("<fn>", "</fn>", kNesting), false, 1},
        {"nested fig", Nested("<fig>", "</fig>", kNesting), false, 0},
        {"nested dl/dd", Nested("<dl><dd>", "</dd></dl>", kNesting), false, 1},
        {"comment starts", Repeat("<comment>", kRepetitions) + "text", false, 0},
        {"center starts", Repeat("<center>", kRepetitions) + "<p>text", true, 0},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CQZ_TestMessageOwner owner;
        CQZ_HTMLDocument* document = ParseWithMessages(test.bytes, owner, [&](CQZ_Parser& parser) {
            // Set in both directions, so the outcome does not depend on the parser's default.
            parser.SetOption(CQZ_Parser::kCenterAsAttribute, test.centerAsAttribute);
        });
        // The banner is no chapter, so ExportCopyAndDelete would not export it, and after that
        // call the document is gone.
        if (document->GetBanner())
            Export(*document->GetBanner());
        ExportCopyAndDelete(document);
        EXPECT_EQ(test.caps, CountMessages(owner, kCapMessage));
    }
}

// Sizes and repetitions that would make millions of cells or form blocks: each input loads at
// once, says so where a cap stops it, and the tree stays within the caps. The tables that reach
// the cell cap are only destroyed: their export and copy are the corpus's business.
TEST(HTMLParserRobustness, HostileTablesAndFormsLoad)
{
    using QZ_PathologicalHTMLDetail::Nested;
    using QZ_PathologicalHTMLDetail::Repeat;
    // Built from the parser's constant so that the number in the text follows the cap. The cases
    // point into this string, so it must outlive them unchanged.
    CQZ_String tableCap;
    tableCap.Format(L"Found a table with more than %d cells. Adding no more filler cells.\n", CQZ_Parser::kMaxFillerTableCells);
    // message is the text to count and messages its exact number; zero means it must not appear.
    // mostForms is compared for equality too.
    struct SCase
    {
        const char* name;
        std::string bytes;
        const wchar_t* message;
        int32_t messages;
        int32_t mostForms;
        bool exportAndCopy;
        bool openDocument = false;
    };
    // The huge spans and column counts must load without reaching the cell cap. The ragged tables
    // reach it through filler: 1,000 cells over 900 rows of one would need 900 * 999 = 899,100
    // filler cells. Of 100,000 nested selects, each but the outermost is reported, which gives
    // 99,999 messages.
    const SCase cases[] = {
        {"COLS of 10^9", "<table cols=1000000000><tr><td>x</table>", tableCap, 0, 0, true},
        {"colspan of 10^9", "<table><tr><td colspan=1000000000>x</table>", tableCap, 0, 0, true},
        {"rowspan of 10^9", "<table><tr><td rowspan=1000000000>x<td>y" + Repeat("<tr><td>z", 1000) + "</table>", tableCap,
         0, 0, true},
        {"cols=1000 with 250,000 rows", "<table cols=1000>" + Repeat("<tr>", 250000) + "</table>", tableCap, 1, 0, false},
        {"rowspan 65534 under 1000 columns",
         "<table cols=1000><tr><td rowspan=65534 colspan=1000>x" + Repeat("<tr>", 65533) + "</table>", tableCap, 1, 0, false},
        {"100,000 rows under row spans",
         "<table><tr><td rowspan=3>a<td>b" + Repeat("<tr><td rowspan=2>c<td>d", 100000) + "</table>", tableCap, 1, 0, false},
        {"a row of 1,000 cells over 900 rows of one",
         "<table><tr>" + Repeat("<td>x", 1000) + Repeat("<tr><td>x", 900) + "</table>", tableCap, 1, 0, false},
        {"a row of 1,000 cells under one cell and over 900 rows of one, widening the table",
         "<table><tr><td>a<tr>" + Repeat("<td>x", 1000) + Repeat("<tr><td>x", 900) + "</table>", tableCap, 1, 0, false},
        {"100,000 FORM starts in a table", "<table>" + Repeat("<form>", kRepetitions) + "<tr><td>x</table>", tableCap, 0,
         CQZ_Parser::kMaxMovedForms, true},
        {"nested select", Nested("<select>", "</select>", kNesting), L"Found <select> tag within <select> tag.",
         kNesting - 1, 0, true},
        {"nested frameset", Nested("<frameset>", "</frameset>", kNesting), kCapMessage, 1, 0, true},
        {"nested table", Nested("<table>", "</table>", kNesting), kCapMessage, 1, 0, true},
        {"b starts with the open-document options", Repeat("<b>", kRepetitions) + "<p>text<p>more", kCapMessage, 0, 0,
         true, true},
        {"center starts with the open-document options", Repeat("<center>", kRepetitions) + "<p>text<p>more",
         kCapMessage, 0, 0, true, true},
        {"comment starts with the open-document options", Repeat("<comment>", kRepetitions) + "text", kCapMessage, 0, 0,
         true, true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CQZ_TestMessageOwner owner;
        CQZ_HTMLDocument* document = ParseWithMessages(test.bytes, owner, [&](CQZ_Parser& parser) {
            // The other cases run with the parser's defaults.
            if (test.openDocument)
                SetOpenDocumentOptions(parser);
        });
        int32_t forms = 0;
        // Follows only the first child of each level, which is where the forms moved out of a
        // table nest. The walk ends at content that is no block or has no children, and that last
        // one is not counted.
        for (CQZ_Content* content = document->GetContentCount() > 0 ? document->GetContentAt(0) : nullptr;
             content && content->IsBlock() && content->GetChildCount() > 0; content = content->GetChildAt(0))
            forms += content->GetType() == kTypeForm ? 1 : 0;
        EXPECT_EQ(test.mostForms, forms);
        if (test.exportAndCopy)
            ExportCopyAndDelete(document);
        else
            delete document;
        // The messages belong to the owner, so they can still be counted after the document has
        // been deleted.
        EXPECT_EQ(test.messages, CountMessages(owner, test.message));
    }
}

