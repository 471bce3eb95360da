// The PNG reader over libpng: its transformations chosen for the DIB picture, rows decoded straight into it.
#include "QZ_ReadPNG.h"

#include <cstdlib>

#include <png.h>

#include "QZ_DebugPrint.h"
#include "QZ_String.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"
#include "QZ_VImageReaderJPEG.h"

namespace {

constexpr double kScreenGamma = 2.5;
constexpr double kDefaultFileGamma = 0.45;

// The library's structures and the row pointers, kept outside the frame that a library error
// jumps back into, so that they can be freed after the jump.
struct SPNGRead
{
    png_structp png;
    png_infop info;
    png_bytepp rows;
};

// libpng cannot go on after an error; control goes back to the reader, which gives up.
void ReturnToReader(png_structp png, png_const_charp message)
{
    QZ_DebugPrint(L"libpng error: %s\n", CQZ_String(message).GetText());
    png_longjmp(png, 1);
}

void ReportWarning(png_structp, png_const_charp message)
{
    QZ_DebugPrint(L"libpng warning: %s\n", CQZ_String(message).GetText());
}

void ReadFromSource(png_structp png, png_bytep data, size_t length)
{
    auto* source = static_cast<CQZ_VImageReaderJPEG*>(png_get_io_ptr(png));
    if (length > INT32_MAX || source->ReadBytes(data, static_cast<int32_t>(length)) != static_cast<int32_t>(length))
        png_error(png, "Read Error");
}

// Without a background colour of its own a picture's transparency is composed over white, given in
// the samples' depth before they are cut to 8 bits.
void SetBackground(png_structp png, png_infop info, int depth)
{
    png_color_16p fileBackground = nullptr;
    if (png_get_bKGD(png, info, &fileBackground)) {
        png_set_background(png, fileBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
        return;
    }
    const png_uint_16 white = depth == 16 ? 0xFFFF : 0xFF;
    png_color_16 background = {0, white, white, white, white};
    png_set_background(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
}

void Release(SPNGRead* read)
{
    png_destroy_read_struct(&read->png, &read->info, nullptr);
    std::free(read->rows);
    read->rows = nullptr;
}

// Nothing with a destructor may live in this frame: a library error jumps back into it.
bool DecodeInto(CQZ_VImageReaderJPEG* source, CQZ_VImageBitmap* picture, SPNGRead* read)
{
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, source, ReturnToReader, ReportWarning);
    if (!read->png)
        return false;
    read->info = png_create_info_struct(read->png);
    if (!read->info) {
        Release(read);
        return false;
    }
    if (setjmp(png_jmpbuf(read->png))) {
        Release(read);
        return false;
    }
    png_structp png = read->png;
    png_infop info = read->info;
    png_set_read_fn(png, source, ReadFromSource);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool keepsPalette =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (!CQZ_VImageBitmap::IsAllowedSize(width, height)) {
        Release(read);
        return false;
    }
    if (keepsPalette) {
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_strip_16(png);
        SetBackground(png, info, depth);
        png_set_bgr(png);
    }
    double fileGamma = kDefaultFileGamma;
    png_get_gAMA(png, info, &fileGamma);
    png_set_gamma(png, kScreenGamma, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != (keepsPalette ? 1 : 3) || png_get_bit_depth(png, info) != 8 ||
        !picture->Create(static_cast<int32_t>(width), static_cast<int32_t>(height), keepsPalette ? 8 : 24) ||
        png_get_rowbytes(png, info) > static_cast<size_t>(picture->GetStride())) {
        Release(read);
        return false;
    }
    if (keepsPalette) {
        png_colorp colors = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colors, &count);
        SQZ_PaletteEntry* palette = picture->GetPalette();
        for (int i = 0; i < count && i < picture->GetColorCount(); ++i)
            palette[i] = {colors[i].blue, colors[i].green, colors[i].red, 0};
    }
    read->rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (!read->rows) {
        Release(read);
        return false;
    }
    for (png_uint_32 line = 0; line < height; ++line)
        read->rows[line] = picture->GetRow(static_cast<int32_t>(line));
    png_read_image(png, read->rows);
    png_read_end(png, nullptr);
    Release(read);
    return true;
}

} // namespace

bool QZ_ReadPNG(CQZ_VImageReaderJPEG& source, CQZ_Stream& stream, CQZ_VImage& image)
{
    SPNGRead read = {nullptr, nullptr, nullptr};
    source.SetStream(&stream);
    const bool decoded = DecodeInto(&source, &image.GetPicture(), &read);
    source.SetStream(nullptr);
    return decoded;
}
