// The converter library of the program folder with the stand-in modules: documents converted to
// HTML with their pictures, and intermediate files exported to text and RTF, end to end.
#include <gtest/gtest.h>

#include "QZ_ConverterExports.h"
#include "QZ_PictureCodecs.h"
#include "StandinTestSupport.h"
#include "TestRecordingCallback.h"
#include "TestSupport.h"

namespace {

class StandinConversionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mLibrary.IsLoaded());
        mConvertDoc = mLibrary.Entry<QZ_ConvertDocProc>("ConvertDoc");
        mExportDoc = mLibrary.Entry<QZ_ExportDocProc>("ExportDoc");
        mConvertGraphics = mLibrary.Entry<QZ_ConvertGraphicsProc>("ConvertGraphics");
        ASSERT_TRUE(mConvertDoc && mExportDoc && mConvertGraphics);
    }

    // A copy of the fixture in the temporary folder under the name given.
    std::wstring CopyOf(const wchar_t* fixture, const wchar_t* name)
    {
        const std::wstring copy = mFolder.PathOf(name);
        QZ_TestWriteFile(copy, QZ_TestReadFile(QZ_TestDataPath(fixture)));
        return copy;
    }

    // Converts a copy of the fixture to HTML at the default place; html receives the path the
    // library wrote back. Ends the test unless the conversion gives 0 without an Error.
    void ConvertDoc(const wchar_t* fixture, const wchar_t* name, std::wstring& html)
    {
        const CQZ_String source(CopyOf(fixture, name).c_str());
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        CQZ_RecordingCallback callback;
        ASSERT_EQ(mConvertDoc(&source, buffer, &callback), 0);
        EXPECT_EQ(callback.Of(L'E'), std::vector<std::wstring>());
        EXPECT_EQ(callback.Of(L'W'), std::vector<std::wstring>());
        html = buffer;
    }

    CQZ_TestModule mLibrary{L"Wendlecast_U.dll"};
    QZ_ConvertDocProc mConvertDoc = nullptr;
    QZ_ExportDocProc mExportDoc = nullptr;
    QZ_ConvertGraphicsProc mConvertGraphics = nullptr;
    CQZ_TestTempFolder mFolder;
};

// The opening tag of the element named that holds the text at position (its nearest start before it).
std::string OpeningTagBefore(const std::string& html, size_t position, const char* start)
{
    const size_t open = html.rfind(start, position);
    return open == std::string::npos ? std::string() : html.substr(open, html.find('>', open) - open + 1);
}

// A picture file as its decoder reads it: width, height and RGBA pixels; all empty when it cannot.
struct SDecodedPicture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::string pixels;

    bool operator==(const SDecodedPicture& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

SDecodedPicture Decoded(const std::wstring& path, QZ_PictureDecoder decode)
{
    const std::string bytes = QZ_TestReadFile(path);
    CQZ_PictureMemory memory;
    SDecodedPicture picture;
    if (decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), memory.Raster()) != kQZ_DecodeDone)
        return picture;
    const SQZ_Raster& raster = *memory.Raster();
    picture.width = raster.width;
    picture.height = raster.height;
    picture.pixels.assign(reinterpret_cast<const char*>(raster.pixels), size_t(raster.width) * raster.height * 4);
    return picture;
}

} // namespace

TEST_F(StandinConversionTest, AnRTFWithBoldCentringAndAPictureBecomesHTMLWithThePictureFile)
{
    std::wstring html;
    ASSERT_NO_FATAL_FAILURE(ConvertDoc(L"Standins/formats.rtf", L"report.rtf", html));
    EXPECT_EQ(html, mFolder.PathOf(L"report.htd\\report.htm"));
    const std::string text = QZ_TestReadFile(html);

    const size_t bold = text.find(">Bold centred</span>");
    ASSERT_NE(bold, std::string::npos) << text;
    EXPECT_NE(OpeningTagBefore(text, bold, "<span").find("font-weight: bold"), std::string::npos) << text;
    EXPECT_NE(OpeningTagBefore(text, bold, "<p ").find("text-align: center"), std::string::npos) << text;
    const size_t plain = text.find("> text in </span>");
    ASSERT_NE(plain, std::string::npos) << text;
    EXPECT_EQ(OpeningTagBefore(text, plain, "<span").find("font-weight: bold"), std::string::npos) << text;

    EXPECT_NE(text.find("<img src=\"Images/picture1.png\" save-file=\"yes\" width=\"80\" height=\"60\">"),
              std::string::npos) << text;
    const SDecodedPicture picture = Decoded(mFolder.PathOf(L"report.htd\\Images\\picture1.png"), QZ_DecodePNG);
    EXPECT_EQ(std::make_pair(picture.width, picture.height), std::make_pair(8u, 6u));
}

// The import filter asks the callback through the library's progress function, and stops.
TEST_F(StandinConversionTest, AStopAskedDuringTheImportEndsTheConversion)
{
    const CQZ_String source(CopyOf(L"Standins/formats.rtf", L"report.rtf").c_str());
    wchar_t buffer[kQZ_PathBufferUnits] = {};
    CQZ_RecordingCallback callback(1);
    EXPECT_EQ(mConvertDoc(&source, buffer, &callback), -1);
    EXPECT_EQ(callback.mCalls, (std::vector<std::wstring>{L"S Building intermediate file...", L"P 0", L"E Aborted"}));
    EXPECT_FALSE(QZ_TestFileExists(mFolder.PathOf(L"report.htm")));
    EXPECT_FALSE(QZ_TestFileExists(mFolder.PathOf(L"report.htd")));
}

// An office suite's RTF (written once by it: real font, colour and style tables, \u escapes, a table
// and a PNG), and the main program's intermediate file, whose picture is an mgf that the picture
// program turns into JPEG.
TEST_F(StandinConversionTest, OfficeAndMainProgramDocumentsConvertCleanly)
{
    const struct {
        const wchar_t* fixture;
        const wchar_t* name;
        std::vector<const char*> parts;
        const wchar_t* picture;
        QZ_PictureDecoder decode;
    } cases[] = {
        {L"Standins/office.rtf", L"office.rtf",
         {"Caf&#233; and na&#239;ve with an em dash &#8212; here and Greek &#955;.", ">Right aligned in Arial<",
          ">Last paragraph.<", "<img src=\"Images/picture1.png\""},
         L"office.htd\\Images\\picture1.png", QZ_DecodePNG},
        {L"Standins/document.icf", L"document.icf",
         {"font-weight: bold ; \">bold<", "<col width=\"50%\">", ">Cell two<", "tabbed na&#239;ve",
          "<img src=\"Images/picture1.jpg\" save-file=\"yes\" width=\"10\" height=\"8\">"},
         L"document.htd\\Images\\picture1.jpg", QZ_DecodeJPEG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        std::wstring html;
        ASSERT_NO_FATAL_FAILURE(ConvertDoc(c.fixture, c.name, html));
        const std::string text = QZ_TestReadFile(html);
        for (const char* part : c.parts) {
            SCOPED_TRACE(part);
            EXPECT_NE(text.find(part), std::string::npos) << text;
        }
        const SDecodedPicture picture = Decoded(mFolder.PathOf(c.picture), c.decode);
        EXPECT_EQ(std::make_pair(picture.width, picture.height), std::make_pair(8u, 6u));
    }
}

// The "doc" export's RTF is read back by the office tools of the Linux-side checks.
TEST_F(StandinConversionTest, AMainProgramDocumentExportsToTextAndRTF)
{
    const std::wstring intermediate = CopyOf(L"Standins/document.icf", L"document.icf");
    // The text export in full; the start of the RTF.
    const struct {
        const wchar_t* extension;
        std::string bytes;
        bool whole;
    } cases[] = {
        {L"txt", "Caf\xE9 bold centred\r\nRight aligned\r\nPlain\ttabbed na\xEFve\r\nCell one\tCell two\t\r\n", true},
        {L"doc", "{\\rtf1\\ansi\\ansicpg1252", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.extension));
        std::wstring target;
        CQZ_RecordingCallback callback;
        EXPECT_EQ(QZ_TestCallWithTarget(mExportDoc, intermediate, c.extension, target, callback), 0);
        EXPECT_EQ(callback.mCalls, std::vector<std::wstring>());
        EXPECT_EQ(target, mFolder.PathOf(L"document.") + c.extension);
        const std::string bytes = QZ_TestReadFile(target);
        EXPECT_EQ(c.whole ? bytes : bytes.substr(0, c.bytes.size()), c.bytes);
    }
}

// The library starts the picture program, which loads its graphics filters from the "Filters" folder.
TEST_F(StandinConversionTest, APictureConvertsThroughThePictureProgramAndItsFilters)
{
    const std::wstring source = CopyOf(L"small.png", L"small.png");
    std::wstring target;
    CQZ_RecordingCallback callback;
    ASSERT_EQ(QZ_TestCallWithTarget(mConvertGraphics, source, L"gif", target, callback), 0);
    EXPECT_EQ(callback.mCalls, std::vector<std::wstring>());
    EXPECT_EQ(target, mFolder.PathOf(L"small.gif"));
    const SDecodedPicture original = Decoded(source, QZ_DecodePNG);
    EXPECT_EQ(original.width, 8u);
    EXPECT_TRUE(Decoded(target, QZ_DecodeGIF) == original);
}

