// Times the document view's paint cycle in a real 816 × 1056 window: repaints at three pages, scrolls over every page (and the heap in use after them), and selection redraws; then the program's own windows: line and page steps, the scroll bar's repaint after them and an uncovered repaint, beside a bare window's line step; mean, 99th percentile and worst per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchCensus.h"
#include "BenchSeeded.h"
#include "QP_Windows.h"
#include "QP_WindowClasses.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPagedFile.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"
#include "TestViewWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWidth = 816;
constexpr int32_t kHeight = 1056;
constexpr int32_t kRepaints = 200;
constexpr int32_t kSelections = 200;
constexpr int32_t kLongestSelection = 40;
constexpr int32_t kStep = 40;
constexpr int32_t kMaxPages = 1000;
constexpr int32_t kCalibration = 200;
constexpr int32_t kLineSteps = 200;
constexpr int32_t kPageSteps = 50;
constexpr int32_t kUncovers = 200;

CQZ_BenchRandom gRandom(20261215, 8);

// Paragraphs of 20 to 120 seeded words; every sixth holds a 120 × 90 picture.
std::wstring SeededPage(int32_t paragraphs)
{
    return QZ_BenchSeededPage(gRandom, 20261215, paragraphs, L"", true);
}

class CFrameTimes
{
public:
    void Add(double milliseconds) { mTimes.push_back(milliseconds); }
    void Print(const char* what) const
    {
        if (mTimes.empty())
            return;
        std::vector<double> sorted(mTimes);
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double t : sorted)
            sum += t;
        const size_t p99 = std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99));
        const size_t over16 = static_cast<size_t>(std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > 16.0; }));
        std::printf("  %-34s %6zu frames: mean %7.3f ms, 99th %7.3f ms, worst %7.3f ms, above 16 ms %.1f%%\n", what,
                    sorted.size(), sum / static_cast<double>(sorted.size()), sorted[p99], sorted.back(),
                    100.0 * static_cast<double>(over16) / static_cast<double>(sorted.size()));
    }

private:
    std::vector<double> mTimes;
};

// A view in a top-level window's child, attached to a laid-out controller.
class CShownLayout
{
public:
    CShownLayout() : mTop(nullptr) {}
    ~CShownLayout()
    {
        mView.reset();
        mWindow.reset();
        if (mTop)
            DestroyWindow(mTop);
    }
    bool Show(CQZ_VLayout& layout)
    {
        mTop = CreateWindowExW(0, L"STATIC", L"ViewPaintBench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        mWindow.reset(new CQZ_TestViewWindow);
        if (!mTop || !mWindow->CreateChild(mTop, kWidth, kHeight))
            return false;
        mView.reset(new CQZ_VView);
        mWindow->AttachView(mView.get(), &layout);
        mLayout = &layout;
        return true;
    }
    // The scroll that shows the page's top at the window's top.
    float PageTop(int32_t page) const
    {
        return mLayout->GetPage(page)->GetRect().GetY() * mWindow->GetMapping().mFactor;
    }
    double Frame(float scroll)
    {
        mWindow->SetScroll(0, scroll);
        const Clock::time_point start = Clock::now();
        mWindow->Paint(true);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }

    HWND mTop;
    std::unique_ptr<CQZ_TestViewWindow> mWindow;
    std::unique_ptr<CQZ_VView> mView;
    CQZ_VLayout* mLayout = nullptr;
};

// The first point down the page, 100 pixels in, whose text frame holds more than the longest selection
// after it: a selection running past its paragraph's end (an empty line of a PRE, say) is not one a
// reader can make.
bool FindTextToSelect(CQZ_VLayout& layout, CQZ_VFrame& page, CQZ_VView& view, CQZ_IntArray& anchor)
{
    const CQZ_Rect& bounds = page.GetRect();
    CQZ_DocumentContext context(view.GetThread(), view.GetUIDelegate());
    for (float y = 100.0f; y < bounds.GetHeight() - 100.0f; y += 6.0f) {
        CQZ_VFrameContext_S_Pick pick(&context);
        pick.mPickPoint = CQZ_Point(bounds.GetX() + 100.0f, bounds.GetY() + y);
        if (layout.HitTest(pick) == 0 || pick.mResultPath.GetSize() < 2)
            continue;
        const CQZ_IntArray& at = pick.mResultPath;
        const CQZ_IntArray& end = pick.mTextEndPath;
        if (end.GetSize() != at.GetSize() || end.GetLast() - at.GetLast() <= kLongestSelection)
            continue;
        bool sameParagraph = true;
        for (int32_t i = 0; i + 1 < at.GetSize(); ++i)
            sameParagraph = sameParagraph && at[i] == end[i];
        if (sameParagraph) {
            anchor = at;
            return true;
        }
    }
    return false;
}

void TimeView(CQZ_VLayout& layout, const char* name)
{
    CShownLayout shown;
    if (!shown.Show(layout)) {
        std::printf("%s: no window\n", name);
        return;
    }
    const int32_t pages = std::min(layout.GetPageCount(), kMaxPages);
    std::printf("%s: %d pages shown of %d\n", name, pages, layout.GetPageCount());
    if (pages == 0)
        return;
    shown.Frame(0);
    const double heapBefore = CQZ_BenchCensus::HeapBytesInUse();
    for (int32_t page : {0, pages / 2, pages - 1}) {
        CFrameTimes times;
        const float top = shown.PageTop(page);
        for (int32_t i = 0; i < kRepaints; ++i)
            times.Add(shown.Frame(top));
        const std::string what = "repaint at page " + std::to_string(page + 1);
        times.Print(what.c_str());
    }
    const float last = shown.PageTop(pages - 1);
    for (int32_t step : {kStep, kHeight}) {
        CFrameTimes times;
        for (float y = 0; y <= last; y += static_cast<float>(step))
            times.Add(shown.Frame(y));
        times.Print(step == kStep ? "scroll in 40-pixel steps" : "scroll in screenfuls");
    }
    // Pages that left the view pack their text again: scrolling over all of them should leave the
    // heap about where the first paint left it.
    std::printf("  heap in use: %.1f MB at the first page, %.1f MB after scrolling over every page\n",
                heapBefore / 1048576.0, CQZ_BenchCensus::HeapBytesInUse() / 1048576.0);
    // Selections of one to forty characters inside one paragraph's text near the middle page's top.
    const float middle = shown.PageTop(pages / 2);
    shown.Frame(middle);
    CQZ_VView& view = *shown.mView;
    view.SetFocus();
    CFrameTimes selections;
    CQZ_IntArray anchor;
    if (FindTextToSelect(layout, *layout.GetPage(pages / 2), view, anchor)) {
        for (int32_t i = 0; i < kSelections; ++i) {
            CQZ_IntArray focus = anchor;
            focus[focus.GetSize() - 1] += 1 + (i % kLongestSelection);
            const Clock::time_point start = Clock::now();
            view.SetSelectionPaths(anchor, focus);
            view.RedrawSelectionHighlight();
            GdiFlush();
            selections.Add(QZ_BenchMillisecondsSince(start));
        }
    } else {
        std::printf("  no text to select near page %d's top\n", pages / 2 + 1);
    }
    selections.Print("selection redrawn");
}

// The Body pane's text frame in a top-level window, its one view's client area 816 × 1056 pixels.
class CFramedLayout
{
public:
    ~CFramedLayout()
    {
        mFrame.reset();
        if (mTop)
            DestroyWindow(mTop);
    }
    bool Show(CQZ_VPane_S_Body* pane)
    {
        mTop = CreateWindowExW(0, L"STATIC", L"ViewPaintBench frame", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        mFrame.reset(new CQP_Window_S_EditFrame_S_Text(pane));
        if (!mTop || !mFrame->Create(mTop) || !View())
            return false;
        // Grown by what the bars and the frame take, so that the view itself is the page's size.
        RECT client = {};
        GetClientRect(View()->GetWindow(), &client);
        const int32_t width = 2 * kWidth - client.right;
        const int32_t height = 2 * kHeight - client.bottom;
        MoveWindow(mTop, 0, 0, width, height, TRUE);
        MoveWindow(mFrame->GetWindow(), 0, 0, width, height, TRUE);
        UpdateWindow(mTop);
        return true;
    }
    CQP_Window_S_EditView_S_Document* View() const { return mFrame->GetView(0); }
    HWND Bar() const { return mFrame->GetViewScrollBar(0); }
    // Placed without timing: the view's top at the scroll position.
    void ScrollTo(int32_t y)
    {
        mFrame->OnVScroll(Bar(), SB_THUMBPOSITION, y);
        UpdateWindow(View()->GetWindow());
    }
    // From the message to the end of GdiFlush.
    double Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const Clock::time_point start = Clock::now();
        SendMessageW(window, message, wParam, lParam);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    // A full repaint: with nothing marked dirty the view draws the whole visible area into the back buffer.
    double FullPaint()
    {
        const Clock::time_point start = Clock::now();
        View()->Refresh();
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    // The scroll bar shows a step's position with the next paint, outside the step.
    double BarPaint()
    {
        const Clock::time_point start = Clock::now();
        UpdateWindow(Bar());
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    // Uncovered: the window is invalid but the document is not, so the paint copies from the back buffer.
    double Uncover()
    {
        const Clock::time_point start = Clock::now();
        InvalidateRect(View()->GetWindow(), nullptr, FALSE);
        UpdateWindow(View()->GetWindow());
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }

    HWND mTop = nullptr;
    std::unique_ptr<CQP_Window_S_EditFrame_S_Text> mFrame;
};

// The steps start at the page's top, or early enough that every step moves.
int32_t StepStart(CFramedLayout& framed, int32_t pageTop, int32_t length)
{
    return std::max(0, std::min(pageTop, framed.View()->GetMaxScrollY() - length));
}

void TimeWindows(CQZ_VLayout& layout, const char* name)
{
    auto* pane = static_cast<CQZ_VPane_S_Body*>(layout.GetOwnerPane());
    CFramedLayout framed;
    const Clock::time_point start = Clock::now();
    if (!pane || !framed.Show(pane) || !framed.View()->GetView()) {
        std::printf("%s, windows: no window\n", name);
        return;
    }
    CFrameTimes first;
    first.Add(QZ_BenchMillisecondsSince(start));
    first.Print("windows: made and first painted");
    const int32_t pages = std::min(layout.GetPageCount(), kMaxPages);
    const float zoom = framed.View()->GetZoomY();
    CFrameTimes full;
    for (int32_t i = 0; i < kUncovers; ++i)
        full.Add(framed.FullPaint());
    full.Print("windows: full paint");
    CFrameTimes bars;
    for (int32_t page : {0, pages / 2, pages - 1}) {
        const int32_t top = static_cast<int32_t>(layout.GetPage(page)->GetRect().GetY() * zoom + 0.5f);
        const std::string at = " from page " + std::to_string(page + 1);
        CFrameTimes lines;
        framed.ScrollTo(StepStart(framed, top, kLineSteps * CQP_Window_S_EditFrame::kLineStep));
        framed.BarPaint();
        for (int32_t i = 0; i < kLineSteps; ++i) {
            lines.Add(framed.Send(framed.mFrame->GetWindow(), WM_VSCROLL, SB_LINEDOWN,
                                  reinterpret_cast<LPARAM>(framed.Bar())));
            bars.Add(framed.BarPaint());
        }
        lines.Print(("windows: line down" + at).c_str());
        CFrameTimes screens;
        framed.ScrollTo(StepStart(framed, top, kPageSteps * kHeight));
        framed.BarPaint();
        for (int32_t i = 0; i < kPageSteps; ++i) {
            screens.Add(framed.Send(framed.View()->GetWindow(), WM_COMMAND, CQP_Window_S_EditView::kPageDownCommand, 0));
            bars.Add(framed.BarPaint());
        }
        screens.Print(("windows: page down" + at).c_str());
    }
    bars.Print("windows: scroll bar after a step");
    // The program's usual state: the view has the focus and shows its caret, at the document's top.
    SetFocus(framed.View()->GetWindow());
    framed.ScrollTo(0);
    CFrameTimes focused;
    for (int32_t i = 0; i < kLineSteps; ++i) {
        focused.Add(framed.Send(framed.mFrame->GetWindow(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(framed.Bar())));
        framed.BarPaint();
    }
    focused.Print("windows: line down, focused, from 0");
    CFrameTimes uncovered;
    for (int32_t i = 0; i < kUncovers; ++i)
        uncovered.Add(framed.Uncover());
    uncovered.Print("windows: uncovered");
}

// The platform's share of a step, without the program: a bare 816 × 1056 window with a back buffer of its own,
// stepped the way the text frame steps its view (ScrollWindow, the buffer shifted by BitBlt, UpdateWindow, and
// in WM_PAINT the exposed strip filled in the buffer and copied out), beside a repaint that fills the whole
// buffer and copies it. What remains of a line step above this floor is the program's.
class CBareWindow
{
public:
    CBareWindow()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Handle;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ViewPaintBenchBare";
        RegisterClassW(&windowClass);
        mWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        HDC window = GetDC(mWindow);
        mBuffer = CreateCompatibleBitmap(window, kWidth, kHeight);
        mMemory = CreateCompatibleDC(window);
        ReleaseDC(mWindow, window);
        SelectObject(mMemory, mBuffer);
        FullPaint();
    }
    ~CBareWindow()
    {
        DestroyWindow(mWindow);
        DeleteDC(mMemory);
        DeleteObject(mBuffer);
    }
    bool IsMade() const { return mWindow && mBuffer && mMemory; }
    double LineStep()
    {
        const Clock::time_point start = Clock::now();
        const RECT client = {0, 0, kWidth, kHeight};
        ScrollWindow(mWindow, 0, -kLineStep, &client, &client);
        BitBlt(mMemory, 0, 0, kWidth, kHeight - kLineStep, mMemory, 0, kLineStep, SRCCOPY);
        UpdateWindow(mWindow);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    // The same step without ScrollWindow: the buffer shifted, the strip filled, the whole buffer copied out.
    double LineStepByCopy()
    {
        const Clock::time_point start = Clock::now();
        BitBlt(mMemory, 0, 0, kWidth, kHeight - kLineStep, mMemory, 0, kLineStep, SRCCOPY);
        Fill(RECT{0, kHeight - kLineStep, kWidth, kHeight});
        HDC window = GetDC(mWindow);
        BitBlt(window, 0, 0, kWidth, kHeight, mMemory, 0, 0, SRCCOPY);
        ReleaseDC(mWindow, window);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    double FullPaint()
    {
        const Clock::time_point start = Clock::now();
        const RECT client = {0, 0, kWidth, kHeight};
        Fill(client);
        HDC window = GetDC(mWindow);
        BitBlt(window, 0, 0, kWidth, kHeight, mMemory, 0, 0, SRCCOPY);
        ReleaseDC(mWindow, window);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }

private:
    static constexpr int32_t kLineStep = CQP_Window_S_EditFrame::kLineStep;
    static LRESULT CALLBACK Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<CBareWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message != WM_PAINT || !self)
            return DefWindowProcW(window, message, wParam, lParam);
        PAINTSTRUCT paint = {};
        HDC dc = BeginPaint(window, &paint);
        self->Fill(paint.rcPaint);
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, self->mMemory, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    void Fill(const RECT& rect)
    {
        HBRUSH brush = CreateSolidBrush(RGB(mShade, 255 - mShade, 128));
        FillRect(mMemory, &rect, brush);
        DeleteObject(brush);
        mShade = static_cast<uint8_t>(mShade + 7);
    }

    HWND mWindow = nullptr;
    HBITMAP mBuffer = nullptr;
    HDC mMemory = nullptr;
    uint8_t mShade = 0;
};

void TimeBareWindow()
{
    CBareWindow bare;
    if (!bare.IsMade()) {
        std::printf("bare window: no window\n");
        return;
    }
    std::printf("bare window (the platform's calls alone):\n");
    CFrameTimes full;
    for (int32_t i = 0; i < kUncovers; ++i)
        full.Add(bare.FullPaint());
    full.Print("bare: fill and copy the whole");
    CFrameTimes lines;
    for (int32_t i = 0; i < kLineSteps; ++i)
        lines.Add(bare.LineStep());
    lines.Print("bare: line step");
    CFrameTimes copies;
    for (int32_t i = 0; i < kLineSteps; ++i)
        copies.Add(bare.LineStepByCopy());
    copies.Print("bare: line step by one whole copy");
}

// A page parsed into the editor's own document and laid out in pages.
class CLaidOutDocument
{
public:
    explicit CLaidOutDocument(std::wstring html)
        : mHTML(std::move(html)), mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(mHTML.c_str(), mDocument);
        mEditor.SetDocument(&mDocument);
        mContext.SetDocument(&mDocument);
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mPane = new CQZ_VPane_S_Body(&mEditor, mDocument.GetContentAt(0), nullptr);
        mEditor.AddPane(mPane);
        mPane->GetLayout()->SetViewSize(CQZ_Point(612, 792));
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&mContext);
        CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
        mPane->GetLayout()->Update(update);
    }
    ~CLaidOutDocument()
    {
        mEditor.DeleteAllPanes();
        mEditor.SetDocument(nullptr);
    }
    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }

    std::wstring mHTML;
    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_VPane_S_Body* mPane = nullptr;
};

std::wstring ReadUTF8(const std::wstring& path)
{
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[65536];
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, read);
        std::fclose(file);
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], length);
    return text;
}

bool WriteText(const std::wstring& path, const std::wstring& text)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    for (wchar_t c : text)
        std::fputc(static_cast<int>(c & 0x7F), file);
    std::fclose(file);
    return true;
}

} // namespace

// ViewPaintBench FOLDER [ALLHTML]: the seeded documents are also written into FOLDER for the peer.
int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ViewPaintBench FOLDER [FILE]\n");
        return 2;
    }
    QP_RegisterWindowClasses();
    int32_t perPage = 0;
    {
        CLaidOutDocument calibration(SeededPage(kCalibration));
        const int32_t pages = calibration.Layout().GetPageCount();
        perPage = std::max(1, kCalibration / std::max(1, pages));
    }
    TimeBareWindow();
    for (int32_t pages : {250, 500, 1000}) {
        CLaidOutDocument document(SeededPage(pages * perPage));
        const std::wstring file = std::wstring(argv[1]) + L"\\seeded-" + std::to_wstring(pages) + L".html";
        WriteText(file, document.mHTML);
        const std::string name = "seeded, " + std::to_string(pages) + " pages";
        TimeView(document.Layout(), name.c_str());
        TimeWindows(document.Layout(), name.c_str());
    }
    if (argc > 2) {
        CQZ_VPagedFile paged;
        if (!paged.Read(argv[2])) {
            std::printf("all.html: cannot read\n");
            return 1;
        }
        paged.Parse();
        paged.Style();
        paged.Paginate();
        if (CQZ_VLayout* layout = paged.GetLayout(0))
            TimeView(*layout, "all.html");
        // The windows need an editor that holds its document, which the paged file's does not: the same text
        // parsed here, its linked sheets and pictures not fetched, as the paged file does not fetch them either.
        CLaidOutDocument document(ReadUTF8(argv[2]));
        TimeWindows(document.Layout(), "all.html");
    }
    return 0;
}
