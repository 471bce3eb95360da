// The view's tick in the tests' view window, on held clocks: the caret blink and its settings, blinking text and animated pictures in browser mode, and the held button's repeat.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "QZ_DocumentCache.h"
#include "QZ_ImageDocument.h"
#include "QZ_InputEvents.h"
#include "QZ_SettingsKeys.h"
#include "TestCachedPictures.h"
#include "TestClocks.h"
#include "TestPictures.h"
#include "TestViewDocument.h"
#include "TestViewWindow.h"
#include "TestWindow.h"

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 300;
constexpr uint64_t kStart = 5000000;
using E = CQZ_VEditor_S_Document;

// A focused view window over the page, with the clocks held and the timer settings read afresh.
class TickFixture
{
public:
    explicit TickFixture(const wchar_t* html) : mClocks(kStart, 12, 0, 0, 0), mDocument(html), mParent(kWidth, kHeight)
    {
        CQZ_VView::ForgetTimerSettings();
        if (!mWindow.ShowAttached(mParent.Get(), kWidth, kHeight, &mView, &mDocument.Layout()))
            return;
        mDocument.LayOut(mView.GetVisibleRect());
        mView.SetFocus();
        mWindow.Paint(true);
    }
    ~TickFixture() { CQZ_VView::ForgetTimerSettings(); }
    bool IsMade() const { return mWindow.GetWindow() != nullptr && mView.HasFocus(); }

    void Tick()
    {
        CQZ_VViewNotification tick(&mDocument.mContext, E::kNotifyTick);
        mView.HandleNotification(tick);
    }
    // Ticks every 100 ms for `span` ms: the moments (from the start) at which the highlight turned on or off.
    std::vector<uint64_t> Flips(CQZ_VHighlight& highlight, uint32_t span)
    {
        std::vector<uint64_t> flips;
        bool shown = highlight.HasState(CQZ_VHighlight::kShown);
        for (uint32_t at = 100; at <= span; at += 100) {
            mClocks.Advance(100);
            Tick();
            if (highlight.HasState(CQZ_VHighlight::kShown) != shown) {
                shown = !shown;
                flips.push_back(QZ_GetTickTime() - mStartTick);
            }
        }
        return flips;
    }
    void RestartClock()
    {
        mStartTick = QZ_GetTickTime();
        mView.ShowCaretNow();
    }

    CQZ_TestClocks mClocks;
    CQZ_TestViewDocument mDocument;
    CQZ_TestWindow mParent;
    CQZ_TestViewWindow mWindow;
    CQZ_VView mView;
    uint64_t mStartTick = kStart;
};

#define QZ_REQUIRE_TICKS(test) QZ_REQUIRE_WINDOW((test).IsMade())

std::string Text(const std::vector<uint64_t>& moments)
{
    std::string text;
    for (uint64_t moment : moments)
        text += (text.empty() ? "" : " ") + std::to_string(moment);
    return text;
}

} // namespace

// The interval is met at the first tick at or after it.
TEST(ViewTimerWindows, TheCaretBlinksAtItsSettingsInterval)
{
    struct Case
    {
        const wchar_t* mSetting; // null: the registered value
        const char* mFlips;
    };
    const Case cases[] = {
        {nullptr, "600 1200 1800"},
        {L"0", "700 1400 2100"},
        {L"-5", "700 1400 2100"},
        {L"250", "300 600 900 1200 1500 1800 2100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSetting ? testing::PrintToString(std::wstring(c.mSetting)) : "registered");
        CQZ_TestSettingValue setting(kQZ_KeyCaretFrequency, c.mSetting ? c.mSetting : L"600");
        TickFixture test(L"<p>Hello</p>");
        QZ_REQUIRE_TICKS(test);
        test.mView.SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
        test.RestartClock();
        EXPECT_TRUE(test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown)) << "shown at once";
        EXPECT_EQ(c.mFlips, Text(test.Flips(test.mView.GetCaretHighlight(), 2100)));
    }
}

// The value is read once: a change waits until the holder forgets it (the next start of the program).
TEST(ViewTimerWindows, AChangedIntervalTakesEffectOnlyOnceTheSettingsAreReadAgain)
{
    CQZ_TestSettingValue setting(kQZ_KeyCaretFrequency, L"300");
    TickFixture test(L"<p>Hello</p>");
    QZ_REQUIRE_TICKS(test);
    test.mView.SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
    test.RestartClock();
    EXPECT_EQ("300 600", Text(test.Flips(test.mView.GetCaretHighlight(), 600)));
    setting.Set(L"500");
    test.RestartClock();
    EXPECT_EQ("300 600", Text(test.Flips(test.mView.GetCaretHighlight(), 600))) << "still the value read first";
    CQZ_VView::ForgetTimerSettings();
    test.RestartClock();
    EXPECT_EQ("500", Text(test.Flips(test.mView.GetCaretHighlight(), 600)));
}

TEST(ViewTimerWindows, NoBlinkWithoutACaretWhileStoppedOrWithoutTheFocus)
{
    TickFixture test(L"<p>Hello</p>");
    QZ_REQUIRE_TICKS(test);
    test.mView.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 3}));
    test.RestartClock();
    EXPECT_TRUE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "a selection";
    test.mView.SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
    test.mView.SetCaretBlinking(false);
    EXPECT_FALSE(test.mView.IsCaretBlinking());
    test.RestartClock();
    EXPECT_TRUE(test.mView.GetCaretHighlight().HasState(CQZ_VHighlight::kShown)) << "stopped showing";
    EXPECT_TRUE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "stopped";
    test.mView.SetCaretBlinking(true);
    SetFocus(test.mParent.Get());
    test.RestartClock();
    EXPECT_TRUE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "without the focus";
}

// While the button is held only the repeat runs: first after the start delay and one interval, then every interval.
TEST(ViewTimerWindows, AHeldButtonRepeatsAndTheCaretStandsStill)
{
    TickFixture test(L"<p>Hello there</p>");
    QZ_REQUIRE_TICKS(test);
    CQZ_Rect character;
    test.mView.GetRangeBounds(QZ_TestRange({0, 0, 1}, {0, 0, 2}), character);
    CQZ_VEvent_S_LeftMouseDown press;
    press.SetPosition(CQZ_Point(character.GetX() + 1, character.GetY() + character.GetHeight() / 2));
    test.mView.MouseDown(press);
    ASSERT_TRUE(test.mView.GetMouseState() & CQZ_VView::kButtonHeld);
    test.RestartClock();
    EXPECT_TRUE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty());
    CQZ_VEvent_S_LeftMouseUp release;
    release.SetPosition(press.GetPosition());
    test.mView.MouseUp(release);
    test.RestartClock();
    EXPECT_FALSE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "released: the caret blinks again";
}

// In browser mode text blinks (past its interval) and the caret stands still; while editing the reverse.
TEST(ViewTimerWindows, TextBlinksOnlyInBrowserModeAndTheCaretOnlyWhileEditing)
{
    CQZ_TestSettingValue frequency(kQZ_KeyBlinkFrequency, L"500");
    TickFixture test(L"<p>plain <span style=\"text-decoration: blink\">blinking</span> text</p>");
    QZ_REQUIRE_TICKS(test);
    ASSERT_TRUE(test.mView.GetAnimationFlags() & CQZ_VView::kMetBlinking) << "the drawing met blinking text";
    test.mView.SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
    test.RestartClock();
    EXPECT_TRUE(test.Flips(test.mView.GetBlinkHighlight(), 1500).empty()) << "editing";
    EXPECT_FALSE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "editing";

    test.mDocument.mEditor.SetBrowserMode(true);
    test.mWindow.Paint(true);
    ASSERT_TRUE(test.mView.GetAnimationFlags() & CQZ_VView::kMetBlinking);
    test.RestartClock();
    EXPECT_EQ("100 700 1300", Text(test.Flips(test.mView.GetBlinkHighlight(), 1500))) << "more than 500 ms apart";
    EXPECT_GT(test.mView.GetBlinkHighlight().GetRectCount(), 0);
    EXPECT_TRUE(test.Flips(test.mView.GetCaretHighlight(), 1500).empty()) << "browsing";
}

namespace {

constexpr const wchar_t* kAnimated = L"http://pictures.test/loop0.gif";

// Runs the work inside an event of the editor's thread, so that a cancel mark reaches it.
class CQZ_TickEvent : public CQZ_VEvent
{
public:
    static constexpr int32_t kType = 902;
    explicit CQZ_TickEvent(std::function<void()> work) : mWork(std::move(work)) {}
    int32_t GetTypeCode() const override { return kType; }
    void ProcessEvent(CQZ_DocumentContext&) override { mWork(); }

private:
    std::function<void()> mWork;
};

// An animated picture in the document cache for the test's time.
class CAnimatedPicture
{
public:
    CAnimatedPicture()
    {
        auto* document = new CQZ_ImageDocument;
        mDecoded = QZ_TestDecodeFixture(L"Images/loop0.gif", document->GetImage());
        QZ_AddDocument(document, CQZ_URL(kAnimated, false));
    }
    ~CAnimatedPicture() { QZ_TestForgetPicture(CQZ_URL(kAnimated, false)); }
    bool mDecoded = false;
};

} // namespace

// Each due step redraws the picture's area at once; while editing pictures stand still; a thread asked to stop
// redraws nothing.
TEST(ViewTimerWindows, AnimatedPicturesStepInBrowserModeUntilTheThreadIsAskedToStop)
{
    CQZ_TestSettingValue frequency(kQZ_KeyAnimationFrequency, L"50");
    CAnimatedPicture picture;
    ASSERT_TRUE(picture.mDecoded);
    TickFixture test(L"<p><img src=\"http://pictures.test/loop0.gif\" width=\"40\" height=\"40\"></p>");
    QZ_REQUIRE_TICKS(test);
    test.mView.SetCaretBlinking(false);
    ASSERT_TRUE(test.mView.GetAnimationFlags() & CQZ_VView::kMetAnimation) << "the drawing met the picture";
    int32_t copies = test.mWindow.GetScreenCopies();
    test.Flips(test.mView.GetCaretHighlight(), 2000);
    EXPECT_EQ(copies, test.mWindow.GetScreenCopies()) << "editing: the picture stands still";

    test.mDocument.mEditor.SetBrowserMode(true);
    test.mWindow.Paint(true);
    ASSERT_TRUE(test.mView.GetAnimationFlags() & CQZ_VView::kMetAnimation);
    copies = test.mWindow.GetScreenCopies();
    test.Flips(test.mView.GetCaretHighlight(), 2000);
    EXPECT_GT(test.mWindow.GetScreenCopies(), copies) << "browsing: the picture steps";

    CQZ_VThread& thread = test.mDocument.mEditor.GetThread();
    bool asked = false;
    int32_t copiesWhenStopped = -1;
    thread.QueueEvent(new CQZ_TickEvent([&] {
                          thread.MarkCancelled(CQZ_TickEvent::kType);
                          copies = test.mWindow.GetScreenCopies();
                          for (int32_t i = 0; i < 20; ++i) {
                              test.mClocks.Advance(100);
                              test.Tick();
                          }
                          copiesWhenStopped = test.mWindow.GetScreenCopies();
                          asked = thread.IsCancelled();
                      }),
                      false);
    ASSERT_TRUE(asked);
    EXPECT_EQ(copies, copiesWhenStopped) << "no redraw once the thread is asked to stop";
}
