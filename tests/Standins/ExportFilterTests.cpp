// W001t32w.dll and W049t32w.dll: text and RTF written from an intermediate file.
#include <gtest/gtest.h>

#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "StandinTestSupport.h"
#include "TestSupport.h"

namespace {

// Runs the text and RTF export filters on intermediate files and compares what they write. The
// fixture's Export carries most tests: it writes the given bytes to a temporary file, calls the
// module's entry with both paths and reads the target back. The input is a stored document,
// hand-made records, the output of the program's own writer or that of the import filter. The
// failure test calls the entry directly, because it needs paths of its own.
class ExportFilterTest : public testing::Test
{
protected:
    // Exports the intermediate bytes through the module; the target's bytes, or the failure.
    std::string Export(const wchar_t* module, const std::string& intermediate, int* result = nullptr)
    {
        // Has to live until the call below is done, as the entry lies inside the loaded module.
        CQZ_TestModule loaded(module);
        QZ_W4WTProc entry = loaded.Entry<QZ_W4WTProc>(QZ_EXPORT_ENTRY);
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return std::string();
        std::wstring source = mFolder.PathOf(L"document.icf");
        std::wstring target = mFolder.PathOf(L"document.out");
        QZ_TestWriteFile(source, intermediate);
        // Removes what an earlier call in the same test wrote; otherwise a failed export could
        // hand back the previous bytes.
        DeleteFileW(target.c_str());
        int code = entry(QZ_TestNarrowPath(source).c_str(), QZ_TestNarrowPath(target).c_str(), "", 0, 0);
        if (result)
            *result = code;
        else
            EXPECT_EQ(code, 0);
        return QZ_TestReadFile(target);
    }

    std::string MainProgramDocument() { return QZ_TestReadFile(QZ_TestDataPath(L"Standins/document.icf")); }

    CQZ_TestTempFolder mFolder;
};

TEST_F(ExportFilterTest, TextExportOfAMainProgramDocument)
{
    EXPECT_EQ(Export(L"W001t32w.dll", MainProgramDocument()),
              "Caf\xE9 bold centred\r\nRight aligned\r\nPlain\ttabbed na\xEFve\r\nCell one\tCell two\t\r\n");
}

TEST_F(ExportFilterTest, TextExportLineEndsAndCharacters)
{
    // A line break right before a paragraph end makes one line end, not two, and an HNL with the
    // field 1 makes none. The unknown ZZZ record is dropped up to its own end, nested record and
    // text included, leaving ab. A record cut off by the end of the file is dropped as well.
    const struct {
        const char* name;
        // The ? or e after an XCS record is its fallback. With set 9998 and 2014 it is swallowed
        // and the dash comes out as 0x97; with the unknown set 1252 the record is ignored and the
        // e stays.
        std::string intermediate;
        std::string text;
    } cases[] = {
        {"line break then paragraph end", "a" + QZ_TestRecord("NLN") + QZ_TestRecord("HNL") + "b", "a\r\nb"},
        {"soft paragraph end and tab", "a" + QZ_TestRecord("HNL", {"1"}) + QZ_TestRecord("TAB", {"1"}) + "b", "ab"},
        {"em dash in the code page", QZ_TestRecord("XCS", {"9998", "2014"}) + "?", "\x97"},
        {"character the code page lacks", QZ_TestRecord("XCS", {"9998", "03bb"}) + "?", "?"},
        {"unknown set keeps its fallback", QZ_TestRecord("XCS", {"1252", "e9"}) + "e", "e"},
        {"hex characters", QZ_TestRecord("HEX", {"41", "42"}), "AB"},
        {"unknown record with nested records",
         "a\x1B\x1DZZZ" + QZ_TestRecord("XCS", {"819", "e9"}) + "text\x1F\x1E" + "b", "ab"},
        {"record cut off by the end", "a\x1B\x1DSPF12\x1F", "a"},
        {"stray escape", "a\x1B" "b", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export(L"W001t32w.dll", c.intermediate), c.text);
    }
}

TEST_F(ExportFilterTest, DocExportWritesRTFWithFormatsFontsAndColours)
{
    const std::string rtf = Export(L"W049t32w.dll", MainProgramDocument());
    // Each part is searched for on its own, so their order in the file is not checked.
    const char* const expected[] = {
        "{\\rtf1\\ansi\\ansicpg1252", "{\\f1\\fnil Helvetica;}", "\\qc Caf\\'e9 \\b bold\\b0  centred\\par",
        "\\ql \\qr Right aligned\\par", "Plain\\tab tabbed na\\'efve\\par", "Cell one\\tab Cell two\\tab",
    };
    for (const char* part : expected) {
        SCOPED_TRACE(part);
        EXPECT_NE(rtf.find(part), std::string::npos) << rtf;
    }
    EXPECT_EQ(rtf.find("Subject"), std::string::npos);
    EXPECT_EQ(rtf.find("pict"), std::string::npos);

    const std::string styled = Export(L"W049t32w.dll",
        QZ_TestRecord("SPF", {"0", "0", "0", "0", "480", "Times New Roman"}) +
        QZ_TestRecord("BCL", {"", "255", "0", "0"}) + "{x}" + QZ_TestRecord("ECL") +
        QZ_TestRecord("XCS", {"9998", "03bb"}) + "?" + QZ_TestRecord("HNL"));
    EXPECT_NE(styled.find("{\\f1\\fnil Times New Roman;}"), std::string::npos) << styled;
    EXPECT_NE(styled.find("{\\colortbl;\\red255\\green0\\blue0;}"), std::string::npos) << styled;
    EXPECT_NE(styled.find("\\fs48 \\f1 \\cf1 \\{x\\}\\cf0 \\u955?\\par"), std::string::npos) << styled;
}

// What the main program's own record writer puts out, as the export event hands it over.
TEST_F(ExportFilterTest, ExportsWhatTheMainProgramsWriterWrites)
{
    CQZ_Stream stream;
    ASSERT_TRUE(stream.OpenMemory());
    CQZ_ICFWriter writer(stream);
    writer.BeginField(L"SPF");
    for (const wchar_t* field : {L"12", L"0", L"12", L"0", L"200"})
        writer.WriteField(field);
    writer.WriteText(L"Helvetica");
    writer.WriteField(L"");
    writer.EndRecord();
    // A record without fields: the code, then the end at once.
    auto record = [&writer](const wchar_t* code) {
        writer.BeginField(code);
        writer.EndRecord();
    };
    record(L"BCA");
    writer.WriteText(L"Caf\u00E9 ");
    record(L"BBT");
    writer.WriteText(L"bold");
    record(L"EBT");
    record(L"HNL");
    record(L"ERJ");
    writer.WriteText(L"next");
    record(L"HNL");
    const char* bytes = reinterpret_cast<const char*>(stream.GetMemoryBuffer());
    // Copied by length, since the stream's bytes are not taken to end in a NUL.
    const std::string intermediate(bytes, bytes + stream.GetByteLength());

    EXPECT_EQ(Export(L"W001t32w.dll", intermediate), "Caf\xE9 bold\r\nnext\r\n");
    const std::string rtf = Export(L"W049t32w.dll", intermediate);
    // BCA gives the \qc and ERJ the \ql, which appears only with the next paragraph. The size 200
    // becomes \fs20.
    EXPECT_NE(rtf.find("\\fs20 \\f1 \\qc Caf\\'e9 \\b bold\\b0 \\par\r\n\\ql next\\par"), std::string::npos) << rtf;
}

TEST_F(ExportFilterTest, FailuresWriteNoTarget)
{
    for (const wchar_t* module : {L"W001t32w.dll", L"W049t32w.dll"}) {
        SCOPED_TRACE(QZ_TestNarrow(module));
        CQZ_TestModule loaded(module);
        QZ_W4WTProc entry = loaded.Entry<QZ_W4WTProc>(QZ_EXPORT_ENTRY);
        ASSERT_NE(entry, nullptr);
        std::wstring target = mFolder.PathOf(L"never.out");
        // A source that cannot be opened gives 1, and the target must not have been created by
        // then.
        EXPECT_EQ(entry(QZ_TestNarrowPath(mFolder.PathOf(L"missing.icf")).c_str(),
                        QZ_TestNarrowPath(target).c_str(), "", 0, 0), 1);
        EXPECT_FALSE(QZ_TestFileExists(target));
        QZ_TestWriteFile(mFolder.PathOf(L"ok.icf"), "text");
        // Now the source is good and the target's folder does not exist, which gives 4.
        EXPECT_EQ(entry(QZ_TestNarrowPath(mFolder.PathOf(L"ok.icf")).c_str(),
                        QZ_TestNarrowPath(mFolder.PathOf(L"no-folder\\x.out")).c_str(), "", 0, 0), 4);
    }
}

TEST_F(ExportFilterTest, ImportThenExportKeepsTheText)
{
    CQZ_TestModule importer(L"W001f32w.dll");
    QZ_W4WFProc import = importer.Entry<QZ_W4WFProc>(QZ_IMPORT_ENTRY);
    ASSERT_NE(import, nullptr);
    std::wstring source = mFolder.PathOf(L"source.rtf");
    std::wstring intermediate = mFolder.PathOf(L"source.icf");
    QZ_TestWriteFile(source, "{\\rtf1\\ansi Caf\\'e9 \\b bold\\b0\\par \\qc \\u8212\\'97 x\\line y\\par}");
    ASSERT_EQ(import(QZ_TestNarrowPath(source).c_str(), QZ_TestNarrowPath(intermediate).c_str(), "", 0, nullptr), 0);
    EXPECT_EQ(Export(L"W001t32w.dll", QZ_TestReadFile(intermediate)), "Caf\xE9 bold\r\n\x97 x\r\ny\r\n");
}

} // namespace
