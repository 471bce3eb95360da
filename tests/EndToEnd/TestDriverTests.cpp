// Tests of the end-to-end driver's own skills: quoting words for a command line and answering message boxes.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "TestDriver.h"
#include "TestSupport.h"
#include "TestWindow.h"

#include <shellapi.h> // after the Windows headers it builds on

namespace {

std::vector<std::wstring> SplitByTheSystem(const std::wstring& line)
{
    int count = 0;
    wchar_t** split = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> words(split, split + count);
    LocalFree(split);
    return words;
}

} // namespace

// The system's own splitter gives back every word: the program's name first, as a started program reads it.
TEST(TestDriver, WordsQuotedByTheWindowsRulesSplitBackIntoThemselves)
{
    const std::wstring program = L"C:\\Program Files\\Tessel\\Tessel.exe";
    const struct Case
    {
        const char* name;
        std::wstring word;
        const wchar_t* quoted;
    } cases[] = {
        {"a plain path", L"C:\\a.htm", L"C:\\a.htm"},
        {"a blank", L"C:\\My Pages\\a b.htm", L"\"C:\\My Pages\\a b.htm\""},
        {"an empty word", L"", L"\"\""},
        {"a quote", L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {"a folder with a blank ends in a backslash", L"C:\\My Pages\\", L"\"C:\\My Pages\\\\\""},
        {"backslashes before a quote", L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
        {"backslashes inside a plain word stay", L"\\\\server\\share", L"\\\\server\\share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring line = QZ_TestQuoteCommandLine({program, c.word});
        EXPECT_EQ(L"\"" + program + L"\" " + c.quoted, line);
        EXPECT_EQ((std::vector<std::wstring>{program, c.word}), SplitByTheSystem(line));
    }
}

// A message box of this process stands for the program's: the driver reads its text and presses a button.
TEST(TestDriverWindows, AMessageBoxIsReadAndAnsweredByItsButtonsLabel)
{
    if (!CQZ_TestWindow::IsDisplayGiven())
        GTEST_SKIP() << "a message box needs a display";
    const wchar_t title[] = L"Driver question";
    std::future<int> answer = std::async(std::launch::async, [&] {
        return MessageBoxW(nullptr, L"Save the changes to page.htm?", title, MB_YESNOCANCEL | MB_ICONQUESTION);
    });
    HWND box = nullptr;
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (!(box = FindWindowW(L"#32770", title)) && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    ASSERT_NE(nullptr, box) << "no message box was shown";
    EXPECT_EQ(L"Save the changes to page.htm?", CQZ_TestDriver::ReadMessageBoxText(box));
    EXPECT_FALSE(CQZ_TestDriver::PressButton(box, L"Maybe"));
    const bool pressed = CQZ_TestDriver::PressButton(box, L"No");
    if (!pressed)
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0); // the box's thread must end either way
    EXPECT_TRUE(pressed);
    EXPECT_EQ(IDNO, answer.get());
}
