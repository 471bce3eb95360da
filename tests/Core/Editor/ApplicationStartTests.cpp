// Tests of start-up with command-line words, open requests and their reuse rule, new documents, help, and dropped files as requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "QP_EditControl.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

// The editors a test opened are closed at its end, with the quit message that posts.
class ApplicationStartWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mApplication = CQZ_VApplication::GetApplication();
        ASSERT_NE(nullptr, mApplication);
        // The tests count editors from zero and address them by index, so one left over would
        // shift every expectation.
        ASSERT_EQ(0, mApplication->GetEditorCount()) << "another test left editors behind";
        CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
        // Each editor gets its real frame, as in the program.
        QP_RegisterWindowClasses();
    }

    void TearDown() override
    {
        // Always takes the first editor, because the list shrinks as editors are destroyed. The
        // loop ends when GetEditorAt(0) returns null, so Destroy has to take the editor off the
        // application's list at once.
        while (CQZ_VEditor* editor = mApplication->GetEditorAt(0))
            editor->Destroy();
        // Runs after the loop, so that objects put aside for deletion while the editors closed are
        // gone before the next case or test.
        mApplication->DeletePendingObjects();
        MSG message;
        // The filter takes out a quit message and nothing else. Left in the queue, it would end
        // the next message loop that runs on this thread.
        PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // Each editor as "URL | title", its frame shown with that title.
    std::vector<std::wstring> Editors()
    {
        std::vector<std::wstring> editors;
        for (int32_t i = 0; i < mApplication->GetEditorCount(); ++i) {
            CQZ_VEditor* editor = mApplication->GetEditorAt(i);
            CQZ_String title;
            editor->GetTitle(title);
            editors.push_back(std::wstring(editor->GetURL().GetText().GetText()) + L" | " + title.GetText());
            // Listing the editors checks their frames as well, so each comparison of Editors()
            // covers the windows too.
            ExpectFrameTitled(editor->GetWindowHandle(), title.GetText());
        }
        return editors;
    }

    static void ExpectFrameTitled(HWND frame, const wchar_t* title)
    {
        // An editor may lack a window only when the tests run without a display; then there is no
        // title to check.
        if (!frame) {
            EXPECT_FALSE(CQZ_TestWindow::IsDisplayGiven()) << "an editor without its frame although a display is set";
            return;
        }
        wchar_t text[256] = {};
        GetWindowTextW(frame, text, 256);
        // Until its page is in, the frame says it is loading it.
        const std::wstring loading = std::wstring(L"Loading...[") + title + L"]";
        // Whether the page has already been read depends on timing, so either form is accepted.
        // For "Mixed Page" these are "Mixed Page" and "Loading...[Mixed Page]".
        EXPECT_TRUE(text == std::wstring(title) || text == loading) << QZ_TestNarrow(text);
        EXPECT_TRUE(IsWindowVisible(frame));
    }

    // As a member of the fixture it is constructed before SetUp and destroyed after TearDown, so
    // it spans everything a test does to the settings.
    CQZ_TestMainSettings mKept;
    CQZ_VApplication* mApplication = nullptr;
};

std::wstring FileURLText(const std::wstring& path)
{
    return CQZ_URL(path.c_str(), true).GetText().GetText();
}

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

} // namespace

TEST_F(ApplicationStartWindows, EachWordOpensItsOwnEditorAndNoWordsANewDocument)
{
    CQZ_TestTempFolder folder;
    CreateDirectoryW(folder.PathOf(L"Long Folder Name").c_str(), nullptr);
    const std::wstring page = folder.PathOf(L"Long Folder Name\\Mixed Page.htm");
    QZ_WriteWholeFile(page, "<P>x</P>");
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameW(page.c_str(), shortPath, MAX_PATH));
    // The expected line uses the stored long path, whichever way the word was typed, and the title
    // is the file name without its extension.
    const std::wstring pageLine = FileURLText(page) + L" | Mixed Page";
    // A new document carries the address of its template,
    // Templates/Documents/Standard/Document.htt below the application's folder, but is titled
    // Untitled.
    CQZ_URL standard = CQZ_VApplication::GetApplicationFolder();
    for (const wchar_t* name : {L"Templates", L"Documents", L"Standard"})
        standard.AppendFolder(name);
    standard.AppendSegmentWithExtension(L"Document", L"htt");
    const std::wstring untitled = std::wstring(standard.GetText().GetText()) + L" | Untitled";
    // Equal words are not merged: each gets an editor of its own, even for the same file. Words in
    // lower case or with short names must end up at the stored name; the drive letter is kept out
    // of the lowering because normalizing copies it as written. An empty word opens nothing, and
    // if no other word is left, a new document opens as if there had been no words.
    struct Case
    {
        const char* name;
        std::vector<std::wstring> words;
        std::vector<std::wstring> editors;
    } cases[] = {
        {"two equal words", {page, page}, {pageLine, pageLine}},
        {"an empty word", {L"", page}, {pageLine}},
        {"another case", {page.substr(0, 1) + Lower(page.substr(1))}, {pageLine}},
        {"short names", {shortPath}, {pageLine}},
        {"no words", {}, {untitled}},
        {"only an empty word", {L""}, {untitled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since Start empties the list it is given.
        CQZ_StringList words;
        for (const std::wstring& word : c.words)
            words.Add(word.c_str());
        mApplication->Start(words);
        EXPECT_EQ(0, words.GetSize()) << "the caller's list is emptied";
        EXPECT_EQ(c.editors, Editors());
        // Called by hand so that the next case starts without editors. The framework calls it once
        // more at the end of the test, when there is nothing left to close.
        TearDown();
    }
}

// The page given is queued before its frame is made, so that it is read while the frame comes up: the frame still
// shows it loading from its first title, and what the editor reports still reaches the frame's log.
TEST_F(ApplicationStartWindows, APageQueuedBeforeItsFrameIsShownLoadingAndLogsIntoTheFrame)
{
    if (!CQZ_TestWindow::IsDisplayGiven())
        GTEST_SKIP() << "needs a display";
    CQZ_TestTempFolder folder;
    const std::wstring page = folder.PathOf(L"Queued.htm");
    QZ_WriteWholeFile(page, "<P>x</P>");
    CQZ_StringList words;
    words.Add(page.c_str());
    mApplication->Start(words);
    ASSERT_EQ(1, mApplication->GetEditorCount());
    // The cast is not checked at run time; it relies on Start making editors of this class for
    // pages.
    auto* editor = static_cast<CQZ_VEditor_S_Document*>(mApplication->GetEditorAt(0));
    HWND frame = editor->GetWindowHandle();
    ASSERT_NE(nullptr, frame);
    wchar_t text[256] = {};
    // Read directly after Start, with no message handled in between. Pumping messages before this
    // point could finish the load and change the title.
    GetWindowTextW(frame, text, 256);
    EXPECT_EQ(std::wstring(L"Loading...[Queued]"), text) << "nothing was pumped yet: the page is still loading";

    editor->GetUIDelegate()->ShowMessage(L"Reported after the frame.\n");
    // The log control belongs to the frame's window manager, so finding the message there shows
    // that the editor's delegate was connected to the frame after the page had been queued.
    const CQP_EditControl* log = static_cast<CQP_WindowManager*>(editor->GetWindowManager())->GetLogControl();
    ASSERT_NE(nullptr, log);
    // The text may still be waiting to be written or may already be in the control, so either one
    // counts as arrived.
    EXPECT_TRUE(log->HasPendingLog() || GetWindowTextLengthW(log->GetWindow()) > 0) << "the message reached the log";
}

TEST_F(ApplicationStartWindows, ANewDocumentComesFromTheTemplateTheSettingNames)
{
    // "app:/" stands for the application's folder: the expected address below is built from that
    // folder and the same names.
    QZ_GetSettingsStore().SetValue(kQZ_KeyDefaultDocumentTemplate, L"app:/Templates/Documents/Letters/Letter.htt");
    mApplication->NewDocument();
    ASSERT_EQ(1, mApplication->GetEditorCount());
    CQZ_VEditor* editor = mApplication->GetEditorAt(0);
    CQZ_URL expected = CQZ_VApplication::GetApplicationFolder();
    expected.AppendFolder(L"Templates");
    expected.AppendFolder(L"Documents");
    expected.AppendFolder(L"Letters");
    expected.AppendSegmentWithExtension(L"Letter", L"htt");
    EXPECT_EQ(expected.GetText(), editor->GetURL().GetText());
    // The flag tells a document made from a template apart from the template opened for editing,
    // since both have the same address.
    EXPECT_TRUE(editor->GetLocation().GetFlags() & kQZ_OpenFromTemplate);
    CQZ_String title;
    editor->GetTitle(title);
    EXPECT_EQ(CQZ_String(L"Untitled"), title);
}

TEST_F(ApplicationStartWindows, HelpTwiceKeepsOneReadOnlyHelpEditor)
{
    // Called twice in a row: the second request must find the editor of the first, which can be
    // reused because both sides have the same help modes.
    mApplication->OpenHelp();
    mApplication->OpenHelp();
    ASSERT_EQ(1, mApplication->GetEditorCount());
    // Read-only and asking no save question are the modes of the "help modes on both sides" case
    // in the reuse test.
    auto* help = static_cast<CQZ_VEditor_S_Document*>(mApplication->GetEditorAt(0));
    EXPECT_TRUE(help->IsReadOnly());
    EXPECT_FALSE(help->AsksToSave());
    EXPECT_TRUE(help->IsBrowserMode());
    CQZ_String title;
    help->GetTitle(title);
    EXPECT_EQ(CQZ_String(L"Help"), title);
    CQZ_URL expected = CQZ_VApplication::GetApplicationFolder();
    expected.AppendFolder(L"Help");
    expected.AppendSegmentWithExtension(L"Help", L"htm");
    EXPECT_EQ(expected.GetText(), help->GetURL().GetText());

    mApplication->OpenTutorial();
    // The tutorial has another address, so it does not take over the help editor but gets one of
    // its own, placed after it in the list.
    ASSERT_EQ(2, mApplication->GetEditorCount());
    CQZ_URL tutorial = CQZ_VApplication::GetApplicationFolder();
    tutorial.AppendFolder(L"Tutorial");
    // Names the folder Tutorial.book inside Tutorial, so the page is
    // Tutorial/Tutorial.book/Tutorial.htm.
    tutorial.AppendFolderWithExtension(L"Tutorial", L"book");
    tutorial.AppendSegmentWithExtension(L"Tutorial", L"htm");
    EXPECT_EQ(tutorial.GetText(), mApplication->GetEditorAt(1)->GetURL().GetText());
}

TEST_F(ApplicationStartWindows, AnEditorIsReusedOnlyInTheModesTheRequestAsksFor)
{
    // The cases fix the rule: both sides must agree on read-only, in either direction; a request
    // without save question needs an editor that asks none; and kQZ_OpenInNewEditor prevents reuse
    // even when everything else fits.
    struct Case
    {
        const char* name;
        uint8_t requestFlags;
        bool editorAsks;
        bool editorReadOnly;
        bool reused;
    } cases[] = {
        {"plain request, plain editor", 0, true, false, true},
        {"read-only request, plain editor", kQZ_OpenReadOnly, true, false, false},
        {"plain request, read-only editor", 0, true, true, false},
        {"no question asked, editor asks", kQZ_OpenWithoutSaveQuestion, true, false, false},
        {"no question asked, editor asks none", kQZ_OpenWithoutSaveQuestion, false, false, true},
        {"help modes on both sides", kQZ_OpenWithoutSaveQuestion | kQZ_OpenReadOnly, false, true, true},
        {"always a new editor", kQZ_OpenInNewEditor, true, false, false},
    };
    const CQZ_URL url(L"file:///C:/site/page.htm", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Bookmark first(url);
        // The flag means that no question is asked, so it is set when editorAsks is false.
        first.SetFlags(static_cast<uint8_t>((c.editorAsks ? 0 : kQZ_OpenWithoutSaveQuestion) |
                                            (c.editorReadOnly ? kQZ_OpenReadOnly : 0)));
        mApplication->OpenDocument(first);
        ASSERT_EQ(1, mApplication->GetEditorCount());
        CQZ_VEditor* editor = mApplication->GetEditorAt(0);
        // Confirms that the first request really produced the editor the case describes; otherwise
        // the result on reuse would say nothing.
        ASSERT_EQ(c.editorAsks, editor->AsksToSave());
        ASSERT_EQ(c.editorReadOnly, editor->IsReadOnly());

        CQZ_Bookmark again(url);
        again.SetFlags(c.requestFlags);
        CQZ_DocumentTarget target;
        // The target name makes the reuse visible in the first editor: its location takes
        // "chapter-2" if it was reused and stays without a name if a second editor was opened.
        target.SetName(L"chapter-2");
        again.SetDocumentTarget(target);
        mApplication->OpenDocument(again);
        EXPECT_EQ(c.reused ? 1 : 2, mApplication->GetEditorCount());
        EXPECT_EQ(CQZ_String(c.reused ? L"chapter-2" : L""), editor->GetLocation().GetDocumentTarget().GetName());
        // Closes one or two editors, so that the next case again finds none at its first request.
        TearDown();
    }
}

TEST(ApplicationOpenRequests, DroppedFilesBecomeRequestsShortcutsTheirAddressAndBooksTheirIndexPage)
{
    CQZ_TestTempFolder folder;
    auto make = [&](const wchar_t* name) { CreateDirectoryW(folder.PathOf(name).c_str(), nullptr); };
    auto write = [&](const wchar_t* name, const char* text) { QZ_WriteWholeFile(folder.PathOf(name), text); };
    // The two .url files differ in one point: the second has the section but no URL line, and must
    // give a message instead of a request.
    write(L"link.url", "[InternetShortcut]\r\nURL=http://example.test/start.html\r\n");
    write(L"empty.url", "[InternetShortcut]\r\nIconIndex=0\r\n");
    make(L"plain");
    make(L"x.book");
    // x.book holds both x.htm and x.htt to show which is preferred; t.book has only the .htt.
    write(L"x.book\\x.htm", "x");
    write(L"x.book\\x.htt", "x");
    make(L"t.book");
    write(L"t.book\\t.htt", "x");
    make(L"p.book");
    write(L"p.book\\notes.txt", "x");
    write(L"p.book\\page.html", "x");
    make(L"n.book");
    write(L"n.book\\notes.txt", "x");
    // A book opens at the page that bears its own name, .htm before .htt. Without one, as in
    // p.book, another page in it is taken, here page.html and not notes.txt. A book without any
    // page, like n.book, is requested as a folder, just like the folder plain.
    struct Case
    {
        const wchar_t* name;
        bool produces;
        std::wstring url;
        bool folderFlag;
        std::wstring message;
    } cases[] = {
        {L"link.url", true, L"http://example.test/start.html", false, L""},
        {L"plain", true, FileURLText(folder.PathOf(L"plain")), true, L""},
        {L"x.book", true, FileURLText(folder.PathOf(L"x.book\\x.htm")), false, L""},
        {L"t.book", true, FileURLText(folder.PathOf(L"t.book\\t.htt")), false, L""},
        {L"p.book", true, FileURLText(folder.PathOf(L"p.book\\page.html")), false, L""},
        {L"n.book", true, FileURLText(folder.PathOf(L"n.book")), true, L""},
        {L"empty.url", false, L"", false, L"message:Invalid url file '" + folder.PathOf(L"empty.url") + L"'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so its log can hold only the messages of that case.
        CQZ_RecordingDelegate delegate;
        CQZ_VThread thread;
        CQZ_DocumentContext context(&thread, &delegate);
        TQZ_ObjectArray<CQZ_URL> urls(true);
        // The path is given without a closing slash even for folders, and the expected address has
        // none either; only the request's folder flag tells them apart.
        urls.Add(new CQZ_URL(folder.PathOf(c.name).c_str(), true));
        TQZ_ObjectArray<CQZ_Bookmark> requests(true);
        CQZ_VApplication::GetApplication()->MakeOpenRequests(urls, requests, context);
        // An ASSERT, because the checks below read the first request, which must exist.
        ASSERT_EQ(c.produces ? 1 : 0, requests.GetSize());
        if (c.produces) {
            EXPECT_EQ(CQZ_String(c.url.c_str()), requests.GetAt(0)->GetURL().GetText());
            EXPECT_EQ(c.folderFlag, requests.GetAt(0)->IsFolder());
        }
        // Compared in every case, so the shortcuts, folders and books that succeed must also do so
        // without a message.
        EXPECT_EQ(CQZ_String(c.message.c_str()), delegate.TakeLog());
    }
}
