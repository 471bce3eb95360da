// Foreign documents opened through the converter library: the open-time callback, and the opener's
// conversion end to end through the program folder's library and its stand-in filters.
#include <gtest/gtest.h>

#include <string>

#include "QZ_ConverterCallback_S_Open.h"
#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URLOpener.h"
#include "QZ_VThread.h"
#include "TestContentDump.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// Beep is counted here and not passed on to the recording base class, so a test checks beeps
// through mBeeps and messages through the log.
class CQZ_BeepCountingDelegate : public CQZ_RecordingDelegate
{
public:
    void Beep() override { ++mBeeps; }

    int mBeeps = 0;
};

// Matches anywhere in the log, so a caller that cares about line limits has to put the line break
// or the quotes into the text itself.
bool Has(const CQZ_String& log, const std::wstring& text)
{
    return std::wstring(log.GetText()).find(text) != std::wstring::npos;
}

class ForeignDocumentTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so mSettings is already in place when the
    // setting is written.
    ForeignDocumentTest() { QZ_SetStringSetting(kQZ_KeyDeveloper, L"TRUE"); }
    // The load folder is static and would outlast the test. The destructor also runs after a
    // failed ASSERT, so a later test does not inherit a folder that is already gone.
    ~ForeignDocumentTest() override { CQZ_ConverterLibrary::SetLoadFolderForTests(CQZ_String()); }

    // A copy of the fixture under the name given; its file URL.
    std::wstring CopyOf(const wchar_t* fixture, const wchar_t* name)
    {
        // The conversion writes its output beside the source, as report.htd next to report.rtf.
        // Working on a copy keeps those files out of the test data folder.
        const std::wstring path = mFolder.PathOf(name);
        QZ_WriteWholeFile(path, QZ_ReadWholeFile(QZ_TestDataPath(fixture)));
        return CQZ_URL(path.c_str(), true).GetText().GetText();
    }

    bool Open(const std::wstring& url, CQZ_VThread& thread)
    {
        // The context lives only for this call, while the opener and the delegate belong to the
        // fixture. Results are therefore read from mOpener and mDelegate afterwards, and a second
        // Open in the same test reuses both.
        mOpener.SetURL(CQZ_URL(url.c_str(), false));
        CQZ_DocumentContext context(&thread, &mDelegate);
        return mOpener.Open(context);
    }

    CQZ_TestMainSettings mSettings;
    CQZ_TestTempFolder mFolder;
    CQZ_BeepCountingDelegate mDelegate;
    CQZ_URLOpener mOpener;
};

// The library's texts are copied, never used as patterns; the percentage waits for the event that shows it.
TEST(ConverterCallbackOpenTest, TextsReachTheOpenersMessageAndTheDelegateUnchangedAndProgressIsKept)
{
    CQZ_RecordingDelegate delegate;
    CQZ_VThread thread;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URLOpener opener;
    CQZ_ConverterCallback_S_Open callback(&context, &opener);
    // Calling through the base type tests the overrides that a holder of the plain callback
    // interface reaches.
    CQZ_ConverterCallback& library = callback;

    // The %s and %d have no arguments to go with them. If this text were taken as a format string,
    // missing arguments would be read; the same holds for the %n below.
    library.Status(L"Converting 50% of %s%d");
    EXPECT_EQ(opener.GetMessage(), CQZ_String(L"Converting 50% of %s%d"));
    library.Error(L"e %n");
    EXPECT_EQ(opener.GetMessage(), CQZ_String(L"e %n"));
    library.Warning(L"w");
    // A null text changes nothing: the opener keeps "w" from the warning, and the log below has no
    // fourth line.
    library.Status(nullptr);
    EXPECT_EQ(opener.GetMessage(), CQZ_String(L"w"));
    EXPECT_EQ(delegate.TakeLog(), CQZ_String(L"status:Converting 50% of %s%d\nerror:e %n\nmessage:w\n"));

    // The answer tells the converter whether to go on: 1 while the thread is enabled, 0 once it is
    // disabled. The percentage is stored in both cases, and the refused call is also what makes
    // the thread note that its cancel was seen.
    EXPECT_EQ(library.Progress(37), 1);
    EXPECT_EQ(opener.GetProgress(), 37);
    thread.Disable();
    EXPECT_EQ(library.Progress(38), 0);
    EXPECT_EQ(opener.GetProgress(), 38);
    EXPECT_TRUE(thread.HasSeenCancel());
}

TEST_F(ForeignDocumentTest, AnRTFOpensAsTheHTMLFileTheLibraryWrote)
{
    const std::wstring url = CopyOf(L"Standins/formats.rtf", L"report.rtf");
    CQZ_VThread thread;
    ASSERT_TRUE(Open(url, thread)) << QZ_TestNarrow(mDelegate.TakeLog());
    // The opened URL is that of the generated page, not of the RTF that was asked for: report.rtf
    // becomes report.htm inside report.htd.
    const std::wstring html = CQZ_URL(mFolder.PathOf(L"report.htd\\report.htm").c_str(), true).GetText().GetText();
    EXPECT_EQ(std::wstring(mOpener.GetOpenedURL().GetText().GetText()), html);
    CQZ_String text;
    mOpener.GetResultStream()->ReadAll(text);
    EXPECT_TRUE(Has(text, L">Bold centred</span>")) << QZ_TestNarrow(text);
    EXPECT_TRUE(Has(text, L"<img src=\"Images/picture1.png\"")) << QZ_TestNarrow(text);

    const CQZ_String log = mDelegate.TakeLog();
    EXPECT_TRUE(Has(log, L"status:Building intermediate file...\n")) << QZ_TestNarrow(log);
    EXPECT_FALSE(Has(log, L"error:")) << QZ_TestNarrow(log);
    EXPECT_EQ(mDelegate.mBeeps, 0);
    EXPECT_EQ(mOpener.GetProgress(), 0) << "the progress is reset after the conversion";
}

// The HTML the library wrote is a document of the program's own: its paragraphs keep their text and
// attributes, and the picture element names the picture the library wrote beside it.
TEST_F(ForeignDocumentTest, AnOpenedRTFParsesIntoADocumentWithItsTextAndPicture)
{
    const std::wstring url = CopyOf(L"Standins/formats.rtf", L"report.rtf");
    CQZ_VThread thread;
    ASSERT_TRUE(Open(url, thread)) << QZ_TestNarrow(mDelegate.TakeLog());
    CQZ_DocumentContext context(&thread, &mDelegate);
    // The base must be the generated page. "Images/picture1.png" is relative to report.htd, and
    // would point to the wrong folder if resolved against the RTF.
    context.SetBaseURL(mOpener.GetOpenedURL());
    CQZ_Parser parser;
    parser.SetDocumentContext(&context);
    parser.SetBaseURL(mOpener.GetOpenedURL());
    CQZ_Stream* html = mOpener.GetResultStream();
    // Parsing has to begin at the first character, wherever the open left the stream.
    html->Rewind();
    CQZ_HTMLDocument document;
    parser.Parse(*html, document);
    CQZ_String dump;
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        dump += QZ_TestDumpContent(*document.GetContentAt(i));
    // Each part is looked for on its own, so their order in the dump is not tested. "Report title"
    // is 12 characters long, so run 0-12 covers the whole text. The picture's 1200 by 900 twips
    // become 80 by 60 pixels: 1200 / 1440 * 96 = 80 and 900 / 1440 * 96 = 60.
    const wchar_t* const parts[] = {
        L"\t1 p\n\t\tstyle text-align: center;\n\t\ttext \"Report title\"\n\t\trun 0-12 35 span\n",
        L"\t\ttext \"Caf\u00E9 and na\u00EFve with an em dash \u2014 here and Greek \u03BB.\"\n",
        L"\t1 p\n\t\tstyle text-align: center;\n\t\tstyle margin-right: 0pt;\n\t\tstyle margin-left: 0pt;\n"
        L"\t\ttext \"Bold centred text in red and blue italic.\"\n",
        L"\t\t\tstyle color: rgb(255, 0, 0);\n",
        L"\t\t42 img src=\"Images/picture1.png\" save-file=\"yes\"\n\t\t\tstyle width: 80px;\n"
        L"\t\t\tstyle height: 60px;\n",
        L"\t\ttext \"Last paragraph.\"\n",
    };
    for (const wchar_t* part : parts)
        EXPECT_TRUE(Has(dump, part)) << QZ_TestNarrow(part) << "\nin\n" << QZ_TestNarrow(dump);

    // The picture the element names is there with the RTF's pixels (\\picw8\\pich6); the element shows
    // it at the RTF's goal size (1200 by 900 twips).
    const std::string png = QZ_ReadWholeFile(mFolder.PathOf(L"report.htd\\Images\\picture1.png"));
    // The height field ends at byte 23, so 24 bytes are the least that the reads below need.
    ASSERT_GE(png.size(), 24u);
    // PNG stores numbers with the high byte first. Each char is made unsigned before the shift,
    // because a negative char would spread its sign over the higher bits. The bytes 0, 0, 0, 8
    // give 8.
    const auto bigEndian = [&png](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
            (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(16), 8);
    EXPECT_EQ(bigEndian(20), 6);
}

// Each failure is told once, by whoever met it: the library, or the binding.
TEST_F(ForeignDocumentTest, AFailedConversionFailsTheOpenAfterTheLibrarysOwnMessage)
{
    // A .png fixture under a .doc name: the refusal as a graphics file shows that the extension
    // alone does not decide.
    const std::wstring picture = CopyOf(L"Standins/noise.png", L"picture.doc");
    CQZ_VThread thread;
    EXPECT_FALSE(Open(picture, thread));
    CQZ_String log = mDelegate.TakeLog();
    const std::wstring refused = L"error:The file \"" + mFolder.PathOf(L"picture.doc") +
                                 L"\" is a graphics file and cannot be converted\n";
    EXPECT_TRUE(Has(log, refused)) << QZ_TestNarrow(log);
    // The first and the last "error:" are the same one, so there is no second. Both searches would
    // also agree if there were none, which the check for the text above rules out.
    EXPECT_EQ(std::wstring(log.GetText()).find(L"error:"), std::wstring(log.GetText()).rfind(L"error:"))
        << QZ_TestNarrow(log);
    EXPECT_EQ(mDelegate.mBeeps, 1);
    EXPECT_EQ(mOpener.GetResultStream(), nullptr);

    // An empty folder takes the place of the program folder, so the library cannot be found. The
    // log was taken after the first failure, so the count of errors below concerns this open
    // alone.
    CQZ_TestTempFolder withoutLibrary;
    CQZ_ConverterLibrary::SetLoadFolderForTests(withoutLibrary.GetPath().c_str());
    EXPECT_FALSE(Open(CopyOf(L"Standins/formats.rtf", L"other.rtf"), thread));
    log = mDelegate.TakeLog();
    EXPECT_TRUE(Has(log, L"error:Failed to load \"Wendlecast_U.dll\"\n\n")) << QZ_TestNarrow(log);
    EXPECT_EQ(std::wstring(log.GetText()).find(L"error:"), std::wstring(log.GetText()).rfind(L"error:"))
        << QZ_TestNarrow(log);
}

TEST_F(ForeignDocumentTest, AStopMakesProgressAnswerZeroAndTheOpenFailsWithOneMessage)
{
    const std::wstring url = CopyOf(L"Standins/formats.rtf", L"report.rtf");
    CQZ_VThread thread;
    // Stopping the thread before the open makes the cancel certain to be pending at the first
    // progress call, with no dependence on timing.
    thread.Disable();
    EXPECT_FALSE(Open(url, thread));
    EXPECT_TRUE(thread.HasSeenCancel());
    const CQZ_String log = mDelegate.TakeLog();
    EXPECT_TRUE(Has(log, L"error:Aborted\n")) << QZ_TestNarrow(log);
    EXPECT_EQ(std::wstring(log.GetText()).find(L"error:"), std::wstring(log.GetText()).rfind(L"error:"))
        << QZ_TestNarrow(log);
    EXPECT_EQ(mOpener.GetResultStream(), nullptr);
    EXPECT_EQ(mOpener.GetProgress(), 0);
}

} // namespace
