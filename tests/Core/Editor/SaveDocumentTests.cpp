// Tests of saving a page with its linked files through the editor: real files in a temporary folder, the saved bytes, texts and the editor's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSStyleSheetCache.h"
#include "QZ_DPanel_S_Login.h"
#include "QZ_FailedURL.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_Stream.h"
#include "QZ_UndoChain.h"
#include "QZ_URLCache.h"
#include "TestHTTPServer.h"
#include "TestSaveFixture.h"
#include "TestVsftpdSession.h"

namespace {

// Each test writes a page and the files it links, opens it in the editor, saves it, and then reads
// back the files, the editor's state and the texts its delegate logged. The helpers build the page
// the tests share and record, with Keep and ExpectKept, what a save that did not happen must leave
// alone. Taking the log also empties it, so a test takes it just before a step to see that step's
// texts alone. Hooks such as the login answer and the temporary writer outlive the call they are
// set for, so they are put back straight after the save.
FILETIME LastWrite(const std::wstring& path)
{
    // Zeroed first, so a path that cannot be read gives a zero time rather than stray bytes.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    // A FILETIME is one 64-bit count split into two 32-bit halves, so both must match. The tests
    // need only equality, not which time is later.
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// Pictures cannot be written; everything else is.
bool PictureFailingWriter(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error)
{
    // The saved page lies directly in the book, as in page.book\page.htm, so its path has no
    // Images folder and it goes to the real writer. Only the pictures fail, which makes the save
    // break on a linked file and not on the page.
    if (QZ_TestContains(std::wstring(file.GetFilePath().GetText()), L"\\Images\\"))
        return QZ_TestFailingWriter(stream, file, nameTaken, error);
    return CQZ_VApplication::WriteNewFile(stream, file, nameTaken, error);
}

// The picture every page links, and a second one with other bytes.
std::string Picture()
{
    return QZ_ReadWholeFile(QZ_TestDataPath(L"small.gif"));
}

std::string OtherPicture()
{
    // The same start with a longer tail: comparing whole contents then shows whether two pictures
    // were swapped or one was written in place of the other.
    std::string bytes = Picture();
    bytes += "trailing bytes make another file";
    return bytes;
}

// The Login dialog as a user fills it in, or cancels it (a null name).
class CQZ_TestLoginAnswer : public CQZ_DPanelTestAnswer
{
public:
    // Keeps the pointers and not copies, so the strings must live as long as the answer does. The
    // tests pass literals.
    CQZ_TestLoginAnswer(const wchar_t* user, const wchar_t* password) : mUser(user), mPassword(password) {}
    int32_t Answer(CQZ_DPanel_S_Login& dialog) override
    {
        // Returns before the dialog or the password is touched, so a cancelling answer may have a
        // null password too.
        if (!mUser)
            return 0;
        dialog.mUser = mUser;
        dialog.mPassword = mPassword;
        return 1;
    }

private:
    const wchar_t* mUser;
    const wchar_t* mPassword;
};

class SaveDocument : public CQZ_TestSaveFixture
{
public:
    // A page in a folder of its own that shows two pictures marked save-file, from two other folders, and one
    // that is not marked.
    std::wstring WritePageWithPictures()
    {
        // The two marked pictures come from different folders, so the save has to bring them
        // together in one Images folder.
        Write(L"pics\\a.gif", Picture());
        Write(L"other\\b.gif", OtherPicture());
        // The same bytes as a.gif, so only the missing save-file mark can be why this one stays
        // out of the book.
        Write(L"pics\\plain.gif", Picture());
        // The sources are relative to the site folder: ../pics/a.gif seen from site\page.htm is
        // the pics\a.gif written above. The full path of the page is returned for Open and SaveAt.
        return Write(L"site\\page.htm", "<html><head><title>Page</title></head><body>"
                                        "<p><img src=\"../pics/a.gif\" save-file=yes>"
                                        "<img src=\"../other/b.gif\" save-file=yes>"
                                        "<img src=\"../pics/plain.gif\"></p></body></html>");
    }

    // What must stay when a save does not happen.
    struct CKeptState
    {
        std::wstring url;
        std::string file;
        int32_t undo = 0;
    };
    // Call this after Open and just before the save. It first makes the document modified and
    // gives the undo chain an entry, because a successful save clears both; on an untouched
    // document a wrong reset would leave no difference for ExpectKept to see.
    CKeptState Keep(const std::wstring& page)
    {
        mEditor.GetDocument()->SetModified(true);
        mEditor.GetUndoChain()->Push(new CQZ_Operation_S_Undo, true);
        return {QZ_TestText(mEditor.GetURL().GetText()), QZ_ReadWholeFile(page), mEditor.GetUndoChain()->GetUndoCount()};
    }
    // The counterpart of Keep. Besides the editor's state and the file on disk it checks the
    // cached text, since a save that fails late could leave the old file whole and still have
    // replaced what the cache holds.
    void ExpectKept(const CKeptState& kept, const std::wstring& page)
    {
        EXPECT_TRUE(mEditor.GetDocument()->IsModified());
        EXPECT_EQ(QZ_TestText(mEditor.GetURL().GetText()), kept.url);
        EXPECT_EQ(mEditor.GetUndoChain()->GetUndoCount(), kept.undo);
        EXPECT_EQ(QZ_ReadWholeFile(page), kept.file) << "the old file stays";
        CQZ_URLCache& cache = *QZ_GetDocumentURLCache();
        // Held to the end of the method, because the entry and its stream belong to the cache and
        // are used until the last check.
        CQZ_VThreadLockHold hold(cache.GetLock());
        CQZ_URLCacheEntry* entry = cache.Find(FileURL(page));
        // A failed ASSERT returns from this method only, which keeps the null entry from being
        // used below; the calling test goes on.
        ASSERT_TRUE(entry && entry->GetStream());
        CQZ_String cached;
        // An earlier reader may have left the position at the end, and the whole text is wanted.
        entry->GetStream()->Rewind();
        entry->GetStream()->ReadAll(cached);
        EXPECT_EQ(QZ_TestNarrow(cached.GetText()), kept.file) << "the content cache keeps the old text";
    }
};

} // namespace

TEST_F(SaveDocument, AFirstSaveMakesTheBookWithThePicturesMarkedToSaveAndTheEditorAdoptsIt)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    // Modified and with an undo entry before the save, so the later checks for an unmodified
    // document and an undo count of 0 prove that the save reset them.
    mEditor.GetDocument()->SetModified(true);
    mEditor.GetUndoChain()->Push(new CQZ_Operation_S_Undo, true);
    // Counted before the save, as the bin may already hold something for this path; the check is
    // for exactly one more. A negative count switches the check off.
    const int32_t recycled = QZ_TestCountRecycled(page);
    ASSERT_TRUE(SaveAt(page));
    if (recycled >= 0) {
        EXPECT_EQ(QZ_TestCountRecycled(page), recycled + 1) << "the old page is in the Recycle Bin";
    }

    const std::wstring book = Path(L"site\\page.book");
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\a.gif"), Picture());
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\b.gif"), OtherPicture());
    EXPECT_FALSE(QZ_TestExists(book + L"\\Images\\plain.gif")) << "a picture not marked save-file stays where it is";
    EXPECT_FALSE(QZ_TestExists(page)) << "the old page went to the Recycle Bin";
    const std::string saved = QZ_ReadWholeFile(book + L"\\page.htm");
    // The sources are rewritten relative to the page's new place: ../pics/a.gif becomes
    // Images/a.gif inside page.book.
    EXPECT_TRUE(QZ_TestContains(saved, "src=\"Images/a.gif\"")) << saved;
    EXPECT_TRUE(QZ_TestContains(saved, "src=\"Images/b.gif\"")) << saved;
    EXPECT_TRUE(QZ_TestContains(saved, "../pics/plain.gif")) << saved;
    // Either form of the generator tag passes, the quoted one with an upper-case name or the
    // unquoted one.
    EXPECT_TRUE(QZ_TestContains(saved, "<META name=\"generator\"") || QZ_TestContains(saved, "name=generator")) << saved;

    // Both addresses must move from site\page.htm to site\page.book\page.htm. The old page is
    // gone, so an editor still holding its address would point at nothing.
    EXPECT_EQ(QZ_TestText(mEditor.GetURL().GetText()), QZ_TestText(FileURL(book + L"\\page.htm").GetText()));
    EXPECT_EQ(QZ_TestText(mEditor.GetSaveURL().GetText()), QZ_TestText(FileURL(book + L"\\page.htm").GetText()));
    EXPECT_FALSE(mEditor.GetDocument()->IsModified());
    EXPECT_EQ(mEditor.GetUndoChain()->GetUndoCount(), 0);
    CQZ_String title;
    mEditor.GetTitle(title);
    EXPECT_EQ(QZ_TestText(title), L"Page");
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    EXPECT_TRUE(QZ_TestContains(log, L"message:\nNote that the 'book folder' " + book + L"\\,\n was created to hold the "
                                                                                 L"document and its resources.\n"))
        << log;
    // A save that makes a book reports the new folder in place of this status. The re-save test
    // below expects the status, since no folder is made there.
    EXPECT_FALSE(QZ_TestContains(log, L"Document Saved.")) << log;
    EXPECT_FALSE(QZ_TestContains(log, L"error:")) << log;
}

TEST_F(SaveDocument, AReSaveWritesOnlyWhatChangedAndRecyclesWhatNothingLinks)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    ASSERT_TRUE(SaveAt(page));
    const std::wstring book = Path(L"site\\page.book");
    const FILETIME a = LastWrite(book + L"\\Images\\a.gif");
    // Windows file times usually follow a clock tick of about 16 milliseconds. Without a wait
    // longer than that, a file written again at once could carry the same time and pass as
    // untouched.
    Sleep(20);

    // Drops the texts of the first save, so the status found below must come from the second.
    mDelegate.TakeLog();
    ASSERT_TRUE(SaveAt(book + L"\\page.htm"));
    EXPECT_TRUE(SameTime(LastWrite(book + L"\\Images\\a.gif"), a)) << "a present file is not written again";
    EXPECT_TRUE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), L"status:Document Saved.\n"));

    // The page now links a new picture and no longer the second one.
    Write(L"pics\\c.gif", OtherPicture());
    // The page now lies two folders below the root, in site\page.book, so the new picture is
    // reached by ../../pics. a.gif is linked where it already is, and b.gif is no longer linked at
    // all.
    const std::wstring relinked = Write(L"site\\page.book\\page.htm",
                                        "<html><body><p><img src=\"Images/a.gif\" save-file=yes>"
                                        "<img src=\"../../pics/c.gif\" save-file=yes></p></body></html>");
    QZ_GetDocumentURLCache()->Remove(FileURL(relinked)); // as a reload forgets the saved text
    Open(relinked);
    ASSERT_TRUE(SaveAt(relinked));
    EXPECT_TRUE(SameTime(LastWrite(book + L"\\Images\\a.gif"), a));
    // c.gif has the same bytes as the b.gif that is recycled: a file is kept or dropped by whether
    // the page links it, not by its contents.
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\c.gif"), OtherPicture());
    EXPECT_FALSE(QZ_TestExists(book + L"\\Images\\b.gif")) << "recycled";
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    EXPECT_TRUE(QZ_TestContains(log, L"status:Note - moving obsolete file \n  '" + book + L"\\Images\\b.gif'\n  to the Recycle "
                                                                                   L"Bin.\n"))
        << log;
}

// Two pictures may spell one present file apart: a re-save writes each source as that picture spelt it, and keeps
// that spelling as its original address.
TEST_F(SaveDocument, AReSaveWritesEachPictureAsItSpeltItsPresentFile)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    ASSERT_TRUE(SaveAt(page));
    // Both sources resolve to the one file Images\a.gif and differ only in the leading ./ step.
    const std::wstring relinked = Write(L"site\\page.book\\page.htm",
                                        "<html><body><p><img src=\"Images/a.gif\" save-file=yes>"
                                        "<img src=\"./Images/a.gif\" save-file=yes></p></body></html>");
    // Without this, Open could show the text cached by the save instead of the page just written
    // by hand.
    QZ_GetDocumentURLCache()->Remove(FileURL(relinked));
    Open(relinked);
    ASSERT_TRUE(SaveAt(relinked));
    const std::string saved = QZ_ReadWholeFile(relinked);
    // Searched as one string, so the two attributes must stand side by side and agree. The quote
    // before Images keeps this search from matching the ./Images spelling, which the next check
    // covers.
    EXPECT_TRUE(QZ_TestContains(saved, "src=\"Images/a.gif\" original-src=\"Images/a.gif\"")) << saved;
    EXPECT_TRUE(QZ_TestContains(saved, "src=\"./Images/a.gif\" original-src=\"./Images/a.gif\"")) << saved;
}

// A book that holds a second document may hold files that document links: a re-save recycles nothing there.
TEST_F(SaveDocument, AReSaveOfABookHoldingASecondDocumentRecyclesNothing)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    ASSERT_TRUE(SaveAt(page));
    const std::wstring book = Path(L"site\\page.book");
    // The stylesheet alone makes this a second document, although the page does not link it.
    Write(L"site\\page.book\\other.css", "p { color: red }");
    // b.gif loses its only link here, which in the re-save test above gets it recycled. The one
    // difference is other.css in the book.
    const std::wstring relinked =
        Write(L"site\\page.book\\page.htm", "<html><body><p><img src=\"Images/a.gif\" save-file=yes></p></body></html>");
    QZ_GetDocumentURLCache()->Remove(FileURL(relinked));
    Open(relinked);
    mDelegate.TakeLog();
    ASSERT_TRUE(SaveAt(relinked));
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\b.gif"), OtherPicture()) << "not recycled";
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    EXPECT_TRUE(QZ_TestContains(log, L"status:The .book folder\n  '" + book + L"\\' \n  contains more than on html or "
                                     L"css document \n  -> recycling of obsolete files disabled.\n"))
        << log;
}

// A sheet marked save-file goes into the book's StyleSheets folder, and the sheet cache holds it read again under
// its new URL, so the page relinked there keeps its rules.
TEST_F(SaveDocument, ASheetMarkedToSaveIsCopiedIntoTheBookAndReadAgainUnderItsNewURL)
{
    // Exactly one rule, which is the count expected of the cached sheet below.
    const std::string sheet = "P { color: red }\n";
    Write(L"css\\site.css", sheet);
    const std::wstring page = Write(L"site\\page.htm", "<html><head><title>Page</title>"
                                                       "<link rel=stylesheet href=\"../css/site.css\" save-file=yes>"
                                                       "</head><body><p>Red</p></body></html>");
    Open(page);
    ASSERT_TRUE(SaveAt(page));

    const std::wstring saved = Path(L"site\\page.book\\StyleSheets\\site.css");
    EXPECT_EQ(QZ_ReadWholeFile(saved), sheet);
    const std::string written = QZ_ReadWholeFile(Path(L"site\\page.book\\page.htm"));
    EXPECT_TRUE(QZ_TestContains(written, "StyleSheets/site.css")) << written;
    {
        // The lock covers both the lookup and the reading of the sheet found, and the braces
        // release it before the log is taken.
        CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
        CQZ_CSSStyleSheet* cached = CQZ_CSSStyleSheetCache::FindSheet(FileURL(saved));
        ASSERT_NE(cached, nullptr) << "the sheet is cached under its new URL";
        EXPECT_EQ(cached->GetRuleCount(), 1);
    }
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    EXPECT_FALSE(QZ_TestContains(log, L"error:")) << log;
}

// An upload goes through the real FTP server: the book and its pictures are made there, and a save into the
// book on the server sends again only the pictures it lacks.
TEST_F(SaveDocument, AnUploadMakesTheBookOnTheServerAndASaveThereSendsOnlyThePicturesItLacks)
{
    QZ_REQUIRE_TEST_SERVICES();
    // Port 0 means that the server is not running here, so the test is skipped and not failed.
    if (CQZ_TestFTPServer::GetVsftpdPort() == 0)
        GTEST_SKIP() << "vsftpd runs only where scripts/test-services runs as root";
    CQZ_VsftpdSession server(true);
    ASSERT_TRUE(server.loggedIn);
    // The process id and tick count keep runs apart on the server. A picture left by another run
    // would count as already present and would not be sent.
    const std::wstring folder = L"/pub/upload" + std::to_wstring(GetCurrentProcessId()) + L"-" +
        std::to_wstring(GetTickCount()) + L"/";
    // Made here in advance, so the page.book folder inside it is what the save itself has to
    // create.
    ASSERT_TRUE(server.session.MakeFolders(CQZ_VsftpdSession::URL(folder), server.context));
    const std::wstring page = WritePageWithPictures();
    Open(page);
    // The user logs in by the other name the server takes for anonymous users: the save logs in so.
    CQZ_TestLoginAnswer typed(L"anonymous", L"typed@tests");
    CQZ_DPanelTestAnswer::Install(&typed);
    const bool uploaded = mEditor.SaveToURL(CQZ_VsftpdSession::URL(folder + L"page.htm"));
    // The installed answer is a local of this test, so the fixture's own is put back before the
    // ASSERT below can leave the test early.
    CQZ_DPanelTestAnswer::Install(&mCancel);
    // Taken before the ASSERT, so that a failed upload prints the texts that explain it.
    const std::wstring uploadLog = QZ_TestText(mDelegate.TakeLog());
    ASSERT_TRUE(uploaded) << uploadLog;
    EXPECT_TRUE(QZ_TestContains(uploadLog, L"log:USER anonymous")) << uploadLog;

    const std::wstring book = folder + L"page.book/";
    // Read back through the test's own session, so the check does not depend on what the editor
    // has cached.
    EXPECT_EQ(server.Fetch(book + L"Images/a.gif"), Picture());
    EXPECT_EQ(server.Fetch(book + L"Images/b.gif"), OtherPicture());
    EXPECT_TRUE(QZ_TestContains(server.Fetch(book + L"page.htm"), "src=\"Images/a.gif\""));
    EXPECT_EQ(QZ_TestText(mEditor.GetURL().GetText()), QZ_TestText(CQZ_VsftpdSession::URL(book + L"page.htm").GetText()));

    // The server's copy of a picture that is there already is left as it is.
    ASSERT_TRUE(server.Store(book + L"Images/a.gif", "the server's own bytes"));
    // Marked modified again, so that the check for an unmodified document after the save means
    // something.
    mEditor.GetDocument()->SetModified(true);
    mDelegate.TakeLog();
    // Save is given no target, so it goes to the address the editor took over from the upload, the
    // page inside page.book. Had it sent a.gif again, the marker bytes stored above would be
    // replaced by the picture.
    ASSERT_TRUE(mEditor.Save()) << QZ_TestText(mDelegate.TakeLog());
    EXPECT_EQ(server.Fetch(book + L"Images/a.gif"), "the server's own bytes");
    EXPECT_EQ(server.Fetch(book + L"Images/b.gif"), OtherPicture());
    EXPECT_FALSE(mEditor.GetDocument()->IsModified());
    EXPECT_FALSE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), L"error:"));
}

// A cancelled login is a save that did not happen: nothing is sent and the document stays as it was.
TEST_F(SaveDocument, ACancelledLoginLeavesTheDocumentTheCacheAndTheOldFileAlone)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    const CKeptState kept = Keep(page);
    // A null name makes the answer return 0, which the dialog's caller takes as a cancel.
    CQZ_TestLoginAnswer cancel(nullptr, nullptr);
    CQZ_DPanelTestAnswer::Install(&cancel);
    const std::wstring target = L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestHTTPServer::GetFreePort()) + L"/page.htm";
    EXPECT_FALSE(mEditor.SaveToURL(CQZ_URL(target.c_str(), false)));
    CQZ_DPanelTestAnswer::Install(&mCancel);
    ExpectKept(kept, page);
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    // The login is asked for before any connection is made, so a cancel must leave no such line in
    // the log.
    EXPECT_FALSE(QZ_TestContains(log, L"Connecting")) << log;
    EXPECT_FALSE(QZ_TestContains(log, L"Document Saved.")) << log;
}

TEST_F(SaveDocument, TwoSourcesWithOneNameBecomeTwoFilesAndASecondSaveNamesThemAlike)
{
    Write(L"a\\logo.gif", Picture());
    Write(L"b\\logo.gif", OtherPicture());
    // Both sources end in logo.gif and so compete for one name in Images. The first in the page
    // keeps it and the second gets a number, giving logo.gif and logo-2.gif.
    const std::wstring page = Write(L"site\\page.htm", "<html><body><p><img src=\"../a/logo.gif\" save-file=yes>"
                                                       "<img src=\"../b/logo.gif\" save-file=yes></p></body></html>");
    Open(page);
    ASSERT_TRUE(SaveAt(page));
    const std::wstring images = Path(L"site\\page.book\\Images\\");
    EXPECT_EQ(QZ_ReadWholeFile(images + L"logo.gif"), Picture());
    EXPECT_EQ(QZ_ReadWholeFile(images + L"logo-2.gif"), OtherPicture());
    const std::string saved = QZ_ReadWholeFile(Path(L"site\\page.book\\page.htm"));
    EXPECT_TRUE(QZ_TestContains(saved, "src=\"Images/logo.gif\"") && QZ_TestContains(saved, "src=\"Images/logo-2.gif\"")) << saved;

    // The page now links Images/logo.gif and Images/logo-2.gif. Saving it must keep those names;
    // numbering afresh could swap the two files or add a logo-3.gif.
    mEditor.GetDocument()->SetModified(true);
    ASSERT_TRUE(SaveAt(Path(L"site\\page.book\\page.htm")));
    // The contents are compared as well as the names, since a swap would leave both files in
    // place.
    EXPECT_EQ(QZ_ReadWholeFile(images + L"logo.gif"), Picture());
    EXPECT_EQ(QZ_ReadWholeFile(images + L"logo-2.gif"), OtherPicture());
    EXPECT_FALSE(QZ_TestExists(images + L"logo-3.gif"));
    const std::string again = QZ_ReadWholeFile(Path(L"site\\page.book\\page.htm"));
    EXPECT_TRUE(QZ_TestContains(again, "src=\"Images/logo.gif\"") && QZ_TestContains(again, "src=\"Images/logo-2.gif\"")) << again;
}

TEST_F(SaveDocument, IndexPagesKeepTheirFilesBesideThemAndPagesWithoutLinksNeedNoBook)
{
    Write(L"pics\\a.gif", Picture());
    const std::wstring index =
        Write(L"site\\index.htm", "<html><body><p><img src=\"../pics/a.gif\" save-file=yes></p></body></html>");
    Open(index);
    ASSERT_TRUE(SaveAt(index));
    // An index page gets its Images folder in its own folder, site, and no page.book around it.
    // The page therefore keeps its path, where an ordinary page with marked pictures would move.
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"site\\Images\\a.gif")), Picture());
    EXPECT_TRUE(QZ_TestExists(index));
    EXPECT_FALSE(QZ_TestExists(Path(L"site\\index.book")));

    const std::wstring plain = Write(L"plain\\page.htm", "<html><body><p>No links</p></body></html>");
    Open(plain);
    ASSERT_TRUE(SaveAt(plain));
    // Nothing is linked, so the page is saved over itself and not moved into a book.
    EXPECT_TRUE(QZ_TestExists(plain));
    EXPECT_FALSE(QZ_TestExists(Path(L"plain\\page.book")));
}

TEST_F(SaveDocument, AForcedWrapperBacksUpTheOldOneAndStillReadsTheFilesThatWereInIt)
{
    const std::wstring page = WritePageWithPictures();
    Open(page);
    ASSERT_TRUE(SaveAt(page));
    const std::wstring book = Path(L"site\\page.book");
    // Marks the older backup, so the test can tell it from the one this save makes under the same
    // name page~.book.
    Write(L"site\\page~.book\\older.txt", "an older backup");
    // Read from the files themselves, which move with the old wrapper.
    QZ_GetURLCache()->Remove(FileURL(book + L"\\Images\\a.gif"));
    // With neither picture cached, the save has to read them from disk after the rename. The page
    // still names site\page.book\Images\b.gif, while the file then lies in
    // site\page~.book\Images\b.gif.
    QZ_GetURLCache()->Remove(FileURL(book + L"\\Images\\b.gif"));
    // Save Deep As into the same place writes every file again into a new wrapper.
    ASSERT_TRUE(SaveAt(book + L"\\page.htm", CQZ_SaveOptions::kOperationSaveInPlace, CQZ_SaveOptions::kFormatDeep))
        << QZ_TestText(mDelegate.TakeLog());
    // The older backup must go first, as its name is needed: then page.book is renamed to
    // page~.book and a new page.book is filled.
    EXPECT_FALSE(QZ_TestExists(Path(L"site\\page~.book\\older.txt"))) << "the older backup was recycled";
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"site\\page~.book\\Images\\a.gif")), Picture()) << "the old wrapper is the backup";
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\a.gif"), Picture());
    EXPECT_EQ(QZ_ReadWholeFile(book + L"\\Images\\b.gif"), OtherPicture());
    EXPECT_TRUE(QZ_TestExists(book + L"\\page.htm"));
}

TEST_F(SaveDocument, MissingAndFailedLinkedFilesAreSkippedWithTheirTextsAndTheSaveGoesOn)
{
    Write(L"pics\\a.gif", Picture());
    // Three kinds of link in one page: a file that is there, a file that is missing, and an
    // address whose failure is already recorded. Only the first gives a file in the book.
    const std::wstring page = Write(L"site\\page.htm", "<html><body><p><img src=\"../pics/a.gif\" save-file=yes>"
                                                       "<img src=\"../pics/gone.gif\" save-file=yes>"
                                                       "<img src=\"http://127.0.0.1:1/failed.gif\" save-file=yes>"
                                                       "</p></body></html>");
    Open(page);
    const CQZ_URL failed(L"http://127.0.0.1:1/failed.gif", false);
    {
        CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
        // Records the failure as an earlier attempt to open the picture would. The save then
        // reports this reason.
        QZ_AddFailedURL(new CQZ_FailedURL(failed, L"Could not find host '127.0.0.1'."), failed);
    }
    // The text for a missing file is a trace, looked for here with verbose output on. The setting
    // and the failed address both outlast this save, so both are undone right after it.
    QZ_GetSettingsStore().SetValue(kQZ_KeyVerbose, L"TRUE");
    ASSERT_TRUE(SaveAt(page));
    QZ_GetSettingsStore().SetValue(kQZ_KeyVerbose, L"FALSE");
    QZ_ForgetFailedURL(failed);
    const std::wstring log = QZ_TestText(mDelegate.TakeLog());
    EXPECT_TRUE(QZ_TestContains(log, L"trace:Linked file '" + Path(L"pics\\gone.gif") + L"' does not exist.\n")) << log;
    EXPECT_TRUE(QZ_TestContains(log, L"error:Can't save local version of\n  'http://127.0.0.1:1/failed.gif'\n  since it "
                              L"couldn't be opened earlier.\nerror:  [Could not find host '127.0.0.1'.].\n"))
        << log;
    EXPECT_EQ(QZ_ReadWholeFile(Path(L"site\\page.book\\Images\\a.gif")), Picture());
}

TEST_F(SaveDocument, AFailedOrCancelledSaveLeavesTheDocumentTheCacheAndTheOldFileAlone)
{
    // One way for a save to fail. The functions are plain pointers, so the lambdas capture nothing
    // and reach the fixture only through the test they are given.
    struct Case
    {
        const char* name;
        // True builds the page with marked pictures, which needs a book; false builds a page
        // without links, where the page itself is the only file to write.
        bool links;
        // Runs after the page is opened and before its state is kept, so it affects the save and
        // not the opening.
        void (*prepare)(SaveDocument& test);
        bool (*save)(SaveDocument& test, const std::wstring& page);
        const wchar_t* text;
    } cases[] = {
        {"the final write fails", false, [](SaveDocument&) { CQZ_URLSaver::SetTemporaryWriterForTests(QZ_TestFailingWriter); },
         [](SaveDocument& test, const std::wstring& page) { return test.SaveAt(page); }, L"the disk is full"},
        {"the wrapper cannot be renamed", true,
         [](SaveDocument& test) {
             // An existing wrapper makes the save try to move it to page~.book, and the plain file
             // put there next makes that rename fail.
             test.Write(L"site\\page.book\\x.txt", "old wrapper");
             test.Write(L"site\\page~.book", "a file where the backup goes");
         },
         [](SaveDocument& test, const std::wstring& page) { return test.SaveAt(page); },
         L"error:Could not rename old wrapper \n  '"},
        {"a linked file cannot be written", true,
         [](SaveDocument&) { CQZ_URLSaver::SetTemporaryWriterForTests(PictureFailingWriter); },
         [](SaveDocument& test, const std::wstring& page) { return test.SaveAt(page); }, L"the disk is full"},
        {"the chooser is cancelled", false, [](SaveDocument&) {},
         [](SaveDocument& test, const std::wstring&) { return test.mEditor.SaveAs(); }, L""},
        {"the saver cannot open its target", false, [](SaveDocument&) {},
         [](SaveDocument& test, const std::wstring&) {
             const std::wstring target =
                 L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestHTTPServer::GetFreePort()) + L"/page.htm";
             return test.mEditor.SaveToURL(CQZ_URL(target.c_str(), false));
         },
         L"error:"},
    };
    int32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in a folder of its own, case1, case2 and so on, so wrappers and cached
        // pages of one case cannot affect the next. This must be set before the first Write,
        // including those in prepare.
        mRoot = L"case" + std::to_wstring(++number) + L"\\";
        const std::wstring page = c.links ? WritePageWithPictures() : Write(L"site\\page.htm", "<html><body>x</body></html>");
        Open(page);
        c.prepare(*this);
        const CKeptState kept = Keep(page);
        EXPECT_FALSE(c.save(*this, page));
        // Reset for every case, also those that set no writer. Left in place, it would make the
        // next case fail for the wrong reason.
        CQZ_URLSaver::SetTemporaryWriterForTests(nullptr);
        ExpectKept(kept, page);
        // Emptied once in each round, so a text from one case cannot satisfy the check of a later
        // one.
        const std::wstring log = QZ_TestText(mDelegate.TakeLog());
        EXPECT_TRUE(QZ_TestContains(log, c.text)) << log;
        EXPECT_FALSE(QZ_TestContains(log, L"Document Saved.")) << log;
    }
}
