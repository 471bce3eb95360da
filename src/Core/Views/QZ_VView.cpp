// CQZ_VView: construction, attachment to its window and controller, the accessors through the pane, the window coupling and going away.
#include "QZ_VView.h"

#include "QZ_CSSValue.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane.h"
#include "QZ_VTransferData.h"
#include "QZ_VViewWindow.h"

namespace {

// The unit moved and resized objects get their values in: "ResizeUnit" read as the value "1<unit>".
int32_t ReadResizeUnit()
{
    const wchar_t* unit = QZ_GetStringSetting(kQZ_KeyResizeUnit);
    if (!unit)
        return QZ_CSS_VALUE_PX;
    // A unit alone is no CSS length, so a 1 goes before it: "mm" is read as "1mm". Only the type
    // of the parsed value is used, not its number.
    CQZ_String text;
    text.Format(L"1%s", unit);
    CQZ_CSSValue value(text);
    return value.GetType();
}

} // namespace

// The setting is read as each view is made, so a later change to it does not reach mResizeUnit by
// itself.
CQZ_VView::CQZ_VView() : mResizeUnit(ReadResizeUnit()) {}

// The others drop their pointers to the view while its members still exist. The derived part is
// already gone, so a virtual call made from here runs this class's version.
CQZ_VView::~CQZ_VView()
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->ForgetView(this);
    DetachWindow();
    if (moLayout)
        moLayout->RemoveView(this);
    delete moCopyData;
}

int32_t CQZ_VView::Do_KeyDown(CQZ_VEvent&)
{
    // The delegate is reached through the controller, so a view without one stays silent.
    if (CQZ_UIDelegate* delegate = GetUIDelegate())
        delegate->Beep();
    return 0;
}

int32_t CQZ_VView::Do_Character(CQZ_VEvent&)
{
    if (CQZ_UIDelegate* delegate = GetUIDelegate())
        delegate->Beep();
    return 0;
}

// The originator is the issuing view's address as a number. For another originator the stored
// selection keeps its older value, so check IssuedLastOperation before using it.
void CQZ_VView::NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection)
{
    mIssuedLastOperation = originator == reinterpret_cast<uintptr_t>(this);
    if (mIssuedLastOperation)
        mSelectionAfterOperation = resultingSelection;
}

void CQZ_VView::OnLayoutChanged(CQZ_LayoutUpdate&)
{
}

// ---- Attachment ----

void CQZ_VView::AttachWindow(CQZ_VViewWindow* window)
{
    moWindow = window;
    // A window that already has the focus is handled here; otherwise kFocused is left as it was,
    // not cleared.
    if (!window || !window->HasFocus())
        return;
    SetViewState(kFocused, true);
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        application->SetFocusedView(this);
}

void CQZ_VView::DetachWindow()
{
    // moWindow is cleared before the window is told, so a call back into DetachWindow finds null
    // and ends there.
    CQZ_VViewWindow* window = moWindow;
    moWindow = nullptr;
    if (window)
        window->DetachView();
}

// The editor keeps the options in two bytes laid out as the view's two low bytes.
void CQZ_VView::AttachLayout(CQZ_VLayout* layout)
{
    // Stored first, because GetEditor goes through moLayout. With a null controller no editor is
    // found and the display flags stay as they were.
    moLayout = layout;
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor)
        return;
    // Frame display 0x05 and display options 0x0A give 0x0A05. If kSpacesDrawn (0x8000) was set,
    // the result is 0x8A05; the view's other earlier flags are replaced.
    const uint16_t options = static_cast<uint16_t>(editor->GetFrameDisplay() | (editor->GetDisplayOptions() << 8));
    mDisplayFlags = static_cast<uint16_t>((mDisplayFlags & kSpacesDrawn) | options);
}

// Changes one bit and keeps the rest: clearing kFocused (0x04) in 0x05 leaves 0x01.
void CQZ_VView::SetViewState(ViewState bit, bool on)
{
    mViewState = static_cast<uint8_t>(on ? (mViewState | bit) : (mViewState & ~bit));
}

// ---- Accessors ----

CQZ_VPane* CQZ_VView::GetPane() const
{
    return moLayout ? moLayout->GetOwnerPane() : nullptr;
}

CQZ_HTMLDocument* CQZ_VView::GetDocument() const
{
    return moLayout ? moLayout->GetDocument() : nullptr;
}

// The path is controller, pane, editor, and null at any step gives null. The accessors below rest
// on this, so a detached view answers null or false.
CQZ_VEditor_S_Document* CQZ_VView::GetEditor() const
{
    CQZ_VPane* pane = GetPane();
    return pane ? pane->GetEditor() : nullptr;
}

CQZ_VThread* CQZ_VView::GetThread() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor ? &editor->GetThread() : nullptr;
}

CQZ_UIDelegate* CQZ_VView::GetUIDelegate() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor ? editor->GetUIDelegate() : nullptr;
}

void CQZ_VView::ResetStatus()
{
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        editor->ResetStatus();
}

bool CQZ_VView::IsBrowserMode() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor && editor->IsBrowserMode();
}

bool CQZ_VView::IsInteractive() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor && editor->GetInteractive() != 0;
}

bool CQZ_VView::IsEditingAllowed() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return editor && editor->AsksToSave();
}

// A handle given to SetHWND is hidden while a view window is attached and shows again after
// DetachWindow.
HWND__* CQZ_VView::GetHWND() const
{
    return moWindow ? moWindow->GetHandle() : mHWND;
}

// ---- Window coupling ----

void CQZ_VView::DocToScreen(CQZ_Point& point) const
{
    if (moWindow)
        moWindow->DocToScreen(point);
}

void CQZ_VView::ScreenToDoc(CQZ_Point& point) const
{
    if (moWindow)
        moWindow->ScreenToDoc(point);
}

CQZ_Rect CQZ_VView::GetVisibleRect() const
{
    return moWindow ? moWindow->GetVisibleRect() : mVisibleRect;
}

void CQZ_VView::ScrollRectIntoView(const CQZ_Rect& rect, bool top)
{
    if (moWindow)
        moWindow->ScrollRectIntoView(rect, top);
}

// Without a window the scale is dropped, not remembered: after SetWindowScale(2, 2) GetScale still
// gives 1 and 1.
void CQZ_VView::SetWindowScale(float x, float y)
{
    if (moWindow)
        moWindow->SetScale(x, y);
}

void CQZ_VView::GetScale(float& x, float& y) const
{
    // Set first, so that both results are defined without a window.
    x = y = 1.0f;
    if (moWindow)
        moWindow->GetScale(x, y);
}

void CQZ_VView::SetFocus()
{
    if (moWindow)
        moWindow->SetFocus();
}

// Asks the window itself, not the kFocused bit.
bool CQZ_VView::HasFocus() const
{
    return moWindow && moWindow->HasFocus();
}

bool CQZ_VView::IsWindowActive() const
{
    return moWindow && moWindow->IsActive();
}

void CQZ_VView::Update()
{
    if (moWindow)
        moWindow->Update();
}

void CQZ_VView::SuspendWindowCopy()
{
    if (moWindow)
        moWindow->SuspendCopy();
}

void CQZ_VView::ResumeWindowCopy()
{
    if (moWindow)
        moWindow->ResumeCopy();
}

void CQZ_VView::FlushWindowCopy()
{
    if (moWindow)
        moWindow->FlushCopy();
}

void CQZ_VView::ShowTagList(bool rebuild)
{
    if (moWindow)
        moWindow->ShowTagList(rebuild);
}

// False means either that the window refused or that there is none.
bool CQZ_VView::OfferFlavors(const CQZ_VTransferFlavorList& flavors)
{
    return moWindow && moWindow->OfferFlavors(flavors);
}

void CQZ_VView::PutTransfer(CQZ_VTransferData& data)
{
    if (moWindow)
        moWindow->PutTransfer(data);
}

// Without a window the text goes nowhere and no failure is reported.
void CQZ_VView::PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text)
{
    if (moWindow)
        moWindow->PutText(flavor, text);
}

bool CQZ_VView::IsClipboardOwner() const
{
    return moWindow && moWindow->IsClipboardOwner();
}

bool CQZ_VView::ClipboardHasData(const wchar_t* flavor) const
{
    // The temporary flavour turns the name into a platform format; a name outside the table is
    // registered with the platform by this query.
    return moWindow && moWindow->IsFlavorOnClipboard(CQZ_VTransferFlavor(flavor));
}

void CQZ_VView::BeforeOperation()
{
    // Copied data can be rendered later from the document, so it is taken now, before the
    // operation changes the content that was copied.
    FlushClipboard();
}
