// Tests of opening documents through the event chain on real worker threads, and of what installation records.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_OpeningEvents.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_SpellChecker.h"
#include "QZ_Stream.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_UndoChain.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VEvent_S_NewEditor.h"
#include "QZ_VThread.h"
#include "TestExport.h"
#include "TestHTTPServer.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::wstring Text(const CQZ_String& text)
{
    return text.GetText() ? text.GetText() : L"";
}

// Pumps the editor's thread, as the idle work would, until its document is replaced and every worker
// has ended; false after twenty seconds.
bool RunUntilInstalled(CQZ_VEditor_S_Document& editor, const CQZ_HTMLDocument* old)
{
    for (int i = 0; i < 4000; ++i) {
        editor.GetThread().PumpEvent();
        if (editor.GetDocument() != old && !editor.GetThread().HasChildThreads() &&
            editor.GetThread().GetEventCount() == 0)
            return true;
        Sleep(5);
    }
    return false;
}

std::wstring Exported(CQZ_HTMLDocument* document)
{
    if (!document)
        return L"(no document)";
    CQZ_TestExportContext context;
    document->ExportBody(context);
    return Text(context.GetText());
}

bool Contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// An editor of the test's thread, as the user-interface thread owns its editors, with a recording delegate.
class Opening : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
        mEditor.CreateDocument();
    }

    std::wstring FileURL(const wchar_t* name, const std::string& content)
    {
        const std::wstring path = mTemp.PathOf(name);
        QZ_WriteWholeFile(path, content);
        return Text(CQZ_URL(path.c_str(), true).GetText());
    }

    // Opens the location as the opening commands do and waits for its document.
    void Open(const CQZ_Bookmark& location)
    {
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        mEditor.FetchAndOpen(location);
        ASSERT_TRUE(RunUntilInstalled(mEditor, old)) << "the chain did not install a document";
    }

    CQZ_TestMainSettings mKept;
    CQZ_TestTempFolder mTemp;
    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor{&mDelegate};
};

} // namespace

TEST_F(Opening, EachKindOfLocationInstallsItsPageWithItsURLsAndTitle)
{
    const std::wstring page = FileURL(L"page.htm", "<html><head><title>Seven</title></head><body><p>Body text</p></body></html>");
    const std::wstring sheet = FileURL(L"plain.css", "P.Normal { color: red }\n");
    const std::wstring sample = FileURL(L"sample.css", "/*stylesheet sample-html <P class=Normal>Own sample</P>*/\nP { margin: 0 }\n");
    const std::wstring image = FileURL(L"a&b'c.gif", "GIF89a");
    const std::wstring missing = Text(CQZ_URL(mTemp.PathOf(L"missing.htm").c_str(), true).GetText());
    struct Case
    {
        const char* name;
        std::wstring url;
        uint8_t flags;
        std::wstring body;
        std::wstring editorURL;
        std::wstring saveURL;
        std::wstring title;
    } cases[] = {
        {"a local page", page, 0, L"Body text", page, page, L"Seven"},
        {"a style sheet without a sample", sheet, 0, L"This is a style sheet document.", sheet, sheet, L"plain"},
        {"a style sheet with its sample", sample, 0, L"Own sample", sample, sample, L"sample"},
        {"an image whose name needs escaping", image, 0, L"a&amp;b'c.gif", image, image, L"a&b'c"},
        {"a missing file", missing, 0, L"Could not open", missing, L"", L"missing"},
        {"a template opened untitled", page, kQZ_OpenFromTemplate, L"Body text", page, L"", L"Seven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Bookmark location(CQZ_URL(c.url.c_str(), false));
        location.SetFlags(c.flags);
        Open(location);
        EXPECT_TRUE(Contains(Exported(mEditor.GetDocument()), c.body)) << Exported(mEditor.GetDocument());
        EXPECT_EQ(c.editorURL, Text(mEditor.GetURL().GetText()));
        EXPECT_EQ(c.saveURL, Text(mEditor.GetSaveURL().GetText()));
        EXPECT_EQ(c.title, Text(mEditor.GetTitleText()));
    }
}

// The parse of a page read into an editor without a source pane starts while the editor's thread is busy (making
// its frame), reporting behind what was queued before it; a source pane reads the stream on the editor's thread, so
// there the parse waits for its turn in the queue.
TEST_F(Opening, APageIsParsedWhileTheEditorsThreadIsBusyUnlessASourcePaneReadsItsStream)
{
    const std::wstring url = FileURL(L"busy.htm", "<html><body><p>Read while busy</p></body></html>");
    QZ_SetBoolSetting(kQZ_KeyVerbose, true);
    mEditor.SetFrameOptions(static_cast<uint8_t>(mEditor.GetFrameOptions() | CQZ_VEditor_S_Document::kAutoloadSource));
    for (bool sourcePane : {false, true}) {
        SCOPED_TRACE(sourcePane ? "with a source pane" : "without a source pane");
        if (sourcePane)
            mEditor.AddPane(new CQZ_VPane_S_Source(&mEditor));
        const CQZ_HTMLDocument* old = mEditor.GetDocument();
        mDelegate.TakeLog();
        mEditor.FetchAndOpen(CQZ_Bookmark(CQZ_URL(url.c_str(), false)));
        CQZ_VThread& thread = mEditor.GetThread();
        while (thread.HasEventOfType(kQZ_EventOpenHTMLDocument))
            thread.PumpEvent();
        for (int i = 0; i < 4000 && thread.HasChildThreads(); ++i)
            Sleep(5);
        ASSERT_FALSE(thread.HasChildThreads()) << "the workers did not end";
        EXPECT_TRUE(thread.HasEventOfType(kQZ_EventUpdateSource));
        EXPECT_EQ(!sourcePane, thread.HasEventOfType(kQZ_EventReplaceDocument)) << "parsed without the thread's turns";
        EXPECT_EQ(sourcePane, thread.HasEventOfType(kQZ_EventParseHTMLStream)) << "the parse waits in the queue";
        ASSERT_TRUE(RunUntilInstalled(mEditor, old));
        EXPECT_TRUE(Contains(Exported(mEditor.GetDocument()), L"Read while busy"));
        const std::wstring log = Text(mDelegate.TakeLog());
        const size_t source = log.find(L"trace:Loading new source.");
        ASSERT_NE(std::wstring::npos, source) << log;
        EXPECT_NE(std::wstring::npos, log.find(L"status:Parsing HTML...", source)) << "the parse reports after: " << log;
    }
    QZ_SetBoolSetting(kQZ_KeyVerbose, false);
}

TEST_F(Opening, AStyleSheetPageHoldsTheSheetInAStyleElementAndAnImagePageEscapesItsURL)
{
    CQZ_Stream sheet;
    sheet.OpenText(L"P { color: red }\r\n");
    CQZ_Stream* page = CQZ_VEvent_S_OpenHTMLDocument::MakeStyleSheetPage(sheet, CQZ_URL(L"file:///C:/", false));
    CQZ_String text;
    page->ReadAll(text);
    delete page;
    EXPECT_EQ(L"<html>\r\n<head>\r\n<style>\r\nP { color: red }\r\n</style>\r\n\r\n"
              L"<P class=Normal>This is a style sheet document.</P>\n"
              L"<P class=Normal>Use this text to test your styles.</P>\n",
              Text(text));

    page = CQZ_VEvent_S_OpenHTMLDocument::MakeImagePage(CQZ_URL(L"file:///C:/a&b\"c.gif", false));
    page->ReadAll(text);
    delete page;
    EXPECT_EQ(L"<html>\n<p><img src=\"file:///C:/a&amp;b&quot;c.gif\">", Text(text));
}

TEST_F(Opening, HTTPRedirectsLeaveTheEditorAtTheTargetAndFailuresShowTheRegistrysMessage)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(
        CQZ_TestHTTPServer::Send("/old.htm", "HTTP/1.0 302 Found\r\nLocation: /new.htm\r\n\r\n") + "|" +
        CQZ_TestHTTPServer::Send("/new.htm", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>New page</p>") + "|" +
        CQZ_TestHTTPServer::Reset("/gone.htm", ""));
    const std::wstring target = Wide(server.GetURL("/new.htm"));
    Open(CQZ_Bookmark(CQZ_URL(Wide(server.GetURL("/old.htm")).c_str(), false)));
    EXPECT_TRUE(Contains(Exported(mEditor.GetDocument()), L"New page"));
    EXPECT_EQ(target, Text(mEditor.GetURL().GetText()));
    EXPECT_EQ(target, Text(mEditor.GetSaveURL().GetText()));

    const std::wstring gone = L"http://user:secret@127.0.0.1:" + std::to_wstring(server.GetPort()) + L"/gone.htm";
    Open(CQZ_Bookmark(CQZ_URL(gone.c_str(), false)));
    const std::wstring body = Exported(mEditor.GetDocument());
    EXPECT_TRUE(Contains(body, L"Error")) << body;
    EXPECT_FALSE(Contains(body, L"secret")) << body;
    EXPECT_FALSE(Contains(Text(mEditor.GetTitleText()), L"secret"));
    EXPECT_TRUE(mEditor.GetSaveURL().IsEmpty());
}

TEST_F(Opening, AFrameThatShowsAPageOfItsFrameSetReportsTheRecursionAndParsesNothing)
{
    const std::wstring page = FileURL(L"frames.htm", "<p>x</p>");
    CQZ_VEditor_S_Document outer;
    outer.GetLocation().SetURL(CQZ_URL(page.c_str(), false));
    mEditor.SetEmbedded(true);
    mEditor.SetParentEditor(&outer);
    mEditor.SetSaveURL(CQZ_URL(page.c_str(), false));
    const CQZ_HTMLDocument* old = mEditor.GetDocument();
    CQZ_VEvent_S_OpenHTMLDocument open(CQZ_Bookmark(CQZ_URL(page.c_str(), false)));
    CQZ_DocumentContext context(&mEditor.GetThread(), &mDelegate);
    open.ProcessEvent(context);
    EXPECT_EQ(L"error:Infinite frameset recursion for '" + page + L"'.\n", Text(mDelegate.TakeLog()));
    EXPECT_TRUE(mEditor.GetURL().IsEmpty());
    EXPECT_TRUE(mEditor.GetSaveURL().IsEmpty());
    EXPECT_EQ(0, mEditor.GetThread().GetEventCount()) << "nothing is parsed";
    EXPECT_EQ(old, mEditor.GetDocument());
}

TEST_F(Opening, PreparingAFetchRecordsTheLocationAndItsBaseAndEmptiesTheQueue)
{
    struct Case
    {
        const char* name;
        CQZ_URL url;
        const wchar_t* base;
    } cases[] = {
        {"a file", CQZ_URL(L"C:\\site\\page.htm", true), L"file://C:/site/"},
        {"a folder URL", CQZ_URL(L"http://127.0.0.1/docs/", false), L"http://127.0.0.1/docs/"},
        {"no URL", CQZ_URL(), L"file://C:/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Bookmark image(CQZ_URL(L"file:///C:/site/a.gif", false));
        image.SetKindText(L"image");
        mEditor.QueueResourceFetch(image);
        mEditor.PrepareFetch(CQZ_Bookmark(c.url));
        EXPECT_EQ(0, mEditor.GetQueuedFetchCount());
        EXPECT_EQ(Text(c.url.GetText()), Text(mEditor.GetURL().GetText()));
        EXPECT_EQ(std::wstring(c.base), Text(mEditor.GetBaseURL().GetText()));
    }
}

TEST_F(Opening, InstallingReadsTheHeadsMetaElementsOnlyWhereTheyHoldNumbers)
{
    struct Case
    {
        const wchar_t* file;
        std::string head;
        int32_t pageCount;
        float width;
        float height;
    } cases[] = {
        {L"all.htm", "<meta name=page-count content=12><meta name=layout-width content=600>"
                      "<meta name=layout-height content=800>", 12, 600.0f, 800.0f},
        {L"none.htm", "", 5, 10.0f, 20.0f},
        {L"words.htm", "<meta name=page-count content=many><meta name=layout-width content=wide>", 5, 10.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CQZ_VEditor_S_Document editor(&mDelegate);
        editor.SetCapabilities(static_cast<uint16_t>(editor.GetCapabilities() & ~CQZ_VEditor_S_Document::kRebuildPanesOnInstall));
        editor.SetPageCount(5);
        editor.SetLayoutSize(CQZ_Point(10.0f, 20.0f));
        auto* document = new CQZ_HTMLDocument;
        CQZ_Stream page;
        page.OpenText(Wide("<html><head>" + c.head + "<meta name=ignored-words content=\"zork frob\"></head><p>x</p>").c_str());
        CQZ_URL base;
        CQZ_DocumentContext context(&editor.GetThread(), &mDelegate);
        document->LoadOpened(page, CQZ_URL(mTemp.PathOf(c.file).c_str(), true), base, context);
        editor.InstallDocument(document);
        EXPECT_EQ(c.pageCount, editor.GetPageCount());
        EXPECT_EQ(c.width, editor.GetLayoutWidth());
        EXPECT_EQ(c.height, editor.GetLayoutHeight());
        EXPECT_TRUE(editor.GetSpellChecker()->GetIgnoreList().Contains(L"frob", true));
    }
}

TEST_F(Opening, TheQueryStaysInTheLocationAndOnlyTheSaveURLLosesItAndNeitherKeepsTheFragment)
{
    const std::wstring page = FileURL(L"target.htm", "<p>top</p><p><a name=there>here</a></p>");
    Open(CQZ_Bookmark(CQZ_URL((page + L"?id=2").c_str(), false)));
    EXPECT_EQ(page + L"?id=2", Text(mEditor.GetURL().GetText()));
    EXPECT_EQ(page, Text(mEditor.GetSaveURL().GetText()));

    Open(CQZ_Bookmark(CQZ_URL((page + L"#there").c_str(), false)));
    EXPECT_EQ(page, Text(mEditor.GetURL().GetText()));
    EXPECT_EQ(page, Text(mEditor.GetSaveURL().GetText()));
    EXPECT_EQ(CQZ_VEditor_S_Document::kTargetRange, mEditor.GetLocation().GetDocumentTarget().GetKind());

    Open(CQZ_Bookmark(CQZ_URL((page + L"#nowhere").c_str(), false)));
    EXPECT_EQ(page, Text(mEditor.GetURL().GetText()));
    EXPECT_EQ(0, mEditor.GetLocation().GetDocumentTarget().GetKind()) << "a fragment that names nothing";
}

TEST_F(Opening, ReplaceDocumentClearsTheUndoChainOnlyWhenItsBitIsSet)
{
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "bit set" : "bit clear");
        CQZ_UndoChain* chain = mEditor.GetUndoChain();
        chain->Clear();
        chain->Push(new CQZ_Operation_S_Undo, true);
        auto* replace = new CQZ_VEvent_S_ReplaceDocument(new CQZ_HTMLDocument);
        replace->SetOptions(clear ? CQZ_VEvent_S_ReplaceDocument::kClearUndoChain : 0);
        replace->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
        mEditor.GetThread().QueueEvent(replace, false);
        EXPECT_EQ(clear ? 0 : 1, chain->GetUndoCount());
    }
}

TEST_F(Opening, WithoutADocumentTheTitleSaysTheOpenFailedWithoutThePassword)
{
    mEditor.GetLocation().SetURL(CQZ_URL(L"http://user:secret@127.0.0.1/a.htm", false));
    mEditor.InstallDocument(nullptr);
    EXPECT_EQ(nullptr, mEditor.GetDocument());
    EXPECT_EQ(L"Failed to open http://127.0.0.1/a.htm", Text(mEditor.GetTitleText()));
}

TEST_F(Opening, RecentListsVisitedURLsAndHistoryAreTouchedOnlyForOrdinaryTopLevelDocuments)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    struct Case
    {
        const char* name;
        const wchar_t* file;
        bool readOnly;
        bool embedded;
        bool recentDocument;
        bool recentHelp;
        bool visited;
        bool history;
    } cases[] = {
        {"ordinary", L"ordinary.htm", false, false, true, false, true, true},
        {"template", L"letter.htt", false, false, false, false, false, false},
        {"read-only", L"help.htm", true, false, false, true, true, true},
        {"embedded", L"frame.htm", false, true, false, false, false, true},
    };
    auto listed = [](CQZ_RecentFileList& list, const CQZ_URL& url) {
        for (int32_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->GetURL().IsSameLocation(url))
                return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VEditor_S_Document editor(&mDelegate);
        editor.CreateDocument();
        editor.SetReadOnly(c.readOnly);
        editor.SetEmbedded(c.embedded);
        const CQZ_URL url(FileURL(c.file, "<p>x</p>").c_str(), false);
        editor.GetLocation().SetURL(url);
        editor.InstallDocument(new CQZ_HTMLDocument);
        EXPECT_EQ(c.recentDocument, listed(application->GetRecentDocuments(), url));
        EXPECT_EQ(c.recentHelp, listed(application->GetRecentHelp(), url));
        EXPECT_EQ(c.visited, application->IsVisitedLink(url));
        EXPECT_EQ(c.history, editor.GetHistory().GetCount() > 0);
    }
}

TEST_F(Opening, ASaveAtTheSameLocationKeepsTheUndoChainUnlessTheSettingSaysOtherwise)
{
    const std::wstring page = FileURL(L"saved.htm", "<p>x</p>");
    Open(CQZ_Bookmark(CQZ_URL(page.c_str(), false)));
    for (const wchar_t* setting : {L"FALSE", L"TRUE"}) {
        SCOPED_TRACE(setting);
        QZ_GetSettingsStore().SetValue(kQZ_KeyEmptyUndoInfoAfterSave, setting);
        mEditor.GetUndoChain()->Push(new CQZ_Operation_S_Undo, true);
        mEditor.SetModified(true);
        mEditor.SaveCompleted(CQZ_URL(page.c_str(), false));
        EXPECT_TRUE(mEditor.IsClean());
        EXPECT_EQ(setting[0] == L'T' ? 0 : 1, mEditor.GetUndoChain()->GetUndoCount());
        mEditor.GetUndoChain()->Clear();
    }
    const std::wstring other = FileURL(L"other.htm", "<p>y</p>");
    mEditor.SaveCompleted(CQZ_URL(other.c_str(), false));
    EXPECT_EQ(other, Text(mEditor.GetURL().GetText()));
    EXPECT_EQ(other, Text(mEditor.GetSaveURL().GetText()));
    EXPECT_EQ(other, Text(mEditor.GetDocument()->GetURL().GetText()));
}

TEST(OpeningNewEditor, AMissingLocalFileBecomesANewDocumentAtItsURL)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    ASSERT_EQ(0, application->GetEditorCount());
    CQZ_TestTempFolder temp;
    const CQZ_URL missing(temp.PathOf(L"new page.htm").c_str(), true);
    CQZ_VEvent_S_NewEditor event{CQZ_Bookmark(missing)};
    CQZ_DocumentContext context(&application->GetThread(), application->GetUIDelegate());
    event.ProcessEvent(context);
    ASSERT_EQ(1, application->GetEditorCount());
    auto* editor = static_cast<CQZ_VEditor_S_Document*>(application->GetEditorAt(0));
    const CQZ_HTMLDocument* old = editor->GetDocument();
    ASSERT_TRUE(RunUntilInstalled(*editor, old));
    EXPECT_EQ(missing.GetText(), editor->GetURL().GetText());
    EXPECT_EQ(missing.GetText(), editor->GetSaveURL().GetText());
    EXPECT_FALSE(Contains(Exported(editor->GetDocument()), L"Error"));
    EXPECT_EQ(L"new page", Text(editor->GetTitleText()));
    editor->Destroy();
    application->DeletePendingObjects();
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}
