// CQP_Window_S_EditView_S_Document: construction and destruction, its pane, the rulers and drag line, and the view's coupling calls.
#include "QP_Window_S_EditView_S_Document.h"

#include "QP_GDIGuards.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView_S_Editor.h"

// Links the edit view window to the pane, layout and editor behind its frame, and carries out what
// the editor view asks of its platform window. GetLayout and GetEditor go through GetPane, and
// IsDocumentReady builds on both, so without a frame these lookups end in null or false. The
// coupling calls convert points or pass on to the base class's scrolling, zoom and copying. The
// window owns the view and deletes it in the destructor, unless ForgetView or DetachView cleared
// the pointer first.
CQP_Window_S_EditView_S_Document::CQP_Window_S_EditView_S_Document() = default;

CQP_Window_S_EditView_S_Document::~CQP_Window_S_EditView_S_Document()
{
    if (mVerticalRuler.GetWindow())
        ::DestroyWindow(mVerticalRuler.GetWindow());
    if (CQZ_VView_S_Editor* view = moView) {
        // Cleared before the view is taken apart, so a call that comes back into this window
        // meanwhile finds no view to use.
        moView = nullptr;
        view->DetachWindow();
        delete view;
    }
}

void CQP_Window_S_EditView_S_Document::OnCreated()
{
    // The ruler gets this window's parent, not this window, which is why the destructor destroys
    // the ruler's window itself.
    mVerticalRuler.Create(GetParent());
}

void CQP_Window_S_EditView_S_Document::ForgetView()
{
    moView = nullptr;
    DropBackBuffer();
}

void CQP_Window_S_EditView_S_Document::DetachView()
{
    ForgetView();
}

// The only edit frame there is holds a Body pane.
CQZ_VPane_S_Body* CQP_Window_S_EditView_S_Document::GetPane() const
{
    return GetFrame() ? static_cast<CQP_Window_S_EditFrame_S_Text*>(GetFrame())->GetPane() : nullptr;
}

CQZ_VLayout* CQP_Window_S_EditView_S_Document::GetLayout() const
{
    CQZ_VPane_S_Body* pane = GetPane();
    return pane ? pane->GetLayout() : nullptr;
}

CQZ_VEditor_S_Document* CQP_Window_S_EditView_S_Document::GetEditor() const
{
    CQZ_VPane_S_Body* pane = GetPane();
    return pane ? pane->GetEditor() : nullptr;
}

bool CQP_Window_S_EditView_S_Document::IsDocumentReady() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    CQZ_HTMLDocument* document = editor ? editor->GetDocument() : nullptr;
    // An empty document counts as not ready: OnPaint then fills the window with its plain colour
    // and makes no view.
    return GetLayout() && document && document->GetContentCount() > 0;
}

void CQP_Window_S_EditView_S_Document::UpdateRulers(bool tagList)
{
    if (GetFrame())
        static_cast<CQP_Window_S_EditFrame_S_Text*>(GetFrame())->UpdateTagListAndRulers(tagList);
}

void CQP_Window_S_EditView_S_Document::ShowTagList(bool rebuild)
{
    UpdateRulers(rebuild);
}

// Inverting a column twice restores its pixels, so the old line is erased by drawing it again; -1
// means none is shown. Moving from 40 to 55 inverts column 40 back, then inverts 55 and stores it.
void CQP_Window_S_EditView_S_Document::ShowDragLine(int32_t x, bool show)
{
    if (show && x == mDragLine)
        return;
    CQP_WindowDCGuard window(GetWindow());
    if (!window.Get())
        return;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    CQP_SelectObjectGuard brush(window.Get(), GetStockObject(LTGRAY_BRUSH));
    if (mDragLine >= 0)
        PatBlt(window.Get(), mDragLine, 0, 1, client.bottom, PATINVERT);
    mDragLine = -1;
    if (show) {
        PatBlt(window.Get(), x, 0, 1, client.bottom, PATINVERT);
        mDragLine = x;
    }
}

// ---- Coupling ----

void CQP_Window_S_EditView_S_Document::DocToScreen(CQZ_Point& point)
{
    point = DocumentToClient(point);
    POINT origin = {0, 0};
    ClientToScreen(GetWindow(), &origin);
    point = CQZ_Point(point.GetX() + static_cast<float>(origin.x), point.GetY() + static_cast<float>(origin.y));
}

void CQP_Window_S_EditView_S_Document::ScreenToDoc(CQZ_Point& point)
{
    POINT origin = {0, 0};
    ClientToScreen(GetWindow(), &origin);
    // The origin comes off before the conversion, because scrolling and zoom apply to client
    // coordinates.
    point = ClientToDocument(point.GetX() - static_cast<float>(origin.x), point.GetY() - static_cast<float>(origin.y));
}

CQZ_Rect CQP_Window_S_EditView_S_Document::GetVisibleRect()
{
    return CQP_Window_S_EditView::GetVisibleRect();
}

void CQP_Window_S_EditView_S_Document::ScrollRectIntoView(const CQZ_Rect& rect, bool top)
{
    // ScrollToRect moves the top edge into place even when the rectangle is visible already; the
    // other call leaves a visible one alone.
    if (top)
        ScrollToRect(rect);
    else
        CQP_Window_S_EditView::ScrollRectIntoView(rect);
}

void CQP_Window_S_EditView_S_Document::SetScale(float x, float y)
{
    SetZoom(x, y);
}

void CQP_Window_S_EditView_S_Document::GetScale(float& x, float& y)
{
    x = GetZoomX();
    y = GetZoomY();
}

void CQP_Window_S_EditView_S_Document::SetFocus()
{
    if (GetWindow())
        ::SetFocus(GetWindow());
}

bool CQP_Window_S_EditView_S_Document::HasFocus()
{
    // The handle is tested first: GetFocus can answer null, which would equal a window not yet
    // created.
    return GetWindow() && GetFocus() == GetWindow();
}

bool CQP_Window_S_EditView_S_Document::IsActive()
{
    return IsInForeground();
}

void CQP_Window_S_EditView_S_Document::Update()
{
    Refresh();
}

void CQP_Window_S_EditView_S_Document::SuspendCopy()
{
    CQP_Window_S_EditView::SuspendCopy();
}

void CQP_Window_S_EditView_S_Document::ResumeCopy()
{
    CQP_Window_S_EditView::ResumeCopy();
}

void CQP_Window_S_EditView_S_Document::FlushCopy()
{
    CopyPending();
}
