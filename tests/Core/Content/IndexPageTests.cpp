// The generated index page: exact text of each layout, grouping, same-document links and escapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_HTMLTag.h"
#include "QZ_IndexBuilder.h"
#include "QZ_IndexEntry.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "TestSupport.h"

namespace {

// The tests hand a list of entries to CQZ_IndexBuilder::WriteIndexPage and compare the markup read
// back from a memory stream with exact expected text. The fixture owns the enclosing element and
// fixes the tag case, Write runs one request from rows to page text, and Page and LINK supply the
// repeated parts of what is expected. A change of one space, quote or line break in the writer
// therefore shows up in several tests at once. The IndexBuilderTest cases at the end cover the
// step before writing: how the builder gathers entries, either directly or from the links of a
// document body.
constexpr const wchar_t* kOtherDocument = L"http://example.test/terms.htm";
// Write passes this as the base address of every request. Entries located in this same document
// are linked by fragment alone, while entries in kOtherDocument keep their full address.
constexpr const wchar_t* kIndexDocument = L"http://example.test/index.htm";

// One input row for Write. mNote may be null, meaning no note; the term and the anchor are passed
// on as they are, so a row without a term uses an empty string instead.
struct SEntry
{
    const wchar_t* mTerm;
    const wchar_t* mAnchor;
    const wchar_t* mNote;
};

class IndexPageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts spell their tags in lower case, so the setting has to be in place
        // before the first page is written.
        QZ_GetSettingsStore().SetValue(kQZ_KeyExportTagsInUpperCase, L"FALSE");
        mElement.reset(QZ_CreateContent(kTypeDiv));
        mElement->GetTag().SetAttributeText(L"class", L"index");
    }

    // Turns the rows into entries, writes one page into memory and returns its whole text. The
    // layout argument carries both the layout and the option bits, and the document argument sets
    // the address shared by all the entries of the call.
    CQZ_String Write(const std::vector<SEntry>& entries, uint32_t layout, const wchar_t* document = kOtherDocument)
    {
        // The entries created below are handed to this list; Write never deletes them itself.
        TQZ_ObjectArray<CQZ_IndexEntry> list(true);
        for (const SEntry& e : entries) {
            auto* entry = new CQZ_IndexEntry;
            entry->mURL.SetText(document);
            entry->mURL.SetFragment(e.mAnchor);
            entry->mTerm = e.mTerm;
            entry->mNote = e.mNote ? e.mNote : L"";
            list.Add(entry);
        }
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_IndexRequest request;
        request.mLayout = layout;
        // The request holds plain pointers to the fixture's element and to locals of this method,
        // so it must not be used beyond this call.
        request.moElement = mElement.get();
        request.moEntries = &list;
        request.moStream = &stream;
        request.mBaseURL.SetText(kIndexDocument);
        CQZ_IndexBuilder::WriteIndexPage(request, nullptr);
        // Writing leaves the stream behind the new text, so it goes back to the start before
        // everything is read.
        stream.Rewind();
        CQZ_String text;
        stream.ReadAll(text);
        return text;
    }

    // As a member it is constructed before SetUp runs, so it is already there when SetUp changes
    // the setting.
    CQZ_TestMainSettings mKeepSettings;
    std::unique_ptr<CQZ_Content> mElement;
};

// The start tag of the fixture's element with the class given in SetUp; a plain value such as
// index is written without quotes.
constexpr const wchar_t* kStart = L"<div class=index>";
// This break is a carriage return and a line feed, while the lines of the body end in a line feed
// alone. The comparison is exact, so the two must not be made alike.
constexpr const wchar_t* kEnd = L"\r\n</div>";

// Puts the body between the element's start and end tags. An empty body gives the start tag, the
// line break and the end tag, which is the whole page for an empty list.
CQZ_String Page(const wchar_t* body)
{
    return QZ_ConcatStrings(QZ_ConcatStrings(CQZ_String(kStart), CQZ_String(body)), CQZ_String(kEnd));
}

} // namespace

// A macro because it joins neighbouring string literals: the anchor has to be a wide literal and
// cannot be a variable. It is inserted as written, so an anchor that needs escaping is passed in
// its escaped form.
#define LINK(anchor) L"<a class=index-entry href=\"http://example.test/terms.htm#" anchor L"\" save-method=compute-relative>"

// Input order does not matter: b1, a1, a2, b2 come out as a1, a2, b2, b1. Letters are grouped
// without regard to case, and of two terms that differ only in case the capitalised one comes
// first, even though beta was added before Beta.
TEST_F(IndexPageTest, OneLinePerOccurrenceGroupsByLetterAndTerm)
{
    CQZ_String page = Write({{L"beta", L"b1", nullptr}, {L"Alpha", L"a1", nullptr}, {L"alpha", L"a2", nullptr},
                             {L"Beta", L"b2", nullptr}},
                            CQZ_IndexRequest::kLinePerOccurrence);
    EXPECT_EQ(Page(L"<div class=index-heading-block>\n<p class=index-heading>A</p>\n"
                   L"<div class=index-entry-block>\n"
                   L"<p class=index-entry>" LINK(L"a1") L"Alpha&#9;</a></p>\n"
                   L"<p class=index-entry>" LINK(L"a2") L"alpha&#9;</a></p>\n"
                   L"</div>\n</div>\n"
                   L"<div class=index-heading-block>\n<p class=index-heading>B</p>\n"
                   L"<div class=index-entry-block>\n"
                   L"<p class=index-entry>" LINK(L"b2") L"Beta&#9;</a></p>\n"
                   L"<p class=index-entry>" LINK(L"b1") L"beta&#9;</a></p>\n"
                   L"</div>\n</div>\n"),
              page);
}

// One entry is written with each combination of the two options. The tab follows the term in all
// four cases, even when nothing comes after it.
TEST_F(IndexPageTest, FileNamesAndNotesFollowTheTab)
{
    const std::vector<SEntry> entries = {{L"gamma", L"g", L"see also delta"}};
    struct SCase
    {
        uint32_t mOptions;
        const wchar_t* mTail;
    };
    // With both options the file name comes first, then one space, then the note. The file name is
    // the last part of the entry's address, without the fragment.
    const SCase cases[] = {
        {0, L""},
        {CQZ_IndexRequest::kFileNames, L"terms.htm"},
        {CQZ_IndexRequest::kNotes, L"see also delta"},
        {CQZ_IndexRequest::kFileNames | CQZ_IndexRequest::kNotes, L"terms.htm see also delta"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mOptions);
        CQZ_String line(L"<p class=index-entry>" LINK(L"g") L"gamma&#9;");
        // In this layout the tail is part of the link text, before the closing tag; with one line
        // per term it comes after the link.
        line += c.mTail;
        line += L"</a></p>\n";
        CQZ_String expected(L"<div class=index-heading-block>\n<p class=index-heading>G</p>\n"
                            L"<div class=index-entry-block>\n");
        expected += line;
        expected += L"</div>\n</div>\n";
        EXPECT_EQ(Page(expected), Write(entries, CQZ_IndexRequest::kLinePerOccurrence | c.mOptions));
    }
}

// The heading is the first character of the term, in upper case for a letter, so zeta goes under Z
// while #tag and 3D head groups of their own. The groups come in the order #, 3, Z. A term that
// occurs once is itself the link text in this layout, with no tab and no number.
TEST_F(IndexPageTest, TermsStartingWithDigitsOrMarksHeadTheirOwnGroups)
{
    CQZ_String page = Write({{L"zeta", L"z", nullptr}, {L"3D", L"d", nullptr}, {L"#tag", L"t", nullptr}},
                            CQZ_IndexRequest::kRunIn);
    EXPECT_EQ(Page(L"<div class=index-heading-block>\n<p class=index-heading>#</p>\n"
                   L"<div class=index-entry-block>\n<p class=index-entry>" LINK(L"t") L"#tag</a></p>\n</div>\n</div>\n"
                   L"<div class=index-heading-block>\n<p class=index-heading>3</p>\n"
                   L"<div class=index-entry-block>\n<p class=index-entry>" LINK(L"d") L"3D</a></p>\n</div>\n</div>\n"
                   L"<div class=index-heading-block>\n<p class=index-heading>Z</p>\n"
                   L"<div class=index-entry-block>\n<p class=index-entry>" LINK(L"z") L"zeta</a></p>\n</div>\n</div>\n"),
              page);
}

// Three entries for x share one numbered run, and xa follows in the same paragraph because it has
// the same first letter. The expected text is built from the order of the anchors found in the
// page, so the test does not depend on how the sort treats equal terms.
TEST_F(IndexPageTest, RunInNumbersRepeatedTerms)
{
    CQZ_String page = Write({{L"x", L"x0", nullptr}, {L"y", L"y0", nullptr}, {L"x", L"x1", nullptr},
                             {L"xa", L"xa", nullptr}, {L"x", L"x2", nullptr}},
                            CQZ_IndexRequest::kRunIn);
    // Equal terms keep no particular order: the numbers follow the order the sort left them in.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> found;
    for (const wchar_t* anchor : {L"x0", L"x1", L"x2"}) {
        // The search text includes the closing quote, as in #x0", so it matches a complete
        // fragment and not the beginning of a longer one.
        CQZ_String quoted(L"#");
        quoted += anchor;
        quoted += L"\"";
        const wchar_t* at = wcsstr(page.GetText(), quoted.GetText());
        // Stops here if an anchor is missing, since a null position would sort to the front and
        // make the later comparison misleading.
        ASSERT_NE(nullptr, at) << QZ_TestNarrow(anchor);
        found.emplace_back(at, anchor);
    }
    // The pairs compare by pointer first. All the pointers lead into the text of page, so
    // ascending addresses are page order; page must stay unchanged until then.
    std::sort(found.begin(), found.end());
    CQZ_String expected(L"<div class=index-heading-block>\n<p class=index-heading>X</p>\n"
                        L"<div class=index-entry-block>\n<p class=index-entry>x ");
    // Numbers count from 0 in page order: [0] and [1] are each followed by a comma and a space,
    // [2] by nothing.
    for (int k = 0; k < 3; ++k) {
        CQZ_String link;
        link.Format(L"<a class=index-entry href=\"http://example.test/terms.htm#%s\" save-method=compute-relative>"
                    L"[%d]</a>%s",
                    found[k].second, k, k < 2 ? L", " : L"");
        expected += link;
    }
    // A semicolon separates different terms within one paragraph. xa occurs once, so it is linked
    // by its own text instead of a number.
    expected += L"; " LINK(L"xa") L"xa</a></p>\n</div>\n</div>\n"
                L"<div class=index-heading-block>\n<p class=index-heading>Y</p>\n"
                L"<div class=index-entry-block>\n<p class=index-entry>" LINK(L"y0") L"y</a></p>\n</div>\n</div>\n";
    EXPECT_EQ(Page(expected.GetText()), page);
}

// For a single occurrence the tab, file name and note stand after the link but inside the
// paragraph. A repeated term gets numbered links and no tail, although both options are on. The
// two entries for twice use the same anchor, so either sort order gives the same text.
TEST_F(IndexPageTest, OneLinePerTermWritesTabFileAndNoteInsideTheParagraph)
{
    CQZ_String page = Write({{L"once", L"o", L"a note"}, {L"twice", L"t1", nullptr}, {L"twice", L"t1", nullptr}},
                            CQZ_IndexRequest::kLinePerTerm | CQZ_IndexRequest::kFileNames | CQZ_IndexRequest::kNotes);
    EXPECT_EQ(Page(L"<div class=index-heading-block>\n<p class=index-heading>O</p>\n"
                   L"<div class=index-entry-block>\n<p class=index-entry>" LINK(L"o")
                   L"once</a>&#9;terms.htm a note</p>\n</div>\n</div>\n"
                   L"<div class=index-heading-block>\n<p class=index-heading>T</p>\n"
                   L"<div class=index-entry-block>\n<p class=index-entry>twice " LINK(L"t1") L"[0]</a>, " LINK(L"t1")
                   L"[1]</a></p>\n</div>\n</div>\n"),
              page);
}

// The entry's document equals the request's base address, so only #h remains of the link. The test
// looks for the link alone and leaves the markup around it to the other tests.
TEST_F(IndexPageTest, LinksIntoThePageItselfAreBareFragments)
{
    CQZ_String page = Write({{L"here", L"h", nullptr}}, CQZ_IndexRequest::kRunIn, kIndexDocument);
    EXPECT_NE(nullptr, wcsstr(page.GetText(), L"<a class=index-entry href=\"#h\" save-method=compute-relative>here</a>"));
}

// Escaping applies to headings, terms, notes and anchors alike. The term &amp is copied text and
// not an entity, so its ampersand is escaped again and gives &amp;amp, and the quote in an anchor
// becomes &quot;. The row with the empty term leaves neither a line nor a heading.
TEST_F(IndexPageTest, CopiedTextIsEscapedAndEmptyTermsAreLeftOut)
{
    CQZ_String page = Write({{L"<script>", L"s", L"x&y"}, {L"", L"e", nullptr}, {L"&amp", L"a\"b", nullptr}},
                            CQZ_IndexRequest::kLinePerOccurrence | CQZ_IndexRequest::kNotes);
    EXPECT_EQ(Page(L"<div class=index-heading-block>\n<p class=index-heading>&amp;</p>\n"
                   L"<div class=index-entry-block>\n"
                   L"<p class=index-entry>" LINK(L"a&quot;b") L"&amp;amp&#9;</a></p>\n</div>\n</div>\n"
                   L"<div class=index-heading-block>\n<p class=index-heading>&lt;</p>\n"
                   L"<div class=index-entry-block>\n"
                   L"<p class=index-entry>" LINK(L"s") L"&lt;script&gt;&#9;x&amp;y</a></p>\n</div>\n</div>\n"),
              page);
}

TEST_F(IndexPageTest, EmptyListWritesOnlyTheElementAndMissingPartsWriteNothing)
{
    EXPECT_EQ(Page(L""), Write({}, CQZ_IndexRequest::kLinePerOccurrence));

    CQZ_Stream stream;
    stream.OpenMemory();
    TQZ_ObjectArray<CQZ_IndexEntry> entries(true);
    CQZ_IndexRequest request;
    // A new request starts with one line per occurrence, so a caller that sets no layout gets that
    // one.
    EXPECT_EQ(CQZ_IndexRequest::kLinePerOccurrence, request.mLayout);
    request.moStream = &stream;
    request.moEntries = &entries;
    // The element is still missing here, and nothing may reach the stream, not even the enclosing
    // tags.
    CQZ_IndexBuilder::WriteIndexPage(request, nullptr);
    request.moElement = mElement.get();
    request.moStream = nullptr;
    // Now the element is there and the stream is not; the call has to return without writing.
    CQZ_IndexBuilder::WriteIndexPage(request, nullptr);
    EXPECT_EQ(0, stream.GetLength());
}

TEST(IndexBuilderTest, CollectsEntriesWithTheAnchorAsFragment)
{
    CQZ_IndexBuilder builder;
    // The document address is set before any entry is added, because each entry's address is made
    // from it and the anchor.
    builder.SetDocumentURL(CQZ_URL(kOtherDocument, false));
    builder.AddEntry(CQZ_String(L"term"), CQZ_String(L"anchor"));
    // An entry with an empty term is dropped when it is added, so the count below stays at 1.
    builder.AddEntry(CQZ_String(L""), CQZ_String(L"empty"));
    ASSERT_EQ(1, builder.GetEntries().GetSize());
    EXPECT_EQ(CQZ_String(L"http://example.test/terms.htm#anchor"), builder.GetEntries().GetAt(0)->mURL.GetText());
    EXPECT_EQ(CQZ_String(L"term"), builder.GetEntries().GetAt(0)->mTerm);
}

// Walks a body with three link runs and expects one entry. The class is matched without regard to
// case, so INDEX counts; the run without a class and the run with an empty name are passed over.
TEST(IndexBuilderTest, IndexEntryLinksOfTheTextAreCollected)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {1, 0}));
    struct SRun
    {
        const wchar_t* mName;
        const wchar_t* mClass;
        int32_t mStart, mEnd;
    };
    for (const SRun& r : {SRun{L"first", L"INDEX", 0, 2}, SRun{L"plain", nullptr, 0, 1}, SRun{L"", L"index", 1, 2}}) {
        CQZ_Attribute* run = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
        run->GetTag().SetAttributeText(L"name", r.mName);
        // A null class leaves the attribute off the tag altogether, which is the case of an
        // ordinary named link.
        if (r.mClass)
            run->GetTag().SetAttributeText(L"class", r.mClass);
        // The end is exclusive: bounds 0 and 2 cover two characters, which gives the term ab
        // checked below.
        run->SetBounds(r.mStart, r.mEnd);
        paragraph->AppendAttribute(run);
    }
    CQZ_IndexBuilder builder;
    builder.SetDocumentURL(CQZ_URL(kOtherDocument, false));
    CQZ_ContentNotification collect(CQZ_ContentNotification::kIndexRequest);
    collect.SetWalkFlags(0x07);
    // The notification carries the builder to the links, so it has to be set before the body is
    // walked.
    collect.SetIndexBuilder(&builder);
    body->Notify(collect);
    ASSERT_EQ(1, builder.GetEntries().GetSize());
    EXPECT_EQ(CQZ_String(L"ab"), builder.GetEntries().GetAt(0)->mTerm);
    EXPECT_EQ(CQZ_String(L"http://example.test/terms.htm#first"), builder.GetEntries().GetAt(0)->mURL.GetText());
}
