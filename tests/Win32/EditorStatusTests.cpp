// Tests of an editor's status line in its real frame: what a worker reports reaches it through the message loop alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QZ_UIDelegate_S_Forwarder.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "TestWindow.h"

namespace {

class CStartWorkerEvent : public CQZ_VEvent
{
public:
    explicit CStartWorkerEvent(std::thread& worker, CQZ_VEditor_S_Document& editor, DWORD uiThread)
        : mWorker(worker), mEditor(editor), mUIThread(uiThread)
    {
    }
    // The worker reports through a forwarder to the editor's thread and ends the loop after it: the wake-up
    // its report posted comes before the quit.
    void ProcessEvent(CQZ_DocumentContext&) override
    {
        CQZ_VEditor_S_Document& editor = mEditor;
        const DWORD uiThread = mUIThread;
        mWorker = std::thread([&editor, uiThread] {
            CQZ_UIDelegate_S_Forwarder forwarder(editor.GetUIDelegate(), &editor.GetThread());
            forwarder.ShowStatus(L"Fetched by a worker");
            PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
        });
    }

private:
    std::thread& mWorker;
    CQZ_VEditor_S_Document& mEditor;
    DWORD mUIThread;
};

// A loop that the worker failed to end ends with 99 instead of waiting for ever.
void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(99);
}

} // namespace

TEST(EditorStatusWindows, AWorkersStatusTextReachesTheFramesStatusLineThroughTheMessageLoop)
{
    QP_RegisterWindowClasses();
    CQP_Application loop;
    auto* editor = new CQZ_VEditor_S_Document;
    editor->CreateDocument();
    editor->CreateWindowManager();
    editor->CreateUIDelegate();
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    application->AddEditor(editor);
    auto* manager = static_cast<CQP_WindowManager*>(editor->GetWindowManager());
    const bool framed = manager && manager->GetDocumentFrame();
    if (framed) {
        // Queued from outside the loop the event wakes nothing: the test posts its one wake-up itself.
        std::thread worker;
        const DWORD uiThread = GetCurrentThreadId();
        std::thread([&] { editor->GetThread().QueueEvent(new CStartWorkerEvent(worker, *editor, uiThread), false); })
            .join();
        PostThreadMessageW(uiThread, QP_MSG_PUMP_EVENT, 0, reinterpret_cast<LPARAM>(&editor->GetThread()));
        const UINT_PTR bound = SetTimer(nullptr, 0, 20000, EndTheLoop);
        loop.RunMessageLoop();
        EXPECT_EQ(0, loop.GetExitCode()) << "the loop ran out of time";
        KillTimer(nullptr, bound);
        worker.join();
        const HWND text = manager->GetDocumentFrame()->GetStatusbar().GetTextControl();
        wchar_t shown[256] = {};
        GetWindowTextW(text, shown, 256);
        EXPECT_STREQ(L"Fetched by a worker", shown);
    }
    editor->Destroy();
    application->DeletePendingObjects();
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    QZ_REQUIRE_WINDOW(framed);
}
