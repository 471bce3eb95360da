// URL-valued declarations in saves: relative and absolute writing, moved images, links, rewriting and flushing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSProperty_S_ListStyle.h"
#include "QZ_DocumentCache.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "QZ_VThreadLock.h"
#include "TestExport.h"
#include "TestSignal.h"
#include "TestSupport.h"
#include "TestTraceRecorder.h"

namespace {

// Follows image URLs in style declarations through a save: how they are written, how moved files
// change the declarations and computed styles, which links are collected, and how the caches
// forget an image. The style sheet lies in C:/site/ and the page is saved to C:/other/, so a URL
// resolved against the wrong base shows up in the expected text. CQZ_TestSave joins the export
// context, the save context and the URL map. Writing and resolving both consult that save, and
// ResolveURLs then changes the declaration itself.
const CQZ_URL kSheetBase(L"file://C:/site/", false);
// This is what "img/a.gif" becomes against kSheetBase. Moves are entered under this absolute form,
// not under the relative text in the declaration.
const CQZ_URL kImage(L"file://C:/site/img/a.gif", false);

// A save of a page into another folder than the style sheet's.
class CQZ_TestSave
{
public:
    // The page URL goes to both contexts, which have to agree on it. They are handed pointers to
    // members of this object, so it should stay in place and not be copied.
    explicit CQZ_TestSave(const wchar_t* pageURL = L"file://C:/other/")
    {
        mContext.SetFlag(CQZ_ExportContext::kSaving, true);
        mContext.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
        mContext.SetBaseURL(CQZ_URL(pageURL, false));
        mContext.SetSaveContext(&mSave);
        mSave.SetURL(CQZ_URL(pageURL, false));
        mSave.SetURLMap(&mMap);
    }

    // The image stands for both old locations and the target for both new ones. An empty newURL
    // makes an entry that leaves the image where it was.
    void MoveImage(const CQZ_URL& image, const wchar_t* newURL)
    {
        CQZ_URL target(newURL, false);
        mSave.AddNewURL(CQZ_SaveLocation(image, image, target, target), image);
    }

    // The text is cleared first, so the result holds this declaration only, even if the same save
    // has written others.
    CQZ_String Write(CQZ_CSSProperty& property)
    {
        mContext.ClearText();
        property.ExportDeclaration(mContext, false);
        return mContext.GetText();
    }

    CQZ_TestExportContext mContext;
    CQZ_SaveContext mSave;
    CQZ_URLMap mMap;
};

// Gives the values a declaration holds now, which lets a test see whether ResolveURLs changed
// them.
CQZ_String ValuesText(CQZ_CSSProperty& property)
{
    CQZ_String text;
    property.ExportValuesToText(text, nullptr, true, -1, -1);
    return text;
}

} // namespace

class URLPropertyTests : public CQZ_DecorationTest
{
};

TEST_F(URLPropertyTests, ComputeRelativeWritesTheImageRelativeToTheSavedPage)
{
    CQZ_TestSave save;
    auto image = QZ_TestDecoration(L"background-image", {L"url(img/a.gif)", L"save-method(compute-relative)"},
                                   kSheetBase);
    // From C:/other/ the path goes up one folder and down into site/img. In a save the save-method
    // marker goes inside a comment.
    EXPECT_EQ(CQZ_String(L"background-image: url(\"../site/img/a.gif\") /*drune save-method(compute-relative) */;"),
              save.Write(*image));
    // The save keeps the URL as it was written, under the address of its declaration.
    const CQZ_URL* recorded = save.mSave.FindURLData(image.get());
    ASSERT_TRUE(recorded);
    EXPECT_EQ(CQZ_String(L"../site/img/a.gif"), recorded->GetText());
}

TEST_F(URLPropertyTests, ComputeAbsoluteResolvesAgainstTheSavedPage)
{
    CQZ_TestSave save;
    auto list = QZ_TestDecoration(L"list-style", {L"square", L"url(img/a.gif)", L"save-method(compute-absolute)"},
                                  kSheetBase);
    // The absolute URL is built on the sheet's folder C:/site/, not on the page's folder
    // C:/other/.
    EXPECT_EQ(CQZ_String(L"list-style: square url(\"file://C:/site/img/a.gif\") "
                         L"/*drune save-method(compute-absolute) */;"),
              save.Write(*list));
}

TEST_F(URLPropertyTests, ModeFiveAndUnmarkedURLsAreWrittenAsTheyStand)
{
    CQZ_TestSave save;
    // This mode outranks the compute-relative marker: the URL keeps its text, and nothing is
    // recorded for the declaration.
    save.mSave.SetMode(CQZ_SaveContext::kModeAsWritten);
    auto image = QZ_TestDecoration(L"background", {L"url(img/a.gif)", L"save-method(compute-relative)"}, kSheetBase);
    EXPECT_EQ(CQZ_String(L"background: url(\"img/a.gif\") /*drune save-method(compute-relative) */;"),
              save.Write(*image));
    EXPECT_EQ(nullptr, save.mSave.FindURLData(image.get()));

    // This save stays in its default mode, so here it is the lack of a marker that keeps the URL
    // as it stands.
    CQZ_TestSave plain;
    auto unmarked = QZ_TestDecoration(L"list-style-image", {L"url(img/a.gif)"}, kSheetBase);
    EXPECT_EQ(CQZ_String(L"list-style-image: url(\"img/a.gif\");"), plain.Write(*unmarked));
}

TEST_F(URLPropertyTests, MarkersAreWrittenPlainOutsideSaves)
{
    // This context has no kSaving flag, so the marker comes out as an ordinary value without a
    // comment around it.
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    auto image = QZ_TestDecoration(L"background-image", {L"url(img/a.gif)", L"save-file"}, kSheetBase);
    image->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L"background-image: url(\"img/a.gif\") save-file;"), context.GetText());
}

TEST_F(URLPropertyTests, AMovedImageIsRewrittenAndTheDeclarationFollowsIt)
{
    CQZ_TestSave save;
    save.MoveImage(kImage, L"file://C:/other/images/a.gif");
    auto background = QZ_TestDecoration(
        L"background", {L"red", L"url(img/a.gif)", L"save-method(compute-relative)", L"no-repeat"}, kSheetBase);
    // The new place, C:/other/images/a.gif, is what gets measured from the page's folder, which
    // leaves "images/a.gif".
    EXPECT_EQ(CQZ_String(L"background: red url(\"images/a.gif\") /*drune save-method(compute-relative) */ no-repeat;"),
              save.Write(*background));
    background->ResolveURLs(save.mSave);
    // The rewritten URL now stands last among the values, although it was second when written.
    EXPECT_EQ(CQZ_String(L"red save-method(compute-relative) no-repeat url(\"images/a.gif\")"),
              ValuesText(*background));
    auto* typed = dynamic_cast<CQZ_CSSProperty_S_Background*>(background.get());
    ASSERT_TRUE(typed);
    // The base has to move along with the URL text. Against the old base "images/a.gif" would mean
    // C:/site/images/a.gif, where the image is not.
    EXPECT_EQ(CQZ_String(L"file://C:/other/"), typed->GetBaseURL().GetText());
    ASSERT_TRUE(typed->GetBackground().mImageURL);
    EXPECT_EQ(CQZ_String(L"file://C:/other/images/a.gif"), typed->GetBackground().mImageURL->GetText());
}

TEST_F(URLPropertyTests, AComputedBackgroundImageFollowsTheSaveThatMovesIt)
{
    CQZ_TestSave save;
    save.MoveImage(kImage, L"file://C:/other/images/a.gif");
    // The empty target separates an image that has an entry but no new place from one that has no
    // entry at all. Both keep the URL resolved against the sheet.
    save.MoveImage(CQZ_URL(L"file://C:/site/img/stays.gif", false), L"");
    struct
    {
        const wchar_t* value;
        const wchar_t* computed;
    } cases[] = {
        {L"url(img/a.gif)", L"file://C:/other/images/a.gif"},
        {L"url(img/stays.gif)", L"file://C:/site/img/stays.gif"},
        {L"url(img/elsewhere.gif)", L"file://C:/site/img/elsewhere.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.value));
        CQZ_CSSElementStyle element;
        // The release gives the declaration up to the element, so the test must not delete it.
        element.AddProperty(QZ_TestDecoration(L"background-image", {c.value}, kSheetBase).release());
        CQZ_CSSComputedStyle& computed = element.GetComputedStyle();
        // The computed style is filled before the save is resolved, so the check below shows that
        // the element passes the new URL on to a value computed earlier.
        computed.AddProperty(element.GetDeclarations().GetProperty(0));
        ASSERT_TRUE(computed.GetColor().mBackground.mImageURL);
        element.ResolveURLs(save.mSave);
        EXPECT_EQ(CQZ_String(c.computed), computed.GetColor().mBackground.mImageURL->GetText());
    }
}

TEST_F(URLPropertyTests, ResolvingWithoutAMoveOrARecordChangesNothing)
{
    CQZ_TestSave save;
    auto list = QZ_TestDecoration(L"list-style-image", {L"url(img/a.gif)"}, kSheetBase);
    // Nothing was moved or written in this save, so the relative text has to survive.
    list->ResolveURLs(save.mSave);
    EXPECT_EQ(CQZ_String(L"url(\"img/a.gif\")"), ValuesText(*list));
}

TEST_F(URLPropertyTests, TheImageLinkIsRecordedOnce)
{
    CQZ_TestSave save;
    auto background = QZ_TestDecoration(L"background", {L"url(img/a.gif)"}, kSheetBase);
    auto list = QZ_TestDecoration(L"list-style", {L"url(img/a.gif)", L"inside"}, kSheetBase);
    auto image = QZ_TestDecoration(L"background-image", {L"none"}, kSheetBase);
    background->CollectResources(save.mSave);
    list->CollectResources(save.mSave);
    image->CollectResources(save.mSave);
    // The background and the list style resolve to the same image and share one link, and "none"
    // adds no link. The count must hold before the first link is read.
    ASSERT_EQ(1, save.mSave.GetLinkCount());
    EXPECT_EQ(CQZ_String(L"file://C:/site/img/a.gif"), save.mSave.GetLinkAt(0)->GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"image"), save.mSave.GetLinkAt(0)->GetType());
}

TEST_F(URLPropertyTests, SaveFileOnlyPassesTakeMarkedImagesOnly)
{
    CQZ_TestSave save;
    save.mSave.SetFilter(CQZ_SaveContext::kFilterSaveFileOnly);
    // Under this filter an image without a save-file marker is passed over, so the later count of
    // 1 can come only from b.gif.
    QZ_TestDecoration(L"background-image", {L"url(img/a.gif)"}, kSheetBase)->CollectResources(save.mSave);
    EXPECT_EQ(0, save.mSave.GetLinkCount());
    auto marked = QZ_TestDecoration(L"background-image", {L"url(img/b.gif)", L"save-file(yes)"}, kSheetBase);
    marked->CollectResources(save.mSave);
    EXPECT_EQ(1, save.mSave.GetLinkCount());
}

TEST_F(URLPropertyTests, FlushingForgetsTheImageEverywhereAndShowsTheWaitForItsLock)
{
    auto declaration = QZ_TestDecoration(L"background-image", {L"url(img/flush.gif)"}, kSheetBase);
    CQZ_URL url(L"file://C:/site/img/flush.gif", false);
    QZ_AddFailedURL(new CQZ_FailedURL(url, L"not found"), url);
    {
        // The entry is added under the cache's own lock, and the block ends that guard before the
        // flush begins.
        CQZ_VThreadLockGuard guard(QZ_GetURLCache()->GetLock());
        guard.Lock();
        QZ_GetURLCache()->Add(new CQZ_URLCacheEntry(url), url);
    }
    QZ_AddDocument(new CQZ_Resource, url);
    // The setting outlives this test, so its old value is kept and put back before the checks.
    const bool wasVerbose = QZ_GetBoolSetting(L"Verbose");
    QZ_SetBoolSetting(L"Verbose", true);
    CQZ_TraceRecorder delegate;
    CQZ_DocumentContext document(nullptr, &delegate);
    CQZ_FlushContext flush(document);

    // The holder lets go only once the flush has shown its wait, so nothing was forgotten before.
    std::atomic<bool> forgottenWhileHeld(false);
    CQZ_TestSignal held;
    // The holder takes the lock named by the URL's text, reports it, and waits for the first trace
    // before it looks at the caches. It looks while still holding the lock, which goes only when
    // the lambda ends.
    std::thread holder([&] {
        CQZ_VThreadNamedLock lock(url.GetText());
        lock.Lock();
        held.Raise();
        delegate.mTraced.WaitFor();
        forgottenWhileHeld = !QZ_FindFailedURL(url) || !QZ_FindDocument(url);
    });
    // The flush may start only once the lock is taken. If it came first there would be no wait to
    // trace, and the holder would stay waiting for one.
    held.WaitFor();
    declaration->FlushCaches(flush);
    // The join comes before the flag and the traces are read, and a thread must be joined before
    // its object is destroyed.
    holder.join();
    QZ_SetBoolSetting(L"Verbose", wasVerbose);

    EXPECT_FALSE(forgottenWhileHeld);
    EXPECT_EQ(L"Waiting for URL file://C:/site/img/flush.gif to be unlocked...\n"
              L"URL file://C:/site/img/flush.gif unlocked!\n",
              delegate.Traces());
    EXPECT_EQ(nullptr, QZ_FindFailedURL(url));
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(url));
    EXPECT_EQ(nullptr, QZ_FindDocument(url));
}
