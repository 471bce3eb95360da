// Auto32w.dll: the filter number it gives for each kind of file.
#include <gtest/gtest.h>

#include "StandinTestSupport.h"
#include "TestSupport.h"

namespace {

// Checks the filter number Auto32w.dll gives for a file. Text, RTF and intermediate files give 1,
// each picture format has its own number, and unknown content gives 0. Tests write bytes into the
// fixture's temporary folder or take stored pictures, then pass the path to Detect.
class DetectionTest : public testing::Test
{
protected:
    int Detect(const std::wstring& path)
    {
        int reserved = 0;
        return mDetect(QZ_TestNarrowPath(path).c_str(), 0, &reserved);
    }

    // Must stay declared before mDetect, whose initializer looks the entry up in this module.
    CQZ_TestModule mModule{L"Auto32w.dll"};
    QZ_AutorecProc mDetect = mModule.Entry<QZ_AutorecProc>(QZ_DETECTOR_ENTRY);
    CQZ_TestTempFolder mFolder;
};

TEST_F(DetectionTest, GivesTheFilterForEachKindOfContent)
{
    ASSERT_NE(mDetect, nullptr);
    // Rows that need their zero bytes give a length, since a plain literal would end at the first
    // one. The two letters BM are not enough for a bitmap: the BMW text gives 1.
    const struct {
        const char* name;
        std::string bytes;
        int filter;
    } cases[] = {
        {"rtf", "{\\rtf1\\ansi Hello}", 1},
        {"intermediate", "\x1B\x1DHNL\x1E", 1},
        {"ascii text", "Plain text\r\n", 1},
        {"utf-8 text", "Caf\xC3\xA9", 1},
        {"utf-16 with mark", std::string("\xFF\xFEH\0i\0", 6), 1},
        {"8-bit text", "Caf\xE9 \x97", 1},
        {"empty", "", 1},
        {"text starting BM", "BMW owners' club\r\n", 1},
        {"png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 504},
        {"gif87", "GIF87a\x01\0\x01\0", 512},
        {"gif89", "GIF89a\x01\0\x01\0", 512},
        {"bmp", std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18), 513},
        {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF", 521},
        {"doc container", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 0},
        {"binary", std::string("\x01\x02\0\x03", 4), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name without an extension for each row, so only the content can decide.
        std::wstring path = mFolder.PathOf(L"sample");
        QZ_TestWriteFile(path, c.bytes);
        EXPECT_EQ(Detect(path), c.filter);
    }
}

TEST_F(DetectionTest, TextNeedsNoNulInItsFirstFourKilobytes)
{
    ASSERT_NE(mDetect, nullptr);
    std::string late(4096, 'a');
    late += std::string(1, '\0');
    std::wstring path = mFolder.PathOf(L"late-nul.txt");
    QZ_TestWriteFile(path, late);
    EXPECT_EQ(Detect(path), 1);
    // The first NUL moves from offset 4096, just outside the first 4096 bytes, to 4095, the last
    // of them.
    late[4095] = '\0';
    QZ_TestWriteFile(path, late);
    EXPECT_EQ(Detect(path), 0);
}

TEST_F(DetectionTest, PictureFixturesGiveTheirGraphicsFilters)
{
    ASSERT_NE(mDetect, nullptr);
    EXPECT_EQ(Detect(QZ_TestDataPath(L"small.png")), kQZ_GraphicsFilterPNG);
    EXPECT_EQ(Detect(QZ_TestDataPath(L"small.gif")), kQZ_GraphicsFilterGIF);
    EXPECT_EQ(Detect(QZ_TestDataPath(L"small.bmp")), kQZ_GraphicsFilterBMP);
    EXPECT_EQ(Detect(QZ_TestDataPath(L"small.jpg")), kQZ_GraphicsFilterJPEG);
}

TEST_F(DetectionTest, AnUnopenableFileIsUnreadable)
{
    ASSERT_NE(mDetect, nullptr);
    EXPECT_EQ(Detect(mFolder.PathOf(L"missing.rtf")), kQZ_TypeUnreadable);
    // A null path is answered like a file that cannot be opened.
    EXPECT_EQ(mDetect(nullptr, 0, nullptr), kQZ_TypeUnreadable);
}

} // namespace
