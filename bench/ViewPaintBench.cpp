// Times the document view's paint cycle in a real 816 × 1056 window: repaints at three pages, scrolls over every page, and selection redraws; mean, 99th percentile and worst per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSeeded.h"
#include "QP_Windows.h"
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

CQZ_BenchRandom gRandom(20261215, 8);

// Paragraphs of 20 to 120 seeded words; every sixth holds a 120 × 90 picture.
std::wstring SeededPage(int32_t paragraphs)
{
    gRandom.Reset(20261215);
    std::wstring html = L"<html><body style=\"font-family: 'Times New Roman'; font-size: 12pt\">\n";
    for (int32_t i = 0; i < paragraphs; ++i) {
        html += L"<p>";
        const int32_t words = 20 + static_cast<int32_t>(gRandom.Next(101));
        for (int32_t w = 0; w < words; ++w) {
            if (w > 0)
                html += L' ';
            const uint32_t letters = 1 + gRandom.Next(9);
            for (uint32_t l = 0; l < letters; ++l)
                html += static_cast<wchar_t>(L'a' + gRandom.Next(26));
            if (i % 6 == 0 && w == words / 2)
                html += L" <img src=\"picture.png\" width=\"120\" height=\"90\">";
        }
        html += L"</p>\n";
    }
    return html + L"</body></html>\n";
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

// A body of seeded paragraphs laid out in pages for at least `pages` pages.
class CSeededDocument
{
public:
    explicit CSeededDocument(int32_t paragraphs) : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_Parser parser;
        mHTML = SeededPage(paragraphs);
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
    ~CSeededDocument()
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
    int32_t perPage = 0;
    {
        CSeededDocument calibration(kCalibration);
        const int32_t pages = calibration.Layout().GetPageCount();
        perPage = std::max(1, kCalibration / std::max(1, pages));
    }
    for (int32_t pages : {250, 500, 1000}) {
        CSeededDocument document(pages * perPage);
        const std::wstring file = std::wstring(argv[1]) + L"\\seeded-" + std::to_wstring(pages) + L".html";
        WriteText(file, document.mHTML);
        const std::string name = "seeded, " + std::to_string(pages) + " pages";
        TimeView(document.Layout(), name.c_str());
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
    }
    return 0;
}
