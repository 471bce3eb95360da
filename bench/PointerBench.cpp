// Times the document view's pointer input in a real 1024 × 768 window: moves without a button (fresh and kept cursor zones), a selection drag with repeat ticks, double and triple clicks and a positioned object's drag; beside Wine's rich edit control given the same text and gestures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRichEdit.h"
#include "BenchSeeded.h"
#include "BenchTimes.h"
#include "QP_Windows.h"
// After the Windows header it needs.
#include <richedit.h>
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_InputEvents.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Parser.h"
#include "QZ_UIDelegate.h"
#include "QZ_VClickCounter.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"
#include "TestViewWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kMoves = 500;
constexpr int32_t kDragMoves = 300;
constexpr int32_t kTicks = 50;
constexpr int32_t kClicks = 50;
constexpr int32_t kObjectMoves = 200;
constexpr int32_t kCalibration = 200;

CQZ_BenchRandom gRandom(20261215, 8);

// Seeded paragraphs with a positioned box at the top of the first page.
std::wstring SeededPage(int32_t paragraphs)
{
    return QZ_BenchSeededPage(gRandom, 20261215, paragraphs,
                              L"<div style=\"position: absolute; left: 300pt; top: 60pt; width: 120pt; height: 60pt\">"
                              L"<p>box</p></div>\n");
}

// Counts its cursor-zone rebuilds and the layout passes it is told of.
class CCountingView : public CQZ_VView
{
public:
    // The count goes up before the base class does the work, so the rebuild figure TimeView prints
    // covers each rebuild that goes through this virtual call, whoever asks for it.
    void RebuildCursorZones(const CQZ_Point& point) override
    {
        ++mRebuilds;
        CQZ_VView::RebuildCursorZones(point);
    }
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override
    {
        ++mLayoutPasses;
        CQZ_VView::OnLayoutUpdated(update);
    }
    int32_t mRebuilds = 0;
    int32_t mLayoutPasses = 0;
};

// A document in a page-layout pane of a document editor, laid out in full.
class CEditedDocument
{
public:
    // The initialisers lean on the order of the fields below: mDelegate is built before mEditor,
    // which takes its address, and mContext comes last because it asks mEditor for its thread.
    // Reordering the fields would hand out members not yet constructed.
    explicit CEditedDocument(const std::wstring& html) : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(html.c_str(), mDocument);
        mEditor.SetDocument(&mDocument);
        mContext.SetDocument(&mDocument);
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout |
                                CQZ_VEditor_S_Document::kEnableElementPositioning);
        mPane = new CQZ_VPane_S_Body(&mEditor, mDocument.GetContentAt(0), nullptr);
        mEditor.AddPane(mPane);
        mPane->GetLayout()->SetViewSize(CQZ_Point(612, 792));
        // One full layout pass runs here, under the document lock, so that page counts are final
        // and no gesture is charged for the first layout. The hold is the last local and is
        // therefore released first, at the end of the constructor.
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&mContext);
        CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
        mPane->GetLayout()->Update(update);
    }
    ~CEditedDocument()
    {
        // The panes go while the document is still attached, and the editor then lets go of the
        // document. After this body the members die in reverse order, mEditor before mDocument.
        mEditor.DeleteAllPanes();
        mEditor.SetDocument(nullptr);
    }
    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }

    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_VPane_S_Body* mPane = nullptr;
};

// The view in a child of a top-level window, focused.
class CShownView
{
public:
    ~CShownView()
    {
        // The view goes before the window it is attached to, and the top-level window last, since
        // DestroyWindow also destroys its children. Each step copes with a Show that stopped
        // halfway: resetting an empty pointer does nothing, and mTop is tested.
        mView.reset();
        mWindow.reset();
        if (mTop)
            DestroyWindow(mTop);
    }
    bool Show(CQZ_VLayout& layout)
    {
        // A popup without border or caption has a client area of the full 1024 × 768, which the
        // child then fills.
        mTop = CreateWindowExW(0, L"STATIC", L"PointerBench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        // If either window is missing, Show returns false with mView still null, so callers must
        // check the result before they touch the view.
        mWindow.reset(new CQZ_TestViewWindow);
        if (!mTop || !mWindow->CreateChild(mTop, kWidth, kHeight))
            return false;
        mView.reset(new CCountingView);
        mWindow->AttachView(mView.get(), &layout);
        mWindow->Paint(true);
        mView->SetFocus();
        mView->OnFocusIn();
        return true;
    }
    template <class TEvent>
    double Send(void (CQZ_VView::*adapter)(CQZ_VEvent&), const CQZ_Point& point)
    {
        // The event is filled in and the point converted before the clock starts, so only the
        // view's own handler and its drawing are timed. The handler is called directly, without a
        // trip through the message queue.
        TEvent event;
        event.SetPosition(point);
        // DocToScreen converts its argument in place, so it gets a copy and the event keeps both
        // positions.
        CQZ_Point screen(point);
        mView->DocToScreen(screen);
        event.SetScreenPosition(screen);
        const Clock::time_point start = Clock::now();
        (mView.get()->*adapter)(event);
        // GDI may batch drawing calls; flushing before the clock is read charges them to the event
        // that issued them.
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    }
    double Press(const CQZ_Point& p) { return Send<CQZ_VEvent_S_LeftMouseDown>(&CQZ_VView::MouseDown, p); }
    double Move(const CQZ_Point& p) { return Send<CQZ_VEvent_S_LeftMouseMove>(&CQZ_VView::MouseMove, p); }
    double Release(const CQZ_Point& p) { return Send<CQZ_VEvent_S_LeftMouseUp>(&CQZ_VView::MouseUp, p); }

    HWND mTop = nullptr;
    std::unique_ptr<CQZ_TestViewWindow> mWindow;
    std::unique_ptr<CCountingView> mView;
};

// Points over the text of the visible page, left to right along lines.
CQZ_Point MovePoint(const CQZ_Rect& visible, int32_t i)
{
    // Each move goes 7 to the right, and every 57 moves the row drops by 14, because 57 × 7 = 399
    // nearly fills the 400 wide band. Move 56 is at x offset 392 in row 0, move 57 at 399 in row
    // 1, and move 58 wraps to 6.
    const float x = visible.GetX() + 160.0f + static_cast<float>((i * 7) % 400);
    const float y = visible.GetY() + 120.0f + static_cast<float>((i / 57) * 14 % 400);
    return CQZ_Point(x, y);
}

// A point of the visible page whose zone needs no second look (a line's margin band is looked at again at every
// move, and a point on no zone rebuilds the zones at every move): the first of the move points that has one.
bool FindPointInsideAZone(CCountingView& view, const CQZ_Rect& visible, CQZ_Point& point)
{
    // The stride of 37 moves shifts x by 259, modulo 400, and soon changes rows, so the candidates
    // scatter instead of creeping along one line. When none fits, point is left as it was.
    for (int32_t i = 0; i < kMoves; ++i) {
        const CQZ_Point candidate = MovePoint(visible, i * 37);
        // The update makes the zone under the candidate the current one, which is then read back.
        // On success the view is left in that zone, so the caller's timed moves start inside it.
        view.UpdateMouseCursor(candidate);
        const CQZ_VCursorRect* zone = view.GetCursorZones().GetCurrent();
        // The caller jitters the point by 0, 0.1 and 0.2 to the right; testing the farthest of
        // these keeps all its moves in the same zone.
        const CQZ_Point beside(candidate.GetX() + 0.2f, candidate.GetY());
        if (zone && !zone->GetReevaluate() && zone->GetRect().ContainsPoint(beside)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

// The phases share one view and run in order: each inherits the scroll position and selection the
// one before left behind. Only the click counter, the rebuild count and the visible rectangle are
// renewed where a phase depends on them.
void TimeView(CEditedDocument& document, const char* name)
{
    CQZ_VLayout& layout = document.Layout();
    // Declared inside this function, the window and view are gone before the caller destroys the
    // document whose layout they show.
    CShownView shown;
    if (!shown.Show(layout)) {
        std::printf("%s: no window\n", name);
        return;
    }
    CCountingView& view = *shown.mView;
    std::printf("%s: %d pages\n", name, layout.GetPageCount());
    const CQZ_Rect visible = view.GetVisibleRect();

    // (1) Moves without a button.
    for (bool fresh : {true, false}) {
        CQZ_BenchTimes times;
        view.mRebuilds = 0;
        // The kept pass also starts stale, so it pays for at least its own first zones rather than
        // using those of the fresh pass.
        view.MarkCursorZonesStale();
        for (int32_t i = 0; i < kMoves; ++i) {
            // Marking is done before the clock starts; the sample holds just the update that has
            // to rebuild.
            if (fresh)
                view.MarkCursorZonesStale();
            const CQZ_Point point = MovePoint(visible, i);
            const Clock::time_point start = Clock::now();
            view.UpdateMouseCursor(point);
            times.Add(QZ_BenchMillisecondsSince(start));
        }
        const std::string what = std::string(fresh ? "moves, zones stale each time" : "moves, zones kept") +
                                 " (" + std::to_string(view.mRebuilds) + " rebuilds)";
        times.Print(what.c_str());
    }
    CQZ_BenchTimes inside;
    CQZ_Point zonePoint;
    if (FindPointInsideAZone(view, visible, zonePoint)) {
        for (int32_t i = 0; i < kMoves; ++i) {
            const CQZ_Point point(zonePoint.GetX() + static_cast<float>(i % 3) * 0.1f, zonePoint.GetY());
            const Clock::time_point start = Clock::now();
            view.UpdateMouseCursor(point);
            inside.Add(QZ_BenchMillisecondsSince(start));
        }
    } else {
        std::printf("  (no zone without re-evaluation in the visible area)\n");
    }
    inside.Print("moves inside one zone");

    // (2) A press on the first visible line, a drag, and repeat ticks held below the window.
    const CQZ_Point first(visible.GetX() + 160.0f, visible.GetY() + 120.0f);
    // The counter is shared by the whole process, so a click from an earlier document could
    // otherwise turn this press into a double click.
    CQZ_VClickCounter::GetShared().Forget();
    CQZ_BenchTimes press;
    press.Add(shown.Press(first));
    press.Print("press on the first visible line");
    if (!(view.GetMouseState() & CQZ_VView::kTrackMoves))
        std::printf("  (the press found no text: the drag below times nothing)\n");
    // The counter has been running since the view was made, so the passes of the drag are taken as
    // a difference from here.
    const int32_t passesBeforeDrag = view.mLayoutPasses;
    CQZ_BenchTimes drag;
    for (int32_t i = 0; i < kDragMoves; ++i)
        drag.Add(shown.Move(CQZ_Point(first.GetX() + static_cast<float>(i % 300), first.GetY() + static_cast<float>(i))));
    drag.Print("drag moves");
    CQZ_BenchTimes ticks;
    // MouseTimer takes no point, so this untimed move is what puts the pointer 40 below the
    // visible area for the ticks that follow.
    shown.Move(CQZ_Point(first.GetX(), visible.GetBottom() + 40.0f));
    for (int32_t i = 0; i < kTicks; ++i) {
        const Clock::time_point start = Clock::now();
        view.MouseTimer();
        GdiFlush();
        ticks.Add(QZ_BenchMillisecondsSince(start));
    }
    ticks.Print("repeat ticks below the window");
    std::printf("  layout passes during the drag and its ticks: %d\n", view.mLayoutPasses - passesBeforeDrag);
    shown.Release(CQZ_Point(first.GetX(), visible.GetBottom() + 40.0f));

    // (3) Double and triple clicks.
    const CQZ_Rect shownNow = view.GetVisibleRect();
    for (int32_t clicks : {2, 3}) {
        CQZ_BenchTimes times;
        for (int32_t i = 0; i < kClicks; ++i) {
            // Forgetting once per series, not per press, lets the presses inside it add up to a
            // double or triple click while neighbouring series stay apart. A sample is the sum
            // over the series: three presses and three releases for a triple click.
            CQZ_VClickCounter::GetShared().Forget();
            const CQZ_Point at = MovePoint(shownNow, i * 11);
            double total = 0;
            for (int32_t c = 0; c < clicks; ++c)
                total += shown.Press(at) + shown.Release(at);
            times.Add(total);
        }
        times.Print(clicks == 2 ? "double clicks" : "triple clicks");
    }

    // (4) The positioned box dragged by its top band.
    view.SetSelection(CQZ_ContentRange::ConstructFromPaths(CQZ_IntArray(), CQZ_IntArray()));
    CQZ_BenchTimes object;
    {
        // The range from path 0,0 to path 0,1 spans just the first child of the first content,
        // which on the seeded pages is the box. If that selection gives empty positioned bounds,
        // as it may for a page read from a file, the drag is skipped.
        CQZ_IntArray start;
        start.Append(0);
        start.Append(0);
        CQZ_IntArray end(start);
        end[1] = 1;
        view.SetSelection(CQZ_ContentRange::ConstructFromPaths(start, end));
        const CQZ_Rect grip = view.GetCurrentContext().mPositionedBounds;
        if (!grip.IsEmpty()) {
            // The box sits on the first page, which earlier phases may have scrolled away. The
            // grip stays valid after scrolling because it is in document coordinates, and Send
            // works out the screen position for each event.
            view.ScrollRectIntoView(grip, true);
            CQZ_VClickCounter::GetShared().Forget();
            // The middle of the top edge: with a width of 120, the press lands 60 in from the
            // left.
            const CQZ_Point band(grip.GetX() + grip.GetWidth() / 2, grip.GetY());
            shown.Press(band);
            if (view.GetDragState() != CQZ_VView::kMoving)
                std::printf("  (the press did not grab the box)\n");
            // A press that missed the box is only reported; the moves are still timed, so their
            // figures then describe something other than an object drag.
            const int32_t passesBeforeMove = view.mLayoutPasses;
            for (int32_t i = 0; i < kObjectMoves; ++i)
                object.Add(shown.Move(CQZ_Point(band.GetX() + static_cast<float>(i), band.GetY() + static_cast<float>(i / 2))));
            std::printf("  layout passes during the object's drag: %d\n", view.mLayoutPasses - passesBeforeMove);
            shown.Release(CQZ_Point(band.GetX() + kObjectMoves, band.GetY() + kObjectMoves / 2));
        }
    }
    object.Print("positioned object drag moves");

}

// The peer: the rich edit control in a window of the same size, the same text, moves, drag and double clicks.
void TimePeer(const std::wstring& text, const char* name)
{
    HWND edit = QZ_BenchOpenRichEdit(text, kWidth, kHeight, name);
    if (!edit)
        return;
    std::printf("peer %s (RICHEDIT50W, %zu characters):\n", name, text.size());
    // SendMessageW returns once the control has handled the message, and the flush matches the one
    // in CShownView::Send, so both sides are timed over the same span of work.
    auto send = [&](UINT message, WPARAM keys, int x, int y) {
        const Clock::time_point start = Clock::now();
        SendMessageW(edit, message, keys, MAKELPARAM(x, y));
        GdiFlush();
        return QZ_BenchMillisecondsSince(start);
    };
    CQZ_BenchTimes moves;
    // The same 7 by 14 walk as MovePoint, but in client pixels from 40, 60 instead of document
    // units.
    for (int32_t i = 0; i < kMoves; ++i)
        moves.Add(send(WM_MOUSEMOVE, 0, 40 + (i * 7) % 400, 60 + (i / 57) * 14 % 400));
    moves.Print("moves");
    CQZ_BenchTimes drag;
    send(WM_LBUTTONDOWN, MK_LBUTTON, 80, 80);
    for (int32_t i = 0; i < kDragMoves; ++i)
        drag.Add(send(WM_MOUSEMOVE, MK_LBUTTON, 80 + i % 300, 80 + i));
    send(WM_LBUTTONUP, 0, 80, 380);
    drag.Print("drag moves");
    CQZ_BenchTimes doubles;
    for (int32_t i = 0; i < kClicks; ++i) {
        // The steps are those of MovePoint for i * 11, since 11 × 7 = 77, so both sides click over
        // the same pattern.
        const int x = 40 + (i * 77) % 400;
        const int y = 60 + (i * 11 / 57) * 14 % 400;
        // Windows reports the second press of a double click as WM_LBUTTONDBLCLK, so the message
        // is sent ready-made and the result does not depend on the system's double-click time.
        doubles.Add(send(WM_LBUTTONDOWN, MK_LBUTTON, x, y) + send(WM_LBUTTONUP, 0, x, y) +
                    send(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y) + send(WM_LBUTTONUP, 0, x, y));
    }
    doubles.Print("double clicks");
    DestroyWindow(edit);
}

// The text the peer gets: the document's characters, paragraphs on lines of their own.
std::wstring PlainText(const std::wstring& html)
{
    // Everything between < and > is dropped and each tag beginning with </p adds a line break, so
    // <p>ab</p> becomes ab and CR LF. Entities are not decoded: &amp; stays five characters.
    std::wstring text;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const wchar_t c = html[i];
        if (c == L'<') {
            inTag = true;
            if (html.compare(i, 3, L"</p") == 0)
                text += L"\r\n";
        } else if (c == L'>') {
            inTag = false;
        } else if (!inTag && c != L'\n') {
            // Line feeds of the source are left out because the closing tags alone decide where
            // lines end.
            text += c;
        }
    }
    return text;
}

std::wstring ReadFile(const wchar_t* path)
{
    // The file is read as bytes, each widened to one character without decoding, so byte E9
    // becomes U+00E9. A file that cannot be opened and an empty one both give an empty string,
    // which wmain treats alike.
    FILE* file = _wfopen(path, L"rb");
    std::wstring text;
    if (!file)
        return text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    std::fclose(file);
    return text;
}

} // namespace

// PointerBench [ALLHTML]
int wmain(int argc, wchar_t** argv)
{
    int32_t perPage = 0;
    {
        // The scope frees the calibration document before anything is timed. If its 200 paragraphs
        // fill 25 pages, perPage is 8 and the 250-page run asks for 2000 paragraphs. The division
        // rounds down, so real page counts can fall short; TimeView prints the actual one. The
        // inner max avoids dividing by zero, the outer one keeps at least one paragraph a page.
        CEditedDocument calibration(SeededPage(kCalibration));
        perPage = std::max(1, kCalibration / std::max(1, calibration.Layout().GetPageCount()));
    }
    for (int32_t pages : {250, 500, 1000}) {
        const std::wstring html = SeededPage(pages * perPage);
        const std::string name = "seeded, " + std::to_string(pages) + " pages";
        {
            // The block ends the document before the peer opens, so the two never hold their
            // copies of the text at the same time.
            CEditedDocument document(html);
            TimeView(document, name.c_str());
        }
        TimePeer(PlainText(html), name.c_str());
    }
    if (argc > 1) {
        const std::wstring html = ReadFile(argv[1]);
        // By now the seeded results are already printed; only the run over the file is lost, and
        // the exit code says so.
        if (html.empty()) {
            std::printf("all.html: cannot read\n");
            return 1;
        }
        {
            CEditedDocument document(html);
            TimeView(document, "all.html");
        }
        TimePeer(PlainText(html), "all.html");
    }
    return 0;
}
