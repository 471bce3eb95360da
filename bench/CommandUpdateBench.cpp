// Times the command-state passes of a real document frame over seeded documents of 250, 500 and 1,000 pages: each menu of the bar opening (after a keystroke and again), 20005 over the whole bar, and the default toolbars' update after a key release; median, 95th percentile and worst, beside the platform's own WM_INITMENUPOPUP of the same menus.
//
// The caret stands in the middle of the document. A keystroke (WM_CHAR to the view window) leaves the view's
// selection contexts stale, so the first opening after it pays for their query.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "BenchSeeded.h"
#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QP_Windows.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_IntArray.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_StringList.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VMenu.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_VToolbarSpecification.h"
#include "QZ_VToolbarSpecificationManager.h"
#include "QZ_VView_S_Editor.h"

#include <commctrl.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kRounds = 40;
constexpr int32_t kCalibration = 200;
constexpr double kMenuGoalMs = 16.0;
constexpr double kToolbarGoalMs = 4.0;

CQZ_BenchRandom gRandom(20261216, 8);

// Paragraphs of 20 to 120 seeded words.
std::wstring SeededPage(int32_t paragraphs)
{
    return QZ_BenchSeededPage(gRandom, 20261216, paragraphs);
}

std::string Narrow(const CQZ_String& text)
{
    std::string out;
    for (const wchar_t* c = text.GetText(); *c; ++c)
        out += *c < 128 ? static_cast<char>(*c) : '?';
    return out;
}

struct SFigures
{
    double mMedian = 0;
    double mP95 = 0;
    double mWorst = 0;
};

SFigures Summarise(std::vector<double> times)
{
    SFigures figures;
    if (times.empty())
        return figures;
    std::sort(times.begin(), times.end());
    figures.mMedian = times[times.size() / 2];
    figures.mP95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    figures.mWorst = times.back();
    return figures;
}

void Print(const char* what, const SFigures& figures)
{
    std::printf("  %-40s median %8.3f ms  p95 %8.3f ms  worst %8.3f ms\n", what, figures.mMedian, figures.mP95,
                figures.mWorst);
}

template <typename Step>
SFigures Time(Step step, void (*before)(void*), void* context)
{
    std::vector<double> times;
    for (int32_t i = 0; i < kRounds; ++i) {
        if (before)
            before(context);
        const Clock::time_point start = Clock::now();
        step();
        times.push_back(QZ_BenchMillisecondsSince(start));
    }
    return Summarise(times);
}

// The commands (with their arguments) of both default toolbar sets, each once.
std::vector<std::pair<int32_t, CQZ_String>> DefaultToolbarCommands()
{
    std::vector<std::pair<int32_t, CQZ_String>> commands;
    for (const bool readOnly : {false, true}) {
        CQZ_VToolbarSpecificationManager store;
        QP_WriteDefaultToolbars(store, readOnly);
        CQZ_StringList names;
        store.GetToolbarNames(names);
        for (int32_t n = 0; n < names.GetSize(); ++n) {
            CQZ_VToolbarSpecification specification(names.GetText(n));
            if (!store.Read(specification))
                continue;
            for (int32_t c = 0; c < specification.GetControlCount(); ++c) {
                const CQZ_VToolbarButtonSpecification* control = specification.GetControl(c);
                const std::pair<int32_t, CQZ_String> command(control->GetCommandID(), control->GetArgument());
                const bool seen = std::any_of(commands.begin(), commands.end(), [&](const auto& other) {
                    return other.first == command.first && std::wcscmp(other.second.GetText(), command.second.GetText()) == 0;
                });
                if (command.first > 0 && !seen)
                    commands.push_back(command);
            }
        }
    }
    return commands;
}

// A seeded document in an editor with its real document frame, menu bar and Body pane.
class CSeededFrame
{
public:
    explicit CSeededFrame(int32_t paragraphs) : mEditor(&mDelegate)
    {
        CQZ_Parser parser;
        const std::wstring html = SeededPage(paragraphs);
        parser.ParseText(html.c_str(), mDocument);
        mEditor.SetDocument(&mDocument);
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mEditor.CreateWindowManager();
        // A pane made before the frame has no window: the one shown is made in the frame.
        mEditor.DeleteAllPanes();
        mEditor.ShowBodyPane(0, true, false);
        Settle();
        CQZ_VPane_S_Body* pane = mEditor.FindBodyPane(0);
        if (pane && pane->GetLayout())
            LayOut(*pane->GetLayout());
        mViewWindow = pane && pane->GetWindow() ? pane->GetWindow()->GetView(0) : nullptr;
        if (!mViewWindow)
            return;
        UpdateWindow(mViewWindow->GetWindow());
        SetFocus(mViewWindow->GetWindow());
        if (CQZ_VView_S_Editor* view = mViewWindow->GetView()) {
            CQZ_IntArray caret;
            caret.Append(0);
            caret.Append(paragraphs / 2);
            caret.Append(3);
            view->SetSelection(CQZ_ContentRange::ConstructCollapsed(caret));
        }
    }
    ~CSeededFrame()
    {
        mEditor.DeleteAllPanes();
        mEditor.DestroyWindowManager();
        CQZ_VApplication::GetApplication()->DeletePendingObjects();
        mEditor.SetDocument(nullptr);
    }
    // The editor's queued work, layouts on workers included, run to its end.
    void Settle()
    {
        for (int32_t i = 0; i < 500; ++i) {
            mEditor.GetThread().WaitForChildThreads();
            if (mEditor.GetThread().GetEventCount() == 0)
                break;
            mEditor.GetThread().PumpEvent();
        }
    }
    // The whole document paginated now, on this thread, as the view shows it.
    void LayOut(CQZ_VLayout& layout)
    {
        CQZ_DocumentContext context(&mEditor.GetThread(), &mDelegate);
        context.SetDocument(&mDocument);
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&context);
        CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
        layout.Update(update);
    }
    bool IsOpen() const { return mViewWindow && mViewWindow->GetView(); }
    int32_t GetPageCount() { return mEditor.FindBodyPane(0)->GetLayout()->GetPageCount(); }
    HWND Frame()
    {
        auto* manager = static_cast<CQP_WindowManager*>(mEditor.GetWindowManager());
        return manager->GetDocumentFrame()->GetWindow();
    }
    CQP_Window_S_Frame_S_Document& FrameObject()
    {
        return *static_cast<CQP_WindowManager*>(mEditor.GetWindowManager())->GetDocumentFrame();
    }
    static void Keystroke(void* context)
    {
        auto* frame = static_cast<CSeededFrame*>(context);
        SendMessageW(frame->mViewWindow->GetWindow(), WM_CHAR, L'x', 1);
        frame->Settle();
    }

    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQP_Window_S_EditView_S_Document* mViewWindow = nullptr;
};

// A plain window whose procedure is the default one: the platform's own answer to a menu's opening.
HWND MakePeerWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"CommandUpdateBench peer";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A native popup with as many items as the menu, in fixed states.
HMENU MakePeerMenu(const CQZ_VMenu& menu)
{
    HMENU native = CreatePopupMenu();
    for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
        const CQZ_VMenuItem* item = menu.GetItemAt(i);
        const UINT flags = item->IsSeparator() ? MF_SEPARATOR : MF_STRING | (i % 3 == 0 ? MF_GRAYED : 0);
        AppendMenuW(native, flags, static_cast<UINT_PTR>(item->GetItemID() & 0xFFFF), item->GetLabel().GetText());
    }
    return native;
}

struct SSizeFigures
{
    double mWorstMenu = 0;
    double mBarRefresh = 0;
    double mToolbars = 0;
};

SSizeFigures TimeFrame(CSeededFrame& frame, const std::vector<std::pair<int32_t, CQZ_String>>& toolbarCommands,
                       HWND peer)
{
    SSizeFigures summary;
    HWND window = frame.Frame();
    CQZ_VMenu& bar = frame.mEditor.GetMenuBar();
    std::printf(" (1) each menu of the bar opening (WM_INITMENUPOPUP), after a keystroke and again; the peer's own\n");
    for (int32_t i = 0; i < bar.GetItemCount(); ++i) {
        CQZ_VMenu* menu = bar.GetItemAt(i)->GetSubmenu();
        if (!menu)
            continue;
        const WPARAM native = reinterpret_cast<WPARAM>(menu->GetNativeMenu());
        const auto open = [&] { SendMessageW(window, WM_INITMENUPOPUP, native, i); };
        const SFigures stale = Time(open, CSeededFrame::Keystroke, &frame);
        const SFigures fresh = Time(open, nullptr, nullptr);
        HMENU peerMenu = MakePeerMenu(*menu);
        const SFigures platform = Time([&] { SendMessageW(peer, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(peerMenu), 0); },
                                       nullptr, nullptr);
        DestroyMenu(peerMenu);
        const std::string label = Narrow(CQZ_VMenuItem::StripMnemonics(bar.GetItemAt(i)->GetLabel()));
        Print((label + " (" + std::to_string(menu->GetItemCount()) + " items), stale").c_str(), stale);
        Print((label + ", fresh").c_str(), fresh);
        Print((label + ", peer").c_str(), platform);
        summary.mWorstMenu = std::max(summary.mWorstMenu, std::max(stale.mMedian, fresh.mMedian));
    }
    std::printf(" (2) 20005 over the whole bar, after a keystroke\n");
    const SFigures refresh =
        Time([&] { SendMessageW(window, QP_MSG_UPDATE_MENUS, 0, 0); }, CSeededFrame::Keystroke, &frame);
    Print("20005", refresh);
    summary.mBarRefresh = refresh.mMedian;
    std::printf(" (3) the default toolbars' %d commands, reason 2, after a keystroke, in one update pass\n",
                static_cast<int>(toolbarCommands.size()));
    CQP_Window_S_Frame_S_Document& frameObject = frame.FrameObject();
    const SFigures toolbars = Time(
        [&] {
            CQP_Window_S_Frame::CUpdatePass pass(frameObject);
            for (const auto& command : toolbarCommands) {
                CQZ_VCommandRecord record(CQZ_VCommandRecord::kKeyReleased);
                record.mCommandID = command.first;
                record.mLabel = command.second;
                frameObject.UpdateCommand(record);
            }
        },
        CSeededFrame::Keystroke, &frame);
    Print("toolbar update pass", toolbars);
    summary.mToolbars = toolbars.mMedian;
    return summary;
}

} // namespace

int wmain()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The wide path of the API shim, as the program takes on every Windows it runs on.
    QP_SelectAPIForPlatform();
    InitCommonControls();
    QP_RegisterWindowClasses();
    CQZ_VApplication::Start();
    HWND peer = MakePeerWindow();
    const std::vector<std::pair<int32_t, CQZ_String>> toolbarCommands = DefaultToolbarCommands();
    int32_t perPage = 0;
    {
        CSeededFrame calibration(kCalibration);
        if (!calibration.IsOpen()) {
            CQZ_VPane_S_Body* pane = calibration.mEditor.FindBodyPane(0);
            std::fprintf(stderr, "CommandUpdateBench: the frame did not open (manager %d, pane %d, its window %d, view window %d)\n",
                         calibration.mEditor.GetWindowManager() != nullptr, pane != nullptr,
                         pane && pane->GetWindow(), calibration.mViewWindow != nullptr);
            return 1;
        }
        perPage = std::max(1, kCalibration / std::max(1, calibration.GetPageCount()));
    }
    std::vector<SSizeFigures> sizes;
    for (const int32_t pages : {250, 500, 1000}) {
        CSeededFrame frame(pages * perPage);
        std::printf("seeded, %d pages asked, %d laid out\n", pages, frame.GetPageCount());
        sizes.push_back(TimeFrame(frame, toolbarCommands, peer));
    }
    const SSizeFigures& small = sizes.front();
    const SSizeFigures& large = sizes.back();
    std::printf("goals: toolbar pass %.3f ms at 1,000 pages (goal %.0f), slowest menu median %.3f ms (goal %.0f)\n",
                large.mToolbars, kToolbarGoalMs, large.mWorstMenu, kMenuGoalMs);
    std::printf("       1,000 / 250 pages: menus x%.2f, 20005 x%.2f, toolbars x%.2f (goal at most 1.25)\n",
                large.mWorstMenu / std::max(1e-6, small.mWorstMenu), large.mBarRefresh / std::max(1e-6, small.mBarRefresh),
                large.mToolbars / std::max(1e-6, small.mToolbars));
    DestroyWindow(peer);
    return 0;
}
