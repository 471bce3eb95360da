// The round trip over the page corpus: every page, loaded and saved, then loaded and saved again, saves the same bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VThread.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// The pages scripts/html-corpus lists, as Windows paths through Wine's Z: drive.
std::vector<std::wstring> CorpusPages()
{
    std::vector<std::wstring> pages;
    std::istringstream lines(QZ_ReadWholeFile(std::wstring(L"" TESSEL_HTML_CORPUS)));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '/')
            continue;
        std::wstring page = L"Z:";
        for (char c : line)
            page += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
        pages.push_back(page);
    }
    return pages;
}

// The first text area anywhere in the document's content, or null.
CQZ_Content_S_Element_S_FormField_S_TextArea* FindTextArea(CQZ_Content* content)
{
    if (content->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        for (int32_t i = 0; i < paragraph->GetElementCount(); ++i) {
            CQZ_Content* element = paragraph->GetNthElement(i);
            if (element && element->GetType() == kTypeTextArea)
                return static_cast<CQZ_Content_S_Element_S_FormField_S_TextArea*>(element);
        }
        return nullptr;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        if (auto* found = FindTextArea(content->GetChildAt(i)))
            return found;
    return nullptr;
}

// The text of every paragraph under the content, in document order.
void CollectParagraphTexts(CQZ_Content* content, std::vector<std::wstring>& texts)
{
    if (content->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        CQZ_String text;
        if (paragraph->GetCharacterCount() > 0)
            paragraph->GetText(text, 0, paragraph->GetCharacterCount() - 1);
        texts.emplace_back(text.GetText());
        return;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        CollectParagraphTexts(content->GetChildAt(i), texts);
}

} // namespace

// A preformatted line that an empty run opens keeps its leading blanks on loading; they once were
// saved where the next load drops them, so every save lost them.
TEST(DocumentRoundTrip, PreformattedLinesKeepTheirLeadingBlanksThroughSaveAndLoad)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"), "<html><body><pre><span></span>    empty run\n"
                                                  "<span class=\"w\">  </span>inside a run\n"
                                                  "<b></b>  <b>bold</b> after\n"
                                                  "\ttab\n"
                                                  "   dropped</pre></body></html>\n");
    const std::vector<std::wstring> expected = {L"    empty run", L"  inside a run", L"  bold after", L"\ttab", L"dropped"};
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URL page(folder.PathOf(L"page.htm").c_str(), true);
    std::string previousSave;
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_URL base;
        CQZ_HTMLDocument document;
        ASSERT_TRUE(document.Load(page, base, context));
        std::vector<std::wstring> texts;
        for (int32_t i = 0; i < document.GetContentCount(); ++i)
            CollectParagraphTexts(document.GetContentAt(i), texts);
        EXPECT_EQ(expected, texts);
        page = CQZ_URL(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm").c_str(), true);
        ASSERT_TRUE(document.Save(page, base, context));
        const std::string saved = QZ_ReadWholeFile(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm"));
        if (trip > 0) {
            EXPECT_EQ(previousSave, saved);
        }
        previousSave = saved;
    }
    delegate.TakeLog();
}

// A text area's text, with its line ends and markup characters, is the same after every save and
// load: it once gained a line end before its end tag on each save.
TEST(DocumentRoundTrip, ATextAreaKeepsItsTextThroughSaveAndLoad)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"),
                      "<html><body><p>Note: <textarea name=t>one\r\ntwo\n\nthree &lt;b&gt; &amp; four</textarea></p></body></html>\n");
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URL page(folder.PathOf(L"page.htm").c_str(), true);
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_URL base;
        CQZ_HTMLDocument document;
        ASSERT_TRUE(document.Load(page, base, context));
        CQZ_Content_S_Element_S_FormField_S_TextArea* textArea = nullptr;
        for (int32_t i = 0; i < document.GetContentCount() && !textArea; ++i)
            textArea = FindTextArea(document.GetContentAt(i));
        ASSERT_TRUE(textArea);
        EXPECT_EQ(CQZ_String(L"one\ntwo\n\nthree <b> & four"), textArea->GetDefaultText());
        page = CQZ_URL(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm").c_str(), true);
        ASSERT_TRUE(document.Save(page, base, context));
    }
    delegate.TakeLog();
}

TEST(DocumentRoundTrip, EveryCorpusPageSavesTheSameBytesTheSecondTime)
{
    const std::vector<std::wstring> pages = CorpusPages();
    if (pages.empty())
        GTEST_SKIP() << "no corpus: scripts/html-corpus lists it in build/html-corpus.txt";
    CQZ_TestTempFolder folder;
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    const CQZ_URL first(folder.PathOf(L"first.htm").c_str(), true);
    const CQZ_URL second(folder.PathOf(L"second.htm").c_str(), true);
    int32_t differing = 0;
    for (const std::wstring& page : pages) {
        SCOPED_TRACE(QZ_TestNarrow(page.c_str()));
        CQZ_URL base;
        CQZ_HTMLDocument original;
        ASSERT_TRUE(original.Load(CQZ_URL(page.c_str(), true), base, context));
        ASSERT_TRUE(original.Save(first, base, context));
        CQZ_HTMLDocument reloaded;
        ASSERT_TRUE(reloaded.Load(first, base, context));
        ASSERT_TRUE(reloaded.Save(second, base, context));
        delegate.TakeLog();
        if (QZ_ReadWholeFile(folder.PathOf(L"first.htm")) != QZ_ReadWholeFile(folder.PathOf(L"second.htm")))
            ADD_FAILURE() << "the second save differs from the first (" << ++differing << " so far)";
    }
}
