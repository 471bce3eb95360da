// Times opening a page in its real frame to its first painted page, the rest laid out behind it while the view repaints every 16 ms, and keystrokes during that layout.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "BenchSeeded.h"
#include "BenchTimes.h"
#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QP_Window_S_EditView.h"
#include "QP_Windows.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Operation.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VLayout.h"
#include "QZ_VPagedFile.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_OpeningEvents.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kKeystrokes = 5;
constexpr double kGiveUpSeconds = 900.0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

uint64_t TicksOf(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Seconds since 1970 on the system clock, which the script outside the process reads too.
double UnixSeconds()
{
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    constexpr uint64_t kTicksTo1970 = 116444736000000000ull;
    return static_cast<double>(TicksOf(now) - kTicksTo1970) / 1e7;
}

// The process so far: since its creation, and its processor time in user and kernel mode, in milliseconds.
// The processor time swings less with the machine's load than the times on the clock.
struct SProcessTimes
{
    double mSinceCreation = 0;
    double mUser = 0;
    double mKernel = 0;
};

SProcessTimes ProcessTimesNow()
{
    FILETIME created = {}, ended = {}, kernel = {}, user = {}, now = {};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    SProcessTimes times;
    times.mSinceCreation = static_cast<double>(TicksOf(now) - TicksOf(created)) / 1e4;
    times.mUser = static_cast<double>(TicksOf(user)) / 1e4;
    times.mKernel = static_cast<double>(TicksOf(kernel)) / 1e4;
    return times;
}

// What a keystroke asks of the editor's thread: an operation through perform-operation, which aborts the
// background layout first and waits for its slice.
class CKeystroke : public CQZ_Operation
{
public:
    bool IsUndoable() const override { return false; }
    bool ModifiesDocument() const override { return false; }
    void Perform(CQZ_OperationContext&) override {}
};


HWND FindViewWindow(HWND)
{
    HWND frame = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM data) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(top, name, 64);
            if (std::wcsncmp(name, L"QP_Window_S_Frame", 17) != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(data) = top;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&frame));
    struct SFound
    {
        HWND view = nullptr;
    } found;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (std::wcscmp(name, kQP_EditViewClassName) != 0)
                return TRUE;
            reinterpret_cast<SFound*>(data)->view = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.view;
}

// One page opened through the application as a command-line word is, in its real frame, on this thread's
// message loop with the program's idle timer; closed without a question at the end.
class COpenedPage
{
public:
    explicit COpenedPage(const wchar_t* path) : mPath(path) {}
    ~COpenedPage() { QZ_BenchCloseEditor(mEditor); }

    // From the request to the first paint of the view window after its first page was laid out.
    bool OpenToFirstPaint()
    {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        mStart = Clock::now();
        CQZ_StringList words;
        words.Add(mPath.c_str());
        application->Start(words);
        if (application->GetEditorCount() != 1 || application->GetEditorAt(0)->GetKind() != CQZ_VEditor::kDocumentEditor) {
            std::printf("  %d editor(s) after the start\n", application->GetEditorCount());
            return false;
        }
        mEditor = static_cast<CQZ_VEditor_S_Document*>(application->GetEditorAt(0));
        mFirstDocument = mEditor->GetDocument();
        while (!ParseDone() && !Installed() && SecondsSince(mStart) < kGiveUpSeconds)
            DrainUntilParsed();
        mParsed = Clock::now();
        while (!Installed() && SecondsSince(mStart) < kGiveUpSeconds)
            QZ_BenchDrain(1);
        mInstalled = Clock::now();
        while (PageCount() == 0 && SecondsSince(mStart) < kGiveUpSeconds)
            QZ_BenchDrain(1);
        while (!(mView = FindViewWindow(mEditor->GetWindowHandle())) && SecondsSince(mStart) < 20)
            QZ_BenchDrain(1);
        if (!mView) {
            std::printf("  no view window in frame %p\n", static_cast<void*>(mEditor->GetWindowHandle()));
            return false;
        }
        // The view's own WM_PAINT, as the loop delivers it.
        while (GetUpdateRect(mView, nullptr, FALSE) && SecondsSince(mStart) < kGiveUpSeconds)
            QZ_BenchDrain(1);
        mPainted = Clock::now();
        mPaintedAt = UnixSeconds();
        mProcessAtPaint = ProcessTimesNow();
        return PageCount() > 0;
    }

    // Goes on with the loop until every layout is complete, repainting the view every 16 ms and sending the
    // keystrokes at the given seconds after the first paint; the seconds that took.
    double LayOutTheRest(CQZ_BenchTimes& paints, const std::vector<double>& keystrokeAt, CQZ_BenchTimes& keystrokes)
    {
        const Clock::time_point start = Clock::now();
        Clock::time_point nextFrame = start;
        size_t nextKey = 0;
        while (!IsComplete() && SecondsSince(start) < kGiveUpSeconds) {
            QZ_BenchDrain(0);
            if (Clock::now() >= nextFrame) {
                const Clock::time_point before = Clock::now();
                RedrawWindow(mView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                GdiFlush();
                paints.Add(QZ_BenchMillisecondsSince(before));
                nextFrame = Clock::now() + std::chrono::microseconds(16000);
            }
            if (nextKey < keystrokeAt.size() && SecondsSince(start) >= keystrokeAt[nextKey]) {
                keystrokes.Add(Keystroke());
                ++nextKey;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
        return SecondsSince(start);
    }

    // The same document laid out in the foreground, in one full layout of a pane of its own as large as the view.
    // The background computed every element's style on its way; a layout of a document just installed computes
    // them too, so a cold layout first drops them.
    double ForegroundLayout(int32_t& pages, bool cold)
    {
        CQZ_HTMLDocument* document = mEditor->GetDocument();
        CQZ_VPane_S_Body* shown = mEditor->FindBodyPane(0);
        if (!document || document->GetContentCount() == 0 || !shown)
            return -1;
        CQZ_DocumentContext context(&mEditor->GetThread(), mEditor->GetUIDelegate());
        context.SetDocument(document);
        CQZ_VPane_S_Body pane(mEditor, document->GetContentAt(0), nullptr);
        pane.GetLayout()->SetViewSize(shown->GetLayout()->GetViewSize());
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&context);
        if (cold) {
            CQZ_VThreadLockHold hold(mEditor->GetDocumentLock());
            document->GetContentAt(0)->InvalidateStyle();
        }
        const Clock::time_point start = Clock::now();
        {
            CQZ_VThreadLockHold hold(mEditor->GetDocumentLock());
            pane.GetLayout()->Update(update);
        }
        const double seconds = SecondsSince(start);
        pages = pane.GetLayout()->GetPageCount();
        mEditor->RemovePane(&pane);
        return seconds;
    }

    int32_t PageCount() const
    {
        const CQZ_VPane_S_Body* pane = mEditor ? mEditor->FindBodyPane(0) : nullptr;
        return pane && pane->GetLayout() ? pane->GetLayout()->GetPageCount() : 0;
    }
    CQZ_Point LaidOutSize() const
    {
        const CQZ_VPane_S_Body* pane = mEditor ? mEditor->FindBodyPane(0) : nullptr;
        return pane && pane->GetLayout() ? pane->GetLayout()->GetExtent() : CQZ_Point();
    }
    RECT ViewRect() const
    {
        RECT rect = {};
        GetClientRect(mView, &rect);
        return rect;
    }

    std::wstring mPath;
    Clock::time_point mStart, mParsed, mInstalled, mPainted;
    double mPaintedAt = 0;
    SProcessTimes mProcessAtPaint;

private:
    // The parse is over when its replace-document is the next event of the editor's thread.
    bool ParseDone()
    {
        return dynamic_cast<CQZ_VEvent_S_ReplaceDocument*>(mEditor->GetThread().PeekEvent()) != nullptr;
    }

    // The loop's turns, as QZ_BenchDrain's, stopping before the turn that would install the parsed document.
    void DrainUntilParsed()
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        MSG message;
        while (!ParseDone() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            QZ_BenchDispatch(message);
    }

    bool Installed() const
    {
        const CQZ_HTMLDocument* document = mEditor->GetDocument();
        return document && document != mFirstDocument;
    }

    bool IsComplete() { return QZ_BenchLayoutComplete(*mEditor); }

    double Keystroke()
    {
        auto* keystroke = new CKeystroke;
        keystroke->PostCreate();
        const Clock::time_point start = Clock::now();
        mEditor->GetThread().QueueEditorEvent(new CQZ_VEvent_S_PerformOperation(keystroke), true);
        while (mEditor->GetThread().GetEventCount() != 0)
            mEditor->GetThread().PumpEvent();
        return QZ_BenchMillisecondsSince(start);
    }

    CQZ_VEditor_S_Document* mEditor = nullptr;
    const CQZ_HTMLDocument* mFirstDocument = nullptr;
    HWND mView = nullptr;
};

// Reading and parsing alone, for the split of the opening's first part.
void TimeReadAndParse(const wchar_t* path)
{
    CQZ_VPagedFile paged;
    const Clock::time_point start = Clock::now();
    if (!paged.Read(path))
        return;
    const Clock::time_point read = Clock::now();
    paged.Parse();
    std::printf("  alone: read %.1f ms, parse %.1f ms\n", Ms(start, read), QZ_BenchMillisecondsSince(read));
}

void TimePage(const wchar_t* path)
{
    std::printf("%ls\n", path);
    double background = 0;
    {
        COpenedPage page(path);
        if (!page.OpenToFirstPaint()) {
            std::printf("  not opened, or no view window or page\n");
            return;
        }
        const RECT view = page.ViewRect();
        std::printf("  first painted page %8.1f ms: read and parse %.1f, then install with its first layout %.1f, then"
                    " the view's paint %.1f (view %ld x %ld, %d page(s), %.0f points laid out)\n",
                    Ms(page.mStart, page.mPainted), Ms(page.mStart, page.mParsed), Ms(page.mParsed, page.mInstalled),
                    Ms(page.mInstalled, page.mPainted), view.right, view.bottom, page.PageCount(),
                    static_cast<double>(page.LaidOutSize().GetY()));
        std::printf("  after the parse to the first painted page %.1f ms\n", Ms(page.mParsed, page.mPainted));
        // The script subtracts its own start: the whole process to the first painted page.
        std::printf("  first painted at %.3f\n", page.mPaintedAt);
        std::printf("  the process to the first painted page: %.0f ms since its creation, processor %.0f ms user and"
                    " %.0f ms kernel\n",
                    page.mProcessAtPaint.mSinceCreation, page.mProcessAtPaint.mUser, page.mProcessAtPaint.mKernel);
        CQZ_BenchTimes paints;
        CQZ_BenchTimes none;
        background = page.LayOutTheRest(paints, {}, none);
        int32_t pages = 0;
        const double warm = page.ForegroundLayout(pages, false);
        const double foreground = page.ForegroundLayout(pages, true);
        std::printf("  the rest behind      %8.2f s to %.0f points (the idle routine's 1 s deadline included);"
                    " foreground full layout %.2f s with the styles computed afresh, as after an install"
                    " (%.2f s with those the background computed)\n",
                    background, static_cast<double>(page.LaidOutSize().GetY()), foreground, warm);
        paints.Print("view repaints meanwhile");
    }
    {
        COpenedPage page(path);
        if (!page.OpenToFirstPaint())
            return;
        std::vector<double> at;
        // Spread over the layout, the first after the idle routine's 1 s deadline.
        for (int32_t i = 0; i < kKeystrokes; ++i)
            at.push_back(1.1 + std::max(0.0, background - 1.1) * i / kKeystrokes);
        CQZ_BenchTimes paints;
        CQZ_BenchTimes keystrokes;
        page.LayOutTheRest(paints, at, keystrokes);
        keystrokes.Print("keystrokes meanwhile");
    }
    // After the rest: the process's own time to the first painted page holds no parse of its own.
    TimeReadAndParse(path);
}

} // namespace

// OpenPageBench PAGE...: Windows paths of the pages to open, one after the other.
int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: OpenPageBench PAGE...\n");
        return 2;
    }
    CQP_Application windows;
    if (!QZ_BenchStartApplication(L"OpenPageBench", L"840 1160", windows))
        return 1;
    for (int i = 1; i < argc; ++i) {
        const Clock::time_point start = Clock::now();
        TimePage(argv[i]);
        std::printf("  whole page run %.1f s\n", SecondsSince(start));
        std::fflush(stdout);
    }
    return 0;
}
