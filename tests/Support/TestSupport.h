// Helpers shared by the test programs: temporary folders and fixture paths.
#pragma once

#include <ostream>
#include <string>

#include "QZ_String.h"

// Prints strings readably in test failures.
void PrintTo(const CQZ_String& text, std::ostream* out);

std::string QZ_TestNarrow(const wchar_t* text);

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
