// Send-to under Wine: programs found through App Paths keys and "Misc" sections start a probe that writes its
// arguments and folder; the shell's own choices go to a recorder, so that no real program starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QZ_SendToApplication.h"
#include "QZ_SettingsStore.h"
#include "QZ_URL.h"
#include "QZ_VEditor_S_Document.h"
#include "TestDoubles.h"
#include "TestRecordingDelegate.h"
#include "TestShimRecorders.h"
#include "TestSupport.h"
#include "TestSystemState.h"

namespace {

// Ends in a backslash so that a program's file name can be appended. The default value of such a
// key holds the program's path.
constexpr const wchar_t* kAppPaths = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr const wchar_t* kFailed = L"error:Failed to send document.\n";
// The space in the name shows whether the argument is quoted, and the docs folder shows that
// programs start in the drive's root and not beside the document.
const std::wstring kDocument = L"C:\\docs\\a b.htm";

// The key below HKEY_CURRENT_USER whose "Path" value names the product's program.
std::wstring MiscSection(const wchar_t* product)
{
    return std::wstring(L"Software\\Brelloc\\") + product + L"\\" + QZ_TestScratchSection() + L"\\Misc";
}

// Members are built in the order they are declared, and several use an earlier one: the log path
// needs the folder, the variable needs the log path and the editor needs the delegate. Reordering
// them would hand out objects that are not built yet.
class SendToTest : public ::testing::Test
{
protected:
    CQZ_TestPrefixLock mPrefixLock; // first: taken before the guards below, let go after them

    SendToTest() : mEditor(&mDelegate) {}

    void Send(const wchar_t* target, const CQZ_URL& url) { QZ_SendToApplication(&mEditor, target, url); }

    // What the probe wrote once it ran: its arguments and its folder, a line each.
    std::string WaitForProbe()
    {
        // The program runs on its own after Send returns, so its log is polled every 50 ms for up
        // to 20 seconds, which is 400 tries.
        for (int waited = 0; waited < 20000; waited += 50) {
            const std::string written = QZ_ReadWholeFile(mProbeLog);
            if (!written.empty()) {
                // Removed so that the next row cannot take this row's output for its own.
                DeleteFileW(mProbeLog.c_str());
                return written;
            }
            Sleep(50);
        }
        // Matches no expected output, so a probe that never ran shows up as a readable difference.
        return "(the probe did not run)";
    }

    CQZ_TestTempFolder mFolder;
    const std::wstring mProbeLog = mFolder.PathOf(L"probe.log");
    // Child processes inherit the environment, which is how the started probe gets the path of its
    // log.
    CQZ_TestEnvironmentVariable mProbeVariable{L"QZ_SEND_TO_PROBE_LOG", mProbeLog.c_str()};
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    const CQZ_URL mURL{kDocument.c_str(), true};
};

TEST_F(SendToTest, EveryProgramRowStartsItsProgramWithItsArgumentInTheRootFolder)
{
    const std::wstring probe = QZ_TestDoublePath(L"SendToProbe.exe");
    // Netscape's second place: its install folder, whose Program folder holds the program.
    const std::wstring navigator = mFolder.PathOf(L"Nav");
    // CreateDirectoryW makes one level at a time, so the outer folder has to come first.
    CreateDirectoryW(navigator.c_str(), nullptr);
    CreateDirectoryW((navigator + L"\\Program").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(probe.c_str(), (navigator + L"\\Program\\Netscape.exe").c_str(), FALSE));

    struct Case
    {
        const wchar_t* target;
        HKEY root;
        std::wstring key;
        // Null stands for the key's default value, where App Paths keeps the program.
        const wchar_t* name;
        // The text written to the registry: the program itself, or in the "Install Directory" row
        // the folder above it.
        std::wstring program;
        std::wstring argument;
    } cases[] = {
        {L"Netscape", HKEY_LOCAL_MACHINE, kAppPaths + std::wstring(L"Netscape.exe"), nullptr, probe,
         L"\"file:///" + kDocument + L"\""},
        {L"netscape", HKEY_CURRENT_USER, L"Software\\Netscape\\Netscape Navigator\\Main", L"Install Directory",
         navigator, L"\"file:///" + kDocument + L"\""},
        {L"Explorer", HKEY_LOCAL_MACHINE, kAppPaths + std::wstring(L"IEXPlORE.EXE"), nullptr, probe,
         L"\"" + kDocument + L"\""},
        {L"WordPad", HKEY_LOCAL_MACHINE, kAppPaths + std::wstring(L"WORDPAD.EXE"), nullptr, probe,
         L"\"" + kDocument + L"\""},
        {L"Drune", HKEY_CURRENT_USER, MiscSection(L"Corvane"), L"Path", probe, L"\"" + kDocument + L"\""},
        {L"Writer", HKEY_CURRENT_USER, MiscSection(L"Tessel"), L"Path", probe, L"\"" + kDocument + L"\""},
    };
    // The first place of Netscape stays empty for its second row.
    CQZ_TestRegistryValue noNetscape(HKEY_LOCAL_MACHINE, (kAppPaths + std::wstring(L"Netscape.exe")).c_str(),
                                     nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.target));
        // Declared inside the loop so that each row has its own registration only while it runs.
        CQZ_TestRegistryValue program(c.root, c.key.c_str(), c.name, c.program.c_str());
        Send(c.target, mURL);
        // An install folder is not what gets started, so that row expects the program below it.
        // The name is tested for null before it is made into a string, since the App Paths rows
        // have none.
        const std::wstring started = c.root == HKEY_CURRENT_USER && c.name && std::wstring(c.name) == L"Install Directory"
                                         ? navigator + L"\\Program\\Netscape.exe"
                                         : c.program;
        EXPECT_EQ(mDelegate.TakeLog(), CQZ_String((L"status:Sending to '" + started + L"'...\n").c_str()));
        // The probe writes its argument and then its folder. Waiting here also keeps the rows
        // apart, as they share one log.
        EXPECT_EQ(WaitForProbe(), QZ_TestNarrow(c.argument.c_str()) + "\nC:\\\n");
    }
}

// Target names match in any letter case. Web and mail addresses go to the shell as they are, even
// one ending in .exe, while a local program is asked about first.
TEST_F(SendToTest, TheShellGetsNotepadWebAndMailAddressesOrALocalDocumentAndNoProgramUnasked)
{
    CQZ_TestShellRecorder shell;
    CQZ_TestMessageBoxRecorder boxes;
    struct Case
    {
        const wchar_t* target;
        CQZ_URL url;
        // The fields follow ShellExecute: verb, file, arguments, folder and show command. A null
        // argument is recorded as (null).
        std::wstring call; // empty: nothing reaches the shell
        std::wstring log;
    } cases[] = {
        {L"NOTEPAD", mURL, L"open|notepad.exe|\"" + kDocument + L"\"|C:\\|5", L"status:Sending to 'notepad.exe'...\n"},
        {L"default", CQZ_URL(L"mailto:someone@example.test", false), L"open|mailto:someone@example.test|(null)|C:\\|1",
         L"status:Sending to 'mailto:someone@example.test'...\n"},
        {L"Default", mURL, L"open|" + kDocument + L"|(null)|C:\\|1", L"status:Sending to '" + kDocument + L"'...\n"},
        {L"default", CQZ_URL(L"http://example.test/setup.exe", false), L"open|http://example.test/setup.exe|(null)|C:\\|1",
         L"status:Sending to 'http://example.test/setup.exe'...\n"},
        {L"default", CQZ_URL(L"ftp://example.test/a.htm", false), L"open|ftp://example.test/a.htm|(null)|C:\\|1",
         L"status:Sending to 'ftp://example.test/a.htm'...\n"},
        {L"default", CQZ_URL(L"C:\\setup.exe", true), L"", L""}, // asked, and the box's OK is not Yes
        {L"Lynx", mURL, L"", kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.call.c_str()));
        // The calls are static and would otherwise add up from row to row.
        CQZ_TestShellRecorder::sCalls.clear();
        Send(c.target, c.url);
        // A row without a call expects an empty list, not a list holding one empty text.
        EXPECT_EQ(CQZ_TestShellRecorder::sCalls,
                  c.call.empty() ? std::vector<std::wstring>() : std::vector<std::wstring>{c.call});
        EXPECT_EQ(mDelegate.TakeLog(), CQZ_String(c.log.c_str()));
    }
    CQZ_TestShellRecorder::sCalls.clear();
    Send(nullptr, mURL);
    EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty());
    EXPECT_EQ(mDelegate.TakeLog(), CQZ_String()) << "no target does nothing";

    // ShellExecute reports success with a value above 32, so 2 is a failure. The status line is
    // written before the start is tried, so the error follows it.
    CQZ_TestShellRecorder::sResult = 2;
    Send(L"notepad", mURL);
    EXPECT_EQ(mDelegate.TakeLog(), CQZ_String((L"status:Sending to 'notepad.exe'...\n" + std::wstring(kFailed)).c_str()));
}

TEST_F(SendToTest, AProgramThatIsNotRegisteredFails)
{
    // Recording the shell shows that a program that is not found is not handed to the shell
    // instead.
    CQZ_TestShellRecorder shell;
    CQZ_TestRegistryValue noWordPad(HKEY_LOCAL_MACHINE, (kAppPaths + std::wstring(L"WORDPAD.EXE")).c_str(), nullptr,
                                    nullptr);
    CQZ_TestRegistryValue noNetscape(HKEY_LOCAL_MACHINE, (kAppPaths + std::wstring(L"Netscape.exe")).c_str(), nullptr,
                                     nullptr);
    // Netscape is looked for in two places, so both have to be empty for it to fail.
    CQZ_TestRegistryValue noNavigator(HKEY_CURRENT_USER, L"Software\\Netscape\\Netscape Navigator\\Main",
                                      L"Install Directory", nullptr);
    CQZ_TestRegistryValue noWriter(HKEY_CURRENT_USER, MiscSection(L"Tessel").c_str(), L"Path", nullptr);
    for (const wchar_t* target : {L"wordpad", L"Netscape", L"Writer"}) {
        SCOPED_TRACE(QZ_TestNarrow(target));
        Send(target, mURL);
        // Only the error is logged. The status line names the program found, and here there is
        // none.
        EXPECT_EQ(mDelegate.TakeLog(), CQZ_String(kFailed));
    }
    EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty());
}

TEST(RegistryPathTest, EachStepOpensBelowSoftwareAndAMissingOneGivesItsError)
{
    // The value sits below Software, a step that the path given to QZ_OpenRegistryPath leaves out.
    CQZ_TestRegistryValue value(HKEY_CURRENT_USER, L"Software\\TesselTest\\One\\Two", L"v", L"x");
    HKEY key = nullptr;
    ASSERT_EQ(QZ_OpenRegistryPath(HKEY_CURRENT_USER, L"TesselTest\\One\\Two", &key), 0);
    wchar_t text[8] = {};
    // The registry counts bytes, not characters. The buffer starts zeroed, so the text read into
    // it is terminated.
    DWORD size = sizeof text;
    EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"x");
    // The caller owns the opened key and has to close it.
    RegCloseKey(key);
    // TesselTest exists through the value above, so it is the last step that fails, and its error
    // comes back unchanged.
    EXPECT_EQ(QZ_OpenRegistryPath(HKEY_CURRENT_USER, L"TesselTest\\Three", &key), ERROR_FILE_NOT_FOUND);
}

} // namespace
