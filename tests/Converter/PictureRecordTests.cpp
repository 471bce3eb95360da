// Picture records end to end: img elements, picture files, the Images folder and picture conversion.
#include <gtest/gtest.h>

#include "QP_Windows.h"
#include "QZ_ConverterContext.h"
#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_FilterModule.h"
#include "RecordTestSupport.h"

namespace {

// Runs whole conversions of a document with pictures and checks what lands on disk, in the HTML
// and in the callback. Each picture is a pair of records, PDS with the type and size and then PCT
// with the data in hexadecimal, and the data is handled under the type that came before it. The
// fixture writes a source document, converts it with doubles in place of the filter modules, and
// keeps the reported path and the HTML for the tests. One callback gathers the messages of all
// conversions in a test, so a test that looks at one conversion alone must clear it first.
std::string Picture(const std::string& type, const std::string& data)
{
    // The size is in twips, 1440 to the inch, and comes out in pixels at 96 to the inch: 1440 by
    // 720 gives a width of 96 and a height of 48.
    return QZ_Rec("PDS", {type, "0", "0", "0", "1440", "720"}) + QZ_Rec("PCT", {QZ_TestHex(data)});
}

// Converts "report.doc" of the given intermediate file through module doubles.
class ConverterPictureRecords : public testing::Test
{
protected:
    void SetUp() override
    {
        // The doubles go in before their folder is named as the module folder. The same folder
        // also receives the source document and the output.
        mDoubles.AddAll();
        CQZ_FilterModule::SetModuleFolderForTests(mDoubles.GetPath().c_str());
    }
    // The module folder is set through a static call and would outlive the fixture, so it is
    // replaced here, before the folder of doubles is destroyed.
    void TearDown() override { CQZ_FilterModule::SetModuleFolderForTests(CQZ_String()); }

    // Tests that need the output assert a result of 0. A second call in the same test overwrites
    // report.doc and replaces the kept path and HTML.
    int32_t Convert(const std::string& icf,
                    const CQZ_ConverterOptions& options = CQZ_ConverterOptions::ForDocumentConversion())
    {
        const std::wstring source = mDoubles.PathOf(L"report.doc");
        QZ_WriteWholeFile(source, QZ_DoubleSource("", icf));
        wchar_t buffer[kQZ_PathBufferUnits] = {};
        CQZ_ConverterContext context;
        const int32_t result = context.Convert(source.c_str(), buffer, options, &mCallback);
        // The converter reports where it put the HTML, which depends on whether a picture folder
        // was made, so the file is read from the reported path and not from an assumed one.
        mWritten = buffer;
        mHTML = QZ_ReadWholeFile(mWritten);
        return result;
    }

    std::string Narrow(const std::wstring& text) const { return std::string(text.begin(), text.end()); }
    // The slash after the backslash is deliberate in the expected text: warnings are compared
    // exactly and quote the path in this mixed form.
    std::wstring Images() const { return mDoubles.PathOf(L"report.htd") + L"\\Images/"; }

    CQZ_DoublesFolder mDoubles;
    CQZ_RecordingCallback mCallback;
    std::wstring mWritten;
    std::string mHTML;
};

} // namespace

TEST(ConverterPictureTables, TypesAndResults)
{
    EXPECT_EQ(sizeof(kQZ_PictureTypes) / sizeof(kQZ_PictureTypes[0]), static_cast<size_t>(kQZ_PictureTypeCount));
    EXPECT_EQ(sizeof(kQZ_PictureResults) / sizeof(kQZ_PictureResults[0]), static_cast<size_t>(kQZ_PictureResultCount));
    // Type 700 serves as the unknown type in the tests below.
    EXPECT_EQ(QZ_FindPictureType(700), nullptr);
    ASSERT_NE(QZ_FindPictureType(0), nullptr);
    // Type 0 has the extension of its converted result: the tests below find its output in
    // picture1.jpg.
    EXPECT_STREQ(QZ_FindPictureType(0)->mExtension, L".jpg");
}

TEST_F(ConverterPictureRecords, PicturesGoToTheImagesFolderAndTheHTMLFollows)
{
    // The bytes 0x01 and 0xFF show that picture data reaches the file unchanged, not treated as
    // text.
    ASSERT_EQ(Convert("a" + Picture("521", "JPEG\x01\xff") + "b"), 0);
    EXPECT_EQ(mWritten, mDoubles.PathOf(L"report.htd") + L"\\report.htm");
    // Once there is a picture folder, the HTML is in report.htd and no copy stands beside the
    // source.
    EXPECT_FALSE(QZ_FileExists(mDoubles.PathOf(L"report.htm")));
    EXPECT_EQ(QZ_ReadWholeFile(Images() + L"picture1.jpg"), "JPEG\x01\xff");
    EXPECT_NE(mHTML.find("<p><span>a<img src=\"Images/picture1.jpg\" save-file=\"yes\" "
                         "width=\"96\" height=\"48\">b</span></p>"),
              std::string::npos)
        << mHTML;
    EXPECT_EQ(mCallback.Of(L'S')[2], mDoubles.PathOf(L"report.htd"));
    EXPECT_TRUE(mCallback.Of(L'W').empty());
}

TEST_F(ConverterPictureRecords, WithoutTheFolderPicturesGoBesideTheHTML)
{
    // Three types share one counter, so the numbers run 1, 2, 3 and do not restart for each
    // extension.
    ASSERT_EQ(Convert(Picture("504", "PNG") + Picture("512", "GIF") + Picture("513", "BMP"),
                      QZ_OptionsWithout(kQZ_OptionPicturesInFolder)),
              0);
    EXPECT_EQ(mWritten, mDoubles.PathOf(L"report.htm"));
    EXPECT_EQ(QZ_ReadWholeFile(mDoubles.PathOf(L"picture1.png")), "PNG");
    EXPECT_EQ(QZ_ReadWholeFile(mDoubles.PathOf(L"picture2.gif")), "GIF");
    EXPECT_EQ(QZ_ReadWholeFile(mDoubles.PathOf(L"picture3.bmp")), "BMP");
    EXPECT_NE(mHTML.find("<img src=\"picture3.bmp\""), std::string::npos);
}

TEST_F(ConverterPictureRecords, NumberingRunsOnAcrossAFootnote)
{
    // Numbers follow the order of reading, not of output. The note's picture is read second and
    // becomes picture2, although the note is written after the rule and picture3 comes before it.
    ASSERT_EQ(Convert(Picture("521", "1") + "x" + QZ_Rec("FNT", {"1", "1"}) + Picture("521", "2") + "note" +
                      QZ_Rec("EFN") + Picture("521", "3")),
              0);
    const size_t rule = mHTML.find("<hr>");
    ASSERT_NE(rule, std::string::npos);
    EXPECT_LT(mHTML.find("src=\"Images/picture3.jpg\""), rule);
    EXPECT_GT(mHTML.find("src=\"Images/picture2.jpg\""), rule);
    EXPECT_NE(mHTML.find("<a href=\"#_foot1\">1</a>"), std::string::npos);
    EXPECT_NE(mHTML.find("<p><a name=_foot1>1</a><span>"), std::string::npos) << mHTML;
    EXPECT_EQ(QZ_ReadWholeFile(Images() + L"picture3.jpg"), "3");
}

TEST_F(ConverterPictureRecords, AnUnknownTypeWritesNoElementAndItsDataWarns)
{
    // The unknown type takes no number, so the 521 picture is picture1 and there is no picture2.
    // The warning quotes the file name current at that moment: empty for the first 700, and still
    // that of picture1 for the last.
    ASSERT_EQ(Convert(Picture("700", "x") + Picture("521", "y") + Picture("700", "z")), 0);
    EXPECT_EQ(mHTML.find("picture2"), std::string::npos);
    EXPECT_EQ(mCallback.Of(L'W'),
              (std::vector<std::wstring>{L"Graphics file \"\" cannot be converted, missing file G700t32w.dll",
                                         L"Graphics file \"" + Images() +
                                             L"picture1.jpg\" cannot be converted, missing file G700t32w.dll"}));
}

TEST_F(ConverterPictureRecords, DataBeforeAnyPictureAndPicturesOffWriteNothing)
{
    // Data with no PDS before it is dropped without a warning. Only two status messages arrive,
    // whereas a conversion that makes the picture folder sends its path as a third.
    ASSERT_EQ(Convert(QZ_Rec("PCT", {"4142"}) + "a"), 0);
    EXPECT_TRUE(mCallback.Of(L'W').empty());
    EXPECT_EQ(mCallback.Of(L'S').size(), 2u);
    // With pictures off the folder is not made either, and type 0 is left alone along with the
    // type that needs no conversion.
    ASSERT_EQ(Convert(Picture("521", "J") + Picture("0", "exit 0\n") + "a", QZ_OptionsWithout(kQZ_OptionPictures)), 0);
    EXPECT_EQ(mHTML.find("<img"), std::string::npos);
    EXPECT_FALSE(QZ_FileExists(mDoubles.PathOf(L"report.htd")));
}

TEST_F(ConverterPictureRecords, OtherFormatsGoThroughThePictureProgram)
{
    ASSERT_EQ(Convert(Picture("0", "exit 0\n")), 0);
    // The double writes the module name and the data it was given into the output, so this one
    // comparison shows both which module was asked for and that the data reached it.
    EXPECT_EQ(QZ_ReadWholeFile(Images() + L"picture1.jpg"), "G521t32w.dll\nexit 0\n");
    const std::vector<std::wstring> statuses = mCallback.Of(L'S');
    ASSERT_GE(statuses.size(), 2u);
    // The picture message is followed by the general one again, so that the status does not stay
    // on the picture while the rest is converted.
    EXPECT_EQ(statuses[statuses.size() - 2], L"Converting picture...");
    EXPECT_EQ(statuses.back(), L"Generating HTML3.2/CSS1...");
    EXPECT_TRUE(mCallback.Of(L'W').empty());
    EXPECT_NE(mHTML.find("<img src=\"Images/picture1.jpg\""), std::string::npos);
}

TEST_F(ConverterPictureRecords, EveryExitCodeOfThePictureProgramHasItsWarning)
{
    struct SCase
    {
        // Written into the picture data as "exit N", which the double returns as its exit code.
        int mExit;
        std::wstring mWarning;
    };
    const std::wstring picture = L"Picture \"" + Images() + L"picture1.jpg\" ";
    // Code 7 has no wording of its own and stands for the codes that get the general message with
    // the number in it.
    const SCase cases[] = {
        {-3, picture + L"not converted since G521t32w.dll seems to be corrupted."},
        {-2, picture + L"not converted since G521t32w.dll cannot be found."},
        {-1, picture + L"not converted because of an internal error (Tolpin called with wrong # of arguments)."},
        {1, picture + L"not converted, file cannot be read/written."},
        {2, picture + L"not converted, temporary file cannot be read."},
        {3, picture + L"not converted, cannot open intermediate file."},
        {4, picture + L"not converted, file cannot be written."},
        {8, picture + L"not converted, out of memory."},
        {10, picture + L"not converted, disk full."},
        {18, picture + L"not converted since it is a vector image."},
        {7, picture + L"not converted, error 7"},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.mExit);
        // The callback is shared by all rows; without this the comparison below would also see the
        // warnings of earlier rows.
        mCallback.mCalls.clear();
        ASSERT_EQ(Convert(Picture("0", "exit " + std::to_string(row.mExit) + "\n")), 0);
        EXPECT_EQ(mCallback.Of(L'W'), std::vector<std::wstring>{row.mWarning});
        // A failed conversion still leaves the img element in the HTML.
        EXPECT_NE(mHTML.find("<img src=\"Images/picture1.jpg\""), std::string::npos);
    }
}

TEST_F(ConverterPictureRecords, AFolderThatCannotBeMadeIsWarnedAbout)
{
    // A plain file already holds the folder's name, so the folder cannot be created.
    QZ_WriteWholeFile(mDoubles.PathOf(L"report.htd"), "a file in the folder's place");
    Convert(Picture("521", "J"));
    const std::vector<std::wstring> warnings = mCallback.Of(L'W');
    ASSERT_FALSE(warnings.empty());
    const std::wstring start = L"Cannot mkdir \"" + mDoubles.PathOf(L"report.htd") + L"\\Images\": ";
    // Only the start is fixed. What follows the colon must not be empty, but its wording is left
    // open.
    EXPECT_EQ(warnings[0].substr(0, start.size()), start);
    EXPECT_GT(warnings[0].size(), start.size());
}
