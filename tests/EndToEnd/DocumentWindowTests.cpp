// Tests of a document shown by Tessel.exe in its edit view window: it is drawn, and the page commands scroll it and bring back the same picture.
#include <string>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
#include "QZ_SettingsKeys.h"

namespace {

// Paragraphs enough for three pages.
void WriteLongPage(const std::wstring& path)
{
    std::string html = "<html><body>";
    for (int i = 0; i < 120; ++i)
        html += "<p>Paragraph " + std::to_string(i) + " of a page long enough to need scrolling.</p>";
    html += "</body></html>\n";
    QZ_WriteWholeFile(path, html);
}

// A setting of the program's "Defaults" section for the length of a test.
class CProgramSetting
{
public:
    CProgramSetting(const wchar_t* name, const wchar_t* value) : mName(name)
    {
        const std::wstring text(value);
        RegSetKeyValueW(HKEY_CURRENT_USER, Path().c_str(), name, REG_SZ, text.c_str(),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    ~CProgramSetting() { RegDeleteKeyValueW(HKEY_CURRENT_USER, Path().c_str(), mName); }
    CProgramSetting(const CProgramSetting&) = delete;
    CProgramSetting& operator=(const CProgramSetting&) = delete;

private:
    static std::wstring Path()
    {
        return std::wstring(L"Software\\") + kQZ_MakerName + L"\\" + kQZ_ProductName + L"\\Defaults";
    }
    const wchar_t* mName;
};

// The layout goes on in the background after the first screen: the view's vertical bar gets its range once the
// document is longer than the window.
bool WaitUntilLaidOut(HWND frame)
{
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (GetTickCount64() < end) {
        for (HWND bar : CQZ_TestDriver::FindChildren(frame, L"ScrollBar")) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            const bool vertical = (GetWindowLongPtrW(bar, GWL_STYLE) & SBS_VERT) != 0;
            if (vertical && GetScrollInfo(bar, SB_CTL, &info) && info.nPage > 0 &&
                info.nMax > static_cast<int>(info.nPage))
                return true;
        }
        Sleep(CQZ_TestDriver::kPollInterval);
    }
    return false;
}

using DocumentWindowWindows = CQZ_ProgramTest;

} // namespace

TEST_F(DocumentWindowWindows, AnOpenedPageIsDrawnAndPageDownThenHomeShowTheSamePictureAgain)
{
    CProgramSetting steadyCaret(L"CaretFrequency", L"100000000");
    const std::wstring page = mFolder.PathOf(L"long.htm");
    WriteLongPage(page);
    const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"long"});
    ASSERT_EQ(1u, frames.size());
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frames.front(), kQP_EditViewClassName);
    ASSERT_EQ(1u, views.size()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    const HWND view = views.front();

    ASSERT_TRUE(WaitUntilLaidOut(frames.front())) << "the view's scroll bar never took the document's length";
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    const SQZ_TestCapture first = CQZ_TestDriver::Capture(view);
    ASSERT_GT(first.mWidth, 0);
    EXPECT_GT(first.CountOtherThan(0xFFFFFF, 8), 0) << "not blank";

    // A posted command may run after an idle answer: the picture is watched until it shows the change.
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(view, CQP_Window_S_EditView::kPageDownCommand));
    const SQZ_TestCapture scrolled = QZ_TestWaitForCapture(view, [&](const SQZ_TestCapture& now) { return now.mPixels != first.mPixels; });
    EXPECT_NE(first.mPixels, scrolled.mPixels) << "a page further down";

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(view, CQP_Window_S_EditView::kHomeCommand));
    const SQZ_TestCapture home = QZ_TestWaitForCapture(view, [&](const SQZ_TestCapture& now) { return now.mPixels == first.mPixels; });
    EXPECT_TRUE(first.mPixels == home.mPixels) << "the first picture again";

    for (HWND frame : frames)
        CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0);
    ExitCode();
}
