// The BMP, JPEG and PNG readers: headers and layouts, transformations into the DIB picture, and refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "QZ_DocumentContext.h"
#include "QZ_VEvent.h"
#include "QZ_VImage.h"
#include "QZ_VThread.h"
#include "TestPictures.h"

namespace {

// Feeds picture files to the readers and checks the decoded pixels, or that a file is refused. The
// bytes come from fixtures, from fixtures patched or cut in memory, or from the helpers here,
// which build a run-length BMP and a progressive JPEG. BMP fields are little-endian, so the low
// byte is written first. Most tests go through the shared decode helpers; the cancellation test
// calls the JPEG reader itself, inside a thread's event, because it needs that event's document
// context.
void PutDWord(std::string& bytes, size_t at, uint32_t value)
{
    for (int32_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A 4 x 2 RLE8 bitmap of four palette entries around the given run-length data.
std::string RunLengthBitmap(const std::string& data)
{
    // The file header takes 14 bytes, the info header 40 and four palette entries 16, so the
    // run-length data starts at byte 70, the value stored at offset 10. The palette stays zero,
    // which is why the tests compare pixel indices and not colours. The positive height of 2 makes
    // the first coded line the bottom one.
    std::string bytes(14 + 40 + 16, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutDWord(bytes, 10, 14 + 40 + 16);
    PutDWord(bytes, 14, 40);
    PutDWord(bytes, 18, 4);
    PutDWord(bytes, 22, 2);
    bytes[26] = 1;
    bytes[28] = 8;
    PutDWord(bytes, 30, 1);
    PutDWord(bytes, 34, static_cast<uint32_t>(data.size()));
    PutDWord(bytes, 46, 4);
    return bytes + data;
}

// Whether two colours differ by at most `tolerance` in each component.
bool IsNear(uint32_t expected, uint32_t actual, int32_t tolerance)
{
    for (int32_t shift = 0; shift < 24; shift += 8) {
        // The subtraction is done unsigned and wraps below zero; storing it in an int32_t brings
        // the sign back. Expected 0x8A against actual 0x8B gives 0xFFFFFFFF, which is -1 here.
        const int32_t difference = static_cast<int32_t>((expected >> shift) & 0xFF) - ((actual >> shift) & 0xFF);
        if (difference > tolerance || difference < -tolerance)
            return false;
    }
    return true;
}

// A 16 x 16 colour picture written progressively by the library itself: ten scans.
std::string ProgressiveJPEG()
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report an
    // error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first, and the progressive script
    // comes after them because it replaces the default single scan.
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(16 * 3);
    // The largest value is 47 x 5 = 235, so no sample wraps.
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<JSAMPLE>(i * 5);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The library sets `buffer` and `size` to their final values in jpeg_finish_compress, so they
    // are read after it. The memory belongs to the caller: jpeg_destroy_compress does not release
    // it, hence the free.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    jpeg_destroy_compress(&info);
    return bytes;
}

// The picture with its last scan written `extra` times more before its end marker.
std::string WithLastScanRepeated(std::string bytes, int32_t extra)
{
    // FF DA starts a scan. Inside the coded data an FF byte is followed by a stuffed 00 or a
    // restart marker, so searching from the end finds the last scan header. The copy leaves out
    // the final two bytes, the end-of-image marker, and the repeats go in just before that marker.
    const size_t last = bytes.rfind("\xFF\xDA");
    const std::string scan = bytes.substr(last, bytes.size() - 2 - last);
    std::string repeated;
    for (int32_t i = 0; i < extra; ++i)
        repeated += scan;
    return bytes.insert(bytes.size() - 2, repeated);
}

// Decodes inside an event of a thread whose work is cancelled when `cancel` is set.
class CQZ_TestDecodeEvent : public CQZ_VEvent
{
public:
    static constexpr int32_t kType = 902;
    // Keeps references to the thread, the bytes and the result flag, so all three must outlive the
    // event.
    CQZ_TestDecodeEvent(CQZ_VThread& thread, const std::string& bytes, bool cancel, bool& decoded)
        : mThread(thread), mBytes(bytes), mCancel(cancel), mDecoded(decoded)
    {
    }
    int32_t GetTypeCode() const override { return kType; }
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        // The cancel is marked from within the running event and before the read, so the decoder
        // starts with its work already cancelled.
        if (mCancel)
            mThread.MarkCancelled(kType);
        CQZ_Stream stream;
        stream.OpenBuffer(mBytes.data(), static_cast<int32_t>(mBytes.size()));
        stream.SetEightBitInput(true);
        CQZ_VImage image;
        CQZ_VImageReaderJPEG reader;
        // Read takes just the picture and the stream, so the context has to be handed over
        // beforehand.
        reader.SetDocumentContext(&context);
        mDecoded = reader.Read(image, stream);
    }

private:
    CQZ_VThread& mThread;
    const std::string& mBytes;
    bool mCancel;
    bool& mDecoded;
};

} // namespace

TEST(BMPReader, HeadersPalettesAndRowOrdersGiveTheSamePicture)
{
    CQZ_VImage info;
    ASSERT_TRUE(QZ_TestDecodeFixture(L"Images/info24.bmp", info));
    CQZ_VImage core;
    ASSERT_TRUE(QZ_TestDecodeFixture(L"Images/core24.bmp", core));
    EXPECT_EQ(QZ_TestColors(info.GetPicture()), QZ_TestColors(core.GetPicture())) << "an OS/2 header reads like an info header";
    // The picture carries a 40-byte info header even when the file had the shorter OS/2 one.
    EXPECT_EQ(40u, core.GetPicture().GetHeader()->mSize);

    // Four colours in turn over fifteen pixels. All the 8-bit files below must give this one list,
    // whatever their header, row order or pixel offset.
    const std::vector<uint32_t> stripes = {0xC80A14, 0x1EDC28, 0x323CE6, 0xFAFA00, 0xC80A14,
                                           0x1EDC28, 0x323CE6, 0xFAFA00, 0xC80A14, 0x1EDC28,
                                           0x323CE6, 0xFAFA00, 0xC80A14, 0x1EDC28, 0x323CE6};
    const wchar_t* const eightBit[] = {L"Images/core8.bmp", L"Images/top-down8.bmp", L"Images/offset-gap8.bmp",
                                       L"Images/offset-inside8.bmp"};
    for (const wchar_t* name : eightBit) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        CQZ_VImage image;
        ASSERT_TRUE(QZ_TestDecodeFixture(name, image));
        EXPECT_EQ(stripes, QZ_TestColors(image.GetPicture()));
    }

    CQZ_VImage fields;
    ASSERT_TRUE(QZ_TestDecodeFixture(L"Images/v5-565.bmp", fields));
    EXPECT_EQ(0x000000u, QZ_TestRGB(fields.GetPicture(), 0, 0));
    // Red 0xF8 is the five-bit sample 31 times 8: the low bits are left zero and not widened to
    // 0xFF.
    EXPECT_EQ(0xF80090u, QZ_TestRGB(fields.GetPicture(), 4, 0)) << "masks from the version 5 header";
}

TEST(BMPReader, RunLengthRowsAreDecodedWithClippedWrites)
{
    struct Case
    {
        const char* name;
        std::string data;
        std::vector<uint8_t> pixels; // top line first
    };
    // The lengths are given because the data holds zero bytes, at which a plain literal would end.
    // In the first case a run of five is cut to the four pixels of the bottom line, 00 00 ends
    // that line, 00 02 01 00 moves one pixel right, and index 3 lands at x = 1 of the top line.
    // The literal run of three is padded to an even length by one zero. Pixels that no run reaches
    // stay 0.
    const Case cases[] = {
        {"runs and a move", std::string("\x05\x01\x00\x00\x00\x02\x01\x00\x01\x03\x00\x01", 12),
         {0, 3, 0, 0, 1, 1, 1, 1}},
        {"a literal run", std::string("\x00\x03\x01\x02\x03\x00\x00\x00\x00\x01", 10), {0, 0, 0, 0, 1, 2, 3, 0}},
        {"a literal run past the data", std::string("\x00\x09\x01\x02", 4), {0, 0, 0, 0, 1, 2, 0, 0}},
        {"a move past the picture", std::string("\x00\x02\xFF\xFF\x02\x01", 6), std::vector<uint8_t>(8, 0)},
        {"rows past the picture", std::string("\x00\x00\x00\x00\x00\x00\x04\x01", 8), std::vector<uint8_t>(8, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VImage image;
        ASSERT_TRUE(QZ_TestDecode(EQZ_TestPictureKind::kBMP, RunLengthBitmap(c.data), image));
        EXPECT_EQ(c.pixels, QZ_TestPixels8(image.GetPicture()));
    }
}

TEST(BMPReader, FilesOutsideTheFormatAreRefused)
{
    struct Patch
    {
        size_t at;
        uint32_t value;
        int32_t bytes;
    };
    struct Case
    {
        const char* name;
        const wchar_t* fixture;
        std::vector<Patch> patches;
        size_t cut; // bytes taken off the end
        bool read;
    };
    const wchar_t* const info24 = L"Images/info24.bmp";
    const wchar_t* const topDown8 = L"Images/top-down8.bmp";
    // The two unpatched files are the controls: they show that a refusal comes from the patch or
    // the cut. Offsets are those of the BMP headers: 10 pixel offset, 14 header size, 18 width, 22
    // height, 28 bits a pixel, 30 compression, 46 colours used. Compression 3 appears twice
    // because its meaning depends on the header: Huffman coding with the 64-byte OS/2 one, bit
    // fields with the 40-byte one.
    const Case cases[] = {
        {"the file as it is", info24, {}, 0, true},
        {"no signature", info24, {{0, 0x4D41, 2}}, 0, false},
        {"header size 20", info24, {{14, 20, 4}}, 0, false},
        {"header size beyond the file", info24, {{14, 124, 4}}, 0, false},
        {"OS/2 2.x header with Huffman coding", info24, {{14, 64, 4}, {30, 3, 4}}, 0, false},
        {"2 bits a pixel", info24, {{28, 2, 2}}, 0, false},
        {"12 bits a pixel", info24, {{28, 12, 2}}, 0, false},
        {"RLE8 at 24 bits", info24, {{30, 1, 4}}, 0, false},
        {"bit fields at 24 bits", info24, {{30, 3, 4}}, 0, false},
        {"compression 4", info24, {{30, 4, 4}}, 0, false},
        {"no width", info24, {{18, 0, 4}}, 0, false},
        {"no height", info24, {{22, 0, 4}}, 0, false},
        {"width of 70000", info24, {{18, 70000, 4}}, 0, false},
        {"a row cut short", info24, {}, 1, false},
        {"the header cut short", info24, {}, 60, false},
        {"the top-down file as it is", topDown8, {}, 0, true},
        {"a pixel offset past the end is not used", topDown8, {{10, 5000, 4}}, 0, true},
        {"RLE4 at 8 bits", topDown8, {{30, 2, 4}}, 0, false},
        {"257 colours at 8 bits", topDown8, {{46, 257, 4}}, 0, false},
        {"a palette beyond the file", topDown8, {{46, 200, 4}}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = QZ_TestPictureBytes(c.fixture);
        // An empty string would make the patches write out of range and the size below wrap
        // around.
        ASSERT_FALSE(bytes.empty());
        for (const Patch& patch : c.patches) {
            // Little-endian, and no wider than the field: four bytes written at 28 would also
            // overwrite the compression at 30.
            for (int32_t i = 0; i < patch.bytes; ++i)
                bytes[patch.at + i] = static_cast<char>(patch.value >> (8 * i));
        }
        bytes.resize(bytes.size() - c.cut);
        CQZ_VImage image;
        EXPECT_EQ(c.read, QZ_TestDecode(EQZ_TestPictureKind::kBMP, bytes, image));
    }
}

TEST(JPEGReader, GreyAndColourPicturesAndCutFiles)
{
    CQZ_VImage grey;
    ASSERT_TRUE(QZ_TestDecodeFixture(L"small-grey.jpg", grey));
    ASSERT_EQ(8, grey.GetPicture().GetBitCount());
    // Steps of 51 reach both ends of the grey ramp: 0, 51, 102, 153, 204 and 255.
    for (int32_t entry = 0; entry < 256; entry += 51) {
        const SQZ_PaletteEntry& color = grey.GetPicture().GetPalette()[entry];
        EXPECT_EQ(entry, color.mRed) << "entry " << entry;
        EXPECT_EQ(color.mRed, color.mGreen);
        EXPECT_EQ(color.mRed, color.mBlue);
    }
    CQZ_VImage colour;
    ASSERT_TRUE(QZ_TestDecodeFixture(L"small.jpg", colour));
    EXPECT_EQ(24, colour.GetPicture().GetBitCount());
    EXPECT_EQ(8, colour.GetPixelWidth());
    EXPECT_EQ(6, colour.GetPixelHeight());

    const std::string whole = QZ_TestPictureBytes(L"small.jpg");
    CQZ_VImage cut;
    EXPECT_TRUE(QZ_TestDecode(EQZ_TestPictureKind::kJPEG, whole.substr(0, whole.size() - 8), cut))
        << "an end-of-image marker completes the data";
    EXPECT_EQ(8, cut.GetPixelWidth());
    CQZ_VImage headerOnly;
    // Twenty bytes end before any image data, so here there is nothing an end marker could
    // complete.
    EXPECT_FALSE(QZ_TestDecode(EQZ_TestPictureKind::kJPEG, whole.substr(0, 20), headerOnly));
}

// Every scan of a progressive picture passes over all of it, and a few kilobytes can hold hundreds
// of scans of a large one: a picture of more scans than encoders write is refused.
TEST(JPEGReader, AProgressivePictureOfTooManyScansIsRefused)
{
    struct Case
    {
        int32_t extraScans;
        bool read;
    };
    const std::string progressive = ProgressiveJPEG();
    // With the ten scans of the picture itself these are 10, 90 and 110 scans, so the reader's
    // limit must lie between the last two.
    for (const Case& c : {Case{0, true}, Case{80, true}, Case{100, false}}) {
        SCOPED_TRACE(testing::Message() << c.extraScans << " scans more");
        CQZ_VImage image;
        EXPECT_EQ(c.read, QZ_TestDecode(EQZ_TestPictureKind::kJPEG, WithLastScanRepeated(progressive, c.extraScans), image));
    }
}

TEST(JPEGReader, ADecodeStopsWhenItsWorkIsCancelled)
{
    const std::string bytes = ProgressiveJPEG();
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "going on");
        CQZ_VThread thread;
        thread.RunHere();
        // Starts as the opposite of the expected result, so the check also fails if the event
        // never runs. The flag is read right after QueueEvent, which must therefore have processed
        // the event before it returns.
        bool decoded = cancel;
        thread.QueueEvent(new CQZ_TestDecodeEvent(thread, bytes, cancel, decoded), false);
        EXPECT_EQ(!cancel, decoded);
        // A failed read alone could have another cause; this ties it to the cancel.
        EXPECT_EQ(cancel, thread.HasSeenCancel());
    }
}

TEST(PNGReader, PalettesStayAndEverythingElseBecomesTrueColour)
{
    struct Case
    {
        const wchar_t* name;
        int32_t bits;
        int32_t x, y;
        uint32_t rgb;
        int32_t tolerance;
    };
    // Worked values: 2-bit grey 1 of 3 is 255 / 3 = 0x55. Without a gamma, 128 / 255 to the power
    // 1 / 1.125 is about 0.542, or 138 = 0x8A. Half red over white leaves 127 / 255 of the white
    // in linear light, and that to the power 1 / 2.5 is about 0.757, or 193 = 0xC1, where plain
    // mixing would give 0x7F. The cases with a tolerance of 1 are those whose result depends on
    // such rounding.
    const Case cases[] = {
        {L"Images/palette4.png", 8, 1, 0, 0x3565C5, 0},        // entry 1, gamma 1/2.5 is no change
        {L"Images/rgb16.png", 24, 4, 0, 0xFF0094, 0},          // 16 bits a sample, cut to 8
        {L"Images/grey2.png", 24, 1, 0, 0x555555, 0},          // 2-bit grey widened
        {L"Images/grey-no-gamma.png", 24, 0, 0, 0x8A8A8A, 1},  // 128 through the exponent 1 / (0.45 x 2.5)
        {L"Images/adam7.png", 24, 4, 2, 0xFFFFDE, 0},
        {L"Images/adam7.png", 24, 2, 1, 0x7F7F6F, 0},
        {L"Images/rgba-over-white.png", 24, 0, 0, 0xFFFFFF, 0}, // transparent over white
        {L"Images/rgba-over-white.png", 24, 1, 0, 0xFFC1C1, 1}, // half red over white, in linear light
        {L"Images/rgba-over-white.png", 24, 2, 0, 0x0000FF, 0},
        {L"Images/rgba-background.png", 24, 0, 0, 0x00FF00, 0}, // over the file's own background
        {L"Images/palette-trns.png", 24, 0, 0, 0xFFFFFF, 0},    // a palette with transparency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.name) << " at " << c.x << ", " << c.y);
        CQZ_VImage image;
        ASSERT_TRUE(QZ_TestDecodeFixture(c.name, image));
        EXPECT_EQ(c.bits, image.GetPicture().GetBitCount());
        const uint32_t rgb = QZ_TestRGB(image.GetPicture(), c.x, c.y);
        EXPECT_TRUE(IsNear(c.rgb, rgb, c.tolerance)) << std::hex << "expected " << c.rgb << ", read " << rgb;
    }
    const std::string whole = QZ_TestPictureBytes(L"Images/adam7.png");
    CQZ_VImage cut;
    // The closing IEND chunk takes 12 bytes, so a cut of 20 also damages the chunk before it.
    // Unlike the shortened JPEG, this file is refused.
    EXPECT_FALSE(QZ_TestDecode(EQZ_TestPictureKind::kPNG, whole.substr(0, whole.size() - 20), cut));
}

TEST(PictureReaders, HugeSizesAreRefusedBeforeAnyPictureIsMade)
{
    const wchar_t* const names[] = {L"Images/huge-screen.gif", L"Images/huge-ihdr.png", L"Images/huge.bmp",
                                    L"Images/huge-sof.jpg"};
    for (const wchar_t* name : names) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        CQZ_VImage image;
        EXPECT_FALSE(QZ_TestDecodeFixture(name, image));
        // A refusal after allocating would also return false; the empty picture shows that none
        // was created.
        EXPECT_TRUE(image.GetPicture().IsEmpty());
    }
}
