// The round trip over the page corpus: every page, loaded and saved, then loaded and saved again, saves the same bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

} // namespace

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
