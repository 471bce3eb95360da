// Times the opening of the editor's list submenus (bookmarks, recent documents, windows, editors): the fill, the native menu and the update pass of every item.
//
// The bookmarks folder is a scratch folder of shortcut files (a tenth of them in subfolders), read again at every
// opening as the editor does; the recent list is full (200) and 50 editors have locations.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSeeded.h"
#include "QP_Windows.h"
#include "QZ_Bookmark.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_RecentFileList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"

namespace {

constexpr int kOpenings = 20;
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

// One opening as the window layer makes it: the submenu asks for itself, is made natively, and every item of
// it is asked for its state.
double OpenOnce(CQZ_VEditor_S_Document& editor, CQZ_VMenu& menu)
{
    const auto start = std::chrono::steady_clock::now();
    CQZ_VCommandRecord open(CQZ_VCommandRecord::kMenuOpened);
    open.mCommandID = menu.GetMenuID();
    open.mMenuID = menu.GetMenuID();
    open.moMenu = &menu;
    editor.UpdateCommand(open);
    menu.GetNativeMenu();
    for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
        CQZ_VMenuItem* item = menu.GetItemAt(i);
        CQZ_VCommandRecord update(CQZ_VCommandRecord::kMenuOpened);
        update.mCommandID = item->GetCommandID();
        update.mLabel = item->GetArgument();
        editor.UpdateCommand(update);
    }
    return QZ_BenchMillisecondsSince(start);
}

void Report(const char* name, CQZ_VEditor_S_Document& editor, int32_t menuID)
{
    CQZ_VMenu menu(menuID);
    std::vector<double> times;
    for (int i = 0; i < kOpenings; ++i)
        times.push_back(OpenOnce(editor, menu));
    double total = 0;
    for (const double time : times)
        total += time;
    std::printf("%-28s items %4d  mean %8.2f ms  worst %8.2f ms\n", name, menu.GetItemCount(), total / kOpenings,
                *std::max_element(times.begin(), times.end()));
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
    CQZ_VApplication* application = CQZ_VApplication::Start();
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

    Report("recent (200)", editor, kQZ_MenuRecent);
    Report("editors (50)", editor, kQZ_MenuEditors);
    Report("windows", editor, kQZ_MenuWindow);
    double previous = 0;
    for (const int count : kBookmarkCounts) {
        const std::wstring folder = scratch + L"\\AppData\\Bookmarks";
        WriteBookmarks(folder, count);
        char name[64];
        std::snprintf(name, sizeof name, "bookmarks (%d)", count);
        CQZ_VMenu menu(kQZ_MenuBookmarks);
        double total = 0;
        double worst = 0;
        for (int i = 0; i < kOpenings; ++i) {
            const double time = OpenOnce(editor, menu);
            total += time;
            worst = std::max(worst, time);
        }
        const double mean = total / kOpenings;
        std::printf("%-28s items %4d  mean %8.2f ms  worst %8.2f ms", name, menu.GetItemCount(), mean, worst);
        if (previous > 0)
            std::printf("  x%.2f per doubling", mean / previous);
        std::printf("\n");
        previous = mean;
    }
    for (CQZ_VEditor_S_Document* other : editors)
        application->RemoveEditorFromList(other);
    CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr);
    return 0;
}
