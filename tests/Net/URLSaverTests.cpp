// Tests of the URL saver: local saves in a temporary folder, and FTP against scripted servers and vsftpd.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URLSaver.h"
#include "QZ_VApplication.h"
#include "QZ_VThread.h"
#include "TestFTPServer.h"
#include "TestHTTPServer.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

constexpr wchar_t kKeepBackupFiles[] = L"KeepBackupFiles";

CQZ_URL PathURL(const std::wstring& path)
{
    return CQZ_URL(path.c_str(), true);
}

// A memory stream holding the text, left at its end as a writer leaves it.
struct CQZ_TextStream : CQZ_Stream
{
    explicit CQZ_TextStream(const std::string& text)
    {
        OpenMemory();
        WriteBytes(text.data(), static_cast<int32_t>(text.size()));
    }
};

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Writes nothing and gives no reason; a name in use is reported taken, as the system's writer does.
bool RefuseToWrite(CQZ_Stream&, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    nameTaken = Exists(file.GetFilePath().GetText());
    error.Empty();
    return false;
}

// After a failed save: the old page keeps its text, and a new page leaves no file at its name.
void ExpectPageAsItWas(const std::wstring& page, bool pageExisted)
{
    if (pageExisted)
        EXPECT_EQ("old", QZ_ReadWholeFile(page));
    else
        EXPECT_FALSE(Exists(page));
}

// Gives the file a last-write time of its own, as another program writing it would.
void Touch(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    FILETIME time = {0x12345678u, 0x01C00000u};
    EXPECT_TRUE(SetFileTime(file, &time, nullptr, &time));
    CloseHandle(file);
}

// Which file a path names, and when it was last written: a file put in place of another is another file.
struct CFileIdentity
{
    uint64_t mIndex = 0;
    uint64_t mLastWrite = 0;
};

CFileIdentity IdentityOf(const std::wstring& path)
{
    CFileIdentity identity;
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info)) {
        identity.mIndex = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        identity.mLastWrite = (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return identity;
}

std::wstring Wide(const CQZ_String& text)
{
    return text.GetText();
}

// A temporary folder, a recording delegate and the settings put back afterwards.
class URLSaverLocal : public ::testing::Test
{
protected:
    URLSaverLocal() : mContext(&mThread, &mDelegate) {}

    bool Save(const std::wstring& path, const std::string& text)
    {
        CQZ_URLSaver saver;
        CQZ_TextStream stream(text);
        const CQZ_URL url = PathURL(path);
        const bool saved = saver.Connect(mContext, url) && saver.SaveStream(mContext, url, stream);
        saver.Close(mContext);
        return saved;
    }

    std::wstring Log() { return Wide(mDelegate.TakeLog()); }

    CQZ_TestMainSettings mKeep;
    CQZ_TestTempFolder mFolder;
    CQZ_VThread mThread;
    CQZ_RecordingDelegate mDelegate;
    CQZ_DocumentContext mContext;
};

} // namespace

// The folder holds a "page~.htm" and a "page.htm#" of the user's: the save's own files take other names.
TEST_F(URLSaverLocal, ASaveReplacesThePageAndKeepsABackupOnlyWhenAsked)
{
    struct Case
    {
        bool keepBackup;
        bool pageExists;
        const char* backup; // what page~2.htm holds afterwards, null when there is none
    } cases[] = {
        {false, true, nullptr},
        {true, true, "old"},
        {false, false, nullptr},
        {true, false, nullptr},
    };
    const std::wstring page = mFolder.PathOf(L"page.htm");
    const std::wstring backup = mFolder.PathOf(L"page~2.htm");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keepBackup ? "keep" : "no backup") + (c.pageExists ? ", page there" : ", new page"));
        QZ_SetBoolSetting(kKeepBackupFiles, c.keepBackup);
        DeleteFileW(page.c_str());
        DeleteFileW(backup.c_str());
        if (c.pageExists)
            QZ_WriteWholeFile(page, "old");
        QZ_WriteWholeFile(mFolder.PathOf(L"page~.htm"), "older");
        QZ_WriteWholeFile(page + L"#", "a temporary file left behind");

        ASSERT_TRUE(Save(page, "new"));
        EXPECT_EQ("new", QZ_ReadWholeFile(page));
        EXPECT_EQ("older", QZ_ReadWholeFile(mFolder.PathOf(L"page~.htm")));
        EXPECT_EQ("a temporary file left behind", QZ_ReadWholeFile(page + L"#"));
        EXPECT_FALSE(Exists(page + L"#2"));
        if (c.backup)
            EXPECT_EQ(c.backup, QZ_ReadWholeFile(backup));
        else
            EXPECT_FALSE(Exists(backup));
        EXPECT_EQ(L"", Log());
    }
}

// The backup a save made is replaced by the next save's; once another program has written it, it
// is that program's file and stays.
TEST_F(URLSaverLocal, ASaveReplacesOnlyTheBackupItMade)
{
    QZ_SetBoolSetting(kKeepBackupFiles, true);
    const std::wstring page = mFolder.PathOf(L"page.htm");
    const std::wstring backup = mFolder.PathOf(L"page~.htm");
    QZ_WriteWholeFile(page, "first");
    ASSERT_TRUE(Save(page, "second"));
    ASSERT_TRUE(Save(page, "third"));
    EXPECT_EQ("second", QZ_ReadWholeFile(backup));
    EXPECT_FALSE(Exists(mFolder.PathOf(L"page~2.htm")));

    QZ_WriteWholeFile(backup, "mine");
    Touch(backup);
    ASSERT_TRUE(Save(page, "fourth"));
    EXPECT_EQ("mine", QZ_ReadWholeFile(backup));
    EXPECT_EQ("third", QZ_ReadWholeFile(mFolder.PathOf(L"page~2.htm")));
    EXPECT_EQ("fourth", QZ_ReadWholeFile(page));
}

TEST(URLSaverOwnFiles, NamesAreNumberedFromTheSecond)
{
    struct Case
    {
        const wchar_t* target;
        CQZ_URLSaver::EOwnFile kind;
        int32_t number;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\site\\page.htm", CQZ_URLSaver::EOwnFile::kTemporary, 1, L"C:\\site\\page.htm#"},
        {L"C:\\site\\page.htm", CQZ_URLSaver::EOwnFile::kTemporary, 2, L"C:\\site\\page.htm#2"},
        {L"C:\\site\\page.htm", CQZ_URLSaver::EOwnFile::kBackup, 1, L"C:\\site\\page~.htm"},
        {L"C:\\site\\page.htm", CQZ_URLSaver::EOwnFile::kBackup, 12, L"C:\\site\\page~12.htm"},
        {L"C:\\site\\README", CQZ_URLSaver::EOwnFile::kBackup, 3, L"C:\\site\\README~3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        const CQZ_URL name = CQZ_URLSaver::OwnFileName(PathURL(c.target), c.kind, c.number);
        EXPECT_EQ(std::wstring(c.name), Wide(name.GetFilePath()));
    }
}

TEST_F(URLSaverLocal, MissingFoldersAreMadeFirst)
{
    const std::wstring page = mFolder.PathOf(L"new\\deeper\\page.htm");
    ASSERT_TRUE(Save(page, "<p>new</p>"));
    EXPECT_EQ("<p>new</p>", QZ_ReadWholeFile(page));
}

// A new page is written at its own name, an old one is replaced through the temporary file: either way a
// failed write leaves what was there, and the message names the file that could not be written.
TEST_F(URLSaverLocal, AFailedWriteLeavesTheOldPageOrNoPageAtAll)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    for (bool pageExists : {true, false}) {
        SCOPED_TRACE(pageExists ? "page there" : "new page");
        DeleteFileW(page.c_str());
        if (pageExists)
            QZ_WriteWholeFile(page, "old");
        CQZ_URLSaver::SetTemporaryWriterForTests(RefuseToWrite);
        const bool saved = Save(page, "new");
        CQZ_URLSaver::SetTemporaryWriterForTests(nullptr);
        EXPECT_FALSE(saved);
        ExpectPageAsItWas(page, pageExists);
        EXPECT_EQ(L"error:Could not create file \n'" + page + (pageExists ? L"#" : L"") + L"'.\n", Log());
    }
}

// The services' disk holds 64 KB: the new text stops half-way, and nothing of it stays.
TEST_F(URLSaverLocal, AWriteThatFillsTheDiskSaysSoAndLeavesTheOldPageAlone)
{
    const std::wstring disk = QZ_TestFullDiskFolder();
    if (disk.empty())
        GTEST_SKIP() << "the full disk of scripts/test-services needs root";
    const std::wstring folder = disk + L"\\saver" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring page = folder + L"\\page.htm";
    for (bool pageExists : {true, false}) {
        SCOPED_TRACE(pageExists ? "page there" : "new page");
        if (pageExists)
            QZ_WriteWholeFile(page, "old");
        const bool saved = Save(page, std::string(256 * 1024, 'n'));
        EXPECT_FALSE(saved);
        ExpectPageAsItWas(page, pageExists);
        EXPECT_EQ(L"error:Could not write \n'" + page + (pageExists ? L"#" : L"") + L"': the disk is full.\n", Log());
        DeleteFileW(page.c_str());
    }
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str())) << "nothing but the page was left in the folder";
}

// Another program holds the page open without delete sharing: it cannot be replaced, so the old
// text stays at its name, the new one waits in page.htm#, and both names are reported.
TEST_F(URLSaverLocal, APageHeldOpenKeepsItsTextAndTheNewTextWaitsBesideIt)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    for (bool keepBackup : {false, true}) {
        SCOPED_TRACE(keepBackup ? "keep" : "no backup");
        QZ_SetBoolSetting(kKeepBackupFiles, keepBackup);
        QZ_WriteWholeFile(page, "old");
        HANDLE held = CreateFileW(page.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        const bool saved = Save(page, "new");
        CloseHandle(held);
        EXPECT_FALSE(saved);
        EXPECT_EQ("old", QZ_ReadWholeFile(page));
        EXPECT_EQ("new", QZ_ReadWholeFile(page + L"#"));
        DeleteFileW((page + L"#").c_str());
        EXPECT_FALSE(Exists(mFolder.PathOf(L"page~.htm")));
        const std::wstring log = Log();
        const std::wstring named = L"error:Could not rename file \n'" + page + L"#' to \n'" + page + L"'.\n";
        EXPECT_EQ(0u, log.find(named)) << QZ_TestNarrow(log.c_str());
        EXPECT_EQ(named.size(), log.find(L"error:[")) << "the system's reason follows";
    }
}

// A page whose file holds the new text already keeps that file, given the time of the save; any other text, a
// backup asked for or a read-only file go the way of every save (which refuses the read-only one). The texts pass
// the compare's 16 KB pieces.
TEST_F(URLSaverLocal, AnOldPageHoldingTheNewTextIsOnlyGivenTheTimeOfTheSave)
{
    const std::string text = std::string(40000, 'a') + "end";
    struct Case
    {
        const char* name;
        std::string old;
        bool keepBackup;
        bool readOnly;
        bool kept; // the old file stays, with a new last-write time
    } cases[] = {
        {"the same text", text, false, false, true},
        {"the same text, a backup asked for", text, true, false, false},
        {"the same text, read-only", text, false, true, false},
        {"the last byte differs", text.substr(0, text.size() - 1) + "E", false, false, false},
        {"a byte of the first piece differs", "b" + text.substr(1), false, false, false},
        {"shorter", text.substr(0, 20000), false, false, false},
        {"longer", text + "!", false, false, false},
        {"empty", "", false, false, false},
    };
    const std::wstring page = mFolder.PathOf(L"page.htm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_SetBoolSetting(kKeepBackupFiles, c.keepBackup);
        SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(page.c_str());
        DeleteFileW(mFolder.PathOf(L"page~.htm").c_str());
        QZ_WriteWholeFile(page, c.old);
        Touch(page);
        const CFileIdentity before = IdentityOf(page);
        if (c.readOnly)
            SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_READONLY);
        const bool saved = Save(page, text);
        const CFileIdentity after = IdentityOf(page);
        if (c.readOnly) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(before.mLastWrite, after.mLastWrite);
            DeleteFileW((page + L"#").c_str());
            Log();
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_EQ(c.kept, before.mIndex == after.mIndex);
        EXPECT_EQ(text, QZ_ReadWholeFile(page));
        EXPECT_GT(after.mLastWrite, before.mLastWrite);
        EXPECT_FALSE(Exists(page + L"#"));
        EXPECT_EQ(c.keepBackup, Exists(mFolder.PathOf(L"page~.htm")));
        EXPECT_EQ(L"", Log());
    }
    SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(URLSaverLocal, OtherSchemesAreRefusedByName)
{
    CQZ_URLSaver saver;
    const CQZ_URL url(L"http://127.0.0.1/page.htm", false);
    CQZ_TextStream stream("new");
    EXPECT_FALSE(saver.SaveStream(mContext, url, stream));
    EXPECT_EQ(L"error:Can't save using 'http' yet.\n", Log());
    EXPECT_FALSE(saver.Connect(mContext, url));
    EXPECT_EQ(L"error:Can't save [connect] using 'http' yet.\n", Log());
    EXPECT_FALSE(saver.IsOpen());
    EXPECT_FALSE(CQZ_VApplication::SaveStreamToURL(mContext, stream, url, false));
}

TEST_F(URLSaverLocal, TheApplicationSavesAStreamThroughTheSaver)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    QZ_WriteWholeFile(page, "old");
    CQZ_TextStream stream("new");
    EXPECT_TRUE(CQZ_VApplication::SaveStreamToURL(mContext, stream, PathURL(page), true));
    EXPECT_EQ("new", QZ_ReadWholeFile(page));
    EXPECT_EQ("old", QZ_ReadWholeFile(mFolder.PathOf(L"page~.htm")));
}

TEST_F(URLSaverLocal, RenamesStayInTheFolderAndFailuresAreReported)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    QZ_WriteWholeFile(page, "page");
    QZ_WriteWholeFile(mFolder.PathOf(L"taken.htm"), "taken");
    CQZ_URLSaver saver;
    ASSERT_TRUE(saver.Connect(mContext, PathURL(mFolder.GetPath() + L"\\")));
    // Relative to the folder given to Connect.
    EXPECT_TRUE(saver.Rename(mContext, CQZ_URL(L"page.htm", false), L"renamed.htm"));
    EXPECT_EQ("page", QZ_ReadWholeFile(mFolder.PathOf(L"renamed.htm")));
    EXPECT_FALSE(Exists(page));
    EXPECT_EQ(L"", Log());

    // A page given to Connect stands for its folder.
    CQZ_URLSaver besidePage;
    ASSERT_TRUE(besidePage.Connect(mContext, PathURL(mFolder.PathOf(L"taken.htm"))));
    EXPECT_TRUE(besidePage.FileExists(mContext, CQZ_URL(L"renamed.htm", false)));

    EXPECT_FALSE(saver.Rename(mContext, PathURL(mFolder.PathOf(L"renamed.htm")), L"taken.htm"));
    EXPECT_EQ("taken", QZ_ReadWholeFile(mFolder.PathOf(L"taken.htm")));
    const std::wstring log = Log();
    const std::wstring start = L"error:Rename File Exception:\n\tFrom: " + mFolder.PathOf(L"renamed.htm") +
        L".\n\tTo: " + mFolder.PathOf(L"taken.htm") + L"\n\tError: ";
    EXPECT_EQ(0u, log.find(start)) << QZ_TestNarrow(log.c_str());
}

TEST_F(URLSaverLocal, FoldersFilesAndRecycling)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    QZ_WriteWholeFile(page, "page");
    CQZ_URLSaver saver;
    EXPECT_TRUE(saver.FolderExists(mContext, PathURL(mFolder.GetPath())));
    EXPECT_FALSE(saver.FolderExists(mContext, PathURL(page)));
    EXPECT_TRUE(saver.FileExists(mContext, PathURL(page)));
    EXPECT_TRUE(saver.MakeFolder(mContext, PathURL(mFolder.PathOf(L"made\\inner"))));
    EXPECT_TRUE(saver.FolderExists(mContext, PathURL(mFolder.PathOf(L"made\\inner"))));

    EXPECT_TRUE(saver.Delete(mContext, PathURL(page)));
    EXPECT_FALSE(Exists(page));
    EXPECT_EQ(L"", Log());
    EXPECT_FALSE(saver.Delete(mContext, PathURL(page)));
    const std::wstring log = Log();
    EXPECT_EQ(0u, log.find(L"error:Recycle File Exception:\n\tFile: " + page + L".\n\tError: "))
        << QZ_TestNarrow(log.c_str());
}

TEST_F(URLSaverLocal, CollectReplacesTheChildrenOnlyWhileOpen)
{
    QZ_WriteWholeFile(mFolder.PathOf(L"link.url"), "[InternetShortcut]\r\nURL=http://h/a\r\n");
    QZ_WriteWholeFile(mFolder.PathOf(L"page.htm"), "page");
    CreateDirectoryW(mFolder.PathOf(L"sub").c_str(), nullptr);
    CQZ_Bookmark folder(PathURL(mFolder.GetPath() + L"\\"));
    folder.AddChild(new CQZ_Bookmark(CQZ_URL(L"http://h/earlier", false)));

    CQZ_URLSaver saver;
    EXPECT_FALSE(saver.Collect(mContext, folder));
    EXPECT_EQ(0, folder.GetChildCount());
    ASSERT_TRUE(saver.Connect(mContext, folder.GetURL()));
    ASSERT_TRUE(saver.Collect(mContext, folder));
    ASSERT_EQ(2, folder.GetChildCount());
    folder.Sort(CQZ_Bookmark::kSortByTitle);
    EXPECT_EQ(L"link", Wide(folder.GetChild(0)->GetTitle()));
    EXPECT_EQ(L"sub", Wide(folder.GetChild(1)->GetTitle()));
    EXPECT_TRUE(folder.GetChild(1)->IsFolder());
}

// The scripted server checks the exact lines: an URL without a user logs in anonymously, and the
// working folder comes back as a URL of the server with that login.
TEST(URLSaverFTP, AConnectionWithoutAUserLogsInAnonymously)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    std::vector<std::string> steps = CQZ_TestFTPServer::LoginSteps();
    steps += CQZ_TestFTPServer::Answer("257 \"/home/user\" is the folder\r\n");
    steps += CQZ_TestFTPServer::Answer("221 Bye\r\n");
    CQZ_TestFTPServer server(steps);
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URLSaver saver;
    CQZ_URL folder;
    ASSERT_TRUE(saver.Connect(context, CQZ_URL(server.GetURL("/docs/").c_str(), false), &folder));
    EXPECT_TRUE(saver.IsOpen());
    EXPECT_EQ(server.GetURL("/home/user/"), Wide(folder.GetText()));
    EXPECT_EQ(L"ftp", Wide(folder.GetLogin().mUserName));
    EXPECT_EQ(L"anonymous", Wide(folder.GetLogin().mPassword));
    EXPECT_TRUE(saver.Close(context));
    EXPECT_FALSE(saver.IsOpen());
    const std::vector<std::string> log = server.GetLog();
    ASSERT_EQ(6u, log.size());
    EXPECT_EQ("USER ftp\r\n", log[0]);
    EXPECT_EQ("PASS anonymous\r\n", log[1]);
    EXPECT_EQ("PWD\r\n", log[4]);
    EXPECT_EQ("QUIT\r\n", log[5]);
    const std::wstring shown = Wide(delegate.TakeLog());
    const std::wstring host = L"status:Finding ftp host '127.0.0.1'...\nstatus:Connecting to ftp host...\n";
    EXPECT_EQ(0u, shown.find(host)) << QZ_TestNarrow(shown.c_str());
    EXPECT_NE(std::wstring::npos, shown.find(L"status:Connected to host '127.0.0.1'\n"));
    EXPECT_NE(std::wstring::npos, shown.find(L"status:Disconnecting from ftp host...\nstatus:Done\n"));
}

TEST(URLSaverFTP, AFailedLoginIsReportedAndLeavesTheSaverClosed)
{
    QZ_REQUIRE_TEST_SERVICES();
    std::vector<std::string> steps = {CQZ_TestFTPServer::Say("220 Ready\r\n")};
    steps += CQZ_TestFTPServer::Answer("331 Password\r\n");
    steps += CQZ_TestFTPServer::Answer("530 No\r\n");
    CQZ_TestFTPServer server(steps);
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URLSaver saver;
    EXPECT_FALSE(saver.Connect(context, CQZ_URL(server.GetURL("/").c_str(), false)));
    EXPECT_FALSE(saver.IsOpen());
    EXPECT_NE(std::wstring::npos, Wide(delegate.TakeLog()).find(L"error:Failed to login on '127.0.0.1'\n"));
    CQZ_TextStream stream("new");
    EXPECT_FALSE(saver.SaveStream(context, CQZ_URL(server.GetURL("/page.htm").c_str(), false), stream));
}

// Against vsftpd in its writable folder "pub": one login for a save with its folders, and the
// file work of the remote dialogs.
TEST(URLSaverFTP, SavesAndFileWorkThroughOneLogin)
{
    QZ_REQUIRE_TEST_SERVICES();
    if (CQZ_TestFTPServer::GetVsftpdPort() == 0)
        GTEST_SKIP() << "vsftpd runs only where scripts/test-services runs as root";
    const std::wstring server = L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestFTPServer::GetVsftpdPort());
    const std::wstring base = server + L"/pub/saver" + std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring(GetTickCount()) + L"/";
    const auto url = [](const std::wstring& text) { return CQZ_URL(text.c_str(), false); };
    CQZ_VThread thread;
    CQZ_DocumentContext context(&thread, nullptr);
    CQZ_URLSaver saver;
    CQZ_TextStream stream("<p>page</p>");
    EXPECT_FALSE(saver.SaveStream(context, url(base + L"page.htm"), stream)) << "not connected";
    ASSERT_TRUE(saver.Connect(context, url(base)));

    // Relative to the folder given to Connect, which does not exist yet: the server's root is
    // read-only, so a path left unresolved could not be written.
    ASSERT_TRUE(saver.SaveStream(context, url(L"docs/page.htm"), stream));
    EXPECT_TRUE(saver.FileExists(context, url(base + L"docs/page.htm")));
    EXPECT_TRUE(saver.FolderExists(context, url(base + L"docs/")));
    EXPECT_FALSE(saver.FolderExists(context, url(base + L"nothing/")));
    EXPECT_FALSE(saver.FolderExists(context, url(base + L"docs/page.htm")));
    EXPECT_TRUE(saver.MakeFolder(context, url(base + L"docs/pictures/")));
    EXPECT_TRUE(saver.Rename(context, url(base + L"docs/page.htm"), L"index.htm"));
    EXPECT_FALSE(saver.FileExists(context, url(base + L"docs/page.htm")));

    CQZ_Bookmark folder(url(base + L"docs/"));
    ASSERT_TRUE(saver.Collect(context, folder));
    ASSERT_EQ(2, folder.GetChildCount());
    CQZ_String name;
    folder.GetChild(0)->GetURL().GetLastSegment()->GetText(name);
    EXPECT_EQ(L"index.htm", Wide(name));
    folder.GetChild(1)->GetURL().GetLastSegment()->GetText(name);
    EXPECT_EQ(L"pictures", Wide(name));
    EXPECT_TRUE(folder.GetChild(1)->IsFolder());

    EXPECT_TRUE(saver.Delete(context, url(base)));
    EXPECT_FALSE(saver.FolderExists(context, url(base)));
    EXPECT_TRUE(saver.Close(context));
    EXPECT_FALSE(saver.FileExists(context, url(server + L"/pub/")));
}

// A folder standing where the page goes is not a file to replace: the save fails and the folder stays whole.
TEST_F(URLSaverLocal, AFolderInThePagesPlaceMakesTheSaveFailAndStays)
{
    const std::wstring page = mFolder.PathOf(L"page.htm");
    ASSERT_TRUE(CreateDirectoryW(page.c_str(), nullptr));
    QZ_WriteWholeFile(page + L"\\inside.txt", "kept");

    EXPECT_FALSE(Save(page, "new"));
    EXPECT_TRUE(GetFileAttributesW(page.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ("kept", QZ_ReadWholeFile(page + L"\\inside.txt"));
    EXPECT_NE(L"", Log());
}
