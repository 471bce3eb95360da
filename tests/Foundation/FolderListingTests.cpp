// Tests of the folder listing: the files below a folder, and names kept only while a folder's time stands for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_FolderListing.h"
#include "QZ_StringArray.h"
#include "TestSupport.h"

namespace {

constexpr uint64_t kLongAgo = 0x01D0000000000000ull; // in 2015

uint64_t Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

void SetFolderTime(const std::wstring& path, uint64_t written)
{
    HANDLE folder = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, folder);
    FILETIME time = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
    EXPECT_TRUE(SetFileTime(folder, nullptr, nullptr, &time));
    CloseHandle(folder);
}

std::vector<std::wstring> List(const std::wstring& folder)
{
    CQZ_StringArray paths;
    EXPECT_TRUE(CQZ_FolderListing::ListFilesBelow(folder.c_str(), paths));
    std::vector<std::wstring> listed;
    for (int32_t i = 0; i < paths.GetSize(); ++i)
        listed.push_back(paths[i].GetText());
    return listed;
}

std::set<std::wstring> Sorted(const std::vector<std::wstring>& paths)
{
    return std::set<std::wstring>(paths.begin(), paths.end());
}

// page.htm, notes.txt, Images\a.gif, Images\b.gif, Images\Deep\c.gif and an empty folder.
class CTree
{
public:
    CTree()
    {
        Write(L"page.htm");
        Write(L"notes.txt");
        Write(L"Images\\a.gif");
        Write(L"Images\\b.gif");
        Write(L"Images\\Deep\\c.gif");
        CreateDirectoryW(mFolder.PathOf(L"Empty").c_str(), nullptr);
    }

    void Write(const wchar_t* name)
    {
        const std::wstring path = mFolder.PathOf(name);
        for (size_t slash = path.find(L'\\', mFolder.GetPath().size() + 1); slash != std::wstring::npos;
             slash = path.find(L'\\', slash + 1))
            CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
        QZ_WriteWholeFile(path, "x");
    }

    // Every folder of the tree written long ago, as a folder nobody touched for a while.
    void AgeFolders()
    {
        for (const wchar_t* name : {L"", L"Images", L"Images\\Deep", L"Empty"})
            SetFolderTime(*name ? mFolder.PathOf(name) : mFolder.GetPath(), kLongAgo);
    }

    CQZ_TestTempFolder mFolder;
};

} // namespace

TEST(FolderListing, ListsEveryFileBelowTheFolderEachFoldersOwnFilesFirst)
{
    CTree tree;
    const CQZ_TestTempFolder& mFolder = tree.mFolder;
    const std::vector<std::wstring> listed = List(mFolder.GetPath());
    EXPECT_EQ((std::set<std::wstring>{L"page.htm", L"notes.txt", L"Images/a.gif", L"Images/b.gif",
                                      L"Images/Deep/c.gif"}),
              Sorted(listed));
    const auto at = [&](const wchar_t* path) { return std::find(listed.begin(), listed.end(), path) - listed.begin(); };
    EXPECT_LT(std::max(at(L"page.htm"), at(L"notes.txt")), at(L"Images/a.gif"));
    EXPECT_LT(std::max(at(L"Images/a.gif"), at(L"Images/b.gif")), at(L"Images/Deep/c.gif"));

    CQZ_StringArray paths;
    EXPECT_FALSE(CQZ_FolderListing::ListFilesBelow(mFolder.PathOf(L"missing").c_str(), paths));
}

// Each change is made after a listing that kept every folder's names, and the next listing shows it.
TEST(FolderListing, AListingAfterAChangeShowsItWhereverItWasMade)
{
    struct Case
    {
        const char* name;
        std::function<void(CTree&)> change;
        std::set<std::wstring> added;
        std::set<std::wstring> removed;
    } cases[] = {
        {"a file added at the top", [](CTree& t) { t.Write(L"new.htm"); }, {L"new.htm"}, {}},
        {"a file added two folders down", [](CTree& t) { t.Write(L"Images\\Deep\\d.gif"); },
         {L"Images/Deep/d.gif"}, {}},
        {"a file removed", [](CTree& t) { DeleteFileW(t.mFolder.PathOf(L"Images\\a.gif").c_str()); }, {},
         {L"Images/a.gif"}},
        {"a file renamed",
         [](CTree& t) {
             MoveFileW(t.mFolder.PathOf(L"Images\\b.gif").c_str(), t.mFolder.PathOf(L"Images\\B2.gif").c_str());
         },
         {L"Images/B2.gif"}, {L"Images/b.gif"}},
        {"a file added to an empty folder", [](CTree& t) { t.Write(L"Empty\\e.gif"); }, {L"Empty/e.gif"}, {}},
        {"a folder of files added", [](CTree& t) { t.Write(L"Images\\More\\f.gif"); },
         {L"Images/More/f.gif"}, {}},
        {"a folder of files removed",
         [](CTree& t) {
             DeleteFileW(t.mFolder.PathOf(L"Images\\Deep\\c.gif").c_str());
             RemoveDirectoryW(t.mFolder.PathOf(L"Images\\Deep").c_str());
         },
         {}, {L"Images/Deep/c.gif"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTree tree;
        tree.AgeFolders();
        const std::set<std::wstring> before = Sorted(List(tree.mFolder.GetPath()));
        c.change(tree);
        std::set<std::wstring> expected = before;
        for (const std::wstring& path : c.removed)
            expected.erase(path);
        expected.insert(c.added.begin(), c.added.end());
        EXPECT_EQ(expected, Sorted(List(tree.mFolder.GetPath())));
    }
}

// A file added with its folder's time put back is a change that no time shows: the names kept stand for a folder
// whose time is long past, but not for one whose time is within a moment of the listing, or ahead of the clock,
// since a change in the same tick of the clock could have left such a time as it was.
TEST(FolderListing, AFolderIsReadAgainUnlessItsTimeIsSettledAndUnchanged)
{
    CTree tree;
    struct Case
    {
        const char* name;
        bool settled;
        int64_t fromNow; // the time given to the folder, in 100 ns units from the clock; unused when settled
    } cases[] = {
        {"written long ago", true, 0},
        {"written a moment ago", false, -20 * 10000},
        {"written ahead of the clock", false, 30 * 10000000ll},
    };
    const std::wstring images = tree.mFolder.PathOf(L"Images");
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring added = L"Images/added" + std::to_wstring(++number) + L".gif";
        std::set<std::wstring> before;
        // A moment is short: the listing must follow the setting of the time closely, or it is tried again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto start = std::chrono::steady_clock::now();
            const uint64_t written = c.settled ? kLongAgo : Now() + c.fromNow;
            SetFolderTime(images, written);
            before = Sorted(List(tree.mFolder.GetPath()));
            if (c.settled || std::chrono::steady_clock::now() - start < std::chrono::milliseconds(50)) {
                std::wstring path = added;
                std::replace(path.begin(), path.end(), L'/', L'\\');
                tree.Write(path.c_str());
                SetFolderTime(images, written);
                break;
            }
        }
        const std::set<std::wstring> after = Sorted(List(tree.mFolder.GetPath()));
        EXPECT_EQ(!c.settled, after.count(added) == 1);
        EXPECT_EQ(c.settled, after == before);
    }
}

// A folder with the pattern's name is no file of it; what a search answered once is not kept past a change.
TEST(FolderListing, FindsTheFileAPatternMatchesAndNoFolder)
{
    CTree tree;
    tree.AgeFolders();
    const std::wstring images = tree.mFolder.PathOf(L"Images");
    CQZ_String name;
    EXPECT_FALSE(CQZ_FolderListing::FindFile(images.c_str(), L"*.sitedb", name));
    EXPECT_EQ(1u, Sorted(List(tree.mFolder.GetPath())).count(L"Images/a.gif")) << "what a pattern found is its own";
    CreateDirectoryW(tree.mFolder.PathOf(L"Images\\old.sitedb").c_str(), nullptr);
    EXPECT_FALSE(CQZ_FolderListing::FindFile(images.c_str(), L"*.sitedb", name));
    tree.Write(L"Images\\Site.SiteDB");
    ASSERT_TRUE(CQZ_FolderListing::FindFile(images.c_str(), L"*.sitedb", name));
    EXPECT_STREQ(L"Site.SiteDB", name.GetText());
    EXPECT_TRUE(CQZ_FolderListing::FindFile(tree.mFolder.GetPath().c_str(), L"*.htm", name));
    EXPECT_STREQ(L"page.htm", name.GetText());
    EXPECT_FALSE(CQZ_FolderListing::FindFile(tree.mFolder.PathOf(L"missing").c_str(), L"*.htm", name));
}
