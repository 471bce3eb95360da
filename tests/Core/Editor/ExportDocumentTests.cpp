// The export-document event: a document through the converter library and its stand-in filters.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VEvent_S_ExportDocument.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// The temporary files of this test program whose names begin with the prefix.
int32_t CountTemporaryFiles(const wchar_t* prefix)
{
    // GetTempPathW gives a path that ends in a backslash, so the prefix can be appended to it
    // directly.
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((std::wstring(folder) + prefix + L"*").c_str(), &found);
    // FindFirstFileW returns this value, not null, when nothing matches; that is the normal
    // outcome for a test expecting no files left behind.
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    // The first match has already been delivered by FindFirstFileW, so the loop counts before it
    // asks for the next one.
    int32_t count = 0;
    do
        ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// Holds a document of two paragraphs and a context that points to it and to a recording delegate.
// Export runs one event to its end on the test's own thread, then hands back what the delegate
// recorded. The context is declared after the delegate and the document, so it is destroyed before
// the objects it points to.
class ExportDocumentTest : public ::testing::Test
{
protected:
    ExportDocumentTest() : mContext(nullptr, &mDelegate)
    {
        CQZ_ParserMessages messages;
        auto* body = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        // The first text has a character outside ASCII, so the text export also shows how such a
        // character is encoded in the file.
        for (const wchar_t* text : {L"Caf\x00E9 au lait", L"Second paragraph"}) {
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
            paragraph->AppendText(text);
            body->AppendChild(paragraph);
        }
        body->RenumberChildren();
        mContext.SetDocument(&mDocument);
        // Verbose mode brings the two trace lines that Traces spells out; the failure test
        // switches it off to see the error lines alone.
        QZ_SetBoolSetting(kQZ_KeyVerbose, true);
    }

    // The log of an export of the document to the target path.
    CQZ_String Export(const std::wstring& target, const wchar_t* format)
    {
        CQZ_VEvent_S_ExportDocument event(CQZ_URL(target.c_str(), true), CQZ_String(format));
        event.ProcessEvent(mContext);
        mExported = event.GetResult();
        // Each test compares the text of one export at a time, so the log has to be taken after
        // every run.
        return mDelegate.TakeLog();
    }

    static CQZ_String Traces(const std::wstring& target)
    {
        return CQZ_String((L"trace:Exporting to '" + target + L"'...\ntrace:Finished exporting to '" + target +
                           L".\n").c_str());
    }

    CQZ_TestMainSettings mSettings;
    CQZ_TestTempFolder mFolder;
    CQZ_RecordingDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mContext;
    bool mExported = false; // the last export's answer
};

TEST_F(ExportDocumentTest, TextAndDocExportsHoldTheParagraphsAndLeaveNoIntermediateFile)
{
    const std::wstring text = mFolder.PathOf(L"out.txt");
    EXPECT_EQ(Export(text, L"txt"), Traces(text));
    EXPECT_TRUE(mExported);
    // The accented letter is the single byte E9, not a UTF-8 pair. The paragraphs are separated by
    // CR LF, with no line end after the last one.
    EXPECT_EQ(QZ_ReadWholeFile(text), "Caf\xE9 au lait\r\nSecond paragraph");

    const std::wstring doc = mFolder.PathOf(L"out.doc");
    EXPECT_EQ(Export(doc, L"doc"), Traces(doc));
    EXPECT_TRUE(mExported);
    const std::string rtf = QZ_ReadWholeFile(doc);
    // The .doc target holds RTF text, recognised by its first five characters.
    EXPECT_EQ(rtf.substr(0, 5), "{\\rtf");
    EXPECT_NE(rtf.find("Second paragraph"), std::string::npos);
    EXPECT_EQ(CountTemporaryFiles(L"icf"), 0);
}

TEST_F(ExportDocumentTest, FailuresAreReportedOnceByWhoeverMetThem)
{
    QZ_SetBoolSetting(kQZ_KeyVerbose, false);
    const std::wstring unknown = mFolder.PathOf(L"out.wp");
    EXPECT_EQ(Export(unknown, L"wp"), CQZ_String(L"error:There is no support for \".wp files yet.\n"))
        << "the library's own message, through the delegate callback";
    EXPECT_FALSE(mExported) << "a failed export is marked";

    // The file name alone has 1100 characters, far above the 260 of MAX_PATH.
    const std::wstring tooLong = mFolder.GetPath() + L"\\" + std::wstring(1100, L'x') + L".txt";
    EXPECT_EQ(Export(tooLong, L"txt"),
              CQZ_String((L"error:The path \"" + tooLong + L"\" is too long.\n").c_str()));

    CQZ_TestTempFolder withoutLibrary;
    // The load folder is changed through a static call, so the change does not end with the
    // fixture. It is set again below, before the temporary folder goes out of scope.
    CQZ_ConverterLibrary::SetLoadFolderForTests(withoutLibrary.GetPath().c_str());
    EXPECT_EQ(Export(mFolder.PathOf(L"none.txt"), L"txt"),
              CQZ_String(L"error:Failed to load \"Wendlecast_U.dll\"\n\n"));
    EXPECT_FALSE(mExported) << "so is an export without the library";
    CQZ_ConverterLibrary::SetLoadFolderForTests(CQZ_String());
    EXPECT_EQ(QZ_ReadWholeFile(mFolder.PathOf(L"none.txt")), "");
    EXPECT_EQ(CountTemporaryFiles(L"icf"), 0);
}

} // namespace
