// Tests of the image frame and of what element frames draw: the picture's size written back, the placeholder of each fetch state, the fetch held back while columns are measured, and the pressed look.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QP_Windows.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentCache.h"
#include "QZ_FailedURL.h"
#include "QZ_ImageDocument.h"
#include "QZ_URLCache.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrame_S_Element_S_Applet.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Object.h"
#include "QZ_HTMLTag.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_SelectOption.h"
#include "QZ_VLayoutPass.h"
#include "TestBitmapDevice.h"
#include "TestCachedPictures.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

using Drawing = CQZ_VFrameContext_S_Drawing;

// A URL whose fetch has begun: the opener's cache holds an entry without content.
void MarkFetching(const CQZ_URL& url)
{
    // The hold lasts until the function returns, so the entry is added under the cache's lock. The
    // URL is given twice: once for the entry itself and once as the key it is filed under.
    CQZ_VThreadLockHold hold(QZ_GetDocumentURLCache()->GetLock());
    QZ_GetDocumentURLCache()->Add(new CQZ_URLCacheEntry(url), url);
}

void MarkFailed(const CQZ_URL& url)
{
    // Failures are kept in a registry apart from the cache and guarded by a lock of its own, so
    // holding the cache's lock would not do here.
    CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
    QZ_AddFailedURL(new CQZ_FailedURL(url, L"404 Not Found"), url);
}


// Returns a new element that the caller has to take over. A null source leaves the src attribute
// off altogether, which is how the tests get a frame in fetch state 0.
CQZ_Content* Image(const wchar_t* source, CQZ_TestDeclarations style = {})
{
    CQZ_Content* element = QZ_Styled(QZ_CreateContent(kTypeImage), style);
    if (source)
        element->GetTag().SetAttributeText(L"src", source);
    return element;
}

// The element's own declarations as written, each on a line of its own.
CQZ_String StyleText(CQZ_Content& element)
{
    // Turns the exported declarations into one line that can be compared with a literal. CR is
    // dropped and LF becomes a space, so a width and a height on lines of their own read "width:
    // 100px; height: 50px;". A line break at the front leaves a leading space, which the trim
    // removes.
    CQZ_TestExportContext out;
    out.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    element.GetElementStyle().ExportDeclarations(out, false);
    CQZ_String text;
    for (wchar_t c : std::wstring(out.GetText().GetText()))
        if (c != L'\r')
            text += c == L'\n' ? L' ' : c;
    text.TrimLeft();
    return text;
}

// Counts exact matches only. A pixel that was blended while text was smoothed does not count,
// which is why the tests ask for more than zero pixels of a text and not for a certain number.
int32_t CountColor(const CQZ_TestBitmapDevice& device, COLORREF color, int x, int y, int width, int height)
{
    int32_t count = 0;
    for (COLORREF pixel : device.Area(x, y, width, height))
        count += pixel == color ? 1 : 0;
    return count;
}

constexpr const wchar_t* kLoaded = L"http://elements.test/pictures/loaded.gif";
constexpr const wchar_t* kFetching = L"http://elements.test/pictures/a.gif";
constexpr const wchar_t* kFailed = L"http://elements.test/pictures/failed.gif";

CQZ_URL URL(const wchar_t* text)
{
    return CQZ_URL(text, false);
}

class ImageFrameTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    // Puts one URL into each state before every test: a picture of 100 x 50 pixels in the cache, a
    // fetch under way, and a failed fetch. Frames on them report the fetch states 1, 2 and 3.
    void SetUp() override
    {
        QZ_TestAddCachedPicture(URL(kLoaded), 100, 50);
        MarkFetching(URL(kFetching));
        MarkFailed(URL(kFailed));
    }
    // The cache and the failure registry outlive a single test, so the three URLs are removed
    // again. This goes by URL and not by state, and therefore also covers a test that has moved
    // one of them to another state.
    void TearDown() override
    {
        for (const wchar_t* url : {kLoaded, kFetching, kFailed})
            QZ_TestForgetPicture(URL(url));
    }
    // Takes ownership of the element and builds a new frame on it. The content has to be set
    // first, because the border and the size are worked out from it. The returned reference is
    // valid until the next call, which replaces both the frame and the element.
    CQZ_VFrame_S_Element_S_Image& FrameOn(CQZ_Content* element)
    {
        mElement.reset(element);
        mFrame = std::make_unique<CQZ_VFrame_S_Element_S_Image>();
        mFrame->SetContent(element);
        mFrame->UpdateHasBorder(mContext);
        mFrame->SizeFromIntrinsic(mContext);
        return *mFrame;
    }

    // The element is declared before the frame, so at the end of a test the frame is destroyed
    // first, while its content still exists.
    std::unique_ptr<CQZ_Content> mElement;
    std::unique_ptr<CQZ_VFrame_S_Element_S_Image> mFrame;
};

} // namespace

TEST_F(ImageFrameTest, APictureGivesTheMissingSidesAndWritesThemInPixels)
{
    // A pixel is three quarters of a point here, so 100 x 50 pixels become 75 x 37.5 points. A
    // side that the style gives is kept and the other comes from the picture unscaled: with a
    // width of 30pt the height is still 37.5 and not 15. Without a picture the frame is 10 x 10
    // and nothing is written to the style, so the placeholder's size cannot be mistaken later for
    // one the element asked for.
    struct Case
    {
        const char* mName;
        const wchar_t* mSource;
        CQZ_TestDeclarations mStyle;
        int32_t mState;
        float mWidth, mHeight;
        const wchar_t* mStyleText;
    } cases[] = {
        {"a picture without a size", kLoaded, {}, 1, 75, 37.5f,
         L"width: 100px; height: 50px;"},
        {"a picture with its own width", kLoaded, {{L"width", L"30pt"}}, 1, 30, 37.5f,
         L"width: 30pt; height: 50px;"},
        {"a picture with its own size", kLoaded,
         {{L"width", L"30pt"}, {L"height", L"20pt"}}, 1, 30, 20, L"width: 30pt; height: 20pt;"},
        {"a picture being fetched", kFetching, {}, 2, 10, 10, L""},
        {"a picture that failed", kFailed, {}, 3, 10, 10, L""},
        {"no source", nullptr, {}, 0, 10, 10, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame_S_Element_S_Image& frame = FrameOn(Image(c.mSource, c.mStyle));
        EXPECT_EQ(c.mState, frame.GetFetchState());
        EXPECT_FLOAT_EQ(c.mWidth, frame.GetContentRect().GetWidth());
        EXPECT_FLOAT_EQ(c.mHeight, frame.GetContentRect().GetHeight());
        EXPECT_EQ(CQZ_String(c.mStyleText), StyleText(*mElement));
        // Laid out again, the written size gives the same frame and is not written twice.
        frame.SizeFromIntrinsic(mContext);
        // After the first pass the element has both sides in its style. 100px has to come back as
        // 75 points, or the frame would change size with every layout.
        EXPECT_FLOAT_EQ(c.mWidth, frame.GetContentRect().GetWidth());
        EXPECT_EQ(CQZ_String(c.mStyleText), StyleText(*mElement));
    }
}

TEST(ImageFrameFetch, NoFetchIsAskedForWhileATableMeasuresItsColumns)
{
    // Builds an editor and contexts of its own instead of using the fixture, because the test
    // reads the editor's queue of fetches. The URL is in neither the cache nor the failure
    // registry, so sizing the frame would normally ask for it.
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    CQZ_DocumentContext documentContext(&editor.GetThread(), &delegate);
    CQZ_VFrameContext_S_Layout layout(&documentContext);
    std::unique_ptr<CQZ_Content> element(Image(L"http://elements.test/pictures/never-fetched.gif"));
    CQZ_VFrame_S_Element_S_Image frame;
    frame.SetContent(element.get());
    // The measuring state is a count, raised by one on entry and lowered by one on exit, so the
    // two calls have to be paired. While it is above zero the frame is sized without a fetch being
    // queued.
    layout.ChangeColumnMeasuringCount(1);
    frame.SizeFromIntrinsic(layout);
    EXPECT_EQ(0, editor.GetQueuedFetchCount());
    layout.ChangeColumnMeasuringCount(-1);
    // The same frame is sized again once measuring is over, and now queues exactly one fetch. The
    // suppressed attempt must not leave the frame believing that its picture is already on the
    // way.
    frame.SizeFromIntrinsic(layout);
    EXPECT_EQ(1, editor.GetQueuedFetchCount());
}

TEST_F(ImageFrameTest, PlaceholdersAreOutlinedInTheColourOfTheirState)
{
    const COLORREF green = RGB(0, 128, 0);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF black = RGB(0, 0, 0);
    // The colour marks the state: green while the fetch is under way, red after a failure, black
    // when there is no source to fetch.
    struct Case
    {
        const char* mName;
        const wchar_t* mSource;
        COLORREF mColor;
    } cases[] = {
        {"being fetched", kFetching, green},
        {"failed", kFailed, red},
        {"no source", nullptr, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The size is given in the style because the default placeholder of 10 x 10 would leave no
        // room for the text checked below.
        CQZ_VFrame_S_Element_S_Image& frame = FrameOn(Image(c.mSource, {{L"width", L"120pt"}, {L"height", L"30pt"}}));
        CQZ_TestBitmapDevice device(200);
        Drawing context(&mDocumentContext, device.GetDC());
        frame.DrawContent(context);
        // The outline lies a point inside the 120 x 30 point content.
        EXPECT_EQ(c.mColor, device.At(80, 1));
        // The first point lies on the top edge and this one on the left edge, so an outline drawn
        // on one side alone would not pass.
        EXPECT_EQ(c.mColor, device.At(1, 20));
        // The text stands inside, in the same colour.
        EXPECT_GT(CountColor(device, c.mColor, 6, 6, 110, 20), 0);
        // Covers the device from y = 31 downwards, just below the 30 point height, to catch text
        // that wraps or runs out of the frame.
        EXPECT_EQ(0, CountColor(device, c.mColor, 0, 31, 200, 100)) << "nothing below the frame";
    }
}

TEST_F(ImageFrameTest, ALoadedPictureIsDrawnInTheContentSize)
{
    // The element has no size of its own, so the content rectangle checked here is the one derived
    // from the picture.
    CQZ_VFrame_S_Element_S_Image& frame = FrameOn(Image(kLoaded));
    CQZ_TestBitmapDevice device(200);
    Drawing context(&mDocumentContext, device.GetDC());
    frame.DrawContent(context);
    // The 100 x 50 pixel picture stands in its 75 x 37.5 points, a point to a device pixel here.
    const COLORREF grey = RGB(0x80, 0x80, 0x80);
    // Two points just inside opposite corners must show the picture, and two just outside the
    // right and bottom edges must still be white. (73, 36) lies within 75 x 37.5, while 77 and 39
    // lie beyond it. Drawn unscaled at 100 x 50, the picture would cover both outer points.
    EXPECT_EQ(grey, device.At(1, 1));
    EXPECT_EQ(grey, device.At(73, 36));
    EXPECT_EQ(RGB(255, 255, 255), device.At(77, 20));
    EXPECT_EQ(RGB(255, 255, 255), device.At(20, 39));
}

// An image list's options draw their shapes in red over the picture, when the view shows overlays.
TEST_F(ImageFrameTest, OverlaysAreDrawnOverThePictureOnlyWhenTheContextShowsThem)
{
    // The option gets its shape from an attribute of its tag, so the tag is filled in before it is
    // handed over.
    CQZ_SelectOption option;
    auto* tag = new CQZ_HTMLTag(L"option");
    tag->SetAttributeText(CQZ_SelectOption::kShapeAttribute, L"rect 10 10 40 30");
    option.SetTag(tag);
    CQZ_VFrame_S_Element_S_Image& frame = FrameOn(Image(kLoaded));
    frame.AddOverlay(&option);
    // The same frame is drawn twice, each time on a new device, so red pixels from one pass cannot
    // be counted in the other. The overlay is attached in both passes; only the option on the
    // drawing context differs.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        CQZ_TestBitmapDevice device(200);
        Drawing context(&mDocumentContext, device.GetDC());
        context.SetOption(Drawing::kDrawPictureOverlays, shown);
        frame.DrawContent(context);
        EXPECT_EQ(shown, CountColor(device, RGB(255, 0, 0), 0, 0, 80, 40) > 0);
        // The area begins at x = 80, to the right of the 75 point picture, and is expected to stay
        // free of red in both passes.
        EXPECT_EQ(0, CountColor(device, RGB(255, 0, 0), 80, 0, 120, 200)) << "inside the picture";
    }
}

// A picture's arrival may redraw the frame without changing its state, when the update says so.
TEST_F(ImageFrameTest, FinishingALayoutRedrawsTheFrameWhenItsStateChangedOrTheUpdateAsks)
{
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "the update asks" : "nothing changed");
        CQZ_VFrame_S_Element_S_Image& frame = FrameOn(Image(kLoaded));
        // Makes the previous rectangle equal to the current one, so that a change of place cannot
        // be the reason for a redraw. The flag on the update is then the one thing that differs
        // between the two passes.
        frame.SetPreviousRect(frame.GetRect());
        CQZ_LayoutUpdate update;
        update.SetURLFlag(asks);
        mContext.SetLayoutUpdate(&update);
        CQZ_VLayoutPass pass;
        pass.mLayoutContext = &mContext;
        frame.FinishLayout(pass);
        // The update is a local of this loop pass, while the context belongs to the fixture and
        // lives on. The pointer is cleared so that the context does not keep the address of a
        // destroyed object.
        mContext.SetLayoutUpdate(nullptr);
        // The dirty rectangle must be non-empty exactly when the update asked for it. The picture
        // was loaded from the start, so its state has not changed in either pass.
        EXPECT_EQ(asks, !update.GetDirtyRect().IsEmpty());
    }
}

TEST_F(ImageFrameTest, APressedIconWithoutAPressedBitmapIsInverted)
{
    std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_CreateContent(kTypeInput), {{L"width", L"15pt"}, {L"height", L"15pt"}}));
    // One element serves both passes, but the icon and the device are new each time, so an
    // inverted area cannot carry over.
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "released");
        CQZ_VFrame_S_Element_S_Icon icon;
        icon.SetContent(element.get());
        icon.SizeFromIntrinsic(mContext);
        icon.SetFlag(CQZ_VFrame::kPressed, pressed);
        CQZ_TestBitmapDevice device(40);
        Drawing context(&mDocumentContext, device.GetDC());
        icon.DrawContent(context);
        // Inverting the white background gives black, so a pressed icon shows 15 * 15 = 225 black
        // pixels, its whole content, and a released one shows none. The two counts after this
        // cover the strips to the right and below, where the inversion must not reach.
        EXPECT_EQ(pressed ? 15 * 15 : 0, CountColor(device, RGB(0, 0, 0), 0, 0, 15, 15));
        EXPECT_EQ(0, CountColor(device, RGB(0, 0, 0), 15, 0, 25, 40));
        EXPECT_EQ(0, CountColor(device, RGB(0, 0, 0), 0, 15, 15, 25));
    }
}

TEST_F(ImageFrameTest, APictureThatArrivesWithAnotherSizeAsksForARelayoutAndAChangedStateForARedraw)
{
    // Two frames that react differently to news about their pictures. The first has no size in its
    // style and depends on the picture; the second is fixed at 20 x 20 points and can change its
    // state without changing its size.
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestParagraph(L"a")}));
    CQZ_Content* fetching = Image(kFetching);
    CQZ_Content* sized = Image(kFailed, {{L"width", L"20pt"}, {L"height", L"20pt"}});
    static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {0}))->AppendElement(fetching);
    static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {0}))->AppendElement(sized);
    // The setup has registered this URL as failed. It is taken out and entered as being fetched,
    // so that both frames start in state 2 and the failure can happen later in the test.
    QZ_TestForgetPicture(URL(kFailed));
    MarkFetching(URL(kFailed));
    CQZ_VFrame_S_Element_S_Image arriving;
    arriving.SetContent(fetching);
    arriving.SizeFromIntrinsic(mContext);
    CQZ_VFrame_S_Element_S_Image failing;
    failing.SetContent(sized);
    failing.SizeFromIntrinsic(mContext);
    ASSERT_EQ(2, arriving.GetFetchState());
    ASSERT_EQ(2, failing.GetFetchState());
    {
        SCOPED_TRACE("nothing changed");
        CQZ_VFrameContext_S_Update update(&mDocumentContext, CQZ_VFrameContext_S_Update::kResizedPictures);
        // The clip rectangle is far larger than the frames, so the union rectangle checked below
        // is not empty merely because something was clipped away.
        update.SetClipRect(CQZ_Rect(-1000, -1000, 3000, 3000));
        EXPECT_EQ(0, arriving.UpdateContent(update));
        EXPECT_EQ(0, failing.UpdateContent(update));
        EXPECT_FALSE(update.IsDone());
        EXPECT_TRUE(update.GetUnionRect().IsEmpty());
    }
    // The world changes behind the frames: one picture arrives and the other fetch fails. Neither
    // frame notices by itself; each keeps its old state until it is given an update.
    QZ_TestAddCachedPicture(URL(kFetching), 100, 50);
    QZ_TestForgetPicture(URL(kFailed));
    MarkFailed(URL(kFailed));
    {
        SCOPED_TRACE("blinking is not the frame's");
        // An update for blinking must leave the frame alone. The state stays 2 although the
        // picture is already in the cache, so the change is still there to be found by the next
        // update.
        CQZ_VFrameContext_S_Update update(&mDocumentContext, CQZ_VFrameContext_S_Update::kBlink);
        EXPECT_EQ(0, arriving.UpdateContent(update));
        EXPECT_EQ(2, arriving.GetFetchState());
    }
    {
        SCOPED_TRACE("a new size");
        CQZ_VFrameContext_S_Update update(&mDocumentContext, CQZ_VFrameContext_S_Update::kResizedPictures);
        update.SetClipRect(CQZ_Rect(-1000, -1000, 3000, 3000));
        // The placeholder was 10 points wide and the picture is 75, so a relayout is needed. The
        // frame returns 1, marks the update as done and leaves the path of its content as the
        // position. Its own rectangle already has the new size.
        EXPECT_EQ(1, arriving.UpdateContent(update));
        EXPECT_TRUE(update.IsDone());
        EXPECT_EQ(QZ_TestPathText(arriving.GetContentPath()), QZ_TestPathText(update.GetPositionPath()));
        EXPECT_FLOAT_EQ(75, arriving.GetContentRect().GetWidth());
    }
    {
        SCOPED_TRACE("the same size in another state");
        CQZ_VFrameContext_S_Update update(&mDocumentContext, CQZ_VFrameContext_S_Update::kResizedPictures);
        update.SetClipRect(CQZ_Rect(-1000, -1000, 3000, 3000));
        // Going from fetching to failed alters the look but not the fixed 20 x 20 size. The frame
        // takes on state 3 and adds to the rectangle to redraw, but returns 0 and leaves the
        // update open, so that other frames can still be visited.
        EXPECT_EQ(0, failing.UpdateContent(update));
        EXPECT_EQ(3, failing.GetFetchState());
        EXPECT_FALSE(update.IsDone());
        EXPECT_FALSE(update.GetUnionRect().IsEmpty());
    }
}

TEST_F(ImageFrameTest, AppletsAndObjectsShowTheirNames)
{
    const COLORREF green = RGB(0, 128, 0);
    const COLORREF darkGray = RGB(169, 169, 169);
    {
        SCOPED_TRACE("an object takes its bitmap's size and names itself beside it");
        // The bitmap's size is read from the program and not written here as a number, so the
        // expectations follow the bitmap. If it could not be loaded, the size comparisons would
        // mean little; hence the assertion.
        CQZ_Point bitmap;
        mContext.GetBitmapSize(CQZ_VFrame_S_Element_S_Object::kObjectBitmap, bitmap);
        ASSERT_GT(bitmap.GetX(), 0.0f) << "the program's bitmap 410";
        // The style counts only when it gives both sides. A width of 120pt alone is dropped in
        // favour of the bitmap's size, unlike an image, which keeps the one side it is given.
        struct Case
        {
            const char* mName;
            CQZ_TestDeclarations mStyle;
            float mWidth, mHeight;
        } cases[] = {
            {"no size", {}, bitmap.GetX(), bitmap.GetY()},
            {"a width alone gives way to the bitmap", {{L"width", L"120pt"}}, bitmap.GetX(), bitmap.GetY()},
            {"a size of its own", {{L"width", L"120pt"}, {L"height", L"40pt"}}, 120, 40},
        };
        CQZ_VFrame_S_Element_S_Object object;
        std::unique_ptr<CQZ_Content> element;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mName);
            element.reset(QZ_Styled(QZ_CreateContent(kTypeObject), c.mStyle));
            object.SetContent(element.get());
            object.SizeFromIntrinsic(mContext);
            EXPECT_FLOAT_EQ(c.mWidth, object.GetContentRect().GetWidth());
            EXPECT_FLOAT_EQ(c.mHeight, object.GetContentRect().GetHeight());
        }
        // Sets a fixed area for the drawing, so that it does not depend on the size the last case
        // left behind.
        object.SetContentRect(CQZ_Rect(0, 0, 100, 20));
        CQZ_TestBitmapDevice device(120);
        Drawing context(&mDocumentContext, device.GetDC());
        object.DrawContent(context);
        const int bitmapRight = static_cast<int>(bitmap.GetX());
        EXPECT_EQ(0, CountColor(device, darkGray, 0, 0, bitmapRight + 5, 20)) << "the text starts 5 points behind the bitmap";
        // The area starts 5 points behind the bitmap and is 90 - bitmapRight wide, so it ends at x
        // = 95 whatever the bitmap's width, within the 100 point content.
        EXPECT_GT(CountColor(device, darkGray, bitmapRight + 5, 0, 90 - bitmapRight, 20), 0);
        EXPECT_NE(RGB(255, 255, 255), device.At(1, 1)) << "the bitmap at the top left";
    }
    // The background flag decides whether the green outline is drawn. The name is expected in both
    // passes.
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "an applet with a background" : "an applet");
        std::unique_ptr<CQZ_Content> element(QZ_CreateContent(kTypeApplet));
        CQZ_VFrame_S_Element_S_Applet applet;
        applet.SetContent(element.get());
        applet.SetContentRect(CQZ_Rect(0, 0, 100, 30));
        applet.SetFlag(CQZ_VFrame::kHasBackground, background);
        CQZ_TestBitmapDevice device(120);
        Drawing context(&mDocumentContext, device.GetDC());
        applet.DrawContent(context);
        // The outline runs along the very edge, at x = 0 and y = 0, whereas an image's placeholder
        // is outlined one point further in.
        EXPECT_EQ(background ? RGB(255, 255, 255) : green, device.At(50, 0)) << "the outline";
        EXPECT_EQ(background ? RGB(255, 255, 255) : green, device.At(0, 15));
        EXPECT_EQ(0, CountColor(device, green, 2, 2, 96, 26)) << "nothing green inside";
        if (background) {
            EXPECT_EQ(0, CountColor(device, green, 0, 0, 120, 120));
        }
        EXPECT_GT(CountColor(device, RGB(255, 255, 255), 0, 0, 100, 30), 0);
        // The name is detected by what it covers: if nothing were drawn, all 90 * 20 = 1800 pixels
        // of the inner area would be white. This does not depend on the colour or the font of the
        // text.
        EXPECT_LT(CountColor(device, RGB(255, 255, 255), 5, 5, 90, 20), 90 * 20) << "the name";
    }
}
