// Tests of the rule, break, symbol, unknown content, script and format variable elements.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "QZ_Content_S_Element_S_Ruler.h"
#include "QZ_Content_S_Element_S_Script.h"
#include "QZ_Content_S_Element_S_Symbol.h"
#include "QZ_Content_S_Element_S_Unknown.h"
#include "QZ_Content_S_Element_S_Variable.h"
#include "QZ_ContentNotification.h"
#include "QZ_DocumentContext.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_ParserMessages.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_SymbolTable.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameKind.h"
#include "TestSupport.h"

namespace {

// The elements are built from a type number and a list of attributes, then taken through import,
// export, resource collection, styling or frame creation, and the result of that step is compared
// exactly. Most cases need no document: a parser messages object, an export context or a document
// context is enough. The symbol tests share a fixture that imports the attributes, since a
// symbol's text and glyph are settled by that import. The last tests check what elements hand to
// their frames, including that many labels showing one marker take no extra pool memory.
TEST(RulerTest, PresentationalAttributesBecomeDeclarations)
{
    // The convert switch decides only about size: 3 becomes a height when it is on and yields no
    // declaration when it is off. The other attributes are turned into declarations either way.
    struct Case
    {
        bool convert;
        const wchar_t* expected;
    } cases[] = {
        {true, L"height 3; border single; width 50%; float center noflow; "},
        {false, L"border single; width 50%; float center noflow; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convert);
        std::unique_ptr<CQZ_Content> rule(QZ_TestElement<CQZ_Content>(
            34, {{L"size", L"3"}, {L"noshade", L""}, {L"width", L"50%"}, {L"align", L"center"}, {L"id", L"r"}}));
        CQZ_ParserMessages parser;
        parser.mConvertPresentationalAttributes = c.convert;
        rule->ImportAttributes(parser);
        EXPECT_EQ(DeclarationsOf(*rule), CQZ_String(c.expected));
        // This holds for both cases, so size is taken off the tag even when it produces no
        // declaration.
        EXPECT_EQ(rule->GetTag().GetAttributeCount(), 1) << "only id is left on the tag";
    }
}

TEST(RulerTest, RuleStandsOnItsOwnLineFollowedByTheCommentRule)
{
    std::unique_ptr<CQZ_Content> rule(QZ_TestElement<CQZ_Content>(34));
    CQZ_ElementExport exporter;
    CQZ_TestExportContext& context = exporter.mContext;
    // With the flag false, the export puts a line break between the text and the rule.
    context.SetFlag(CQZ_ExportContext::kLineStarted, false);
    context.Write(L"text");
    rule->Export(context);
    // No break follows the comment, so this text is joined to it directly; the request for a new
    // line is carried by the flag alone.
    context.Write(L"more");
    EXPECT_EQ(context.GetText(),
              CQZ_String(L"text\n<hr><!--=====================================================-->more"));
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kLineStarted)) << "the next block starts on a new line";
}

// The break brings its own line feed after the tag, while the variable adds neither a line feed
// nor an end tag. Each call of the exporter returns the text of that one element, so one exporter
// can serve several.
TEST(InlineKindsTest, BreakEndsTheLineAndTheVariableWritesItsStartTagOnly)
{
    CQZ_ElementExport exporter;
    std::unique_ptr<CQZ_Content> lineBreak(QZ_TestElement<CQZ_Content>(45));
    EXPECT_EQ(exporter(*lineBreak), CQZ_String(L"<br>\n"));
    std::unique_ptr<CQZ_Content> variable(QZ_TestElement<CQZ_Content>(46, {{L"name", L"title"}, {L"format", L"upper"}}));
    EXPECT_EQ(exporter(*variable), CQZ_String(L"<format-variable name=title format=upper>"));
}

TEST(InlineKindsTest, OverlayPictureIsAResourceOfTheDocument)
{
    // Stands before the setting is changed, so it is constructed while the earlier value is still
    // in place.
    CQZ_TestMainSettings keepSettings;
    QZ_GetSettingsStore().SetValue(kQZ_KeySaveOriginalLinkAddresses, L"FALSE");
    std::unique_ptr<CQZ_Content> overlay(QZ_TestElement<CQZ_Content>(35, {{L"src", L"logo.gif"}, {L"x", L"10"}}));
    CQZ_DocumentContext context;
    context.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
    CQZ_SaveContext save;
    // The save context has to know the document before the overlay is notified, as the base
    // address comes from there.
    save.SetDocumentContext(&context);
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCollectResources);
    notification.SetSaveContext(&save);
    overlay->NotifySelf(notification);
    // The checks below read the first link, so the test stops here if there is none.
    ASSERT_EQ(save.GetLinkCount(), 1);
    EXPECT_EQ(save.GetLinkAt(0)->GetURL().GetText(), CQZ_String(L"http://example.test/site/logo.gif"));
    EXPECT_EQ(save.GetLinkAt(0)->GetType(), CQZ_String(L"image"));
    CQZ_ElementExport exporter;
    // The export gets the same base address as the collection, and src is then expected in its
    // short relative form.
    exporter.mContext.SetBaseURL(context.GetBaseURL());
    EXPECT_EQ(exporter(*overlay), CQZ_String(L"<overlay src=\"logo.gif\" x=10>"));
}

// Script text is not escaped on export. The less-than sign, the double ampersand and a literal
// &amp; must all come out as they went in, or the script would mean something else. A clone has to
// carry the text as well as the tag.
TEST(InlineKindsTest, ScriptTextIsWrittenUnchangedBeforeItsEndTag)
{
    std::unique_ptr<CQZ_Content_S_Element_S_Script> script(
        QZ_TestElement<CQZ_Content_S_Element_S_Script>(48, {{L"language", L"JavaScript"}}));
    script->SetScriptText(L"if (a < b && c) x = \"&amp;\";");
    CQZ_ElementExport exporter;
    EXPECT_EQ(exporter(*script), CQZ_String(L"<script language=JavaScript>if (a < b && c) x = \"&amp;\";</script>"));
    std::unique_ptr<CQZ_Content> copy(script->Clone());
    EXPECT_EQ(exporter(*copy), exporter(*script));
}

class SymbolTest : public ::testing::Test
{
protected:
    // Replaces the fixture's symbol and returns a plain pointer to the new one. The next call
    // deletes that symbol, so a pointer from an earlier call must not be used afterwards.
    CQZ_Content_S_Element_S_Symbol* Import(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
    {
        mSymbol.reset(QZ_TestElement<CQZ_Content_S_Element_S_Symbol>(41, attributes));
        CQZ_ParserMessages parser;
        // The text and the glyph are settled here, from the attributes given at creation.
        mSymbol->ImportAttributes(parser);
        return mSymbol.get();
    }

    std::unique_ptr<CQZ_Content_S_Element_S_Symbol> mSymbol;
};

// A glyph name counts when it stands alone as an attribute without a value, or as the value of
// name. With a value, as in phone=x, or next to another attribute such as id, the bare form is not
// recognised and the text is a space. The name eacute has no glyph but is a character entity, so
// it gives the character 0xE9.
TEST_F(SymbolTest, NameFindsTheGlyphOrAnEntityOrAShowsSpace)
{
    // The expected code is read from the table, so the test does not depend on the number itself.
    const CQZ_SymbolTable_S_Entry* phone = QZ_GetSymbolTable()->Find(L"phone");
    ASSERT_NE(phone, nullptr);
    struct Case
    {
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes;
        wchar_t text;
        bool hasSymbol;
    } cases[] = {
        {{{L"phone", L""}}, static_cast<wchar_t>(phone->mCode), true},
        {{{L"name", L"phone"}}, static_cast<wchar_t>(phone->mCode), true},
        {{{L"name", L"eacute"}}, 0xE9, false},
        {{{L"name", L"no-such-glyph"}}, L' ', false},
        {{{L"phone", L"x"}}, L' ', false},
        {{{L"phone", L""}, {L"id", L"a"}}, L' ', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.text));
        CQZ_Content_S_Element_S_Symbol* symbol = Import(c.attributes);
        // There is exactly one character in every case; an unknown name gives a space and not an
        // empty text.
        ASSERT_EQ(symbol->GetText().GetLength(), 1);
        EXPECT_EQ(symbol->GetText()[0], c.text);
        EXPECT_EQ(symbol->GetSymbol() != nullptr, c.hasSymbol);
    }
}

TEST_F(SymbolTest, GlyphGetsItsFontInTheCascadeAndItsFontMarkupBetweenMarkers)
{
    CQZ_Content_S_Element_S_Symbol* symbol = Import({{L"phone", L""}});
    CQZ_DocumentContext context;
    CQZ_VFrameContext frameContext(&context, false);
    // The glyph's font enters the computed style through this hook, and it is the only property
    // expected there.
    symbol->AddStyleHook(frameContext);
    const CQZ_CSSPropertyList& computed = symbol->GetElementStyle().GetComputedStyle().GetProperties();
    ASSERT_EQ(computed.GetSize(), 1);
    EXPECT_EQ(computed.GetProperty(0)->GetValueAt(0)->GetText(), CQZ_String(L"Wingdings"));

    CQZ_ElementExport exporter;
    EXPECT_EQ(exporter(*symbol), CQZ_String(L"<symbol phone>")) << "the symbol-font option is off";
    // The flag belongs to the exporter's context and stays on for the exports that follow.
    exporter.mContext.SetFlag(CQZ_ExportContext::kSymbolFonts, true);
    CQZ_String expected;
    // The character reference is written as a decimal number without a closing semicolon.
    expected.Format(L"<symbol phone><!--begin!drune--><font face=Wingdings>&#%d</font><!--end!drune-->",
                    symbol->GetSymbol()->mCode);
    EXPECT_EQ(exporter(*symbol), expected);

    // From here on the pointer in symbol is no longer valid, since the import has replaced the
    // object; the check below goes through mSymbol.
    Import({{L"name", L"eacute"}});
    EXPECT_EQ(exporter(*mSymbol), CQZ_String(L"<symbol name=eacute>")) << "no glyph, no font mark-up";
}

TEST(UnknownContentTest, EntityAndTagComeBackAsReadAndShowTheirMarkers)
{
    std::unique_ptr<CQZ_Content_S_Element_S_Unknown_S_Char> entity(
        static_cast<CQZ_Content_S_Element_S_Unknown_S_Char*>(QZ_CreateContent(kTypeUnknownChar)));
    // The name is stored without its ampersand and semicolon, which the export puts around it.
    entity->SetEntityName(CQZ_String(L"frobnitz"));
    auto* tag = new CQZ_HTMLTag(L"blink");
    // The value contains spaces, so it comes back in quotes.
    tag->SetAttributeText(L"rate", L"2 per second");
    std::unique_ptr<CQZ_Content_S_Element_S_Unknown_S_Tag> unknownTag(
        static_cast<CQZ_Content_S_Element_S_Unknown_S_Tag*>(QZ_CreateContent(kTypeUnknownTag)));
    unknownTag->SetTag(tag);

    CQZ_ElementExport exporter;
    EXPECT_EQ(exporter(*entity), CQZ_String(L"&frobnitz;"));
    EXPECT_EQ(exporter(*unknownTag), CQZ_String(L"<blink rate=\"2 per second\">"));
    std::unique_ptr<CQZ_Content> entityCopy(entity->Clone());
    EXPECT_EQ(exporter(*entityCopy), CQZ_String(L"&frobnitz;"));

    // The marker shown on screen differs from the exported text: a tag shows its name without
    // attributes, so <blink> stands for the tag with its rate.
    struct Case
    {
        CQZ_Content_S_Element_S_Unknown* element;
        const wchar_t* marker;
        const wchar_t* elementName;
    } cases[] = {
        {entity.get(), L"&frobnitz;", L"UNKNOWN-CHAR"},
        {unknownTag.get(), L"<blink>", L"UNKNOWN-TAG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.marker));
        CQZ_VFrame_S_Element_S_Label frame;
        CQZ_DocumentContext context;
        CQZ_VFrameContext frameContext(&context, false);
        c.element->FrameCreated(&frame, frameContext);
        EXPECT_EQ(frame.GetText(), CQZ_String(c.marker));
        c.element->ApplyTag();
        // Style rules see one fixed element name for each kind of unknown content, whatever name
        // was read.
        EXPECT_EQ(c.element->GetElementStyle().GetSimpleSelector().GetElement(), CQZ_String(c.elementName));
    }

    // With an empty name nothing is written, not even a lone ampersand and semicolon.
    entity->SetEntityName(CQZ_String());
    EXPECT_EQ(exporter(*entity), CQZ_String());
}

// The pool's blocks in use, of every class.
size_t PoolBytesInUse()
{
    size_t bytes = 0;
    // For each class, the bytes in use are the bytes of its chunks less those still free; the sum
    // covers all classes.
    for (size_t i = 0; i < CQZ_SmallBlockPool::GetClassCount(); ++i)
        bytes += CQZ_SmallBlockPool::CountClass(i).chunkBytes - CQZ_SmallBlockPool::CountClass(i).freeBytes;
    return bytes;
}

// A page may hold thousands of one unknown tag: their labels show the marker made from the name
// their content holds, and keep no text block each.
TEST(UnknownContentTest, LabelsOfOneMarkerShareTheirContentsNameInsteadOfATextEach)
{
    std::unique_ptr<CQZ_Content_S_Element_S_Unknown_S_Char> entity(
        static_cast<CQZ_Content_S_Element_S_Unknown_S_Char*>(QZ_CreateContent(kTypeUnknownChar)));
    entity->SetEntityName(CQZ_String(L"frobnitz"));
    std::unique_ptr<CQZ_Content_S_Element_S_Unknown_S_Tag> unknownTag(
        static_cast<CQZ_Content_S_Element_S_Unknown_S_Tag*>(QZ_CreateContent(kTypeUnknownTag)));
    unknownTag->SetTag(new CQZ_HTMLTag(L"blink"));

    struct Case
    {
        CQZ_Content_S_Element_S_Unknown* element;
        const wchar_t* marker;
    } cases[] = {
        {entity.get(), L"&frobnitz;"},
        {unknownTag.get(), L"<blink>"},
    };
    CQZ_DocumentContext context;
    CQZ_VFrameContext frameContext(&context, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.marker));
        // The labels are constructed before the first measurement, so only what FrameCreated
        // allocates can change the figure. One text block for each of the 100 labels would show
        // clearly.
        std::vector<CQZ_VFrame_S_Element_S_Label> labels(100);
        const size_t before = PoolBytesInUse();
        for (CQZ_VFrame_S_Element_S_Label& label : labels)
            c.element->FrameCreated(&label, frameContext);
        // Compared before the loop below builds strings of its own for the checks.
        EXPECT_EQ(PoolBytesInUse(), before);
        for (const CQZ_VFrame_S_Element_S_Label& label : labels)
            EXPECT_EQ(label.GetText(), CQZ_String(c.marker));
    }
}

// The result depends on both the element and the kind of frame. A script sets a bitmap on an icon
// frame and leaves a label untouched, flags included; a variable serves both kinds, with a text
// for the label and a bitmap for the icon.
TEST(InlineKindsTest, FramesGetTheTextsIconsAndFlagsOfTheirElements)
{
    std::unique_ptr<CQZ_Content> script(QZ_CreateContent(kTypeScript));
    std::unique_ptr<CQZ_Content> variable(QZ_CreateContent(kTypeVariable));
    struct Case
    {
        CQZ_Content* element;
        int32_t kind;
        const wchar_t* text;
        int32_t icon;
        bool flagsCleared;
    } cases[] = {
        {script.get(), kFrameKindIcon, L"", 10035, true},
        {script.get(), kFrameKindLabel, L"", 0, false},
        {variable.get(), kFrameKindLabel, L"<<---CQZ_Content_S_Element_S_Variable--->>", 0, true},
        {variable.get(), kFrameKindIcon, L"", 10010, true},
    };
    CQZ_DocumentContext context;
    CQZ_VFrameContext frameContext(&context, false);
    for (const Case& c : cases) {
        // Type times 100 plus the kind tells the four cases apart in a failure message.
        SCOPED_TRACE(c.element->GetType() * 100 + c.kind);
        std::unique_ptr<CQZ_VFrame> frame(CQZ_VFrame::Create(c.kind));
        c.element->FrameCreated(frame.get(), frameContext);
        EXPECT_EQ(CQZ_VFrame_S_Element::GetFrameText(frame.get()), CQZ_String(c.text));
        auto* icon = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Icon>(frame.get());
        // A frame that is not an icon gives a null pointer here and is counted as bitmap 0.
        EXPECT_EQ(icon ? icon->GetBitmap() : 0, c.icon);
        // The flags are set on a new frame, as the untouched script label shows; the other cases
        // expect FrameCreated to have cleared both.
        EXPECT_EQ(frame->HasFlag(CQZ_VFrame::kStyled), !c.flagsCleared);
        EXPECT_EQ(frame->HasFlag(CQZ_VFrame::kMovable), !c.flagsCleared);
    }
}

} // namespace
