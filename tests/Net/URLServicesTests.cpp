// Tests of the URL services the style sheets use: URL registries and the save context.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "QZ_FailedURL.h"
#include "QZ_Link.h"
#include "QZ_Redirect.h"
#include "QZ_SaveOptions.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "TestSupport.h"

namespace {

// Checks what the URL cache, the failed-URL and redirect registries, the URL map, the save context
// and the save options answer after a given run of calls. The URL tests build their keys through
// MakeURL, fill a container and then ask for the same URL or a slightly altered one. The cache,
// the map and the contexts are made afresh in each test. The registries and the settings are
// reached through free functions instead, so what a test leaves there can be seen by tests that
// run later in the same process.
CQZ_URL MakeURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

} // namespace

TEST(URLCache, KeysDropTheFragmentAndKeepTheQuery)
{
    struct Case
    {
        const wchar_t* stored;
        const wchar_t* looked;
        bool found;
    };
    // The fragment is ignored on both sides: a URL stored with #top is found without it, and one
    // stored plain is found with #part. The query belongs to the key, so ?id=1 and ?id=2 are apart
    // while ?id=1#x is the first again. The scheme counts as well.
    const Case cases[] = {
        {L"http://example.test/a/sheet.css", L"http://example.test/a/sheet.css#part", true},
        {L"http://example.test/a/sheet.css#top", L"http://example.test/a/sheet.css", true},
        {L"http://example.test/a/sheet.css", L"http://example.test/a/sheet.css?v=2", false},
        {L"http://example.test/img.cgi?id=1", L"http://example.test/img.cgi?id=2", false},
        {L"http://example.test/img.cgi?id=1", L"http://example.test/img.cgi?id=1#x", true},
        {L"http://example.test/a/sheet.css", L"http://example.test/a/other.css", false},
        {L"http://example.test/a/sheet.css", L"https://example.test/a/sheet.css", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.stored) + " then " + QZ_TestNarrow(c.looked));
        // A new cache for each row, so that a hit cannot come from an entry an earlier row stored.
        CQZ_URLCache cache;
        auto* entry = new CQZ_URLCacheEntry(MakeURL(c.stored));
        cache.Add(entry, entry->GetURL());
        EXPECT_EQ(c.found ? entry : nullptr, cache.Find(MakeURL(c.looked)));
    }
}

TEST(URLCache, AddingUnderATakenKeyFindsTheSecondRecord)
{
    CQZ_URLCache cache;
    CQZ_URL url = MakeURL(L"http://example.test/x.css");
    auto* first = new CQZ_URLCacheEntry(url);
    auto* second = new CQZ_URLCacheEntry(url);
    cache.Add(first, url);
    // Add does not replace. Both records stay, hence the count of 2, and the later one hides the
    // earlier from Find.
    cache.Add(second, url);
    EXPECT_EQ(second, cache.Find(url));
    EXPECT_EQ(2, cache.GetRecordCount());
}

TEST(URLCache, RemoveDeletesTheEntryAndReleasesItsStream)
{
    CQZ_URLCache cache;
    CQZ_URL url = MakeURL(L"http://example.test/x.css");
    auto* entry = new CQZ_URLCacheEntry(url);
    auto* stream = new CQZ_Stream;
    ASSERT_TRUE(stream->OpenText(L"p { color: red }"));
    stream->AddRef(); // the test's own reference outlives the entry
    entry->SetStream(stream);
    // One count is the test's, the other belongs to the entry.
    EXPECT_EQ(2, stream->GetRefCount());
    cache.Add(entry, url);

    // Remove makes its key as Find does, so the fragment does not matter. The entry gives back its
    // reference, which takes the stream from 2 to 1.
    cache.Remove(MakeURL(L"http://example.test/x.css#frag"));
    EXPECT_EQ(nullptr, cache.Find(url));
    EXPECT_EQ(0, cache.GetRecordCount());
    EXPECT_EQ(1, stream->GetRefCount());
    cache.Remove(url); // nothing left to remove
    // Release only lowers the count to 0; the object still has to be deleted by its last holder.
    stream->Release();
    delete stream;
}

TEST(URLRegistries, ForgettingRemovesOnlyTheNamedURL)
{
    CQZ_URL gone = MakeURL(L"http://example.test/gone.css");
    CQZ_URL kept = MakeURL(L"http://example.test/kept.css");
    {
        // The guard is locked by a call of its own, and the block ends its life before the Forget
        // and Find calls below.
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(gone, L"not found"), gone);
        QZ_AddFailedURL(new CQZ_FailedURL(kept, L"not found"), kept);
        QZ_AddRedirect(new CQZ_Redirect(gone, kept, true), gone);
    }
    QZ_ForgetFailedURL(MakeURL(L"http://example.test/gone.css#again"));
    QZ_ForgetRedirect(gone);
    // This URL was never added. Forgetting it must leave the other entries alone.
    QZ_ForgetRedirect(MakeURL(L"http://example.test/never.css"));
    EXPECT_EQ(nullptr, QZ_FindFailedURL(gone));
    ASSERT_NE(nullptr, QZ_FindFailedURL(kept));
    EXPECT_EQ(CQZ_String(L"not found"), QZ_FindFailedURL(kept)->GetMessage());
    EXPECT_EQ(nullptr, QZ_FindRedirect(gone));
    // The registry outlives the test, so the entry still in it is taken out here.
    QZ_ForgetFailedURL(kept);
}

TEST(SaveContext, FiltersDecideTheLinksCollectedWhateverTheMode)
{
    struct Case
    {
        int32_t filter;
        const wchar_t* written;
        int32_t links;
    };
    // The text as written decides, not the resolved URL: images/a.png passes the relative filter
    // and fails the absolute one, though it resolves to an absolute URL like the rest. A filter of
    // 0 turns neither away.
    const Case cases[] = {
        {0, L"images/a.png", 1},
        {0, L"http://example.test/a.png", 1},
        {CQZ_SaveContext::kFilterRelativeLinks, L"images/a.png", 1},
        {CQZ_SaveContext::kFilterRelativeLinks, L"http://example.test/a.png", 0},
        {CQZ_SaveContext::kFilterAbsoluteLinks, L"images/a.png", 0},
        {CQZ_SaveContext::kFilterAbsoluteLinks, L"http://example.test/a.png", 1},
        {CQZ_SaveContext::kFilterSaveFileOnly, L"images/a.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " " << QZ_TestNarrow(c.written));
        CQZ_SaveContext save;
        save.SetFilter(c.filter);
        // The mode decides how links are written, never which are collected.
        save.SetMode(CQZ_SaveContext::kModeAsWritten);
        // The resolved URL is the same in each row, so a differing count can only come from the
        // filter and the written text.
        save.AddLink(MakeURL(c.written), MakeURL(L"http://example.test/a.png"), L"image");
        EXPECT_EQ(c.links, save.GetLinkCount());
    }
}

TEST(SaveContext, ARepeatedResolvedURLOrANullKindRecordsNothing)
{
    CQZ_SaveContext save;
    CQZ_URL resolved = MakeURL(L"http://example.test/base.css");
    save.AddLink(MakeURL(L"base.css"), resolved, L"stylesheet");
    // Spelled otherwise but resolved to the same URL, so it is a repeat.
    save.AddLink(MakeURL(L"./base.css"), resolved, L"stylesheet");
    save.AddLink(MakeURL(L"Base.css"), MakeURL(L"http://example.test/Base.CSS"), L"stylesheet"); // equal ignoring case
    // The resolved URL is new, so only the null kind can keep this link out.
    save.AddLink(MakeURL(L"other.css"), MakeURL(L"http://example.test/other.css"), nullptr);
    ASSERT_EQ(1, save.GetLinkCount());
    EXPECT_EQ(CQZ_String(L"stylesheet"), save.GetLinkAt(0)->GetType());
    // The first call's spelling stays; neither ./base.css nor Base.css replaces it.
    EXPECT_EQ(CQZ_String(L"base.css"), save.GetLinkAt(0)->GetWrittenURL().GetText());
}

// Links of several kinds met in turn, each by a kind text of its own: every link keeps the kind it was met with.
TEST(SaveContext, EachLinkKeepsTheKindItWasMetWith)
{
    // The image kind comes back at c.gif after a stylesheet, so remembering only the latest kind,
    // or only the first, would give a wrong answer.
    const struct {
        const wchar_t* name;
        const wchar_t* kind;
    } links[] = {{L"a.gif", L"image"}, {L"b.gif", L"image"}, {L"s.css", L"stylesheet"}, {L"c.gif", L"image"},
                 {L"p.htm", L"hypertext"}, {L"q.htm", L"hypertext"}};
    CQZ_SaveContext save;
    for (const auto& link : links) {
        // It is destroyed at the end of each pass, so a link that held on to the pointer would
        // read freed memory in the checks below.
        const std::wstring kind(link.kind); // a text of its own, never the table's
        save.AddLink(MakeURL(link.name), MakeURL((std::wstring(L"http://example.test/") + link.name).c_str()),
                     kind.c_str());
    }
    // Stops the test on a wrong count, since the loop reads the links at 0 to 5.
    ASSERT_EQ(6, save.GetLinkCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CQZ_String(links[i].kind), save.GetLinkAt(i)->GetType()) << QZ_TestNarrow(links[i].name);
}

// A page links hundreds of files, many met again under another case: each is collected once, in the order first met,
// however many the context holds and whatever their texts' hashes share.
TEST(SaveContext, HundredsOfLinksMetAgainInAnotherCaseAreEachCollectedOnce)
{
    CQZ_SaveContext save;
    constexpr int kLinks = 300;
    // Round 0 adds p0.gif to p299.gif and round 1 meets them again as P0.GIF to P299.GIF: 600
    // calls for 300 links.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kLinks; ++i) {
            const std::wstring name = (round == 0 ? L"p" : L"P") + std::to_wstring(i) + (round == 0 ? L".gif" : L".GIF");
            save.AddLink(MakeURL(name.c_str()), MakeURL((L"http://example.test/pics/" + name).c_str()), L"image");
        }
    }
    ASSERT_EQ(kLinks, save.GetLinkCount());
    // The second round may neither move a link nor change its spelling: link 7 is still p7.gif,
    // not P7.GIF.
    for (int i = 0; i < kLinks; ++i)
        EXPECT_EQ(CQZ_String((L"p" + std::to_wstring(i) + L".gif").c_str()), save.GetLinkAt(i)->GetWrittenURL().GetText())
            << "link " << i;
}

// Writing the page takes each picture's resolved source from the collection, but only the owner's own: one spelled
// otherwise resolves apart, and a context that kept no link for the owner has nothing for it. The written source
// comes from the collection only for an owner that spelt it as the link did.
TEST(SaveContext, AnOwnersCollectedURLIsItsOwnResolvedSourceInTheContextThatKeptIt)
{
    CQZ_SaveContext every, marked;
    every.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    marked.SetFilter(CQZ_SaveContext::kFilterSaveFileOnly);
    // From here on, links added to the first context are offered to its companion too. The test
    // never calls AddLink on the second one.
    every.SetCompanion(&marked);
    // Owners are told apart by address alone; that all four hold 0 does not matter.
    const int first = 0, again = 0, otherCase = 0, unmarked = 0;
    every.AddLink(MakeURL(L"a.gif"), MakeURL(L"http://example.test/a.gif"), L"image", true, &first);
    // Resolves to the very same text, so this owner is tied to the link already there and no
    // second one is made.
    every.AddLink(MakeURL(L"./a.gif"), MakeURL(L"http://example.test/a.gif"), L"image", true, &again);
    // A repeat for the link list, which ignores case, but the resolved text differs from the
    // link's. This owner therefore gets no collected URL and has to resolve its own.
    every.AddLink(MakeURL(L"A.GIF"), MakeURL(L"http://example.test/A.GIF"), L"image", true, &otherCase);
    // The false keeps b.gif out of the context that has kFilterSaveFileOnly, while the other one
    // still takes it.
    every.AddLink(MakeURL(L"b.gif"), MakeURL(L"http://example.test/b.gif"), L"image", false, &unmarked);
    for (const CQZ_SaveContext* save : {&every, &marked}) {
        ASSERT_NE(nullptr, save->FindCollectedURL(&first));
        EXPECT_EQ(CQZ_String(L"http://example.test/a.gif"), save->FindCollectedURL(&first)->GetText());
        ASSERT_NE(nullptr, save->FindCollectedURL(&again));
        EXPECT_EQ(CQZ_String(L"http://example.test/a.gif"), save->FindCollectedURL(&again)->GetText());
        EXPECT_EQ(nullptr, save->FindCollectedURL(&otherCase));
        ASSERT_NE(nullptr, save->FindCollectedWrittenURL(&first));
        EXPECT_EQ(CQZ_String(L"a.gif"), save->FindCollectedWrittenURL(&first)->GetText());
        EXPECT_EQ(nullptr, save->FindCollectedWrittenURL(&again)) << "spelt otherwise, it is read again";
    }
    ASSERT_NE(nullptr, every.FindCollectedURL(&unmarked));
    EXPECT_EQ(CQZ_String(L"http://example.test/b.gif"), every.FindCollectedURL(&unmarked)->GetText());
    EXPECT_EQ(nullptr, marked.FindCollectedURL(&unmarked));
    // The three spellings of a.gif make one link and b.gif a second. The companion lacks b.gif,
    // which leaves it 1.
    EXPECT_EQ(2, every.GetLinkCount());
    EXPECT_EQ(1, marked.GetLinkCount());
}

TEST(SaveContext, NewURLsAreFoundWithoutTheFragmentExceptInModeFive)
{
    CQZ_URLMap map;
    CQZ_SaveContext save;
    // The map is the test's own. It is declared before the context and so is destroyed after it.
    save.SetURLMap(&map);
    EXPECT_FALSE(save.HasNewURLs());
    CQZ_URL source = MakeURL(L"http://example.test/base.css");
    // The third URL is what GetNewURL gives back below; the separate last argument is the key the
    // record is found by.
    save.AddNewURL(CQZ_SaveLocation(source, MakeURL(L"base.css"), MakeURL(L"file://C:/site/base.css"),
                                    MakeURL(L"base.css")),
                   source);
    EXPECT_TRUE(save.HasNewURLs());
    const CQZ_SaveLocation* found = save.FindNewURL(MakeURL(L"http://example.test/base.css#y"));
    ASSERT_NE(nullptr, found);
    // As in the cache, a query makes another key.
    EXPECT_EQ(nullptr, save.FindNewURL(MakeURL(L"http://example.test/base.css?x")));
    EXPECT_EQ(CQZ_String(L"file://C:/site/base.css"), found->GetNewURL().GetText());

    // Only the mode changes. The map still holds its record, yet the context now answers as if it
    // had none.
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    EXPECT_EQ(nullptr, save.FindNewURL(source));
    EXPECT_FALSE(save.HasNewURLs());
}

// The map answers a key of a length no key held has at once: keys of every length are found, those that share a
// length with another (or differ by whole multiples of 64 units) by their texts.
TEST(URLMap, FindsEachKeyHeldWhateverItsLengthAndNoOther)
{
    // Together with the slash after it, the folder adds 64 units: the first key has 19, the long
    // one 83.
    const std::wstring longFolder(63, L'd');
    // These are 19, 20 and 21 units long.
    const wchar_t* held[] = {L"http://h.test/a.gif", L"http://h.test/bb.gif", L"http://h.test/x/a.gif"};
    CQZ_URLMap map;
    std::vector<std::wstring> keys(std::begin(held), std::end(held));
    keys.push_back(L"http://h.test/" + longFolder + L"/a.gif"); // 64 units longer than the first
    for (const std::wstring& key : keys) {
        const CQZ_URL url = MakeURL(key.c_str());
        // All four URLs are the key itself, so GetNewURL tells below which record was found.
        map.Add(new CQZ_SaveLocation(url, url, url, url), url);
    }
    for (const std::wstring& key : keys) {
        SCOPED_TRACE(QZ_TestNarrow(key.c_str()));
        // The fragment must be left out before the length is compared: with #part the first key
        // would count 24 units instead of 19.
        const CQZ_SaveLocation* found = map.Find(MakeURL((key + L"#part").c_str()));
        ASSERT_NE(nullptr, found);
        EXPECT_EQ(CQZ_String(key.c_str()), found->GetNewURL().GetText());
    }
    // The first and last have the lengths of held keys, 19 and 21, and must fail by their text.
    // The middle one has 22, a length no held key has.
    for (const wchar_t* absent : {L"http://h.test/b.gif", L"http://h.test/cccc.gif", L"http://h.test/x/b.gif"}) {
        SCOPED_TRACE(QZ_TestNarrow(absent));
        EXPECT_EQ(nullptr, map.Find(MakeURL(absent)));
    }
}

TEST(SaveContext, URLDataIsFoundByTheExactObject)
{
    CQZ_SaveContext save;
    int first = 0;
    int second = 0;
    save.AddURLData(MakeURL(L"a.css"), &first);
    // A second URL for the same object does not displace the first: a.css is still the one found.
    save.AddURLData(MakeURL(L"b.css"), &first);
    ASSERT_NE(nullptr, save.FindURLData(&first));
    EXPECT_EQ(CQZ_String(L"a.css"), save.FindURLData(&first)->GetText());
    // Both variables hold 0, so a search by value instead of address would wrongly find something
    // here.
    EXPECT_EQ(nullptr, save.FindURLData(&second));
}

TEST(SaveOptions, AssignmentCopiesEverythingButTheCounter)
{
    // Must come before the object is made, as the constructor reads the setting. Changing it
    // afterwards does not touch an object already made.
    QZ_SetStringSetting(kQZ_KeyKeepBackupFiles, L"TRUE");
    CQZ_SaveOptions made;
    EXPECT_TRUE(made.mKeepBackup) << "read from its setting when made";
    QZ_SetStringSetting(kQZ_KeyKeepBackupFiles, L"FALSE");
    EXPECT_FALSE(CQZ_SaveOptions().mKeepBackup);
    EXPECT_EQ(0, made.mCounter);

    made.mTarget.SetText(L"file://C:/out/page.cpp");
    made.mOperation = CQZ_SaveOptions::kOperationSaveCopy;
    made.mFormat = CQZ_SaveOptions::kFormatCodedSource;
    made.mWithoutStyleBlock = true;
    made.mWithoutListedProperties = true;
    made.mPropertyNames.Add(L"position");
    made.mMergeBodyRules = true;
    made.mCodeLanguage = CQZ_SaveOptions::kCodeLanguageCPlusPlus;
    made.mCounter = 7;
    CQZ_SaveOptions copy;
    // With 3 here and 7 in the source, the expected 0 can be neither the old value nor a copied
    // one: assignment resets the counter.
    copy.mCounter = 3;
    copy = made;
    EXPECT_EQ(0, copy.mCounter);
    EXPECT_EQ(made.mTarget.GetText(), copy.mTarget.GetText());
    EXPECT_EQ(CQZ_SaveOptions::kOperationSaveCopy, copy.mOperation);
    EXPECT_EQ(CQZ_SaveOptions::kFormatCodedSource, copy.mFormat);
    // The setting was already FALSE when this object was made, so TRUE can only have come through
    // the assignment.
    EXPECT_TRUE(copy.mKeepBackup);
    EXPECT_TRUE(copy.mWithoutStyleBlock);
    EXPECT_FALSE(copy.mWithoutStyleImports);
    EXPECT_TRUE(copy.mWithoutListedProperties);
    ASSERT_EQ(1, copy.mPropertyNames.GetSize());
    EXPECT_TRUE(copy.mMergeBodyRules);
    EXPECT_EQ(CQZ_SaveOptions::kCodeLanguageCPlusPlus, copy.mCodeLanguage);

    SQZ_SaveQuestionFlags flags = 0xFF;
    // Clears the lowest bit and no other: 0xFF becomes 0xFE. Starting with all bits set makes any
    // other change show.
    QZ_InitSaveQuestionFlags(flags);
    EXPECT_EQ(0xFE, flags);
}
