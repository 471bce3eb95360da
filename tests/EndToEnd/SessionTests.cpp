// Tests of a whole editing session in Tessel.exe driven from outside: a page opened and shown, typed into, undone and redone, saved in place, and closed with and without the save question.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_UIDelegate.h"
#include "QZ_VPagedFile.h"

namespace {

constexpr wchar_t kModifiedCaption[] = L"Document is modified.                  ";
constexpr wchar_t kQuestion[] = L"Save changes to 'First page'?";
constexpr wchar_t kTitle[] = L"First page";
constexpr wchar_t kModifiedTitle[] = L"First page *";
// A close must not wait for the rest of a long page's layout.
constexpr DWORD kCloseDuringLayoutLimit = 5000;

// The clipboard's text with its line ends left out: a copied paragraph may end in one.
std::wstring WithoutLineEnds(std::wstring text)
{
    std::wstring kept;
    for (wchar_t c : text)
        if (c != L'\r' && c != L'\n')
            kept += c;
    return kept;
}

// The saved page without the META elements that carry an editor property: they hold window positions.
std::string WithoutEditorProperties(const std::string& page)
{
    std::string kept;
    size_t at = 0;
    for (;;) {
        const size_t open = page.find('<', at);
        if (open == std::string::npos)
            break;
        const size_t close = page.find('>', open);
        if (close == std::string::npos)
            break;
        std::string tag = page.substr(open, close + 1 - open);
        for (char& c : tag)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        kept += page.substr(at, open - at);
        if (tag.compare(0, 5, "<meta") != 0 || tag.find("editor-property") == std::string::npos)
            kept += page.substr(open, close + 1 - open);
        at = close + 1;
    }
    return kept + page.substr(at);
}

// Paragraphs enough that the layout goes on long after the first screen is drawn.
void WriteLongPage(const std::wstring& path)
{
    std::string html = "<html><head><title>Long page</title></head><body>";
    for (int i = 0; i < 4000; ++i)
        html += "<p>Paragraph " + std::to_string(i) +
                " of a page long enough that its layout runs on in the background after the first screen.</p>";
    html += "</body></html>\n";
    QZ_WriteWholeFile(path, html);
}

class SessionWindows : public CQZ_ProgramTest
{
protected:
    void SetUp() override
    {
        CQZ_ProgramTest::SetUp();
        mPage = mFolder.PathOf(L"page.htm");
        QZ_WriteWholeFile(mPage, QZ_ReadWholeFile(QZ_TestDataPath(L"EndToEnd\\page.htm")));
    }

    void TearDown() override
    {
        if (mDriver.IsRunning()) {
            ExpectNoBoxes();
            mDriver.End();
        }
    }

    // Starts on the words and waits for the frames' first painted page; the frames then.
    std::vector<HWND> Open(const std::vector<std::wstring>& words, std::vector<std::wstring> titles)
    {
        std::vector<HWND> frames = StartAndWaitForFrames(words, std::move(titles));
        for (HWND frame : frames)
            EXPECT_FALSE(ShowView(frame).IsBlank()) << "the view shows nothing";
        return frames;
    }

    static HWND View(HWND frame)
    {
        const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frame, kQP_EditViewClassName);
        return views.empty() ? nullptr : views.front();
    }

    // The view as it stands, without the caret: the keyboard is in the driver's own window.
    SQZ_TestCapture ShowView(HWND frame)
    {
        EXPECT_TRUE(mDriver.TakeFocus());
        EXPECT_TRUE(mDriver.WaitUntilIdle(frame));
        SQZ_TestCapture capture = mDriver.WaitForSteadyCapture(View(frame));
        EXPECT_FALSE(capture.mPixels.empty()) << QZ_TestNarrow(mDriver.GetProblem().c_str());
        return capture;
    }

    void ExpectSameView(const SQZ_TestCapture& expected, const SQZ_TestCapture& actual, const wchar_t* name)
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::wstring folder = L"" TESSEL_E2E_FOLDER;
        for (char c : std::string(test->name()))
            folder += c == '/' ? L'_' : static_cast<wchar_t>(c);
        EXPECT_TRUE(CQZ_TestDriver::CompareCaptures(expected, actual, folder, name))
            << "the views differ; the captures are in " << QZ_TestNarrow(folder.c_str());
    }

    // A click in the view's text gives it the keyboard; Home puts the caret before the first character.
    void FocusTextStart(HWND frame)
    {
        ASSERT_TRUE(CQZ_TestDriver::ClickAt(View(frame), 40, 20));
        ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
        ASSERT_TRUE(CQZ_TestDriver::PressKeys(frame, {VK_CONTROL, VK_HOME}));
        ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
    }

    // Characters typed into the page's view mark its frame's title.
    static void Type(HWND frame, const std::wstring& text)
    {
        ASSERT_TRUE(CQZ_TestDriver::TypeCharacters(View(frame), text));
        EXPECT_TRUE(CQZ_TestDriver::WaitForTitle(frame, kModifiedTitle))
            << QZ_TestNarrow(CQZ_TestDriver::ReadTitle(frame).c_str());
    }

    // The folder above the program's own, where its templates are.
    static std::wstring ApplicationFolder()
    {
        std::wstring folder = ProgramPath();
        folder.erase(folder.rfind(L'\\'));
        return folder.substr(0, folder.rfind(L'\\'));
    }

    // What the frame's log shows.
    static std::wstring LogText(HWND frame)
    {
        std::wstring text;
        for (HWND edit : CQZ_TestDriver::FindChildren(frame, L"Edit"))
            text += CQZ_TestDriver::ReadText(edit);
        return text;
    }

    // Keys, then the frame's thread back in its loop.
    void Press(HWND frame, const std::vector<WORD>& chord)
    {
        ASSERT_TRUE(CQZ_TestDriver::PressKeys(frame, chord)) << "the frame did not take the keyboard";
        ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
    }

    // Ctrl+A and Ctrl+C, as a user copies the whole document; the clipboard's text then.
    std::wstring CopyAll(HWND frame)
    {
        Press(frame, {VK_CONTROL, 'A'});
        const DWORD sequence = GetClipboardSequenceNumber();
        Press(frame, {VK_CONTROL, 'C'});
        EXPECT_TRUE(CQZ_TestDriver::WaitForClipboardAfter(sequence)) << "nothing was copied";
        return WithoutLineEnds(CQZ_TestDriver::ReadClipboardText());
    }

    // The view's whole text copied by its edit-control messages, as the driver's typing checks read it.
    static std::wstring CopyByMessages(HWND frame)
    {
        const DWORD sequence = GetClipboardSequenceNumber();
        LRESULT ignored = 0;
        EXPECT_TRUE(CQZ_TestDriver::Send(View(frame), EM_SETSEL, 0, -1, ignored));
        EXPECT_TRUE(CQZ_TestDriver::Send(View(frame), WM_COPY, 0, 0, ignored));
        EXPECT_TRUE(CQZ_TestDriver::WaitForClipboardAfter(sequence)) << "nothing was copied";
        return WithoutLineEnds(CQZ_TestDriver::ReadClipboardText());
    }

    // A posted command runs after the messages sent to its thread: its effect is waited for.
    static std::wstring WaitForCopiedText(HWND frame, const std::wstring& expected)
    {
        std::wstring copied;
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        while ((copied = CopyByMessages(frame)) != expected && GetTickCount64() < end)
            Sleep(CQZ_TestDriver::kPollInterval);
        return copied;
    }

    // Ctrl+S, then the title without its mark and the file's new write time.
    void SaveByKeys(HWND frame, const std::wstring& path)
    {
        const uint64_t before = CQZ_TestDriver::ReadWriteTime(path);
        Press(frame, {VK_CONTROL, 'S'});
        EXPECT_TRUE(CQZ_TestDriver::WaitForWriteTimeAfter(path, before)) << "the file was not written";
        EXPECT_TRUE(CQZ_TestDriver::WaitForTitle(frame, kTitle)) << QZ_TestNarrow(CQZ_TestDriver::ReadTitle(frame).c_str());
        ExpectNoBoxes();
    }

    // WM_CLOSE and the save question the frame asks; null when none came.
    HWND CloseAndAsk(HWND frame)
    {
        EXPECT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
        const HWND box = CQZ_TestDriver::WaitForOwnedBox(frame, kModifiedCaption);
        EXPECT_NE(nullptr, box) << "no save question; the program's windows:\n"
                                << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
        if (box) {
            EXPECT_EQ(kQuestion, CQZ_TestDriver::ReadMessageBoxText(box));
        }
        return box;
    }

    void Answer(HWND box, int32_t button)
    {
        ASSERT_TRUE(CQZ_TestDriver::PressButtonById(box, button));
        ASSERT_TRUE(CQZ_TestDriver::WaitForWindowGone(box));
    }

    // The program ends with 0 having shown nothing more.
    void ExpectEndsWithZero()
    {
        int32_t code = -1;
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        while (!mDriver.WaitForEnd(CQZ_TestDriver::kPollInterval, code) && GetTickCount64() < end)
            ExpectNoBoxes();
        EXPECT_EQ(0, code);
    }

    void CloseWithoutQuestion(HWND frame)
    {
        ASSERT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
        ExpectEndsWithZero();
    }

    // A box nobody expected fails the test, and is answered so that the program can end.
    void ExpectNoBoxes()
    {
        for (const std::wstring& caption : mDriver.ShownBoxes())
            ADD_FAILURE() << "a message box nobody expected: \"" << QZ_TestNarrow(caption.c_str()) << "\"";
    }

    std::wstring mPage;
};

} // namespace

TEST_F(SessionWindows, APageOpensInOneFrameTitledByItAndShowsTheSameAtEachStart)
{
    std::vector<HWND> frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    EXPECT_EQ(1u, mDriver.FindWindows(kQP_DocumentFrameClassName).size());
    ASSERT_NE(nullptr, View(frames.front())) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    const SQZ_TestCapture first = ShowView(frames.front());
    CloseWithoutQuestion(frames.front());

    frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    ExpectSameView(first, ShowView(frames.front()), L"second-start");
    CloseWithoutQuestion(frames.front());
}

// One start goes from typing through undo and redo to a save in place; a second start reads the save back.
TEST_F(SessionWindows, TypingUndoRedoAndSaveInPlaceGiveThePageThatIsReadBack)
{
    const std::wstring typed = mFolder.PathOf(L"typed.htm");
    QZ_WriteWholeFile(typed, "<html>\n<head>\n<title>First page</title>\n</head>\n<body>\n<p>abcHello</p>\n</body>\n</html>\n");
    std::vector<HWND> frames = Open({typed}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    const SQZ_TestCapture expected = ShowView(frames.front());
    CloseWithoutQuestion(frames.front());

    frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    const HWND frame = frames.front();
    FocusTextStart(frame);
    Type(frame, L"abc");
    const SQZ_TestCapture edited = ShowView(frame);
    ExpectSameView(expected, edited, L"typed");
    EXPECT_EQ(L"abcHello", CopyAll(frame));
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frame, QZ_MENU_EDIT_UNDO));
    EXPECT_EQ(L"Hello", WaitForCopiedText(frame, L"Hello"));
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frame, QZ_MENU_EDIT_REDO));
    EXPECT_EQ(L"abcHello", WaitForCopiedText(frame, L"abcHello"));

    Press(frame, {VK_CONTROL, 'Z'});
    EXPECT_EQ(L"Hello", CopyAll(frame));
    Press(frame, {VK_CONTROL, 'Y'});
    EXPECT_EQ(L"abcHello", CopyAll(frame));

    const std::string before = CQZ_TestDriver::ReadFileBytes(mPage);
    SaveByKeys(frame, mPage);
    const std::string saved = CQZ_TestDriver::ReadFileBytes(mPage);
    EXPECT_NE(before, saved);
    EXPECT_NE(std::string::npos, saved.find("abcHello")) << saved;
    EXPECT_EQ(0u, CQZ_TestDriver::FindChildren(frame, L"#32770").size());
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(mFolder.PathOf(L"*").c_str(), &found);
    std::vector<std::wstring> names;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.cFileName[0] != L'.')
                names.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::wstring>{L"page.htm", L"typed.htm"}), names) << "no wrapper folder and no backup";
    {
        CQZ_UIDelegate silent;
        CQZ_VPagedFile read(&silent);
        ASSERT_TRUE(read.Read(mPage.c_str()));
        read.Parse();
        CQZ_HTMLDocumentHead* head = read.GetDocument().GetHead();
        ASSERT_NE(nullptr, head);
        const struct
        {
            const wchar_t* name;
            const wchar_t* content; // null: a whole number above 0
        } metas[] = {
            {L"generator", L"Tessel"},        {L"generator-major-version", L"1.0"},
            {L"generator-minor-version", L"005"}, {L"filetype", L"drune"},
            {L"filetype-version", L"1"},        {L"page-count", nullptr},
            {L"layout-height", nullptr},        {L"layout-width", nullptr},
        };
        for (const auto& meta : metas) {
            SCOPED_TRACE(QZ_TestNarrow(meta.name));
            const CQZ_HTMLTag* tag = head->FindMeta(meta.name);
            ASSERT_NE(nullptr, tag);
            const CQZ_String content(tag->GetAttributeText(L"content"));
            if (meta.content)
                EXPECT_EQ(CQZ_String(meta.content), content);
            else
                EXPECT_GT(std::wcstol(content.GetText(), nullptr, 10), 0) << QZ_TestNarrow(content.GetText());
        }
        EXPECT_EQ(nullptr, head->FindMeta(L"ignored-words"));
    }
    CloseWithoutQuestion(frame);

    frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    ExpectSameView(edited, ShowView(frames.front()), L"read-back");
    SaveByKeys(frames.front(), mPage);
    EXPECT_EQ(WithoutEditorProperties(saved), WithoutEditorProperties(CQZ_TestDriver::ReadFileBytes(mPage)));
    CloseWithoutQuestion(frames.front());
}

// Cancel keeps the frame and the file; Yes saves and ends; No, in another start, ends and leaves the file.
TEST_F(SessionWindows, TheCloseQuestionCancelsSavesOrLeavesTheFile)
{
    std::vector<HWND> frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    HWND frame = frames.front();
    const std::string before = CQZ_TestDriver::ReadFileBytes(mPage);
    FocusTextStart(frame);
    Type(frame, L"x");
    HWND box = CloseAndAsk(frame);
    ASSERT_NE(nullptr, box);
    Answer(box, IDCANCEL);
    ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(kModifiedTitle, CQZ_TestDriver::ReadTitle(frame));
    EXPECT_EQ(before, CQZ_TestDriver::ReadFileBytes(mPage));
    box = CloseAndAsk(frame);
    ASSERT_NE(nullptr, box);
    Answer(box, IDYES);
    ExpectEndsWithZero();
    const std::string saved = CQZ_TestDriver::ReadFileBytes(mPage);
    EXPECT_NE(std::string::npos, saved.find("xHello")) << saved;

    frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    frame = frames.front();
    FocusTextStart(frame);
    Type(frame, L"y");
    box = CloseAndAsk(frame);
    ASSERT_NE(nullptr, box);
    Answer(box, IDNO);
    ExpectEndsWithZero();
    EXPECT_EQ(saved, CQZ_TestDriver::ReadFileBytes(mPage)) << "byte for byte as before";
}

// A folder where the file was makes the save fail without a newer file: the error is answered and the
// document stays, modified, until a save that succeeds.
TEST_F(SessionWindows, AFailedSaveKeepsTheDocumentOpenAndModified)
{
    const std::vector<HWND> frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    const HWND frame = frames.front();
    FocusTextStart(frame);
    Type(frame, L"abc");
    ASSERT_TRUE(CQZ_TestDriver::SwapFileForFolder(mPage));
    const HWND box = CloseAndAsk(frame);
    ASSERT_NE(nullptr, box);
    Answer(box, IDYES);
    // The failed save's error goes to the frame's log, with a beep.
    ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
    const std::wstring log = LogText(frame);
    EXPECT_NE(std::wstring::npos, log.find(L"Could not")) << QZ_TestNarrow(log.c_str());
    ExpectNoBoxes();
    EXPECT_TRUE(mDriver.IsRunning());
    EXPECT_EQ(kModifiedTitle, CQZ_TestDriver::ReadTitle(frame));

    ASSERT_TRUE(CQZ_TestDriver::PutFileBack(mPage));
    SaveByKeys(frame, mPage);
    EXPECT_NE(std::string::npos, CQZ_TestDriver::ReadFileBytes(mPage).find("abcHello"));
    CloseWithoutQuestion(frame);
}

TEST_F(SessionWindows, WithoutWordsANewDocumentFromTheTemplateIsTypedIntoAndLeft)
{
    const std::wstring templateFile = ApplicationFolder() + L"\\Templates\\Documents\\Standard\\Document.htt";
    const std::string templateBytes = CQZ_TestDriver::ReadFileBytes(templateFile);
    ASSERT_FALSE(templateBytes.empty()) << QZ_TestNarrow(templateFile.c_str());
    const std::vector<HWND> frames = Open({}, {L"Untitled"});
    ASSERT_EQ(1u, frames.size());
    const HWND frame = frames.front();
    FocusTextStart(frame);
    ASSERT_TRUE(CQZ_TestDriver::TypeCharacters(View(frame), L"Hi"));
    EXPECT_TRUE(CQZ_TestDriver::WaitForTitle(frame, L"Untitled *"));
    EXPECT_EQ(L"Hi", CopyAll(frame));
    ASSERT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
    const HWND box = CQZ_TestDriver::WaitForOwnedBox(frame, kModifiedCaption);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"Save changes to 'Untitled'?", CQZ_TestDriver::ReadMessageBoxText(box));
    Answer(box, IDNO);
    ExpectEndsWithZero();
    EXPECT_EQ(templateBytes, CQZ_TestDriver::ReadFileBytes(templateFile));
}

// The second frame was not edited: the first one's save reaches it as a newer file, which it reads by itself.
TEST_F(SessionWindows, TwoFramesOfOnePageMarkOnlyTheEditedOneAndTheOtherReadsItsSave)
{
    const std::vector<HWND> frames = Open({mPage, mPage}, {kTitle, kTitle});
    ASSERT_EQ(2u, frames.size());
    const HWND first = frames.front();
    const HWND second = frames.back();
    FocusTextStart(first);
    Type(first, L"abc");
    EXPECT_EQ(kModifiedTitle, CQZ_TestDriver::ReadTitle(first));
    EXPECT_EQ(kTitle, CQZ_TestDriver::ReadTitle(second));
    SaveByKeys(first, mPage);
    // The reload shows as the copied text of the second frame, once it has the keyboard.
    EXPECT_EQ(L"abcHello", WaitForCopiedText(second, L"abcHello"));
    FocusTextStart(second);
    EXPECT_EQ(L"abcHello", CopyAll(second));
    EXPECT_EQ(kTitle, CQZ_TestDriver::ReadTitle(second));
    ExpectNoBoxes();
    for (HWND frame : frames)
        ASSERT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
    ExpectEndsWithZero();
}

TEST_F(SessionWindows, ClosingWhileTheLayoutRunsOnEndsTheProgramAtOnce)
{
    const std::wstring page = mFolder.PathOf(L"long.htm");
    WriteLongPage(page);
    ASSERT_TRUE(mDriver.Start({page}));
    const HWND frame = mDriver.WaitForShownWindow(kQP_DocumentFrameClassName, L"Long page");
    ASSERT_NE(nullptr, frame) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    // The first painted page, not the end of the layout, which an idle wait would be.
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (CQZ_TestDriver::Capture(View(frame)).IsBlank() && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    Sleep(200);
    ASSERT_TRUE(CQZ_TestDriver::Post(frame, WM_CLOSE, 0, 0));
    int32_t code = -1;
    EXPECT_TRUE(mDriver.WaitForEnd(kCloseDuringLayoutLimit, code)) << "the close waited for the layout";
    ExpectNoBoxes();
    EXPECT_EQ(0, code);
}

// Save As runs the system's own save dialog: the name typed into it becomes the document's place, so the close
// question's Yes writes there and the first page stays as it was.
TEST_F(SessionWindows, SaveAsThroughTheSystemsDialogMovesTheDocumentToTheTypedName)
{
    const std::vector<HWND> frames = Open({mPage}, {kTitle});
    ASSERT_EQ(1u, frames.size());
    const HWND frame = frames.front();
    const std::string page = CQZ_TestDriver::ReadFileBytes(mPage);
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frame, QZ_MENU_FILE_SAVE_AS));
    const HWND dialog = CQZ_TestDriver::WaitForOwnedBox(frame, L"Save As");
    ASSERT_NE(nullptr, dialog) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    // The dialog's file name is an edit box inside its combo box (cmb13).
    constexpr int32_t kFileNameCombo = 0x47c;
    const std::vector<HWND> edits = CQZ_TestDriver::FindChildren(GetDlgItem(dialog, kFileNameCombo), L"Edit");
    ASSERT_EQ(1u, edits.size()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    LRESULT ignored = 0;
    ASSERT_TRUE(CQZ_TestDriver::Send(edits.front(), EM_SETSEL, 0, -1, ignored));
    const std::wstring copy = mFolder.PathOf(L"copy.htm");
    ASSERT_TRUE(CQZ_TestDriver::TypeCharacters(edits.front(), copy));
    ASSERT_TRUE(CQZ_TestDriver::PressButtonById(dialog, IDOK));
    ASSERT_TRUE(CQZ_TestDriver::WaitForWindowGone(dialog));
    ASSERT_TRUE(CQZ_TestDriver::WaitForWriteTimeAfter(copy, 0)) << "nothing was written to the typed name";
    ASSERT_TRUE(mDriver.WaitUntilIdle(frame));
    EXPECT_NE(std::string::npos, CQZ_TestDriver::ReadFileBytes(copy).find("Hello"));

    FocusTextStart(frame);
    Type(frame, L"abc");
    const HWND box = CloseAndAsk(frame);
    ASSERT_NE(nullptr, box);
    Answer(box, IDYES);
    ExpectEndsWithZero();
    EXPECT_NE(std::string::npos, CQZ_TestDriver::ReadFileBytes(copy).find("abcHello"));
    EXPECT_EQ(page, CQZ_TestDriver::ReadFileBytes(mPage));
}
