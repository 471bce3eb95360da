// CQP_Window_S_Statusbar: its window class, its text and progress controls, their layout, the toggle picture and its click.
#include "QP_Window_S_Statusbar.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"
#include "QP_Window_S_Frame.h"

namespace {

// Shows one of two stored texts, a progress bar and a picture that tells whether the frame's log
// area is visible. Both text setters store their text and leave the choice to ShowCurrentText,
// where a help text that is not empty wins. The child controls are made in OnCreate with size 0
// and get their places in Layout. The log state is not kept here: OnPaint and OnLButtonDown ask
// the frame for it each time.
constexpr int32_t kTextLeft = 22;
constexpr int32_t kRightMargin = 16;
constexpr int32_t kPictureX = 2;
constexpr int32_t kPictureY = 3;

// One line: every tab, CR and LF a blank.
CQZ_String OneLine(const wchar_t* text)
{
    CQZ_String line(text);
    for (int32_t i = 0; i < line.GetLength(); ++i)
        if (line[i] == L'\t' || line[i] == L'\r' || line[i] == L'\n')
            line.SetAt(i, L' ');
    return line;
}

// The caller owns the mapped bitmap; the one loaded from the resource is only its source and is
// deleted here. Null when the resource does not load.
HBITMAP LoadMapped(int32_t resource)
{
    HBITMAP loaded = QP_LoadBitmap(CQP_Application::GetInstance(), MAKEINTRESOURCEW(resource));
    if (!loaded)
        return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP mapped = QP_MapButtonColors(screen, loaded);
    ReleaseDC(nullptr, screen);
    DeleteObject(loaded);
    return mapped;
}

// Deletes the held bitmap first, so the replacement must be a different one. A null replacement
// just frees it, as the destructor does.
void Replace(HBITMAP& picture, HBITMAP replacement)
{
    if (picture)
        DeleteObject(picture);
    picture = replacement;
}

} // namespace

CQP_Window_S_Statusbar::~CQP_Window_S_Statusbar()
{
    Replace(mLogHiddenPicture, nullptr);
    Replace(mLogShownPicture, nullptr);
}

bool CQP_Window_S_Statusbar::Create(CQP_Window_S_Frame* frame)
{
    // Set before the window exists, so that messages sent during creation already find the frame.
    moFrame = frame;
    QP_CreateWindowEx(0, kQP_StatusbarClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                      0, 0, 0, frame ? frame->GetWindow() : nullptr, nullptr, CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

void CQP_Window_S_Statusbar::SetStatusText(const wchar_t* text)
{
    if (!text)
        return;
    mStatusText = OneLine(text);
    ShowCurrentText();
}

// An empty text ends the help display and brings back the latest status text. Line ends are not
// replaced here, unlike in SetStatusText.
void CQP_Window_S_Statusbar::SetHelpText(const wchar_t* text)
{
    if (!text)
        return;
    mHelpText = text;
    ShowCurrentText();
}

void CQP_Window_S_Statusbar::ShowCurrentText()
{
    // Editors reset the status text far more often than it changes (an opening page does so about a hundred
    // times): the same text again costs no round trip to the window and no repaint.
    const CQZ_String& wanted = mHelpText.IsEmpty() ? mStatusText : mHelpText;
    if (!mTextControl || wanted == mShownText)
        return;
    QP_SetWindowText(mTextControl, wanted.GetText());
    // Must match the control: text set there by another route would make the comparison above skip
    // a needed update.
    mShownText = wanted;
}

// The control is given no range here, and its default of 0 to 100 fits a percentage.
void CQP_Window_S_Statusbar::SetProgress(int32_t percent)
{
    if (mProgressControl)
        QP_SendMessage(mProgressControl, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void CQP_Window_S_Statusbar::OnCreate(CREATESTRUCTW*)
{
    mTextControl = QP_CreateWindowEx(0, L"static", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0,
                                     0, 0, GetWindow(), nullptr, CQP_Application::GetInstance(), nullptr);
    if (mTextControl)
        QP_SendMessage(mTextControl, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), 0);
    mProgressControl = QP_CreateWindowEx(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, GetWindow(),
                                         nullptr, CQP_Application::GetInstance(), nullptr);
    LoadPictures();
}

void CQP_Window_S_Statusbar::LoadPictures()
{
    Replace(mLogHiddenPicture, LoadMapped(kLogHiddenBitmap));
    Replace(mLogShownPicture, LoadMapped(kLogShownBitmap));
}

// The mapped pictures hold the old button colours, so they are made afresh from the resources.
void CQP_Window_S_Statusbar::OnSysColorChange()
{
    LoadPictures();
    Invalidate();
}

void CQP_Window_S_Statusbar::Layout()
{
    if (!GetWindow())
        return;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    const int32_t right = client.right - kRightMargin;
    const int32_t extent = right - kTextLeft;
    // The progress bar gets 40 percent of the width left after a gap of 10. A client width of 438
    // gives right 422 and extent 400, so progress is 390 * 40 / 100 = 156 wide, from 266 to 422,
    // and the text 234, from 22 to 256.
    const int32_t progressWidth = (extent - 10) * 40 / 100;
    if (mTextControl)
        MoveWindow(mTextControl, kTextLeft, 4, extent - 10 - progressWidth, client.bottom - 4, TRUE);
    if (mProgressControl)
        MoveWindow(mProgressControl, right - progressWidth, 2, progressWidth, client.bottom - 2, TRUE);
    InvalidateRect(GetWindow(), nullptr, FALSE);
    UpdateWindow(GetWindow());
}

void CQP_Window_S_Statusbar::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
}

void CQP_Window_S_Statusbar::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(GetWindow(), &paint);
    if (!dc)
        return;
    QP_EraseToFace(GetWindow(), dc, paint);
    // Read at paint time, so a changed log state shows only once the strip is invalidated.
    const bool logShown = moFrame && moFrame->IsLogShown();
    if (HBITMAP picture = logShown ? mLogShownPicture : mLogHiddenPicture)
        QP_DrawBitmap(dc, picture, kPictureX, kPictureY);
    EndPaint(GetWindow(), &paint);
}

// The press goes on to the default procedure as well.
void CQP_Window_S_Statusbar::OnLButtonDown(WPARAM keys, int32_t x, int32_t y)
{
    if (x < kToggleWidth && moFrame)
        moFrame->SetLogVisible(!moFrame->IsLogShown());
    CQP_Window::OnLButtonDown(keys, x, y);
}

bool QP_RegisterStatusbarClass()
{
    return QP_RegisterProgramClass(kQP_StatusbarClassName, QP_WindowProc, 0, nullptr, LoadCursorW(nullptr, IDC_ARROW));
}
