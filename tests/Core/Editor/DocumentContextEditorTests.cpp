// Tests of what a document context reaches through the editor that owns its thread.
#include <gtest/gtest.h>

#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SpellChecker.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VThread.h"
#include "TestSupport.h"

// The context gets a thread that belongs to no editor, and no delegate. Whatever is looked up
// through the editor must come back null, while the base URL still has a value to resolve against.
TEST(DocumentContextEditor, AThreadWithoutAnEditorHasTheFallbackBaseAndNoDocument)
{
    CQZ_VThread thread;
    CQZ_DocumentContext context(&thread, nullptr);
    EXPECT_EQ(context.GetBaseURL().GetText(), L"file://C:/");
    EXPECT_EQ(nullptr, CQZ_VEditor::FromContext(context));
    EXPECT_EQ(nullptr, context.GetDocument());
    EXPECT_EQ(nullptr, context.GetUndoChain());
    EXPECT_EQ(nullptr, context.GetSpellChecker());
    EXPECT_EQ(nullptr, context.RequestImageFetch(CQZ_URL(L"http://example.test/a.gif", false)));
}

// The context is given the editor's thread and the delegate, not the editor or the document, so
// everything it returns has to be found through the thread. Comparing pointers with the editor's
// own shows that the undo chain and the spell checker are shared and not made anew for the
// context.
TEST(DocumentContextEditor, ADocumentEditorGivesItsDocumentThreadOneUndoChainAndOneSpellChecker)
{
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    CQZ_HTMLDocument document;
    editor.SetDocument(&document);
    CQZ_DocumentContext context(&editor.GetThread(), &delegate);
    EXPECT_EQ(&editor, CQZ_VEditor::FromContext(context));
    EXPECT_EQ(&editor, CQZ_VEditor_S_Document::FromContext(context));
    EXPECT_EQ(&editor, context.GetOwner());
    EXPECT_EQ(&document, context.GetDocument());
    // Checked for null first, because two null pointers would pass the comparison that follows.
    ASSERT_NE(nullptr, context.GetSpellChecker());
    EXPECT_EQ(context.GetSpellChecker(), editor.GetSpellChecker());
    ASSERT_NE(nullptr, context.GetUndoChain());
    EXPECT_EQ(context.GetUndoChain(), editor.GetUndoChain());

    // The editor still has its document here, so this shows which of the two wins, not a fallback
    // for a missing one.
    CQZ_HTMLDocument own;
    context.SetDocument(&own);
    EXPECT_EQ(&own, context.GetDocument()) << "the context's own document comes first";
}

// The base carries the target main. An absolute URL without a target takes it, one with the target
// side keeps its own, and a relative one is joined to the docs folder and ends with an empty
// target although the base has one.
TEST(DocumentContextEditor, AnAbsoluteURLWithoutATargetTakesTheBasesTarget)
{
    CQZ_DocumentContext context;
    CQZ_URL base(L"http://example.test/docs/", false);
    base.SetExtraText(L"main");
    context.SetBaseURL(base);
    struct Case
    {
        const wchar_t* url;
        // Null leaves the URL without a target of its own before it is resolved.
        const wchar_t* own;
        const wchar_t* text;
        const wchar_t* target;
    } cases[] = {
        {L"http://other.test/page.html", nullptr, L"http://other.test/page.html", L"main"},
        {L"http://other.test/page.html", L"side", L"http://other.test/page.html", L"side"},
        {L"page.html", nullptr, L"http://example.test/docs/page.html", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        CQZ_URL url(c.url, false);
        if (c.own)
            url.SetExtraText(c.own);
        CQZ_URL result;
        context.ResolveURL(url, result);
        EXPECT_EQ(result.GetText(), c.text);
        EXPECT_EQ(result.GetExtraText(), c.target);
    }
}

// The result is null whether or not a fetch is queued, so the queue count tells the cases apart: 0
// without the flag, 1 after two calls with it, and still 1 after the failed address.
TEST(DocumentContextEditor, AnImageNotCachedIsQueuedOnceAndAFailedOneNever)
{
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    CQZ_DocumentContext context(&editor.GetThread(), &delegate);
    const CQZ_URL image(L"http://example.test/picture.gif", false);
    EXPECT_EQ(nullptr, context.GetImageDocument(image, false));
    EXPECT_EQ(0, editor.GetQueuedFetchCount()) << "without the fetch flag";
    EXPECT_EQ(nullptr, context.GetImageDocument(image, true));
    EXPECT_EQ(nullptr, context.GetImageDocument(image, true));
    EXPECT_EQ(1, editor.GetQueuedFetchCount());

    const CQZ_URL failed(L"http://example.test/failed.gif", false);
    QZ_AddFailedURL(new CQZ_FailedURL(failed, L"gone"), failed);
    context.GetImageDocument(failed, true);
    EXPECT_EQ(1, editor.GetQueuedFetchCount());
    // Failed addresses are remembered for the process and not for this editor, so the entry is
    // taken out again before other tests run.
    QZ_ForgetFailedURL(failed);
}

// A request joins the queue unless one of the same kind (any case) and address (without its fragment)
// waits there; once taken, the same request is queued again. Thousands of pictures are queued once each.
TEST(DocumentContextEditor, AFetchIsQueuedOncePerKindAndAddressUntilItIsTaken)
{
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    struct Case
    {
        const wchar_t* mURL;
        const wchar_t* mKind;
        int32_t mQueued; // after it
    } cases[] = {
        {L"http://example.test/a.gif", L"", 1},
        {L"http://example.test/a.gif", L"image", 2},
        {L"http://example.test/a.gif", L"IMAGE", 2},
        {L"http://example.test/a.gif#top", L"image", 2},
        {L"http://example.test/a.gif", L"", 2},
        {L"http://example.test/b.gif", L"image", 3},
    };
    // The rows share one queue, so their order matters. No kind gives 1 and image gives 2; IMAGE
    // and the address with #top match the waiting image request and stay at 2; the repeat without
    // a kind matches the first row; b.gif makes 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.mURL) << " " << QZ_TestNarrow(c.mKind));
        CQZ_Bookmark request(CQZ_URL(c.mURL, false));
        request.SetKindText(c.mKind);
        editor.QueueResourceFetch(request);
        EXPECT_EQ(c.mQueued, editor.GetQueuedFetchCount());
    }
    // The first, of no kind, is taken without a fetch of its own.
    EXPECT_FALSE(editor.FetchNextResource());
    EXPECT_EQ(2, editor.GetQueuedFetchCount());
    // No kind is set, so this request equals the one just taken and not the image request for the
    // same address, which still waits. The count therefore goes from 2 to 3.
    editor.QueueResourceFetch(CQZ_Bookmark(CQZ_URL(L"http://example.test/a.gif", false)));
    EXPECT_EQ(3, editor.GetQueuedFetchCount()) << "taken, so queued again";

    const auto queuePicture = [&editor](int32_t i) {
        CQZ_String name;
        name.Format(L"http://example.test/p%d.png", i);
        editor.QueueResourceFetch(CQZ_Bookmark(CQZ_URL(name, false)));
    };
    for (int32_t i = 0; i < 3000; ++i)
        queuePicture(i);
    // Offers 31 of the names again (0, 97, up to 2910), none of which may add an entry. The 3
    // requests already waiting and the 3000 pictures make the 3003 below.
    for (int32_t i = 0; i < 3000; i += 97)
        queuePicture(i);
    EXPECT_EQ(3003, editor.GetQueuedFetchCount());
}
