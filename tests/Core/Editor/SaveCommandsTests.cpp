// Tests of the saving commands, the close prompts, Send to, the title made on save and the generator META elements.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_DPanel_S_DownloadFTPFile.h"
#include "QZ_DPanel_S_DownloadFile.h"
#include "QZ_DPanel_S_FileChooser.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_HTMLTag.h"
#include "QZ_SpellChecker.h"
#include "QZ_Stream.h"
#include "QZ_VEvent_S_SaveStream.h"
#include "QZ_VThreadLock.h"
#include "TestHTTPServer.h"
#include "TestSaveFixture.h"
#include "TestShimRecorders.h"

namespace {

// Records each chooser and dialog run as "kind:title|filter" and answers with the file set, or cancels.
class CRecordingAnswer : public CQZ_TestCancellingAnswer
{
public:
    int32_t AnswerSave(CQZ_DPanel_S_FileChooser& chooser) override
    {
        mRuns.push_back(L"save:" + QZ_TestText(chooser.moTitle) + L"|" + QZ_TestText(chooser.moFilter));
        return Choose(chooser.moURL);
    }
    using CQZ_TestCancellingAnswer::Answer;
    int32_t Answer(CQZ_DPanel_S_DownloadFile& dialog) override
    {
        mRuns.push_back(L"address:" + QZ_TestText(dialog.moTitle));
        return Choose(dialog.moURL);
    }
    int32_t Answer(CQZ_DPanel_S_DownloadFTPFile& browser) override
    {
        mRuns.push_back(L"browser:" + QZ_TestText(browser.moTitle) + (browser.mSaveMode ? L"|save" : L"|open"));
        return Choose(browser.moURL);
    }

    std::wstring mChoice; // a path, or empty to cancel
    std::vector<std::wstring> mRuns;

private:
    int32_t Choose(CQZ_URL& url)
    {
        if (mChoice.empty())
            return 0;
        url = CQZ_URL(mChoice.c_str(), true);
        return 1;
    }
};

std::wstring Joined(const std::vector<std::wstring>& runs)
{
    std::wstring joined;
    for (const std::wstring& run : runs)
        joined += (joined.empty() ? L"" : L" / ") + run;
    return joined;
}

// The message boxes of one test: each recorded as "caption|text|style", each answered with the next answer.
struct CAnsweredBoxes
{
    CAnsweredBoxes() : mPrevious(QP_SetMessageBoxHook(Answer)) { sBoxes.clear(); }
    ~CAnsweredBoxes() { QP_SetMessageBoxHook(mPrevious); }

    static int Answer(HWND, const wchar_t* text, const wchar_t* caption, UINT style)
    {
        sBoxes.push_back(std::wstring(caption) + L"|" + text + L"|" + std::to_wstring(style));
        return sAnswer;
    }

    static std::vector<std::wstring> sBoxes;
    static int sAnswer;
    QP_MessageBoxHook mPrevious;
};
std::vector<std::wstring> CAnsweredBoxes::sBoxes;
int CAnsweredBoxes::sAnswer = IDCANCEL;

const wchar_t kHTMLFirst[] = L"HTML file (*.htm)|*.htm|Style Sheet file (*.css)|*.css|";
const wchar_t kStyleSheetFirst[] = L"Style Sheet file (*.css)|*.css|HTML file (*.htm)|*.htm|";

class SaveCommands : public CQZ_TestSaveFixture
{
public:
    void SetUp() override
    {
        CQZ_TestSaveFixture::SetUp();
        CQZ_DPanelTestAnswer::Install(&mAnswer);
    }

    // The editor at the location with the save URL, its document modified.
    void Place(const std::wstring& url, uint8_t flags = 0)
    {
        CQZ_URL location;
        location.SetFromText(url.c_str());
        mEditor.GetLocation() = CQZ_Bookmark(location);
        mEditor.GetLocation().SetFlags(flags);
        mEditor.SetSaveURL(location);
        mEditor.GetDocument()->GetStyleSheet();
        mEditor.GetDocument()->SetModified(true);
    }

    CRecordingAnswer mAnswer;
};

std::wstring FTPAddress(const wchar_t* path)
{
    return L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestHTTPServer::GetFreePort()) + path;
}

} // namespace

TEST_F(SaveCommands, SaveWritesFileAndFTPPagesInPlaceAndAsksWhereForAnyOtherLocation)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>x</p></body></html>");
    const std::wstring relative = L"page.htm";
    struct Case
    {
        const char* name;
        std::wstring url;
        uint8_t flags;
        std::wstring runs;
        bool writes;
    } cases[] = {
        {"an untitled page from a template", page, kQZ_OpenFromTemplate, L"save:Save As|" + std::wstring(kHTMLFirst),
         false},
        {"a page never to be asked about", page, kQZ_OpenWithoutSaveQuestion,
         L"save:Save As|" + std::wstring(kHTMLFirst), false},
        {"an http page", L"http://127.0.0.1:1/page.htm", 0, L"save:Save As|" + std::wstring(kHTMLFirst), false},
        {"a relative page", relative, 0, L"save:Save As|" + std::wstring(kHTMLFirst), false},
        {"an ftp page is written in place", FTPAddress(L"/page.htm"), 0, L"", false},
        {"a style sheet at an ftp location is written as CSS", FTPAddress(L"/site.css"), 0, L"", false},
        {"an ftp folder is uploaded", FTPAddress(L"/docs/"), 0, L"address:Upload", false},
        {"a style-sheet template", Path(L"new.csst"), 0, L"save:Save As|" + std::wstring(kStyleSheetFirst), false},
        {"a local page is written in place", page, 0, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.url, c.flags);
        mAnswer.mRuns.clear();
        QZ_WriteWholeFile(page, "<html><body><p>x</p></body></html>");
        EXPECT_EQ(mEditor.Save(), c.writes);
        EXPECT_EQ(Joined(mAnswer.mRuns), c.runs);
        EXPECT_EQ(QZ_TestContains(QZ_ReadWholeFile(page), "generator"), c.writes);
        const std::wstring log = QZ_TestText(mDelegate.TakeLog());
        if (c.runs.empty() && !c.writes) {
            EXPECT_TRUE(QZ_TestContains(log, L"error:")) << "the save ran and its saver could not connect: " << log;
        }
    }
}

TEST_F(SaveCommands, EachChooserHasItsTitleAndFilterAndACancelChangesNothing)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>x</p></body></html>");
    Place(FileURL(page).GetText().GetText());
    struct Case
    {
        const char* name;
        bool (CQZ_VEditor_S_Document::*command)();
        std::wstring runs;
    } cases[] = {
        {"Save As", &CQZ_VEditor_S_Document::SaveAs, L"save:Save As|" + std::wstring(kHTMLFirst)},
        {"Save Copy As", &CQZ_VEditor_S_Document::SaveCopyAs,
         L"save:Save Copy As|HTML file (*.htm)|*.htm|Style Sheet file (*.css)|*.css|HTML Template file (*.htt)|*.htt|"},
        {"Save To Without Some Styles", &CQZ_VEditor_S_Document::SaveToWithoutSomeStyles,
         L"save:Save To Without Some Styles|HTML file (*.htm)|*.htm|"},
        {"Save Deep As", &CQZ_VEditor_S_Document::SaveDeepAs, L"save:Save Deep As|HTML file(*.htm)|*.htm|"},
        {"Save Source As", &CQZ_VEditor_S_Document::SaveSourceAs, L"save:Save Source As|" + std::wstring(kHTMLFirst)},
        {"Upload to an address", &CQZ_VEditor_S_Document::UploadToAddress, L"address:Upload"},
        {"Upload through the browser", &CQZ_VEditor_S_Document::UploadThroughBrowser, L"browser:Upload|save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mAnswer.mRuns.clear();
        EXPECT_FALSE((mEditor.*c.command)());
        EXPECT_EQ(Joined(mAnswer.mRuns), c.runs);
        EXPECT_TRUE(mEditor.GetDocument()->IsModified());
        EXPECT_EQ(QZ_ReadWholeFile(page), "<html><body><p>x</p></body></html>");
    }
}

TEST_F(SaveCommands, SaveCopyAsWritesByTheChosenExtensionAndLeavesTheEditorAlone)
{
    const std::wstring page = Write(L"page.htm", "<html><head><style>P { color: red }</style></head>"
                                                 "<body><p>Copied text</p></body></html>");
    Open(page);
    mEditor.GetDocument()->SetModified(true);
    const std::wstring url = QZ_TestText(mEditor.GetURL().GetText());
    struct Case
    {
        const wchar_t* name;
        bool saved;
        const char* begins; // the written file's first bytes, or null for no file
        const wchar_t* text;
    } cases[] = {
        {L"copy.htm", true, "<!doctype", L""},
        {L"copy.htt", true, "<!doctype", L""},
        {L"copy.c", true, "", L""},
        {L"copy.CPP", true, "", L""},
        {L"copy.css", true, "", L""},
        {L"copy.csst", true, "", L""},
        {L"copy.doc", true, "{\\rtf", L""},
        {L"copy.WP", false, nullptr, L"error:There is no support for \".WP files yet.\n"},
        {L"copy.txt", false, nullptr, L"error:Not yet implemented!"},
        {L"copy", false, nullptr, L"error:Not yet implemented!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        mAnswer.mChoice = Path(c.name);
        EXPECT_EQ(mEditor.SaveCopyAs(), c.saved);
        const std::string written = QZ_ReadWholeFile(Path(c.name));
        if (c.begins) {
            EXPECT_EQ(written.substr(0, std::string(c.begins).size()), c.begins) << written;
            EXPECT_FALSE(written.empty());
        } else {
            EXPECT_FALSE(QZ_TestExists(Path(c.name)));
        }
        EXPECT_TRUE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), c.text));
        EXPECT_EQ(QZ_TestText(mEditor.GetURL().GetText()), url) << "a copy leaves the editor alone";
        EXPECT_TRUE(mEditor.GetDocument()->IsModified());
    }
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"copy.c")).substr(0, 7), "printf(") << "C source";
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"copy.CPP")).substr(0, 7), "printf(") << "C++ source";
    const std::string sheet = QZ_ReadWholeFile(Path(L"copy.css"));
    EXPECT_TRUE(QZ_TestContains(sheet, "color")) << sheet;
    EXPECT_TRUE(QZ_TestContains(sheet, "\r\n/*stylesheet sample-html\r\n")) << "the page as the sheet's sample: " << sheet;
    EXPECT_TRUE(QZ_TestContains(sheet, "Copied text")) << sheet;
    EXPECT_EQ(sheet.substr(sheet.size() - 6), "*/\r\n\r\n") << sheet;
}

TEST_F(SaveCommands, SaveToWithoutSomeStylesDropsTheListedPropertiesOrElsePosition)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p style=\"position: relative; color: red\">x</p>"
                                                 "</body></html>");
    Open(page);
    struct Case
    {
        const char* name;
        const wchar_t* setting; // null: absent
        bool position;
        bool color;
    } cases[] = {
        {"absent", nullptr, false, true},
        {"empty", L"", false, true},
        {"set", L"color", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            QZ_GetSettingsStore().SetValue(kQZ_KeySaveToWithoutStylesProperties, c.setting);
        else
            QZ_GetSettingsStore().RemoveAll(); // the first case: no setting at all
        mAnswer.mChoice = Path(L"out.htm");
        ASSERT_TRUE(mEditor.SaveToWithoutSomeStyles());
        const std::string written = QZ_ReadWholeFile(Path(L"out.htm"));
        EXPECT_EQ(QZ_TestContains(written, "position"), c.position) << written;
        EXPECT_EQ(QZ_TestContains(written, "color"), c.color) << written;
    }
}

TEST_F(SaveCommands, ASaveTitlesAnUntitledPageAfterItsFileButNeverAfterIndex)
{
    QZ_GetSettingsStore().SetValue(kQZ_KeyAutoGenerateTitleWhenSaving, L"TRUE");
    struct Case
    {
        const char* name;
        const wchar_t* title;
        const wchar_t* file;
        const wchar_t* expected;
    } cases[] = {
        {"untitled as report", L"", L"report.htm", L"report"},
        {"blanks only as report", L"   ", L"report.htm", L"report"},
        {"untitled as index", L"", L"index.htm", L""},
        {"titled after its old file", L"page", L"renamed.htm", L"renamed"},
        {"a title of its own", L"My page", L"other.htm", L"My page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring page = Write(L"page.htm", "<html><body><p>x</p></body></html>");
        Open(page);
        mEditor.GetDocument()->SetTitle(c.title);
        ASSERT_TRUE(SaveAt(Path(c.file)));
        EXPECT_EQ(QZ_TestText(mEditor.GetDocument()->GetTitle()), c.expected);
    }
}

TEST_F(SaveCommands, TheGeneratorMetaElementsAreWrittenAnewWithIgnoredWordsOnlyWhenThereAreAny)
{
    EXPECT_EQ(CQZ_VEditor_S_Document::GetGeneratorMetaCount(), 9);
    CQZ_HTMLDocumentHead& head = *mEditor.GetDocument()->GetHead();
    head.GetOrAddMeta(L"generator")->SetAttributeText(L"content", L"Another program");
    head.GetOrAddMeta(L"ignored-words")->SetAttributeText(L"content", L"stale");
    mEditor.SetPageCount(3);
    mEditor.SetLayoutSize(CQZ_Point(612.9f, 792.5f));
    mEditor.WriteGeneratorMeta();
    const struct
    {
        const wchar_t* name;
        const wchar_t* content;
    } expected[] = {
        {L"generator", CQZ_VApplication::GetProductName()},
        {L"generator-major-version", L"1.0"},
        {L"generator-minor-version", L"005"},
        {L"filetype", L"drune"},
        {L"filetype-version", L"1"},
        {L"page-count", L"3"},
        {L"layout-height", L"792"},
        {L"layout-width", L"612"},
    };
    const auto& metas = head.GetMetas();
    ASSERT_EQ(metas.GetSize(), 8) << "no ignored words without a spelling service that ignores some";
    for (int32_t i = 0; i < metas.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QZ_TestText(metas.GetAt(i)->GetAttributeText(L"name")), expected[i].name);
        EXPECT_EQ(QZ_TestText(metas.GetAt(i)->GetAttributeText(L"content")), expected[i].content);
    }
    mEditor.GetSpellChecker()->GetIgnoreList().Add(L"Tessel");
    mEditor.GetSpellChecker()->GetIgnoreList().Add(L"drune");
    mEditor.WriteGeneratorMeta();
    ASSERT_EQ(metas.GetSize(), 9);
    EXPECT_EQ(QZ_TestText(metas.GetAt(8)->GetAttributeText(L"name")), L"ignored-words");
    EXPECT_EQ(QZ_TestText(metas.GetAt(8)->GetAttributeText(L"content")), L"Tessel drune");
}

TEST_F(SaveCommands, TheClosePromptGoesOnOnlyAfterASaveOrANo)
{
    const std::wstring page = Write(L"page.htm", "<html><head><title>Page</title></head><body><p>x</p></body></html>");
    struct Case
    {
        const char* name;
        bool modified;
        bool ask;
        int answer;
        bool saveFails;
        bool goesOn;
        bool asked;
        bool saved;
    } cases[] = {
        {"unmodified", false, true, IDYES, false, true, false, false},
        {"not to be asked", true, false, IDYES, false, true, false, false},
        {"Yes and saved", true, true, IDYES, false, true, true, true},
        {"Yes and the save fails", true, true, IDYES, true, false, true, false},
        {"No", true, true, IDNO, false, true, true, false},
        {"Cancel", true, true, IDCANCEL, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_WriteWholeFile(page, "<html><head><title>Page</title></head><body><p>x</p></body></html>");
        Open(page);
        mEditor.SetTitleMarks(0);
        mEditor.GetDocument()->SetModified(c.modified);
        mEditor.SetAskToSave(c.ask);
        if (c.saveFails)
            CQZ_URLSaver::SetTemporaryWriterForTests(QZ_TestFailingWriter);
        CAnsweredBoxes boxes;
        CAnsweredBoxes::sAnswer = c.answer;
        EXPECT_EQ(mEditor.AskToSaveChanges(true), c.goesOn);
        CQZ_URLSaver::SetTemporaryWriterForTests(nullptr);
        ASSERT_EQ(CAnsweredBoxes::sBoxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(CAnsweredBoxes::sBoxes[0], L"Document is modified.                  |Save changes to 'Page'?|" +
                                                     std::to_wstring(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        EXPECT_EQ(mEditor.GetDocument()->IsModified(), c.modified && !c.saved);
        EXPECT_EQ(QZ_TestContains(QZ_ReadWholeFile(page), "generator"), c.saved);
        EXPECT_EQ((mEditor.GetTitleMarks() & CQZ_VEditor::kTitleModified) != 0, c.modified)
            << "the modified mark is noted when the prompt first sees it";
        mEditor.SetAskToSave(true);
    }
}

TEST_F(SaveCommands, AnEmbeddedFrameDocumentIsAskedWhenClosingAndSavedWithoutAskingOtherwise)
{
    const std::wstring page = Write(L"frame.htm", "<html><head><title>Frame</title></head><body><p>x</p></body></html>");
    struct Case
    {
        const char* name;
        bool closing;
        int answer;
        bool goesOn;
        bool asked;
        bool saved;
    } cases[] = {
        {"closing, Yes", true, IDYES, true, true, true},
        {"closing, No", true, IDNO, true, true, false},
        {"closing, Cancel", true, IDCANCEL, false, true, false},
        {"saving with its parent", false, IDCANCEL, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_WriteWholeFile(page, "<html><head><title>Frame</title></head><body><p>x</p></body></html>");
        Open(page);
        EXPECT_TRUE(mEditor.AskToSaveEmbedded(c.closing)) << "an unmodified document needs nothing";
        mEditor.GetDocument()->SetModified(true);
        CAnsweredBoxes boxes;
        CAnsweredBoxes::sAnswer = c.answer;
        EXPECT_EQ(mEditor.AskToSaveEmbedded(c.closing), c.goesOn);
        ASSERT_EQ(CAnsweredBoxes::sBoxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(CAnsweredBoxes::sBoxes[0], L"Embedded frame document is modified.|Save changes to \n'Frame'?|" +
                                                     std::to_wstring(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        EXPECT_EQ(QZ_TestContains(QZ_ReadWholeFile(page), "generator"), c.saved);
    }
}

// The source written to another file keeps that file's old text even with backups off, and the editor moves there;
// its own file is then written without a backup, and a target that cannot be written moves nothing.
TEST_F(SaveCommands, SavedSourceKeepsABackupOfAnotherFileAndMovesTheEditorThere)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>Page</p></body></html>");
    const std::wstring other = Write(L"other.htm", "old text");
    CreateDirectoryW(Path(L"folder.htm").c_str(), nullptr);
    Open(page);
    QZ_GetSettingsStore().SetValue(kQZ_KeyKeepBackupFiles, L"FALSE");
    auto* source = new CQZ_Stream;
    CQZ_Stream::TakeReference(source);
    source->OpenMemory();
    source->SetEightBitInput(true);
    source->SetEightBitOutput(true);
    source->WriteBytes("new text", 8);
    source->Rewind();

    EXPECT_TRUE(mEditor.SaveSourceTo(FileURL(other), *source));
    EXPECT_EQ(QZ_ReadWholeFile(other), "new text");
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"other~.htm")), "old text") << "another file's text is kept";
    EXPECT_TRUE(mEditor.GetURL().IsSameLocation(FileURL(other)));

    QZ_WriteWholeFile(Path(L"other~.htm"), "first backup");
    EXPECT_TRUE(mEditor.SaveSourceTo(FileURL(other), *source));
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"other~.htm")), "first backup") << "the editor's own file keeps no backup";

    EXPECT_FALSE(mEditor.SaveSourceTo(FileURL(Path(L"folder.htm")), *source));
    EXPECT_TRUE(mEditor.GetURL().IsSameLocation(FileURL(other))) << "a failed save moves nothing";
    CQZ_Stream::DropReference(source);
}

// With the merge bit the saved sheet has one body rule, holding what every BODY rule said and, over it, the BODY
// tag's own style; without it the sheet is written as it stands, and the document's sheet is never changed.
TEST_F(SaveCommands, ASavedStyleSheetTakesTheBodyTagsStyleIntoItsBodyRuleOnlyWhenMerging)
{
    const std::wstring page = Write(L"page.htm", "<html><head><style>BODY { color: red; margin-left: 1em }\n"
                                                 "P { color: green }\nbody { font-size: 12pt }</style></head>"
                                                 "<body style=\"color: blue\" bgcolor=\"#ffff00\"><p>x</p>"
                                                 "</body></html>");
    Open(page);
    struct Case
    {
        const wchar_t* name;
        bool merge;
        const char* text;
    } cases[] = {
        {L"merged.css", true,
         "/*==================================================================*/\r\n\r\n"
         "P {\r\n\tcolor: green;\r\n}\r\n\r\n"
         "body {\r\n\tmargin-left: 1em;\r\n\tfont-size: 12pt;\r\n"
         "\tbackground-color: #ffff00;\r\n\tcolor: blue;\r\n}\r\n\r\n"
         "\r\n/*==================================================================*/\r\n"},
        {L"plain.css", false,
         "/*==================================================================*/\r\n\r\n"
         "BODY {\r\n\tcolor: red;\r\n\tmargin-left: 1em;\r\n}\r\n\r\n"
         "P {\r\n\tcolor: green;\r\n}\r\n\r\n"
         "body {\r\n\tfont-size: 12pt;\r\n}\r\n\r\n"
         "\r\n/*==================================================================*/\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        CQZ_SaveOptions options =
            CQZ_VEditor_S_Document::MakeSaveOptions(FileURL(Path(c.name)), CQZ_SaveOptions::kOperationSaveCopy,
                                                    CQZ_SaveOptions::kFormatHTML);
        options.mMergeBodyRules = c.merge;
        options.mSamplesWithStyleSheets = false;
        EXPECT_TRUE(mEditor.SaveStyleSheet(options));
        EXPECT_EQ(QZ_ReadWholeFile(Path(c.name)), c.text);
    }
}

// The save's target, and whether another thread found its named lock held, for each file written (the target, or
// the temporary file that replaces it).
std::wstring sLockedTarget;
std::vector<bool> sHeldDuringWrites;

bool LockObservingWriter(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    bool held = false;
    std::thread([&] {
        CQZ_VThreadNamedLock other(sLockedTarget.c_str());
        held = other.IsLocked();
    }).join();
    sHeldDuringWrites.push_back(held);
    return CQZ_VApplication::WriteNewFile(stream, file, nameTaken, error);
}

// The save-stream event writes its stream under the target's named lock and keeps the old text as a backup only when
// the setting says so; without a stream, or at a target it cannot write, it answers false and the file stays.
TEST_F(SaveCommands, ASavedStreamIsWrittenUnderTheTargetsLockWithABackupOnlyWhenSet)
{
    const std::wstring file = Write(L"data.txt", "old text");
    CreateDirectoryW(Path(L"folder.txt").c_str(), nullptr);
    sHeldDuringWrites.clear();
    CQZ_URLSaver::SetTemporaryWriterForTests(LockObservingWriter);
    auto save = [&](const std::wstring& path, const char* text) {
        CQZ_VEvent_S_SaveStream event(FileURL(path));
        sLockedTarget = QZ_TestText(event.GetURL().GetText());
        event.SetFlag(CQZ_VEvent::kDeleteAfterUse, false);
        event.SetFlag(CQZ_VEvent::kRunInOwnThread, false);
        if (text) {
            auto* stream = new CQZ_Stream;
            stream->OpenMemory();
            stream->SetEightBitInput(true);
            stream->SetEightBitOutput(true);
            stream->WriteBytes(text, static_cast<int32_t>(std::string(text).size()));
            event.SetStream(stream, true);
        }
        event.WillQueue();
        mEditor.GetThread().DispatchEvent(&event);
        return event.GetResult();
    };

    QZ_GetSettingsStore().SetValue(kQZ_KeyKeepBackupFiles, L"FALSE");
    EXPECT_TRUE(save(file, "first"));
    EXPECT_EQ(QZ_ReadWholeFile(file), "first");
    EXPECT_FALSE(QZ_TestExists(Path(L"data~.txt"))) << "no backup with backups off";
    EXPECT_EQ(sHeldDuringWrites, (std::vector<bool>{true, true})) << "the file is written under its lock";
    EXPECT_FALSE(CQZ_VThreadNamedLock::IsRegistered(sLockedTarget.c_str())) << "and the lock is given back";

    QZ_GetSettingsStore().SetValue(kQZ_KeyKeepBackupFiles, L"TRUE");
    EXPECT_TRUE(save(file, "second"));
    EXPECT_EQ(QZ_ReadWholeFile(file), "second");
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"data~.txt")), "first");

    EXPECT_FALSE(save(file, nullptr)) << "no stream";
    EXPECT_FALSE(save(Path(L"folder.txt"), "third")) << "a folder stands where the file goes";
    EXPECT_EQ(QZ_ReadWholeFile(file), "second");
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"data~.txt")), "first");
}

TEST_F(SaveCommands, SendToAModifiedDocumentWhoseSaveFailsHandsNothingToTheShell)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>x</p></body></html>");
    Open(page);
    mEditor.GetDocument()->SetModified(true);
    CQZ_TestShellRecorder shell;
    CQZ_URLSaver::SetTemporaryWriterForTests(QZ_TestFailingWriter);
    EXPECT_FALSE(mEditor.SendTo(10590));
    EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty());
    CQZ_URLSaver::SetTemporaryWriterForTests(nullptr);
    EXPECT_FALSE(mEditor.SendTo(10591)) << "no program of that command";
    EXPECT_TRUE(mEditor.SendTo(10590));
    EXPECT_FALSE(mEditor.GetDocument()->IsModified());
    EXPECT_EQ(CQZ_TestShellRecorder::sCalls.size(), 1u);
}
