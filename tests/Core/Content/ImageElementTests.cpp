// Tests of the image element: its presentational attributes, its cached picture and its icf export
// through a stand-in converter binding; the mgf header reader and the converter callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSValue.h"
#include "QZ_ConverterCallback_S_Delegate.h"
#include "QZ_ConverterLibrary.h"
#include "QZ_Content_S_Element_S_Image.h"
#include "QZ_DocumentContext.h"
#include "QZ_File.h"
#include "QZ_ICFWriter.h"
#include "QZ_MGFReader.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "TestMutator.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

using Image = CQZ_Content_S_Element_S_Image;
using Bytes = std::vector<uint8_t>;

// An mgf file: the header with the box (0, 0, width, height), one pixel record, the end.
Bytes MGF(uint32_t width, uint32_t height)
{
    // Each record built here is a two-byte id, a length byte, then that many payload bytes. The
    // header's length 12 covers four leading bytes and four 16-bit box values, low byte first; the
    // first two box values are zero and the last two are appended below.
    Bytes bytes = {1, 0, 12, 1, 0, 0, 0, 0, 0, 0, 0};
    // 640 is 0x0280, so it is stored as 0x80, 0x02. Both sizes must fit in 16 bits, because
    // storing the shifted value in a byte drops whatever lies above.
    bytes.push_back(width & 0xFF);
    bytes.push_back(width >> 8);
    bytes.push_back(height & 0xFF);
    bytes.push_back(height >> 8);
    // The pixel record is id 2, length 4, payload 9, 8, 7, 255; the closing record is id 0 with
    // length 0.
    for (uint8_t b : {2, 0, 4, 9, 8, 7, 255, 0, 0, 0})
        bytes.push_back(b);
    return bytes;
}

// Judges by opening for reading, so a file that cannot be opened counts as absent.
bool FileExists(const CQZ_String& path)
{
    std::FILE* file = _wfopen(path.GetText(), L"rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

void WriteFile(const CQZ_String& path, const Bytes& bytes)
{
    std::FILE* file = _wfopen(path.GetText(), L"wb");
    // ASSERT_NE needs a function that returns void, and a failure leaves only this function: the
    // caller runs on, with the test marked as failed.
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Converts by writing the fixture into a new temporary file, or fails with the result given.
class CQZ_StandInConverter : public CQZ_ConverterLibrary
{
public:
    // Notes its arguments, reports one status, then goes one of two ways. With a nonzero mResult
    // or a preset mOutput it makes no file and mConverted stays empty; otherwise it writes
    // mFixture to a new file and answers that path.
    int32_t ConvertGraphics(const CQZ_String& source, const CQZ_String& type, wchar_t* output,
                            CQZ_ConverterCallback* callback) override
    {
        mSource = source;
        mType = type;
        // This has to be looked up during the call, because the tests expect the source file to be
        // gone once the export has returned.
        mSourceExisted = FileExists(mSource);
        callback->Status(L"converting");
        // A failing result without mOutput passes null, which leaves the caller's buffer
        // untouched.
        if (mResult != 0 || !mOutput.empty())
            return CopyOutput(output, mOutput.empty() ? nullptr : mOutput.c_str());
        mConverted = QZ_MakeTempFileName(L"mgf");
        WriteFile(mConverted, mFixture);
        return CopyOutput(output, mConverted.GetText());
    }

    // Lets one converter serve several cases. Paths left from an earlier case would otherwise be
    // checked again by ExpectNoTemporaryFileLeft.
    void Reset()
    {
        mFixture = MGF(40, 32);
        mResult = 0;
        mOutput.clear();
        mSource.Empty();
        mType.Empty();
        mConverted.Empty();
        mSourceExisted = false;
    }

    Bytes mFixture = MGF(40, 32);
    int32_t mResult = 0;
    std::wstring mOutput; // a path answered without writing a file
    CQZ_String mSource;
    CQZ_String mType;
    CQZ_String mConverted;
    bool mSourceExisted = false;

private:
    int32_t CopyOutput(wchar_t* output, const wchar_t* path)
    {
        // wcsncpy pads with zeros up to the count, so the buffer needs room for at least
        // kPathCapacity - 1 characters whatever the length of the path.
        if (path)
            wcsncpy(output, path, kPathCapacity - 1);
        return mResult;
    }
};

class ImageExportTest : public ::testing::Test
{
protected:
    // mDelegate is declared ahead of mContext, so it is already constructed when its address is
    // passed here, and it is destroyed later.
    ImageExportTest() : mContext(nullptr, &mDelegate)
    {
        // This base joined with the src below must give mCachedURL; change one without the other
        // and the export no longer finds the cached picture.
        mContext.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
        QZ_SetConverterLibraryForTests(&mConverter);
        mImage.reset(QZ_TestElement<Image>(Image::kType, {{L"src", L"pics/a.gif"}}));
    }

    ~ImageExportTest() override
    {
        // The converter pointer and the cache entry live outside the fixture. Both are undone
        // while mConverter still exists, so that the next test meets neither a dead pointer nor a
        // leftover picture.
        QZ_SetConverterLibraryForTests(nullptr);
        QZ_GetURLCache()->Remove(mCachedURL);
    }

    void CachePicture()
    {
        auto* entry = new CQZ_URLCacheEntry(mCachedURL);
        auto* stream = new CQZ_Stream;
        stream->OpenMemory();
        stream->WriteBytes("GIF89a", 6);
        entry->SetStream(stream);
        QZ_GetURLCache()->Add(entry, mCachedURL);
    }

    // The icf bytes written, with the record marks made readable ("<" opens a record, "|" ends a
    // field, ">" ends the record); messages go to the log.
    std::string Export()
    {
        CQZ_Stream stream;
        stream.OpenMemory();
        {
            // The inner scope ends the export context before the rewind, so anything it writes
            // while being destroyed is part of the text read back.
            CQZ_ICFExportContext state(&mContext);
            state.OpenWriter(stream);
            mImage->ExportICF(*state.GetWriter());
        }
        stream.Rewind();
        std::string text;
        uint8_t byte = 0;
        while (stream.ReadBytes(&byte, 1) == 1) {
            // Byte 27, the escape character, is dropped; 29, 31 and 30 are the ASCII group, unit
            // and record separators.
            if (byte != 27)
                text += byte == 29 ? '<' : byte == 31 ? '|' : byte == 30 ? '>' : static_cast<char>(byte);
        }
        return text;
    }

    // An empty path means the converter was not called or wrote no file, so that half of the check
    // is skipped.
    void ExpectNoTemporaryFileLeft()
    {
        if (!mConverter.mSource.IsEmpty()) {
            EXPECT_FALSE(FileExists(mConverter.mSource)) << "the gfx file";
        }
        if (!mConverter.mConverted.IsEmpty()) {
            EXPECT_FALSE(FileExists(mConverter.mConverted)) << "the converted file";
        }
    }

    CQZ_RecordingDelegate mDelegate;
    CQZ_DocumentContext mContext;
    CQZ_StandInConverter mConverter;
    std::unique_ptr<Image> mImage;
    const CQZ_URL mCachedURL{L"http://example.test/site/pics/a.gif", false};
};

// The 40 by 32 fixture appears multiplied by twenty, as 800 and 640. The pair is written twice
// because the image declares no size of its own, so the shown size equals the picture's size.
TEST_F(ImageExportTest, ConvertedPictureIsWrittenAsSizeAndPictureRecords)
{
    CachePicture();
    const std::string text = Export();
    EXPECT_EQ(mConverter.mType, CQZ_String(L"mgf"));
    EXPECT_TRUE(mConverter.mSourceExisted) << "the cached bytes were saved for the library";
    std::string expected = "<PDS0|0|0|0|800|640|800|640|><PCT";
    for (unsigned char byte : mConverter.mFixture) {
        char pair[3];
        // Two digits and the terminator fill the three characters; a byte of 1 gives "01", so the
        // pairs stay aligned.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        expected += pair;
    }
    EXPECT_EQ(text, expected + "|>") << "the picture's bytes as hexadecimal pairs, then the field's end";
    EXPECT_EQ(mDelegate.mLog, CQZ_String(L"status:converting\n"));
    ExpectNoTemporaryFileLeft();
}

// 96pt times twenty is 1920, and 72/96 of that is 1440. Only the first pair changes; the picture's
// own 800 and 640 stay. The 34 characters compared end just inside the second record.
TEST_F(ImageExportTest, OwnSizeDeclarationsAreWrittenAtSeventyTwoOverNinetySix)
{
    CachePicture();
    for (const wchar_t* size : {L"width", L"height"}) {
        CQZ_CSSProperty* property = QZ_CreateCSSProperty(size, CQZ_URL());
        property->AddValueText(L"96pt");
        mImage->GetElementStyle().AddProperty(property);
    }
    EXPECT_EQ(Export().substr(0, 34), "<PDS0|0|0|0|1440|1440|800|640|><PC");
    ExpectNoTemporaryFileLeft();
}

// The three table rows stop the export at successive stages: no cached picture, so the converter
// is never called; a conversion that returns 7; and a converted file that holds no header record,
// which must still be deleted.
TEST_F(ImageExportTest, EveryFailureIsReportedAndLeavesNoRecordsAndNoFiles)
{
    struct Case
    {
        bool cached;
        int32_t result;
        const wchar_t* output; // a path answered without a file
        Bytes fixture;
        const wchar_t* message;
    } cases[] = {
        {false, 0, nullptr, MGF(1, 1), L"message:Image unavailable.\n"},
        {true, 7, nullptr, MGF(1, 1), L"status:converting\nmessage:Cannot convert to mgf.\n"},
        {true, 0, nullptr, Bytes{2, 0, 1, 0}, L"status:converting\nmessage:Error in mgf.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.message));
        // Removing first makes the uncached case hold even if an earlier case had added the
        // picture.
        QZ_GetURLCache()->Remove(mCachedURL);
        if (c.cached)
            CachePicture();
        // Reset comes before the case's own values, since it would overwrite them.
        mConverter.Reset();
        mConverter.mResult = c.result;
        mConverter.mFixture = c.fixture;
        mDelegate.mLog.Empty();
        EXPECT_EQ(Export(), "");
        EXPECT_EQ(mDelegate.mLog, CQZ_String(c.message));
        ExpectNoTemporaryFileLeft();
    }

    mConverter.Reset();
    // The picture cached by the last table row is still there, so the export reaches the
    // converter, which reports success and names a file that does not exist.
    mConverter.mOutput = L"Z:\\no\\such\\folder\\x.mgf";
    mDelegate.mLog.Empty();
    EXPECT_EQ(Export(), "");
    // Two messages are expected because the failed open does not skip the clean-up: the deletion
    // is still tried and reports its own failure.
    EXPECT_EQ(mDelegate.mLog, CQZ_String(L"status:converting\nmessage:Could not open file Z:\\no\\such\\folder\\x.mgf\n"
                                         L"message:Could not delete temporary file 'Z:\\no\\such\\folder\\x.mgf' due to error 2.\n"));
    ExpectNoTemporaryFileLeft();

    QZ_SetConverterLibraryForTests(nullptr);
    CQZ_TestTempFolder withoutLibrary;
    CQZ_ConverterLibrary::SetLoadFolderForTests(withoutLibrary.GetPath().c_str());
    mDelegate.mLog.Empty();
    EXPECT_EQ(Export(), "");
    EXPECT_EQ(mDelegate.mLog, CQZ_String(L"error:Failed to load \"Wendlecast_U.dll\"\n\n"))
        << "without the library the binding alone reports why";
    // The load folder is static state that outlasts this test, so it is set back.
    CQZ_ConverterLibrary::SetLoadFolderForTests(CQZ_String());
}

// A bare number gains px, while 1em keeps its unit; zero gives only the style none, with no width.
// The last row shows that the attribute leaves the tag even when no declaration is made from it.
TEST(ImageElementTest, BorderAttributeBecomesDeclarationsOnlyWhenConverting)
{
    struct Case
    {
        const wchar_t* border;
        bool convert;
        const wchar_t* declarations;
    } cases[] = {
        {L"0", true, L"border-style none; "},
        {L"2", true, L"border-width 2px; border-style solid; "},
        {L"1em", true, L"border-width 1em; border-style solid; "},
        {L"0", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.declarations));
        std::unique_ptr<Image> image(QZ_TestElement<Image>(Image::kType, {{L"src", L"a.gif"}, {L"border", c.border}}));
        CQZ_ParserMessages parser;
        parser.mConvertPresentationalAttributes = c.convert;
        image->ImportAttributes(parser);
        EXPECT_FALSE(image->GetTag().HasAttribute(L"border"));
        EXPECT_EQ(DeclarationsOf(*image), CQZ_String(c.declarations));
    }
}

// The expected text fixes the order of the declarations as well as their values: hspace becomes
// two margins, align becomes a float, and the style attribute comes last, marked as not from HTML.
TEST(ImageElementTest, AlignAndPresentationalAttributesFollowTheSizeAndSpace)
{
    std::unique_ptr<Image> image(QZ_TestElement<Image>(
        Image::kType, {{L"src", L"a.gif"}, {L"align", L"right"}, {L"width", L"20"}, {L"hspace", L"4"},
                       {L"bgcolor", L"#ff0000"}, {L"style", L"color: red"}}));
    CQZ_ParserMessages parser;
    image->ImportAttributes(parser);
    EXPECT_EQ(DeclarationsOf(*image), CQZ_String(L"width 20px; margin-left 4px; margin-right 4px; float right; "
                                                 L"background-color #ff0000; color red (not from HTML); "));
    for (const wchar_t* gone : {L"align", L"bgcolor", L"style"})
        EXPECT_FALSE(image->GetTag().HasAttribute(gone)) << QZ_TestNarrow(gone);
}

// Comparing pointers shows that the image hands out the entry's own stream and not a copy, so a
// caller must not delete it. The first lookup, made before the entry exists, gives null.
TEST(ImageElementTest, CachedSourceStreamIsTheCacheEntrysStream)
{
    CQZ_DocumentContext context;
    context.SetBaseURL(CQZ_URL(L"http://example.test/cache/", false));
    std::unique_ptr<Image> image(QZ_TestElement<Image>(Image::kType, {{L"src", L"b.png"}}));
    EXPECT_EQ(image->GetCachedSourceStream(&context), nullptr);
    const CQZ_URL url(L"http://example.test/cache/b.png", false);
    auto* entry = new CQZ_URLCacheEntry(url);
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    entry->SetStream(stream);
    QZ_GetURLCache()->Add(entry, url);
    EXPECT_EQ(image->GetCachedSourceStream(&context), stream);
    QZ_GetURLCache()->Remove(url);
    std::unique_ptr<Image> noSource(QZ_TestElement<Image>(Image::kType, {{L"src", L""}}));
    EXPECT_EQ(noSource->GetCachedSourceStream(&context), nullptr);
}

// Width and height are differences of the box's edges: 25 - 5 and 26 - 6 give 20 by 20 in the
// second row, and 4 - 9 gives a width of -5 in the third, which is still accepted. In the second
// row a length byte of 255 announces a 16-bit length, here 3, that must be skipped correctly to
// reach the header.
TEST(MGFReaderTest, SizeComesFromTheHeaderWhereverItStands)
{
    struct Case
    {
        Bytes bytes;
        bool read;
        int32_t width;
        int32_t height;
    } cases[] = {
        {MGF(40, 30), true, 40, 30},
        {{9, 0, 255, 3, 0, 1, 2, 3, 1, 0, 12, 1, 0, 0, 0, 5, 0, 6, 0, 25, 0, 26, 0}, true, 20, 20},
        {{1, 0, 12, 1, 0, 0, 0, 9, 0, 0, 0, 4, 0, 2, 0}, true, -5, 2},
        {{2, 0, 1, 0, 0, 0}, false, 0, 0},
        {{1, 0, 12, 1, 0, 0}, false, 0, 0},
        // A header of 11 bytes: the box would end in the next record.
        {{1, 0, 11, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 2, 0, 1, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        CQZ_Stream stream;
        stream.OpenMemory();
        // The stream is passed on without a rewind after writing, so the reader has to find the
        // start by itself.
        stream.WriteBytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        int32_t width = 0, height = 0;
        EXPECT_EQ(QZ_ReadMGFSize(stream, width, height), c.read);
        if (c.read) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

// Seeded damage to a file with a long record before the header: no crash, and some still read.
TEST(MGFReaderTest, DamagedFilesNeverCrashTheReader)
{
    // The long record of three bytes is followed by an empty one with id 7, so damage can strike
    // either form of length before the header is reached.
    Bytes seed = {9, 0, 255, 3, 0, 1, 2, 3, 7, 0, 0};
    const Bytes picture = MGF(640, 480);
    seed.insert(seed.end(), picture.begin(), picture.end());
    // The fixed seed is meant to give the same damaged files on each run, so that a failure can be
    // repeated.
    CQZ_TestMutator mutator(44);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        const Bytes bytes = mutator.Mutate(seed, "\x01\x00\x0c\xff");
        CQZ_Stream stream;
        stream.OpenMemory();
        stream.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        int32_t width = 0, height = 0;
        read += QZ_ReadMGFSize(stream, width, height) ? 1 : 0;
    }
    // Guards the test itself: if every damaged file were refused, the loop would say little about
    // the code after the header is found.
    EXPECT_GT(read, 0);
}

TEST(ConverterCallbackTest, TextsGoToTheDelegateAsLinesAndProgressGoesOn)
{
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(nullptr, &delegate);
    CQZ_ConverterCallback_S_Delegate callback(&context);
    CQZ_ConverterCallback& library = callback;
    library.Status(L"a");
    library.Error(L"b");
    library.Warning(L"c");
    // A null text leaves no line in the log, not even an empty one.
    library.Warning(nullptr);
    EXPECT_EQ(delegate.mLog, CQZ_String(L"status:a\nerror:b\nmessage:c\n"));
    // A result of 1 tells the library to carry on.
    EXPECT_EQ(library.Progress(50), 1);
}

} // namespace
