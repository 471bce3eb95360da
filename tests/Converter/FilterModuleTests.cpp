// The filter modules: where they load from, their entries and warnings, and the picture program.
#include <gtest/gtest.h>

#include "ConverterDriverSupport.h"
#include "QP_Windows.h"
#include "QZ_FilterModule.h"

namespace {

class FilterModuleTests : public testing::Test
{
protected:
    void SetUp() override { CQZ_FilterModule::SetModuleFolderForTests(mDoubles.GetPath().c_str()); }
    void TearDown() override
    {
        // Folder and timeout are set on the class, not on an object, so they outlast the test.
        // Without the reset a later test would look in a folder that is gone, or inherit the 300
        // ms timeout of the last test here.
        CQZ_FilterModule::SetModuleFolderForTests(CQZ_String());
        CQZ_FilterModule::SetPictureTimeoutForTests(kQZ_PictureProgramTimeoutMs);
    }

    CQZ_DoublesFolder mDoubles;
};

} // namespace

TEST(FilterModuleQuotingTests, ArgumentsAreQuotedByTheRunTimeRules)
{
    struct SCase
    {
        const wchar_t* mArgument;
        const wchar_t* mQuoted;
    };
    const SCase cases[] = {
        {L"G504f32w.dll", L"\"G504f32w.dll\""},
        {L"C:\\My Pictures\\a b.png", L"\"C:\\My Pictures\\a b.png\""},
        {L"C:\\Folder\\", L"\"C:\\Folder\\\\\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"", L"\"\""},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(QZ_TestNarrow(row.mArgument));
        EXPECT_EQ(QZ_QuoteCommandArgument(row.mArgument), CQZ_String(row.mQuoted));
    }
}

TEST_F(FilterModuleTests, ModulesLoadFromTheLibraryFolderThenFilters)
{
    mDoubles.Add(L"W001f32w.dll", L"W001f32w.dll", true);
    mDoubles.Add(L"Auto32w.dll", L"Auto32w.dll");
    CQZ_RecordingCallback callback;
    CQZ_FilterModule_S_ImportFilter import;
    EXPECT_TRUE(import.Load(1));
    CQZ_FilterModule_S_TypeDetector detector;
    EXPECT_TRUE(detector.Load(&callback));
    // Loading again frees the first library before taking the second.
    EXPECT_TRUE(detector.Load(&callback));
    // Only a module for number 1 was added, so number 2 finds nothing, and after that failure an
    // entry lookup answers nullptr.
    EXPECT_FALSE(import.Load(2));
    EXPECT_EQ(import.GetEntry("w4wf"), nullptr);
    EXPECT_TRUE(callback.mCalls.empty());
}

TEST_F(FilterModuleTests, MissingModulesAndEntriesSendTheirWarnings)
{
    CQZ_RecordingCallback callback;
    CQZ_FilterModule_S_TypeDetector detector;
    // The folder is still empty here, so both loads fail at finding the file itself.
    EXPECT_FALSE(detector.Load(&callback));
    CQZ_FilterModule_S_ExportFilter exporter;
    EXPECT_FALSE(exporter.Load(49, &callback));
    // The files now exist under the expected names but are copies of NoEntry.dll, so the same two
    // loads get further and fail at the entry point instead.
    mDoubles.Add(L"NoEntry.dll", L"Auto32w.dll");
    mDoubles.Add(L"NoEntry.dll", L"W049t32w.dll", true);
    EXPECT_FALSE(detector.Load(&callback));
    EXPECT_FALSE(exporter.Load(49, &callback));
    // The order follows the four failed loads. The number is padded to three digits in the file
    // name: 49 gives W049t32w.dll.
    EXPECT_EQ(callback.mCalls, (std::vector<std::wstring>{L"W Cannot load Auto32w.DLL", L"W Cannot load W049t32w.dll",
                                                          L"W Auto32w.DLL: missing entry point",
                                                          L"W W049t32w.dll: missing entry point"}));
}

TEST_F(FilterModuleTests, ThePictureProgramReplacesTheTargetOnlyWhenItSucceeds)
{
    mDoubles.Add(L"Tolpin.exe", L"Tolpin.exe", true);
    const std::wstring target = mDoubles.PathOf(L"out.png");
    const std::wstring source = mDoubles.PathOf(L"in picture.mgf");
    CQZ_RecordingCallback callback;
    CQZ_FilterModule_S_GraphicsExport exporter;
    ASSERT_TRUE(exporter.Load(504, &callback));

    QZ_WriteWholeFile(target, "old");
    QZ_WriteWholeFile(source, "exit 2\n");
    EXPECT_EQ(exporter.RunHelper(source.c_str(), target.c_str(), &callback), 2);
    // A failed run must leave the old target as it was and no file with the ~ prefix beside it.
    EXPECT_EQ(QZ_ReadWholeFile(target), "old");
    EXPECT_FALSE(QZ_FileExists(mDoubles.PathOf(L"~out.png")));

    QZ_WriteWholeFile(source, "exit 0\n");
    EXPECT_EQ(exporter.RunHelper(source.c_str(), target.c_str(), &callback), 0);
    // On success the target holds the module name the program was given, built from 504, followed
    // by the source's own text, which shows that both reached it.
    EXPECT_EQ(QZ_ReadWholeFile(target), "G504t32w.dll\nexit 0\n");
    // The previous target is kept under a backup name, so a successful run does not lose it.
    EXPECT_EQ(QZ_ReadWholeFile(mDoubles.PathOf(L"Backup of out.png")), "old");
    EXPECT_TRUE(callback.mCalls.empty());
}

TEST_F(FilterModuleTests, APictureProgramThatDoesNotEndIsEndedWithThirty)
{
    mDoubles.Add(L"Tolpin.exe", L"Tolpin.exe");
    // The timeout is far below the 20000 in the script, so the program cannot finish by itself and
    // RunHelper has to end it.
    CQZ_FilterModule::SetPictureTimeoutForTests(300);
    const std::wstring source = mDoubles.PathOf(L"slow.png");
    QZ_WriteWholeFile(source, "sleep 20000\n");
    CQZ_RecordingCallback callback;
    CQZ_FilterModule_S_GraphicsImport import;
    ASSERT_TRUE(import.Load(504, &callback));
    EXPECT_EQ(import.RunHelper(source.c_str(), mDoubles.PathOf(L"slow.mgf").c_str()), kQZ_PictureProgramFailed);
}
