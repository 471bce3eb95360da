// The converter DLL stands alone: a copy of it in an empty folder loads.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "TestSupport.h"

namespace {

// Copies the converter library from the test program's own folder into an empty one and loads it
// there, which fails if it needs a neighbouring module.
std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

} // namespace

TEST(ConverterLibrary, ACopyAloneInATemporaryFolderLoads)
{
    CQZ_TestTempFolder folder;
    const std::wstring copy = folder.PathOf(L"Wendlecast_U.dll");
    ASSERT_TRUE(CopyFileW((ProgramFolder() + L"Wendlecast_U.dll").c_str(), copy.c_str(), TRUE));
    HMODULE library = LoadLibraryW(copy.c_str());
    ASSERT_NE(nullptr, library) << GetLastError();
    wchar_t loaded[MAX_PATH];
    const DWORD length = GetModuleFileNameW(library, loaded, MAX_PATH);
    // Comparing paths proves that the copy was loaded and not another library of that name. Case
    // is ignored, as Windows file names do.
    EXPECT_EQ(0, lstrcmpiW(copy.c_str(), std::wstring(loaded, length).c_str()));
    EXPECT_TRUE(FreeLibrary(library));
}
