// Tests of closing a document editor from its frame: the frame and the editor are deleted once the frame's message was handled, in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QP_Application.h"
#include "QP_Window.h"
#include "QP_WindowClasses.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "TestWindow.h"

namespace {

std::vector<std::wstring> gSteps;
WNDPROC gFrameProcedure = nullptr;

// Watches the frame window from outside its object: when its close was handled and when it went.
LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC procedure = gFrameProcedure;
    if (message == WM_NCDESTROY)
        gSteps.push_back(L"frame deleted");
    const LRESULT result = CallWindowProcW(procedure, window, message, wParam, lParam);
    if (message == WM_CLOSE) {
        CQZ_VApplication* application = CQZ_VApplication::GetApplication();
        gSteps.push_back(L"close handled, " + std::to_wstring(application->GetEditorCount()) + L" editors listed");
    }
    return result;
}

// A loop that the close failed to end ends with 99 instead of waiting for ever.
void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(99);
}

class CWatchedEditor : public CQZ_VEditor_S_Document
{
public:
    ~CWatchedEditor() override { gSteps.push_back(L"editor deleted"); }
};

class EditorClosingWindows : public testing::Test
{
protected:
    void SetUp() override
    {
        QP_RegisterWindowClasses();
        gSteps.clear();
    }

    CQP_Application mApplication;
};

} // namespace

TEST_F(EditorClosingWindows, AFrameClosedByItsMessageGoesAfterItsHandlerAndTheEditorAfterTheFrame)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_EQ(0, application->GetEditorCount());
    auto* editor = new CWatchedEditor;
    editor->CreateDocument();
    editor->CreateWindowManager();
    application->AddEditor(editor);
    HWND frame = editor->GetWindowHandle();
    if (!frame) {
        editor->Destroy();
        application->DeletePendingObjects();
        QZ_REQUIRE_WINDOW(false);
    }
    gFrameProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchingProcedure)));

    PostMessageW(frame, WM_CLOSE, 0, 0);
    const UINT_PTR bound = SetTimer(nullptr, 0, 20000, EndTheLoop);
    // The last editor's going posts the quit message with 0, which ends the loop.
    EXPECT_EQ(0, mApplication.RunMessageLoop());
    KillTimer(nullptr, bound);
    EXPECT_EQ(0, mApplication.GetExitCode());
    EXPECT_EQ((std::vector<std::wstring>{L"close handled, 0 editors listed", L"frame deleted", L"editor deleted"}),
              gSteps);
    EXPECT_FALSE(IsWindow(frame));
}
