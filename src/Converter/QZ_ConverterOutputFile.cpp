// The converter's text output file over a C stream.
#include "QZ_ConverterOutputFile.h"

// Binary mode with the line ends made here: the C library's text mode would also expand a
// line-feed byte inside a 16-bit unit.
CQZ_ConverterOutputFile::CQZ_ConverterOutputFile(const CQZ_String& path, EQZ_ConverterTextWidth width)
    : mPath(path), mFile(nullptr), mWidth(width), mFailed(false)
{
    if (mPath.GetLength() > 0)
        mFile = std::fopen(mPath, "wb");
    mFailed = mFile == nullptr;
}

CQZ_ConverterOutputFile::~CQZ_ConverterOutputFile()
{
    Close();
}

void CQZ_ConverterOutputFile::Write(const wchar_t* text)
{
    for (; text && *text; ++text)
        WriteChar(*text);
}

void CQZ_ConverterOutputFile::WriteChar(wchar_t unit)
{
    if (unit == L'\n')
        PutUnit(L'\r');
    PutUnit(unit);
}

void CQZ_ConverterOutputFile::Close()
{
    if (mFile && std::fclose(mFile) != 0)
        mFailed = true;
    mFile = nullptr;
}

void CQZ_ConverterOutputFile::Delete()
{
    Close();
    if (mPath.GetLength() > 0)
        std::remove(mPath);
}

void CQZ_ConverterOutputFile::PutUnit(wchar_t unit)
{
    if (!mFile) {
        mFailed = true;
        return;
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(unit & 0xFF),
                                    static_cast<unsigned char>((unit >> 8) & 0xFF)};
    const size_t count = mWidth == kQZ_Text16Bit ? 2 : 1;
    if (std::fwrite(bytes, 1, count, mFile) != count)
        mFailed = true;
}
