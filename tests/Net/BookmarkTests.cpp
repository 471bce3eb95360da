// Tests of bookmarks: the tree operations, the sorts, and shortcut files and folders on disk.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "QZ_Bookmark.h"
#include "TestSupport.h"

namespace {

// The leaf comes back as a bare pointer, which the tests hand to AddChild and never delete
// themselves. With a null title it keeps the one made from its URL; an empty string is not null,
// so it is set as an empty title.
CQZ_Bookmark* NewLeaf(const wchar_t* url, const wchar_t* title = nullptr)
{
    auto* leaf = new CQZ_Bookmark(CQZ_URL(url, false));
    if (title)
        leaf->SetTitle(title);
    return leaf;
}

// Gives the bare names in whatever order the file system lists them, so a comparison against
// several names would have to sort first. A folder that cannot be searched and one without entries
// both give an empty list.
std::vector<std::wstring> ListFolder(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled in the first entry, so the body must run before
    // FindNextFileW replaces it.
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A directory entry whose times are the given hour of one day.
void SetHour(CQZ_Bookmark& bookmark, int hour)
{
    // The fields run year, month, day of the week, day, hour: 14 March 2001. SystemTimeToFileTime
    // ignores the day of the week, so 0 will do.
    SYSTEMTIME time = {2001, 3, 0, 14, static_cast<WORD>(hour), 0, 0, 0};
    WIN32_FIND_DATAW entry = {};
    // Both times get the same hour, which is why the sorts by creation and by last write expect
    // the same order.
    SystemTimeToFileTime(&time, &entry.ftLastWriteTime);
    SystemTimeToFileTime(&time, &entry.ftCreationTime);
    bookmark.GetFileInfo().SetTimes(entry);
}

// Joins the titles of the direct children with single blanks, in their present order and without
// going into sub-folders, so one string checks both membership and order.
std::wstring Titles(const CQZ_Bookmark& folder)
{
    std::wstring titles;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i)
        titles += std::wstring(i ? L" " : L"") + folder.GetChild(i)->GetTitle().GetText();
    return titles;
}

} // namespace

TEST(Bookmark, AURLMakesALeafTitledAfterItsLastSegmentAndCopiesAreDeep)
{
    CQZ_Bookmark folder(true);
    folder.SetKindText(L"image");
    // The bits are added to the flags the folder already has instead of replacing them.
    folder.SetFlags(static_cast<uint8_t>(folder.GetFlags() | 0x05));
    folder.AddChild(NewLeaf(L"http://h/a/page.htm"));
    folder.AddChild(NewLeaf(L"http://h/"));
    // The title is the last segment without its extension; the next URL has no segment, so its
    // host "h" serves instead.
    EXPECT_EQ(folder.GetChild(0)->GetTitle(), L"page");
    EXPECT_EQ(folder.GetChild(1)->GetTitle(), L"h");
    EXPECT_FALSE(folder.GetChild(0)->IsFolder());
    // A slash after the last segment is enough to make the bookmark a folder, without the
    // constructor that takes true.
    EXPECT_TRUE(CQZ_Bookmark(CQZ_URL(L"http://h/dir/", false)).IsFolder());

    CQZ_Bookmark copy(folder);
    // The original loses its children before the copy is looked at, so a copy that merely shared
    // the pointers would fail here.
    folder.DeleteAllChildren();
    ASSERT_EQ(2, copy.GetChildCount());
    EXPECT_EQ(copy.GetChild(0)->GetURL().GetText(), L"http://h/a/page.htm");
    EXPECT_EQ(copy.GetKindText(), L"image");
    // 0x05 was set above; the remaining 0x80 is a bit the test does not set itself, and it must
    // come through the copy too.
    EXPECT_EQ(0x85, copy.GetFlags());

    // The target starts as a leaf with its own URL, so the assignment has to replace its kind as
    // well as bring the two children.
    CQZ_Bookmark assigned(CQZ_URL(L"http://x/y", false));
    assigned = copy;
    EXPECT_EQ(2, assigned.GetChildCount());
    EXPECT_TRUE(assigned.IsFolder());
}

TEST(Bookmark, DescriptionAddsTheTitleOnlyWhenItIsNotTheLeafsName)
{
    // The title made from this URL is "page", the leaf's own name, so the description is the URL
    // alone.
    CQZ_Bookmark same(CQZ_URL(L"http://h/page.htm", false));
    CQZ_String text;
    same.AppendDescription(text);
    EXPECT_EQ(text, L"http://h/page.htm");

    CQZ_Bookmark other(CQZ_URL(L"http://h/page.htm", false));
    other.SetTitle(L"Home");
    // AppendDescription adds to the string it is given; without emptying it, the first description
    // would stand in front of the second.
    text.Empty();
    other.AppendDescription(text);
    EXPECT_EQ(text, L"http://h/page.htm <Home>");
}

TEST(Bookmark, AddUniqueSkipsAKnownURLAndMakesRoomAtTheMaximum)
{
    CQZ_Bookmark folder(true);
    for (int i = 0; i < 10; ++i)
        folder.AddChild(NewLeaf((L"http://h/" + std::to_wstring(i)).c_str()));
    // This URL differs from child 3 only in the case of its scheme and host, so it counts as
    // known: nothing is added, and nothing is dropped to make room.
    folder.AddUnique(CQZ_Bookmark(CQZ_URL(L"HTTP://H/3", false)), 10);
    EXPECT_EQ(10, folder.GetChildCount());
    EXPECT_EQ(folder.GetChild(9)->GetURL().GetText(), L"http://h/9");

    // At the maximum of 10 the last child gives way: "9" goes, "8" stays at index 8, and the new
    // bookmark takes index 9.
    folder.AddUnique(CQZ_Bookmark(CQZ_URL(L"http://h/new", false)), 10);
    ASSERT_EQ(10, folder.GetChildCount());
    EXPECT_EQ(folder.GetChild(8)->GetURL().GetText(), L"http://h/8");
    EXPECT_EQ(folder.GetChild(9)->GetURL().GetText(), L"http://h/new");

    // Trimming takes children from the end, so the first three stay in their order.
    folder.TrimTo(3);
    EXPECT_EQ(Titles(folder), L"0 1 2");
}

TEST(Bookmark, KeysAreGivenChildrenFirstAndFoundDepthFirst)
{
    CQZ_Bookmark folder(true);
    folder.AddChild(NewLeaf(L"http://h/a"));
    folder.AddChild(NewLeaf(L"http://h/b"));
    uintptr_t counter = 0;
    // The counter is passed by reference and ends at the next free key: the two children take 0
    // and 1, the folder itself 2, and 3 is left for whatever is numbered next.
    folder.AssignKeys(counter);
    EXPECT_EQ(0u, folder.GetChild(0)->GetKey());
    EXPECT_EQ(1u, folder.GetChild(1)->GetKey());
    EXPECT_EQ(2u, folder.GetKey());
    EXPECT_EQ(3u, counter);
    EXPECT_EQ(folder.GetChild(1), folder.FindByKey(1));
    // The search covers the bookmark it is called on as well as its children; a key nobody holds
    // gives null.
    EXPECT_EQ(&folder, folder.FindByKey(2));
    EXPECT_EQ(nullptr, folder.FindByKey(7));
}

TEST(Bookmark, SiteDatabaseFiltersWalkIntoFolders)
{
    CQZ_Bookmark tree(true);
    tree.AddChild(NewLeaf(L"file://C:/sites/a.sitedb"));
    tree.AddChild(NewLeaf(L"file://C:/sites/b.htm"));
    auto* inner = new CQZ_Bookmark(true);
    inner->SetTitle(L"inner");
    inner->AddChild(NewLeaf(L"file://C:/sites/c.sitedb"));
    inner->AddChild(NewLeaf(L"file://C:/sites/d.gif"));
    tree.AddChild(inner);
    // Both filters change the tree in place, so the second one needs a copy taken before the first
    // runs.
    CQZ_Bookmark copy(tree);

    tree.KeepOnlySiteDatabases();
    // The sub-folder stays under either filter, though it is no site database itself; only the
    // leaves are chosen, at both levels.
    EXPECT_EQ(Titles(tree), L"a inner");
    EXPECT_EQ(Titles(*tree.GetChild(1)), L"c");
    copy.RemoveSiteDatabases();
    EXPECT_EQ(Titles(copy), L"b inner");
    EXPECT_EQ(Titles(*copy.GetChild(1)), L"d");
}

TEST(Bookmark, SortOrdersByEachKind)
{
    // All sorts start from b, C, a. By URL or title, case is ignored, or "C" would come first. By
    // time the newest leads: 12:00, 11:00, 10:00 gives C a b. When each comparison moves, C goes
    // before b and then a before both, so the list comes out reversed.
    struct Case {
        int32_t kind;
        const wchar_t* order;
    };
    // The leaves "b" at 10:00, "C" at 12:00 and "a" at 11:00; any other kind moves on every
    // comparison.
    const Case cases[] = {
        {CQZ_Bookmark::kSortByURL, L"a b C"},
        {CQZ_Bookmark::kSortByCreation, L"C a b"},
        {CQZ_Bookmark::kSortByLastWrite, L"C a b"},
        {CQZ_Bookmark::kSortByTitle, L"a b C"},
        {0, L"a C b"},
    };
    // The folder is built anew for each kind, because a sort works in place and the result for
    // kind 0 depends on the starting order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CQZ_Bookmark folder(true);
        const wchar_t* names[] = {L"b", L"C", L"a"};
        const int hours[] = {10, 12, 11};
        for (int i = 0; i < 3; ++i) {
            CQZ_Bookmark* leaf = NewLeaf((std::wstring(L"http://h/") + names[i]).c_str());
            SetHour(*leaf, hours[i]);
            folder.AddChild(leaf);
        }
        folder.Sort(c.kind);
        EXPECT_EQ(Titles(folder), c.order);
    }
}

TEST(Bookmark, SortTakesManyChildrenThroughEveryGapAndSortsFolderChildren)
{
    CQZ_Bookmark folder(true);
    auto* inner = new CQZ_Bookmark(true);
    inner->SetTitle(L"m");
    inner->AddChild(NewLeaf(L"http://h/z"));
    inner->AddChild(NewLeaf(L"http://h/y"));
    folder.AddChild(inner);
    // The leaves go in from t139 down to t100, the reverse of the wanted order. Adding 100 gives
    // each number three digits, so that text order and number order agree.
    for (int i = 39; i >= 0; --i)
        folder.AddChild(NewLeaf((L"http://h/t" + std::to_wstring(100 + i)).c_str()));
    folder.Sort(CQZ_Bookmark::kSortByTitle);
    ASSERT_EQ(41, folder.GetChildCount());
    EXPECT_EQ(folder.GetChild(0), inner);
    EXPECT_EQ(folder.GetChild(40)->GetTitle(), L"t139");
    // Each neighbour must be strictly smaller; together with the count of 41 this shows that no
    // child was lost or doubled while moving.
    for (int32_t i = 1; i < 41; ++i)
        EXPECT_LT(folder.GetChild(i - 1)->GetTitle().CompareNoCase(folder.GetChild(i)->GetTitle()), 0);
    // Only the outer folder was sorted by the test, so this order shows that Sort goes down into
    // sub-folders.
    EXPECT_EQ(Titles(*inner), L"y z");
}

TEST(ShortcutFile, TheURLComesFromTheFirstLineAfterTheFirstThatBeginsWithURL)
{
    struct Case {
        const char* bytes;
        bool read;
        const wchar_t* url;
    };
    // 9 characters and 1990 more make a URL of 1999 characters, to show that a long line is read
    // whole.
    const std::string longURL = "http://h/" + std::string(1990, 'x');
    // The first line is passed over whatever it holds, so a file with nothing but a URL line
    // fails. After it the key may be in either case, and the line may end in CR LF, in LF alone or
    // with the file.
    const Case cases[] = {
        {"[InternetShortcut]\r\nURL=http://h/a.htm\r\n", true, L"http://h/a.htm"},
        {"[InternetShortcut]\nurl=http://h/lower\n", true, L"http://h/lower"},
        {"[InternetShortcut]\r\nURL=http://h/no-line-end", true, L"http://h/no-line-end"},
        {"URL=http://h/only-line\r\n", false, nullptr},
        {"", false, nullptr},
        {"[InternetShortcut]\r\nTitle=x\r\n", false, nullptr},
        // As Windows writes them: a property section first, and IDList before the URL.
        {"[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
         "URL=http://www.example.com/docs/\r\nIconIndex=1\r\n",
         true, L"http://www.example.com/docs/"},
    };
    CQZ_TestTempFolder temp;
    const std::wstring path = temp.PathOf(L"x.url");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        QZ_WriteWholeFile(path, c.bytes);
        // It starts as a folder, so a successful read must also turn it into a leaf.
        CQZ_Bookmark bookmark(true);
        EXPECT_EQ(c.read, bookmark.ReadShortcutFile(path.c_str()));
        if (c.read) {
            EXPECT_EQ(bookmark.GetURL().GetText(), c.url);
            EXPECT_FALSE(bookmark.IsFolder());
        }
    }
    QZ_WriteWholeFile(path, "[InternetShortcut]\r\nURL=" + longURL + "\r\n");
    CQZ_Bookmark bookmark;
    ASSERT_TRUE(bookmark.ReadShortcutFile(path.c_str()));
    EXPECT_EQ(bookmark.GetURL().GetText(), CQZ_String(longURL.c_str()));
    EXPECT_FALSE(bookmark.ReadShortcutFile(temp.PathOf(L"missing.url").c_str()));
}

TEST(ShortcutFile, AFolderReadsItsShortcutsAndSubFoldersAndNothingElse)
{
    CQZ_TestTempFolder temp;
    QZ_WriteWholeFile(temp.PathOf(L"a.url"), "[InternetShortcut]\r\nURL=http://h/a\r\n");
    QZ_WriteWholeFile(temp.PathOf(L"b.txt"), "[InternetShortcut]\r\nURL=http://h/b\r\n");
    // An extension in capitals is not taken: the two children expected below are "a" and "s".
    QZ_WriteWholeFile(temp.PathOf(L"C.URL"), "[InternetShortcut]\r\nURL=http://h/upper\r\n");
    QZ_WriteWholeFile(temp.PathOf(L"one.url"), "URL=http://h/one-line\r\n");
    CreateDirectoryW(temp.PathOf(L"s").c_str(), nullptr);
    QZ_WriteWholeFile(temp.PathOf(L"s\\c.url"), "[InternetShortcut]\r\nURL=http://h/c\r\n");

    CQZ_Bookmark root(true);
    ASSERT_TRUE(root.ReadFolder(temp.GetPath().c_str()));
    EXPECT_TRUE(root.IsListed());
    ASSERT_EQ(2, root.GetChildCount());
    // The file system fixes no order for its entries, so the children are sorted before they are
    // picked by index.
    root.Sort(CQZ_Bookmark::kSortByTitle);
    const CQZ_Bookmark& a = *root.GetChild(0);
    const CQZ_Bookmark& s = *root.GetChild(1);
    EXPECT_EQ(a.GetTitle(), L"a");
    EXPECT_EQ(a.GetURL().GetText(), L"http://h/a");
    EXPECT_FALSE(a.IsFolder());
    EXPECT_EQ(s.GetTitle(), L"s");
    EXPECT_TRUE(s.IsFolder());
    // The sub-folder was read along with its parent, with no ReadFolder call of its own.
    EXPECT_TRUE(s.IsListed());
    ASSERT_EQ(1, s.GetChildCount());
    EXPECT_EQ(s.GetChild(0)->GetTitle(), L"c");

    CQZ_Bookmark missing(true);
    EXPECT_FALSE(missing.ReadFolder(temp.PathOf(L"nothing-here").c_str()));
}

// Files dated long ago, as a bookmark folder's files mostly are: a read may answer them from what an
// earlier read found, yet every change made since must show.
TEST(ShortcutFile, AFolderReadAgainShowsEditsAdditionsAndRemovals)
{
    CQZ_TestTempFolder temp;
    auto write = [&](const wchar_t* name, const char* url) {
        QZ_WriteWholeFile(temp.PathOf(name), std::string("[InternetShortcut]\r\nURL=") + url + "\r\n");
    };
    // Must follow the write, which sets the date to now. A failed ASSERT leaves only this lambda,
    // so the test itself would go on.
    auto backdate = [&](const wchar_t* name, WORD year) {
        HANDLE file = CreateFileW(temp.PathOf(name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        SYSTEMTIME day = {year, 1, 0, 1, 12, 0, 0, 0};
        FILETIME time;
        SystemTimeToFileTime(&day, &time);
        // The null arguments leave the creation and access times as they are; only the last write
        // time changes.
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
        CloseHandle(file);
    };
    // Each call reads into a new bookmark, so nothing can carry over from one read to the next
    // through the bookmark itself. Every entry ends in a blank, the last one too.
    auto urls = [&]() {
        CQZ_Bookmark folder(true);
        EXPECT_TRUE(folder.ReadFolder(temp.GetPath().c_str()));
        folder.Sort(CQZ_Bookmark::kSortByTitle);
        std::wstring all;
        for (int32_t i = 0; i < folder.GetChildCount(); ++i)
            all += std::wstring(folder.GetChild(i)->GetTitle().GetText()) + L"=" +
                   folder.GetChild(i)->GetURL().GetText().GetText() + L" ";
        return all;
    };
    write(L"a.url", "http://h/a");
    write(L"b.url", "http://h/b");
    write(L"c.url", "http://h/c");
    for (const wchar_t* name : {L"a.url", L"b.url", L"c.url"})
        backdate(name, 2001);
    EXPECT_EQ(L"a=http://h/a b=http://h/b c=http://h/c ", urls());
    // Nothing has changed since the read before, so this is the one that may be answered from
    // earlier findings; it must give the same text.
    EXPECT_EQ(L"a=http://h/a b=http://h/b c=http://h/c ", urls());

    write(L"a.url", "http://h/A"); // the same size, written now
    write(L"b.url", "http://h/bb");
    backdate(L"b.url", 2001); // another size, the old date
    write(L"c.url", "http://h/C");
    backdate(L"c.url", 2002); // the same size, another old date
    DeleteFileW(temp.PathOf(L"a.url").c_str());
    write(L"d.url", "http://h/d");
    EXPECT_EQ(L"b=http://h/bb c=http://h/C d=http://h/d ", urls());
}

TEST(ShortcutFile, WritingGoesFromTheLastChildAndStopsAtAFileThatCannotBeMade)
{
    // y is the last child and is written first. If it is blocked, writing stops and x is never
    // reached; if x is blocked, y is already on disk. So y.url is right only in the second round,
    // and x.url in neither.
    for (const wchar_t* blocked : {L"y.url", L"x.url"}) {
        SCOPED_TRACE(QZ_TestNarrow(blocked));
        CQZ_TestTempFolder temp;
        CreateDirectoryW(temp.PathOf(blocked).c_str(), nullptr); // a folder where the file would go
        CQZ_Bookmark folder(true);
        folder.AddChild(NewLeaf(L"http://h/x"));
        folder.AddChild(NewLeaf(L"http://h/y"));
        folder.WriteShortcutFiles(temp.GetPath().c_str());
        const bool yBlocked = std::wstring(blocked) == L"y.url";
        EXPECT_EQ(!yBlocked, QZ_ReadWholeFile(temp.PathOf(L"y.url")) == "[InternetShortcut]\r\nURL=http://h/y\r\n");
        EXPECT_NE(QZ_ReadWholeFile(temp.PathOf(L"x.url")), "[InternetShortcut]\r\nURL=http://h/x\r\n");
    }
    // With nothing in the way, the same two bookmarks both reach the disk, so the failures above
    // come from the blocking folders.
    CQZ_TestTempFolder temp;
    CQZ_Bookmark folder(true);
    folder.AddChild(NewLeaf(L"http://h/x"));
    folder.AddChild(NewLeaf(L"http://h/y"));
    folder.WriteShortcutFiles(temp.GetPath().c_str());
    EXPECT_EQ(QZ_ReadWholeFile(temp.PathOf(L"x.url")), "[InternetShortcut]\r\nURL=http://h/x\r\n");
    EXPECT_EQ(QZ_ReadWholeFile(temp.PathOf(L"y.url")), "[InternetShortcut]\r\nURL=http://h/y\r\n");
}

TEST(ShortcutFile, EveryTitleLandsAsOneFileInsideTheFolderAndReadsBack)
{
    const std::wstring longTitle(300, L'n');
    // In turn: a path that climbs out, a device name, a colon (which on NTFS names a stream of
    // file "a"), a name too long for a file, an empty one, a device name with an extension, and
    // blanks and dots at the ends.
    const wchar_t* titles[] = {L"..\\..\\Startup\\x", L"CON", L"a:b", longTitle.c_str(), L"", L"lpt1.txt", L" .hidden. "};
    CQZ_TestTempFolder temp;
    const std::wstring inside = temp.PathOf(L"inside");
    CreateDirectoryW(inside.c_str(), nullptr);
    CQZ_Bookmark folder(true);
    // The number in the URL tells which title a file came from, since the title itself may be
    // changed on its way to a file name.
    for (size_t i = 0; i < sizeof titles / sizeof titles[0]; ++i)
        folder.AddChild(NewLeaf((L"http://h/" + std::to_wstring(i)).c_str(), titles[i]));
    folder.WriteShortcutFiles(inside.c_str());

    // A file that climbed one level would show up beside "inside"; one that went further would be
    // missing from the seven read back below.
    EXPECT_EQ(std::vector<std::wstring>{L"inside"}, ListFolder(temp.GetPath()));
    CQZ_Bookmark read(true);
    ASSERT_TRUE(read.ReadFolder(inside.c_str()));
    // The URLs end in the single digits 0 to 6, so this order is that of the titles array.
    read.Sort(CQZ_Bookmark::kSortByURL);
    ASSERT_EQ(7, read.GetChildCount());
    for (int32_t i = 0; i < read.GetChildCount(); ++i) {
        SCOPED_TRACE(QZ_TestNarrow(read.GetChild(i)->GetTitle()));
        EXPECT_EQ(read.GetChild(i)->GetURL().GetText(), CQZ_String((L"http://h/" + std::to_wstring(i)).c_str()));
    }
}

TEST(ShortcutFile, ATitleBecomesOneSafeFileName)
{
    struct Case {
        const wchar_t* title;
        const wchar_t* name;
    };
    // Each forbidden or control character becomes one underscore, and blanks and dots are trimmed
    // from the ends: "..\..\Startup\x" turns into ".._.._Startup_x" and then loses its two leading
    // dots. "LPT9 " gets its underscore although the blank hides the device name at first. COM0
    // and CONSOLE are no device names and stay.
    const Case cases[] = {
        {L"Plain title", L"Plain title"},
        {L"..\\..\\Startup\\x", L"_.._Startup_x"},
        {L"a/b:c*d?e\"f<g>h|i", L"a_b_c_d_e_f_g_h_i"},
        {L"tab\tend\r\n", L"tab_end__"},
        {L"  .name.  ", L"name"},
        {L".", L"Untitled"},
        {L"..", L"Untitled"},
        {L"", L"Untitled"},
        {L"CON", L"_CON"},
        {L"con.txt", L"_con.txt"},
        {L"Com7", L"_Com7"},
        {L"LPT9 ", L"_LPT9"},
        {L"COM0", L"COM0"},
        {L"CONSOLE", L"CONSOLE"},
        {L"Caf\u00e9 \u65e5\u672c", L"Caf\u00e9 \u65e5\u672c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.title));
        EXPECT_EQ(QZ_MakeShortcutFileName(c.title), c.name);
    }
    // A title that is too long is cut to exactly the maximum, not refused.
    CQZ_String longName = QZ_MakeShortcutFileName(CQZ_String(L'w', 300));
    EXPECT_EQ(kQZ_MaxShortcutNameLength, longName.GetLength());
    // The whole title has 202 characters. The cut removes the x, and no blank or dot may be left
    // at the new end, so trimming has to hold after the cut as well.
    EXPECT_EQ(QZ_MakeShortcutFileName(QZ_ConcatStringWide(CQZ_String(L'w', 199), L" .x")), CQZ_String(L'w', 199));
}

TEST(ShortcutFile, AURLRoundTripsWithLineEndsAndCharactersOutsideTheCodePageEncoded)
{
    CQZ_TestTempFolder temp;
    CQZ_URL url(L"http://h/", false);
    // A character beyond every code page, and a line end that would start a line of its own.
    url.AppendSegment((std::wstring(2000, L'p') + L"\xD83D\xDE00\r\nEvil=1").c_str());
    CQZ_Bookmark folder(true);
    folder.AddChild(new CQZ_Bookmark(url));
    // Sets the file name to long.url; the title made from the URL would come from its segment of
    // more than 2000 characters.
    folder.GetChild(0)->SetTitle(L"long");
    folder.WriteShortcutFiles(temp.GetPath().c_str());

    const std::string bytes = QZ_ReadWholeFile(temp.PathOf(L"long.url"));
    // The line end inside the segment is written as %0D%0A, so "Evil=1" stays on the URL line and
    // the real line end follows it.
    EXPECT_NE(std::string::npos, bytes.find("%0D%0AEvil=1\r\n"));
    EXPECT_EQ(std::string::npos, bytes.find("\nEvil"));
    CQZ_Bookmark read;
    ASSERT_TRUE(read.ReadShortcutFile(temp.PathOf(L"long.url").c_str()));
    // The surrogate pair D83D DE00 is U+1F600, whose four UTF-8 bytes F0 9F 98 80 are each
    // percent-encoded. Reading leaves the escapes as they are.
    std::wstring expected = L"http://h/" + std::wstring(2000, L'p') + L"%F0%9F%98%80%0D%0AEvil=1";
    EXPECT_EQ(read.GetURL().GetText(), CQZ_String(expected.c_str()));

    CQZ_URL plain(L"http://h/", false);
    plain.AppendSegment(std::wstring(2000, L'q').c_str());
    // The title must stay "long" when the URL changes, and the write must replace the existing
    // file; otherwise the read below would find the earlier URL.
    folder.GetChild(0)->SetURL(plain);
    folder.WriteShortcutFiles(temp.GetPath().c_str());
    ASSERT_TRUE(read.ReadShortcutFile(temp.PathOf(L"long.url").c_str()));
    EXPECT_EQ(read.GetURL().GetText(), plain.GetText());
}
