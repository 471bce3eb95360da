// Times keystrokes sent as window messages to the real document view of a page opened in its frame: characters, Returns and Backspaces at the first, middle and last page, and one Undo of the typed run; beside Wine's rich edit control given the same text and messages.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "BenchRichEdit.h"
#include "BenchSeeded.h"
#include "BenchTimes.h"
#include "QP_Window_S_EditView.h"
#include "QP_Windows.h"
#include "QZ_ContentRange.h"
#include "QZ_HTMLDocument.h"
#include "QZ_IntArray.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_Operation.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VView.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
// The frame's size that leaves the document view 1024 × 768 (its bars, rulers and status line around it).
constexpr const wchar_t* kFrameSize = L"1053 884";
constexpr int32_t kCharacters = 200;
constexpr int32_t kBlankEvery = 8;
constexpr int32_t kReturns = 50;
constexpr int32_t kBackspaces = 50;
constexpr int32_t kCalibration = 200;
constexpr double kGiveUpSeconds = 900.0;
constexpr int kLabelWidth = 12;

CQZ_BenchRandom gRandom(20261216, 8);

// Paragraphs of 20 to 120 seeded words of one to nine letters.
std::vector<std::wstring> SeededParagraphs(int32_t count)
{
    gRandom.Reset(20261216);
    std::vector<std::wstring> paragraphs;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring text;
        const int32_t words = 20 + static_cast<int32_t>(gRandom.Next(101));
        for (int32_t w = 0; w < words; ++w) {
            if (w > 0)
                text += L' ';
            const uint32_t letters = 1 + gRandom.Next(9);
            for (uint32_t l = 0; l < letters; ++l)
                text += static_cast<wchar_t>(L'a' + gRandom.Next(26));
        }
        paragraphs.push_back(text);
    }
    return paragraphs;
}

bool WritePage(const std::wstring& path, const std::vector<std::wstring>& paragraphs)
{
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    std::fputs("<html><body style=\"font-family: 'Times New Roman'; font-size: 12pt\">\n", file);
    for (const std::wstring& text : paragraphs) {
        std::fputs("<p>", file);
        for (wchar_t c : text)
            std::fputc(static_cast<int>(c), file);
        std::fputs("</p>\n", file);
    }
    std::fputs("</body></html>\n", file);
    std::fclose(file);
    return true;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className)
{
    struct SFound
    {
        const wchar_t* mClass;
        HWND mWindow;
    } found{className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<SFound*>(data);
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (std::wcscmp(name, wanted->mClass) != 0)
                return TRUE;
            wanted->mWindow = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.mWindow;
}

// Waits for each message's effects as the program's loop would run them: the editor's queued events, then
// the view's paint, then the drawing reaching the window.
class CMessageClock
{
public:
    CMessageClock(HWND target, HWND view, CQZ_VThread* thread) : mTarget(target), mView(view), mThread(thread) {}
    double Send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        const Clock::time_point start = Clock::now();
        SendMessageW(mTarget, message, wParam, lParam);
        while (mThread && mThread->GetEventCount() != 0)
            mThread->PumpEvent();
        UpdateWindow(mView);
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    // A key as the keyboard gives it: the key down, then the character the translation makes of it.
    double Key(WPARAM key, wchar_t character)
    {
        return Send(WM_KEYDOWN, key, 1) + Send(WM_CHAR, character, 1);
    }

private:
    HWND mTarget;
    HWND mView;
    CQZ_VThread* mThread;
};

wchar_t TypedCharacter(int32_t i)
{
    return i % kBlankEvery == kBlankEvery - 1 ? L' ' : static_cast<wchar_t>(L'a' + i % 26);
}

struct SPlaceTimes
{
    CQZ_BenchTimes mCharacters;
    CQZ_BenchTimes mReturns;
    CQZ_BenchTimes mBackspaces;
    double mUndo = 0;
    int32_t mUndoSteps = -1; // the peer's are not counted

    void Print(const char* place) const
    {
        if (mUndoSteps >= 0)
            std::printf("  %s: undo steps for the characters %d, one Undo of them %.3f ms\n", place, mUndoSteps, mUndo);
        else
            std::printf("  %s: one Undo of the characters %.3f ms\n", place, mUndo);
        mCharacters.Print("characters", kLabelWidth);
        mReturns.Print("Returns", kLabelWidth);
        mBackspaces.Print("Backspaces", kLabelWidth);
    }
};

// 200 characters, one Undo of their run, 50 Returns and 50 Backspaces at the caret.
template <class TUndo>
void TypeAtCaret(CMessageClock& clock, SPlaceTimes& times, TUndo undo)
{
    for (int32_t i = 0; i < kCharacters; ++i)
        times.mCharacters.Add(clock.Send(WM_CHAR, TypedCharacter(i), 1));
    times.mUndo = undo();
    for (int32_t i = 0; i < kReturns; ++i)
        times.mReturns.Add(clock.Key(VK_RETURN, L'\r'));
    for (int32_t i = 0; i < kBackspaces; ++i)
        times.mBackspaces.Add(clock.Key(VK_BACK, L'\b'));
}

// The paragraphs a caret goes into: on the first page, the middle one and the last one.
std::vector<int32_t> Places(int32_t paragraphs)
{
    return {1, paragraphs / 2, paragraphs - 2};
}

const char* PlaceName(size_t i)
{
    static const char* const kNames[] = {"first page", "middle page", "last page"};
    return kNames[i];
}

// One page opened through the application as a command-line word is, in its real frame on this thread's
// message loop, and laid out in full; closed without a question at the end.
class COpenedPage
{
public:
    ~COpenedPage() { QZ_BenchCloseEditor(mEditor); }

    bool Open(const std::wstring& path)
    {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        const Clock::time_point start = Clock::now();
        CQZ_StringList words;
        words.Add(path.c_str());
        application->Start(words);
        if (application->GetEditorCount() != 1 || application->GetEditorAt(0)->GetKind() != CQZ_VEditor::kDocumentEditor)
            return false;
        mEditor = static_cast<CQZ_VEditor_S_Document*>(application->GetEditorAt(0));
        const CQZ_HTMLDocument* first = mEditor->GetDocument();
        auto waiting = [&] { return std::chrono::duration<double>(Clock::now() - start).count() < kGiveUpSeconds; };
        while ((mEditor->GetDocument() == first || !QZ_BenchLayoutComplete(*mEditor)) && waiting())
            QZ_BenchDrain(1);
        mViewWindow = FindChildOfClass(mEditor->GetWindowHandle(), kQP_EditViewClassName);
        while (mViewWindow && GetUpdateRect(mViewWindow, nullptr, FALSE) && waiting())
            QZ_BenchDrain(1);
        return mViewWindow && View() && PageCount() > 0;
    }

    int32_t PageCount() const
    {
        const CQZ_VPane_S_Body* pane = mEditor ? mEditor->FindBodyPane(0) : nullptr;
        return pane && pane->GetLayout() ? pane->GetLayout()->GetPageCount() : 0;
    }
    CQZ_VView* View() const
    {
        const CQZ_VPane_S_Body* pane = mEditor ? mEditor->FindBodyPane(0) : nullptr;
        CQZ_VLayout* layout = pane ? pane->GetLayout() : nullptr;
        return layout && layout->GetViewCount() > 0 ? layout->GetViewAt(0) : nullptr;
    }
    int32_t UndoCount() { return mEditor->GetUndoChain()->GetUndoCount(); }

    // The caret in the middle of the paragraph's text, shown; the view has the focus. The layouts the edits
    // at the place before left running end first: while one holds the document, keystrokes go unheard.
    // The seconds they took.
    double PlaceCaret(int32_t paragraph, int32_t offset)
    {
        const Clock::time_point start = Clock::now();
        while (!QZ_BenchLayoutComplete(*mEditor) && std::chrono::duration<double>(Clock::now() - start).count() < kGiveUpSeconds)
            QZ_BenchDrain(1);
        const double settled = std::chrono::duration<double>(Clock::now() - start).count();
        CQZ_IntArray caret;
        caret.Append(0);
        caret.Append(paragraph);
        caret.Append(offset);
        SetFocus(mViewWindow);
        CQZ_VView& view = *View();
        view.SetSelection(CQZ_ContentRange::ConstructCollapsed(caret));
        view.ScrollCaretIntoView(false);
        RedrawWindow(mViewWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        QZ_BenchDrain(0);
        return settled;
    }

    CQZ_VEditor_S_Document* mEditor = nullptr;
    HWND mViewWindow = nullptr;

};

// The medians of one view at each place.
struct SViewMedians
{
    std::vector<double> mCharacters;
    std::vector<double> mReturns;
    std::vector<double> mBackspaces;
};

// The medians at the largest size over those at the smallest, per kind of keystroke and place.
void PrintRatios(const SViewMedians& small, const SViewMedians& large, int32_t smallPages, int32_t largePages,
                 const char* view)
{
    auto print = [&](const char* what, const std::vector<double>& over, const std::vector<double>& under) {
        std::printf("  %-*s", kLabelWidth, what);
        for (size_t i = 0; i < over.size() && i < under.size(); ++i)
            std::printf("  %s %.2f", PlaceName(i), under[i] > 0 ? over[i] / under[i] : 0.0);
        std::printf("\n");
    };
    std::printf("medians at %d pages over %d pages, %s:\n", largePages, smallPages, view);
    print("characters", large.mCharacters, small.mCharacters);
    print("Returns", large.mReturns, small.mReturns);
    print("Backspaces", large.mBackspaces, small.mBackspaces);
}

SViewMedians TimeView(const std::wstring& path, const std::vector<std::wstring>& paragraphs, const char* name)
{
    SViewMedians medians;
    COpenedPage page;
    if (!page.Open(path)) {
        std::printf("%s: not opened, or no view window or page\n", name);
        return medians;
    }
    RECT client = {};
    GetClientRect(page.mViewWindow, &client);
    std::printf("%s: %d pages, view %ld x %ld\n", name, page.PageCount(), client.right, client.bottom);
    CMessageClock clock(page.mViewWindow, page.mViewWindow, &page.mEditor->GetThread());
    const std::vector<int32_t> places = Places(static_cast<int32_t>(paragraphs.size()));
    for (size_t i = 0; i < places.size(); ++i) {
        const int32_t paragraph = places[i];
        const double settled = page.PlaceCaret(paragraph, static_cast<int32_t>(paragraphs[paragraph].size() / 2));
        if (i > 0)
            std::printf("  (the layouts after the edits at the %s took %.2f s to end)\n", PlaceName(i - 1), settled);
        SPlaceTimes times;
        page.mEditor->GetUndoChain()->Clear();
        TypeAtCaret(clock, times, [&] {
            times.mUndoSteps = page.UndoCount();
            CMessageClock frame(page.mEditor->GetWindowHandle(), page.mViewWindow, &page.mEditor->GetThread());
            return frame.Send(WM_COMMAND, QZ_MENU_EDIT_UNDO, 0);
        });
        times.Print(PlaceName(i));
        medians.mCharacters.push_back(times.mCharacters.Median());
        medians.mReturns.push_back(times.mReturns.Median());
        medians.mBackspaces.push_back(times.mBackspaces.Median());
    }
    return medians;
}

// The peer: the rich edit control in a window of the same size, the same text and messages at the same places.
void TimePeer(const std::vector<std::wstring>& paragraphs, const char* name)
{
    std::wstring text;
    std::vector<LONG> starts;
    for (const std::wstring& paragraph : paragraphs) {
        starts.push_back(static_cast<LONG>(text.size()));
        text += paragraph + L"\r";
    }
    HWND edit = QZ_BenchOpenRichEdit(text, kWidth, kHeight, name);
    if (!edit)
        return;
    SetFocus(edit);
    std::printf("peer %s (RICHEDIT50W, %d characters):\n", name, GetWindowTextLengthW(edit));
    CMessageClock clock(edit, edit, nullptr);
    const std::vector<int32_t> places = Places(static_cast<int32_t>(paragraphs.size()));
    for (size_t i = 0; i < places.size(); ++i) {
        const LONG at = starts[places[i]] + static_cast<LONG>(paragraphs[places[i]].size() / 2);
        SendMessageW(edit, EM_SETSEL, at, at);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        UpdateWindow(edit);
        SPlaceTimes times;
        TypeAtCaret(clock, times, [&] { return clock.Send(EM_UNDO, 0, 0); });
        times.Print(PlaceName(i));
    }
    std::printf("  (%d characters at the end)\n", GetWindowTextLengthW(edit));
    DestroyWindow(edit);
}

int32_t PagesOf(const std::wstring& folder, int32_t paragraphs)
{
    const std::wstring path = folder + L"\\calibration.html";
    if (!WritePage(path, SeededParagraphs(paragraphs)))
        return 0;
    COpenedPage page;
    return page.Open(path) ? page.PageCount() : 0;
}


} // namespace

// KeystrokeBench FOLDER [paged|flat] [nopeer] [PAGES ...]: the seeded pages are written into FOLDER; "paged" or
// "flat" times that view only; "nopeer" leaves the peer out (repeated runs of one change: the peer's 10,000 pages
// take most of a run); numbers are the sizes in pages' text (250, 500 and 1,000 without them).
int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: KeystrokeBench FOLDER [paged|flat] [nopeer] [PAGES ...]\n");
        return 2;
    }
    CQP_Application windows;
    if (!QZ_BenchStartApplication(L"KeystrokeBench", kFrameSize, windows))
        return 1;
    const std::wstring folder = argv[1];
    std::wstring only;
    std::vector<int32_t> sizes;
    bool peerTimed = false;
    for (int i = 2; i < argc; ++i) {
        const int32_t pages = _wtoi(argv[i]);
        if (pages > 0)
            sizes.push_back(pages);
        else if (std::wstring(argv[i]) == L"nopeer")
            peerTimed = true;
        else
            only = argv[i];
    }
    if (sizes.empty())
        sizes = {250, 500, 1000};
    QZ_SetBoolSetting(kQZ_KeyPageLayout, true);
    const int32_t perPage = std::max(1, kCalibration / std::max(1, PagesOf(folder, kCalibration)));
    for (const bool paged : {true, false}) {
        if (!only.empty() && only != (paged ? L"paged" : L"flat"))
            continue;
        QZ_SetBoolSetting(kQZ_KeyPageLayout, paged);
        std::vector<SViewMedians> medians;
        for (int32_t pages : sizes) {
            const std::vector<std::wstring> paragraphs = SeededParagraphs(pages * perPage);
            const std::wstring path = folder + L"\\seeded-" + std::to_wstring(pages) + L".html";
            WritePage(path, paragraphs);
            const std::string name = "seeded, " + std::to_string(pages) + " pages' text, " +
                                     (paged ? "page layout" : "no page layout");
            medians.push_back(TimeView(path, paragraphs, name.c_str()));
            if (!peerTimed)
                TimePeer(paragraphs, ("seeded, " + std::to_string(pages) + " pages' text").c_str());
            std::fflush(stdout);
        }
        peerTimed = true;
        PrintRatios(medians.front(), medians.back(), sizes.front(), sizes.back(), paged ? "page layout" : "no page layout");
    }
    return 0;
}
