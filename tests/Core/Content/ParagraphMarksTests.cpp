// Tests of paragraph marks: misspelled words, format variables and table-of-contents anchors and prefixes.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_ContentNotification.h"
#include "QZ_Misspelling.h"
#include "QZ_MisspellingList.h"
#include "QZ_SpellChecker.h"
#include "QZ_SpellingSession.h"
#include "QZ_TOCBuilder.h"
#include "QZ_Variable.h"
#include "TestParagraph.h"
#include "TestSpellEngine.h"
#include "TestSupport.h"

namespace {

// Each misspelling as word@start-end:code.
std::string Marks(const CQZ_Content_S_Paragraph& paragraph)
{
    std::string text;
    const CQZ_MisspellingList* list = paragraph.GetMisspellings();
    for (int32_t i = 0; list && i < list->GetSize(); ++i) {
        const CQZ_Misspelling* m = list->GetAt(i);
        text += (i ? " " : "") + QZ_TestNarrow(m->GetWord()) + "@" + std::to_string(m->GetStart()) + "-"
            + std::to_string(m->GetEnd()) + ":" + std::to_string(m->GetFirstResultCode());
    }
    return text;
}

class ParagraphSpellingTest : public ::testing::Test
{
protected:
    ParagraphSpellingTest() : mSession(&mChecker, nullptr)
    {
        mChecker.SetEngineAnswer(&mEngine);
        mChecker.GetOptions().SetByte(2, CQZ_SpellOptions::kReportDoubledWords);
    }

    CQZ_TestSpellEngine mEngine{L"teh", L"wrod", L"dont"};
    CQZ_SpellChecker mChecker;
    CQZ_SpellingSession mSession;
};

} // namespace

TEST_F(ParagraphSpellingTest, RejectedDoubledAndDigitWordsAreMarked)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"teh the The 2026 dont's wrod\r"));
    paragraph->CheckSpelling(mSession);
    EXPECT_TRUE(paragraph->IsSpellingChecked());
    EXPECT_EQ(Marks(*paragraph), "teh@0-2:1 The@8-10:7 wrod@24-27:1");
    EXPECT_EQ(paragraph->GetMisspellingCode(9), 7);
    EXPECT_EQ(paragraph->GetMisspellingCode(4), 0);
    EXPECT_NE(paragraph->FindMisspellingsInRange(24, 28), nullptr);
    EXPECT_NE(mSession.GetFlags() & CQZ_SpellingSession::kEndedAtLineBreak, 0); // "wrod" ended at the break
}

TEST_F(ParagraphSpellingTest, ACopyKeepsMisspellingsOfItsOwn)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"teh wrod"));
    paragraph->CheckSpelling(mSession);
    std::unique_ptr<CQZ_Content_S_Paragraph> copy(paragraph->Clone());
    EXPECT_EQ(Marks(*copy), "teh@0-2:1 wrod@4-7:1");
    paragraph->MarkIgnoredWord(0, 3);
    EXPECT_EQ(Marks(*paragraph), "wrod@4-7:1");
    EXPECT_EQ(Marks(*copy), "teh@0-2:1 wrod@4-7:1") << "the original's change leaves the copy's";
}

TEST_F(ParagraphSpellingTest, IgnoredSpansAndIgnoredWordsAreSkipped)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"teh wrod wrod"));
    mChecker.AddIgnored(L"teh");
    paragraph->CheckSpelling(mSession);
    EXPECT_EQ(Marks(*paragraph), "wrod@4-7:1 wrod@9-12:7");
    paragraph->MarkIgnoredWord(4, 8);
    EXPECT_EQ(Marks(*paragraph), "wrod@9-12:7");
    mSession.SetPreviousWord(L"");
    paragraph->CheckSpelling(mSession);
    EXPECT_EQ(Marks(*paragraph), "wrod@9-12:1");
    paragraph->UnmarkIgnoredWord(4, 8);
    EXPECT_EQ(paragraph->GetAttributeCount(), 0);
}

TEST_F(ParagraphSpellingTest, SpellingOffMarksNothingButCountsAsChecked)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"teh"));
    mChecker.GetOptions().SetByte(0, 0);
    paragraph->CheckSpelling(mSession);
    EXPECT_TRUE(paragraph->IsSpellingChecked());
    EXPECT_EQ(Marks(*paragraph), "");
}

TEST_F(ParagraphSpellingTest, NotificationsDropWordsRecheckAndForget)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"teh wrod"));
    paragraph->CheckSpelling(mSession);
    CQZ_ContentNotification drop(CQZ_ContentNotification::kForgetMisspelledWord);
    drop.GetName() = L"teh";
    paragraph->Notify(drop);
    EXPECT_EQ(Marks(*paragraph), "wrod@4-7:1");

    CQZ_ContentNotification recheck(CQZ_ContentNotification::kRecheckSpelling);
    recheck.SetSpellingSession(&mSession);
    paragraph->Notify(recheck);
    EXPECT_EQ(Marks(*paragraph), "teh@0-2:1 wrod@4-7:1");

    CQZ_ContentNotification forget(CQZ_ContentNotification::kForgetSpelling);
    paragraph->Notify(forget);
    EXPECT_FALSE(paragraph->IsSpellingChecked());
    EXPECT_EQ(Marks(*paragraph), "");
    paragraph->Notify(recheck); // not checked: stays unchecked
    EXPECT_FALSE(paragraph->IsSpellingChecked());
}

namespace {

CQZ_Attribute* VariableSpan(const wchar_t* name, int32_t start, int32_t end)
{
    CQZ_Attribute* span = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    span->GetTag().SetAttributeText(L"class", L"variable");
    span->GetTag().SetAttributeText(L"name", name);
    span->SetBounds(start, end);
    return span;
}

} // namespace

TEST(ParagraphVariableTest, LongerValueMovesLaterRunsAndElements)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"Page # of #."));
    CQZ_Attribute* page = VariableSpan(L"Page-Number", 5, 6);
    page->GetTag().SetAttributeText(L"format", L"upper-roman");
    paragraph->AppendAttribute(page);
    paragraph->AppendAttribute(VariableSpan(L"page-count", 10, 11));
    paragraph->AppendAttribute(VariableSpan(L"unknown", 11, 12));
    CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
    bold->SetBounds(7, 12);
    paragraph->AppendAttribute(bold);
    paragraph->AppendElement(QZ_CreateContent(kTypeHTab));
    CQZ_VariableTable table;
    table.Define(14, L"page-number");
    table.Define(120, L"page-count");
    CQZ_ContentNotification update(CQZ_ContentNotification::kUpdateVariables);
    update.SetVariableTable(&table);
    paragraph->Notify(update);
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "Page XIV of 120.\\u0001");
    EXPECT_EQ(page->GetEnd(), 8);
    EXPECT_STREQ(page->GetTag().GetAttributeText(L"value"), L"14");
    EXPECT_EQ(bold->GetStart(), 9);
    EXPECT_EQ(bold->GetEnd(), 16);
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 16);
    EXPECT_STREQ(paragraph->GetVariableAt(15)->GetTag().GetAttributeText(L"name"), L"unknown");
}

TEST(ParagraphVariableTest, ConstantSpansKeepTheirValueUnlessFresh)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"#"));
    CQZ_Attribute* span = VariableSpan(L"block-index", 0, 1);
    span->GetTag().SetAttributeText(L"value", L"3");
    span->GetTag().SetAttributeFlag(L"constant", true);
    paragraph->AppendAttribute(span);
    CQZ_VariableTable table;
    table.Define(9, L"block-index");
    paragraph->UpdateVariables(table);
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "3");
    EXPECT_EQ(table.Find(L"block-index")->GetNumber(), 9);
    paragraph->UpdateVariables(table, true);
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "9");
}

namespace {

CQZ_Content_S_Paragraph* Heading(const wchar_t* tagName, const wchar_t* text)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(text);
    paragraph->SetTag(new CQZ_HTMLTag(tagName));
    paragraph->ApplyTag();
    return paragraph;
}

void Send(CQZ_Content& content, int32_t kind, CQZ_TOCBuilder& builder)
{
    CQZ_ContentNotification notification(kind);
    notification.SetTOCBuilder(&builder);
    content.Notify(notification);
}

} // namespace

TEST(ParagraphTOCTest, HeadingsGiveEntriesTargetsAndPrefixes)
{
    std::unique_ptr<CQZ_Content_S_Block> body(
        QZ_TestBlock(4, {Heading(L"h1", L"Intro"), Heading(L"p", L"Text"), Heading(L"h2", L"Scope")}));
    CQZ_TOCBuilder builder;
    builder.GetDocumentURL().SetFromText(L"http://example.com/doc.htm");
    builder.GetTargetURL().SetFromText(L"http://example.com/toc.htm");
    CQZ_Content_S_Paragraph* scope = static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(2));

    Send(*body, CQZ_ContentNotification::kTOCAddTarget, builder);
    EXPECT_TRUE(builder.mChanged);
    const CQZ_Attribute* anchor = scope->GetLinkAt(0);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->GetEnd(), 5);
    const CQZ_String name(anchor->GetTagObject()->GetAttributeText(L"name"));
    EXPECT_EQ(name.Left(3), CQZ_String(L"Toc"));
    EXPECT_NE(name, CQZ_String(static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0))->GetLinkAt(0)
                                   ->GetTagObject()->GetAttributeText(L"name")));
    EXPECT_EQ(static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(1))->GetAttributeCount(), 0);

    Send(*body, CQZ_ContentNotification::kTOCCollect, builder);
    builder.ComputeNumbers();
    ASSERT_EQ(builder.GetRoot().GetChildCount(), 1);
    const CQZ_TOCEntry& entry = *builder.GetRoot().GetChildAt(0)->GetChildAt(0);
    EXPECT_EQ(entry.mDisplayText, CQZ_String(L"Scope"));
    EXPECT_EQ(entry.mURL.GetText(), QZ_ConcatWideString(L"http://example.com/doc.htm#", name));

    Send(*body, CQZ_ContentNotification::kTOCNumber, builder);
    Send(*body, CQZ_ContentNotification::kTOCNumber, builder);
    EXPECT_EQ(QZ_TestParagraphText(*scope), "1.1 Scope");
    EXPECT_EQ(anchor->GetStart(), 0);

    Send(*body, CQZ_ContentNotification::kTOCRemovePrefix, builder);
    EXPECT_EQ(QZ_TestParagraphText(*scope), "Scope");
    Send(*body, CQZ_ContentNotification::kTOCRemoveTarget, builder);
    EXPECT_EQ(scope->GetLinkAt(0), nullptr);
}

TEST(ParagraphTOCTest, SameDocumentTargetsAreFragmentsOnly)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> heading(Heading(L"h3", L"Deep"));
    CQZ_TOCBuilder builder;
    builder.GetDocumentURL().SetFromText(L"http://example.com/doc.htm");
    builder.GetTargetURL().SetFromText(L"http://example.com/doc.htm");
    heading->AddTOCTarget(builder);
    heading->AddTOCEntry(builder);
    EXPECT_EQ(builder.GetRoot().GetChildAt(0)->mURL.GetText().Left(4), CQZ_String(L"#Toc"));
    builder.mDeepestLevel = 2;
    heading->AddTOCEntry(builder);
    EXPECT_EQ(builder.GetRoot().GetChildCount(), 1);
}
