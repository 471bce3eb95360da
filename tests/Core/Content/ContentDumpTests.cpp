// The content-tree dump that parser tests compare with their expected dumps: what each line shows.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_URL.h"
#include "TestContentDump.h"
#include "TestParagraph.h"

TEST(ContentDump, ShowsNodesAttributesDeclarationsTextElementsAndRuns)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    CQZ_Content_S_Paragraph& hello = static_cast<CQZ_Content_S_Paragraph&>(*QZ_TestAt(*body, {0}));
    hello.GetTag().SetAttributeText(L"class", L"intro");
    CQZ_CSSProperty* color = QZ_CreateCSSProperty(L"color", CQZ_URL());
    color->SetValueText(L"red");
    hello.GetElementStyle().EditDeclarations().AddProperty(color);
    hello.AppendText(L"\xA0world");
    hello.InsertElement(5, QZ_CreateContent(kTypeBreak));
    hello.AddRun(QZ_TestRun(CQZ_Attribute::kTypeBold, 0, 5), 0, 5);

    EXPECT_EQ(CQZ_String(L"4 body\n"
                         L"\t1 p class=\"intro\"\n"
                         L"\t\tstyle color: red;\n"
                         L"\t\ttext \"Hello\"\n"
                         L"\t\t45 br\n"
                         L"\t\ttext \"&#160;world\"\n"
                         L"\t\trun 0-5 5 b\n"
                         L"\t20 div\n"
                         L"\t\t1 p\n"
                         L"\t\t\ttext \"ab\"\n"
                         L"\t24 table\n"
                         L"\t\t25 tr\n"
                         L"\t\t\t26 td\n"
                         L"\t\t\t\t1 p\n"
                         L"\t\t\t\t\ttext \"x\"\n"
                         L"\t\t\t26 td\n"
                         L"\t\t\t\t1 p\n"
                         L"\t\t\t\t\ttext \"y\"\n"
                         L"\t\t25 tr\n"
                         L"\t\t\t26 td\n"
                         L"\t\t\t\t1 p class=\"Cell\"\n"
                         L"\t\t\t26 td\n"
                         L"\t\t\t\t1 p class=\"Cell\"\n"),
              QZ_TestDumpContent(*body));
}
