// The GIF codec: frames, transparency, tables, interlacing, disposal, looping and LZW faults read; pictures written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageCodecGIF.h"
#include "TestPictures.h"

namespace {

// The indices of the generator that made the noise fixtures (make-pictures.py).
std::vector<uint8_t> Noise(size_t count, uint32_t colors, uint32_t seed)
{
    // The constants and the shift must stay in step with the script, or the fixture comparison
    // fails. The upper bits are used because the low bits of such a generator repeat after few
    // steps. Seed 7 gives the state 1282168116, whose upper part 19564 modulo 256 makes the first
    // index 108. The number of colours must be 1 to 256 to fit a byte.
    std::vector<uint8_t> indices;
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
        indices.push_back(static_cast<uint8_t>((state >> 16) % colors));
    }
    return indices;
}

bool ReadGIF(const wchar_t* name, CQZ_VImage& image)
{
    return QZ_TestDecode(EQZ_TestPictureKind::kGIF, QZ_TestPictureBytes(name), image);
}

std::string WriteGIF(const CQZ_VImage& image)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    // EXPECT rather than ASSERT, since the fatal form returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(CQZ_VImageCodecGIF().Write(image, stream));
    const int32_t length = stream.GetByteLength();
    std::string bytes(static_cast<size_t>(length), '\0');
    // The picture has to be read from its first byte, so the position goes back to the start after
    // writing.
    stream.Rewind();
    stream.ReadBytes(&bytes[0], length);
    return bytes;
}

// Steps a read animation on a clock of its own until it stops or has composed `most` frames; the
// number of frames composed, the first one included.
int32_t CountComposedFrames(CQZ_VImage& image, int32_t most)
{
    // Reading the image has already composed the first frame, so the count starts at one and the
    // loop takes at most `most` - 1 steps.
    int32_t composed = 1;
    for (int32_t step = 1; step < most && image.IsAnimating(); ++step) {
        const int32_t before = image.GetCurrentFrame();
        // The image is given the very time it is waiting for, so the animation advances without
        // real delays. A step need not change the frame, hence the comparison around it.
        image.StepAnimation(image.GetNextStepTime());
        if (image.GetCurrentFrame() != before)
            ++composed;
    }
    return composed;
}

// Keeps the main settings and sets "RunAnimationsForever" for one test.
class CAnimationSetting
{
public:
    explicit CAnimationSetting(bool forever) { QZ_SetBoolSetting(kQZ_KeyRunAnimationsForever, forever); }

private:
    // Members are constructed before the constructor's body runs, so the settings are kept before
    // the flag is changed.
    CQZ_TestMainSettings mKept;
};

// A GIF of `frames` transparent frames as large as its screen, each with an empty image, in a few
// bytes a frame: the animation a reader must not allocate whole.
std::string ManyFrames(int32_t side, int32_t frames)
{
    std::string bytes = "GIF89a";
    // GIF stores sizes as two bytes, low byte first: 8192 gives 0x00, 0x20, and a side must stay
    // below 65536. The flag byte 0x80 announces a global table of two colours, the six bytes
    // appended next.
    const char screen[] = {static_cast<char>(side & 0xFF), static_cast<char>(side >> 8),
                           static_cast<char>(side & 0xFF), static_cast<char>(side >> 8), '\x80', 0, 0};
    bytes.append(screen, sizeof screen);
    bytes.append("\0\0\0\xFF\xFF\xFF", 6);
    for (int32_t i = 0; i < frames; ++i) {
        // A graphic control block with the transparent flag set, no delay and index 0. The length
        // is passed because the literal contains zero bytes, at which a plain append would stop.
        bytes.append("!\xF9\x04\x01\x00\x00\x00\x00", 8);
        const char descriptor[] = {',', 0, 0, 0, 0, screen[0], screen[1], screen[2], screen[3], 0};
        bytes.append(descriptor, sizeof descriptor);
        // A frame takes 8 + 10 + 4 = 22 bytes whatever its size, so 32 frames of 8192 x 8192 fit
        // in 724 bytes.
        bytes.append("\x02\x01\x2C\x00", 4); // code size 2, one byte: a clear code, then the end
    }
    return bytes + ";";
}

} // namespace

TEST(GIFReader, TransparentIndexMovesToEntryZero)
{
    CQZ_VImage image;
    ASSERT_TRUE(ReadGIF(L"Images/transparent5.gif", image));
    const CQZ_VImageBitmap& picture = image.GetPicture();
    // Entries 0 and 5 have changed places and the pixels with them: a 0 here was a 5 in the file
    // and a 5 was a 0. The other indices stay as they were.
    EXPECT_EQ((std::vector<uint8_t>{5, 0, 1, 0, 2, 0, 3, 5, 4, 0, 6, 7}), QZ_TestPixels8(picture));
    EXPECT_EQ(0x00FFFFu, QZ_TestRGB(picture, 1, 0)) << "what was colour 5";
    EXPECT_EQ(0x000000u, QZ_TestRGB(picture, 0, 0)) << "what was colour 0";
    EXPECT_TRUE(picture.IsTransparent());
    EXPECT_TRUE(image.IsTransparent());
    ASSERT_EQ(1, image.GetFrameCount());
    // The frame still reports the index stored in the file, not the entry the colour was moved to.
    EXPECT_EQ(5, image.GetFrame(0)->GetTransparentIndex());
}

TEST(GIFReader, FramesKeepTheirTableAndLines)
{
    CQZ_VImage local;
    ASSERT_TRUE(ReadGIF(L"Images/local-table.gif", local));
    EXPECT_EQ(0x0A141Eu, QZ_TestRGB(local.GetPicture(), 0, 0)) << "entry 1 of the local table, not the global red";
    EXPECT_EQ(0x3C78B4u, QZ_TestRGB(local.GetPicture(), 2, 1));

    CQZ_VImage interlaced;
    ASSERT_TRUE(ReadGIF(L"Images/interlaced.gif", interlaced));
    for (int32_t line = 0; line < 11; ++line) {
        EXPECT_EQ(line, interlaced.GetPicture().GetRow(line)[0]) << "line " << line;
        EXPECT_EQ(line, interlaced.GetPicture().GetRow(line)[1]) << "line " << line;
    }
}

TEST(GIFReader, ReadsFailOnlyForTheListedFaults)
{
    struct Case
    {
        const wchar_t* name;
        bool read;
    };
    const Case cases[] = {
        {L"Images/beyond-screen.gif", false}, {L"Images/huge-screen.gif", false},
        {L"Images/lzw-beyond-next.gif", true}, {L"Images/lzw-first-above-clear.gif", true},
        {L"Images/lzw-early-end.gif", true},  {L"small.gif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        CQZ_VImage image;
        EXPECT_EQ(c.read, ReadGIF(c.name, image));
    }
    CQZ_VImage huge;
    // The result is ignored because the table above has checked it; what counts here is the state
    // a failed read leaves behind.
    ReadGIF(L"Images/huge-screen.gif", huge);
    EXPECT_TRUE(huge.GetPicture().IsEmpty()) << "nothing is allocated for the screen";
    // A signature cut short, a wrong one, and the right one with an unknown version.
    const char* const heads[] = {"GIF", "PNG89a", "GIF88a"};
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        CQZ_VImage image;
        EXPECT_FALSE(QZ_TestDecode(EQZ_TestPictureKind::kGIF, head, image));
    }
}

// transparent5.gif: header 0-5, screen 6-12, global table 13-780, graphic control block 781-788,
// image descriptor 789-798, minimum code size 799, data sub-blocks from 800, ";" last.
// loop3.gif: the NETSCAPE block at 781-799.
TEST(GIFReader, CutsInsideABlockFailAndCutsInsideTheDataReadWhatCame)
{
    struct Case
    {
        const wchar_t* name;
        size_t length;
        // Once the image descriptor is complete the read succeeds, even at 799, where the code
        // size itself is missing. Cuts at 13 and 781, and at 800 in the looping file, end before
        // any image and fail.
        bool read;
    };
    const std::string transparent = QZ_TestPictureBytes(L"Images/transparent5.gif");
    const Case cases[] = {
        {L"Images/transparent5.gif", 3, false},   {L"Images/transparent5.gif", 10, false},
        {L"Images/transparent5.gif", 400, false}, {L"Images/transparent5.gif", 782, false},
        {L"Images/transparent5.gif", 785, false}, {L"Images/transparent5.gif", 794, false},
        {L"Images/transparent5.gif", 799, true},  {L"Images/transparent5.gif", 802, true},
        {L"Images/transparent5.gif", transparent.size() - 1, true},
        {L"Images/loop3.gif", 786, false},        {L"Images/loop3.gif", 796, false},
        {L"Images/loop3.gif", 798, false},        {L"Images/loop3.gif", 800, false},
        {L"Images/transparent5.gif", 13, false},  {L"Images/transparent5.gif", 781, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.name) << " cut to " << c.length);
        CQZ_VImage image;
        EXPECT_EQ(c.read, QZ_TestDecode(EQZ_TestPictureKind::kGIF, QZ_TestPictureBytes(c.name).substr(0, c.length),
                                        image));
    }
}

// A file whose screen is all there is shows nothing: it is no picture, with or without its trailer.
TEST(GIFReader, AFileWithoutAnImageIsNoPicture)
{
    // 781 bytes are the 13 of header and screen plus the 768 of a table of 256 colours.
    const std::string screen = QZ_TestPictureBytes(L"Images/transparent5.gif").substr(0, 781);
    for (const std::string& bytes : {screen, screen + ";"}) {
        CQZ_VImage image;
        EXPECT_FALSE(QZ_TestDecode(EQZ_TestPictureKind::kGIF, bytes, image));
    }
}

TEST(GIFReader, AnAnimationKeepsFramesUpToItsBoundsOfCountAndPixels)
{
    struct Case
    {
        int32_t side;
        int32_t frames;
        // Three large frames fit the pixel bound. Of 32 just four are kept, 4 * 8192 * 8192 =
        // 268435456 pixels, and of 5000 tiny ones the count bound keeps 4096. Frames beyond a
        // bound are dropped and the read still succeeds.
        int32_t kept;
    };
    // Four frames of 8192 x 8192 hold as many pixels as four of the largest pictures.
    const Case cases[] = {{8192, 3, 3}, {8192, 32, 4}, {1, 5000, 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.side);
        CQZ_VImage image;
        ASSERT_TRUE(QZ_TestDecode(EQZ_TestPictureKind::kGIF, ManyFrames(c.side, c.frames), image));
        EXPECT_EQ(c.kept, image.GetFrameCount());
    }
}

TEST(GIFReader, BadLZWDataKeepsThePixelsDecodedBeforeIt)
{
    struct Case
    {
        const wchar_t* name;
        size_t decoded; // pixels of the pattern 0, 1, 2, 3, 0, ... before the fault; the rest stay 0
    };
    const Case cases[] = {
        {L"Images/lzw-beyond-next.gif", 8},
        {L"Images/lzw-first-above-clear.gif", 0},
        {L"Images/lzw-early-end.gif", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        CQZ_VImage image;
        ASSERT_TRUE(ReadGIF(c.name, image));
        const std::vector<uint8_t> pixels = QZ_TestPixels8(image.GetPicture());
        // Fatal, because the loop below takes its range from this size and would check nothing if
        // the picture came out empty.
        ASSERT_EQ(64u, pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(i < c.decoded ? i % 4 : 0, pixels[i]) << "pixel " << i;
    }
}

TEST(GIFReader, FullTableWithoutAClearCodesOnAtTwelveBits)
{
    CQZ_VImage image;
    ASSERT_TRUE(ReadGIF(L"Images/lzw-full-no-clear.gif", image));
    // After the clear and end codes 3838 codes are free, and 16384 pixels of noise repeat too
    // little to leave any unused. From then on the reader must add no entry and keep the code
    // width at 12 bits.
    EXPECT_EQ(Noise(128 * 128, 256, 4096), QZ_TestPixels8(image.GetPicture()));
}

TEST(GIFReader, DisposalToBackgroundClearsTheFrameBeforeTheNext)
{
    CAnimationSetting forever(false);
    CQZ_VImage image;
    ASSERT_TRUE(ReadGIF(L"Images/disposal2.gif", image));
    EXPECT_EQ(std::vector<uint8_t>(16, 1), QZ_TestPixels8(image.GetPicture()));
    image.StepAnimation(image.GetNextStepTime());
    // The second frame draws a 2 x 2 block of colour 2 in the corner. The rest is 3 because the
    // first frame was cleared; without disposal it would still be 1.
    EXPECT_EQ((std::vector<uint8_t>{2, 2, 3, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), QZ_TestPixels8(image.GetPicture()));
}

TEST(GIFReader, TransparentFramesChangeOnlyTheirOpaquePixels)
{
    CAnimationSetting forever(false);
    CQZ_VImage image;
    ASSERT_TRUE(ReadGIF(L"Images/partial-transparent.gif", image));
    EXPECT_FALSE(image.IsTransparent());
    image.StepAnimation(image.GetNextStepTime());
    // The second frame's one opaque pixel is the 4 in the middle; its transparent pixels let the 1
    // and the 3 of the first frame stand.
    EXPECT_EQ((std::vector<uint8_t>{1, 4, 3}), QZ_TestPixels8(image.GetPicture()));
    EXPECT_TRUE(image.IsTransparent()) << "as the frame last composed";
}

TEST(GIFReader, LoopCountsPlayForEverOrCountPlusOneTimesOrOnce)
{
    struct Case
    {
        const wchar_t* name;
        bool forever;
        // A loop count of 3 means four plays of two frames, 8 in all, and a file without a count
        // plays its two frames once. With the setting on, both run until the limit.
        int32_t composed;
    };
    // Well above the 8 frames of the longest finite case, so reaching it can be taken as running
    // without end.
    constexpr int32_t kMost = 50;
    const Case cases[] = {
        {L"Images/loop0.gif", false, kMost}, {L"Images/loop3.gif", false, 8}, {L"Images/noloop.gif", false, 2},
        {L"Images/noloop.gif", true, kMost}, {L"Images/loop3.gif", true, kMost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.name) << (c.forever ? " running for ever" : ""));
        CAnimationSetting forever(c.forever);
        CQZ_VImage image;
        ASSERT_TRUE(ReadGIF(c.name, image));
        EXPECT_EQ(c.composed, CountComposedFrames(image, kMost));
    }
}

TEST(GIFReader, FramesWaitTheirDelayInHundredthsOfASecond)
{
    CAnimationSetting forever(true);
    CQZ_VImage image;
    ASSERT_TRUE(ReadGIF(L"Images/noloop.gif", image));
    ASSERT_EQ(2, image.GetFrameCount());
    EXPECT_EQ(70, image.GetFrame(0)->GetDelay());
    EXPECT_EQ(130, image.GetFrame(1)->GetDelay());
    image.ResetAnimation();
    // The first frame's wait is over at this time, so the step below moves straight to the second.
    // Current frames are counted from 1, while GetFrame counts from 0.
    const uint64_t start = image.GetNextStepTime();
    image.StepAnimation(start);
    ASSERT_EQ(2, image.GetCurrentFrame());
    EXPECT_EQ(start + 130, image.GetNextStepTime());
    image.StepAnimation(start + 129);
    EXPECT_EQ(2, image.GetCurrentFrame()) << "too early";
    image.StepAnimation(start + 130);
    EXPECT_EQ(1, image.GetCurrentFrame()) << "the first frame again";
    EXPECT_EQ(std::vector<uint8_t>(4, 1), QZ_TestPixels8(image.GetPicture()));
    // 130 for the second frame plus 70 for the first, whose turn it is again.
    EXPECT_EQ(start + 200, image.GetNextStepTime());
}

TEST(GIFWriter, TrueColourPicturesAreWrittenInTheColourCube)
{
    CQZ_VImage image;
    ASSERT_TRUE(image.GetPicture().Create(2, 1, 24));
    // The bytes of a pixel are blue, green, red, so the first pixel has red 200, green 100 and
    // blue 30.
    const uint8_t pixels[] = {30, 100, 200, 255, 255, 255};
    std::memcpy(image.GetPicture().GetRow(0), pixels, sizeof(pixels));
    const std::string bytes = WriteGIF(image);
    // Guards the fixed offsets below: the last fixed range starts at 781 and ends with byte 791,
    // so at least 792 bytes are needed.
    ASSERT_GT(bytes.size(), 13u + 768u + 10u);
    EXPECT_EQ(std::string("GIF87a\x02\x00\x01\x00\xF7\x00\x00", 13), bytes.substr(0, 13));
    for (int32_t entry = 0; entry < 256; ++entry) {
        SCOPED_TRACE(entry);
        // An entry is r * 36 + g * 6 + b with each level from 0 to 5 in steps of 51; 156 is 4, 2,
        // 0 and so the colour 204, 102, 0. The cube ends at 216, and the 40 entries after it are
        // black.
        const int32_t r = entry / 36, g = entry / 6 % 6, b = entry % 6;
        const bool cube = entry < 216;
        EXPECT_EQ(cube ? r * 51 : 0, static_cast<uint8_t>(bytes[13 + 3 * entry]));
        EXPECT_EQ(cube ? g * 51 : 0, static_cast<uint8_t>(bytes[14 + 3 * entry]));
        EXPECT_EQ(cube ? b * 51 : 0, static_cast<uint8_t>(bytes[15 + 3 * entry]));
    }
    // The image descriptor follows the table: position 0, 0, size 2 x 1, no flags, and then the
    // minimum code size of 8.
    EXPECT_EQ(std::string(",\x00\x00\x00\x00\x02\x00\x01\x00\x00\x08", 11), bytes.substr(781, 11));
    EXPECT_EQ(std::string("\x00;", 2), bytes.substr(bytes.size() - 2));
    CQZ_VImage read;
    ASSERT_TRUE(QZ_TestDecode(EQZ_TestPictureKind::kGIF, bytes, read));
    // 156 is 4 * 36 + 2 * 6 + 0 for the first pixel, and 215 is 5 * 36 + 5 * 6 + 5, the cube's
    // white.
    EXPECT_EQ((std::vector<uint8_t>{156, 215}), QZ_TestPixels8(read.GetPicture()));
}

TEST(GIFWriter, PicturesReadBackToTheSameIndices)
{
    struct Case
    {
        const char* name;
        int32_t width, height;
        std::vector<uint8_t> pixels;
    };
    // 300 x 200 pixels of 256 colours need far more than the 3838 codes a table holds: it is refilled.
    const Case cases[] = {
        {"noise of 256 colours", 300, 200, Noise(300 * 200, 256, 7)},
        {"noise of 2 colours", 257, 129, Noise(257 * 129, 2, 8)},
        {"one colour", 640, 480, std::vector<uint8_t>(640 * 480, 17)},
        {"one pixel", 1, 1, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VImage image;
        ASSERT_TRUE(image.GetPicture().Create(c.width, c.height, 8));
        // Copied line by line through GetRow, since the test data is packed without gaps and a
        // bitmap's rows need not be.
        for (int32_t line = 0; line < c.height; ++line)
            std::memcpy(image.GetPicture().GetRow(line), c.pixels.data() + line * c.width, static_cast<size_t>(c.width));
        CQZ_VImage read;
        ASSERT_TRUE(QZ_TestDecode(EQZ_TestPictureKind::kGIF, WriteGIF(image), read));
        EXPECT_EQ(c.pixels, QZ_TestPixels8(read.GetPicture()));
    }
    CQZ_VImage empty;
    CQZ_Stream stream;
    // The stream is opened so that the refusal can come from the empty picture alone.
    stream.OpenMemory();
    EXPECT_FALSE(CQZ_VImageCodecGIF().Write(empty, stream));
}
