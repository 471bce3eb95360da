// Tests of the recent-file lists in a temporary Recent folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_RecentFileList.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "TestSupport.h"

namespace {

// The user's folders point into a temporary folder for the test's length.
class RecentFileList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQZ_VApplication::SetUserFoldersForTests(mFolder.PathOf(L"Recent").c_str(),
                                                 mFolder.PathOf(L"AppData").c_str());
    }
    void TearDown() override { CQZ_VApplication::SetUserFoldersForTests(nullptr, nullptr); }

    static CQZ_Bookmark Document(const wchar_t* path, const wchar_t* title)
    {
        CQZ_Bookmark bookmark(CQZ_URL(path, true));
        bookmark.SetTitle(title);
        return bookmark;
    }

    static std::vector<std::wstring> Titles(const CQZ_RecentFileList& list)
    {
        std::vector<std::wstring> titles;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            titles.push_back(list.GetAt(i)->GetTitle().GetText());
        return titles;
    }

    CQZ_TestTempFolder mFolder;
    CQZ_TestMainSettings mKeep;
};

} // namespace

TEST_F(RecentFileList, TheSizeSettingIsBounded)
{
    struct Case
    {
        const wchar_t* setting;
        int32_t size;
    } cases[] = {{L"0", 10}, {L"-5", 10}, {L"abc", 10}, {L"7", 7}, {L"200", 200}, {L"500", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.setting));
        QZ_SetStringSetting(kQZ_KeyRecentFileListSize, c.setting);
        EXPECT_EQ(c.size, CQZ_RecentFileList::GetMaxSize());
    }
}

TEST_F(RecentFileList, AddingAgainMovesToTheFrontAndTheListIsTrimmed)
{
    QZ_SetStringSetting(kQZ_KeyRecentFileListSize, L"3");
    CQZ_RecentFileList list;
    list.Refresh(CQZ_RecentFileList::kDocuments);
    EXPECT_EQ(0, list.GetCount());
    for (const wchar_t* title : {L"one", L"two", L"three", L"four"}) {
        list.Add(Document((std::wstring(L"C:\\pages\\") + title + L".htm").c_str(), title));
        Sleep(20);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"four", L"three", L"two"}), Titles(list));
    list.Add(Document(L"C:\\elsewhere\\two.htm", L"two"));
    EXPECT_EQ((std::vector<std::wstring>{L"two", L"four", L"three"}), Titles(list));
    EXPECT_EQ(std::wstring(L"C:\\elsewhere\\two.htm"), list.GetAt(0)->GetURL().GetFilePath().GetText());
}

TEST_F(RecentFileList, KindsSplitTheFolderAndHostileTitlesStayInside)
{
    CQZ_RecentFileList list;
    list.Add(Document(L"C:\\pages\\page.htm", L"..\\..\\escape"));
    list.Add(Document(L"C:\\sites\\my.sitedb", L"site"));
    // A shortcut another program wrote.
    const std::wstring other = mFolder.PathOf(L"Recent\\other.url");
    HANDLE file = CreateFileW(other.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    const char text[] = "[InternetShortcut]\r\nURL=file:///C:/other/page.htm\r\n";
    DWORD written = 0;
    WriteFile(file, text, sizeof text - 1, &written, nullptr);
    CloseHandle(file);

    list.Refresh(CQZ_RecentFileList::kDocuments);
    ASSERT_EQ(2, list.GetCount());
    list.Refresh(CQZ_RecentFileList::kSiteDatabases);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(std::wstring(L"site"), list.GetAt(0)->GetTitle().GetText());

    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(mFolder.PathOf(L"*").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, search);
    std::vector<std::wstring> top;
    do
        top.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(3u, top.size()) << "only the Recent folder and the dot entries at the top";

    CQZ_RecentFileList help;
    help.Refresh(CQZ_RecentFileList::kHelpPages);
    help.Add(Document(L"C:\\help\\index.htm", L"Help"));
    ASSERT_EQ(1, help.GetCount());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(mFolder.PathOf(L"AppData\\Recent Help\\Help.url").c_str()));
}
