// Helpers shared by the test programs: temporary folders, fixture paths and whole-file reads.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "QZ_String.h"
#include "QZ_URL.h"

// Prints strings readably in test failures.
void PrintTo(const CQZ_String& text, std::ostream* out);

std::string QZ_TestNarrow(const wchar_t* text);
// A URL read from its text.
CQZ_URL QZ_TestURL(const wchar_t* text);
// The bytes as lower-case hexadecimal digits, two a byte.
std::string QZ_TestHex(const std::string& bytes);

// A fresh folder below the system temporary folder, removed with everything in it at the end.
class CQZ_TestTempFolder
{
public:
    CQZ_TestTempFolder();
    ~CQZ_TestTempFolder();
    CQZ_TestTempFolder(const CQZ_TestTempFolder&) = delete;
    CQZ_TestTempFolder& operator=(const CQZ_TestTempFolder&) = delete;

    const std::wstring& GetPath() const { return mPath; }
    std::wstring PathOf(const wchar_t* name) const { return mPath + L"\\" + name; }

private:
    std::wstring mPath;
};

// The full path of a fixture in tests/data.
std::wstring QZ_TestDataPath(const wchar_t* relative);
// A file's bytes; empty when it cannot be opened.
std::string QZ_ReadWholeFile(const std::wstring& path);
// Makes or replaces a file holding exactly the bytes; a failure to write fails the test.
void QZ_WriteWholeFile(const std::wstring& path, const std::string& content);
// How many entries of the Recycle Bin came from the file (a path below the temporary folder): Wine keeps the bin
// as the desktop's trash below XDG_DATA_HOME, whose records name each file's Unix path, which ends as the Windows
// path below the temporary folder does. -1 without a trash the test can read.
int32_t QZ_TestCountRecycled(const std::wstring& path);

// This test program's throw-away registry section below HKEY_CURRENT_USER\Software\Brelloc\Tessel,
// named after the process; the test main deletes it at the end.
const wchar_t* QZ_TestScratchSection();
// The path below HKEY_CURRENT_USER of a key inside the scratch section.
std::wstring QZ_TestRegistryPath(const wchar_t* subKey);
void QZ_TestDeleteRegistryKey(const std::wstring& path);

// Keeps the main settings store's entries and puts them back, and only them, at the end of a test.
class CQZ_TestMainSettings
{
public:
    CQZ_TestMainSettings();
    ~CQZ_TestMainSettings();
    CQZ_TestMainSettings(const CQZ_TestMainSettings&) = delete;
    CQZ_TestMainSettings& operator=(const CQZ_TestMainSettings&) = delete;

private:
    std::vector<std::pair<CQZ_String, CQZ_String>> mEntries;
};

// The configuration defaults in the main settings store for one test, as the program loads them at
// start-up; the store's entries before it are put back afterwards.
class CQZ_TestDefaultSettings
{
public:
    CQZ_TestDefaultSettings();

private:
    CQZ_TestMainSettings mKept;
};

// Switches the API shim to the wide or the narrow path for one test and back afterwards.
class CQZ_TestAPIPath
{
public:
    explicit CQZ_TestAPIPath(bool wide);
    ~CQZ_TestAPIPath();
    CQZ_TestAPIPath(const CQZ_TestAPIPath&) = delete;
    CQZ_TestAPIPath& operator=(const CQZ_TestAPIPath&) = delete;

private:
    bool mWasWide;
};
