// Tolpin.exe and the graphics filters: exit codes, mgf layout and conversions both ways.
#include <gtest/gtest.h>

#include "StandinTestSupport.h"
#include "TestSupport.h"

#include "QZ_GraphicsFilter.h"

namespace {

// The two arrays run in parallel, so the filter at index i handles the format at index i, such as
// G504 with png. Keep their order in step, and keep jpg at index 3, because the round-trip test
// leaves out the pixel comparison for that index by number.
const wchar_t* const kFormats[] = {L"png", L"gif", L"bmp", L"jpg"};
const wchar_t* const kFilters[] = {L"G504", L"G512", L"G513", L"G521"};

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// A 24-bit bitmap of the given size whose pixels come from a function of x and y.
template <typename Pixel>
std::string MakeBitmap(uint32_t width, uint32_t height, Pixel pixel)
{
    // A bitmap row is padded to a multiple of four bytes. A width of 2 needs 6 bytes and gets (6 +
    // 3) / 4 * 4 = 8, while a width of 20 needs exactly 60 and gets no padding.
    uint32_t stride = (width * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte information header. Header fields
    // not set below stay zero, among them the compression field, where zero means plain
    // uncompressed rows.
    std::string bytes(54 + stride * height, '\0');
    // Stores the value with its low byte first, as bitmap headers need whatever the byte order of
    // the machine.
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // One colour plane and 24 bits per pixel. Both fields are 16 bits wide, and their high bytes
    // are already zero.
    bytes[26] = 1, bytes[28] = 24;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // A bitmap with a positive height stores its bottom row first. The row is turned round
            // here so that callers can count y from the top: with a height of 100, the first row
            // in the file asks for y = 99.
            uint32_t rgb = pixel(x, height - 1 - y);
            size_t at = 54 + y * stride + x * 3;
            // The bytes go out as blue, green, red, so the number that pixel returns reads as
            // 0xRRGGBB.
            bytes[at] = static_cast<char>(rgb), bytes[at + 1] = static_cast<char>(rgb >> 8);
            bytes[at + 2] = static_cast<char>(rgb >> 16);
        }
    }
    return bytes;
}

class GraphicsFilterTest : public testing::Test
{
protected:
    // Runs one conversion inside the test process, without Tolpin.exe, and hands back the filter's
    // own result. A module without the entry gives INT32_MIN, which matches no result expected
    // here, so the caller's check fails too instead of a null pointer being called.
    int Convert(const wchar_t* module, const std::wstring& source, const std::wstring& target)
    {
        CQZ_TestModule filter((std::wstring(L"Filters\\") + module).c_str());
        QZ_GraphicsConvertProc convert = filter.Entry<QZ_GraphicsConvertProc>(QZ_GRAPHICS_ENTRY);
        // This has to be EXPECT, since the ASSERT macros return without a value and do not compile
        // in a function that returns int.
        EXPECT_NE(convert, nullptr);
        return convert ? convert(source.c_str(), target.c_str()) : INT32_MIN;
    }

    // The picture's pixels as mgf bytes, through the import filter of its format.
    std::string AsMGF(const wchar_t* filter, const std::wstring& picture)
    {
        // Each call writes to the same check.mgf, so the bytes are returned as a string. A caller
        // that needs the file itself later must write it out again under another name.
        std::wstring mgf = mFolder.PathOf(L"check.mgf");
        EXPECT_EQ(Convert((std::wstring(filter) + L"f32w.dll").c_str(), picture, mgf), 0);
        return QZ_TestReadFile(mgf);
    }

    CQZ_TestTempFolder mFolder;
};

TEST_F(GraphicsFilterTest, TolpinExitCodes)
{
    std::wstring source = QZ_TestDataPath(L"small.png");
    std::wstring target = mFolder.PathOf(L"out.mgf");
    // The arguments are the filter, the source and the target, in that order. A filter name with a
    // folder is expected to give the same code as a missing filter, even with the Filters folder
    // in front of it, so a bare name is the accepted form. The G504t32w.dll rows take an mgf as
    // their source, which has separate codes for a missing file and for one that is not an mgf.
    const struct {
        const char* name;
        std::wstring arguments;
        int exitCode;
    } cases[] = {
        {"no arguments", L"", kQZ_PictureWrongArguments},
        {"two arguments", Quoted(L"G504f32w.dll") + L" " + Quoted(source), kQZ_PictureWrongArguments},
        {"four arguments", L"a b c d", kQZ_PictureWrongArguments},
        {"filter with a folder", Quoted(QZ_TestProgramFolder() + L"Filters\\G504f32w.dll") + L" " +
                                     Quoted(source) + L" " + Quoted(target), kQZ_PictureFilterMissing},
        {"filter with a relative folder", Quoted(L"Filters\\G504f32w.dll") + L" " + Quoted(source) + L" " +
                                              Quoted(target), kQZ_PictureFilterMissing},
        {"missing filter", Quoted(L"G999f32w.dll") + L" " + Quoted(source) + L" " + Quoted(target),
         kQZ_PictureFilterMissing},
        {"module without the entry", Quoted(L"Auto32w.dll") + L" " + Quoted(source) + L" " + Quoted(target),
         kQZ_PictureFilterCorrupt},
        {"unreadable source", Quoted(L"G504f32w.dll") + L" " + Quoted(mFolder.PathOf(L"none.png")) + L" " +
                                  Quoted(target), kQZ_PictureCannotRead},
        {"source of another format", Quoted(L"G504f32w.dll") + L" " + Quoted(QZ_TestDataPath(L"small.gif")) +
                                         L" " + Quoted(target), kQZ_PictureCannotRead},
        {"mgf that is missing", Quoted(L"G504t32w.dll") + L" " + Quoted(mFolder.PathOf(L"none.mgf")) + L" " +
                                    Quoted(mFolder.PathOf(L"x.png")), kQZ_PictureCannotOpenIntermediate},
        {"mgf that is not one", Quoted(L"G504t32w.dll") + L" " + Quoted(source) + L" " +
                                    Quoted(mFolder.PathOf(L"x.png")), kQZ_PictureTemporaryUnreadable},
        {"target that cannot be written", Quoted(L"G504f32w.dll") + L" " + Quoted(source) + L" " +
                                              Quoted(mFolder.PathOf(L"no-folder\\x.mgf")), kQZ_PictureCannotWrite},
        {"converted", Quoted(L"G504f32w.dll") + L" " + Quoted(source) + L" " + Quoted(target), kQZ_PictureDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QZ_TestRunProgram(L"Tolpin.exe", c.arguments), c.exitCode);
    }
    // Two rows above name x.png as their target and both must fail, so neither may leave the file
    // behind.
    EXPECT_FALSE(QZ_TestFileExists(mFolder.PathOf(L"x.png")));
}

TEST_F(GraphicsFilterTest, TolpinTakesWidePaths)
{
    // Code page 1252 has the é but not the λ, so a path that passed through it on the way to the
    // program or the filter would no longer name this file.
    std::wstring source = mFolder.PathOf(L"Caf\u00E9 \u03BB.png");
    std::wstring target = mFolder.PathOf(L"\u03BB \u2014 out.mgf");
    QZ_TestWriteFile(source, QZ_TestReadFile(QZ_TestDataPath(L"small.png")));
    EXPECT_EQ(QZ_TestRunProgram(L"Tolpin.exe", L"G504f32w.dll " + Quoted(source) + L" " + Quoted(target)), 0);
    EXPECT_TRUE(QZ_TestFileExists(target));
}

// The header record as the main program's reader takes it: opcode 1 first, its length, two
// words it passes over, then x1, y1, x2, y2; and no record longer than 65535 bytes.
TEST_F(GraphicsFilterTest, MGFBeginsWithTheHeaderRecordAndKeepsRecordsShort)
{
    std::wstring bitmap = mFolder.PathOf(L"wide.bmp");
    // The size is chosen so that the pixels cannot fit one record: 300 * 100 * 4 is 120000 bytes,
    // and a record holds 65535 at most.
    QZ_TestWriteFile(bitmap, MakeBitmap(300, 100, [](uint32_t x, uint32_t y) { return x * 7 + y * 1000; }));
    const std::string mgf = AsMGF(L"G513", bitmap);
    // Fifteen bytes are the whole header record: two for the opcode, one for the length and twelve
    // for the body. The fixed offsets below must not be read from a shorter file.
    ASSERT_GE(mgf.size(), 15u);
    auto word = [&](size_t at) { return static_cast<uint8_t>(mgf[at]) | (static_cast<uint8_t>(mgf[at + 1]) << 8); };
    EXPECT_EQ(word(0), 1);
    EXPECT_EQ(static_cast<uint8_t>(mgf[2]), 12);
    // The body starts at offset 3. The words at 3 and 5 are the two the reader passes over, so
    // they go unchecked, and the corners follow at 7, 9, 11 and 13.
    EXPECT_EQ(word(7), 0);
    EXPECT_EQ(word(9), 0);
    EXPECT_EQ(word(11), 300);
    EXPECT_EQ(word(13), 100);
    size_t position = 0, pixelBytes = 0, longRecords = 0;
    while (position + 3 <= mgf.size()) {
        uint32_t opcode = word(position);
        size_t length = static_cast<uint8_t>(mgf[position + 2]);
        position += 3;
        // A length byte of 255 is a mark, not a length: the real one follows as a word, low byte
        // first. A body of 60000 bytes would therefore begin with FF 60 EA after its opcode.
        if (length == 255) {
            length = word(position);
            position += 2;
            ++longRecords;
        }
        if (opcode == 2)
            pixelBytes += length;
        position += length;
    }
    // The walk ends exactly at the end of the file only if no record claims more bytes than there
    // are and no odd byte or two are left over.
    EXPECT_EQ(position, mgf.size());
    EXPECT_EQ(pixelBytes, 300u * 100u * 4u);
    // 120000 bytes of pixels need at least two records, and the larger of any two that hold them
    // all needs the long form.
    EXPECT_GE(longRecords, 2u);
}

TEST_F(GraphicsFilterTest, EveryFormatConvertsToEveryOtherThroughMGF)
{
    for (size_t from = 0; from < 4; ++from) {
        std::wstring source = QZ_TestDataPath((std::wstring(L"small.") + kFormats[from]).c_str());
        std::wstring mgf = mFolder.PathOf(L"picture.mgf");
        ASSERT_EQ(Convert((std::wstring(kFilters[from]) + L"f32w.dll").c_str(), source, mgf), 0);
        // The reference is kept in memory and each target is imported again and compared with it,
        // so an error in either direction shows. The loop includes a format converted to itself,
        // which makes sixteen pairs.
        const std::string original = QZ_TestReadFile(mgf);
        for (size_t to = 0; to < 4; ++to) {
            SCOPED_TRACE(QZ_TestNarrow(kFormats[from]) + " to " + QZ_TestNarrow(kFormats[to]));
            std::wstring target = mFolder.PathOf((std::wstring(L"picture.") + kFormats[to]).c_str());
            ASSERT_EQ(Convert((std::wstring(kFilters[to]) + L"t32w.dll").c_str(), mgf, target), 0);
            const std::string back = AsMGF(kFilters[to], target);
            ASSERT_EQ(back.size(), original.size());
            // JPEG is lossy: its size survives, its pixels only nearly.
            if (to != 3) {
                EXPECT_EQ(back, original);
            }
        }
    }
}

TEST_F(GraphicsFilterTest, GIFKeepsUpTo256ColoursExactlyAndMapsMoreToAFixedPalette)
{
    const struct {
        const char* name;
        uint32_t colours;
    } cases[] = {{"256 colours", 256}, {"300 colours", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t colours = c.colours;
        std::wstring bitmap = mFolder.PathOf(L"colours.bmp");
        QZ_TestWriteFile(bitmap, MakeBitmap(20, 20, [colours](uint32_t x, uint32_t y) {
                             // The 400 pixels are numbered from 0, so each n below the limit
                             // occurs. Up to 255 the blue byte alone keeps the colours apart,
                             // which gives exactly 256. For n = 256 the ninth bit falls into green
                             // and gives 0x000100, a further colour that takes the picture past
                             // what one GIF palette holds.
                             uint32_t n = (y * 20 + x) % colours;
                             return (n * 37 % 256) << 16 | (n * 11 % 256) << 8 | n;
                         }));
        const std::string original = AsMGF(L"G513", bitmap);
        std::wstring gif = mFolder.PathOf(L"colours.gif");
        std::wstring mgf = mFolder.PathOf(L"colours.mgf");
        QZ_TestWriteFile(mgf, original);
        ASSERT_EQ(Convert(L"G512t32w.dll", mgf, gif), 0);
        const std::string back = AsMGF(L"G512", gif);
        ASSERT_EQ(back.size(), original.size());
        int largest = 0;
        for (size_t i = 0; i < back.size(); ++i)
            largest = std::max(largest, std::abs(static_cast<uint8_t>(back[i]) - static_cast<uint8_t>(original[i])));
        // Six levels from 0 to 255 lie 255 / 5 = 51 apart, so the nearest one is at most 25.5
        // away, which gives 26 in whole numbers.
        if (colours <= 256)
            EXPECT_EQ(largest, 0);
        else
            EXPECT_LE(largest, 26); // half a step of the six-level colour cube
    }
}

TEST_F(GraphicsFilterTest, BadPicturesAreRefusedWithoutWritingTheTarget)
{
    std::string wide = MakeBitmap(2, 2, [](uint32_t, uint32_t) { return 0u; });
    // The bytes 70 11 01 00 read low byte first are 0x11170, which is 70000. The corners in an mgf
    // are 16-bit words and could not hold such a width.
    wide[18] = '\x70', wide[19] = '\x11', wide[20] = '\x01'; // 70000 pixels wide
    // The whole file would be 54 + 152 * 50 = 7654 bytes. The first 500 keep both headers intact
    // but less than three full rows.
    std::string truncated = MakeBitmap(50, 50, [](uint32_t x, uint32_t) { return x; }).substr(0, 500);
    // A two by two GIF with a palette of two colours. Its codes start three bits wide, with 4 to
    // clear and 5 to end, so the first code read from FF is 7, which the table does not hold yet.
    // The lengths are given because the literals contain zero bytes.
    std::string badCode = std::string("GIF89a\x02\0\x02\0\x80\0\0", 13) + std::string(6, '\0') +
                          std::string(",\0\0\0\0\x02\0\x02\0\0\x02\x02\xFF\xFF\0;", 17);
    const struct {
        const char* name;
        const wchar_t* filter;
        std::string bytes;
    } cases[] = {
        {"side above 65535", L"G513f32w.dll", wide},
        {"bitmap cut short", L"G513f32w.dll", truncated},
        {"LZW code beyond the table", L"G512f32w.dll", badCode},
        {"png cut short", L"G504f32w.dll", QZ_TestReadFile(QZ_TestDataPath(L"small.png")).substr(0, 60)},
        {"jpeg cut short", L"G521f32w.dll", QZ_TestReadFile(QZ_TestDataPath(L"small.jpg")).substr(0, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring source = mFolder.PathOf(L"bad.picture");
        std::wstring target = mFolder.PathOf(L"bad.mgf");
        QZ_TestWriteFile(source, c.bytes);
        EXPECT_EQ(Convert(c.filter, source, target), kQZ_PictureCannotRead);
        // The cases share this target and nothing deletes it, so a file left by one case would
        // make the later ones fail as well.
        EXPECT_FALSE(QZ_TestFileExists(target));
    }
}

} // namespace
