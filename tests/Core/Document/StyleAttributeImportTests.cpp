// Tests of the style attribute on parsed blocks and elements: read into declarations last, written back once.
#include <gtest/gtest.h>

#include <string>

#include "QZ_CSSElementStyle.h"
#include "QZ_ColumnSpec.h"
#include "QZ_Content.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "TestExport.h"

namespace {

void Parse(CQZ_HTMLDocument& document, const std::wstring& html)
{
    CQZ_Parser parser;
    parser.ParseText(html.c_str(), document);
}

CQZ_String Export(CQZ_HTMLDocument& document)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    document.Export(context);
    return context.GetText();
}

CQZ_String Declarations(CQZ_CSSElementStyle& style)
{
    CQZ_TestExportContext context;
    style.ExportStyleAttribute(context, nullptr);
    return context.GetText();
}

// The first block or element, depth first, whose tag has the name.
CQZ_Content* FindByTag(CQZ_Content* content, const wchar_t* name)
{
    if (!content)
        return nullptr;
    if (content->HasTag() && content->GetTag().GetName().EqualNoCase(name))
        return content;
    if (content->GetType() == kTypeParagraph) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        for (int32_t i = 0; i < paragraph->GetElementCount(); ++i)
            if (CQZ_Content* found = FindByTag(paragraph->GetNthElement(i), name))
                return found;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        if (CQZ_Content* found = FindByTag(content->GetChildAt(i), name))
            return found;
    return nullptr;
}

// What the page writes between its body tags.
std::wstring BodyOf(CQZ_HTMLDocument& document)
{
    const std::wstring text = Export(document).GetText();
    const size_t start = text.find(L"<body>");
    const size_t end = text.rfind(L"</body>");
    if (start == std::wstring::npos || end == std::wstring::npos || end < start)
        return text;
    return text.substr(start + 6, end - start - 6);
}

size_t CountOf(const std::wstring& text, const std::wstring& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct SStyledCase
{
    const wchar_t* html;
    const wchar_t* tag;
    const wchar_t* declarations;
};

// Each kind carries one presentational attribute and a style attribute with one property of its
// own; the div's style names the attribute's property too, and replaces it.
const SStyledCase kStyledCases[] = {
    {L"<div align=center style=\"text-align: right; color: red\"><p>d</p></div>", L"div",
     L" style=\"text-align: right; color: red;\""},
    {L"<blockquote clear=all style=\"margin-left: 2em\"><p>q</p></blockquote>", L"blockquote",
     L" style=\"clear: all; margin-left: 2em;\""},
    {L"<ul type=square style=\"color: blue\"><li>a</li></ul>", L"ul", L" style=\"list-style: square; color: blue;\""},
    {L"<ol type=i style=\"color: green\"><li>a</li></ol>", L"ol", L" style=\"list-style: lower-roman; color: green;\""},
    {L"<ul><li type=A style=\"color: navy\">a</li></ul>", L"li", L" style=\"list-style: upper-alpha; color: navy;\""},
    {L"<table width=200 style=\"color: red\"><tr><td>c</td></tr></table>", L"table",
     L" style=\"width: 200px; color: red;\""},
    {L"<table><tr valign=top style=\"color: red\"><td>c</td></tr></table>", L"tr",
     L" style=\"cell-content-align: top; color: red;\""},
    {L"<table><tr><td bgcolor=yellow style=\"color: red\">c</td></tr></table>", L"td",
     L" style=\"background-color: yellow; color: red;\""},
    {L"<pre width=80 style=\"color: gray\">x</pre>", L"pre", L" style=\"width: 80em; color: gray;\""},
    {L"<p>a</p><hr width=50% style=\"color: red\">", L"hr", L" style=\"width: 50%; color: red;\""},
    {L"<p>x<applet code=A.class width=10 height=20 style=\"color: red\"></applet></p>", L"applet",
     L" style=\"width: 10px; height: 20px; color: red;\""},
    {L"<p>x<object data=a.bin style=\"color: red\"></object></p>", L"object", L" style=\"color: red;\""},
};

} // namespace

TEST(StyleAttributeImport, EveryKindReadsItsStyleAttributeLastAndDropsItFromTheTag)
{
    for (const SStyledCase& c : kStyledCases) {
        SCOPED_TRACE(testing::Message() << c.tag);
        CQZ_HTMLDocument document;
        Parse(document, c.html);
        CQZ_Content* content = FindByTag(document.GetContentAt(0), c.tag);
        ASSERT_NE(nullptr, content);
        EXPECT_FALSE(content->GetTag().HasAttribute(CQZ_HTMLTag::kStyleAttribute));
        EXPECT_EQ(CQZ_String(c.declarations), Declarations(content->GetElementStyle()));
    }
}

TEST(StyleAttributeImport, AColumnSpecReadsItsStyleAttributeAfterItsWidth)
{
    CQZ_HTMLDocument document;
    Parse(document, L"<table><col width=40 style=\"color: red\"><tr><td>c</td></tr></table>");
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(FindByTag(document.GetContentAt(0), L"table"));
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(1, table->GetColumnSpecCount());
    CQZ_ColumnSpec* col = table->GetColumnSpecAt(0);
    EXPECT_FALSE(col->GetTag().HasAttribute(CQZ_HTMLTag::kStyleAttribute));
    EXPECT_EQ(CQZ_String(L" style=\"width: 40px; color: red;\""), Declarations(col->GetElementStyle()));
}

// Written, read back and written again, a page gives the same text, each style attribute once.
TEST(StyleAttributeImport, AStyledPageSurvivesAWriteAndReadUnchanged)
{
    std::wstring html;
    for (const SStyledCase& c : kStyledCases)
        html += c.html;
    html += L"<table><col width=40 style=\"color: red\"><tr><td>c</td></tr></table>";
    CQZ_HTMLDocument first;
    Parse(first, html);
    const std::wstring written = BodyOf(first);
    for (const wchar_t* own : {L"color: red", L"color: blue", L"margin-left: 2em", L"color: gray", L"color: navy"})
        EXPECT_NE(0u, CountOf(written, own)) << own;
    for (size_t at = written.find(L"<"); at != std::wstring::npos; at = written.find(L"<", at + 1)) {
        const std::wstring tag = written.substr(at, written.find(L">", at) - at);
        EXPECT_GE(1u, CountOf(tag, L"style=")) << tag;
    }
    CQZ_HTMLDocument second;
    Parse(second, written);
    EXPECT_EQ(written, BodyOf(second));
}
