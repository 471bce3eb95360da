// Tests of the document editor's window entries, its Source pane commands, its document variables and its notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "ContentTestTree.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Block.h"
#include "QZ_DateTime.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Link.h"
#include "QZ_ParserMessages.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Operation_S_Source.h"
#include "QZ_Stream.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEvent_S_EditStyleSheet.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VFrameMessage.h"
#include "QZ_DocumentContext.h"
#include "QZ_IntArray.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VPane_S_StyleSheet.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView_S_Editor.h"
#include "QZ_Variable.h"
#include "TestExport.h"
#include "TestSaveFixture.h"
#include "TestShimRecorders.h"
#include "TestViewDocument.h"

namespace {

// Writes each entry as address|title and adds |off when its flag is set, which marks the entry as
// disabled. The whole list is compared as one string, so order counts as well.
std::wstring Entries(CQZ_VEditor& editor)
{
    std::wstring text;
    TQZ_ObjectArray<CQZ_Link>& entries = editor.GetWindowEntries();
    for (int32_t i = 0; i < entries.GetSize(); ++i)
        text += (text.empty() ? L"" : L" / ") + QZ_TestText(entries.GetAt(i)->GetURL().GetText()) + L"|" +
                QZ_TestText(entries.GetAt(i)->GetTitle()) + (entries.GetAt(i)->GetFlag() ? L"|off" : L"");
    return text;
}

// A missing variable reads "(none)", which keeps it apart from one that exists with empty text,
// such as the path of a page that is no local file.
std::wstring Variable(CQZ_VariableTable& table, const wchar_t* name)
{
    const CQZ_Variable* variable = table.Find(name);
    if (!variable)
        return L"(none)";
    CQZ_String text;
    variable->GetText(text);
    return QZ_TestText(text);
}

class EditorPanes : public CQZ_TestSaveFixture
{
};

// A Frames pane whose frame editors may not close, as when a frame's user cancels its save question.
class CRefusingFramesPane : public CQZ_VPane_S_Frames
{
public:
    using CQZ_VPane_S_Frames::CQZ_VPane_S_Frames;
    // Refuses either way but counts only the calls made for closing, so a test can tell whether
    // leaving or entering Browser Mode asked at all.
    bool AskFrameEditors(bool closing) override
    {
        mAskedToClose += closing ? 1 : 0;
        return false;
    }
    int32_t mAskedToClose = 0;
};

// Counts, from inside the document's frame set, the notices telling the document that Browser Mode changed.
class CModeNoticeCounter : public CQZ_FrameItem
{
public:
    // Keeps a reference to the test's own counter, which must therefore outlive the last notice
    // sent to the document.
    explicit CModeNoticeCounter(int32_t& count) : mCount(count) {}
    void Notify(CQZ_ContentNotification& notification) override
    {
        if (notification.GetKind() == CQZ_VEditor_S_Document::kBrowserModeChanged && notification.GetDocumentContext())
            ++mCount;
    }

private:
    int32_t& mCount;
};

// Must be called after the page is opened, since the counter hangs in the frame set of the
// document the editor has at that moment.
void CountModeNotices(CQZ_VEditor_S_Document& editor, int32_t& count)
{
    editor.GetDocument()->GetFrameSet()->AddChild(new CModeNoticeCounter(count));
}

// Makes the call on another thread, so that what it queues waits, then runs what the editor's queue holds, in order:
// each operation by its name (a parse with the text it was given), a show-source event as "show-source".
std::wstring RunQueued(CQZ_VEditor_S_Document& editor, const std::function<void()>& call)
{
    std::thread(call).join();
    std::wstring ran;
    // The bound of ten ends the loop even if running one event keeps queuing another.
    for (int i = 0; i < 10; ++i) {
        // The event is only looked at here and stays in the queue. Everything the text needs is
        // read from it before PumpEvent runs it, after which the pointer should not be used.
        CQZ_VEvent* event = editor.GetThread().PeekEvent();
        if (!event)
            break;
        std::wstring what = L"event " + std::to_wstring(event->GetTypeCode());
        if (event->GetTypeCode() == kQZ_EventShowSource)
            what = L"show-source";
        if (event->GetTypeCode() == kQZ_EventPerformOperation) {
            const CQZ_Operation* operation = static_cast<CQZ_VEvent_S_PerformOperation*>(event)->GetOperation();
            what = QZ_TestText(operation->GetName());
            if (operation->GetTypeCode() == kQZ_OperationParseSource) {
                CQZ_Stream* text = static_cast<const CQZ_Operation_S_ParseSource*>(operation)->GetText();
                CQZ_String read;
                text->ReadAll(read);
                // Reading the text moves the stream to its end, so it is rewound for the parse,
                // which would otherwise find nothing left to read.
                text->Rewind();
                what += L"(" + QZ_TestText(read) + L")";
            }
        }
        ran += (ran.empty() ? L"" : L" / ") + what;
        editor.GetThread().PumpEvent();
    }
    // An operation queued from elsewhere leaves the editor's work aborting until its own thread queues again, as
    // it does with its next event in the program.
    editor.GetThread().QueueEvent(new CQZ_VEvent, false);
    return ran;
}

// The Source pane's text as the user left it after typing.
void Type(CQZ_VPane_S_Source& pane, const wchar_t* text)
{
    CQZ_Stream stream;
    stream.OpenText(text);
    // The modified flag is set after the text, so the pane counts as changed whatever SetText does
    // to the flag.
    pane.SetText(stream);
    pane.SetModified(true);
}

// The expected message box as caption, text and flags, with the caption's trailing blanks included
// in the comparison. With Yes and No the flags are 4 | 32 = 36, and with Cancel as well 3 | 32 =
// 35, so the number also shows which buttons were offered.
std::wstring ApplyQuestion(UINT buttons)
{
    return L"Source window contains changes.                  |Source window contains changes.\nDo you want to "
           L"update the Normal View with these changes?|" +
           std::to_wstring(buttons | MB_ICONQUESTION);
}

} // namespace

TEST_F(EditorPanes, TheWindowEntriesNameEachChapterTheSourceAndTheFrameSet)
{
    // All documents are opened in the same editor, so each check also shows that the entries of
    // the page before were replaced. A plain page has a Frameset entry, but a disabled one.
    Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
    EXPECT_EQ(Entries(mEditor), L"brelloc://chapter/0|Normal / brelloc://source|HTML Source / brelloc://frameset|Frameset|off");

    Open(Write(L"frames.htm", "<html><frameset cols=\"50%,*\"><frame name=a><frame name=b></frameset></html>"));
    EXPECT_TRUE(QZ_TestContains(Entries(mEditor), L"brelloc://frameset|Frameset")) << Entries(mEditor);
    EXPECT_FALSE(QZ_TestContains(Entries(mEditor), L"|off")) << "a frame set enables its entry";

    Open(Write(L"sheet.css", "P { color: red }"));
    EXPECT_FALSE(QZ_TestContains(Entries(mEditor), L"frameset")) << "a style sheet has no frame set entry";
}

// Three chapters are numbered from 0; the document's style-sheet views come between them and the Source; each
// chapter's entry shows that chapter's Body pane and finds it again.
TEST_F(EditorPanes, EachOfThreeChaptersHasItsOwnEntryBeforeTheStyleSheetViews)
{
    Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
    CQZ_HTMLDocument* document = mEditor.GetDocument();
    ASSERT_NE(document, nullptr);
    CQZ_ParserMessages messages;
    // The opened page supplies chapter 0 and this loop adds two more. Each is filled, renumbered
    // and finished before the next is added, as FinishLastChapter works on the latest one.
    for (const wchar_t* text : {L"two", L"three"}) {
        auto* chapter = static_cast<CQZ_Content_S_Block*>(document->AddChapter(nullptr, messages));
        chapter->AppendChild(QZ_TestParagraph(text));
        chapter->RenumberChildren();
        document->FinishLastChapter(messages);
    }
    auto* view = new CQZ_Link;
    view->SetURL(CQZ_URL(L"file://C:/site/print.css", false));
    view->SetTitle(L"Print");
    mEditor.GetAlternativeStyleSheets().Add(view);
    // The chapters and the style-sheet link were added directly to the document and the editor, so
    // the entries have to be rebuilt by hand. With more than one chapter the label "Normal" gives
    // way to "Chapter 0" and so on.
    mEditor.BuildWindowEntries();
    EXPECT_EQ(Entries(mEditor), L"brelloc://chapter/0|Chapter 0 / brelloc://chapter/1|Chapter 1 / "
                                L"brelloc://chapter/2|Chapter 2 / file://C:/site/print.css|Print / "
                                L"brelloc://source|HTML Source / brelloc://frameset|Frameset|off");
    TQZ_ObjectArray<CQZ_Link>& entries = mEditor.GetWindowEntries();
    mEditor.ActivateWindowEntry(2);
    // The cast relies on entry 2 being a chapter, as the list above shows: the style sheet follows
    // at index 3.
    auto* shown = static_cast<CQZ_VPane_S_Body*>(mEditor.FindPaneForEntry(*entries.GetAt(2)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetChapter(), 2);
    EXPECT_EQ(mEditor.FindPaneForEntry(*entries.GetAt(1)), nullptr) << "chapter 1 has no pane";
}

TEST_F(EditorPanes, TheSourceEntryShowsOnePaneWhichTheEntryFindsAndMenusLabelEntriesByKind)
{
    Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
    TQZ_ObjectArray<CQZ_Link>& entries = mEditor.GetWindowEntries();
    ASSERT_EQ(entries.GetSize(), 3);
    // Entry 0 is the chapter, 1 the Source and 2 the frame set. Looking for the Source pane does
    // not create it; only the activation below does.
    EXPECT_EQ(mEditor.FindPaneForEntry(*entries.GetAt(1)), nullptr);
    mEditor.ActivateWindowEntry(1);
    // The second activation must reuse the pane of the first, and index 7 lies outside the three
    // entries and must change nothing, so the count below stays at one.
    mEditor.ActivateWindowEntry(1);
    mEditor.ActivateWindowEntry(7);
    int32_t sources = 0;
    for (int32_t i = 0; i < mEditor.GetPaneCount(); ++i)
        sources += mEditor.GetPaneAt(i)->GetKind() == CQZ_VPane::kSourcePane ? 1 : 0;
    EXPECT_EQ(sources, 1);
    EXPECT_EQ(mEditor.FindPaneForEntry(*entries.GetAt(1)), static_cast<CQZ_VPane*>(mEditor.FindSourcePane()));
    EXPECT_EQ(mEditor.FindPaneForEntry(*entries.GetAt(2)), nullptr) << "no Frames pane";

    struct Case
    {
        const wchar_t* url;
        // The label is replaced when a menu opens or a toolbar is created. The case with the
        // reason 4 is still answered with 1 but keeps its label, and an address that is none of
        // the known kinds is answered with 0.
        int32_t reason;
        int32_t answer;
        const wchar_t* label;
    } cases[] = {
        {L"brelloc://chapter/0", CQZ_VCommandRecord::kMenuOpened, 1, L"Body"},
        {L"brelloc://source", CQZ_VCommandRecord::kToolbarCreated, 1, L"Source"},
        {L"brelloc://frameset", CQZ_VCommandRecord::kMenuOpened, 1, L"Frames"},
        {L"brelloc://brelloc/sheet", CQZ_VCommandRecord::kMenuOpened, 1, L"Style Sheet"},
        {L"brelloc://source", 4, 1, L"kept"},
        {L"brelloc://document-style-sheet/0", CQZ_VCommandRecord::kMenuOpened, 0, L"kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestText(CQZ_String(c.url)));
        // The entry is made from an address alone and belongs to no document, so the answer can
        // depend only on the address and the reason.
        CQZ_Link entry;
        entry.SetURL(CQZ_URL(c.url, false));
        CQZ_VCommandRecord record(c.reason);
        record.mCommandID = QZ_MENU_WINDOW_BASE;
        // A marker text: finding it unchanged shows that the update left the label alone.
        record.mLabel = L"kept";
        EXPECT_EQ(mEditor.UpdateWindowCommand(entry, record), c.answer);
        EXPECT_EQ(QZ_TestText(record.mLabel), c.label);
    }
}

// Showing the source: a new pane is produced when asked to; an existing one with typed changes offers to apply them
// first (no Cancel: the text is made again whatever the answer), and is always left unmodified.
TEST_F(EditorPanes, ShowingTheSourceOffersToApplyTypedChangesOnlyWhenAskedToAndProducing)
{
    CQZ_TestMessageBoxRecorder boxes;
    struct Case
    {
        const char* name;
        bool typed; // the pane exists with typed, unapplied changes
        // A question needs three things at once: typed changes, ask and produce. Dropping either
        // ask or produce from the typed case leads to no message box.
        bool ask;
        bool produce;
        int answer;
        bool asked;
        // What the queue ran, in order. After a Yes the parse comes before the producing, so the
        // new source is made from a document that already has the typed changes. After a No only
        // the producing remains.
        std::wstring ran;
    } cases[] = {
        {"a new pane, produced", false, false, true, IDYES, false, L"produce-source"},
        {"a new pane, not produced", false, true, false, IDYES, false, L""},
        {"changes applied", true, true, true, IDYES, true, L"parse-source(<p>typed</p>) / produce-source"},
        {"changes declined", true, true, true, IDNO, true, L"produce-source"},
        {"changes not asked about", true, false, true, IDYES, false, L"produce-source"},
        {"changes kept when nothing is produced", true, true, false, IDYES, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the pane of the previous case, so that one without typed changes really starts
        // without a Source pane.
        mEditor.DeleteAllPanes();
        if (c.typed) {
            auto* pane = new CQZ_VPane_S_Source(&mEditor);
            mEditor.AddPane(pane);
            Type(*pane, L"<p>typed</p>");
        }
        CQZ_TestMessageBoxRecorder::sAnswer = c.answer;
        CQZ_TestMessageBoxRecorder::sBoxes.clear();
        // The answer and the empty box list are set before this call, because the question is
        // asked during it, on the other thread.
        EXPECT_EQ(RunQueued(mEditor, [&] { mEditor.ShowSourcePane(c.ask, c.produce); }), c.ran);
        EXPECT_EQ(QZ_TestJoined(CQZ_TestMessageBoxRecorder::sBoxes), c.asked ? ApplyQuestion(MB_YESNO) : L"");
        ASSERT_NE(mEditor.FindSourcePane(), nullptr);
        EXPECT_FALSE(mEditor.FindSourcePane()->IsModified());
    }
    CQZ_TestMessageBoxRecorder::sAnswer = IDOK;
}

// The pane's own question, with Cancel (closing the editor) and without (leaving the pane): what it answers, whether
// the changes are still unapplied after, and whether they were parsed.
TEST_F(EditorPanes, TheSourcePaneAsksBeforeTypedChangesAreLost)
{
    CQZ_TestMessageBoxRecorder boxes;
    struct Case
    {
        const char* name;
        bool typed;
        bool allowCancel;
        int answer;
        // The pane answers 0 when nothing is applied, 1 when the changes go to the parser and 2
        // when the user cancels.
        int32_t result;
        // The two ways of saying No differ here. With Cancel offered, No gives the changes up and
        // clears the flag; without it, No leaves them in the pane, still unapplied.
        bool stillModified;
        std::wstring ran;
    } cases[] = {
        {"nothing typed", false, true, IDYES, 0, false, L""},
        {"with Cancel: Yes", true, true, IDYES, 1, false, L"parse-source(<p>typed</p>)"},
        {"with Cancel: No", true, true, IDNO, 0, false, L""},
        {"with Cancel: Cancel", true, true, IDCANCEL, 2, true, L""},
        {"without Cancel: Yes", true, false, IDYES, 1, false, L"parse-source(<p>typed</p>)"},
        {"without Cancel: No", true, false, IDNO, 0, true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mEditor.DeleteAllPanes();
        auto* pane = new CQZ_VPane_S_Source(&mEditor);
        mEditor.AddPane(pane);
        Type(*pane, L"<p>typed</p>");
        // Overrides the flag that Type has just set. In the first case the text is therefore there
        // but unmarked, which shows that the flag and not the text decides about the question.
        pane->SetModified(c.typed);
        CQZ_TestMessageBoxRecorder::sAnswer = c.answer;
        CQZ_TestMessageBoxRecorder::sBoxes.clear();
        // A value that is none of the answers, so a call that never stored its result would be
        // noticed. The worker writes it and is joined inside RunQueued, so it can be read
        // afterwards.
        int32_t result = -1;
        EXPECT_EQ(RunQueued(mEditor, [&] { result = pane->AskApplyChanges(c.allowCancel); }), c.ran);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(QZ_TestJoined(CQZ_TestMessageBoxRecorder::sBoxes),
                  c.typed ? ApplyQuestion(c.allowCancel ? MB_YESNOCANCEL : MB_YESNO) : L"");
        EXPECT_EQ(pane->IsModified(), c.stillModified);
    }
    CQZ_TestMessageBoxRecorder::sAnswer = IDOK;
}

// Going to a chapter's entry offers the typed source changes first, without Cancel: a No keeps them unapplied.
TEST_F(EditorPanes, GoingToAChapterOffersTheTypedSourceChangesFirst)
{
    CQZ_TestMessageBoxRecorder boxes;
    Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
    auto* pane = new CQZ_VPane_S_Source(&mEditor);
    mEditor.AddPane(pane);
    Type(*pane, L"<p>typed</p>");
    // No has to come first: it keeps the typed changes in the pane, and the Yes of the second pass
    // needs them. The other way round, nothing would be left to ask about.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        CQZ_TestMessageBoxRecorder::sAnswer = answer;
        CQZ_TestMessageBoxRecorder::sBoxes.clear();
        const std::wstring ran = RunQueued(mEditor, [&] { mEditor.ActivateWindowEntry(0); });
        EXPECT_EQ(QZ_TestJoined(CQZ_TestMessageBoxRecorder::sBoxes), ApplyQuestion(MB_YESNO));
        EXPECT_EQ(ran, answer == IDYES ? L"parse-source(<p>typed</p>)" : L"");
        EXPECT_EQ(pane->IsModified(), answer == IDNO);
    }
    CQZ_TestMessageBoxRecorder::sAnswer = IDOK;
}

TEST_F(EditorPanes, ProduceMakesTheSourcePaneAndAutoloadFlipsItsBitAndSetting)
{
    CQZ_VCommandRecord produce;
    produce.mCommandID = QZ_MENU_SOURCE_PRODUCE;
    // The command is given on the worker thread, so its operation waits in the queue and can be
    // named. There is no Source pane yet; the command has to make it.
    EXPECT_EQ(RunQueued(mEditor, [&] { EXPECT_EQ(mEditor.DoCommand(produce), 1); }), L"produce-source");
    ASSERT_NE(mEditor.FindSourcePane(), nullptr);
    Type(*mEditor.FindSourcePane(), L"<p>typed</p>");
    CQZ_VCommandRecord parse;
    parse.mCommandID = QZ_MENU_SOURCE_APPLY;
    // Applying by command goes straight to the parse with the typed text, unlike the implicit
    // paths, which ask first.
    EXPECT_EQ(RunQueued(mEditor, [&] { EXPECT_EQ(mEditor.DoCommand(parse), 1); }), L"parse-source(<p>typed</p>)");
    EXPECT_FALSE(mEditor.FindSourcePane()->IsModified()) << "the parse took the changes";

    // The starting value is read and not assumed, so the test holds whether autoload was on or
    // off. The option bit and the stored setting must both end up as its opposite.
    const bool before = (mEditor.GetFrameOptions() & CQZ_VEditor_S_Document::kAutoloadSource) != 0;
    CQZ_VCommandRecord autoload;
    autoload.mCommandID = QZ_MENU_AUTOLOAD_SOURCE;
    EXPECT_EQ(RunQueued(mEditor, [&] { EXPECT_EQ(mEditor.DoCommand(autoload), 1); }), L"show-source");
    EXPECT_EQ((mEditor.GetFrameOptions() & CQZ_VEditor_S_Document::kAutoloadSource) != 0, !before);
    EXPECT_EQ(QZ_GetBoolSetting(kQZ_KeyAutoloadSourceWindow), !before);
}

TEST_F(EditorPanes, TheVariablesDescribeTheDocumentOrArePresetForAPreview)
{
    CQZ_VariableTable preset;
    preset.DefineText(L"Preview", L"title");
    struct Case
    {
        const char* name;
        const wchar_t* url;
        // A count below 1 is shown as 1, which the cases check with 0 and -3.
        int32_t pages;
        // True when the editor works the values out itself. When false, the table must hold just
        // the preset ones, so every name but the title reads "(none)".
        bool own;
        const wchar_t* fileName;
        const wchar_t* file;
        // Only a local file has a path, written in the Windows form. A web page and a missing
        // address both give an empty text, not a missing variable.
        const wchar_t* path;
        const wchar_t* pageCount;
        const wchar_t* title;
    } cases[] = {
        {"a local file", L"file://C:/site/Page.htm", 12, true, L"Page", L"Page.htm", L"C:\\site\\Page.htm", L"12", L"Page"},
        {"no URL", L"", 0, true, L"Untitled", L"Untitled.htm", L"", L"1", L"Untitled"},
        {"a web page", L"http://127.0.0.1/docs/a.htm", -3, true, L"a", L"a.htm", L"", L"1", L"a"},
        {"a preview", L"file://C:/site/Page.htm", 12, false, L"(none)", L"(none)", L"(none)", L"(none)", L"Preview"},
    };
    mEditor.SetPresetVariables(preset);
    const uint16_t capabilities = mEditor.GetCapabilities();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Bookmark location(CQZ_URL(c.url, false));
        // Derives the title from the address before the location is handed over, giving "Page" for
        // Page.htm and "Untitled" for no address.
        location.UpdateTitleFromURL();
        mEditor.GetLocation() = location;
        mEditor.SetPageCount(c.pages);
        // Clears just this one bit for the preview case, and works from the saved value, so that
        // no case inherits the change of the one before.
        mEditor.SetCapabilities(c.own ? capabilities : capabilities & ~CQZ_VEditor_S_Document::kFillVariablesOnInstall);
        CQZ_VariableTable table;
        // An entry that does not belong to the result. It must be gone afterwards, which shows
        // that the table is emptied before it is filled, from the document or from the preset
        // alike.
        table.DefineText(L"stale", L"stale");
        const double before = QZ_NowSerial();
        mEditor.FillVariables(table);
        EXPECT_EQ(Variable(table, L"file-name"), c.fileName);
        EXPECT_EQ(Variable(table, L"file"), c.file);
        EXPECT_EQ(Variable(table, L"path"), c.path);
        EXPECT_EQ(Variable(table, L"page-count"), c.pageCount);
        EXPECT_EQ(Variable(table, L"title"), c.title);
        EXPECT_EQ(Variable(table, L"stale"), L"(none)");
        if (c.own) {
            EXPECT_EQ(Variable(table, L"page-number"), L"1");
            // Equal numbers mean that both variables come from one reading of the clock. With two
            // readings they could differ, and around midnight even name different days.
            EXPECT_EQ(table.Find(L"time")->GetNumber(), table.Find(L"date")->GetNumber());
            EXPECT_GE(table.Find(L"time")->GetNumber(), before);
        }
    }
    mEditor.SetCapabilities(capabilities);
}

TEST_F(EditorPanes, ClosingTheOnlyEditorOfAFileLetsTheNextOpenReadTheDisk)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>first</p></body></html>");
    Open(page);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    // Made with new because a closed editor is left to the application, whose DeletePendingObjects
    // below disposes of it. An editor on the stack could not be given away like that.
    auto* closing = new CQZ_VEditor_S_Document(&mDelegate);
    closing->GetLocation() = mEditor.GetLocation();
    application->AddEditor(closing);
    EXPECT_TRUE(closing->Close());
    application->DeletePendingObjects();
    MSG quit;
    // Takes a WM_QUIT out of the thread's message queue, if closing the application's editor left
    // one there. It would otherwise end the next message loop run on this thread.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);

    // The file is changed behind the application's back. If the text of the first opening were
    // still kept, the export below would show "first" again.
    QZ_WriteWholeFile(page, "<html><body><p>second</p></body></html>");
    Open(page);
    CQZ_TestExportContext context;
    mEditor.GetDocument()->ExportBody(context);
    EXPECT_TRUE(QZ_TestContains(QZ_TestText(context.GetText()), L"second")) << QZ_TestText(context.GetText());
}

TEST_F(EditorPanes, AFrameMessageGoesToTheBodyPanesUntilOneHandlesIt)
{
    Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
    CQZ_VFrameMessage message(CQZ_VFrameMessage::kResolveURLs);
    // The false result means that the message went round without being taken, so a caller can tell
    // that from a handled one.
    EXPECT_FALSE(mEditor.SendFrameMessage(message)) << "no pane handles a save map it was not given";
}

namespace {

class CBeepCounter : public CQZ_UIDelegate
{
public:
    void Beep() override { ++mBeeps; }
    int mBeeps = 0;
};

} // namespace

TEST_F(EditorPanes, APendingTargetShowsTheFramesPaneOrAStyleSheetViewOrBeeps)
{
    Open(Write(L"frames.htm", "<html><frameset cols=\"50%,*\"><frame name=a><frame name=b></frameset></html>"));
    CBeepCounter beeper;
    // The beeps are counted through the context's own delegate and not the fixture's, so only what
    // is done with this context is counted.
    CQZ_DocumentContext context(&mEditor.GetThread(), &beeper);
    struct Case
    {
        // Three outcomes are covered: kind 7 beeps, 12 and 17 neither beep nor open a Frames pane,
        // and 10 opens it.
        int32_t kind;
        int beeps;
        bool framesPane;
    } cases[] = {{7, 1, false}, {12, 0, false}, {17, 0, false}, {10, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Opening a frame set already shows this pane, and an earlier case may have too. It is
        // closed so that finding it afterwards can only be due to the target.
        mEditor.CloseFramesPane();
        beeper.mBeeps = 0;
        mEditor.GetLocation().SetDocumentTarget(CQZ_DocumentTarget(c.kind));
        mEditor.ServePendingTarget(context);
        EXPECT_EQ(beeper.mBeeps, c.beeps);
        EXPECT_EQ(mEditor.FindFramesPane() != nullptr, c.framesPane);
        EXPECT_EQ(mEditor.GetLocation().GetDocumentTarget().GetKind(), 0) << "the target is served once";
    }
}

TEST_F(EditorPanes, BrowserModeSwitchesBothWaysAndForwardedFrameCommandsReachTheFramesPane)
{
    Open(Write(L"frames.htm", "<html><frameset cols=\"50%,*\"><frame name=a><frame name=b></frameset></html>"));
    int32_t notices = 0;
    CountModeNotices(mEditor, notices);
    CQZ_VCommandRecord mode;
    mode.mCommandID = QZ_MENU_BROWSER_MODE;
    // The test toggles twice and compares with this value, so it does not depend on the mode the
    // editor starts in and leaves it as it was.
    const bool before = mEditor.IsBrowserMode();
    EXPECT_EQ(mEditor.DoCommand(mode), 1);
    EXPECT_EQ(mEditor.IsBrowserMode(), !before);
    EXPECT_EQ(notices, 1) << "the document hears of the change, with its context";
    EXPECT_EQ(mEditor.DoCommand(mode), 1);
    EXPECT_EQ(mEditor.IsBrowserMode(), before);
    EXPECT_EQ(notices, 2);

    CQZ_IntArray path;
    path.Append(1);
    for (const int32_t code : {1, 2, 5}) {
        SCOPED_TRACE(code);
        // Without this the pane of the opened frame set would still be there. Closed, it has to be
        // made by the command itself, which then selects the one frame the path names.
        mEditor.CloseFramesPane();
        mEditor.RunForwardedFrameCommand(code, path);
        ASSERT_NE(mEditor.FindFramesPane(), nullptr);
        EXPECT_EQ(mEditor.FindFramesPane()->GetSelection().GetSize(), 1);
    }
}

// A Frames pane whose frame editors refuse to close keeps Browser Mode off; turning it off asks nobody.
TEST_F(EditorPanes, BrowserModeStaysOffWhileAFramesPaneRefusesToCloseItsFrames)
{
    Open(Write(L"frames.htm", "<html><frameset cols=\"50%,*\"><frame name=a><frame name=b></frameset></html>"));
    // The steps below count on Browser Mode being off, as only the change from off to on asks the
    // panes.
    ASSERT_FALSE(mEditor.IsBrowserMode());
    int32_t notices = 0;
    CountModeNotices(mEditor, notices);
    auto* refusing = new CRefusingFramesPane(&mEditor);
    mEditor.AddPane(refusing);
    CQZ_VCommandRecord mode;
    mode.mCommandID = QZ_MENU_BROWSER_MODE;
    // A refused change still counts as a handled command and answers 1. Only the mode itself and
    // the missing notice show the refusal.
    EXPECT_EQ(mEditor.DoCommand(mode), 1);
    EXPECT_FALSE(mEditor.IsBrowserMode());
    EXPECT_EQ(refusing->mAskedToClose, 1);
    EXPECT_EQ(notices, 0) << "a refused change tells the document nothing";
    // Sets the mode directly, past the pane that would refuse it, to reach the state from which
    // the command has to switch off. The count of questions must stay at 1 after that.
    mEditor.SetBrowserMode(true);
    EXPECT_EQ(mEditor.DoCommand(mode), 1);
    EXPECT_FALSE(mEditor.IsBrowserMode()) << "leaving Browser Mode is never refused";
    EXPECT_EQ(refusing->mAskedToClose, 1);
}

TEST_F(EditorPanes, StyleSheetPanesAreMadeOncePerLinkAndRemovedTogether)
{
    CQZ_Link first;
    first.SetURL(CQZ_URL(L"file://C:/site/a.css", false));
    CQZ_Link second;
    second.SetURL(CQZ_URL(L"file://C:/site/b.css", false));
    // Getting a pane creates it when the link has none and returns the existing one otherwise, so
    // three calls for two links leave two panes. FindStyleSheetPane at the end only looks and does
    // not bring a removed pane back.
    CQZ_VPane_S_StyleSheet* pane = mEditor.GetStyleSheetPane(first);
    EXPECT_EQ(mEditor.GetStyleSheetPane(first), pane);
    EXPECT_NE(mEditor.GetStyleSheetPane(second), pane);
    EXPECT_EQ(mEditor.GetPaneCount(), 2);
    mEditor.RemoveStyleSheetPanes();
    EXPECT_EQ(mEditor.GetPaneCount(), 0);
    EXPECT_EQ(mEditor.FindStyleSheetPane(first), nullptr);
}

TEST_F(EditorPanes, AFrameSetShowsTheFramesPaneAndAnEmbeddedEditorClosesItsBodyPanes)
{
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded" : "top-level");
        // The Frames pane of the previous pass must not be left over, or the check for it after
        // the second opening would pass by itself.
        mEditor.CloseFramesPane();
        Open(Write(L"page.htm", "<html><body><p>x</p></body></html>"));
        ASSERT_NE(mEditor.FindBodyPane(0), nullptr) << "a page shows its chapter";
        // Has to be set between the two openings, because the Body panes are kept or closed while
        // the frame set is being opened.
        mEditor.SetEmbedded(embedded);
        Open(Write(L"frames.htm", "<html><frameset cols=\"50%,*\"><frame name=a><frame name=b></frameset></html>"));
        EXPECT_NE(mEditor.FindFramesPane(), nullptr);
        EXPECT_EQ(mEditor.FindBodyPane(0) == nullptr, embedded) << "only an embedded editor gives up its Body panes";
        mEditor.SetEmbedded(false);
    }
}

TEST_F(EditorPanes, OnlyAFullSetUpOfABlankTopLevelStyleSheetOpensItsSheetInAStyleSheetPane)
{
    const std::wstring sheet = Write(L"sheet.css", "P.Normal { color: red }");
    struct Case
    {
        const char* name;
        // A blank document is created empty and merely given the sheet's address, while the other
        // case has loaded the sheet as its page. All three conditions must hold together; each of
        // the last three cases breaks exactly one.
        bool blank;
        bool full;
        bool embedded;
        bool opened;
    } cases[] = {
        {"blank, full", true, true, false, true},
        {"blank, not full", true, false, false, false},
        {"blank, embedded", true, true, true, false},
        {"the sheet's own page", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blank)
            mEditor.CreateDocument();
        else
            Open(sheet);
        mEditor.SetURL(FileURL(sheet));
        mEditor.SetEmbedded(c.embedded);
        mEditor.RemoveStyleSheetPanes();
        // Empties the delegate's log, so the "Editing style sheet" looked for below must come from
        // SetUpPanes and not from the opening or an earlier case.
        mDelegate.TakeLog();
        mEditor.SetUpPanes(c.full, false);
        // The editor's thread is the test's, so the queued edit-style-sheet has run by now.
        const CQZ_Link& own = mEditor.GetDocument()->GetStyleSheetLink();
        EXPECT_EQ(mEditor.FindStyleSheetPane(own) != nullptr, c.opened);
        EXPECT_EQ(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), L"Editing style sheet"), c.opened);
        mEditor.SetEmbedded(false);
    }
}

TEST_F(EditorPanes, EditingASheetOtherThanTheDocumentsOwnIsRefusedWithItsMessage)
{
    CQZ_Link combined;
    combined.SetCombinedStyleSheet();
    CQZ_Link standard;
    standard.SetDefaultStyleSheet();
    CQZ_Link global;
    global.SetURL(CQZ_URL(L"file://C:/site/global.css", false));
    // The table refers to the three links above instead of copying them, so they must be declared
    // first and outlive it.
    const struct
    {
        const CQZ_Link& link;
        const wchar_t* message;
    } cases[] = {
        {combined, L"message:Can't edit 'combined style sheets' yet"},
        {standard, L"message:Can't edit the 'default style sheet' yet"},
        {global, L"message:Can't edit the 'global style sheets' yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestText(c.link.GetURL().GetText()));
        mDelegate.TakeLog();
        auto* edit = new CQZ_VEvent_S_EditStyleSheet(c.link);
        // The event is prepared for the queue before it is handed over. The test runs on the
        // editor's own thread, so the event is carried out within QueueEvent and its message is in
        // the log on the next line.
        edit->WillQueue();
        mEditor.GetThread().QueueEvent(edit, false);
        EXPECT_TRUE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), c.message));
        EXPECT_EQ(mEditor.FindStyleSheetPane(c.link), nullptr);
    }
}

namespace {

// A view without a window in the pane, laid out for 600 by 800 points, as a window would attach it.
void ShowIn(CQZ_TestViewDocument& page, CQZ_VPane_S_Body& pane, CQZ_VView& view)
{
    const CQZ_Rect visible(0, 0, 600, 800);
    // The view gets its visible area first, then view and layout are made known to each other, and
    // only then does the full layout run, with a width of 600 to break lines against. The document
    // lock is held just for that last step, which reads the content.
    view.SetVisibleRect(visible);
    pane.GetLayout()->AddView(&view);
    view.AttachLayout(pane.GetLayout());
    pane.GetLayout()->SetViewSize(CQZ_Point(visible.GetWidth(), visible.GetHeight()));
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kFullLayout);
    update.SetDocumentContext(&page.mContext);
    CQZ_VThreadLockHold hold(page.mEditor.GetDocumentLock());
    pane.GetLayout()->Update(update);
}

} // namespace

// Two Body panes with a view each: a notice that a view answers stops at the first pane's; Browser Mode turned on
// clears the selection of every view (nobody answers that notice), turned off it leaves them.
TEST(EditorNotices, AnAnsweredNoticeStopsAtTheFirstPaneAndBrowserModeClearsEverySelection)
{
    CQZ_TestViewDocument page(L"<p>Hello world</p>");
    // The second pane shows the same content as the first, so a range that is valid in one view is
    // valid in the other.
    auto* second = new CQZ_VPane_S_Body(&page.mEditor, page.mDocument.GetContentAt(0), nullptr);
    page.mEditor.AddPane(second);
    CQZ_VView_S_Editor first;
    CQZ_VView_S_Editor other;
    page.Show(first, CQZ_Rect(0, 0, 600, 800));
    ShowIn(page, *second, other);

    CQZ_VViewNotification any(&page.mContext, CQZ_VEditor_S_Document::kNotifyAnyView);
    page.mEditor.NotifyViews(any);
    // Both views could answer. That the first one is recorded shows that the notice was not passed
    // on to the second pane.
    EXPECT_EQ(any.moAnsweringView, &first);

    // From character 0 to 5 of the only paragraph, which selects "Hello".
    const CQZ_ContentRange word = QZ_TestRange({0, 0, 0}, {0, 0, 5});
    CQZ_VCommandRecord mode;
    mode.mCommandID = QZ_MENU_BROWSER_MODE;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        // Selected again in each pass, because switching the mode on has cleared both selections.
        // Without this the second pass could not show that switching it off leaves them alone.
        first.SetSelection(word);
        other.SetSelection(word);
        EXPECT_EQ(page.mEditor.DoCommand(mode), 1);
        ASSERT_EQ(page.mEditor.IsBrowserMode(), on);
        EXPECT_EQ(first.GetSelection().IsEmpty(), on);
        EXPECT_EQ(other.GetSelection().IsEmpty(), on);
    }
    // The views are locals declared after the page and so are destroyed before it. They are taken
    // out of the layouts first, which would otherwise still hold their addresses.
    second->GetLayout()->RemoveView(&other);
    page.Layout().RemoveView(&first);
}
