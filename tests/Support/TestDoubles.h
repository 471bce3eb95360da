// Where the test programs find the doubles of outside libraries and programs, as Windows paths.
#pragma once

#include <cstring>
#include <string>

inline std::wstring QZ_TestWindowsPath(const char* text)
{
    std::wstring path(text, text + std::strlen(text));
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

#ifdef TESSEL_TEST_DOUBLES
// A double of tests/Doubles by its file name.
inline std::wstring QZ_TestDoublePath(const wchar_t* name)
{
    return QZ_TestWindowsPath(TESSEL_TEST_DOUBLES) + L"\\" + name;
}
#endif

#ifdef TESSEL_CONVERTER_DOUBLES
// A double of tests/ConverterDoubles by its path below that folder.
inline std::wstring QZ_TestConverterDoublePath(const wchar_t* name)
{
    return QZ_TestWindowsPath(TESSEL_CONVERTER_DOUBLES) + L"\\" + name;
}
#endif
