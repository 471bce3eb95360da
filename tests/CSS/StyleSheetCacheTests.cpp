// Tests of the sheet cache, the live sheets, the document's sheet list and the default sheet.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "QP_Windows.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyLocation.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_CSSStyleSheetList.h"
#include "QZ_FileInfo.h"
#include "QZ_HTMLTag.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "RuleTestSupport.h"
#include "TestSupport.h"

namespace {

CQZ_URL MakeURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

// Registers a new sheet under the URL and returns a raw pointer, which the tests use after the
// lock is released. They never delete it but evict it by URL.
CQZ_CSSStyleSheet* AddToCache(const CQZ_URL& url)
{
    auto* sheet = new CQZ_CSSStyleSheet;
    sheet->SetURL(url);
    // AddSheet and FindSheet are called with the cache's lock held, while EvictSheet, EvictChanged
    // and AnyFileChanged are called below without it.
    CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
    guard.Lock();
    CQZ_CSSStyleSheetCache::AddSheet(sheet, url);
    return sheet;
}

CQZ_CSSStyleSheet* FindInCache(const CQZ_URL& url)
{
    CQZ_VThreadLockGuard guard(CQZ_CSSStyleSheetCache::GetLock());
    guard.Lock();
    return CQZ_CSSStyleSheetCache::FindSheet(url);
}

// Moves the file's last-write time an hour ahead, as an editor saving it would.
void TouchLater(const std::wstring& path)
{
    // SetFileTime needs a handle with FILE_WRITE_ATTRIBUTES access. OPEN_EXISTING makes a wrong
    // path fail here instead of creating an empty file.
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER later;
    later.LowPart = now.dwLowDateTime;
    later.HighPart = now.dwHighDateTime;
    // FILETIME counts ticks of 100 nanoseconds, so an hour is 3600 * 10,000,000 = 36,000,000,000
    // of them. The sum is done in 64 bits so that a carry out of the low half reaches the high
    // half.
    later.QuadPart += 36000000000ull;
    FILETIME written{later.LowPart, later.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

} // namespace

TEST(StyleSheetCache, FragmentsShareOneEntryAndQueriesNameOthers)
{
    CQZ_URL url = MakeURL(L"http://cache.test/site.css#top");
    CQZ_CSSStyleSheet* sheet = AddToCache(url);
    // The sheet went in with #top and is found without it, since the fragment plays no part in the
    // lookup, while ?v=2 makes it a different sheet.
    EXPECT_EQ(sheet, FindInCache(MakeURL(L"http://cache.test/site.css")));
    EXPECT_EQ(nullptr, FindInCache(MakeURL(L"http://cache.test/site.css?v=2")));
    EXPECT_EQ(nullptr, FindInCache(MakeURL(L"http://cache.test/other.css")));
    EXPECT_FALSE(CQZ_CSSStyleSheetCache::AnyFileChanged());
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://cache.test/nothing.css"));
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://cache.test/site.css?x"));
    EXPECT_EQ(sheet, FindInCache(url)) << "another query is another sheet";
    // Eviction ignores the fragment as well: #bottom removes the entry that was added with #top.
    CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://cache.test/site.css#bottom"));
    EXPECT_EQ(nullptr, FindInCache(url));
}

TEST(StyleSheetCache, ATouchedFileIsEvictedAndItsImporterRebuildsWithoutIt)
{
    CQZ_TestTempFolder folder;
    std::wstring path = folder.PathOf(L"base.css");
    CQZ_URL url(path.c_str(), true);
    CQZ_Stream file;
    ASSERT_TRUE(file.OpenMemory());
    file.WriteText(L"P { color: red }");
    ASSERT_TRUE(file.SaveToFile(url));

    CQZ_CSSStyleSheet* base = AddToCache(url);
    // Records the file's state with the cached sheet. AnyFileChanged later reports a change
    // against it, so this has to come before TouchLater.
    ASSERT_TRUE(base->GetFileInfo().Read(url));
    base->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    auto* entry = new CQZ_URLCacheEntry(url);
    entry->GetFileInfo().Read(url);
    {
        CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
        guard.Lock();
        QZ_GetURLCache()->Add(entry, url);
    }

    CQZ_CSSStyleSheet document;
    // The document's URL lies in the same folder, so the relative import base.css resolves to the
    // cached sheet's URL.
    document.SetURL(CQZ_URL(folder.PathOf(L"page.html").c_str(), true));
    document.AddImport(CQZ_CSSImport::ConstructFromText(L"base.css"));
    std::unique_ptr<CQZ_CSSSelector> path_(QZ_TestSelector(L"P"));
    CQZ_CSSComputedStyle before;
    document.ComputeElementStyle(before, *path_, false);
    EXPECT_EQ(CQZ_String(L"red"), QZ_TestValueOf(before.GetProperties(), L"color"));
    EXPECT_FALSE(CQZ_CSSStyleSheetCache::AnyFileChanged());
    TQZ_ObjectArray<CQZ_URL> stale(true);
    document.CollectStaleImportURLs(stale);
    EXPECT_EQ(0, stale.GetSize());

    TouchLater(path);
    EXPECT_TRUE(CQZ_CSSStyleSheetCache::AnyFileChanged());
    CQZ_CSSStyleSheetCache::EvictChanged();
    EXPECT_FALSE(CQZ_CSSStyleSheetCache::AnyFileChanged());
    EXPECT_EQ(nullptr, FindInCache(url));
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(url));
    CQZ_CSSComputedStyle after;
    // The document has no rules of its own, so once the import is gone P gets no declarations at
    // all. No Invalidate is called: the eviction alone has to reach the importer.
    document.ComputeElementStyle(after, *path_, false);
    EXPECT_EQ(0, after.GetProperties().GetSize());
    document.CollectStaleImportURLs(stale);
    ASSERT_EQ(1, stale.GetSize());
    EXPECT_TRUE(stale[0]->IsSameLocation(url));
}

// Two threads read through the shared sheet while the third keeps adding and evicting the sheet it
// imports, so the cascade changes under them.
TEST(StyleSheetCache, TwoThreadsComputeStylesWhileAThirdAddsAndEvictsSheets)
{
    CQZ_URL sharedURL = MakeURL(L"http://threads.test/shared.css");
    CQZ_URL importedURL = MakeURL(L"http://threads.test/imported.css");
    CQZ_CSSStyleSheet* shared = AddToCache(sharedURL);
    shared->AddImport(CQZ_CSSImport::ConstructFromText(L"imported.css"));
    shared->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    shared->AddRule(QZ_TestRule(L"DIV P.x", {{L"margin-left", L"1pt"}}));

    std::atomic<bool> stop{false};
    auto compute = [&] {
        const wchar_t* paths[] = {L"P", L"DIV P.x", L"BODY DIV UL P", L"H1"};
        for (int round = 0; !stop; ++round) {
            std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(paths[round % 4]));
            CQZ_CSSComputedStyle style;
            shared->ComputeElementStyle(style, *path, false);
        }
    };
    std::thread first(compute);
    std::thread second(compute);
    std::thread churn([&] {
        for (int round = 0; round < 300; ++round) {
            // The sheet is in the cache before it has its rule, so a computing thread may link it
            // while it is still empty.
            CQZ_CSSStyleSheet* imported = AddToCache(importedURL);
            imported->AddRule(QZ_TestRule(L"P", {{L"color", L"blue"}}));
            CQZ_CSSStyleSheet* other = AddToCache(MakeURL(L"http://threads.test/other.css"));
            other->AddRule(QZ_TestRule(L"H1", {}));
            if (round % 3 == 0)
                shared->Invalidate();
            CQZ_CSSStyleSheetCache::EvictSheet(importedURL);
            CQZ_CSSStyleSheetCache::EvictSheet(MakeURL(L"http://threads.test/other.css"));
        }
        // The computing loops end only when this is set; without it the joins of first and second
        // would never return.
        stop = true;
    });
    churn.join();
    first.join();
    second.join();
    // The imported sheet is evicted at the end of each round, so after the joins P has just the
    // red of the shared sheet's own rule.
    EXPECT_EQ(CQZ_String(L"red"), [&] {
        std::unique_ptr<CQZ_CSSSelector> path(QZ_TestSelector(L"P"));
        CQZ_CSSComputedStyle style;
        shared->ComputeElementStyle(style, *path, false);
        return QZ_TestValueOf(style.GetProperties(), L"color");
    }());
    CQZ_CSSStyleSheetCache::EvictSheet(sharedURL);
}

TEST(StyleSheetCache, TheDefaultSheetIsBuiltOnce)
{
    CQZ_CSSStyleSheet* sheet = CQZ_CSSStyleSheet::GetDefault();
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(sheet, CQZ_CSSStyleSheet::GetDefault());
    EXPECT_TRUE(CQZ_CSSStyleSheet::IsDefault(sheet));
    EXPECT_FALSE(sheet->IsEmpty());
    CQZ_CSSStyleSheet other;
    EXPECT_FALSE(CQZ_CSSStyleSheet::IsDefault(&other));
    // UpdateCascade builds the list of linked sheets, and the default sheet stands first in it
    // even for a sheet without imports.
    other.UpdateCascade();
    EXPECT_EQ(sheet, other.GetLinkedSheets()[0]);
}

TEST(StyleSheetList, InternalURLsAddressSheetsByTheirLastSegment)
{
    CQZ_CSSStyleSheetList list;
    auto* first = new CQZ_CSSStyleSheet;
    auto* second = new CQZ_CSSStyleSheet;
    list.AddSheet(first);
    list.AddSheet(second);
    struct Case
    {
        const wchar_t* url;
        CQZ_CSSStyleSheet* sheet;
    };
    // The last segment is read as a leading number: 1abc gives 1, and name, having no digits,
    // gives 0. Index 2 is past the end of two sheets, and 99999999999 is more than a 32-bit
    // integer holds; both give null.
    const Case cases[] = {
        {L"brelloc://document-style-sheet/0", first},
        {L"brelloc://document-style-sheet/1", second},
        {L"brelloc://document-style-sheet/1abc", second},
        {L"brelloc://document-style-sheet/name", first},
        {L"brelloc://document-style-sheet/2", nullptr},
        {L"brelloc://document-style-sheet/99999999999", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.url));
        EXPECT_EQ(c.sheet, list.GetSheet(MakeURL(c.url)));
    }
    auto* replacement = new CQZ_CSSStyleSheet;
    list.ReplaceSheet(MakeURL(L"brelloc://document-style-sheet/1"), replacement);
    EXPECT_EQ(replacement, list.GetSheetAt(1));
    // RemoveSheet hands the sheet over, so the caller has to delete it. The replacement is the one
    // left.
    std::unique_ptr<CQZ_CSSStyleSheet> removed(list.RemoveSheet(MakeURL(L"brelloc://document-style-sheet/0")));
    EXPECT_EQ(first, removed.get());
    EXPECT_EQ(1, list.GetCount());
}

TEST(StyleSheetList, LocationTextsNameTheRuleAndItsSheet)
{
    CQZ_URL linkedURL = MakeURL(L"http://where.test/linked.css");
    CQZ_CSSStyleSheet* linked = AddToCache(linkedURL);
    linked->AddRule(QZ_TestRule(L"H2", {{L"color", L"green"}}));
    // The declaration's address is the search key: a location is made from the property, and the
    // list looks for the rule that holds it.
    CQZ_CSSProperty* inLinked = linked->GetRuleAt(0)->GetDeclarations().GetProperty(0);

    CQZ_CSSStyleSheetList list;
    auto* first = new CQZ_CSSStyleSheet;
    first->SetURL(MakeURL(L"http://where.test/page.html"));
    first->AddImport(CQZ_CSSImport::ConstructFromText(L"linked.css"));
    auto* second = new CQZ_CSSStyleSheet;
    second->AddRule(QZ_TestRule(L"H1", {{L"color", L"red"}}));
    CQZ_CSSProperty* inSecond = second->GetRuleAt(0)->GetDeclarations().GetProperty(0);
    list.AddSheet(first);
    list.AddSheet(second);

    struct Case
    {
        CQZ_CSSProperty* property;
        const wchar_t* text;
    };
    // The second sheet has neither URL nor title, so it is named by its place, counted from 1. The
    // linked sheet isn't in the list itself; it is reached through the first sheet's import and
    // named by its URL.
    const Case cases[] = {
        {inSecond, L"Rule 'H1'  in the document sheet #2"},
        {inLinked, L"Rule 'H2'  in 'http://where.test/linked.css'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_CSSPropertyLocation location(c.property);
        list.DescribeRuleLocation(location);
        EXPECT_TRUE(location.IsFound());
        EXPECT_EQ(CQZ_String(c.text), location.mText);
    }

    second->SetStyleElement(new CQZ_HTMLTag(L"style"));
    second->GetStyleElement()->SetAttributeText(L"title", L"Print");
    CQZ_CSSPropertyLocation titled(inSecond);
    list.DescribeRuleLocation(titled);
    EXPECT_EQ(CQZ_String(L"Rule 'H1'  in the document sheet 'Print'"), titled.mText);

    CQZ_CSSStyleSheetList single;
    auto* only = new CQZ_CSSStyleSheet;
    only->AddRule(QZ_TestRule(L"P", {{L"color", L"red"}}));
    single.AddSheet(only);
    // With one sheet in the list there is nothing to tell apart, so no number is given and the
    // text ends with a space.
    CQZ_CSSPropertyLocation alone(only->GetRuleAt(0)->GetDeclarations().GetProperty(0));
    single.DescribeRuleLocation(alone);
    EXPECT_EQ(CQZ_String(L"Rule 'P'  in the document sheet "), alone.mText);

    // A declaration that belongs to no rule is not found, and the location's text must then stay
    // as the caller left it.
    std::unique_ptr<CQZ_CSSProperty> nowhere(QZ_TestDeclaration(L"color", {L"red"}).release());
    CQZ_CSSPropertyLocation missing(nowhere.get());
    missing.mText = L"unchanged";
    single.DescribeRuleLocation(missing);
    EXPECT_FALSE(missing.IsFound());
    EXPECT_EQ(CQZ_String(L"unchanged"), missing.mText);
    CQZ_CSSStyleSheetCache::EvictSheet(linkedURL);
}
