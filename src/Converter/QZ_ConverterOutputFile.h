// CQZ_ConverterOutputFile: a file the converter writes text into, as 8-bit or 16-bit characters.
#pragma once

#include <cstdint>
#include <cstdio>

#include "QZ_NarrowString.h"
#include "QZ_String.h"

// How a UTF-16 unit is stored: its low byte, or its two bytes, low byte first.
enum EQZ_ConverterTextWidth : int32_t {
    kQZ_Text8Bit = 0,
    kQZ_Text16Bit = 1
};

// A text file: every line feed is stored as carriage return and line feed, in either width.
class CQZ_ConverterOutputFile
{
public:
    // The path goes to the C library as narrow text; one it cannot convert fails to open.
    CQZ_ConverterOutputFile(const CQZ_String& path, EQZ_ConverterTextWidth width);
    ~CQZ_ConverterOutputFile();
    CQZ_ConverterOutputFile(const CQZ_ConverterOutputFile&) = delete;
    CQZ_ConverterOutputFile& operator=(const CQZ_ConverterOutputFile&) = delete;

    // True when the file did not open or a write failed.
    bool Failed() const { return mFailed; }
    void Write(const wchar_t* text);
    void WriteChar(wchar_t unit);
    void Close();
    // Closes the file and removes it.
    void Delete();

private:
    void PutUnit(wchar_t unit);

    CQZ_NarrowString mPath;
    std::FILE* mFile;
    EQZ_ConverterTextWidth mWidth;
    bool mFailed;
};
