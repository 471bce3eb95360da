// W001f32w.dll: the intermediate file it writes for text and RTF, its progress and its failures.
#include <gtest/gtest.h>

#include "StandinTestSupport.h"
#include "TestSupport.h"

namespace {

// The progress function receives nothing but a percentage, so the tests pass their settings to it
// and get their count back through these two globals.
int gProgressCalls = 0;
// The percentage from which the callback asks for a stop; a negative value means that it never
// does.
int gStopAt = -1;

// A result of 1 asks the filter to stop and 0 lets it go on. With gStopAt at 0 the very first call
// asks for the stop, whatever its percentage.
int QZ_PROGRESS_CALL CountProgress(int percent)
{
    ++gProgressCalls;
    return gStopAt >= 0 && percent >= gStopAt ? 1 : 0;
}

// The code is written in hexadecimal within the character set named. The tests use 819 for é as
// e9, and 9998 with Unicode values, such as 2014 for the em dash.
std::string XCS(const char* set, const char* code)
{
    return QZ_TestRecord("XCS", {set, code});
}

// "é" as the main program's writer escapes it: the Latin-1 escape and its fallback.
const std::string kEAcute = XCS("819", "e9") + QZ_TestRecord("UCS", {"e9"});
// Latin-1 has no em dash, so what follows the escape is a plain question mark instead of a UCS
// record.
const std::string kEmDash = XCS("9998", "2014") + "?";
const std::string kHNL = QZ_TestRecord("HNL");
const std::string kTAB = QZ_TestRecord("TAB");

class ImportFilterTest : public testing::Test
{
protected:
    // The fixture object is new for each test but the globals are not, so a stop asked for in one
    // test would otherwise carry over into the next.
    void SetUp() override
    {
        gProgressCalls = 0;
        gStopAt = -1;
    }

    int Import(const std::string& source, std::string* output = nullptr)
    {
        std::wstring sourcePath = mFolder.PathOf(L"source.in");
        std::wstring outputPath = mFolder.PathOf(L"output.icf");
        QZ_TestWriteFile(sourcePath, source);
        // Removes what an earlier call in the same test left, so that the bytes read below cannot
        // be old output. On the first call there is nothing to delete, and that failure is of no
        // account.
        DeleteFileW(outputPath.c_str());
        // The narrow paths are temporaries that live until the end of this statement, so the
        // pointers are good for the call but must not be kept.
        int result = mImport(QZ_TestNarrowPath(sourcePath).c_str(), QZ_TestNarrowPath(outputPath).c_str(),
                             "", 0, &CountProgress);
        if (output)
            *output = QZ_TestReadFile(outputPath);
        return result;
    }

    std::string Imported(const std::string& source)
    {
        std::string output;
        EXPECT_EQ(Import(source, &output), 0);
        return output;
    }

    // The module must stay declared before mImport, because members are initialised in the order
    // of declaration and mImport is looked up in it.
    CQZ_TestModule mModule{L"W001f32w.dll"};
    QZ_W4WFProc mImport = mModule.Entry<QZ_W4WFProc>(QZ_IMPORT_ENTRY);
    CQZ_TestTempFolder mFolder;
};

TEST_F(ImportFilterTest, TextInEveryEncodingGivesTheSameRecords)
{
    ASSERT_NE(mImport, nullptr);
    // Each kind of line end, CR LF, LF or CR alone, becomes one HNL, and the last line gets one
    // even where the source has no line end after it.
    const std::string expected = "Caf" + kEAcute + " " + kEmDash + " x" + kHNL + "b" + kTAB + "c" + kHNL;
    // The sources with a mark are told apart by it. The 1252 bytes have none, but E9 followed by a
    // space is not valid UTF-8. The literals are split after a mark so that the C of Caf is not
    // read as another hexadecimal digit, and the UTF-16 ones carry their length because of their
    // zero bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf-8", "Caf\xC3\xA9 \xE2\x80\x94 x\r\nb\tc"},
        {"utf-8 with mark", "\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x80\x94 x\nb\tc\n"},
        {"code page 1252", "Caf\xE9 \x97 x\rb\tc\r\n"},
        {"utf-16 little-endian", std::string("\xFF\xFE" "C\0a\0f\0\xE9\0 \0\x14\x20 \0x\0\r\0\n\0b\0\t\0c\0", 28)},
        {"utf-16 big-endian", std::string("\xFE\xFF\0C\0a\0f\0\xE9\0 \x20\x14\0 \0x\0\n\0b\0\t\0c", 26)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Imported(c.bytes), expected);
    }
}

TEST_F(ImportFilterTest, EmptyTextGivesAnEmptyFile)
{
    ASSERT_NE(mImport, nullptr);
    // Starts with other text so that the check below shows it was replaced. An empty source gets
    // no closing HNL, unlike a last line that has text.
    std::string output = "not written";
    EXPECT_EQ(Import("", &output), 0);
    EXPECT_EQ(output, "");
}

TEST_F(ImportFilterTest, RTFCharactersGiveTheSameEscapesAsText)
{
    ASSERT_NE(mImport, nullptr);
    // The number 8212 is 0x2014, the em dash. The \'97 after it is the fallback for readers
    // without Unicode and must be skipped, or the dash would appear twice.
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Caf\\'e9 \\u8212\\'97 x\\par}";
    // RTF gives font sizes in half points and the record in twentieths of a point, so \fs20, ten
    // points, becomes 200.
    const std::string font = QZ_TestRecord("SPF", {"0", "0", "0", "0", "200", "Arial"});
    EXPECT_EQ(Imported(rtf), font + "Caf" + kEAcute + " " + kEmDash + " x" + kHNL);
}

TEST_F(ImportFilterTest, RTFFormatsBecomeRecordsAtTheTextTheyApplyTo)
{
    ASSERT_NE(mImport, nullptr);
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fmodern Courier;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\f0\\fs24 A{\\b B}{\\i\\ul C}\\par"
        "\\pard\\qr {\\f1\\fs32\\cf1 D}{\\super 2}{\\sub 3}\\par"
        "\\pard\\qj E\\line F\\tab G\\par\\pard H}";
    // A change of format is held back until the next text. The italic and underline of C end
    // before \par, yet ITF and EUL come after the HNL and the new alignment, just ahead of D.
    // Going from superscript to subscript writes SBS alone, without an end record between them.
    // The plain \pard before H gives EAT, and H gets an HNL although no \par follows it.
    const std::string expected =
        QZ_TestRecord("BCA") + QZ_TestRecord("SPF", {"0", "0", "0", "0", "240", "Times New Roman"}) + "A" +
        QZ_TestRecord("BBT") + "B" + QZ_TestRecord("EBT") + QZ_TestRecord("ITO") + QZ_TestRecord("BUL") + "C" +
        kHNL + QZ_TestRecord("BRA") + QZ_TestRecord("ITF") + QZ_TestRecord("EUL") +
        QZ_TestRecord("SPF", {"0", "0", "0", "0", "320", "Courier"}) +
        QZ_TestRecord("BCL", {"", "255", "0", "0"}) + "D" + QZ_TestRecord("SPS") +
        QZ_TestRecord("SPF", {"0", "0", "0", "0", "240", "Times New Roman"}) + QZ_TestRecord("ECL") + "2" +
        QZ_TestRecord("SBS") + "3" + kHNL + QZ_TestRecord("BRJ") + QZ_TestRecord("EBS") + "E" +
        QZ_TestRecord("NLN") + "F" + kTAB + "G" + kHNL + QZ_TestRecord("EAT") + "H" + kHNL;
    EXPECT_EQ(Imported(rtf), expected);
}

TEST_F(ImportFilterTest, IgnoredDestinationsLeaveNoText)
{
    ASSERT_NE(mImport, nullptr);
    const std::string rtf =
        "{\\rtf1{\\info{\\title Secret}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator Gen;}"
        "{\\header Head}{\\*\\unknown {\\nested x}}A{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt B}}"
        "\\{\\}\\\\\\'4a\\uc2\\u955 XYC\\par}";
    const std::string body = Imported(rtf);
    EXPECT_EQ(body.substr(body.find('A')), "AB{}\\J" + XCS("9998", "03bb") + "?C" + kHNL);
}

TEST_F(ImportFilterTest, PNGAndJPEGPicturesBecomeDescriptionAndData)
{
    ASSERT_NE(mImport, nullptr);
    // The first picture gives its goal size, 600 by 300, which is passed on as it is. The second
    // has only pixels, counted as 15 units each: 4 by 5 becomes 60 by 75. Its data are three raw
    // bytes after \bin3 and must come out as hexadecimal like the other's. Neither metafile leaves
    // a record.
    const std::string rtf =
        "{\\rtf1{\\*\\shppict{\\pict\\pngblip\\picw2\\pich3\\picwgoal600\\pichgoal300 89504e47}}"
        "{\\nonshppict{\\pict\\wmetafile8 0102}}"
        "{\\pict\\jpegblip\\picw4\\pich5\\bin3 \xFF\xD8\xFF}{\\pict\\wmetafile8 0102}\\par}";
    const std::string body = Imported(rtf);
    const std::string pictures = QZ_TestRecord("PDS", {"504", "0", "0", "0", "600", "300"}) +
                                 QZ_TestRecord("PCT", {"89504e47"}) +
                                 QZ_TestRecord("PDS", {"521", "0", "0", "0", "60", "75"}) +
                                 QZ_TestRecord("PCT", {"ffd8ff"}) + kHNL;
    // Guards the subtraction below, which would wrap round to a huge position if the output were
    // shorter than the expected end.
    ASSERT_GE(body.size(), pictures.size());
    EXPECT_EQ(body.substr(body.size() - pictures.size()), pictures);
}

// Written once by an office suite: real font, colour and style tables, \u escapes, a table and a PNG.
TEST_F(ImportFilterTest, AnOfficeSuiteDocumentImportsCleanly)
{
    ASSERT_NE(mImport, nullptr);
    const std::string icf = Imported(QZ_TestReadFile(QZ_TestDataPath(L"Standins/office.rtf")));
    const std::string expected[] = {
        "Report title" + kHNL,
        "Caf" + kEAcute + " and na" + XCS("819", "ef") + QZ_TestRecord("UCS", {"ef"}) + "ve with an em dash " +
            kEmDash + " here and Greek " + XCS("9998", "03bb") + "?.",
        QZ_TestRecord("BCA"),
        QZ_TestRecord("BBT") + "Bold centred" + QZ_TestRecord("EBT") + " text in ",
        QZ_TestRecord("BCL", {"", "255", "0", "0"}) + "red",
        QZ_TestRecord("BRA"),
        QZ_TestRecord("SPF", {"0", "0", "0", "0", "240", "Arial"}) + "Right aligned in Arial",
        "First cell",
        "Second cell",
        QZ_TestRecord("PDS", {"504", "0", "0", "0", "1200", "900"}) + "\x1B\x1DPCT89504e470d0a1a0a",
        "Last paragraph." + kHNL,
    };
    // Each part is looked for on its own, so their order in the document is not tested. A part
    // that joins records and text does show that they stand directly next to each other.
    for (const std::string& part : expected) {
        SCOPED_TRACE(part);
        EXPECT_NE(icf.find(part), std::string::npos);
    }
    EXPECT_EQ(icf.find("Heading"), std::string::npos);
    EXPECT_EQ(icf.find("wmetafile"), std::string::npos);
    EXPECT_EQ(icf.find("PCT01000900"), std::string::npos); // the metafile alternative is left out
}

TEST_F(ImportFilterTest, AnIntermediateFileIsCopiedThroughUnchanged)
{
    ASSERT_NE(mImport, nullptr);
    // The source already holds records and escapes, and these must come back byte for byte instead
    // of being escaped a second time.
    const std::string icf = QZ_TestRecord("DID", {"49"}) + "Text" + XCS("819", "e9") + kHNL;
    EXPECT_EQ(Imported(icf), icf);
}

TEST_F(ImportFilterTest, ReportsProgressAndStopsWhenAsked)
{
    ASSERT_NE(mImport, nullptr);
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "Line of text number " + std::to_string(i) + "\r\n";
    EXPECT_EQ(Import(text), 0);
    EXPECT_GT(gProgressCalls, 2);
    gStopAt = 0;
    // The full import above has already raised the count, so it starts again here to show that the
    // filter stops at the first request and does not ask again.
    gProgressCalls = 0;
    std::string output = "untouched";
    EXPECT_EQ(Import(text, &output), 12);
    EXPECT_EQ(gProgressCalls, 1);
    EXPECT_EQ(output, "");
    // The same request must also end the RTF path, which gives the same result of 12.
    EXPECT_EQ(Import("{\\rtf1 " + text + "}"), 12);
}

TEST_F(ImportFilterTest, FailuresGiveTheirResults)
{
    ASSERT_NE(mImport, nullptr);
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i)
        deep += "{";
    // Result 9 stands for invalid content: groups nested some 300 deep, a \bin length of 100 with
    // only a few bytes left, a negative length, and control bytes with a zero among them, which
    // are not text.
    const struct {
        const char* name;
        std::string source;
        int result;
    } cases[] = {
        {"too deep", deep, 9},
        {"binary past the end", "{\\rtf1{\\pict\\pngblip\\bin100 abc}}", 9},
        {"negative binary", "{\\rtf1{\\pict\\bin-5 abc}}", 9},
        {"binary data", std::string("\x01\x02\0\x03", 4), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Import(c.source), c.result);
    }
    EXPECT_EQ(mImport(QZ_TestNarrowPath(mFolder.PathOf(L"missing.rtf")).c_str(),
                      QZ_TestNarrowPath(mFolder.PathOf(L"out.icf")).c_str(), "", 0, &CountProgress),
              1);
    // The source is a good one here, so the result of 4 can come only from the target, whose
    // folder does not exist. The call before it gives 1 for a missing source.
    QZ_TestWriteFile(mFolder.PathOf(L"ok.txt"), "text");
    EXPECT_EQ(mImport(QZ_TestNarrowPath(mFolder.PathOf(L"ok.txt")).c_str(),
                      QZ_TestNarrowPath(mFolder.PathOf(L"no-such-folder\\out.icf")).c_str(), "", 0,
                      &CountProgress),
              4);
}

} // namespace
