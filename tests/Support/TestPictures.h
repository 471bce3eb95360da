// Helpers of the picture tests: fixtures as bytes, streams over bytes, and pictures decoded by their readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QZ_ReadPNG.h"
#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageCodecGIF.h"
#include "QZ_VImageReaderBMP.h"
#include "QZ_VImageReaderJPEG.h"
#include "TestSupport.h"

// The reader a picture file goes to.
enum class EQZ_TestPictureKind
{
    kBMP,
    kGIF,
    kJPEG,
    kPNG,
};

inline std::string QZ_TestPictureBytes(const wchar_t* relative)
{
    return QZ_ReadWholeFile(QZ_TestDataPath(relative));
}

// Decodes the bytes with the reader of the kind; the reader's answer.
inline bool QZ_TestDecode(EQZ_TestPictureKind kind, const std::string& bytes, CQZ_VImage& image)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    switch (kind) {
    case EQZ_TestPictureKind::kBMP: return CQZ_VImageReaderBMP().Read(image, stream);
    case EQZ_TestPictureKind::kGIF: return CQZ_VImageCodecGIF().Read(image, stream);
    case EQZ_TestPictureKind::kJPEG: return CQZ_VImageReaderJPEG().Read(image, stream);
    case EQZ_TestPictureKind::kPNG: {
        CQZ_VImageReaderJPEG source;
        return QZ_ReadPNG(source, stream, image);
    }
    }
    return false;
}

// The kind told by a file name's extension.
inline EQZ_TestPictureKind QZ_TestPictureKindOf(const std::wstring& name)
{
    const std::wstring extension = name.substr(name.rfind(L'.') + 1);
    if (extension == L"bmp")
        return EQZ_TestPictureKind::kBMP;
    if (extension == L"gif")
        return EQZ_TestPictureKind::kGIF;
    return extension == L"png" ? EQZ_TestPictureKind::kPNG : EQZ_TestPictureKind::kJPEG;
}

inline bool QZ_TestDecodeFixture(const wchar_t* relative, CQZ_VImage& image)
{
    return QZ_TestDecode(QZ_TestPictureKindOf(relative), QZ_TestPictureBytes(relative), image);
}

// A pixel's colour as 0xRRGGBB, for short comparisons.
inline uint32_t QZ_TestRGB(const CQZ_VImageBitmap& bitmap, int32_t x, int32_t line)
{
    uint8_t red = 0, green = 0, blue = 0;
    bitmap.GetPixelRGB(x, line, red, green, blue);
    return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
}

// An 8-bit picture's pixel values, top line first.
inline std::vector<uint8_t> QZ_TestPixels8(const CQZ_VImageBitmap& bitmap)
{
    std::vector<uint8_t> pixels;
    for (int32_t line = 0; line < bitmap.GetHeight(); ++line)
        pixels.insert(pixels.end(), bitmap.GetRow(line), bitmap.GetRow(line) + bitmap.GetWidth());
    return pixels;
}

// Every pixel's colour as 0xRRGGBB, top line first.
inline std::vector<uint32_t> QZ_TestColors(const CQZ_VImageBitmap& bitmap)
{
    std::vector<uint32_t> colors;
    for (int32_t line = 0; line < bitmap.GetHeight(); ++line) {
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            colors.push_back(QZ_TestRGB(bitmap, x, line));
    }
    return colors;
}
