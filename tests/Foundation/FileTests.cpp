// Tests of the disk file with its read buffer, temporary file names and the debug text limit.
#include <gtest/gtest.h>

#include <cstdarg>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DebugPrint.h"
#include "QZ_File.h"
#include "TestSupport.h"

namespace {

uint8_t PatternByte(int32_t index)
{
    return static_cast<uint8_t>(index % 251);
}

std::vector<uint8_t> Pattern(int32_t count, int32_t from = 0)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        bytes[static_cast<size_t>(i)] = PatternByte(from + i);
    return bytes;
}

const uint32_t kMakeNewForWriting = CQZ_File::kCreate | CQZ_File::kShareNone | CQZ_File::kWrite;
const uint32_t kReadShared = CQZ_File::kShareReadWrite | CQZ_File::kRead;

// A temporary folder with a 3000-byte file of pattern bytes.
class FileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mPath = mFolder.PathOf(L"pattern.bin");
        WritePatternFile();
    }

    void WritePatternFile()
    {
        CQZ_File file;
        ASSERT_TRUE(file.Open(mPath.c_str(), kMakeNewForWriting));
        std::vector<uint8_t> bytes = Pattern(3000);
        ASSERT_EQ(3000, file.Write(bytes.data(), 3000));
    }

    std::vector<uint8_t> ReadFrom(CQZ_File& file, int32_t count)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(count));
        bytes.resize(static_cast<size_t>(file.Read(bytes.data(), count)));
        return bytes;
    }

    CQZ_TestTempFolder mFolder;
    std::wstring mPath;
};

CQZ_String FormatDebug(const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    CQZ_String text = QZ_FormatDebugText(pattern, args);
    va_end(args);
    return text;
}

} // namespace

TEST_F(FileTest, ALargeReadGoesDirectAndTheNextSmallReadRefillsTheBuffer)
{
    CQZ_File file;
    ASSERT_TRUE(file.Open(mPath.c_str(), kReadShared));
    ASSERT_EQ(100, file.Seek(100, CQZ_File::kFromStart));
    EXPECT_EQ(Pattern(2000, 100), ReadFrom(file, 2000));
    EXPECT_EQ(2100, file.GetPosition());
    EXPECT_EQ(Pattern(10, 2100), ReadFrom(file, 10));
    EXPECT_EQ(2110, file.GetPosition());
}

TEST_F(FileTest, SmallReadsAcrossTheBufferBoundaryDeliverEveryByteInOrder)
{
    CQZ_File file;
    ASSERT_TRUE(file.Open(mPath.c_str(), kReadShared));
    std::vector<uint8_t> all;
    for (std::vector<uint8_t> piece; !(piece = ReadFrom(file, 7)).empty();)
        all.insert(all.end(), piece.begin(), piece.end());
    EXPECT_EQ(Pattern(3000), all);
    EXPECT_EQ(3000, file.GetPosition());
    EXPECT_EQ(0, file.Read(all.data(), 1));
}

TEST_F(FileTest, ReadingBackwardsRefillsFromTheNewPosition)
{
    CQZ_File file;
    ASSERT_TRUE(file.Open(mPath.c_str(), kReadShared));
    file.Seek(1500, CQZ_File::kFromStart);
    EXPECT_EQ(Pattern(4, 1500), ReadFrom(file, 4));
    file.Seek(-1000, CQZ_File::kFromPosition);
    EXPECT_EQ(Pattern(4, 504), ReadFrom(file, 4));
}

TEST_F(FileTest, AWriteIsSeenByTheNextReadOfBufferedBytes)
{
    CQZ_File file;
    ASSERT_TRUE(file.Open(mPath.c_str(), CQZ_File::kReadWrite | CQZ_File::kShareNone));
    EXPECT_EQ(Pattern(8), ReadFrom(file, 8));
    file.Seek(4, CQZ_File::kFromStart);
    const uint8_t changed[2] = {0xAA, 0xBB};
    EXPECT_EQ(2, file.Write(changed, 2));
    EXPECT_EQ(6, file.GetPosition());
    file.Seek(3, CQZ_File::kFromStart);
    std::vector<uint8_t> expected = {PatternByte(3), 0xAA, 0xBB, PatternByte(6)};
    EXPECT_EQ(expected, ReadFrom(file, 4));
}

TEST_F(FileTest, SeekOriginsLengthAndEndOfFile)
{
    CQZ_File file;
    ASSERT_TRUE(file.Open(mPath.c_str(), CQZ_File::kReadWrite | CQZ_File::kShareNone));
    EXPECT_EQ(2990, file.Seek(-10, CQZ_File::kFromEnd));
    EXPECT_EQ(3000, file.GetLength());
    EXPECT_EQ(2990, file.GetPosition());
    EXPECT_EQ(Pattern(10, 2990), ReadFrom(file, 100));
    EXPECT_EQ(-1, file.Seek(0, 3));
    EXPECT_EQ(-1, file.Seek(-1, CQZ_File::kFromStart));
    EXPECT_EQ(3000, file.GetPosition());

    EXPECT_TRUE(file.SetLength(1200));
    EXPECT_EQ(1200, file.GetLength());
    file.Seek(1190, CQZ_File::kFromStart);
    EXPECT_EQ(Pattern(10, 1190), ReadFrom(file, 100));
}

TEST_F(FileTest, OpenFlagsDecideCreationAndSharing)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        const wchar_t* file;
        bool opens;
        int32_t length;
    } cases[] = {
        {"existing file, read", kReadShared, L"pattern.bin", true, 3000},
        {"missing file, read", kReadShared, L"missing.bin", false, 0},
        {"missing folder, read", kReadShared, L"no\\such.bin", false, 0},
        {"create always empties", kMakeNewForWriting, L"pattern.bin", true, 0},
        {"create keeping content", kMakeNewForWriting | CQZ_File::kKeepExisting, L"pattern.bin", true, 3000},
        {"create a new file", kMakeNewForWriting, L"new.bin", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePatternFile();
        CQZ_File file;
        EXPECT_EQ(c.opens, file.Open(mFolder.PathOf(c.file).c_str(), c.flags));
        EXPECT_EQ(c.opens, file.IsOpen());
        EXPECT_EQ(c.length, file.GetLength());
    }
}

TEST_F(FileTest, AFailedOpenLeavesAClosedFileThatReadsAndWritesNothing)
{
    CQZ_File file;
    ASSERT_FALSE(file.Open(mFolder.PathOf(L"missing.bin").c_str(), kReadShared));
    uint8_t byte = 1;
    EXPECT_EQ(0, file.Read(&byte, 1));
    EXPECT_EQ(0, file.Write(&byte, 1));
    EXPECT_EQ(0, file.GetLength());
}

TEST_F(FileTest, AFileOpenedWithoutSharingKeepsOthersOut)
{
    CQZ_File writer;
    ASSERT_TRUE(writer.Open(mPath.c_str(), CQZ_File::kWrite | CQZ_File::kShareNone));
    CQZ_File reader;
    EXPECT_FALSE(reader.Open(mPath.c_str(), kReadShared));
    writer.Close();
    EXPECT_TRUE(reader.Open(mPath.c_str(), kReadShared));
}

TEST(TempFileName, IsANewEmptyFileInTheTemporaryFolderNamedWithThePrefix)
{
    CQZ_String first = QZ_MakeTempFileName(L"QZtest");
    CQZ_String second = QZ_MakeTempFileName(L"QZtest");
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first, second);
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    EXPECT_EQ(0, first.Left(QZ_TextLength(folder)).CompareNoCase(folder));
    EXPECT_EQ(0, first.Mid(QZ_TextLength(folder), 3).CompareNoCase(L"QZt"));

    CQZ_File file;
    EXPECT_TRUE(file.Open(first, kReadShared));
    EXPECT_EQ(0, file.GetLength());
    file.Close();
    DeleteFileW(first);
    DeleteFileW(second);
}

TEST(DebugPrint, TextIsCutAfter10240Units)
{
    CQZ_String longText(L'x', 10300);
    CQZ_String text = FormatDebug(L"<%s>", longText.GetText());
    EXPECT_EQ(10240, text.GetLength());
    EXPECT_EQ(L'<', text[0]);
    EXPECT_EQ(L'x', text[10239]);
    EXPECT_EQ(CQZ_String(L"Failed to store in registry"), FormatDebug(L"Failed to store in registry"));
    QZ_DebugPrint(L"STREAM: Can't locate file %s.\n", L"C:\\nowhere.htm");
}
