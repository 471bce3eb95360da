// The converter's file tools: path helpers, temporary and numbered names, safe replacement,
// output files and memory streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "QP_Windows.h"
#include "QZ_ConverterMemoryStream.h"
#include "QZ_ConverterOutputFile.h"
#include "QZ_ConverterPaths.h"
#include "QZ_NumberedName.h"
#include "QZ_SafeFileReplacer.h"
#include "TestSupport.h"

namespace {

// Checks the converter's file tools by their results, mostly on real files in a temporary folder.
// The path helpers run through tables of input and expected text. The replacer tests follow its
// order of use: Begin names the files, the test writes the working file, and Commit or Discard
// settles it. Output files are closed by leaving an inner scope before their bytes are read back.
struct PathCase
{
    const wchar_t* mPath;
    const wchar_t* mExpected;
};

// The array is taken by reference so that its length is deduced. The expected text is wrapped in
// CQZ_String, because two plain pointers would be compared by address.
template <size_t kCount, typename TFunction>
void ExpectPaths(const PathCase (&cases)[kCount], TFunction function)
{
    for (const PathCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mPath));
        EXPECT_EQ(CQZ_String(c.mExpected), function(c.mPath));
    }
}

void WriteFile(const std::wstring& path, const std::string& content)
{
    // Binary mode keeps line feeds as they are, so tests can compare exact bytes.
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

std::string ReadFile(const std::wstring& path)
{
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    // The marker keeps a missing file apart from an empty one, which some tests expect.
    if (!file)
        return "<missing>";
    std::string content;
    // The character stays an int until after the test, as a byte 0xFF in a char could be taken for
    // EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        content += static_cast<char>(c);
    std::fclose(file);
    return content;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

TEST(ConverterPaths, ChangeExtensionTakesTheDotOfTheLastComponentOnly)
{
    // A dot in a folder name does not count, so Docs.old\Letter gains an extension. Only the last
    // of several dots is used, and a dot at the very end is not doubled.
    const PathCase cases[] = {
        {L"C:\\Docs\\Letter.doc", L"C:\\Docs\\Letter.htm"},
        {L"C:\\Docs\\Letter", L"C:\\Docs\\Letter.htm"},
        {L"C:\\Docs.old\\Letter", L"C:\\Docs.old\\Letter.htm"},
        {L"C:/Docs.old/Letter.tar.gz", L"C:/Docs.old/Letter.tar.htm"},
        {L"C:Letter", L"C:Letter.htm"},
        {L"Letter.", L"Letter.htm"},
    };
    ExpectPaths(cases, [](const wchar_t* path) { return QZ_ChangeExtension(path, L"htm"); });
}

TEST(ConverterPaths, LastPathComponents)
{
    // A backslash, a slash and a drive colon each end a component. A backslash at the very start
    // does not, so \Letter.htm comes back whole.
    const PathCase cases[] = {
        {L"C:\\Docs\\Letter.htm", L"Letter.htm"},
        {L"C:Letter.htm", L"Letter.htm"},
        {L"Letter.htm", L"Letter.htm"},
        {L"C:\\Docs/Letter.htm", L"Letter.htm"},
        {L"\\Letter.htm", L"\\Letter.htm"},
    };
    ExpectPaths(cases, [](const wchar_t* path) { return QZ_LastPathComponents(path, 1); });
    EXPECT_EQ(CQZ_String(L"Docs\\Letter.htm"), QZ_LastPathComponents(L"C:\\Docs\\Letter.htm", 2));
    // The drive counts as a component, so three of them make up the whole path.
    EXPECT_EQ(CQZ_String(L"C:\\Docs\\Letter.htm"), QZ_LastPathComponents(L"C:\\Docs\\Letter.htm", 3));
}

TEST(ConverterPaths, PathDirectory)
{
    // A drive without a folder gains a backslash, and a bare name gives an empty directory. Where
    // both separators occur, the result ends at the slash, even though a backslash follows later.
    const PathCase cases[] = {
        {L"C:\\Docs\\Letter.htm", L"C:\\Docs\\"},
        {L"C:Letter.htm", L"C:\\"},
        {L"Letter.htm", L""},
        {L"C:\\Docs/Sub\\Letter.htm", L"C:\\Docs/"},
    };
    ExpectPaths(cases, [](const wchar_t* path) { return QZ_PathDirectory(path); });
}

TEST(ConverterPaths, TemporaryFileIsMadeEmptyFromThePrefixsFirstThreeCharacters)
{
    const CQZ_String path = QZ_ConverterMakeTempFileName(L"icfxyz");
    ASSERT_FALSE(path.IsEmpty());
    const CQZ_String name = QZ_LastPathComponents(path, 1);
    EXPECT_EQ(CQZ_String(L"icf"), name.Left(3));
    // An x here would mean that a fourth character of the prefix was taken.
    EXPECT_NE(L'x', name[3]);
    EXPECT_EQ(std::string(), ReadFile(path.GetText()));
    // The first file must still exist at this point, since its presence is what forces a different
    // name; it is deleted only afterwards.
    EXPECT_NE(path, QZ_ConverterMakeTempFileName(L"icf"));
    DeleteFileW(path);
}

TEST(NumberedName, CountsFromItsStart)
{
    CQZ_NumberedName name;
    name.Set(L"picture", 1);
    // Set already forms the first name from the start number, and Next has to be called only for
    // the following one.
    EXPECT_EQ(CQZ_String(L"picture1"), name.GetCurrent());
    name.Next();
    EXPECT_EQ(CQZ_String(L"picture2"), name.GetCurrent());
}

TEST(SafeFileReplacer, NamesWorkingFileAndBackupBesideTheTarget)
{
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(L"C:\\Docs\\Letter.htm");
    EXPECT_EQ(CQZ_String(L"C:\\Docs\\~Letter.htm"), replacer.GetWorkingPath());
    EXPECT_EQ(CQZ_String(L"C:\\Docs\\Backup of Letter.htm"), replacer.GetBackupPath());
    // Slashes become backslashes in the target path as well as in the working path, so callers
    // should read the target back instead of comparing it with what they passed. Each Begin
    // replaces the names of the one before.
    replacer.Begin(L"C:/Docs/Letter.htm");
    EXPECT_EQ(CQZ_String(L"C:\\Docs\\~Letter.htm"), replacer.GetWorkingPath());
    EXPECT_EQ(CQZ_String(L"C:\\Docs\\Letter.htm"), replacer.GetTargetPath());
    replacer.Begin(L"Letter.htm");
    EXPECT_EQ(CQZ_String(L"~Letter.htm"), replacer.GetWorkingPath());
}

TEST(SafeFileReplacer, CommitPutsANewFileInPlace)
{
    CQZ_TestTempFolder folder;
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(folder.PathOf(L"Letter.htm").c_str());
    WriteFile(replacer.GetWorkingPath().GetText(), "new");
    // With no old target there is nothing to move aside, so no backup may appear.
    EXPECT_EQ(1, replacer.Commit());
    EXPECT_EQ("new", ReadFile(folder.PathOf(L"Letter.htm")));
    EXPECT_FALSE(Exists(folder.PathOf(L"~Letter.htm")));
    EXPECT_FALSE(Exists(folder.PathOf(L"Backup of Letter.htm")));
}

TEST(SafeFileReplacer, CommitKeepsOneBackupGeneration)
{
    CQZ_TestTempFolder folder;
    WriteFile(folder.PathOf(L"Letter.htm"), "old");
    WriteFile(folder.PathOf(L"Backup of Letter.htm"), "older");
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(folder.PathOf(L"Letter.htm").c_str());
    WriteFile(replacer.GetWorkingPath().GetText(), "new");
    // The old target becomes the backup and the previous backup is lost: old takes the place of
    // older, and new takes the place of old.
    EXPECT_EQ(1, replacer.Commit());
    EXPECT_EQ("new", ReadFile(folder.PathOf(L"Letter.htm")));
    EXPECT_EQ("old", ReadFile(folder.PathOf(L"Backup of Letter.htm")));
    EXPECT_FALSE(Exists(folder.PathOf(L"~Letter.htm")));
}

TEST(SafeFileReplacer, CommitThatCannotMoveTheTargetKeepsTargetAndWorkingFile)
{
    CQZ_TestTempFolder folder;
    WriteFile(folder.PathOf(L"Letter.htm"), "old");
    ASSERT_TRUE(CreateDirectoryW(folder.PathOf(L"Backup of Letter.htm").c_str(), nullptr));
    // A file inside keeps the folder from being removed as an empty one, so the backup name stays
    // blocked.
    WriteFile(folder.PathOf(L"Backup of Letter.htm\\inside.txt"), "x");
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(folder.PathOf(L"Letter.htm").c_str());
    WriteFile(replacer.GetWorkingPath().GetText(), "new");
    // Commit answers 0 and leaves both files, so neither the old nor the new content is lost.
    EXPECT_EQ(0, replacer.Commit());
    EXPECT_EQ("old", ReadFile(folder.PathOf(L"Letter.htm")));
    EXPECT_EQ("new", ReadFile(folder.PathOf(L"~Letter.htm")));
}

TEST(SafeFileReplacer, DiscardDeletesTheWorkingFileOnly)
{
    CQZ_TestTempFolder folder;
    WriteFile(folder.PathOf(L"Letter.htm"), "old");
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(folder.PathOf(L"Letter.htm").c_str());
    WriteFile(replacer.GetWorkingPath().GetText(), "new");
    // Discard returns 1 for success, as Commit does, and must not touch the target.
    EXPECT_EQ(1, replacer.Discard());
    EXPECT_FALSE(Exists(folder.PathOf(L"~Letter.htm")));
    EXPECT_EQ("old", ReadFile(folder.PathOf(L"Letter.htm")));
}

TEST(ConverterOutputFile, StoresLineFeedsAsCarriageReturnAndLineFeedInEitherWidth)
{
    CQZ_TestTempFolder folder;
    {
        CQZ_ConverterOutputFile narrow(folder.PathOf(L"8.htm").c_str(), kQZ_Text8Bit);
        narrow.Write(L"a\nb");
        // An 8-bit file keeps only the low byte of a character, so 0x20AC is stored as AC.
        narrow.WriteChar(0x20AC);
        EXPECT_FALSE(narrow.Failed());
        CQZ_ConverterOutputFile wide(folder.PathOf(L"16.htm").c_str(), kQZ_Text16Bit);
        wide.Write(L"a\n");
        // This unit is stored low byte first as 0D 0A. It looks like a line end in bytes but is
        // not a line feed character, so it must not be expanded.
        wide.WriteChar(0x0A0D);
        EXPECT_FALSE(wide.Failed());
    }
    EXPECT_EQ(std::string("a\r\nb\xAC"), ReadFile(folder.PathOf(L"8.htm")));
    // The length is given because the text holds zero bytes, at which a plain literal would end.
    // Three units for a, CR and LF plus the last one make 8 bytes, with no byte order mark.
    EXPECT_EQ(std::string("a\0\r\0\n\0\r\n", 8), ReadFile(folder.PathOf(L"16.htm")));
}

TEST(ConverterOutputFile, DeleteRemovesTheFileAndAnUnopenablePathFails)
{
    CQZ_TestTempFolder folder;
    CQZ_ConverterOutputFile file(folder.PathOf(L"gone.htm").c_str(), kQZ_Text8Bit);
    file.Write(L"x");
    // The file is still open here, so Delete has to close it before removing it.
    file.Delete();
    EXPECT_FALSE(Exists(folder.PathOf(L"gone.htm")));

    CQZ_ConverterOutputFile missingFolder(folder.PathOf(L"no\\such.htm").c_str(), kQZ_Text8Bit);
    EXPECT_TRUE(missingFolder.Failed());
    // The name holds U+4E00, which Western ANSI code pages lack, so opening it is expected to
    // fail. Writing afterwards is allowed and leaves the failure standing.
    CQZ_ConverterOutputFile unconvertible(folder.PathOf(L"\x4E00.htm").c_str(), kQZ_Text8Bit);
    EXPECT_TRUE(unconvertible.Failed());
    unconvertible.Write(L"x");
    EXPECT_TRUE(unconvertible.Failed());
}

TEST(ConverterMemoryStream, SixteenBitTextCopiesIntoAnEightBitFileByCharacter)
{
    CQZ_TestTempFolder folder;
    CQZ_ConverterMemoryStream stream(kQZ_Text16Bit);
    stream.Write(L"ab");
    // The size is in bytes: two characters of two bytes each.
    EXPECT_EQ(4, stream.GetSize());
    {
        CQZ_ConverterOutputFile file(folder.PathOf(L"out.htm").c_str(), kQZ_Text8Bit);
        stream.CopyTo(file);
    }
    EXPECT_EQ("ab", ReadFile(folder.PathOf(L"out.htm")));
    // Copying does not use up the stream, so its content can be copied again.
    EXPECT_EQ(4, stream.GetSize());
}

TEST(ConverterMemoryStream, GrowsPastItsFirstBlock)
{
    CQZ_TestTempFolder folder;
    CQZ_ConverterMemoryStream stream(kQZ_Text8Bit);
    const std::wstring line(1500, L'x');
    stream.Write(line.c_str());
    stream.WriteChar(L'\n');
    EXPECT_FALSE(stream.Failed());
    // The stream keeps a line feed as one character. It becomes CR and LF only in the output file,
    // which therefore gets 1502 bytes from these 1501.
    EXPECT_EQ(1501, stream.GetSize());
    {
        CQZ_ConverterOutputFile file(folder.PathOf(L"out.htm").c_str(), kQZ_Text8Bit);
        stream.CopyTo(file);
    }
    EXPECT_EQ(std::string(1500, 'x') + "\r\n", ReadFile(folder.PathOf(L"out.htm")));
}
