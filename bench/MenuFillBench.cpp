// Times the opening of the editor's list submenus (bookmarks, recent documents, windows, editors) in its real document frame: WM_INITMENUPOPUP to its return, the fill, the native menu and the update pass of every item.
//
// The bookmarks folder is a scratch folder of shortcut files (a tenth of them in subfolders), read again at every
// opening as the editor does; the recent list is full (200) and 50 editors have locations. The Editors list, which
// the bar does not hold, is appended to it here so that the frame finds it like the others.
//
// The four bookmark folders are written before anything is timed, and their openings are taken in turns, round by
// round, so that a change of the machine's load during the run reaches every size alike. Before each timed opening
// the menu is opened once untimed on the same folder: the timed one then removes and adds the items of its own
// size, as a user opening the menu again does. The growth per doubling is that of the medians, over 60 rounds.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSeeded.h"
#include "BenchTimes.h"
#include "QP_APIShim.h"
#include "QP_WindowClasses.h"
#include "QP_WindowManager.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QP_Windows.h"
#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_RecentFileList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"

#include <commctrl.h>

namespace {

constexpr int kOpenings = 20;
// The bookmark sizes are compared by their medians, which twenty openings on a busy machine leave some 10% off
// either way: three times as many rounds keep the comparison to what the work does.
constexpr int kBookmarkRounds = 3 * kOpenings;
constexpr int kRecent = 200;
constexpr int kEditors = 50;
constexpr int kBookmarkCounts[] = {100, 200, 400, 800};

void WriteShortcut(const std::wstring& path, const std::wstring& url)
{
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return;
    std::fprintf(file, "[InternetShortcut]\r\nURL=%ls\r\n", url.c_str());
    std::fclose(file);
}

// count shortcut files below folder: every tenth in one of ten subfolders.
void WriteBookmarks(const std::wstring& folder, int count)
{
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < 10; ++i)
        CreateDirectoryW((folder + L"\\Folder " + std::to_wstring(i)).c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
        const std::wstring name = L"Page " + std::to_wstring(100000 + i) + L".url";
        const std::wstring where = i % 10 == 9 ? folder + L"\\Folder " + std::to_wstring(i / 10 % 10) : folder;
        WriteShortcut(where + L"\\" + name, L"http://127.0.0.1/pages/" + std::to_wstring(i) + L".htm");
    }
}

// One opening as Windows reports it to the frame: the submenu asks for itself (a list refills), is made natively
// and every item of it is asked for its state.
double OpenOnce(HWND frame, CQZ_VMenu& menu)
{
    const auto start = std::chrono::steady_clock::now();
    SendMessageW(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetNativeMenu()), 0);
    return QZ_BenchMillisecondsSince(start);
}

// Median, mean and worst of a series of openings.
class CQZ_Openings
{
public:
    void Add(double milliseconds)
    {
        mTimes.Add(milliseconds);
        mTotal += milliseconds;
        ++mCount;
    }
    double Median() const { return mTimes.Median(); }
    void Print(const char* name, int items) const
    {
        std::printf("%-28s items %4d  median %8.2f ms  mean %8.2f ms  worst %8.2f ms", name, items, Median(),
                    mCount ? mTotal / mCount : 0, mTimes.At(1.0));
    }

private:
    CQZ_BenchTimes mTimes;
    double mTotal = 0;
    int mCount = 0;
};

void Report(const char* name, HWND frame, CQZ_VMenu& menu)
{
    CQZ_Openings openings;
    for (int i = 0; i < kOpenings; ++i)
        openings.Add(OpenOnce(frame, menu));
    openings.Print(name, menu.GetItemCount());
    std::printf("\n");
}

std::wstring BookmarksRoot(const std::wstring& scratch, int count)
{
    return scratch + L"\\" + std::to_wstring(count);
}

// Each size in turn, round after round, the first size of a round moving on by one each time.
void ReportBookmarks(const std::wstring& scratch, HWND frame, CQZ_VMenu& menu)
{
    constexpr int kSizes = sizeof kBookmarkCounts / sizeof kBookmarkCounts[0];
    const std::wstring recent = scratch + L"\\Recent";
    CQZ_Openings openings[kSizes];
    int items[kSizes] = {};
    for (int round = 0; round < kBookmarkRounds; ++round) {
        for (int turn = 0; turn < kSizes; ++turn) {
            const int size = (round + turn) % kSizes;
            const std::wstring appData = BookmarksRoot(scratch, kBookmarkCounts[size]) + L"\\AppData";
            CQZ_VApplication::SetUserFoldersForTests(recent.c_str(), appData.c_str());
            OpenOnce(frame, menu);
            openings[size].Add(OpenOnce(frame, menu));
            items[size] = menu.GetItemCount();
        }
    }
    for (int size = 0; size < kSizes; ++size) {
        char name[64];
        std::snprintf(name, sizeof name, "bookmarks (%d)", kBookmarkCounts[size]);
        openings[size].Print(name, items[size]);
        if (size > 0)
            std::printf("  x%.2f per doubling", openings[size].Median() / openings[size - 1].Median());
        std::printf("\n");
    }
}

} // namespace

// MenuFillBench SCRATCH-FOLDER
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MenuFillBench SCRATCH-FOLDER\n");
        return 2;
    }
    std::wstring scratch(argv[1], argv[1] + std::strlen(argv[1]));
    QP_SelectAPIForPlatform();
    InitCommonControls();
    QP_RegisterWindowClasses();
    CQZ_VApplication* application = CQZ_VApplication::Start();
    for (const int count : kBookmarkCounts) {
        const std::wstring root = BookmarksRoot(scratch, count);
        CreateDirectoryW(root.c_str(), nullptr);
        CreateDirectoryW((root + L"\\AppData").c_str(), nullptr);
        WriteBookmarks(root + L"\\AppData\\Bookmarks", count);
    }
    CQZ_VApplication::SetUserFoldersForTests((scratch + L"\\Recent").c_str(), (scratch + L"\\AppData").c_str());
    CreateDirectoryW((scratch + L"\\AppData").c_str(), nullptr);

    CQZ_VEditor_S_Document editor;
    editor.CreateDocument();
    CQZ_Bookmark& recent = editor.GetRecentList();
    for (int i = 0; i < kRecent; ++i)
        recent.AddChild(new CQZ_Bookmark(CQZ_URL((L"http://127.0.0.1/recent/" + std::to_wstring(i) + L".htm").c_str(), false)));
    std::vector<CQZ_VEditor_S_Document*> editors;
    for (int i = 0; i < kEditors; ++i) {
        auto* other = new CQZ_VEditor_S_Document;
        other->GetLocation() = CQZ_Bookmark(CQZ_URL((L"http://127.0.0.1/open/" + std::to_wstring(i) + L".htm").c_str(), false));
        application->AddEditor(other);
        editors.push_back(other);
    }
    editor.BuildWindowEntries();
    editor.CreateWindowManager();
    editor.DeleteAllPanes();
    editor.ShowBodyPane(0, true, false);
    auto* manager = static_cast<CQP_WindowManager*>(editor.GetWindowManager());
    CQP_Window_S_Frame_S_Document* frameObject = manager ? manager->GetDocumentFrame() : nullptr;
    if (!frameObject || !frameObject->GetWindow()) {
        std::fprintf(stderr, "MenuFillBench: no document frame\n");
        return 1;
    }
    const HWND frame = frameObject->GetWindow();
    CQZ_VMenu& bar = editor.GetMenuBar();
    bar.AppendSubmenu(L"Editors", new CQZ_VMenu(kQZ_MenuEditors));

    Report("recent (200)", frame, *bar.FindSubmenu(kQZ_MenuRecent));
    Report("editors (50)", frame, *bar.FindSubmenu(kQZ_MenuEditors));
    Report("windows", frame, *bar.FindSubmenu(kQZ_MenuWindow));
    ReportBookmarks(scratch, frame, *bar.FindSubmenu(kQZ_MenuBookmarks));
    editor.DeleteAllPanes();
    editor.DestroyWindowManager();
    application->DeletePendingObjects();
    for (CQZ_VEditor_S_Document* other : editors)
        application->RemoveEditorFromList(other);
    CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr);
    return 0;
}
