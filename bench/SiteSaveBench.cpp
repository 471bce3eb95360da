// Times saving pages of 250, 500 and 1,000 pictures marked save-file into a new wrapper (beside the system copying the same files), and re-saving them with nothing changed (the page as the save before wrote it, against the page exported and written alone, many rounds taking turns), the page written again by hand, 10 or 100 pictures added (the best of a few rounds, beside the same system calls alone) and 10 removed.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SaveOptions.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A valid 1 by 1 GIF, with the picture's number in a comment so that every file is its own.
std::string Picture(int number)
{
    static const unsigned char kHead[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    static const unsigned char kTail[] = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    std::string bytes(reinterpret_cast<const char*>(kHead), sizeof kHead);
    const std::string comment = "picture " + std::to_string(number);
    bytes += "\x21\xFE";
    bytes += static_cast<char>(comment.size());
    bytes += comment;
    bytes += '\0';
    bytes.append(reinterpret_cast<const char*>(kTail), sizeof kTail);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

std::wstring Name(int number)
{
    wchar_t name[32];
    swprintf(name, 32, L"p%05d.gif", number);
    return name;
}

// The pictures first..last-1 of the source folder, each written once.
void WritePictures(const std::wstring& source, int first, int last)
{
    CreateDirectoryW((source + L"\\pics").c_str(), nullptr);
    for (int i = first; i < last; ++i)
        WriteBytes(source + L"\\pics\\" + Name(i), Picture(i));
}

// A page linking the pictures by the prefix: "pics/" beside the source, or a path from inside a wrapper.
std::string Page(const std::wstring& prefix, const std::vector<int>& pictures)
{
    std::string page = "<html><head><title>Pictures</title></head><body><p>";
    const std::string narrow(prefix.begin(), prefix.end());
    for (int i : pictures) {
        const std::wstring name = Name(i);
        page += "<img src=\"" + narrow + std::string(name.begin(), name.end()) + "\" save-file=yes>";
    }
    return page + "</p></body></html>";
}

// The last-write times of the files below the folder, by name.
struct CFileTimes
{
    std::vector<std::wstring> mNames;
    std::vector<FILETIME> mTimes;
};

void ListTimes(const std::wstring& folder, CFileTimes& times)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ListTimes(folder + L"\\" + name, times);
            continue;
        }
        times.mNames.push_back(folder + L"\\" + name);
        times.mTimes.push_back(found.ftLastWriteTime);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// How many files are new or newer, and how many went.
void Compare(const CFileTimes& before, const CFileTimes& after, int& written, int& recycled)
{
    written = 0;
    recycled = 0;
    for (size_t i = 0; i < after.mNames.size(); ++i) {
        bool same = false;
        for (size_t j = 0; j < before.mNames.size() && !same; ++j)
            same = before.mNames[j] == after.mNames[i] &&
                   CompareFileTime(&before.mTimes[j], &after.mTimes[i]) == 0;
        written += same ? 0 : 1;
    }
    for (const std::wstring& name : before.mNames) {
        bool kept = false;
        for (const std::wstring& other : after.mNames)
            kept = kept || other == name;
        recycled += kept ? 0 : 1;
    }
}

// An editor without windows on a page read from its file.
class CPageEditor
{
public:
    explicit CPageEditor(const std::wstring& page) : mEditor(&mSilent), mContext(&mEditor.GetThread(), &mSilent)
    {
        const CQZ_URL url(page.c_str(), true);
        QZ_GetDocumentURLCache()->Remove(url);
        CQZ_URL base;
        mDocument.Load(url, base, mContext);
        mEditor.SetDocument(&mDocument);
        mEditor.GetLocation() = CQZ_Bookmark(url);
        mEditor.SetSaveURL(url);
        mEditor.UpdateBaseURL();
    }
    ~CPageEditor() { mEditor.SetDocument(nullptr); }

    // Seconds the save took; negative when it failed.
    double Save(const std::wstring& target)
    {
        const Clock::time_point start = Clock::now();
        const bool saved = mEditor.SaveHTMLDocument(CQZ_VEditor_S_Document::MakeSaveOptions(
            CQZ_URL(target.c_str(), true), CQZ_SaveOptions::kOperationSaveInPlace, CQZ_SaveOptions::kFormatHTML));
        return saved ? SecondsSince(start) : -1;
    }
    // The page exported as it stands and written alone.
    double WritePage(const std::wstring& target)
    {
        const Clock::time_point start = Clock::now();
        CQZ_URL base;
        mEditor.ComputeBaseURL(base, CQZ_URL(target.c_str(), true));
        mDocument.Save(CQZ_URL(target.c_str(), true), base, mContext);
        return SecondsSince(start);
    }

private:
    CQZ_UIDelegate mSilent;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_HTMLDocument mDocument;
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int i = first; i < last; ++i)
        numbers.push_back(i);
    return numbers;
}

// One re-save of the page in the wrapper as it stands; seconds.
double SaveAsItStands(const wchar_t* name, const std::wstring& book, bool print = true)
{
    CFileTimes before;
    ListTimes(book, before);
    CPageEditor editor(book + L"\\page.htm");
    const double seconds = editor.Save(book + L"\\page.htm");
    CFileTimes after;
    ListTimes(book, after);
    int written = 0;
    int recycled = 0;
    Compare(before, after, written, recycled);
    if (print)
        std::printf("  re-save, %ls: %.3f s, %d files written (the page included), %d recycled\n", name, seconds,
                    written, recycled);
    return seconds;
}

// One re-save of the page in the wrapper after it was written by hand to link the pictures, some from the source
// folder; seconds. The page's bytes are then not those the save writes, so the save writes it again.
double ReSave(const wchar_t* name, const std::wstring& book, const std::vector<int>& inBook, const std::vector<int>& added,
              const std::wstring& source)
{
    std::string page = Page(L"Images/", inBook);
    const std::string more = Page(L"../../" + source.substr(source.rfind(L'\\') + 1) + L"/pics/", added);
    page.insert(page.rfind("</p>"), more.substr(more.find("<p>") + 3, more.rfind("</p>") - more.find("<p>") - 3));
    WriteBytes(book + L"\\page.htm", page);
    return SaveAsItStands(name, book);
}

// The files below the folder, read as the save reads a wrapper whose folders changed: every folder searched.
int CountFilesBelow(const std::wstring& folder)
{
    int files = 0;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CountFilesBelow(folder + L"\\" + name) : 1;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

void DeleteAdded(const std::wstring& book, const std::vector<int>& added)
{
    for (int i : added)
        DeleteFileW((book + L"\\Images\\" + Name(i)).c_str());
}

// What the system alone costs a re-save that adds pictures: the wrapper read again (when its folders changed since
// the save before) and the added pictures copied into its Images folder by CopyFileW, each a new name in a folder of
// the pictures present. In seconds.
double ListWrapper(const std::wstring& book)
{
    const Clock::time_point start = Clock::now();
    CountFilesBelow(book);
    return SecondsSince(start);
}

double CopyAdded(const std::wstring& book, const std::vector<int>& added, const std::wstring& source)
{
    const Clock::time_point start = Clock::now();
    for (int i : added)
        CopyFileW((source + L"\\pics\\" + Name(i)).c_str(), (book + L"\\Images\\" + Name(i)).c_str(), TRUE);
    return SecondsSince(start);
}

// The best of a re-save's rounds, and of the same system calls alone.
struct CAdded
{
    double mSave = 1e9;
    double mListAlone = 1e9;
    double mCopyAlone = 1e9;
};

void KeepBest(double& best, double seconds)
{
    best = seconds < best ? seconds : best;
}

// The re-save with pictures added and the same system calls alone, the best of a few rounds each, taking turns:
// one save of a few milliseconds moves with the machine's load, and the goals compare these figures across sizes.
// Before each round the pictures it adds are deleted from the wrapper, so that every round copies them anew.
// Every round reads the wrapper again, as a re-save after one that added pictures does.
CAdded ReSaveAdding(const wchar_t* name, const std::wstring& book, const std::vector<int>& inBook,
                    const std::vector<int>& added, const std::wstring& source)
{
    constexpr int kRounds = 3;
    CAdded best;
    for (int round = 0; round < kRounds; ++round) {
        DeleteAdded(book, added);
        KeepBest(best.mListAlone, ListWrapper(book));
        KeepBest(best.mCopyAlone, CopyAdded(book, added, source));
        DeleteAdded(book, added);
        KeepBest(best.mSave, ReSave(name, book, inBook, added, source));
    }
    return best;
}

// The page and its pictures copied file by file into a new folder by the system: what writing as many new files
// costs under Wine, beside cp -r outside it. In seconds.
double CopyUnderWine(const std::wstring& work, const std::wstring& source, int count, int round)
{
    const std::wstring copy = work + L"\\copy-" + std::to_wstring(count) + L"-" + std::to_wstring(round);
    const Clock::time_point start = Clock::now();
    CreateDirectoryW(copy.c_str(), nullptr);
    CreateDirectoryW((copy + L"\\pics").c_str(), nullptr);
    CopyFileW((source + L"\\page.htm").c_str(), (copy + L"\\page.htm").c_str(), TRUE);
    for (int i = 0; i < count; ++i)
        CopyFileW((source + L"\\pics\\" + Name(i)).c_str(), (copy + L"\\pics\\" + Name(i)).c_str(), TRUE);
    return SecondsSince(start);
}

// What one count gave, for the goals: each against its peer of the same run.
struct CFigures
{
    int mCount;
    double mFirstSave;
    double mCopy;
    double mPageAlone;
    double mUnchanged;
    double mRewrittenByHand;
    CAdded mAdded10;
    CAdded mAdded100;
};

CFigures Bench(const std::wstring& work, int count)
{
    const std::wstring source = work + L"\\source-" + std::to_wstring(count);
    CreateDirectoryW(source.c_str(), nullptr);
    WritePictures(source, 0, count + 100);
    WriteBytes(source + L"\\page.htm", Page(L"pics/", Range(0, count)));
    std::printf("%d pictures:\n", count);
    // The save and its peer take turns, so that both meet the same load on a busy machine; the best of each.
    constexpr int kRounds = 5;
    double first = 1e9;
    double copy = 1e9;
    std::wstring book;
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring target = work + L"\\saved-" + std::to_wstring(count) + L"-" + std::to_wstring(round);
        CreateDirectoryW(target.c_str(), nullptr);
        CPageEditor editor(source + L"\\page.htm");
        const double seconds = editor.Save(target + L"\\page.htm");
        first = seconds < first ? seconds : first;
        book = target + L"\\page.book";
        const double copied = CopyUnderWine(work, source, count, round);
        copy = copied < copy ? copied : copy;
    }
    CFigures figures = {count, first, copy, 0, 0, 0, {}, {}};
    std::printf("  first save into a new wrapper: %.3f s (best of %d)\n", first, kRounds);
    std::printf("  CopyFileW of the page and its pictures into a new folder (the floor under Wine): %.3f s (best of %d)\n",
                copy, kRounds);
    // The page written by hand, nothing else changed: that re-save has to write the page again.
    constexpr int kReSaveRounds = 5;
    figures.mRewrittenByHand = 1e9;
    for (int round = 0; round < kReSaveRounds; ++round) {
        const double byHand = ReSave(L"the page written by hand, nothing else changed", book, Range(0, count), {}, source);
        figures.mRewrittenByHand = byHand < figures.mRewrittenByHand ? byHand : figures.mRewrittenByHand;
    }
    // The unchanged re-save and the page alone: a few milliseconds each, so many rounds, taking turns and swapping
    // which goes first, the best of each. The page alone is the page the re-save before it wrote, so both write the
    // same bytes (checked on the last round), written outside the wrapper so that the wrapper stays as a user's
    // unchanged wrapper stands (its listing is not read again for a file that came and went). Each is the first pass
    // of a freshly opened editor over its page, the page alone over the file an earlier round wrote: neither walks a
    // document that a pass before it brought into the processor's caches.
    const int pairRounds = count < 1000 ? 25 : 15;
    const std::wstring aloneFolder = work + L"\\alone-" + std::to_wstring(count);
    CreateDirectoryW(aloneFolder.c_str(), nullptr);
    const std::wstring alonePage = aloneFolder + L"\\page.htm";
    {
        CPageEditor editor(book + L"\\page.htm");
        editor.WritePage(alonePage);
    }
    figures.mPageAlone = 1e9;
    figures.mUnchanged = 1e9;
    std::string alone;
    for (int round = 0; round < pairRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                const double seconds = SaveAsItStands(L"nothing changed", book, round == 0);
                figures.mUnchanged = seconds < figures.mUnchanged ? seconds : figures.mUnchanged;
                continue;
            }
            CPageEditor editor(book + L"\\page.htm");
            const double seconds = editor.WritePage(alonePage);
            figures.mPageAlone = seconds < figures.mPageAlone ? seconds : figures.mPageAlone;
        }
    }
    alone = ReadBytes(alonePage);
    std::printf("  exporting and writing the page alone over its old file: %.2f ms (best of %d)\n",
                figures.mPageAlone * 1000, pairRounds);
    std::printf("  re-save, nothing changed: %.2f ms (best of %d)\n", figures.mUnchanged * 1000, pairRounds);
    std::printf("  re-save, the page written by hand, nothing else changed: %.3f s (best of %d)\n",
                figures.mRewrittenByHand, kReSaveRounds);
    const std::string resaved = ReadBytes(book + L"\\page.htm");
    std::printf("  the page alone wrote %s the re-save (%zu and %zu bytes)\n",
                alone == resaved ? "the same bytes as" : "OTHER BYTES THAN", alone.size(), resaved.size());
    figures.mAdded10 = ReSaveAdding(L"10 pictures added", book, Range(0, count), Range(count, count + 10), source);
    figures.mAdded100 =
        ReSaveAdding(L"100 pictures added", book, Range(0, count + 10), Range(count + 10, count + 100), source);
    std::printf("  re-saves with pictures added: 10 added %.3f s, 100 added %.3f s (best of 3 each)\n",
                figures.mAdded10.mSave, figures.mAdded100.mSave);
    std::printf("  the same system calls alone (best of 3 each): the added pictures copied in by CopyFileW, 10 %.2f ms, "
                "100 %.2f ms; the wrapper listed %.2f ms\n",
                figures.mAdded10.mCopyAlone * 1000, figures.mAdded100.mCopyAlone * 1000,
                figures.mAdded10.mListAlone * 1000);
    ReSave(L"10 removed", book, Range(10, count + 100), {}, source);
    return figures;
}

// The goals, each figure beside its peer of this run: the first save against Wine's own CopyFileW of the same files
// (cp -r, outside Wine, is printed by the script), the unchanged re-save against the page alone.
void PrintGoals(const std::vector<CFigures>& all)
{
    std::printf("goals:\n");
    for (size_t i = 0; i < all.size(); ++i) {
        const CFigures& f = all[i];
        std::printf("  %d pictures: first save %.1f times CopyFileW", f.mCount, f.mFirstSave / f.mCopy);
        if (i > 0)
            std::printf(", %.2f times the save of %d (CopyFileW %.2f times)", f.mFirstSave / all[i - 1].mFirstSave,
                        all[i - 1].mCount, f.mCopy / all[i - 1].mCopy);
        std::printf("; unchanged re-save %.2f times the page alone (%.1f with the page written by hand); re-saves "
                    "against %d pictures: unchanged %.2f, 10 added %.2f, 100 added %.2f times (CopyFileW of the added "
                    "%.2f and %.2f times, the listing %.2f times, the page alone %.2f times)\n",
                    f.mUnchanged / f.mPageAlone, f.mRewrittenByHand / f.mPageAlone, all[0].mCount,
                    f.mUnchanged / all[0].mUnchanged, f.mAdded10.mSave / all[0].mAdded10.mSave,
                    f.mAdded100.mSave / all[0].mAdded100.mSave, f.mAdded10.mCopyAlone / all[0].mAdded10.mCopyAlone,
                    f.mAdded100.mCopyAlone / all[0].mAdded100.mCopyAlone,
                    f.mAdded10.mListAlone / all[0].mAdded10.mListAlone, f.mPageAlone / all[0].mPageAlone);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: SiteSaveBench <work folder>\n");
        return 2;
    }
    CQZ_VApplication::RegisterDefaults(QZ_GetSettingsStore());
    CQZ_VApplication::InstallFileHost();
    // The old pages of the source stay where they are.
    QZ_GetSettingsStore().SetValue(kQZ_KeyRecycleOldFileWhenWrapperIsCreated, L"FALSE");
    QZ_GetSettingsStore().SetValue(kQZ_KeyKeepBackupFiles, L"FALSE");
    const std::wstring work(argv[1], argv[1] + std::char_traits<char>::length(argv[1]));
    std::vector<CFigures> all;
    for (int count : {250, 500, 1000})
        all.push_back(Bench(work, count));
    PrintGoals(all);
    return 0;
}
