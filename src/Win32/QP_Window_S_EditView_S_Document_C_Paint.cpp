// CQP_Window_S_EditView_S_Document: making the view, painting through the back buffer, refreshing after a change and the drawing targets.
#include "QP_Window_S_EditView_S_Document.h"

#include <algorithm>

#include "QP_Application.h"
#include "QP_GDIGuards.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView_S_Editor.h"

namespace {

// Makes the editor view on demand and paints the document through a back buffer that is copied to
// the window. A marked OnPaint and Refresh run the same cycle with copying suspended: the view
// prepares, the scroll ranges take the layout's size, RedrawBackBuffer draws and the view
// finishes. OnPaint then copies the buffer itself, while Refresh invalidates the pending area and
// has it painted at once. The kRedraw flag marks a buffer that must be drawn again before it is
// copied.
constexpr float kMinimumZoom = 0.1f;

CQZ_VView_S_Editor* MakeEditorView()
{
    return new CQZ_VView_S_Editor;
}

CQP_Window_S_EditView_S_Document::ViewMaker gViewMaker = MakeEditorView;

} // namespace

CQP_Window_S_EditView_S_Document::ViewMaker CQP_Window_S_EditView_S_Document::SetViewMaker(ViewMaker maker)
{
    const ViewMaker previous = gViewMaker;
    // Null brings the default back, so CreateView can call the maker without a test.
    gViewMaker = maker ? maker : MakeEditorView;
    return previous;
}

void CQP_Window_S_EditView_S_Document::CreateView()
{
    CQZ_VLayout* layout = GetLayout();
    // A second call changes nothing, and a call that came before the layout existed can be
    // repeated by a later paint.
    if (moView || !layout)
        return;
    moView = gViewMaker();
    moView->AttachWindow(this);
    layout->AddView(moView);
    moView->AttachLayout(layout);
    const bool active = HasFocus();
    mVerticalRuler.SetActive(active);
    if (GetFrame())
        static_cast<CQP_Window_S_EditFrame_S_Text*>(GetFrame())->GetHorizontalRuler().SetActive(active);
    UpdateRulers(false);
    // The zoom goes first: SetZoom still lays out the bars for the old document size, and
    // SetDocumentSize then does so for the new size at the final zoom.
    TakeInitialZoom();
    const CQZ_Point size = GetDocumentSizeOf(*layout);
    SetDocumentSize(size.GetX(), size.GetY());
}

CQZ_Point CQP_Window_S_EditView_S_Document::GetDocumentSizeOf(const CQZ_VLayout& layout)
{
    const CQZ_Point& extent = layout.GetExtent();
    if (!layout.HasStateFlag(CQZ_VLayout::kIncomplete))
        return extent;
    const CQZ_Point& partial = layout.GetPartialExtent();
    // Each axis takes its larger value: an extent of 600 by 900 with a partial one of 580 by 1400
    // gives 600 by 1400.
    return CQZ_Point(std::max(extent.GetX(), partial.GetX()), std::max(extent.GetY(), partial.GetY()));
}

void CQP_Window_S_EditView_S_Document::TakeInitialZoom()
{
    // The window's present zoom stays when neither the embedded editor nor the setting supplies
    // one.
    float x = GetZoomX();
    float y = GetZoomY();
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (IsEmbedded() && editor) {
        x = editor->GetScaleX();
        y = editor->GetScaleY();
    } else if (const wchar_t* factor = QZ_GetStringSetting(kQZ_KeyDocumentScaleFactor)) {
        x = y = CQZ_CSSValue(factor).GetNumber();
    }
    // A factor of 0 or below would leave nothing to show or divide by, so 0 becomes 0.1 while 1.5
    // stays as it is.
    SetZoom(std::max(x, kMinimumZoom), std::max(y, kMinimumZoom));
}

void CQP_Window_S_EditView_S_Document::FillWindowColor(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
}

void CQP_Window_S_EditView_S_Document::OnPaint()
{
    const bool ready = IsDocumentReady();
    if (ready && !moView) {
        SetViewFlags(kRedraw, true);
        CreateView();
    }
    if (ready && HasViewFlags(kDropAtPaint)) {
        SetViewFlags(kRedraw, true);
        DropBackBuffer();
        SetViewFlags(kDropAtPaint, false);
    }
    PAINTSTRUCT paint = {};
    // The view is made before this call because SetZoom invalidates the window: BeginPaint takes
    // that into rcPaint, whereas a later invalidation would need another paint.
    HDC dc = BeginPaint(GetWindow(), &paint);
    if (!dc)
        return;
    const SIZE client = GetClientSize();
    const RECT all = {0, 0, client.cx, client.cy};
    if (!ready) {
        FillWindowColor(dc, all);
        EndPaint(GetWindow(), &paint);
        return;
    }
    mLastPaintRect = paint.rcPaint;
    RECT area = paint.rcPaint;
    CQP_Application* application = CQP_Application::Get();
    const int32_t colors = application ? application->GetColorChangeCount() : 0;
    // A higher count means the colours changed after the buffer was drawn: with 2 stored and 3
    // counted, the whole client area is drawn again and 3 is stored.
    if (!GetBackBuffer() || colors > GetColorGeneration()) {
        SetColorGeneration(colors);
        SetViewFlags(kRedraw, true);
        area = all;
    }
    CQZ_Rect rect = ClientToDocumentRect(area);
    // Grown by one document unit on each side, so rounding between pixels and document units
    // leaves no undrawn edge.
    rect.Inset(-1.0f);
    const SIZE buffer = GetBackBufferSize();
    // The copy cannot reach beyond the buffer, so the window gets its background first.
    if (buffer.cx < client.cx || buffer.cy < client.cy)
        FillWindowColor(dc, all);
    if (HasViewFlags(kRedraw))
        PaintMarked(rect);
    // Opened only now, since RedrawBackBuffer opens and closes the buffer's context for itself.
    HDC memory = OpenBackBufferDC();
    CopyToWindow(memory, rect);
    CloseBackBufferDC(memory);
    EndPaint(GetWindow(), &paint);
}

// The view's paint cycle: the caret or selection it shows is drawn again from scratch with the rectangle.
void CQP_Window_S_EditView_S_Document::PaintMarked(const CQZ_Rect& rect)
{
    if (!moView) {
        RedrawBackBuffer(rect);
        return;
    }
    SuspendCopy();
    moView->AddDirtyRect(rect);
    moView->PreparePaint();
    // A shorter document can move the scroll position, so this comes before anything is drawn at
    // that position.
    TakeDocumentSize();
    RedrawBackBuffer(moView->GetDirtyRect());
    moView->FinishPaint();
    ResumeCopy();
}

void CQP_Window_S_EditView_S_Document::RedrawBackBuffer(const CQZ_Rect& rect)
{
    HDC memory = OpenBackBufferDC();
    if (!memory)
        return;
    mDrawingDC = memory;
    AddPendingRect(rect);
    CQZ_VLayout* layout = GetLayout();
    // IsDocumentReady answers false without a layout, so the last test never follows a null
    // pointer; keep this order.
    if (!moView || !IsDocumentReady() || !moView->HasLayout() || layout->HasOption(CQZ_VLayout::kInvalid)) {
        const SIZE client = GetClientSize();
        const RECT all = {0, 0, client.cx, client.cy};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        moView->DrawRect(rect);
    }
    // The early return above leaves the mark set, so a paint that got no context is tried again by
    // the next.
    SetViewFlags(kRedraw, false);
    mDrawingDC = nullptr;
    CloseBackBufferDC(memory);
}

void CQP_Window_S_EditView_S_Document::RedrawPaintRect()
{
    if (moView)
        moView->DrawRect(ClientToDocumentRect(mLastPaintRect));
}

void CQP_Window_S_EditView_S_Document::Refresh()
{
    if (!GetWindow())
        return;
    // There is nothing to refresh yet; the paint forced here makes the view once the document is
    // ready.
    if (!moView) {
        InvalidateRect(GetWindow(), nullptr, FALSE);
        UpdateWindow(GetWindow());
        return;
    }
    SuspendCopy();
    // Without a layout to draw the buffer is filled white all over.
    CQZ_VLayout* layout = GetLayout();
    const bool white = !IsDocumentReady() || !moView->HasLayout() || !layout || layout->HasOption(CQZ_VLayout::kInvalid);
    moView->PrepareRefresh(HasViewFlags(kRedraw) || white);
    moView->PreparePaint();
    TakeDocumentSize();
    const CQZ_Rect area = moView->GetDirtyRect();
    if (!area.IsEmpty())
        RedrawBackBuffer(area);
    moView->FinishPaint();
    ResumeCopy();
    RECT pixels = DocumentToClientRect(GetPendingRect());
    InvalidateRect(GetWindow(), &pixels, FALSE);
    UpdateWindow(GetWindow());
    // Tested again because the paint just forced can run other code that lets the view go.
    if (moView && moView->TakeCaretScrollRequest())
        moView->ScrollCaretIntoView(false);
}

// The scroll ranges follow the document's laid-out size.
void CQP_Window_S_EditView_S_Document::TakeDocumentSize()
{
    CQZ_VLayout* layout = GetLayout();
    if (!layout)
        return;
    const CQZ_Point size = GetDocumentSizeOf(*layout);
    // SetDocumentSize lays out both scroll bars on each call, so an unchanged size is passed over.
    if (size.GetX() != GetDocumentWidth() || size.GetY() != GetDocumentHeight())
        SetDocumentSize(size.GetX(), size.GetY());
}

void CQP_Window_S_EditView_S_Document::OnZoomChanged(float, float)
{
    if (GetWindow())
        Invalidate();
    if (GetFrame())
        static_cast<CQP_Window_S_EditFrame_S_Text*>(GetFrame())->GetHorizontalRuler().Invalidate();
}

// ---- Drawing targets ----

HDC__* CQP_Window_S_EditView_S_Document::BeginWindowDrawing()
{
    HDC dc = GetDrawingDC();
    if (!dc)
        return nullptr;
    // One saved state is kept, so each Begin needs its End before the next Begin.
    mSavedDrawingDC = SaveDC(dc);
    SetViewMapping(dc);
    return dc;
}

void CQP_Window_S_EditView_S_Document::EndWindowDrawing(HDC__* dc)
{
    if (!dc)
        return;
    RestoreDC(dc, mSavedDrawingDC);
    ReleaseDrawingDC(dc);
    // GDI may batch drawing calls; flushing makes the result appear now.
    GdiFlush();
}

HDC__* CQP_Window_S_EditView_S_Document::BeginBufferDrawing()
{
    mBufferDrawingDC = OpenBackBufferDC();
    if (mBufferDrawingDC)
        SetViewMapping(mBufferDrawingDC);
    return mBufferDrawingDC;
}

void CQP_Window_S_EditView_S_Document::EndBufferDrawing(HDC__* dc, const CQZ_Rect& area)
{
    if (!dc)
        return;
    // An empty area closes the buffer without showing anything, and a copy has to happen while the
    // context is still open.
    if (!area.IsEmpty())
        CopyToWindow(dc, area);
    CloseBackBufferDC(dc);
    mBufferDrawingDC = nullptr;
}
