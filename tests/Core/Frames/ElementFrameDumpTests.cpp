// Tests of element frames laid out from parsed HTML, as frame dumps.
#include <gtest/gtest.h>

#include "QZ_URLCache.h"
#include "QZ_VLayoutDump.h"
#include "TableLayoutSupport.h"
#include "TestCachedPictures.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

constexpr const wchar_t* kLoaded = L"http://elements.test/parsed/loaded.gif";
constexpr const wchar_t* kFetching = L"http://elements.test/parsed/a.gif";

void ExpectLayoutDump(CQZ_TestParsedLayout& layout, const char* name)
{
    CQZ_TestExportContext out;
    QZ_DumpLayout(layout.Layout(), out);
    const std::string path = std::string("dumps/elements/") + name;
    const std::string file = path + ".expected";
    QZ_ExpectDumpMatches({path, L"", QZ_TestDataPath(std::wstring(file.begin(), file.end()).c_str())}, out.GetText());
}

} // namespace

TEST(ElementFrameDump, ParsedElementsTakeTheirSizes)
{
    const CQZ_URL loaded(kLoaded, false);
    const CQZ_URL fetching(kFetching, false);
    QZ_TestAddCachedPicture(loaded, 100, 50);
    {
        CQZ_VThreadLockHold hold(QZ_GetDocumentURLCache()->GetLock());
        QZ_GetDocumentURLCache()->Add(new CQZ_URLCacheEntry(fetching), fetching);
    }
    // The loaded picture is 75 x 37.5 points, the one being fetched and the one without "src" 10 x 10;
    // the rule spans the page less its border; the line break has no size.
    CQZ_TestParsedLayout layout(L"<p>a<img src=\"http://elements.test/parsed/loaded.gif\">b</p>"
                                L"<p><img src=\"http://elements.test/parsed/a.gif\"><img></p>"
                                L"<hr>"
                                L"<p>c<br>d</p>",
                                CQZ_VLayout::kPositioning);
    layout.Run();
    ExpectLayoutDump(layout, "parsed");
    QZ_TestForgetPicture(loaded);
    QZ_TestForgetPicture(fetching);
}
