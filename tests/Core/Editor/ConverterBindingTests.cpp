// The converter library's binding: by full path from the program folder, the search path it extends, and
// each failure reported on every attempt.
#include <gtest/gtest.h>

#include <string>

#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_VApplication.h"
#include "TestDebugOutput.h"
#include "TestDoubles.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"
#include "TestSystemState.h"

namespace {

// Both failure tests compare the whole debug output with this text, so the space before the
// newline counts.
constexpr const char* kNotAvailableLine = "Import DLL (Wendlecast.dll) is not available. \n";

// The converter library double that lacks ConvertGraphics, in a folder of its own.
std::wstring LibraryWithoutGraphicsFolder()
{
    return QZ_TestConverterDoublePath(L"WithoutGraphics");
}

// GetModuleHandleW looks among the modules already loaded in the process and adds no reference, so
// the check neither loads the library nor keeps it loaded.
bool IsLoaded(const std::wstring& path)
{
    return GetModuleHandleW(path.c_str()) != nullptr;
}

class ConverterBindingTest : public ::testing::Test
{
protected:
    // The load folder is set through a static call and outlives the fixture, so it is reset before
    // and after each test; a folder chosen by one test would otherwise reach the next.
    ConverterBindingTest() : mContext(nullptr, &mDelegate) { CQZ_ConverterLibrary::SetLoadFolderForTests(CQZ_String()); }
    ~ConverterBindingTest() override { CQZ_ConverterLibrary::SetLoadFolderForTests(CQZ_String()); }

    CQZ_RecordingDelegate mDelegate;
    CQZ_DocumentContext mContext;
    CQZ_TestEnvironmentVariable mPath{L"PATH", CQZ_TestEnvironmentVariable::Read(L"PATH").c_str()};
    CQZ_TestDebugOutput mDebugOutput;
};

TEST_F(ConverterBindingTest, TheProgramFoldersLibraryBindsOnceAndALongPathIsExtendedWhole)
{
    // Three characters of drive and 997 of p make 1000, well past MAX_PATH (260), so a PATH cut to
    // a buffer of that size would fail the comparison below.
    const std::wstring longPath = L"C:\\" + std::wstring(997, L'p');
    SetEnvironmentVariableW(L"PATH", longPath.c_str());
    CQZ_ConverterLibrary* library = QZ_GetConverterLibrary(&mContext);
    ASSERT_NE(library, nullptr) << QZ_TestNarrow(mDelegate.TakeLog());
    const CQZ_String programFolder = CQZ_VApplication::GetProgramFolder().GetFilePath();
    EXPECT_TRUE(IsLoaded(std::wstring(programFolder.GetText()) + L"Wendlecast_U.dll"));

    CQZ_URL filters = CQZ_VApplication::GetApplicationFolder();
    filters.AppendFolder(L"Filters");
    const std::wstring extended =
        longPath + L";" + programFolder.GetText() + L";" + filters.GetFilePath().GetText();
    EXPECT_EQ(CQZ_TestEnvironmentVariable::Read(L"PATH"), extended);

    // Binding again would append the two folders a second time, so the same pointer and an
    // unchanged PATH are checked together.
    EXPECT_EQ(QZ_GetConverterLibrary(&mContext), library);
    EXPECT_EQ(CQZ_TestEnvironmentVariable::Read(L"PATH"), extended) << "a bound library is not bound again";
    EXPECT_EQ(mDelegate.TakeLog(), CQZ_String());
    EXPECT_EQ(mDebugOutput.Take(), "");
}

// The current folder and the search path both hold a Wendlecast_U.dll; neither may stand in.
TEST_F(ConverterBindingTest, AFolderWithoutTheLibraryFailsOnEveryAttemptAndNothingElseLoads)
{
    CQZ_TestTempFolder empty;
    CQZ_ConverterLibrary::SetLoadFolderForTests(empty.GetPath().c_str());
    CQZ_TestCurrentFolder current(LibraryWithoutGraphicsFolder());
    // The second round expects the same null, error and debug line as the first, so a failure must
    // not be remembered silently.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(QZ_GetConverterLibrary(&mContext), nullptr);
        EXPECT_EQ(mDelegate.TakeLog(), CQZ_String(L"error:Failed to load \"Wendlecast_U.dll\"\n\n"));
        EXPECT_EQ(mDebugOutput.Take(), kNotAvailableLine);
    }
    // The full path matters: the bare file name would also match a library of that name loaded
    // from another folder.
    EXPECT_FALSE(IsLoaded(LibraryWithoutGraphicsFolder() + L"\\Wendlecast_U.dll"));
}

TEST_F(ConverterBindingTest, ALibraryWithoutConvertGraphicsIsRefusedAndFreed)
{
    // This folder does hold a library, so the load works and the failure comes later, at the
    // lookup of the entry point. Hence a different error text but the same debug line.
    CQZ_ConverterLibrary::SetLoadFolderForTests(LibraryWithoutGraphicsFolder().c_str());
    EXPECT_EQ(QZ_GetConverterLibrary(&mContext), nullptr);
    EXPECT_EQ(mDelegate.TakeLog(), CQZ_String(L"error:Failed to find entrypoint for \"ConvertGraphics\"\n\n"));
    EXPECT_EQ(mDebugOutput.Take(), kNotAvailableLine);
    EXPECT_FALSE(IsLoaded(LibraryWithoutGraphicsFolder() + L"\\Wendlecast_U.dll"));
}

} // namespace
