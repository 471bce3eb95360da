// Test helpers: readable string printing, temporary folders, fixture paths, whole-file reads and writes, the Recycle Bin.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include "QP_Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QP_APIShim.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"

// Gives tests readable output, files of their own and a way to put shared state back. Names that
// must not clash between test programs running at once are built from the process id, both for
// temporary folders and for the registry section. The guard classes save state in their
// constructors and restore it in their destructors, so the order in which they are declared in a
// test decides what is put back last.
void PrintTo(const CQZ_String& text, std::ostream* out)
{
    *out << '"' << QZ_TestNarrow(text.GetText()) << '"';
}

CQZ_URL QZ_TestURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

std::string QZ_TestNarrow(const wchar_t* text)
{
    std::string narrow;
    // A null text gives an empty string, like an empty one.
    for (; text && *text; ++text) {
        if (*text >= 32 && *text < 127) {
            narrow += static_cast<char>(*text);
        } else {
            char escaped[16];
            snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*text));
            narrow += escaped;
        }
    }
    return narrow;
}

std::string QZ_TestHex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The bytes are read as unsigned, or those from 0x80 up could give a negative index; 0x3F
    // gives "3f".
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

namespace {

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these two entries would recurse into the folder itself or climb to its
            // parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else {
                // DeleteFileW refuses read-only files, so the attribute is cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        // The search is closed before the folder is removed, because an open search handle can
        // keep the folder in use.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace

CQZ_TestTempFolder::CQZ_TestTempFolder()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    static LONG counter = 0;
    wchar_t name[MAX_PATH];
    // GetTempPathW ends its path with a backslash, so the name follows directly. The second folder
    // of process 812 is named TesselTest-812-2.
    swprintf(name, MAX_PATH, L"%lsTesselTest-%lu-%ld", base, GetCurrentProcessId(), InterlockedIncrement(&counter));
    mPath = name;
    // Process ids are reused, so a folder of this name may remain from a program that ended early;
    // it is emptied out before the new one is made.
    RemoveTree(mPath);
    CreateDirectoryW(mPath.c_str(), nullptr);
}

CQZ_TestTempFolder::~CQZ_TestTempFolder()
{
    RemoveTree(mPath);
}

std::wstring QZ_TestDataPath(const wchar_t* relative)
{
    std::string root = TESSEL_TEST_DATA;
    // Each char is widened by itself, which suits an ASCII path.
    std::wstring path(root.begin(), root.end());
    return path + L"/" + relative;
}

std::string QZ_ReadWholeFile(const std::wstring& path)
{
    std::string content;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return content;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        content.append(buffer, count);
    std::fclose(file);
    return content;
}

void QZ_WriteWholeFile(const std::wstring& path, const std::string& content)
{
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file) {
        ADD_FAILURE() << "cannot write " << QZ_TestNarrow(path.c_str());
        return;
    }
    bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Buffered bytes may reach the disk only at the close, so its result counts too. The close
    // stands first in the condition so that it also runs after a short write.
    if (std::fclose(file) != 0 || !written)
        ADD_FAILURE() << "cannot write " << QZ_TestNarrow(path.c_str());
}

const wchar_t* QZ_TestScratchSection()
{
    static wchar_t name[32];
    // The name is made at the first call and kept in the static buffer, so the pointer stays
    // valid.
    if (!name[0])
        swprintf(name, 32, L"Test-%lu", GetCurrentProcessId());
    return name;
}

std::wstring QZ_TestRegistryPath(const wchar_t* subKey)
{
    std::wstring path = L"Software\\Brelloc\\Tessel\\";
    path += QZ_TestScratchSection();
    if (subKey && *subKey)
        path += std::wstring(L"\\") + subKey;
    return path;
}

void QZ_TestDeleteRegistryKey(const std::wstring& path)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
}

CQZ_TestAPIPath::CQZ_TestAPIPath(bool wide) : mWasWide(QP_IsWideAPI())
{
    QP_SetWideAPI(wide);
}

CQZ_TestAPIPath::~CQZ_TestAPIPath()
{
    QP_SetWideAPI(mWasWide);
}

CQZ_TestMainSettings::CQZ_TestMainSettings()
{
    CQZ_String key;
    CQZ_String value;
    // The index runs until QZ_GetSettingAt answers false.
    for (int32_t i = 0; QZ_GetSettingAt(i, key, value); ++i)
        mEntries.emplace_back(key, value);
}

CQZ_TestDefaultSettings::CQZ_TestDefaultSettings()
{
    // The member mKept is built before this body runs, so it holds the entries from before the
    // defaults.
    CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
}

CQZ_TestMainSettings::~CQZ_TestMainSettings()
{
    // Emptying the store first removes keys that the test added, which writing back the old
    // entries alone would leave.
    QZ_GetSettingsStore().RemoveAll();
    for (const auto& entry : mEntries)
        QZ_SetStringSetting(entry.first, entry.second);
}

int32_t QZ_TestCountRecycled(const std::wstring& path)
{
    const char* home = getenv("XDG_DATA_HOME");
    const size_t temp = path.find(L"\\Temp\\");
    if (!home || !*home || temp == std::wstring::npos)
        return -1;
    // The tail starts at the separator before Temp: a path ending in \Temp\T\a.htm gives
    // /Temp/T/a.htm, the form the records use.
    std::wstring tail = path.substr(temp);
    for (wchar_t& c : tail)
        if (c == L'\\')
            c = L'/';
    // Wine maps drive Z: to the Unix root by default, which makes the trash folder reachable as a
    // Windows path.
    std::wstring info = L"Z:" + std::wstring(home, home + strlen(home)) + L"/Trash/info/";
    for (wchar_t& c : info)
        if (c == L'/')
            c = L'\\';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((info + L"*.trashinfo").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int32_t count = 0;
    do {
        const std::string record = QZ_ReadWholeFile(info + found.cFileName);
        const std::string narrowTail = QZ_TestNarrow(tail.c_str());
        const size_t at = record.find(narrowTail);
        // The match must end the record or its line, so a.htm is not counted for a record of
        // a.html.
        if (at != std::string::npos && (at + narrowTail.size() == record.size() || record[at + narrowTail.size()] == '\n'))
            ++count;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}
