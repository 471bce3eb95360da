// Tests of an editor that leaves its windows and moves into a host window, as a frame's editor does when the frame set moves it.
#include <gtest/gtest.h>

#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane.h"
#include "TestWindow.h"

TEST(EditorHostWindows, DetachingKeepsTheEditorAndItsDocumentAndAttachingShowsItInsideTheHost)
{
    QP_RegisterWindowClasses();
    CQZ_TestWindow host(600, 400);
    QZ_REQUIRE_TEST_WINDOW(host);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    CQZ_VEditor_S_Document editor;
    editor.CreateDocument();
    editor.GetDocument()->EnsureContent();
    const CQZ_HTMLDocument* document = editor.GetDocument();

    editor.AttachToHost(host.Get());
    ASSERT_NE(editor.GetWindowManager(), nullptr);
    const HWND inside = editor.GetWindowHandle();
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(IsChild(host.Get(), inside)) << "the editor's frame is a child of the host";
    EXPECT_NE(editor.FindBodyPane(0), nullptr) << "its panes are set up again in the host";

    editor.DetachWindows();
    application->DeletePendingObjects();
    EXPECT_EQ(editor.GetWindowManager(), nullptr);
    EXPECT_EQ(editor.GetPaneCount(), 0);
    EXPECT_FALSE(IsWindow(inside));
    EXPECT_EQ(editor.GetDocument(), document) << "the editor lives on with its document";

    CQZ_TestWindow other(600, 400);
    editor.AttachToHost(other.Get());
    EXPECT_TRUE(IsChild(other.Get(), editor.GetWindowHandle()));
    editor.DetachWindows();
    application->DeletePendingObjects();
}
