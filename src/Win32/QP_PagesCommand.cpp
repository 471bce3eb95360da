// QP_DrawPagesCommand: reading, laying out and drawing a page from the command line, with its messages counted and its progress shown.
#include "QP_PagesCommand.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "QP_APIShim.h"
#include "QP_Windows.h"
#include "QZ_Clock.h"
#include "QZ_HTMLDocument.h"
#include "QZ_PageEncoding.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"

namespace {

// Messages beyond this many are counted, not shown.
constexpr int32_t kShownMessages = 100;
constexpr uint64_t kProgressInterval = 1000; // milliseconds
constexpr const wchar_t* kTextFileName = L"pages.txt";

// Standard output and standard error as UTF-8, one writer at a time.
class CQP_Console
{
public:
    void Out(const wchar_t* text) { Write(STD_OUTPUT_HANDLE, text); }
    void Error(const wchar_t* text) { Write(STD_ERROR_HANDLE, text); }

private:
    void Write(DWORD which, const wchar_t* text)
    {
        std::string bytes;
        QZ_EncodeUTF8(CQZ_String(text), bytes);
        std::lock_guard<std::mutex> hold(mLock);
        HANDLE handle = GetStdHandle(which);
        if (bytes.empty() || handle == nullptr || handle == INVALID_HANDLE_VALUE)
            return;
        DWORD written = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }

    std::mutex mLock;
};

// The messages of the parse and the layout, shown until kShownMessages have begun and counted
// after. A message begins with the parser's head line, or with a line of its own that is not
// the text after a head line or an indented continuation. While the page is read, errors are
// kept as the reason it could not be, and statuses, which a window's status line would show,
// are dropped.
class CQP_PageMessages : public CQZ_UIDelegate
{
public:
    explicit CQP_PageMessages(CQP_Console& console) : mConsole(console) {}

    void ShowMessage(const wchar_t* text) override { Take(text); }
    void ShowError(const wchar_t* text) override
    {
        if (mReading)
            mReason += text;
        else
            Take(text);
    }
    void ShowStatus(const wchar_t*) override {}
    void Trace(const wchar_t*) override {}

    void SetReading(bool reading) { mReading = reading; }
    // The first line of what the reading said, without its line end.
    CQZ_String GetReason() const
    {
        CQZ_String reason;
        for (int32_t i = 0; i < mReason.GetLength(); ++i) {
            const wchar_t c = mReason[i];
            if ((c == L'\n' || c == L'\r') && !reason.IsEmpty())
                break;
            if (c != L'\n' && c != L'\r')
                reason.AppendChar(c);
        }
        return reason;
    }
    // "... and N more messages", when some were only counted.
    void ShowCount()
    {
        if (mCount <= kShownMessages)
            return;
        CQZ_String text;
        text.Format(L"%s... and %d more message%s\n", mAtLineStart ? L"" : L"\n", mCount - kShownMessages,
                    mCount - kShownMessages == 1 ? L"" : L"s");
        mConsole.Out(text);
        mCount = kShownMessages;
        mAtLineStart = true;
    }

private:
    void Take(const wchar_t* text)
    {
        if (!text || !*text)
            return;
        const bool head = text[0] == L'\n' && text[1] == L'*';
        if (head || (mAtLineStart && !mAfterHead && text[0] != L'\t' && text[0] != L'\n'))
            ++mCount;
        mAfterHead = head;
        if (mCount <= kShownMessages) {
            mConsole.Out(text);
            mAtLineStart = text[QZ_TextLength(text) - 1] == L'\n';
        }
    }

    CQP_Console& mConsole;
    int32_t mCount = 0;
    bool mAtLineStart = true;
    bool mAfterHead = false;
    bool mReading = false;
    CQZ_String mReason;
};

// Once a second while the work lasts, its phase and the pages so far on standard error.
class CQP_Progress
{
public:
    enum EPhase : int32_t
    {
        kReading,
        kParsing,
        kFetching,
        kStyling,
        kLayingOut,
        kDrawing,
    };

    CQP_Progress(CQP_Console& console, const CQZ_VPagedFile& paged)
        : mConsole(console), mPaged(paged), mThread(&CQP_Progress::Run, this)
    {
    }
    ~CQP_Progress()
    {
        {
            std::lock_guard<std::mutex> hold(mLock);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    CQP_Progress(const CQP_Progress&) = delete;
    CQP_Progress& operator=(const CQP_Progress&) = delete;

    void SetPhase(EPhase phase) { mPhase.store(phase); }
    void SetDrawn(int32_t drawn, int32_t of)
    {
        mPageTotal.store(of);
        mDrawn.store(drawn);
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> hold(mLock);
        while (!mWake.wait_for(hold, std::chrono::milliseconds(kProgressInterval), [this] { return mDone; }))
            Show();
    }
    void Show()
    {
        static const wchar_t* const kPhaseNames[] = {L"reading",     L"parsing",     L"fetching pictures and style sheets",
                                                     L"styling",     L"laying out",  L"drawing"};
        const EPhase phase = static_cast<EPhase>(mPhase.load());
        CQZ_String text;
        if (phase == kLayingOut)
            text.Format(L"tessel: %s, %d pages so far\n", kPhaseNames[phase], mPaged.GetPagesSoFar());
        else if (phase == kDrawing)
            text.Format(L"tessel: %s page %d of %d\n", kPhaseNames[phase], mDrawn.load() + 1, mPageTotal.load());
        else
            text.Format(L"tessel: %s\n", kPhaseNames[phase]);
        mConsole.Error(text);
    }

    CQP_Console& mConsole;
    const CQZ_VPagedFile& mPaged;
    std::atomic<int32_t> mPhase{kReading};
    std::atomic<int32_t> mDrawn{0};
    std::atomic<int32_t> mPageTotal{0};
    std::mutex mLock;
    std::condition_variable mWake;
    bool mDone = false;
    std::thread mThread;
};

// Why a local page cannot be read.
const wchar_t* LocalReason(const CQZ_URL& url)
{
    const DWORD attributes = GetFileAttributesW(url.GetFilePath().GetText());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return L"no such file";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return L"it is a folder";
    return L"it cannot be read";
}

bool WriteTextFile(const wchar_t* folder, const CQZ_String& text)
{
    CQZ_String path;
    path.Format(L"%s\\%s", folder, kTextFileName);
    std::string bytes;
    QZ_EncodeUTF8(text, bytes);
    HANDLE file = QP_CreateFile(path.GetText(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                      written == bytes.size();
    CloseHandle(file);
    return done;
}

// Draws every page into its picture and gathers the pages' text; false, after saying which,
// when a picture cannot be written.
bool DrawAll(CQZ_VPagedFile& paged, const wchar_t* folder, CQP_Progress& progress, CQP_Console& console)
{
    CQZ_VPageImage image;
    CQZ_String text;
    const int32_t count = paged.GetPageCount();
    for (int32_t i = 0; i < count; ++i) {
        progress.SetDrawn(i, count);
        CQZ_String path;
        path.Format(L"%s\\%s", folder, CQZ_VPagedFile::PagePictureName(i, count).GetText());
        if (!paged.DrawPage(i, image) || !image.WritePNG(path.GetText())) {
            CQZ_String message;
            message.Format(L"tessel: cannot write \"%s\"\n", path.GetText());
            console.Error(message);
            return false;
        }
        if (i > 0)
            text.AppendChar(L'\f');
        paged.AppendPageText(i, text);
    }
    if (WriteTextFile(folder, text))
        return true;
    CQZ_String message;
    message.Format(L"tessel: cannot write \"%s\\%s\"\n", folder, kTextFileName);
    console.Error(message);
    return false;
}

} // namespace

int QP_DrawPagesCommand(const wchar_t* folder, const wchar_t* page)
{
    const uint64_t start = QZ_GetTickTime();
    CQP_Console console;
    CQP_PageMessages messages(console);
    CQZ_VPagedFile paged(&messages);
    CQP_Progress progress(console, paged);

    messages.SetReading(true);
    const bool read = paged.Read(page);
    messages.SetReading(false);
    if (!read) {
        CQZ_String reason = messages.GetReason();
        if (reason.IsEmpty())
            reason = LocalReason(paged.GetURL());
        CQZ_String text;
        text.Format(L"tessel: cannot open \"%s\": %s\n", page, reason.GetText());
        console.Error(text);
        return 1;
    }
    progress.SetPhase(CQP_Progress::kParsing);
    paged.Parse();
    progress.SetPhase(CQP_Progress::kFetching);
    paged.FetchResources();
    progress.SetPhase(CQP_Progress::kStyling);
    paged.Style();
    progress.SetPhase(CQP_Progress::kLayingOut);
    const int32_t pages = paged.Paginate();
    messages.ShowCount();
    progress.SetPhase(CQP_Progress::kDrawing);
    if (!DrawAll(paged, folder, progress, console))
        return 1;
    CQZ_String summary;
    summary.Format(L"%d page%s in %.1f s\n", pages, pages == 1 ? L"" : L"s",
                   static_cast<double>(QZ_GetTickTime() - start) / 1000.0);
    console.Out(summary);
    return 0;
}
