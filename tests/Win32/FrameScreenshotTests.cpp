// Pictures of the main window in its states, written to build/screenshots for a person to look at; never compared.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_WritePNG.h"
#include "TestFrameEditor.h"
#include "TestWindow.h"
#include "TestWindowInput.h"

namespace {

// The window as the screen shows it, into build/screenshots/NAME.png.
bool WriteScreenshot(HWND window, const char* name)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    const std::string folder(TESSEL_SCREENSHOTS);
    QP_CreateDirectory(std::wstring(folder.begin(), folder.end()).c_str(), nullptr);
    const std::string path = folder + "/" + name + ".png";
    const bool written = bits && QZ_WritePNG(std::wstring(path.begin(), path.end()).c_str(), width, height,
                                             static_cast<const uint32_t*>(bits));
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(picture);
    ReleaseDC(nullptr, screen);
    return written;
}

class FrameScreenshotWindows : public testing::Test
{
protected:
    CQZ_TestFrameSetUp mSetUp;
};

} // namespace

TEST_F(FrameScreenshotWindows, WritesTheMainWindowInEachState)
{
    struct Case
    {
        const char* name;
        bool readOnly;
        bool statusbar;
        bool log;
        bool maximized;
        bool split;
    };
    const Case cases[] = {
        {"frame-default", false, true, false, false, false}, {"frame-no-statusbar", false, false, false, false, false},
        {"frame-log", false, true, true, false, false},      {"frame-split", false, true, false, false, true},
        {"frame-maximized", false, true, true, true, false}, {"frame-readonly", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestFrameEditor editor;
        editor.SetReadOnly(c.readOnly);
        QZ_REQUIRE_WINDOW(editor.OpenFrame());
        CQP_Window_S_Frame_S_Document& frame = *editor.GetFrame();
        MoveWindow(frame.GetWindow(), 20, 20, 640, 480, TRUE);
        if (!c.statusbar)
            SendMessageW(frame.GetWindow(), WM_COMMAND, CQP_Window_S_Frame::kStatusbarCommand, 0);
        if (c.log) {
            frame.SetLogVisible(true);
            frame.GetLogControl().AppendToLog(L"The log shows what the editor reports.\r\n");
        }
        // A text frame with its rulers and tag list, split into two views.
        std::unique_ptr<CQP_Window_S_EditFrame_S_Text> textFrame;
        if (c.split) {
            for (const wchar_t* key : {kQZ_KeyShowHorizontalRuler, kQZ_KeyShowVerticalRuler, kQZ_KeyShowTagList})
                QZ_SetBoolSetting(key, true);
            textFrame.reset(editor.mManager->CreateTextEditFrame(nullptr));
            ASSERT_NE(nullptr, textFrame);
            textFrame->AddView(0);
            textFrame->Layout();
        }
        frame.GetStatusbar().SetStatusText(L"Ready");
        frame.GetStatusbar().SetProgress(40);
        CQZ_TestShownWindow shown(frame.GetWindow());
        if (c.maximized)
            ShowWindow(frame.GetWindow(), SW_MAXIMIZE);
        RedrawWindow(frame.GetWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        QZ_TestPumpMessages();
        EXPECT_TRUE(WriteScreenshot(frame.GetWindow(), c.name));
        if (!c.statusbar)
            SendMessageW(frame.GetWindow(), WM_COMMAND, CQP_Window_S_Frame::kStatusbarCommand, 0);
    }
}
