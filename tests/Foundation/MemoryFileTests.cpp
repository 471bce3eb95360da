// Tests of the memory file: growth, seeking, fixed outside blocks and direct access.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QZ_MemoryFile.h"

namespace {

// Exercises a file kept in memory, both with a buffer of its own and on a block supplied by the
// caller. WriteText and ReadAll carry most tests: the first writes at the current position, the
// second rewinds, reads everything and leaves the position at the end. The third argument of
// Attach decides how a supplied block behaves, since zero fixes its size and a step size lets the
// file grow beyond it. The last tests go through GetBufferRange, where a write is prepared, filled
// in by the caller and then committed.
std::string ReadAll(CQZ_MemoryFile& file)
{
    file.Seek(0, CQZ_File::kFromStart);
    std::string text(static_cast<size_t>(file.GetLength()), '?');
    text.resize(static_cast<size_t>(file.Read(&text[0], file.GetLength())));
    return text;
}

int32_t WriteText(CQZ_File& file, const char* text)
{
    // The terminating zero is not counted, so it never reaches the file.
    return file.Write(text, static_cast<int32_t>(std::strlen(text)));
}

} // namespace

TEST(MemoryFile, OverlappingWriteRaisesTheDataSizeWithinOneStep)
{
    CQZ_MemoryFile file;
    EXPECT_EQ(10, WriteText(file, "0123456789"));
    EXPECT_EQ(5, file.Seek(5, CQZ_File::kFromStart));
    EXPECT_EQ(10, WriteText(file, "abcdefghij"));
    // The second write starts at 5 and ends at 15; five of its bytes replace old ones, so the
    // length is not 20.
    EXPECT_EQ(15, file.GetLength());
    EXPECT_EQ(1024, file.GetBufferSize());
    EXPECT_EQ("01234abcdefghij", ReadAll(file));
}

TEST(MemoryFile, GrowsInStepsOfItsGrowByAndKeepsItsContent)
{
    CQZ_MemoryFile file;
    std::vector<char> bytes(1500, 'a');
    ASSERT_EQ(1500, file.Write(bytes.data(), 1500));
    // The buffer grows in whole steps of 1024: 1500 bytes need two, and 3000 need three, or 3072.
    EXPECT_EQ(2048, file.GetBufferSize());
    EXPECT_TRUE(file.SetLength(3000));
    EXPECT_EQ(3072, file.GetBufferSize());
    std::string all = ReadAll(file);
    EXPECT_EQ(std::string(1500, 'a') + std::string(1500, '\0'), all);

    CQZ_MemoryFile small(100);
    WriteText(small, "x");
    EXPECT_EQ(100, small.GetBufferSize());
}

TEST(MemoryFile, SeekOriginsAndTheEndOfTheData)
{
    CQZ_MemoryFile file;
    WriteText(file, "0123456789");
    EXPECT_EQ(7, file.Seek(-3, CQZ_File::kFromEnd));
    EXPECT_EQ(8, file.Seek(1, CQZ_File::kFromPosition));
    EXPECT_EQ(-1, file.Seek(0, 3));
    EXPECT_EQ(-1, file.Seek(-1, CQZ_File::kFromStart));
    // Neither refused seek moved the position, which stays at 7 + 1 = 8 and leaves two bytes to
    // read.
    EXPECT_EQ(8, file.GetPosition());
    char bytes[8] = {};
    EXPECT_EQ(2, file.Read(bytes, 8));
    EXPECT_EQ(0, file.Read(bytes, 8));
    EXPECT_EQ(0, file.Read(bytes, 0));
}

TEST(MemoryFile, WritingPastTheDataLeavesZerosInTheGap)
{
    CQZ_MemoryFile file;
    WriteText(file, "ab");
    file.Seek(5, CQZ_File::kFromStart);
    WriteText(file, "z");
    EXPECT_EQ(std::string("ab\0\0\0z", 6), ReadAll(file));
}

TEST(MemoryFile, SetLengthCutsTheDataAndPullsThePositionBack)
{
    CQZ_MemoryFile file;
    WriteText(file, "0123456789");
    EXPECT_TRUE(file.SetLength(4));
    // The write had left the position at 10, beyond the new end.
    EXPECT_EQ(4, file.GetPosition());
    EXPECT_EQ("0123", ReadAll(file));
}

TEST(MemoryFile, AFixedOutsideBlockIsReadAndRefusesWritesPastItsEnd)
{
    uint8_t block[16];
    std::memcpy(block, "fixed-buGUARDXYZ", 16);
    CQZ_MemoryFile file;
    // With a step of zero the block counts as 8 bytes of existing data. The bytes after them in
    // the array show whether a write ran over the end.
    file.Attach(block, 8, 0);
    EXPECT_EQ("fixed-bu", ReadAll(file));

    file.Seek(6, CQZ_File::kFromStart);
    EXPECT_EQ(2, WriteText(file, "BU"));
    EXPECT_EQ(0, WriteText(file, "!"));
    file.Seek(4, CQZ_File::kFromStart);
    // Nine bytes from position 4 would end at 13, so nothing is written, not even the part that
    // fits.
    EXPECT_EQ(0, WriteText(file, "long text"));
    EXPECT_FALSE(file.SetLength(9));
    EXPECT_EQ(0, std::memcmp(block, "fixed-BUGUARDXYZ", 16));
    EXPECT_EQ(8, file.GetLength());
}

TEST(MemoryFile, AnOutsideBlockToWriteIntoIsCopiedWhenItMustGrow)
{
    uint8_t block[4] = {};
    {
        CQZ_MemoryFile file;
        // With a step size the same call gives an empty file that has room for 4 bytes.
        file.Attach(block, 4, 1024);
        EXPECT_EQ(0, file.GetLength());
        EXPECT_EQ(3, WriteText(file, "abc"));
        EXPECT_EQ(0, std::memcmp(block, "abc", 3));
        // 3 + 5 = 8 bytes do not fit into 4, so the content moves to a buffer of the file's own.
        EXPECT_EQ(5, WriteText(file, "defgh"));
        EXPECT_EQ(1024, file.GetBufferSize());
        EXPECT_EQ("abcdefgh", ReadAll(file));
    }
    EXPECT_EQ(0, std::memcmp(block, "abc", 3));
}

TEST(MemoryFile, CloseEmptiesTheFile)
{
    CQZ_MemoryFile file;
    WriteText(file, "gone");
    file.Close();
    EXPECT_EQ(0, file.GetLength());
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(0, file.GetBufferSize());
}

TEST(MemoryFile, DirectAccessPreparesCommitsAndReads)
{
    CQZ_MemoryFile file;
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    EXPECT_EQ(1, file.GetBufferRange(CQZ_MemoryFile::kHasDirectAccess, 0, &start, &end));

    ASSERT_EQ(5, file.GetBufferRange(CQZ_MemoryFile::kPrepareWrite, 5, &start, &end));
    std::memcpy(start, "hello", 5);
    // The commit takes the count that was really filled in and moves both length and position by
    // it.
    EXPECT_EQ(0, file.GetBufferRange(CQZ_MemoryFile::kCommitWrite, 5, &start, &end));
    EXPECT_EQ(5, file.GetLength());
    EXPECT_EQ(5, file.GetPosition());

    file.Seek(1, CQZ_File::kFromStart);
    ASSERT_EQ(2, file.GetBufferRange(CQZ_MemoryFile::kReadDirect, 2, &start, &end));
    EXPECT_EQ("el", std::string(reinterpret_cast<char*>(start), 2));
    EXPECT_EQ(3, file.GetPosition());
    // A count of -1 asks for all that is left, here 5 - 3 = 2 bytes, and for 0 at the end.
    ASSERT_EQ(2, file.GetBufferRange(CQZ_MemoryFile::kReadDirect, -1, &start, &end));
    EXPECT_EQ("lo", std::string(reinterpret_cast<char*>(start), 2));
    EXPECT_EQ(0, file.GetBufferRange(CQZ_MemoryFile::kReadDirect, -1, &start, &end));
}

TEST(MemoryFile, DirectWriteIntoAFixedBlockStopsAtItsEnd)
{
    uint8_t block[8] = {};
    CQZ_MemoryFile file;
    file.Attach(block, 4, 0);
    file.Seek(2, CQZ_File::kFromStart);
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    EXPECT_EQ(2, file.GetBufferRange(CQZ_MemoryFile::kPrepareWrite, 10, &start, &end));
    EXPECT_EQ(block + 4, end);
    // The commit is cut in the same way as the preparation: the position stops at 4 instead of
    // reaching 2 + 10 = 12.
    file.GetBufferRange(CQZ_MemoryFile::kCommitWrite, 10, &start, &end);
    EXPECT_EQ(4, file.GetPosition());
    EXPECT_EQ(4, file.GetLength());
}

TEST(File, ADiskFileOffersNoDirectAccess)
{
    CQZ_File file;
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    EXPECT_EQ(0, file.GetBufferRange(CQZ_MemoryFile::kHasDirectAccess, 0, &start, &end));
    EXPECT_EQ(nullptr, start);
}
