// The four exports of a copy of the converter library loaded beside doubles of its outside modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "ConverterDriverSupport.h"
#include "QP_Windows.h"
#include "QZ_ConverterExports.h"
#include "QZ_ConverterPathBuffer.h"

namespace {

// Runs the library's four exports against doubles, with a fresh folder and a freshly loaded copy
// of the library for each test. A test writes a source whose instruction lines tell the doubles
// how to behave, calls an export, and then compares the result, the target path, the files and the
// texts the callback recorded. Tests that need a missing module remove its double from the folder
// after loading. The library must be released before the folder is deleted, which is why TearDown
// frees it while the folder member still lives.
class ConverterExportsTests : public testing::Test
{
protected:
    void SetUp() override
    {
        mDoubles.AddAll();
        const std::wstring library = mDoubles.PathOf(L"Wendlecast_U.dll");
        ASSERT_TRUE(CopyFileW(L"" TESSEL_CONVERTER_DLL, library.c_str(), FALSE));
        mLibrary = LoadLibraryW(library.c_str());
        ASSERT_NE(mLibrary, nullptr);
        mConvertDoc = Entry<QZ_ConvertDocProc>("ConvertDoc");
        mExportDoc = Entry<QZ_ExportDocProc>("ExportDoc");
        mConvertGraphics = Entry<QZ_ConvertGraphicsProc>("ConvertGraphics");
        mDetect = Entry<QZ_GetDocumentConverterProc>("GetDocumentConverter");
        ASSERT_TRUE(mConvertDoc && mExportDoc && mConvertGraphics && mDetect);
    }
    template <typename TProc>
    TProc Entry(const char* name) const
    {
        // A missing export gives null here, which the last assertion of SetUp catches before a
        // test body runs.
        return reinterpret_cast<TProc>(reinterpret_cast<void*>(GetProcAddress(mLibrary, name)));
    }

    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when the handle may still be null.
        if (mLibrary)
            FreeLibrary(mLibrary);
    }

    // Writes the source into the doubles' folder and returns its full path. Default targets are
    // named after it, so Letter.doc leads to Letter.htm in the same folder.
    std::wstring Source(const wchar_t* name, const std::string& instructions, const std::string& payload = "")
    {
        const std::wstring path = mDoubles.PathOf(name);
        QZ_WriteWholeFile(path, QZ_DoubleSource(instructions, payload));
        return path;
    }

    // The target goes both ways: an empty one asks for the default path, and the path used comes
    // back in it.
    int ExportDoc(const std::wstring& intermediate, const wchar_t* extension, std::wstring& target,
                  CQZ_RecordingCallback& callback)
    {
        return QZ_TestCallWithTarget(mExportDoc, intermediate, extension, target, callback);
    }
    int ConvertGraphics(const std::wstring& source, const wchar_t* extension, std::wstring& target,
                        CQZ_RecordingCallback& callback)
    {
        return QZ_TestCallWithTarget(mConvertGraphics, source, extension, target, callback);
    }

    CQZ_DoublesFolder mDoubles;
    HMODULE mLibrary = nullptr;
    QZ_ConvertDocProc mConvertDoc = nullptr;
    QZ_ExportDocProc mExportDoc = nullptr;
    QZ_ConvertGraphicsProc mConvertGraphics = nullptr;
    QZ_GetDocumentConverterProc mDetect = nullptr;
};

// Keeps everything up to and including the last dot, so a.icf with txt gives a.txt. Without any
// dot, npos + 1 wraps to 0 and only the extension is left, so callers pass a path that has one.
std::wstring WithExtension(const std::wstring& path, const wchar_t* extension)
{
    return path.substr(0, path.rfind(L'.') + 1) + extension;
}

} // namespace

TEST_F(ConverterExportsTests, ConvertDocWritesTheDefaultPathBack)
{
    const CQZ_String source(Source(L"Letter.doc", "", "Hello").c_str());
    // The zeroed buffer is an empty target, which makes the export choose the path and write it
    // back here.
    wchar_t buffer[kQZ_PathBufferUnits] = {};
    CQZ_RecordingCallback callback;
    EXPECT_EQ(mConvertDoc(&source, buffer, &callback), 0);
    EXPECT_EQ(std::wstring(buffer), mDoubles.PathOf(L"Letter.htm"));
    EXPECT_NE(QZ_ReadWholeFile(buffer).find("<span>Hello</span>"), std::string::npos);
}

TEST_F(ConverterExportsTests, ExportDocChoosesItsFilterByTheExactExtension)
{
    const std::wstring intermediate = Source(L"Doc.icf", "");
    struct SCase
    {
        const wchar_t* mExtension;
        int mResult;
        std::vector<std::wstring> mCalls;
    };
    // The extension is compared with its case: doc and txt find a filter, while DOC gives 1 and an
    // error that quotes it as it was passed.
    const SCase cases[] = {
        {L"doc", 0, {}},
        {L"txt", 0, {}},
        {L"DOC", 1, {L"E There is no support for \".DOC files yet."}},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(QZ_TestNarrow(row.mExtension));
        // The export fills this in, so a target kept from the row before would replace the default
        // path this row expects.
        std::wstring target;
        CQZ_RecordingCallback callback;
        EXPECT_EQ(ExportDoc(intermediate, row.mExtension, target, callback), row.mResult);
        EXPECT_EQ(callback.mCalls, row.mCalls);
        if (row.mResult == 0) {
            EXPECT_EQ(target, mDoubles.PathOf(L"Doc.") + row.mExtension);
            // The filter double copies its input whole, instruction part included, so equal bytes
            // show that the intermediate file reached it unchanged.
            EXPECT_EQ(QZ_ReadWholeFile(target), QZ_ReadWholeFile(intermediate));
        }
    }
}

TEST_F(ConverterExportsTests, AFailingExportLeavesTheTargetAndNoWorkingFile)
{
    // The filter double answers with the number given here, and the export must return it as it
    // is.
    const std::wstring intermediate = Source(L"Doc.icf", "result 5\n");
    std::wstring target = mDoubles.PathOf(L"Out.txt");
    QZ_WriteWholeFile(target, "old");
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ExportDoc(intermediate, L"txt", target, callback), 5);
    EXPECT_EQ(QZ_ReadWholeFile(target), "old");
    // Output is first written under the target's name with a leading tilde. After a failure that
    // file must be gone and the old target untouched.
    EXPECT_FALSE(QZ_FileExists(mDoubles.PathOf(L"~Out.txt")));
}

TEST_F(ConverterExportsTests, AReplacementThatCannotBeCommittedIsReported)
{
    const std::wstring intermediate = Source(L"Doc.icf", "");
    const std::wstring picture = Source(L"Photo.png", "type 504\n");
    struct SCase
    {
        const wchar_t* mTarget;
        // Lets the two exports, which take different sources, share one set of checks. The lambdas
        // hold the fixture and the local paths by reference, so they must not outlive this test.
        std::function<int(std::wstring&, CQZ_RecordingCallback&)> mRun;
    };
    const SCase cases[] = {
        {L"Out.txt", [&](std::wstring& target, CQZ_RecordingCallback& callback) {
             return ExportDoc(intermediate, L"txt", target, callback);
         }},
        {L"Out.png", [&](std::wstring& target, CQZ_RecordingCallback& callback) {
             return ConvertGraphics(picture, L"png", target, callback);
         }},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(QZ_TestNarrow(row.mTarget));
        std::wstring target = mDoubles.PathOf(row.mTarget);
        const std::wstring backup = mDoubles.PathOf((std::wstring(L"Backup of ") + row.mTarget).c_str());
        const std::wstring working = mDoubles.PathOf((std::wstring(L"~") + row.mTarget).c_str());
        QZ_WriteWholeFile(target, "old");
        // A folder in the backup's place stops the old file from moving aside.
        CreateDirectoryW(backup.c_str(), nullptr);
        CQZ_RecordingCallback callback;
        // The conversion itself succeeds here; the -1 comes from the replacement step. The new
        // content therefore stays in the working file, and the message tells the user where to
        // find it.
        EXPECT_EQ(row.mRun(target, callback), -1);
        EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"E Couldn't create \"" + backup + L"\". File is saved as \"" +
                                                             working + L"\" in order to not destroy old file."});
        EXPECT_EQ(QZ_ReadWholeFile(target), "old");
        EXPECT_TRUE(QZ_FileExists(working));
    }
}

TEST_F(ConverterExportsTests, AMissingExportFilterGivesTwo)
{
    // Only the doc filter is taken away, so the failure comes from loading it and is reported as a
    // warning, not an error.
    DeleteFileW((mDoubles.GetPath() + L"\\Filters\\W049t32w.dll").c_str());
    std::wstring target;
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ExportDoc(Source(L"Doc.icf", ""), L"doc", target, callback), 2);
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"W Cannot load W049t32w.dll"});
}

TEST_F(ConverterExportsTests, ConvertGraphicsRunsThePictureProgram)
{
    // The detection double reads this line and reports the picture as type 504.
    const std::wstring picture = Source(L"Photo.png", "type 504\n");
    std::wstring target;
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ConvertGraphics(picture, L"mgf", target, callback), 0);
    EXPECT_EQ(target, mDoubles.PathOf(L"Photo.mgf"));
    // The program's double writes the names of the modules it was given first. G504f32w.dll is 12
    // characters, 13 with its line feed, and carries the detected type.
    EXPECT_EQ(QZ_ReadWholeFile(target).compare(0, 13, "G504f32w.dll\n"), 0);

    // The first call left Photo.mgf in here; emptying it asks for a default path again.
    target.clear();
    EXPECT_EQ(ConvertGraphics(picture, L"jpg", target, callback), 0);
    EXPECT_EQ(QZ_ReadWholeFile(target).compare(0, 13, "G521t32w.dll\n"), 0);
    EXPECT_TRUE(callback.mCalls.empty());
}

TEST_F(ConverterExportsTests, AnUnsupportedPictureTargetDeletesTheTemporaryFile)
{
    // The system's temporary folder may already hold such files, so the test compares counts from
    // before and after instead of expecting zero.
    const int before = QZ_CountTemporaryFiles(L"mgf*.tmp");
    std::wstring target;
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ConvertGraphics(Source(L"Photo.png", "type 504\n"), L"tif", target, callback), 2);
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"E We do not support conversion to .tif files yet."});
    EXPECT_EQ(QZ_CountTemporaryFiles(L"mgf*.tmp"), before);
}

TEST_F(ConverterExportsTests, PictureProgramResultsPassThrough)
{
    struct SCase
    {
        const char* mInstructions;
        const wchar_t* mExtension;
        int mResult;
    };
    // The exit code of the program becomes the export's result, whether the target is an mgf or
    // another picture.
    const SCase cases[] = {
        {"type 504\nexit 2\n", L"mgf", 2},
        {"type 504\nexit 7\n", L"png", 7},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.mInstructions);
        std::wstring target;
        CQZ_RecordingCallback callback;
        EXPECT_EQ(ConvertGraphics(Source(L"Photo.png", row.mInstructions), row.mExtension, target, callback), row.mResult);
    }
    // This comes after the rows because they need the program. Without it the export answers 30, a
    // result that no row above produces.
    mDoubles.Remove(L"Tolpin.exe");
    std::wstring target;
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ConvertGraphics(Source(L"Photo.png", "type 504\n"), L"mgf", target, callback), 30);
}

TEST_F(ConverterExportsTests, ConvertGraphicsChecksTheDetection)
{
    struct SCase
    {
        const char* mInstructions;
        std::wstring mError;
    };
    // The path is built before the file exists because the expected messages quote it; each row
    // then writes its own instructions under the same name.
    const std::wstring source = mDoubles.PathOf(L"Thing.bin");
    // Types 0 and 2 both count as unknown, and -1 means the file could not be read. The export
    // returns -1 for all three, so only the message tells them apart.
    const SCase cases[] = {
        {"type 0\n", L"E The file \"" + source + L"\" is of unknown type and cannot be converted"},
        {"type 2\n", L"E The file \"" + source + L"\" is of unknown type and cannot be converted"},
        {"type -1\n", L"E The file \"" + source + L"\" cannot be read"},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.mInstructions);
        std::wstring target;
        CQZ_RecordingCallback callback;
        EXPECT_EQ(ConvertGraphics(Source(L"Thing.bin", row.mInstructions), L"mgf", target, callback), -1);
        EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{row.mError});
    }
    mDoubles.Remove(L"Auto32w.dll");
    std::wstring target;
    CQZ_RecordingCallback callback;
    // A detection module that cannot be loaded gives 2 and a warning, unlike the -1 for a file it
    // could not identify.
    EXPECT_EQ(ConvertGraphics(source, L"mgf", target, callback), 2);
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"W Cannot load Auto32w.DLL"});
}

TEST_F(ConverterExportsTests, GetDocumentConverterAnswersTheDetection)
{
    const CQZ_String path(Source(L"Photo.png", "type 512\n").c_str());
    CQZ_RecordingCallback callback;
    EXPECT_EQ(mDetect(&path, &callback), 512);
    mDoubles.Remove(L"Auto32w.dll");
    EXPECT_EQ(mDetect(&path, &callback), 2);
    // One callback serves both calls, so the single text also shows that the successful detection
    // said nothing.
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"W Cannot load Auto32w.DLL"});
}

TEST_F(ConverterExportsTests, ATargetTheFiltersCannotTakeIsRefused)
{
    // The name holds U+4E2D, which Western ANSI code pages lack. The export must refuse such a
    // path with -1 and quote it in full.
    std::wstring target = mDoubles.PathOf(L"\u4e2d.txt");
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ExportDoc(Source(L"Doc.icf", ""), L"txt", target, callback), -1);
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"E The path \"" + target + L"\" cannot be handed to a filter."});
}

TEST_F(ConverterExportsTests, ADefaultTargetTooLongForTheBufferIsNeverWrittenBack)
{
    // The file name alone has 1030 letters, and no such file is created. The length of the target
    // derived from it has to stop the export.
    const std::wstring intermediate = mDoubles.GetPath() + L"\\" + std::wstring(1030, L'a') + L".icf";
    std::wstring target;
    CQZ_RecordingCallback callback;
    EXPECT_EQ(ExportDoc(intermediate, L"txt", target, callback), -1);
    EXPECT_TRUE(target.empty());
    // The message names the derived txt path, not the intermediate file that was passed in.
    const std::wstring expected = WithExtension(intermediate, L"txt");
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>{L"E The path \"" + expected + L"\" is too long."});
}

// The doubles' progress numbers reach the callback halved: 10 20 30 arrive as 5 10 15, and 40 60
// 80 as 20 30 40. The two sets share no number, so a text delivered to the wrong thread's callback
// can be recognised.
TEST_F(ConverterExportsTests, TwoThreadsConvertingEachHearOnlyTheirOwnTexts)
{
    const CQZ_String first(Source(L"First.doc", "progress 10 20 30\n", "one").c_str());
    const CQZ_String second(Source(L"Second.doc", "progress 40 60 80\n", "two").c_str());
    CQZ_RecordingCallback firstCallback;
    CQZ_RecordingCallback secondCallback;
    // The value -2 marks a thread that never got a result. Each thread writes only its own
    // element, and both are read after the joins.
    int results[2] = {-2, -2};
    std::thread a([&] {
        // The buffer lives outside the loop: the first run fills in the default path, and the
        // later runs pass it back as an explicit target that already exists.
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        for (int i = 0; i < 10 && results[0] != -1; ++i)
            results[0] = mConvertDoc(&first, buffer, &firstCallback);
    });
    std::thread b([&] {
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        for (int i = 0; i < 10 && results[1] != -1; ++i)
            results[1] = mConvertDoc(&second, buffer, &secondCallback);
    });
    // Both threads must end before the results and the recorded calls are read, since nothing else
    // guards them.
    a.join();
    b.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    // These three numbers are the halved progress of the second source, so none may turn up here.
    for (const std::wstring& call : firstCallback.Of(L'P'))
        EXPECT_TRUE(call != L"20" && call != L"30" && call != L"40") << QZ_TestNarrow(call.c_str());
    for (const std::wstring& call : secondCallback.Of(L'P'))
        EXPECT_TRUE(call != L"5" && call != L"10" && call != L"15") << QZ_TestNarrow(call.c_str());
    const auto count = [](const std::vector<std::wstring>& calls, const wchar_t* text) {
        return std::count(calls.begin(), calls.end(), std::wstring(text));
    };
    // Every run ends its progress at 15, half of 30, so ten runs report it exactly ten times. This
    // also catches texts that were lost, which the loops above would miss.
    EXPECT_EQ(count(firstCallback.Of(L'P'), L"15"), 10);
    EXPECT_EQ(count(secondCallback.Of(L'P'), L"40"), 10);
}
