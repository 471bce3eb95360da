// Tests of the table-of-contents builder: nesting, numbering, numbering file titles in place and the written lines.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "TestSupport.h"
#include "QZ_ContentNotification.h"
#include "QZ_Stream.h"
#include "QZ_TOCBuilder.h"

namespace {

CQZ_TOCEntry* Heading(int32_t level, const wchar_t* text, const wchar_t* url = nullptr)
{
    CQZ_TOCEntry* entry = new CQZ_TOCEntry;
    entry->mLevel = level;
    entry->mDisplayText = text;
    entry->mTitleText = text;
    if (url)
        entry->mURL.SetFromText(url);
    return entry;
}

CQZ_TOCEntry* File(const wchar_t* url, const wchar_t* title)
{
    CQZ_TOCEntry* entry = Heading(1, title, url);
    entry->mIsFile = true;
    return entry;
}

// The entries' numbers depth first, with their nesting as parentheses.
std::string Tree(const CQZ_TOCEntry& entry)
{
    std::string text;
    for (int32_t i = 0; i < entry.GetChildCount(); ++i) {
        const CQZ_TOCEntry& child = *entry.GetChildAt(i);
        text += (i ? " " : "") + QZ_TestNarrow(child.mNumber);
        if (child.GetChildCount() > 0)
            text += " (" + Tree(child) + ")";
    }
    return text;
}

class TOCBuilderTest : public ::testing::Test
{
protected:
    void AddHeadings(std::initializer_list<int32_t> levels)
    {
        for (int32_t level : levels)
            mBuilder.AddEntry(Heading(level, L"T"));
        mBuilder.ComputeNumbers();
    }

    // The written lines between the element's own tags.
    CQZ_String Written(bool listPages = false)
    {
        std::unique_ptr<CQZ_Content> element(QZ_CreateContent(kTypeDiv));
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_TOCRequest request;
        request.mListPages = listPages;
        request.moElement = element.get();
        request.moStream = &stream;
        mBuilder.WriteTOC(request);
        stream.Rewind();
        CQZ_String text;
        stream.ReadAll(text);
        const int32_t start = text.Find(L'>') + 1;
        const int32_t end = text.ReverseFind(L'<');
        CQZ_String inner = text.Mid(start, end - start);
        inner.TrimLeft();
        // The element's end tag starts a line of its own.
        return inner.Right(2) == CQZ_String(L"\r\n") ? inner.Left(inner.GetLength() - 2) : inner;
    }

    CQZ_TOCBuilder mBuilder;
};

} // namespace

TEST_F(TOCBuilderTest, HeadingsNestByLevelAndNumberDepthFirst)
{
    AddHeadings({1, 2, 2, 3, 1});
    EXPECT_EQ(Tree(mBuilder.GetRoot()), "1 (1.1 1.2 (1.2.1)) 2");
    const CQZ_TOCEntry& deep = *mBuilder.GetRoot().GetChildAt(0)->GetChildAt(1)->GetChildAt(0);
    EXPECT_EQ(deep.mNumberPrefix, CQZ_String(L"1.2.1 "));
}

TEST_F(TOCBuilderTest, AHeadingWithoutParentsIsTopLevel)
{
    AddHeadings({3, 1, 4});
    EXPECT_EQ(Tree(mBuilder.GetRoot()), "1 2 (2.1)");
    mBuilder.AddEntry(nullptr);
    EXPECT_EQ(mBuilder.GetRoot().GetChildCount(), 2);
}

TEST_F(TOCBuilderTest, NumberingAddsPrefixesOnlyWhenAsked)
{
    AddHeadings({1, 2});
    mBuilder.GetRoot().AddNumbers(mBuilder);
    EXPECT_EQ(mBuilder.GetRoot().GetChildAt(0)->mDisplayText, CQZ_String(L"T"));
    mBuilder.mNumberEntries = true;
    mBuilder.GetRoot().AddNumbers(mBuilder);
    EXPECT_EQ(mBuilder.GetRoot().GetChildAt(0)->GetChildAt(0)->mDisplayText, CQZ_String(L"1.1 T"));
}

TEST_F(TOCBuilderTest, FileTitlesAreRenumberedInPlace)
{
    mBuilder.mNumberTitlesInPlace = true;
    mBuilder.AddEntry(File(L"http://example.com/a.htm", L"Preface"));
    mBuilder.AddEntry(Heading(1, L"Inside the preface"));
    mBuilder.ResetStack(nullptr); // a file entry holds what follows until the stack is reset
    mBuilder.AddEntry(File(L"http://example.com/b.htm", L"3\t Intro "));
    mBuilder.ComputeNumbers();
    ASSERT_EQ(Tree(mBuilder.GetRoot()), "1 (1.1) 2");
    const CQZ_TOCEntry& second = *mBuilder.GetRoot().GetChildAt(1);
    EXPECT_EQ(second.mTitleText, CQZ_String(L"2 \tIntro"));
    EXPECT_EQ(second.mDisplayText, CQZ_String(L"2 Intro"));
    mBuilder.mSeparator = L".\t";
    mBuilder.ComputeNumbers();
    EXPECT_EQ(second.mTitleText, CQZ_String(L"2.\tIntro"));
}

TEST_F(TOCBuilderTest, LinesCarryLevelLinkAndPage)
{
    mBuilder.AddEntry(Heading(1, L"One", L"http://example.com/d.htm#Toc1"));
    mBuilder.AddEntry(Heading(2, L"Two"));
    mBuilder.GetRoot().GetChildAt(0)->mPageText = L"4";
    mBuilder.GetRoot().GetChildAt(0)->GetChildAt(0)->mPageText = L"5";
    EXPECT_EQ(Written(), CQZ_String(
        L"<p class=toc-entry-1><a href=\"http://example.com/d.htm#Toc1\" class=toc-entry "
        L"save-method=compute-relative>One</a></p>\n"
        L"<div class=toc-entry>\n<p class=toc-entry-2>Two</p>\n</div>\n"));
    EXPECT_EQ(Written(true), CQZ_String(
        L"<p class=toc-entry-1><a href=\"http://example.com/d.htm#Toc1\" class=toc-entry "
        L"save-method=compute-relative>One</a>&#9;4</p>\n"
        L"<div class=toc-entry>\n<p class=toc-entry-2>Two&#9;5</p>\n</div>\n"));
}

TEST_F(TOCBuilderTest, LevelLimitsLeaveOutLinesButKeepChildren)
{
    AddHeadings({1, 2, 3});
    mBuilder.mLowestLevel = 2;
    EXPECT_EQ(Written(), CQZ_String(L"<p class=toc-entry-2>T</p>\n<div class=toc-entry>\n"
                                    L"<p class=toc-entry-3>T</p>\n</div>\n"));
    mBuilder.mLowestLevel = 1;
    mBuilder.mDeepestLevel = 2;
    EXPECT_EQ(Written(), CQZ_String(L"<p class=toc-entry-1>T</p>\n<div class=toc-entry>\n"
                                    L"<p class=toc-entry-2>T</p>\n<div class=toc-entry>\n</div>\n</div>\n"));
    mBuilder.mListHeadings = false;
    EXPECT_EQ(Written(), CQZ_String(L""));
}

TEST_F(TOCBuilderTest, FilesAreListedOnlyWhenAsked)
{
    mBuilder.AddEntry(File(L"http://example.com/docs/chapter.htm", L""));
    EXPECT_EQ(Written(), CQZ_String(L""));
    mBuilder.mListFiles = true;
    EXPECT_EQ(Written(), CQZ_String(L"<p class=toc-entry-file><a href=\"http://example.com/docs/chapter.htm\" "
                                    L"class=toc-entry save-method=compute-relative>chapter</a></p>\n"));
}

TEST_F(TOCBuilderTest, CopiedTextsAreEscaped)
{
    mBuilder.AddEntry(Heading(1, L"A < B & C\tD", L"http://example.com/x\"y.htm"));
    EXPECT_EQ(Written(), CQZ_String(L"<p class=toc-entry-1><a href=\"http://example.com/x&quot;y.htm\" "
                                    L"class=toc-entry save-method=compute-relative>A &lt; B &amp; C&#9;D</a></p>\n"));
}

// A target in the document the contents are written into is its fragment alone, and still a link.
TEST_F(TOCBuilderTest, FragmentOnlyTargetsAreLinked)
{
    mBuilder.AddEntry(Heading(1, L"Intro", L"#Toc1"));
    mBuilder.GetRoot().GetChildAt(0)->mPageText = L"3";
    EXPECT_EQ(Written(true), CQZ_String(L"<p class=toc-entry-1><a href=\"#Toc1\" class=toc-entry "
                                        L"save-method=compute-relative>Intro</a>&#9;3</p>\n"));

    mBuilder.Clear();
    mBuilder.GetDocumentURL().SetFromText(L"http://example.com/doc.htm");
    mBuilder.GetTargetURL().SetFromText(L"http://example.com/doc.htm");
    std::unique_ptr<CQZ_Content_S_Paragraph> heading(QZ_TestParagraph(L"Intro"));
    heading->SetTag(new CQZ_HTMLTag(L"h1"));
    heading->ApplyTag();
    CQZ_Attribute* anchor = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
    anchor->GetTag().SetAttributeText(L"name", L"Toc5");
    anchor->SetBounds(0, 5);
    heading->AppendAttribute(anchor);
    heading->AddTOCEntry(mBuilder);
    EXPECT_EQ(Written(), CQZ_String(L"<p class=toc-entry-1><a href=\"#Toc5\" class=toc-entry "
                                    L"save-method=compute-relative>Intro</a></p>\n"));
}
