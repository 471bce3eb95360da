// Tests of the opening commands, the logins they settle and the shell gate that what they cannot open goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_DPanel_S_DownloadFTPFile.h"
#include "QZ_DPanel_S_DownloadFile.h"
#include "QZ_DPanel_S_FileChooser.h"
#include "QZ_DPanel_S_Login.h"
#include "QZ_DPanel_S_OpenAddress.h"
#include "QZ_LoginInformation.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_SendToApplication.h"
#include "QZ_VCommandRecord.h"
#include "TestExport.h"
#include "TestSaveFixture.h"
#include "TestShimRecorders.h"

namespace {

// Records every run as "kind:title|start" and answers with the choice set, or cancels when it is empty.
class COpeningAnswer : public CQZ_DPanelTestAnswer
{
public:
    // The run is recorded before the choice is made, so a cancelled chooser leaves its entry too.
    // The preset is logged as a file path, which shows the folder the chooser starts in.
    int32_t AnswerOpen(CQZ_DPanel_S_FileChooser& chooser) override
    {
        mRuns.push_back(L"open:" + QZ_TestText(chooser.moTitle) + L"|" + QZ_TestText(chooser.moFilter) + L"|" +
                        QZ_TestText(chooser.moURL.GetFilePath()));
        chooser.mReadOnly = mReadOnly ? 1 : 0;
        // The choice is read as a file path here, while the download dialogs below read it as URL
        // text.
        return Choose(chooser.moURL, true);
    }
    int32_t Answer(CQZ_DPanel_S_OpenAddress& dialog) override
    {
        mRuns.push_back(L"address:" + QZ_TestText(dialog.moAddress));
        // This dialog hands back plain text instead of a URL and so can't use Choose, but the
        // results mean the same: 1 for OK, 0 for cancel.
        if (mChoice.empty())
            return 0;
        dialog.moAddress = mChoice.c_str();
        return 1;
    }
    int32_t Answer(CQZ_DPanel_S_DownloadFile& dialog) override
    {
        mRuns.push_back(L"location:" + QZ_TestText(dialog.moTitle) + L"|" + QZ_TestText(dialog.moURL.GetText()));
        return Choose(dialog.moURL, false);
    }
    int32_t Answer(CQZ_DPanel_S_DownloadFTPFile& browser) override
    {
        mRuns.push_back(L"browser:" + QZ_TestText(browser.moTitle) + (browser.mSaveMode ? L"|save|" : L"|open|") +
                        QZ_TestText(browser.moURL.GetText()));
        return Choose(browser.moURL, false);
    }
    int32_t Answer(CQZ_DPanel_S_Login& dialog) override
    {
        mRuns.push_back(L"login:" + QZ_TestText(dialog.mUser) + L"|" + QZ_TestText(dialog.mPassword));
        // On cancel the fields stay as the editor preset them. On OK the user name is left alone,
        // so an expected "ftp|typed" shows a name from the editor and a password from the dialog.
        if (!mLoginOK)
            return 0;
        dialog.mPassword = L"typed";
        dialog.mSavePassword = mSavePassword;
        return 1;
    }

    std::wstring mChoice; // a path or URL text; empty cancels
    bool mReadOnly = false;
    bool mLoginOK = true;
    bool mSavePassword = false;
    std::vector<std::wstring> mRuns;

private:
    // Cancelling returns 0 and leaves url as it was, so a caller that went on regardless would be
    // seen opening the preset.
    int32_t Choose(CQZ_URL& url, bool path)
    {
        if (mChoice.empty())
            return 0;
        url = CQZ_URL(mChoice.c_str(), path);
        return 1;
    }
};

// An editor whose loads are recorded as "URL|flags" instead of being fetched.
class CRecordingEditor : public CQZ_VEditor_S_Document
{
public:
    using CQZ_VEditor_S_Document::CQZ_VEditor_S_Document;
    void OpenLocation(const CQZ_Bookmark& request, bool ask) override
    {
        mLoads.push_back(QZ_TestText(request.GetURL().GetText()) + L"|" + std::to_wstring(request.GetFlags()) +
                         (ask ? L"|ask" : L""));
    }
    std::vector<std::wstring> mLoads;
};

// The saved logins of the scratch prefix, emptied before and after a test.
void EmptyLoginStore()
{
    // A fresh store without values is saved over the key, which clears the logins kept there.
    CQZ_SettingsStore store;
    store.SetKeyPath(kQZ_ProductName, kQZ_MakerName, L"Login Information");
    store.Save();
    // The shared login object has to read again, or it would go on holding the logins of an
    // earlier test.
    QZ_GetLoginInformation().Read();
}

// Works with two editors: mEditor comes from the base fixture and really loads, while mOpener just
// records what it is asked to load. mAnswer replies to the dialogs of both.
class OpeningCommands : public CQZ_TestSaveFixture
{
public:
    void SetUp() override
    {
        CQZ_TestSaveFixture::SetUp();
        CQZ_DPanelTestAnswer::Install(&mAnswer);
        EmptyLoginStore();
        // The commands take their start folder and preset addresses from these settings, so values
        // left by an earlier test would change the expected dialog texts.
        for (const wchar_t* key : {kQZ_KeyDefaultDocumentFolder, kQZ_KeyLastURL, kQZ_KeyHomeAddress})
            QZ_GetSettingsStore().RemoveValue(key);
        mOpener.CreateDocument();
    }
    void TearDown() override
    {
        EmptyLoginStore();
        CQZ_TestSaveFixture::TearDown();
    }

    // Sets the current address of both editors without loading anything; their documents stay as
    // they are.
    void Locate(const CQZ_URL& url)
    {
        mEditor.GetLocation() = CQZ_Bookmark(url);
        mOpener.GetLocation() = CQZ_Bookmark(url);
    }
    // Hands out the loads recorded since the last call and clears them, so a check sees just the
    // steps since the previous one.
    std::wstring TakeLoads()
    {
        const std::wstring loads = QZ_TestJoined(mOpener.mLoads);
        mOpener.mLoads.clear();
        return loads;
    }

    COpeningAnswer mAnswer;
    CRecordingEditor mOpener{&mDelegate};
};

} // namespace

TEST_F(OpeningCommands, OpenShowsItsChooserInTheLastFolderAndOpensTheChoiceAsIsOrWithoutSaveQuestion)
{
    const std::wstring page = Write(L"docs\\page.htm", "<p>x</p>");
    const std::wstring folder = Path(L"docs\\");
    const std::wstring url = QZ_TestText(FileURL(page).GetText());
    // The text ends in two bars: the first closes the filter list, the second is the one
    // AnswerOpen writes before the folder.
    const std::wstring chooser = L"open:Open|HTML (*.htm, *.html)|*.htm;*.html;|Style Sheet (*.css)|*.css;|All "
                                 L"files(*.*)|*.*||";
    // The setting has no trailing backslash; the chooser is expected to get the folder with one.
    QZ_SetStringSetting(kQZ_KeyDefaultDocumentFolder, Path(L"start").c_str());
    mAnswer.mChoice = page;
    mOpener.OpenFile();
    EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), chooser + Path(L"start\\"));
    EXPECT_EQ(TakeLoads(), url + L"|0");
    // The folder of the chosen file becomes the default, so the next chooser starts in docs
    // instead of start.
    EXPECT_EQ(std::wstring(QZ_GetStringSetting(kQZ_KeyDefaultDocumentFolder)), folder);

    mAnswer.mRuns.clear();
    mAnswer.mReadOnly = true;
    mOpener.OpenFile();
    EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), chooser + folder);
    EXPECT_EQ(TakeLoads(), url + L"|8") << "the read-only box: no save question";

    // A folder different from that of the last choice, so that an unwanted write of the setting
    // would show.
    QZ_SetStringSetting(kQZ_KeyDefaultDocumentFolder, L"C:\\elsewhere\\");
    mAnswer.mChoice.clear();
    mOpener.OpenFile();
    EXPECT_EQ(TakeLoads(), L"");
    EXPECT_EQ(std::wstring(QZ_GetStringSetting(kQZ_KeyDefaultDocumentFolder)), L"C:\\elsewhere\\")
        << "a cancelled chooser changes nothing";
}

TEST_F(OpeningCommands, OpeningTheFileShownOnlyRaisesTheWindowWhileATemplateOrARevisitLoadsAgain)
{
    const std::wstring page = Write(L"page.htm", "<p>x</p>");
    const std::wstring tmpl = Write(L"new.htt", "<p>t</p>");
    // A request for the address already shown loads nothing unless the flag demands it. The .htt
    // template is the exception and is loaded even when it is the one shown.
    struct Case
    {
        const char* name;
        std::wstring shown;
        std::wstring opened;
        uint8_t flags;
        bool loads;
    } cases[] = {
        {"the file shown", page, page, 0, false},
        {"the file shown, revisited", page, page, kQZ_OpenRevisitReloads, true},
        {"the template shown", tmpl, tmpl, 0, true},
        {"another file", tmpl, page, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the address is enough to make a file count as shown; it doesn't have to be
        // loaded first.
        Locate(FileURL(c.shown));
        // A load installs a new document object, so a changed pointer tells that one took place.
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        CQZ_Bookmark location(FileURL(c.opened));
        location.SetFlags(c.flags);
        mEditor.OpenLocation(location, false);
        if (c.loads)
            EXPECT_TRUE(RunUntilInstalled(old));
        else
            EXPECT_EQ(mEditor.GetDocument(), old);
    }
}

TEST_F(OpeningCommands, OpenURLTakesTheTypedTextOrAsksForOneAndKeepsNoPassword)
{
    // The lists of the recorders are static. sBoxes is cleared for each case, while sCalls
    // collects over the whole loop and is checked once at its end.
    CQZ_TestShellRecorder shell;
    CQZ_TestMessageBoxRecorder boxes;
    // Differs from every address used below, so no case turns into a reload of the editor's own
    // page.
    const CQZ_URL own(L"http://127.0.0.1:1/own.htm", false);
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* lastURL; // null: absent
        const wchar_t* home;
        const wchar_t* choice;  // what the user enters in the dialog, empty to cancel
        std::wstring runs;
        std::wstring loads;
        std::wstring boxes;
        const wchar_t* lastURLAfter;
    } cases[] = {
        {"a bare word with blanks is a web host", L"  word  ", nullptr, nullptr, L"", L"", L"http://word|64", L"",
         nullptr},
        {"a drive-letter path is a file", L"C:\\site\\a.htm", nullptr, nullptr, L"", L"",
         L"file://C:/site/a.htm|64", L"", nullptr},
        {"a loopback address", L"http://127.0.0.1:8/p.htm", nullptr, nullptr, L"", L"", L"http://127.0.0.1:8/p.htm|64",
         L"", nullptr},
        {"ftp without a host", L"ftp:///x", nullptr, nullptr, L"", L"", L"",
         L"Invalid Address|The address 'ftp:///x' does not contain a host.|16", nullptr},
        {"http without a host", L"http://", nullptr, nullptr, L"", L"", L"",
         L"Invalid Address|The address 'http://' does not contain a host.|16", nullptr},
        {"the alert shows no password", L"ftp://me:secret@/x", nullptr, nullptr, L"", L"", L"",
         L"Invalid Address|The address 'ftp://me@/x' does not contain a host.|16", nullptr},
        {"a mail address", L"mailto:a@b.example", nullptr, nullptr, L"", L"", L"mailto:a@b.example|64", L"", nullptr},
        {"an empty text asks, preset with the last address", L"", L"http://127.0.0.1:2/last.htm", L"http://home/",
         L"ftp://me:pw@127.0.0.1:3/f.htm", L"address:http://127.0.0.1:2/last.htm", L"ftp://127.0.0.1:3/f.htm|64", L"",
         L"ftp://me@127.0.0.1:3/f.htm"},
        {"an empty text with only Home", L"", nullptr, L"http://127.0.0.1:4/home.htm", L"",
         L"address:http://127.0.0.1:4/home.htm", L"", L"", nullptr},
        {"an empty text with neither", L" ", nullptr, nullptr, L"", L"address:http://www.example.com/", L"", L"",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Locate(own);
        // A null in the case means an absent setting, not an empty one, so the values of the case
        // before are removed first.
        QZ_GetSettingsStore().RemoveValue(kQZ_KeyLastURL);
        QZ_GetSettingsStore().RemoveValue(kQZ_KeyHomeAddress);
        if (c.lastURL)
            QZ_SetStringSetting(kQZ_KeyLastURL, c.lastURL);
        if (c.home)
            QZ_SetStringSetting(kQZ_KeyHomeAddress, c.home);
        mAnswer.mChoice = c.choice;
        mAnswer.mRuns.clear();
        CQZ_TestMessageBoxRecorder::sBoxes.clear();
        mOpener.OpenAddress(c.text);
        EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), c.runs);
        EXPECT_EQ(TakeLoads(), c.loads);
        EXPECT_EQ(QZ_TestJoined(CQZ_TestMessageBoxRecorder::sBoxes), c.boxes);
        const wchar_t* last = QZ_GetStringSetting(kQZ_KeyLastURL);
        // A wstring can't be built from a null pointer, so "(none)" stands for an absent setting
        // on both sides.
        EXPECT_EQ(std::wstring(last ? last : L"(none)"),
                  std::wstring(c.lastURLAfter ? c.lastURLAfter : (c.lastURL ? c.lastURL : L"(none)")));
    }
    EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty());
}

TEST_F(OpeningCommands, OpenURLWithTheEditorsOwnAddressReloadsIt)
{
    const std::wstring page = Write(L"own.htm", "<p>first</p>");
    Open(page);
    // The file changes on disk after it was opened, so the text in the document tells whether it
    // was read again.
    QZ_WriteWholeFile(page, "<p>second</p>");
    const CQZ_HTMLDocument* old = mEditor.GetDocument();
    // OpenLocation without flags loads nothing for the file already shown, as tested above. The
    // same file given as an address is loaded again.
    mEditor.OpenAddress(page.c_str());
    ASSERT_TRUE(RunUntilInstalled(old));
    CQZ_TestExportContext context;
    mEditor.GetDocument()->ExportBody(context);
    EXPECT_TRUE(QZ_TestContains(QZ_TestText(context.GetText()), L"second")) << QZ_TestText(context.GetText());
}

TEST_F(OpeningCommands, OpenLocationAndDownloadRunTheirDialogsAndOpenTheChoice)
{
    // This address appears as the preset of the location dialog; the different choice shows that
    // the load follows the dialog.
    Locate(CQZ_URL(L"ftp://127.0.0.1:5/here.htm", false));
    mAnswer.mChoice = L"ftp://127.0.0.1:5/there.htm";
    mOpener.OpenDownloadLocation();
    EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), L"location:Download|ftp://127.0.0.1:5/here.htm");
    EXPECT_EQ(TakeLoads(), L"ftp://127.0.0.1:5/there.htm|64");

    mAnswer.mRuns.clear();
    mAnswer.mChoice = L"http://127.0.0.1:5/there.htm";
    // The browser dialog doesn't start from the current address but with an empty URL, hence the
    // bar at the end of the run. Its load has flags 0, where the location dialog gave 64.
    mOpener.Download();
    EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), L"browser:Download|open|");
    EXPECT_EQ(TakeLoads(), L"http://127.0.0.1:5/there.htm|0");

    CQZ_URL account(L"ftp://127.0.0.1:6/site/", false);
    account.GetLogin().mUserName = L"me";
    account.GetLogin().mPassword = L"saved";
    // SetUp emptied the store, so this is the single saved account and has index 0, which the
    // label of the command names below.
    QZ_GetLoginInformation().Set(account, account.GetLogin());
    mAnswer.mRuns.clear();
    mAnswer.mChoice = L"ftp://127.0.0.1:6/site/a.htm";
    CQZ_VCommandRecord pick;
    pick.mCommandID = QZ_MENU_DOWNLOAD_BASE;
    pick.mLabel = L"0";
    EXPECT_EQ(mOpener.DoCommand(pick), 1);
    EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), L"browser:Download|open|ftp://127.0.0.1:6/site/")
        << "the saved login needs no dialog";
    EXPECT_EQ(TakeLoads(), L"ftp://127.0.0.1:6/site/a.htm|0");

    mAnswer.mChoice.clear();
    mOpener.OpenDownloadLocation();
    mOpener.Download();
    // The command counts as handled even when its dialog is cancelled, so the result is still 1.
    EXPECT_EQ(mOpener.DoCommand(pick), 1);
    EXPECT_EQ(TakeLoads(), L"") << "cancelled dialogs open nothing";
}

TEST_F(OpeningCommands, EnsureLoginSettlesFTPLoginsFromTheURLTheStoreAnonymousOrTheDialog)
{
    CQZ_URL saved(L"ftp://saved.test/", false);
    saved.GetLogin().mUserName = L"keeper";
    saved.GetLogin().mPassword = L"kept";
    // Stored before the loop, so that a URL of this host which arrives without a login can be
    // given this one.
    QZ_GetLoginInformation().Set(saved, saved.GetLogin());
    // loginOK is false wherever no dialog is expected: one shown by mistake would be cancelled and
    // turn the answer to false as well. After a cancelled dialog the URL still holds the preset,
    // "ftp|anonymous".
    struct Case
    {
        const char* name;
        const wchar_t* url;
        const wchar_t* user;
        const wchar_t* password;
        bool loginOK;
        bool savePassword;
        bool answer;
        std::wstring runs;
        std::wstring login; // "user|password" after
    } cases[] = {
        {"a relative URL", L"page.htm", L"", L"", false, false, true, L"", L"|"},
        {"http", L"http://127.0.0.1:7/a.htm", L"", L"", false, false, true, L"", L"|"},
        {"ftp with user and password", L"ftp://given.test/a.htm", L"u", L"p", false, false, true, L"", L"u|p"},
        {"a saved login", L"ftp://saved.test/a.htm", L"", L"", false, false, true, L"", L"keeper|kept"},
        {"anonymous, confirmed", L"ftp://other.test/a.htm", L"", L"", true, false, true, L"login:ftp|anonymous",
         L"ftp|typed"},
        {"anonymous, cancelled", L"ftp://other.test/a.htm", L"", L"", false, false, false, L"login:ftp|anonymous",
         L"ftp|anonymous"},
        {"a user without password, saved", L"ftp://other.test/a.htm", L"me", L"", true, true, true, L"login:me|",
         L"me|typed"},
    };
    // The order of the cases counts. Three of them use other.test, and the one that saves its
    // login comes last; placed earlier, it would leave a login in the store for the anonymous
    // cases to find, and their dialog would not appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_URL url(c.url, false);
        url.GetLogin().mUserName = c.user;
        url.GetLogin().mPassword = c.password;
        mAnswer.mRuns.clear();
        mAnswer.mLoginOK = c.loginOK;
        mAnswer.mSavePassword = c.savePassword;
        EXPECT_EQ(mEditor.EnsureLogin(url), c.answer);
        EXPECT_EQ(QZ_TestJoined(mAnswer.mRuns), c.runs);
        EXPECT_EQ(QZ_TestText(url.GetLogin().mUserName) + L"|" + QZ_TestText(url.GetLogin().mPassword), c.login);
    }
    // Read into a fresh object, so the login must have reached the saved store and not just the
    // shared object in memory.
    CQZ_LoginInformation reread;
    reread.Read();
    CQZ_Login stored;
    ASSERT_TRUE(reread.Find(CQZ_URL(L"ftp://other.test/", false), stored)) << "the ticked box stores the login";
    EXPECT_EQ(QZ_TestText(stored.mUserName) + L"|" + QZ_TestText(stored.mPassword), L"me|typed");
}

TEST_F(OpeningCommands, TheShellGateOpensDocumentsAndAddressesAsksForProgramsAndRefusesDocumentsLocations)
{
    CQZ_TestShellRecorder shell;
    CQZ_TestMessageBoxRecorder boxes;
    // A box as the recorder keeps it: title, text and flags, with bars between them. MB_DEFBUTTON2
    // makes No the default button, so pressing Enter does not start the program.
    const std::wstring question = L"Open with another program?|'%s'\n\nis a program, a script or an address that "
                                  L"Tessel does not open itself.\nDo you want Windows to open it?|" +
                                  std::to_wstring(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    // Puts the target in place of the two characters of "%s".
    auto asked = [&question](const std::wstring& target) {
        std::wstring text = question;
        text.replace(text.find(L"%s"), 2, target);
        return text;
    };
    struct Case
    {
        const wchar_t* url;
        std::wstring message;
        std::wstring target; // what the shell is handed
        bool asks;
    } cases[] = {
        {L"http://127.0.0.1:1/files/a.zip", L"message:Can't download 'zip' files yet. Using the Shell...\n",
         L"http://127.0.0.1:1/files/a.zip", false},
        {L"https://127.0.0.1:1/", L"message:Cannot handle 'https' addresses yet. Using the shell...\n",
         L"https://127.0.0.1:1/", false},
        {L"mailto:a@b.example", L"message:Cannot handle 'mailto' addresses yet. Using the shell...\n",
         L"mailto:a@b.example", false},
        {L"news:comp.example", L"message:Cannot handle 'news' addresses yet. Using the shell...\n", L"news:comp.example",
         true},
        {L"javascript:alert(1)", L"message:Cannot handle 'javascript' addresses yet. Using the shell...\n",
         L"javascript:alert(1)", true},
        {L"file://C:/in/a.zip", L"message:Can't download 'zip' files yet. Using the Shell...\n", L"C:\\in\\a.zip",
         false},
        {L"file://C:/in/setup.exe", L"message:Can't download 'exe' files yet. Using the Shell...\n",
         L"C:\\in\\setup.exe", true},
        {L"file://C:/in/run.bat", L"message:Can't download 'bat' files yet. Using the Shell...\n", L"C:\\in\\run.bat",
         true},
        {L"file://C:/in/go.lnk", L"message:Can't download 'lnk' files yet. Using the Shell...\n", L"C:\\in\\go.lnk",
         true},
        {L"file://C:/in/x.JS", L"message:Can't download 'JS' files yet. Using the Shell...\n", L"C:\\in\\x.JS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestText(CQZ_String(c.url)));
        const CQZ_Bookmark location{CQZ_URL(c.url, false)};
        const std::wstring call = L"open|" + c.target + L"|(null)|C:\\|1";
        // Where nothing is asked the answer has no effect, and the shell is expected to be called
        // in both rounds.
        for (const int answer : {IDNO, IDYES}) {
            CQZ_TestMessageBoxRecorder::sAnswer = answer;
            CQZ_TestMessageBoxRecorder::sBoxes.clear();
            CQZ_TestShellRecorder::sCalls.clear();
            const CQZ_HTMLDocument* old = mEditor.GetDocument();
            mEditor.FetchAndOpen(location, EQZ_LocationOrigin::kUser);
            EXPECT_EQ(QZ_TestJoined(CQZ_TestMessageBoxRecorder::sBoxes), c.asks ? asked(c.target) : L"");
            const bool opens = !c.asks || answer == IDYES;
            EXPECT_EQ(QZ_TestJoined(CQZ_TestShellRecorder::sCalls), opens ? call : L"") << "answer " << answer;
            // The message is logged even when the user refuses; the status line follows just when
            // the shell is called.
            EXPECT_EQ(QZ_TestText(mDelegate.TakeLog()),
                      c.message + (opens ? L"status:Sending to '" + c.target + L"'...\n" : L""));
            EXPECT_EQ(mEditor.GetDocument(), old) << "nothing is loaded";
        }
        // The round with IDYES left entries in the static lists, and the checks below need them
        // empty.
        CQZ_TestMessageBoxRecorder::sBoxes.clear();
        CQZ_TestShellRecorder::sCalls.clear();
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        // The same location, now asked for by a document. Even the cases that reach the shell
        // without a question for a user end in an error page here.
        mEditor.FetchAndOpen(location, EQZ_LocationOrigin::kDocument);
        EXPECT_TRUE(RunUntilInstalled(old)) << "an error page is installed";
        EXPECT_TRUE(CQZ_TestMessageBoxRecorder::sBoxes.empty()) << "a document's location asks nothing";
        EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty()) << "and never reaches the shell";
        // The log is searched for the message instead of being compared whole, which leaves room
        // for what loading the error page adds to it.
        EXPECT_TRUE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), c.message));
    }
}

TEST_F(OpeningCommands, ADocumentsLocationThatTheEditorDoesNotOpenBecomesAnErrorPageInTheEditor)
{
    CQZ_TestShellRecorder shell;
    const CQZ_HTMLDocument* old = mEditor.GetDocument();
    // The origin alone makes the difference: with kUser the same address would bring up the
    // question about another program.
    mEditor.FetchAndOpen(CQZ_Bookmark(CQZ_URL(L"file://C:/in/setup.exe", false)), EQZ_LocationOrigin::kDocument);
    // Ends the test on failure, because the checks below read the document that should have been
    // installed.
    ASSERT_TRUE(RunUntilInstalled(old));
    EXPECT_TRUE(CQZ_TestShellRecorder::sCalls.empty());
    CQZ_TestExportContext context;
    mEditor.GetDocument()->ExportBody(context);
    const std::wstring page = QZ_TestText(context.GetText());
    // Two pieces of the text are looked for separately, so the wording or line break between them
    // is left open.
    EXPECT_TRUE(QZ_TestContains(page, L"Will not hand 'file://C:/in/setup.exe'") &&
                QZ_TestContains(page, L"to another program from a frame."))
        << page;
    // If the page took over the requested address for saving, a save would write the error text
    // over setup.exe.
    EXPECT_EQ(QZ_TestText(mEditor.GetSaveURL().GetText()), L"") << "an error page is saved nowhere";
}
