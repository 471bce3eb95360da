// The PNG writer over libpng: rows converted to RGB one at a time and the bytes handed to a file.
#include "QZ_WritePNG.h"

#include <vector>

#include <png.h>

#include "QZ_DebugPrint.h"
#include "QZ_File.h"
#include "QZ_String.h"

namespace {

// Kept outside the frame that a library error jumps back into.
struct SPNGWrite
{
    // Created and destroyed by QZ_WritePNG, so the struct outlives any jump out of WriteImage.
    png_structp png = nullptr;
    png_infop info = nullptr;
    CQZ_File* file = nullptr;
    bool failed = false;
};

// libpng requires that an error handler does not return. The converted text is a temporary that is
// gone when the print statement ends, so the jump skips no destructor.
void ReturnToWriter(png_structp png, png_const_charp message)
{
    QZ_DebugPrint(L"libpng error: %s\n", CQZ_String(message).GetText());
    png_longjmp(png, 1);
}

void ReportWarning(png_structp, png_const_charp message)
{
    QZ_DebugPrint(L"libpng warning: %s\n", CQZ_String(message).GetText());
}

void WriteToFile(png_structp png, png_bytep data, size_t length)
{
    auto* state = static_cast<SPNGWrite*>(png_get_io_ptr(png));
    while (length > 0) {
        // Caps a part so that it fits the signed count: 0x50000000 bytes go out as 0x40000000 and
        // then 0x10000000.
        const int32_t part = length > 0x40000000 ? 0x40000000 : static_cast<int32_t>(length);
        if (state->file->Write(data, part) != part) {
            state->failed = true;
            // Does not return: it ends in ReturnToWriter, which jumps back to the setjmp in
            // WriteImage.
            png_error(png, "Write Error");
        }
        data += part;
        length -= static_cast<size_t>(part);
    }
}

// Must be passed even though it is empty, because libpng replaces a null flush function with its
// own, which treats the io pointer as a FILE.
void FlushNothing(png_structp)
{
}

// Everything that a failed write jumps back over stays outside this frame: only the state and the row it was given.
bool WriteImage(SPNGWrite& state, int32_t width, int32_t height, const uint32_t* pixels, png_byte* row)
{
    // Zero on the first pass and nonzero after a jump. It has to come before the library calls
    // below, whose errors land here.
    if (setjmp(png_jmpbuf(state.png)) != 0)
        return false;
    png_set_write_fn(state.png, &state, WriteToFile, FlushNothing);
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            // The top byte is dropped: 0x00123456 becomes 0x12, 0x34, 0x56.
            row[x * 3] = static_cast<png_byte>(line[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(line[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(line[x]);
        }
        png_write_row(state.png, row);
    }
    png_write_end(state.png, nullptr);
    return !state.failed;
}

} // namespace

bool QZ_WritePNG(const wchar_t* path, int32_t width, int32_t height, const uint32_t* pixels)
{
    if (width <= 0 || height <= 0 || !pixels)
        return false;
    CQZ_File file;
    if (!file.Open(path, CQZ_File::kWrite | CQZ_File::kCreate | CQZ_File::kShareNone | CQZ_File::kNotInherited))
        return false;
    SPNGWrite state;
    state.file = &file;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReturnToWriter, ReportWarning);
    if (!state.png)
        return false;
    state.info = png_create_info_struct(state.png);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    const bool written = state.info && WriteImage(state, width, height, pixels, row.data());
    // Reached after success and failure alike, and it accepts a null info.
    png_destroy_write_struct(&state.png, &state.info);
    file.Close();
    return written;
}
