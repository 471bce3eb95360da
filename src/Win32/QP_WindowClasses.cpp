// The table of the program's window classes, in the order they are registered; each row's owner gives its registration.
#include "QP_WindowClasses.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Window.h"
#include "QP_Window_S_Dock.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView.h"
#include "QP_Window_S_EmbeddedFrame.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QP_Window_S_Ruler.h"
#include "QP_Window_S_Splitter.h"
#include "QP_Window_S_Statusbar.h"
#include "QP_Window_S_TagList.h"
#include "QZ_DebugPrint.h"

namespace {

// Registers the program's window classes in one pass over a fixed table, and holds the shared
// routine that fills in and registers a single class. QP_RegisterWindowClasses walks the rows from
// top to bottom and calls the function each row carries, passing over rows that have none. Windows
// creates a window only from a registered class, so the pass has to come before the first window
// of these classes is made.
struct WindowClassRow
{
    // The pass uses the name only for its failure trace. The row's function registers under a name
    // of its own, so the two must be kept the same.
    const wchar_t* mName;
    // Null until the class's own window exists.
    bool (*mRegister)();
};

// A row with a null function still counts towards the total below, but its class is not registered
// by the pass.
const WindowClassRow kWindowClasses[] = {
    {kQP_BaseWindowClassName, QP_RegisterBaseWindowClass},
    {kQP_DocumentFrameClassName, QP_RegisterDocumentFrameClass},
    {kQP_EmbeddedFrameClassName, QP_RegisterEmbeddedFrameClass},
    {kQP_TextEditFrameMDIClassName, QP_RegisterTextEditFrameMDIClass},
    {kQP_TextEditFrameClassName, QP_RegisterTextEditFrameClass},
    {kQP_SplitterClassName, QP_RegisterSplitterClass},
    {kQP_StatusbarClassName, QP_RegisterStatusbarClass},
    {kQP_RulerClassName, QP_RegisterRulerClass},
    {L"QP_Window_S_Table", nullptr},
    {kQP_TagListClassName, QP_RegisterTagListClass},
    {L"QZ_WINDOW_S_ARROWS_CLASS", nullptr},
    {L"QZ_WINDOW_S_COLORDISPLAY_CLASS", nullptr},
    {kQP_EditViewClassName, QP_RegisterEditViewClass},
    {L"QZ_Window_S_ToolPalette_S_Docked", nullptr},
    {L"QZ_Window_S_Thumb", nullptr},
    {L"QZ_Window_S_ToolPalette_S_Floating", nullptr},
    {L"QZ_Window_S_Button", nullptr},
    {L"QZ_Window_S_Combo", nullptr},
    {L"QZ_Window_S_Decoration", nullptr},
    {kQP_DockClassName, QP_RegisterDockClass},
    {L"QZ_Window_S_Bar", nullptr},
    {L"QZ_DPANEL_WINDOW", nullptr},
    {L"CQZ_DITEMTABLE_CLASS", nullptr},
    {L"CQZ_DITEMTEXT_EDITOR_CLASS", nullptr},
    {L"CQZ_DITEMGENERIC_CLASS", nullptr},
    {L"CQZ_DITEMCSSARROWS_CLASS", nullptr},
    {L"CQZ_DITEMCOLORDISPLAY_CLASS", nullptr},
    {L"QP_Window_S_SourceFrame_MDI", nullptr},
    {L"QP_Window_S_SourceFrame", nullptr},
    {L"QP_Window_S_CSSFrame_MDI", nullptr},
    {L"QP_Window_S_CSSFrame", nullptr},
    {L"CQP_Window_S_CSSPage_S_Source", nullptr},
    {L"CQP_Window_S_CSSPage_S_Rules", nullptr},
    {L"CQP_Window_S_CSSPage_S_Imports", nullptr},
    {L"CQP_Window_S_CSSPage_S_Pages", nullptr},
    {L"CQP_Window_S_CSSPage_S_Frames", nullptr},
    {L"CQP_Window_S_CSSPage_S_Templates", nullptr},
    {L"CQP_Window_S_CSSPage_S_Name", nullptr},
    {L"QP_Window_S_CSSTabControler", nullptr},
    {L"QP_Window_S_NSFrame_MDI", nullptr},
    {L"QP_Window_S_NSFrame", nullptr},
    {L"QP_Window_S_NSFramePane", nullptr},
};
// The array's size divided by one row's size gives the number of rows. Adding or removing a row
// stops the build until the number is changed too.
static_assert(sizeof kWindowClasses / sizeof kWindowClasses[0] == 42, "one row per window class");

} // namespace

void QP_RegisterWindowClasses()
{
    // The && skips a null function without a trace. A function that returns false leaves a line
    // such as: QZ_Window: check "RegisterClass" failed.
    for (const WindowClassRow& row : kWindowClasses)
        if (row.mRegister && !row.mRegister())
            QZ_DebugPrint(L"%s: check \"%s\" failed\n", row.mName, L"RegisterClass");
}

bool QP_RegisterProgramClass(const wchar_t* name, WNDPROC procedure, UINT style, HICON icon, HCURSOR cursor)
{
    WNDCLASSW windowClass = {};
    // A class already registered under the name is kept as it is, even if the procedure, style,
    // icon or cursor given now differ.
    if (GetClassInfoW(CQP_Application::GetInstance(), name, &windowClass))
        return true;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = CQP_Application::GetInstance();
    // With a null icon Windows shows its default one; with a null cursor the window must set the
    // pointer's shape itself when the mouse enters.
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    // RegisterClass returns the new class's atom, which is 0 only on failure.
    return QP_RegisterClass(&windowClass) != 0;
}
