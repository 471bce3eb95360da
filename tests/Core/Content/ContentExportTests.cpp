// Tests of the generic HTML export of content elements and of their "src" attribute.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ContentTestTree.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_Link.h"
#include "QZ_ParserMessages.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLMap.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// A division that invents an "align" attribute and writes its "src" through the save rules.
class CQZ_SourceBlock : public CQZ_Content_S_Block
{
public:
    CQZ_SourceBlock() : CQZ_Content_S_Block(QZ_FindContentTypeRow(20)) {}

    void AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag) override { tag.SetAttributeText(L"align", L"center"); }
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String&) override
    {
        return name.EqualNoCase(L"src") && ExportSourceAttribute(context);
    }
};

class ContentExportTest : public ::testing::Test
{
protected:
    ContentExportTest()
    {
        mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        mContext.SetFlag(CQZ_ExportContext::kCRLF, false);
        mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, false);
        QZ_GetSettingsStore().SetValue(L"SaveOriginalLinkAddresses", L"TRUE");
    }

    CQZ_String Export(CQZ_Content& content)
    {
        mContext.ClearText();
        mContext.SetFlag(CQZ_ExportContext::kLineStarted, false);
        content.Export(mContext);
        return mContext.GetText();
    }

    CQZ_TestMainSettings mKeepSettings;
    CQZ_TestExportContext mContext;
};

TEST_F(ContentExportTest, ListsWithoutATagWriteTheirClassTagName)
{
    std::unique_ptr<CQZ_Content> menu(QZ_CreateContent(kTypeMenuList));
    EXPECT_EQ(Export(*menu), CQZ_String(L"<menu>\n\t\n\t</menu>")) << "a list indents its items one level";
    std::unique_ptr<CQZ_Content> numbered(QZ_CreateContent(kTypeNumberedList));
    EXPECT_EQ(Export(*numbered), CQZ_String(L"<ol>\n\t\n\t</ol>"));
}

TEST_F(ContentExportTest, StartTagHoldsAttributesThenInventedAttributes)
{
    CQZ_SourceBlock block;
    block.SetTag(new CQZ_HTMLTag(L"div"));
    block.GetTag().SetAttributeText(L"class", L"note");
    block.GetTag().SetAttributeText(L"title", L"a \"quoted\" title");
    block.AppendChild(QZ_TestParagraph(L""));
    EXPECT_EQ(Export(block), CQZ_String(L"<div class=note title=\"a &quot;quoted&quot; title\">\n&nbsp;</div>"));
    mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, true);
    EXPECT_EQ(Export(block), CQZ_String(L"<div class=note title=\"a &quot;quoted&quot; title\" align=center>\n&nbsp;</div>"));
}

TEST_F(ContentExportTest, SourceIsWrittenByTheSaveMethodWithTheOriginalOnce)
{
    struct Case
    {
        const wchar_t* src;
        const wchar_t* method; // null: none
        bool absoluteOptions;
        const wchar_t* expected;
    } cases[] = {
        {L"http://example.test/site/pics/a.gif", L"compute-relative", false,
         L"<div src=\"pics/a.gif\" original-src=\"http://example.test/site/pics/a.gif\" save-method=compute-relative>"},
        {L"pics/a.gif", L"compute-absolute", false,
         L"<div src=\"http://example.test/site/pics/a.gif\" original-src=\"pics/a.gif\" save-method=compute-absolute>"},
        {L"pics/a.gif", L"compute-relative", true,
         L"<div src=\"http://example.test/site/pics/a.gif\" original-src=\"pics/a.gif\" save-method=compute-relative>"},
        {L"pics/a\"b.gif", nullptr, false, L"<div src=\"pics/a&quot;b.gif\" original-src=\"pics/a&quot;b.gif\">"},
        {L"ftp://joe:secret@example.test/a.gif", nullptr, false,
         L"<div src=\"ftp://example.test/a.gif\" original-src=\"ftp://example.test/a.gif\">"},
        // A drive path is read as a local file for src; the original keeps the text as a URL reads it.
        {L"C:\\pics\\a.gif", nullptr, false, L"<div src=\"file://C:/pics/a.gif\" original-src=\"C:\\pics\\a.gif\">"},
    };
    mContext.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.src));
        CQZ_SourceBlock block;
        block.SetTag(new CQZ_HTMLTag(L"div"));
        block.GetTag().SetAttributeText(L"src", c.src);
        if (c.method)
            block.GetTag().SetAttributeText(L"save-method", c.method);
        mContext.SetFlag(CQZ_ExportContext::kAbsoluteSourcesFirst, c.absoluteOptions);
        mContext.SetFlag(CQZ_ExportContext::kAbsoluteSourcesSecond, c.absoluteOptions);
        CQZ_String expected(c.expected);
        expected += L"\n</div>";
        EXPECT_EQ(Export(block), expected);
    }
}

TEST_F(ContentExportTest, OriginalSourceAlreadyOnTheTagIsNotWrittenTwice)
{
    CQZ_SourceBlock block;
    block.SetTag(new CQZ_HTMLTag(L"div"));
    block.GetTag().SetAttributeText(L"src", L"b.gif");
    CQZ_SaveContext save;
    block.RewriteSourceForSave(save);
    EXPECT_EQ(Export(block), CQZ_String(L"<div src=\"b.gif\" original-src=b.gif>\n</div>"));
    EXPECT_EQ(Export(block), CQZ_String(L"<div src=\"b.gif\" original-src=b.gif>\n</div>"));
}

TEST_F(ContentExportTest, SourceMovedByTheSaveIsWrittenAtItsNewAddress)
{
    CQZ_DocumentContext documentContext;
    documentContext.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetURLMap(&map);
    save.SetDocumentContext(&documentContext);
    const CQZ_URL source(L"http://example.test/site/a.gif", false);
    save.AddNewURL(CQZ_SaveLocation(source, CQZ_URL(L"a.gif", false), CQZ_URL(L"file://C:/out/pics/a.gif", false),
                                    CQZ_URL(L"pics/a.gif", false)),
                   source);
    CQZ_SourceBlock block;
    block.SetTag(new CQZ_HTMLTag(L"div"));
    block.GetTag().SetAttributeText(L"src", L"a.gif");
    mContext.SetSaveContext(&save);
    EXPECT_EQ(Export(block), CQZ_String(L"<div src=\"pics/a.gif\" original-src=\"a.gif\">\n</div>"));
    mContext.SetSaveContext(nullptr);
    ASSERT_NE(save.FindURLData(&block), nullptr) << "the save records what it wrote for the element";
    EXPECT_EQ(save.FindURLData(&block)->GetText(), CQZ_String(L"pics/a.gif"));

    block.RewriteSourceForSave(save);
    EXPECT_EQ(CQZ_String(block.GetTag().GetAttributeText(L"src")), CQZ_String(L"pics/a.gif"));
    EXPECT_EQ(CQZ_String(block.GetTag().GetAttributeText(L"original-src")), CQZ_String(L"a.gif"));
}

TEST_F(ContentExportTest, ModeFiveWritesTheSourceAsItStands)
{
    CQZ_SourceBlock block;
    block.SetTag(new CQZ_HTMLTag(L"div"));
    block.GetTag().SetAttributeText(L"src", L"b.gif");
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    mContext.SetSaveContext(&save);
    EXPECT_EQ(Export(block), CQZ_String(L"<div src=b.gif>\n</div>"));
    mContext.SetSaveContext(nullptr);
}

TEST_F(ContentExportTest, SourceLinksAreCollectedAsImagesOutsideModeFive)
{
    CQZ_DocumentContext documentContext;
    documentContext.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
    CQZ_SourceBlock block;
    block.SetTag(new CQZ_HTMLTag(L"div"));
    block.GetTag().SetAttributeText(L"src", L"a.gif");
    CQZ_SaveContext save;
    save.SetDocumentContext(&documentContext);
    block.CollectSourceLink(save);
    ASSERT_EQ(save.GetLinkCount(), 1);
    EXPECT_EQ(save.GetLinkAt(0)->GetURL().GetText(), CQZ_String(L"http://example.test/site/a.gif"));
    EXPECT_EQ(save.GetLinkAt(0)->GetType(), CQZ_String(L"image"));

    CQZ_SaveContext asWritten;
    asWritten.SetDocumentContext(&documentContext);
    asWritten.SetMode(CQZ_SaveContext::kModeAsWritten);
    block.CollectSourceLink(asWritten);
    EXPECT_EQ(asWritten.GetLinkCount(), 0);
}

TEST_F(ContentExportTest, SelectedExportWritesOnlyTheSelectedChildren)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 1}), QZ_TestPath({0, 2})));
    mContext.SetSelection(&selection);
    mContext.ClearText();
    body->ExportSelected(mContext);
    mContext.SetSelection(nullptr);
    EXPECT_EQ(mContext.GetText(), CQZ_String(L"<div>\nab</div>")) << "a body writes no tags of its own";
    EXPECT_EQ(mContext.GetCurrentElement(), nullptr);
}

} // namespace

namespace {

// Each declaration of the element as "name first-value", joined by "; ".
std::string DeclarationsText(CQZ_Content& element)
{
    const CQZ_CSSPropertyList& list = element.GetElementStyle().GetDeclarations();
    std::string text;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        text += (i ? "; " : "") + QZ_TestNarrow(list.GetProperty(i)->GetName()) + " "
            + QZ_TestNarrow(list.GetProperty(i)->GetValueAt(0)->GetText().GetText());
    return text;
}

TEST(ContentImportTest, SizeAndSpaceAttributesBecomeDeclarationsWithTheTagsUnit)
{
    struct Case
    {
        const wchar_t* units; // null: none
        bool convert;
        const char* declarations;
    } cases[] = {
        {nullptr, true, "width 50px; height 20%; margin-top 4px; margin-bottom 4px; margin-left 3px; margin-right 3px"},
        {L"en", true, "width 50en; height 20%; margin-top 4en; margin-bottom 4en; margin-left 3en; margin-right 3en"},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declarations);
        std::unique_ptr<CQZ_Content> image(QZ_CreateContent(kTypeImage));
        CQZ_HTMLTag& tag = image->GetTag();
        tag.SetAttributeText(L"width", L"50");
        tag.SetAttributeText(L"height", L"20%");
        tag.SetAttributeText(L"vspace", L"4");
        tag.SetAttributeText(L"hspace", L"3");
        if (c.units)
            tag.SetAttributeText(L"units", c.units);
        CQZ_ParserMessages messages;
        messages.mConvertPresentationalAttributes = c.convert;
        image->ImportSizeAttributes(messages);
        image->ImportSpaceAttributes(messages);
        EXPECT_EQ(DeclarationsText(*image), c.declarations);
        EXPECT_EQ(tag.GetAttributeCount(), c.units ? 1 : 0) << "only \"units\" stays";
    }
}

TEST(ContentImportTest, AlignFloatsOnAFloatKeywordAndAlignsVerticallyOtherwise)
{
    struct Case
    {
        int32_t type;
        const wchar_t* align;
        bool convert;
        const char* declarations;
    } cases[] = {
        {42, L"left", true, "float left"},
        {42, L"CENTER", true, "float CENTER"},
        {42, L"Bottom", true, "vertical-align baseline"},
        {42, L"middle", true, "vertical-align middle"},
        {6, L"left", true, ""},
        {42, L"left", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.align) + (c.type == 6 ? " on a caption" : "") + (c.convert ? "" : " unconverted"));
        std::unique_ptr<CQZ_Content> element(QZ_CreateContent(c.type));
        element->GetTag().SetAttributeText(L"align", c.align);
        CQZ_ParserMessages messages;
        messages.mConvertPresentationalAttributes = c.convert;
        element->ImportAlignAttribute(messages);
        const CQZ_CSSPropertyList& list = element->GetElementStyle().GetDeclarations();
        EXPECT_EQ(DeclarationsText(*element), c.declarations);
        EXPECT_EQ(element->GetTag().HasAttribute(L"align"), *c.declarations == '\0') << "a converted align leaves the tag";
        for (int32_t i = 0; i < list.GetSize(); ++i)
            EXPECT_TRUE(list.GetProperty(i)->IsFromHTMLAttribute());
    }
}

} // namespace
