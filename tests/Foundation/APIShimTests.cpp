// Tests of the wide/narrow API shim: the platform switch and the narrow path's conversions.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"
#include "TestSupport.h"

namespace {

// The bytes of a narrow list up to and including its closing empty text.
std::string MultiStringBytes(const char* list)
{
    // Each step passes one text and its zero, and the loop stops at the empty text. For "a\0b\0\0"
    // it stops at offset 4 and the result is 5 bytes. The list must not be null and must end in an
    // empty text, or the walk runs past it.
    const char* end = list;
    while (*end)
        end += std::strlen(end) + 1;
    return std::string(list, static_cast<size_t>(end - list) + 1);
}

struct APIPathCase
{
    const char* name;
    bool wide;
};
const APIPathCase kBothPaths[] = {{"wide", true}, {"narrow", false}};

// A registry key inside the test program's scratch section, removed at the end of the test.
class CQZ_ShimRegistryKey
{
public:
    CQZ_ShimRegistryKey() : mPath(QZ_TestRegistryPath(L"Shim"))
    {
        RegCreateKeyExW(HKEY_CURRENT_USER, mPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &mKey, nullptr);
    }
    ~CQZ_ShimRegistryKey()
    {
        // The handle is closed before the deletion because Windows keeps a deleted key until its
        // last handle is closed.
        RegCloseKey(mKey);
        QZ_TestDeleteRegistryKey(mPath);
    }
    HKEY Get() const { return mKey; }

private:
    std::wstring mPath;
    HKEY mKey = nullptr;
};

} // namespace

TEST(APIShim, TestsRunOnTheWidePathLikeThePlatformTheProgramRunsOn)
{
    EXPECT_TRUE(QP_IsWideAPI());
}

TEST(APIShim, FileDialogFilterListBecomesFourNarrowTextsEndedByAnEmptyOne)
{
    // The written last \0 and the zero the language adds to a literal together make the closing
    // empty text.
    const wchar_t filters[] = L"Web pages (*.htm)\0*.htm;*.html\0All files\0*.*\0";
    OPENFILENAMEW wide = {};
    wide.lStructSize = sizeof wide;
    wide.lpstrFilter = filters;
    CQP_NarrowOpenFileName narrow(wide);

    const char expected[] = "Web pages (*.htm)\0*.htm;*.html\0All files\0*.*\0";
    // Comparing std::string objects of full length covers the zeros inside the list; a plain C
    // string comparison would stop after the first text.
    EXPECT_EQ(std::string(expected, sizeof expected), MultiStringBytes(narrow.GetRecord().lpstrFilter));
    EXPECT_EQ(nullptr, QP_WideToNarrowMultiString(nullptr));
}

TEST(APIShim, FileDialogNameGoesNarrowAndComesBackWideIntoTheCallersBuffer)
{
    wchar_t file[32] = L"caf\u00E9.htm";
    wchar_t title[16] = L"";
    OPENFILENAMEW wide = {};
    wide.lStructSize = sizeof wide;
    wide.lpstrFile = file;
    wide.nMaxFile = 32;
    wide.lpstrFileTitle = title;
    wide.nMaxFileTitle = 16;
    wide.lpstrTitle = L"Open";
    CQP_NarrowOpenFileName narrow(wide);
    OPENFILENAMEA& record = narrow.GetRecord();
    EXPECT_STREQ("caf\xE9.htm", record.lpstrFile);
    EXPECT_EQ(32u, record.nMaxFile);
    EXPECT_STREQ("Open", record.lpstrTitle);

    // These writes stand in for the dialog, which would leave its answer in the narrow record. The
    // file name starts at offset 9, after the nine characters of "C:\Sites\".
    std::strcpy(record.lpstrFile, "C:\\Sites\\index.htm");
    std::strcpy(record.lpstrFileTitle, "index.htm");
    record.nFileOffset = 9;
    // The wide record points at file and title, so the results are checked in those arrays.
    narrow.CopyResultsTo(wide);
    EXPECT_STREQ(L"C:\\Sites\\index.htm", file);
    EXPECT_STREQ(L"index.htm", title);
    EXPECT_EQ(9, wide.nFileOffset);
}

TEST(APIShim, NarrowEnvironmentVariableFillsTheBufferOnlyWhenItFits)
{
    SetEnvironmentVariableW(L"TESSEL_SHIM_TEST", L"abcdef");
    CQZ_TestAPIPath narrowPath(false);

    wchar_t small[4] = L"xyz";
    // The value has six characters and needs seven places with its zero. Four are too few, so the
    // call returns the size needed and leaves "xyz" alone. When the text fits, the result is the
    // length without the zero, so a caller tells the cases apart by comparing it with the buffer
    // size.
    EXPECT_EQ(7u, QP_GetEnvironmentVariable(L"TESSEL_SHIM_TEST", small, 4));
    EXPECT_STREQ(L"xyz", small);

    wchar_t large[16] = L"";
    EXPECT_EQ(6u, QP_GetEnvironmentVariable(L"TESSEL_SHIM_TEST", large, 16));
    EXPECT_STREQ(L"abcdef", large);
    SetEnvironmentVariableW(L"TESSEL_SHIM_TEST", nullptr);
}

TEST(APIShim, NarrowReplaceDialogIsNotMade)
{
    CQZ_TestAPIPath narrowPath(false);
    FINDREPLACEW request = {};
    request.lStructSize = sizeof request;
    EXPECT_EQ(nullptr, QP_ReplaceText(&request));
}

TEST(APIShim, CountedTextBecomesNarrowWithItsByteLength)
{
    int32_t length = -1;
    // A count of 4 takes "café" out of the longer text, and the copy still gets its own closing
    // zero. The length reported leaves that zero out. A count of -1 below takes the text up to its
    // zero.
    auto narrow = QP_WideToNarrowCopy(L"caf\u00E9 au lait", 4, &length);
    EXPECT_EQ(4, length);
    EXPECT_STREQ("caf\xE9", narrow.get());

    narrow = QP_WideToNarrowCopy(L"whole", -1, &length);
    EXPECT_EQ(5, length);
    EXPECT_STREQ("whole", narrow.get());
}

TEST(APIShim, RegistryTextRoundTripsOnBothPaths)
{
    for (const APIPathCase& path : kBothPaths) {
        SCOPED_TRACE(path.name);
        // The key is declared before the path switch and so destroyed after it: the key is made
        // and removed outside the switch's lifetime.
        CQZ_ShimRegistryKey key;
        CQZ_TestAPIPath apiPath(path.wide);
        const wchar_t text[] = L"5px;caf\u00E9";
        ASSERT_EQ(ERROR_SUCCESS, QP_RegSetValueEx(key.Get(), L"Grid", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                                  sizeof text));
        DWORD number = 42;
        // A number must pass as raw bytes on both paths; only text values may be converted.
        ASSERT_EQ(ERROR_SUCCESS, QP_RegSetValueEx(key.Get(), L"Count", 0, REG_DWORD,
                                                  reinterpret_cast<const BYTE*>(&number), sizeof number));

        wchar_t read[32] = {};
        DWORD size = sizeof read;
        DWORD type = REG_NONE;
        ASSERT_EQ(ERROR_SUCCESS, QP_RegQueryValueEx(key.Get(), L"Grid", nullptr, &type,
                                                    reinterpret_cast<BYTE*>(read), &size));
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
        EXPECT_STREQ(text, read);
        // The size is that of the wide text on either path: eight characters and a zero, 18 bytes.
        EXPECT_EQ(sizeof text, size);

        DWORD values = 0, longestName = 0, longestData = 0;
        ASSERT_EQ(ERROR_SUCCESS, QP_RegQueryInfoKey(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    &values, &longestName, &longestData, nullptr, nullptr));
        EXPECT_EQ(2u, values);
        for (DWORD i = 0; i < values; ++i) {
            wchar_t name[16] = {};
            // Both sizes go in as capacities and come back as lengths, so they are set afresh for
            // each value. The name's is in characters and comes back without the zero, 5 for
            // "Count"; the data's is in bytes.
            DWORD nameSize = 16;
            BYTE data[64] = {};
            DWORD dataSize = sizeof data;
            ASSERT_EQ(ERROR_SUCCESS, QP_RegEnumValue(key.Get(), i, name, &nameSize, nullptr, &type, data, &dataSize));
            EXPECT_EQ(QZ_TextLength(name), static_cast<int32_t>(nameSize));
            // The type picks the check because the order in which values are enumerated is not
            // relied on.
            if (type == REG_SZ)
                EXPECT_STREQ(text, reinterpret_cast<const wchar_t*>(data));
            else
                EXPECT_EQ(42u, *reinterpret_cast<const DWORD*>(data));
        }
    }
}

TEST(APIShim, NarrowRegistryReadRefusesABufferTooSmallForTheWideText)
{
    CQZ_ShimRegistryKey key;
    CQZ_TestAPIPath narrowPath(false);
    const wchar_t text[] = L"abcdefgh";
    ASSERT_EQ(ERROR_SUCCESS, QP_RegSetValueEx(key.Get(), L"Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                              sizeof text));
    // The buffer has 12 bytes. The narrow text with its zero takes 9 and would fit, but the wide
    // one takes 18, so the refusal has to be judged by the wide size. The caller gets 18 back and
    // its "x" stays.
    wchar_t read[6] = {L'x', 0};
    DWORD size = sizeof read;
    EXPECT_EQ(ERROR_MORE_DATA, QP_RegQueryValueEx(key.Get(), L"Long", nullptr, nullptr,
                                                  reinterpret_cast<BYTE*>(read), &size));
    EXPECT_EQ(sizeof text, size);
    EXPECT_STREQ(L"x", read);
}

TEST(APIShim, FilesAndFoldersOnBothPaths)
{
    for (const APIPathCase& path : kBothPaths) {
        SCOPED_TRACE(path.name);
        CQZ_TestTempFolder folder;
        CQZ_TestAPIPath apiPath(path.wide);
        // The accented folder name makes every path below go through the conversion on the narrow
        // path.
        std::wstring sub = folder.PathOf(L"caf\u00E9");
        ASSERT_EQ(0, QP_MkDir(sub.c_str()));
        std::wstring file = sub + L"\\page.htm";
        FILE* stream = QP_FOpen(file.c_str(), L"wb");
        ASSERT_NE(nullptr, stream);
        fputs("<p>", stream);
        fclose(stream);
        EXPECT_EQ(0, QP_Access(file.c_str(), 0));

        WIN32_FIND_DATAW found = {};
        HANDLE search = QP_FindFirstFile((sub + L"\\*.htm").c_str(), &found);
        ASSERT_NE(INVALID_HANDLE_VALUE, search);
        EXPECT_STREQ(L"page.htm", found.cFileName);
        EXPECT_EQ(3u, found.nFileSizeLow);
        // The folder holds one match, so a second find must fail.
        EXPECT_FALSE(QP_FindNextFile(search, &found));
        FindClose(search);

        EXPECT_EQ(0, QP_Remove(file.c_str()));
        EXPECT_NE(0, QP_Access(file.c_str(), 0));
    }
}

TEST(APIShim, TemporaryNamesAndTheProgramPathOnBothPaths)
{
    for (const APIPathCase& path : kBothPaths) {
        SCOPED_TRACE(path.name);
        CQZ_TestAPIPath apiPath(path.wide);
        wchar_t folder[MAX_PATH + 1] = {};
        DWORD length = QP_GetTempPath(MAX_PATH + 1, folder);
        ASSERT_GT(length, 0u);
        EXPECT_EQ(std::wcslen(folder), length);
        EXPECT_EQ(L'\\', folder[length - 1]);

        wchar_t name[MAX_PATH] = {};
        // With 0 as the number the system picks a unique name and creates the file, which is why
        // it exists at once and has to be removed here.
        ASSERT_NE(0u, QP_GetTempFileName(folder, L"tsl", 0, name));
        EXPECT_EQ(0, std::wcsncmp(name, folder, length)) << "the file is made in the temporary folder";
        EXPECT_EQ(0, QP_Access(name, 0));
        EXPECT_EQ(0, QP_Remove(name));

        wchar_t program[MAX_PATH] = {};
        DWORD programLength = QP_GetModuleFileName(nullptr, program, MAX_PATH);
        EXPECT_EQ(std::wcslen(program), programLength);
        EXPECT_NE(nullptr, std::wcsstr(program, L"FoundationTests.exe"));
    }
}

TEST(APIShim, WidePathKeepsTextsThatHaveNoNarrowForm)
{
    CQZ_TestTempFolder folder;
    std::wstring file = folder.PathOf(L"\u0416.txt");
    HANDLE handle = QP_CreateFile(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, handle);
    CloseHandle(handle);
    WIN32_FIND_DATAW found = {};
    HANDLE search = QP_FindFirstFile(folder.PathOf(L"*.txt").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    EXPECT_STREQ(L"\u0416.txt", found.cFileName);
    FindClose(search);
}

TEST(APIShim, NarrowCurrentFolderIsWidenedIntoTheCallersBuffer)
{
    wchar_t wide[MAX_PATH] = {};
    // The wide answer is taken before the switch and serves as the expected one; the two agree as
    // long as the folder's name has a narrow form.
    DWORD wideLength = QP_GetCurrentDirectory(MAX_PATH, wide);
    CQZ_TestAPIPath narrowPath(false);
    wchar_t narrow[MAX_PATH] = {};
    EXPECT_EQ(wideLength, QP_GetCurrentDirectory(MAX_PATH, narrow));
    EXPECT_STREQ(wide, narrow);
}

TEST(APIShim, ResourceNumbersPassUnchangedOnBothPaths)
{
    for (const APIPathCase& path : kBothPaths) {
        SCOPED_TRACE(path.name);
        CQZ_TestAPIPath apiPath(path.wide);
        // IDC_ARROW is a number in a pointer's place, so the shim must hand it on without reading
        // it as text.
        EXPECT_NE(nullptr, QP_LoadCursor(nullptr, IDC_ARROW));
        EXPECT_NE(0u, QP_RegisterClipboardFormat(L"Tessel Test Flavor"));
        wchar_t name[32] = {};
        UINT format = QP_RegisterClipboardFormat(L"Tessel Test Flavor");
        EXPECT_EQ(18, QP_GetClipboardFormatName(format, name, 32));
        EXPECT_STREQ(L"Tessel Test Flavor", name);
        wchar_t cut[5] = {};
        // Five places hold four characters and the zero, so a long name is cut and still ended.
        EXPECT_EQ(4, QP_GetClipboardFormatName(format, cut, 5));
        EXPECT_STREQ(L"Tess", cut);
    }
}
