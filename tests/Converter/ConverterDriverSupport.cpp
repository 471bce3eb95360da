// Module-double folders and sources for the converter driver tests.
#include "ConverterDriverSupport.h"
#include "QP_Windows.h"

#include <gtest/gtest.h>

#include <cstdio>

// Builds what the converter tests run against: a temporary folder with copies of the module
// doubles, and the source bytes that steer those doubles. The filters go into a Filters sub-folder
// and the other modules beside it.
CQZ_DoublesFolder::CQZ_DoublesFolder()
{
    // CopyFileW creates no folders, so this one must exist before Add copies a filter into it.
    CreateDirectoryW(mFolder.PathOf(L"Filters").c_str(), nullptr);
}

void CQZ_DoublesFolder::Add(const wchar_t* builtName, const wchar_t* name, bool inFilters)
{
    const std::wstring from = std::wstring(TESSEL_CONVERTER_DOUBLES L"\\") + builtName;
    const std::wstring to = inFilters ? mFolder.PathOf(L"Filters") + L"\\" + name : mFolder.PathOf(name);
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << QZ_TestNarrow(from.c_str());
}

void CQZ_DoublesFolder::AddAll()
{
    Add(L"Auto32w.dll", L"Auto32w.dll");
    Add(L"W001f32w.dll", L"W001f32w.dll", true);
    Add(L"W001t32w.dll", L"W001t32w.dll", true);
    Add(L"W049t32w.dll", L"W049t32w.dll", true);
    Add(L"Tolpin.exe", L"Tolpin.exe");
}

void CQZ_DoublesFolder::Remove(const wchar_t* name)
{
    DeleteFileW(mFolder.PathOf(name).c_str());
}

bool QZ_FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Folders that match are counted too. No match gives an invalid handle and the answer 0.
int QZ_CountTemporaryFiles(const wchar_t* pattern)
{
    wchar_t folder[MAX_PATH];
    // The returned folder ends in a backslash, so the pattern can follow it directly.
    GetTempPathW(MAX_PATH, folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((std::wstring(folder) + pattern).c_str(), &found);
    int count = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            ++count;
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return count;
}

std::string QZ_DoubleSource(const std::string& instructions, const std::string& payload)
{
    return instructions + "----\n" + payload;
}

// Each field is closed by 0x1F, so an empty field still leaves its mark; code A with field b gives
// ESC GS A b 0x1F RS.
std::string QZ_ICFRecord(const char* code, const std::vector<std::string>& fields)
{
    std::string record = "\x1B\x1D";
    record += code;
    for (const std::string& field : fields)
        record += field + "\x1F";
    return record + "\x1E";
}
