// Tests of a document's styles: the body and html attributes, the own sheets, the sheet in force, the chooser's list and the computed styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "QZ_CSSImport.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_VFrameContext.h"
#include "QZ_VThreadLock.h"
#include "FrameTestSupport.h"
#include "../Content/StyleTestSupport.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Returns a new tag that these tests hand on to a document or a sheet and never delete themselves.
CQZ_HTMLTag* Tag(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
{
    auto* tag = new CQZ_HTMLTag(name);
    for (const auto& attribute : attributes)
        tag->SetAttributeText(attribute.first, attribute.second);
    return tag;
}

// The flag decides whether attributes such as bgcolor or link are turned into declarations, which
// is what sets a foreign document apart from an own one here.
CQZ_ParserMessages Messages(bool foreign)
{
    CQZ_ParserMessages messages;
    messages.mConvertPresentationalAttributes = foreign;
    messages.mSilent = true;
    return messages;
}

// The first value of the declaration of the name in a list; empty without one.
CQZ_String ValueIn(const CQZ_CSSPropertyList& list, const wchar_t* name)
{
    CQZ_CSSProperty* property = list.FindByName(name);
    // A declaration that exists but has no values also gives the empty string, so an empty result
    // doesn't prove that the name is absent.
    return property && property->GetValueCount() > 0 ? property->GetValueAt(0)->GetText() : CQZ_String();
}

// Looks the rule up through a probe with the selector A:visited or A:link, as the sheet finds
// rules by comparing them with another rule. The result is null when the sheet has no such rule.
CQZ_CSSRule* LinkRule(CQZ_CSSStyleSheet& sheet, const wchar_t* pseudoClass)
{
    CQZ_CSSRule probe;
    probe.SetSelector(CQZ_CSSSelector::ConstructFromSimpleSelector(
        CQZ_CSSSimpleSelector::ConstructFromThreeNames(L"A", nullptr, pseudoClass)));
    return sheet.FindRule(probe);
}

// The title reaches the sheet through a STYLE element. Without a title the sheet gets no such
// element, and the chooser then has to name it by its position.
CQZ_CSSStyleSheet* SheetWithRule(const wchar_t* element, const wchar_t* name, const wchar_t* value, const wchar_t* title = nullptr)
{
    auto* sheet = new CQZ_CSSStyleSheet;
    auto* rule = new CQZ_CSSRule;
    rule->SetSelectorElement(element);
    rule->GetDeclarations().AddProperty(QZ_TestDeclaration(name, value));
    sheet->AddRule(rule);
    if (title)
        sheet->SetStyleElement(Tag(L"style", {{L"title", title}}));
    return sheet;
}

// What the sheet gives an element of the name.
CQZ_String SheetValue(CQZ_CSSStyleSheet& sheet, const wchar_t* element, const wchar_t* name)
{
    CQZ_CSSSimpleSelector simple;
    simple.SetElement(element);
    // The path shares its steps because the one appended is a local variable, which the path must
    // not free. That local is declared first and so outlives the path.
    CQZ_CSSSelector path(CQZ_CSSSelector::kSharesSteps);
    path.Append(&simple);
    CQZ_CSSComputedStyle style;
    sheet.ComputeElementStyle(style, path, false);
    return QZ_TestValueOf(style, name);
}

// Lower-case tags and plain line ends keep the text predictable for the searches in the callers,
// which look for "<body" exactly. The last flag asks for the link colours to be written back as
// attributes.
CQZ_String ExportBodyWithInvention(CQZ_HTMLDocument& document)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    context.SetFlag(CQZ_ExportContext::kPlainBody, true);
    context.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, true);
    document.ExportBody(context);
    return context.GetText();
}

} // namespace

TEST(DocumentStyles, BodyAttributesBecomeStyleOnlyInForeignDocuments)
{
    for (const bool foreign : {true, false}) {
        SCOPED_TRACE(foreign ? "foreign" : "own");
        CQZ_HTMLDocument document;
        // Class is the one attribute here that should survive on the tag. The others are
        // presentational colours, which count in a foreign document alone, or styles for the body,
        // the page and the two frames, which count in both kinds.
        document.SetBodyTag(Tag(L"body", {{L"class", L"wide"}, {L"text", L"red"}, {L"bgcolor", L"#00ff00"},
                                          {L"style", L"margin-left: 2pt"}, {L"page-style", L"margin-top: 1in"},
                                          {L"page-frame-style", L"border-width: 1pt"}, {L"text-frame-style", L"color: blue"},
                                          {L"link", L"#0000ff"}, {L"vlink", L"#800080"}}));
        CQZ_ParserMessages messages = Messages(foreign);
        document.ImportBodyAttributes(messages);
        CQZ_HTMLTag* tag = document.GetBodyTag();
        // The attributes leave the tag in both kinds of document, even where an own document makes
        // no declaration from them: there text="red" is removed and the body still has no colour.
        for (const wchar_t* gone : {L"text", L"bgcolor", L"style", L"page-style", L"page-frame-style",
                                    L"text-frame-style", L"link", L"vlink"})
            EXPECT_FALSE(tag->HasAttribute(gone)) << QZ_TestNarrow(gone);
        const CQZ_CSSPropertyList& body = document.GetBodyDeclarations();
        EXPECT_EQ(CQZ_String(foreign ? L"red" : L""), ValueIn(body, L"color"));
        EXPECT_EQ(foreign, !ValueIn(body, L"background-color").IsEmpty());
        EXPECT_EQ(CQZ_String(L"2pt"), ValueIn(body, L"margin-left")) << "the style attribute counts in both";
        // Declarations made from attributes and those from the style text must all carry the
        // body's origin.
        for (int32_t i = 0; i < body.GetSize(); ++i)
            EXPECT_EQ(QZ_CSS_ORIGIN_BODY, body.GetProperty(i)->GetOrigin());
        EXPECT_EQ(CQZ_String(L"wide"), document.GetBodyStyle().GetSimpleSelector().GetClass());
        // The three style attributes for page and frames go to separate styles, so none of them
        // may show up among the body's own declarations.
        EXPECT_EQ(CQZ_String(L"1in"), ValueIn(document.GetPageStyle().GetDeclarations(), L"margin-top"));
        EXPECT_EQ(CQZ_String(L"1pt"), ValueIn(document.GetPageFrameStyle().GetDeclarations(), L"border-width"));
        EXPECT_EQ(CQZ_String(L"blue"), ValueIn(document.GetTextFrameStyle().GetDeclarations(), L"color"));
        EXPECT_EQ(foreign, document.HasStyleSheets()) << "only a foreign document's link colours make a sheet";
    }
}

TEST(DocumentStyles, ForeignLinkColoursBecomeRulesOfTheFirstOwnSheet)
{
    CQZ_HTMLDocument document;
    // With vlink alone the import should make a single rule, A:visited; the link rule has to wait
    // for the second body below.
    document.SetBodyTag(Tag(L"body", {{L"vlink", L"#800080"}}));
    CQZ_ParserMessages messages = Messages(true);
    document.ImportBodyAttributes(messages);
    ASSERT_EQ(1, document.GetStyleSheetList().GetCount());
    CQZ_CSSStyleSheet& sheet = *document.GetFirstStyleSheet();
    ASSERT_EQ(1, sheet.GetRuleCount());
    ASSERT_NE(nullptr, LinkRule(sheet, L"visited"));
    EXPECT_EQ(CQZ_String(L"#800080"), ValueIn(LinkRule(sheet, L"visited")->GetDeclarations(), L"color"));
    EXPECT_EQ(&sheet, document.GetEffectiveStyleSheet()) << "the new sheet is in force";

    // A second body keeps the colour the rule has (the sheet wins over the attribute, which a save
    // writes from that rule) and adds the missing one.
    document.SetBodyTag(Tag(L"body", {{L"vlink", L"red"}, {L"link", L"green"}}));
    document.ImportBodyAttributes(messages);
    EXPECT_EQ(1, document.GetStyleSheetList().GetCount());
    EXPECT_EQ(2, sheet.GetRuleCount());
    // A size of one shows that red was neither added beside the first colour nor put in its place.
    EXPECT_EQ(1, LinkRule(sheet, L"visited")->GetDeclarations().GetSize());
    EXPECT_EQ(CQZ_String(L"#800080"), ValueIn(LinkRule(sheet, L"visited")->GetDeclarations(), L"color"));
    EXPECT_EQ(CQZ_String(L"green"), ValueIn(LinkRule(sheet, L"link")->GetDeclarations(), L"color"));
}

TEST(DocumentStyles, LinkColoursGoBackToTheBodyTagWhenAttributesAreInvented)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.SetOption(CQZ_Parser::kForeignDocument, true);
    // The parse gives the document content to export. The body tag is set afterwards and imported
    // by hand, so that the colours come from this tag and not from the markup.
    parser.ParseText(L"<p>x</p>", document);
    document.SetBodyTag(Tag(L"body", {{L"link", L"#FF0000"}, {L"vlink", L"#00FF00"}}));
    CQZ_ParserMessages messages = Messages(true);
    document.ImportBodyAttributes(messages);
    const std::wstring text = ExportBodyWithInvention(document).GetText();
    // The import took both attributes off the tag, so what is found here was written anew from the
    // A:link and A:visited rules, with link first.
    EXPECT_NE(std::wstring::npos, text.find(L"<body link=#FF0000 vlink=#00FF00>")) << QZ_TestNarrow(text.c_str());

    CQZ_HTMLDocument plain;
    // The parser is used again and still treats its input as foreign, so the missing colours are
    // due to the document having no link rules.
    parser.ParseText(L"<p>x</p>", plain);
    const std::wstring without = ExportBodyWithInvention(plain).GetText();
    EXPECT_NE(std::wstring::npos, without.find(L"<body>")) << "no sheet, no colours";
}

TEST(DocumentStyles, HTMLAttributesTakeTheHTMLOriginAndSelector)
{
    CQZ_HTMLDocument document;
    CQZ_ParserMessages messages = Messages(true);
    // Run before there is a tag: the style must get its HTML selector all the same. HasHTMLTag is
    // asked next, and before the first GetHTMLTag, because that call would make the tag.
    document.ImportHTMLAttributes(messages);
    EXPECT_EQ(CQZ_String(L"HTML"), document.GetHTMLStyle().GetSimpleSelector().GetElement());
    EXPECT_FALSE(document.HasHTMLTag()) << "no tag is made for the import";

    // One attribute of each sort: id feeds the selector and stays, bgcolor becomes a declaration
    // because the messages ask for it, and the style text is parsed into another.
    document.SetHTMLTag(Tag(L"html", {{L"id", L"top"}, {L"bgcolor", L"silver"}, {L"style", L"color: navy"}}));
    document.ImportHTMLAttributes(messages);
    const CQZ_CSSPropertyList& html = document.GetHTMLDeclarations();
    EXPECT_EQ(CQZ_String(L"navy"), ValueIn(html, L"color"));
    EXPECT_EQ(CQZ_String(L"silver"), ValueIn(html, L"background-color"));
    for (int32_t i = 0; i < html.GetSize(); ++i)
        EXPECT_EQ(QZ_CSS_ORIGIN_HTML, html.GetProperty(i)->GetOrigin());
    EXPECT_EQ(CQZ_String(L"top"), document.GetHTMLStyle().GetSimpleSelector().GetID());
    EXPECT_EQ(1, document.GetHTMLTag()->GetAttributeCount()) << "only the id stays on the tag";

    // Taking the tag away must also reset the selector: the id "top" goes and the element name
    // remains.
    document.SetHTMLTag(nullptr);
    EXPECT_EQ(CQZ_String(L"HTML"), document.GetHTMLStyle().GetSimpleSelector().GetElement());
    EXPECT_TRUE(document.GetHTMLStyle().GetSimpleSelector().GetID().IsEmpty());
    EXPECT_EQ(CQZ_String(L"html"), CQZ_String(document.GetHTMLTag()->GetName())) << "made on demand";
}

TEST(DocumentStyles, WithoutOwnSheetsTheDefaultSheetIsInForce)
{
    CQZ_HTMLDocument document;
    EXPECT_EQ(nullptr, document.GetFirstStyleSheet());
    EXPECT_EQ(CQZ_CSSStyleSheet::GetDefault(), document.GetEffectiveStyleSheet());
    EXPECT_TRUE(document.GetStyleSheetLink().IsDefaultStyleSheet());
    // This is the body's single declaration, so a computed style of size one shows that the
    // default sheet added nothing to it.
    QZ_AddDeclarations(document.GetBodyStyle(), {{L"margin-left", L"3pt"}});
    CQZ_VFrameContext context(nullptr, false);
    const CQZ_CSSComputedStyle& body = document.GetBodyStyle(context);
    EXPECT_EQ(1, body.GetProperties().GetSize()) << "only the body's own declarations";
    EXPECT_EQ(CQZ_String(L"3pt"), QZ_TestValueOf(body, L"margin-left"));
    // Computing the style clears the stale mark, so later calls can use the result until something
    // marks it again.
    EXPECT_FALSE(document.GetBodyStyle().IsComputedStale());
}

TEST(DocumentStyles, AddingASheetPutsItInForceAndMarksTheStylesStale)
{
    CQZ_HTMLDocument document;
    CQZ_VFrameContext context(nullptr, false);
    QZ_AddDeclarations(document.GetBodyStyle(), {{L"margin-left", L"3pt"}});
    // Cleared by hand, so that the mark seen after AddStyleSheet can only come from that call.
    document.GetBodyStyle().SetComputedStale(false);
    CQZ_CSSStyleSheet* sheet = SheetWithRule(L"BODY", L"color", L"teal");
    document.AddStyleSheet(sheet);
    // Has to be read before GetEffectiveStyleSheet, since that call rebuilds the sheet in force.
    EXPECT_TRUE(document.IsEffectiveStyleSheetStale());
    EXPECT_TRUE(document.GetBodyStyle().IsComputedStale());
    EXPECT_TRUE(document.HasStyleSheets());
    EXPECT_EQ(sheet, document.GetFirstStyleSheet());
    EXPECT_EQ(sheet, document.GetEffectiveStyleSheet());
    // The earlier margin belongs to the body itself; teal can come from the sheet alone, which
    // shows that the style was computed anew with it.
    EXPECT_EQ(CQZ_String(L"teal"), QZ_TestValueOf(document.GetBodyStyle(context), L"color")) << "the sheet styles the body";
    EXPECT_EQ(CQZ_String(L"file://C:/"), sheet->GetURL().GetText()) << "no editor, no document URL";
}

TEST(DocumentStyles, TheStyleSheetToEditIsAnOwnSheetInForce)
{
    CQZ_HTMLDocument document;
    // Puts the default sheet in force first. GetStyleSheet must then make an own sheet and switch
    // to it, instead of returning the one already chosen.
    document.GetEffectiveStyleSheet();
    CQZ_CSSStyleSheet* sheet = document.GetStyleSheet();
    ASSERT_EQ(1, document.GetStyleSheetList().GetCount());
    EXPECT_EQ(document.GetFirstStyleSheet(), sheet);
    EXPECT_FALSE(CQZ_CSSStyleSheet::IsDefault(sheet)) << "edits never reach the built-in sheet";
    // The link has to follow the switch, or the next rebuild would go back to the default sheet.
    EXPECT_TRUE(document.GetStyleSheetLink().IsDocumentStyleSheet());
    EXPECT_EQ(sheet, document.GetStyleSheet()) << "asked again, the same sheet";
}

TEST(DocumentStyles, TheLinkChoosesTheSheetInForce)
{
    CQZ_HTMLDocument document;
    document.SetURL(QZ_TestURL(L"http://h/a/page.htm"));
    CQZ_CSSStyleSheet* first = SheetWithRule(L"P", L"color", L"red");
    CQZ_CSSStyleSheet* second = SheetWithRule(L"H1", L"color", L"blue");
    document.AddStyleSheet(first);
    document.AddStyleSheet(second);

    EXPECT_EQ(first, document.GetEffectiveStyleSheet()) << "an empty link becomes own sheet 0 of 2";

    CQZ_Link link;
    // Index 1 out of 2 sheets, counted from zero, so this names the second one.
    link.SetDocumentStyleSheet(nullptr, 1, 2);
    document.SetStyleSheetLink(link);
    // Each change of the link in this test is followed by this mark, which makes the next
    // GetEffectiveStyleSheet choose again instead of returning its last answer.
    document.MarkStyleSheetsChanged();
    EXPECT_EQ(second, document.GetEffectiveStyleSheet());
    EXPECT_EQ(CQZ_String(L"http://h/a/"), second->GetURL().GetText()) << "own sheets take the document's base";

    link.SetCombinedStyleSheet();
    document.SetStyleSheetLink(link);
    document.MarkStyleSheetsChanged();
    CQZ_CSSStyleSheet* combined = document.GetEffectiveStyleSheet();
    ASSERT_NE(nullptr, combined);
    // The combination is a third sheet, not one of the two with rules added. It gives P its colour
    // from the first sheet and H1 from the second.
    EXPECT_NE(first, combined);
    EXPECT_NE(second, combined);
    EXPECT_EQ(CQZ_String(L"red"), SheetValue(*combined, L"P", L"color"));
    EXPECT_EQ(CQZ_String(L"blue"), SheetValue(*combined, L"H1", L"color"));
    // The old combination may go with the rebuild, so the pointer taken above isn't used after
    // this line.
    document.MarkStyleSheetsChanged();
    EXPECT_NE(nullptr, document.GetEffectiveStyleSheet()) << "the owned combination is rebuilt";

    // The document has sheets 0 and 1, so index 5 points at nothing and the choice falls back to
    // the default sheet rather than to null.
    link.SetDocumentStyleSheet(nullptr, 5, 6);
    document.SetStyleSheetLink(link);
    document.MarkStyleSheetsChanged();
    EXPECT_EQ(CQZ_CSSStyleSheet::GetDefault(), document.GetEffectiveStyleSheet()) << "a link to a missing sheet";

    link.SetDefaultStyleSheet();
    document.SetStyleSheetLink(link);
    document.MarkStyleSheetsChanged();
    EXPECT_EQ(CQZ_CSSStyleSheet::GetDefault(), document.GetEffectiveStyleSheet());
}

TEST(DocumentStyles, AnOutsideLinkImportsItsSheetIntoOneOfTheDocumentsOwn)
{
    CQZ_HTMLDocument document;
    document.SetURL(QZ_TestURL(L"http://h/a/page.htm"));
    // An own sheet is there to be passed over: the link names an outside address, so the sheet in
    // force must be another one.
    document.AddStyleSheet(SheetWithRule(L"P", L"color", L"red"));
    CQZ_Link link;
    link.SetURL(QZ_TestURL(L"http://h/styles/site.css"));
    document.SetStyleSheetLink(link);
    document.MarkStyleSheetsChanged();
    CQZ_CSSStyleSheet* sheet = document.GetEffectiveStyleSheet();
    ASSERT_NE(nullptr, sheet);
    EXPECT_NE(document.GetFirstStyleSheet(), sheet);
    // The sheet in force is a shell with no rules of its own. It has one import that carries the
    // link's address, while its own URL is the document's base.
    EXPECT_EQ(0, sheet->GetRuleCount());
    ASSERT_EQ(1, sheet->GetImportCount());
    EXPECT_EQ(CQZ_String(L"http://h/styles/site.css"), sheet->GetImportAt(0)->GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"http://h/a/"), sheet->GetURL().GetText());
}

TEST(DocumentStyles, TheRebuildWaitsForTheStyleSheetCachesLock)
{
    CQZ_HTMLDocument document;
    // Atomic because the worker writes it while this thread reads it.
    std::atomic<bool> done{false};
    // Declared outside the block so that it can be joined after the lock is released. A join
    // inside would never return, as the worker waits for the lock held here.
    std::thread worker;
    {
        // Takes the part of a loader that is busy with the cache.
        CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
        worker = std::thread([&] {
            document.GetEffectiveStyleSheet();
            done = true;
        });
        // Gives the worker time to start and reach the lock. A rebuild that didn't wait would
        // normally be done well within these 200 milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(done) << "rebuilt while a loader held the cache";
    }
    worker.join();
    EXPECT_TRUE(done);
}

TEST(DocumentStyles, TheChooserListsTheDefaultTheOwnSheetsTheCombinationAndTheHeadLinks)
{
    struct Case
    {
        int32_t sheets;
        bool ownOnly;
        std::vector<const wchar_t*> urls;
        std::vector<const wchar_t*> titles;
    };
    // The combination is listed when there are several own sheets: three give 1 + 3 + 1 + 1 = 6
    // entries, a single one gives 1 + 1 + 1 = 3. A sheet with no title is named by its position
    // from one, so index 1 is "Untitled2". Asked for own sheets alone, a document with none still
    // offers sheet 0, under a title without a name.
    const Case cases[] = {
        {3, false,
         {L"brelloc://default-style-sheet", L"brelloc://document-style-sheet/0", L"brelloc://document-style-sheet/1",
          L"brelloc://document-style-sheet/2", L"brelloc://document-combined-style-sheet", L"site.css"},
         {L"Default Style Sheet", L"Style Sheet 'Screen'", L"Style Sheet 'Untitled2'", L"Style Sheet 'Untitled3'",
          L"Combined Style Sheets", L"Site"}},
        {3, true,
         {L"brelloc://document-style-sheet/0", L"brelloc://document-style-sheet/1", L"brelloc://document-style-sheet/2"},
         {L"Style Sheet 'Screen'", L"Style Sheet 'Untitled2'", L"Style Sheet 'Untitled3'"}},
        {1, false, {L"brelloc://default-style-sheet", L"brelloc://document-style-sheet/0", L"site.css"},
         {L"Default Style Sheet", L"Style Sheet 'Screen'", L"Site"}},
        {0, true, {L"brelloc://document-style-sheet/0"}, {L"Style Sheet"}},
        {0, false, {L"brelloc://default-style-sheet", L"site.css"}, {L"Default Style Sheet", L"Site"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheets << " sheets, own only " << c.ownOnly);
        CQZ_HTMLDocument document;
        for (int32_t i = 0; i < c.sheets; ++i)
            document.AddStyleSheet(SheetWithRule(L"P", L"color", L"red", i == 0 ? L"Screen" : nullptr));
        document.AddHeadItem(Tag(L"link", {{L"rel", L"stylesheet"}, {L"href", L"site.css"}, {L"title", L"Site"}}));
        // A LINK of another relation, which must not appear among the choices.
        document.AddHeadItem(Tag(L"link", {{L"rel", L"next"}, {L"href", L"next.htm"}}));
        TQZ_ObjectArray<CQZ_Link> list(true);
        // The list starts with a stale entry. The exact size checked below shows that the call
        // empties the list before it fills it.
        list.Add(new CQZ_Link);
        document.ListStyleSheetChoices(list, c.ownOnly);
        // Ends the test on a wrong size, because the loop uses the list's size to index the
        // expected arrays.
        ASSERT_EQ(static_cast<int32_t>(c.urls.size()), list.GetSize());
        for (int32_t i = 0; i < list.GetSize(); ++i) {
            EXPECT_EQ(CQZ_String(c.urls[i]), list.GetAt(i)->GetURL().GetText()) << i;
            EXPECT_EQ(CQZ_String(c.titles[i]), list.GetAt(i)->GetTitle()) << i;
        }
    }
}

TEST(DocumentStyles, PageAndFrameStylesMergeTheirDeclarationsBeforeTheSheetsDefinitions)
{
    CQZ_HTMLDocument document;
    // Asking for the sheet to edit makes an own one, so the definitions added here don't go to the
    // built-in sheet. They are marked dirty after the change, before any style is computed from
    // them.
    CQZ_CSSDefinitionSet& definitions = document.GetStyleSheet()->GetDefinitions();
    definitions.AddBuiltInDefinitions();
    definitions.MarkDirty();
    QZ_AddDeclarations(document.GetPageStyle(), {{L"margin-top", L"1in"}});
    // Margin-top is set on both the page and the body to show which one wins, while the colour is
    // set on the body alone to show that its style is merged in as well.
    QZ_AddDeclarations(document.GetBodyStyle(), {{L"margin-top", L"2in"}, {L"color", L"olive"}});
    QZ_AddDeclarations(document.GetPageFrameStyle(), {{L"border-width", L"1pt"}});
    QZ_AddDeclarations(document.GetTextFrameStyle(), {{L"padding-left", L"4pt"}});
    CQZ_VFrameContext context(nullptr, false);

    const CQZ_CSSComputedStyle& page = document.GetPageStyle(context);
    EXPECT_EQ(CQZ_String(L"1in"), QZ_TestValueOf(page, L"margin-top")) << "the page's own declaration wins";
    EXPECT_EQ(CQZ_String(L"olive"), QZ_TestValueOf(page, L"color")) << "the body's computed style follows";
    EXPECT_FALSE(document.GetPageStyle().IsComputedStale());

    // Taken after the page style was computed; the two frame styles below are checked against the
    // definitions of this sheet.
    CQZ_CSSStyleSheet& sheet = *document.GetEffectiveStyleSheet();
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text frame" : "page frame");
        CQZ_CSSComputedStyle style;
        if (text)
            document.ComputeTextFrameStyle(style);
        else
            document.ComputePageFrameStyle(style);
        const CQZ_CSSDefinition* definition = sheet.FindFrame(text ? L"text" : L"body");
        ASSERT_NE(nullptr, definition);
        EXPECT_EQ(CQZ_String(text ? L"4pt" : L"1pt"), QZ_TestValueOf(style, text ? L"padding-left" : L"border-width"));
        // Each frame style was given one declaration, and the definition adds its own after it.
        // The sum shows that nothing was lost on either side.
        EXPECT_EQ(1 + definition->GetDeclarations().GetSize(), style.GetProperties().GetSize());
    }
}

// A style attribute that parses only in part stays on the html or body tag beside the declarations
// read from it; the tag is written with the declarations alone, once, and a second save changes
// nothing.
TEST(DocumentStyles, AStyleAttributeThatParsedInPartIsWrittenOnce)
{
    // Parses the markup into a new document and returns its full export, so that the result can be
    // fed in again as the next input.
    auto save = [](const wchar_t* html) {
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.SetOption(CQZ_Parser::kForeignDocument, true);
        parser.ParseText(html, document);
        CQZ_TestExportContext context;
        context.SetFlag(CQZ_ExportContext::kCRLF, false);
        context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        document.Export(context);
        return std::wstring(context.GetText().GetText());
    };
    const std::wstring first =
        save(L"<html style=\"color: red; !!\"><head></head><body style=\"color: blue; !!\"><p>x</p></body></html>");
    for (const wchar_t* tag : {L"<html ", L"<body "}) {
        SCOPED_TRACE(QZ_TestNarrow(tag));
        // The blank after the name makes the search match a tag that has attributes, so a style
        // that was lost altogether fails here.
        const size_t start = first.find(tag);
        ASSERT_NE(std::wstring::npos, start) << QZ_TestNarrow(first.c_str());
        // Cuts out the tag up to its closing bracket. One equals sign means one attribute; a
        // leftover style text written beside the declarations would make two.
        const std::wstring written = first.substr(start, first.find(L'>', start) - start);
        EXPECT_EQ(1, static_cast<int>(std::count(written.begin(), written.end(), L'='))) << QZ_TestNarrow(written.c_str());
    }
    // The output of the first save is the input of the second, so text that grew or changed with
    // every save would show up here.
    EXPECT_EQ(first, save(first.c_str()));
}
