// Tests of the FTP client: reply and listing parsing, and whole sessions with scripted loopback servers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_FTPSession.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_StringArray.h"
#include "QZ_URL.h"
#include "QZ_VThread.h"
#include "TestFTPServer.h"
#include "TestHTTPServer.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

using Steps = std::vector<std::string>;

// Each unit is cut to its low byte, so the result is faithful only for text whose units are at
// most 255.
std::string Narrow(const CQZ_String& text)
{
    std::string narrow;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// A literal's bytes, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N])
{
    // N counts the NUL that ends the literal, hence N - 1. Giving the length keeps inner NULs,
    // where building from the pointer alone would stop at the first one.
    return std::string(literal, N - 1);
}

// Rewinds before reading, since a stream that has just been written to stands at its end. An empty
// stream gives an empty string without a read.
std::string StreamBytes(CQZ_Stream& stream)
{
    std::string bytes(static_cast<size_t>(stream.GetByteLength()), '\0');
    stream.Rewind();
    if (!bytes.empty())
        stream.ReadBytes(&bytes[0], static_cast<int32_t>(bytes.size()));
    return bytes;
}

// A session with a scripted server: the URL, a recording delegate and a thread to cancel.
struct CQZ_ScriptedSession
{
    // Members are built in the order they are declared, not in the order of this list: the server
    // must exist before its URL can be asked for, and the thread and delegate before the context
    // that points to them. The session comes last, so it is destroyed first, while the URL it was
    // given still exists.
    explicit CQZ_ScriptedSession(const Steps& steps, const std::string& path = "/")
        : server(steps), url(server.GetURL(path).c_str(), false), context(&thread, &delegate)
    {
        session.SetHostURL(&url);
    }

    // Login is tried only if the host look-up succeeds, so a false result can come from either
    // step.
    bool LogIn(const wchar_t* user = L"u", const wchar_t* password = L"p")
    {
        return session.LookUpHost(context) && session.Login(user, password, context);
    }

    CQZ_TestFTPServer server;
    CQZ_URL url;
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context;
    CQZ_FTPSession session;
};

// Puts the login exchange before the test's own steps. It leaves four lines in the server's log
// (USER, PASS, MODE and TYPE), so what a test itself causes starts at index 4.
Steps LoggedIn(const Steps& more)
{
    Steps steps = CQZ_TestFTPServer::LoginSteps();
    steps += more;
    return steps;
}

// The steps of one passive transfer: TYPE, PASV naming the address, the command and its answers.
Steps PassiveTransfer(const std::string& data, const std::string& pasvAddress = "127,0,0,1",
                      const std::string& closing = "226 Done\r\n")
{
    // The order follows what the client sends: TYPE, PASV, then the command, whose 150 must come
    // before the data. An empty closing lets a test supply its own ending after the data.
    Steps steps = CQZ_TestFTPServer::Answer("200 Type\r\n");
    steps += {"hear", "pasv " + pasvAddress};
    steps += CQZ_TestFTPServer::Answer("150 Here\r\n");
    // Hex keeps bytes such as NUL and line ends, which the listing test sends, out of the text of
    // the step.
    steps += {"give " + QZ_TestHex(data), CQZ_TestFTPServer::Say(closing)};
    return steps;
}

} // namespace

TEST(FTPReply, ScannerFindsTheEndOfOneReplyAndItsCode)
{
    struct Case
    {
        const char* bytes;
        // Counts the bytes up to and including the first line-end byte of the reply's last line:
        // "200 One" and its CR make 8, and the LF is left for the next scan. In the third case a
        // lone LF ends the line and is counted, giving 42. An unfinished reply gives -1.
        int32_t end;
        // The code is that of the closing line, even if the reply opened with another: 150-
        // followed by 226 gives 226. An indented line that starts with a code closes nothing.
        int32_t code;
    } cases[] = {
        {"220-Welcome\r\n220-more\r\n220 Ready\r\n", 33, 220},
        {"200 One\r\n331 Two\r\n", 8, 200},
        {"230-In\r\n 230 is not a code line\r\n230 Done\n", 42, 230},
        {"150-a\r\n226 b\r\n", 13, 226},
        {"200-unfinished\r\n", -1, CQZ_FTPSession::kNoReply},
        {"2", -1, CQZ_FTPSession::kNoReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        CQZ_FTPSession::CReplyScanner scanner;
        const std::string bytes = c.bytes;
        EXPECT_EQ(c.end, scanner.Scan(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size())));
        EXPECT_EQ(c.code, scanner.GetCode());
    }
    // A reply split over two receives keeps its state.
    CQZ_FTPSession::CReplyScanner scanner;
    EXPECT_EQ(-1, scanner.Scan(reinterpret_cast<const uint8_t*>("22"), 2));
    // The end is counted within the piece just passed, not from the start of the reply: "1 x" and
    // its CR make 4, although two bytes came before.
    EXPECT_EQ(4, scanner.Scan(reinterpret_cast<const uint8_t*>("1 x\r\n"), 5));
    EXPECT_EQ(221, scanner.GetCode());
}

TEST(FTPReply, PassiveAndWorkingFolderReplies)
{
    int32_t port = 0;
    EXPECT_TRUE(CQZ_FTPSession::ParsePassiveReply(L"227 Entering Passive Mode (192,168,0,5,19,137)", port));
    // The last two numbers are the high and low byte of the port: 19 * 256 + 137 = 5001.
    EXPECT_EQ(5001, port);
    // Blanks around the numbers and a missing closing parenthesis are accepted; 0 * 256 + 21 gives
    // 21.
    EXPECT_TRUE(CQZ_FTPSession::ParsePassiveReply(L"227 ok ( 1, 2, 3, 4, 0, 21", port));
    EXPECT_EQ(21, port);
    // These fail for want of an opening parenthesis, for having five numbers, for a field that is
    // no number, and for 300, which does not fit a byte.
    for (const wchar_t* bad : {L"227 Entering Passive Mode 1,2,3,4,5,6", L"227 (1,2,3,4,5)", L"227 (1,2,3,4,5,x)",
                               L"227 (1,2,3,4,300,1)"}) {
        SCOPED_TRACE(QZ_TestNarrow(bad));
        EXPECT_FALSE(CQZ_FTPSession::ParsePassiveReply(bad, port));
    }
    CQZ_String folder;
    EXPECT_TRUE(CQZ_FTPSession::ParseWorkingFolder(L"257 \"/home/user\" is current\r\n", folder));
    EXPECT_EQ(std::string("/home/user"), Narrow(folder));
    // The path is taken from between the quotes, so a reply without them gives no folder.
    EXPECT_FALSE(CQZ_FTPSession::ParseWorkingFolder(L"257 /home/user\r\n", folder));
}

TEST(FTPListing, LinesGiveNamesAndKinds)
{
    struct Case
    {
        const wchar_t* line;
        // False where a line must give no entry: a total line, an empty line, the entries . and
        // .., and names with a slash or backslash in them, which could lead out of the folder
        // being listed.
        bool named;
        // The name is what follows the time or year, blanks included. The columns before it cannot
        // simply be counted, because owner and group take one field in some lines and several in
        // others. A line such as index.htm, with no mode or date, is a name as a whole.
        const char* name;
        // Only a leading d in the mode makes a folder; a bare name counts as a file.
        bool folder;
    } cases[] = {
        {L"drwxr-xr-x 2 user group 512 Jan 1 12:00 pub", true, "pub", true},
        {L"-rw-r--r-- 1 user 1024 Jan 1 12:00 a b.htm", true, "a b.htm", false},
        {L"-rw-r--r--    1 1000     1000         3 Mar 14  2025 numeric.txt", true, "numeric.txt", false},
        {L"-rw-r--r-- 1 web site admins 10 Dec 31 1999 owner with blanks", true, "owner with blanks", false},
        {L"drwxrwxrwt 2 0 0 4096 Feb 29 23:59 tmp", true, "tmp", true},
        {L"-rwsr-Sr-T 1 0 0 4096 feb 29 23:59 setid", true, "setid", false},
        {L"-rw-r--r-- 1 u g 5 Jan 1 12:00 a,b.htm", true, "a,b.htm", false},
        {L"index.htm", true, "index.htm", false},
        {L"  total 12", false, "", false},
        {L"drwxr-xr-x 2 u g 512 Jan 1 12:00 .", false, "", false},
        {L"drwxr-xr-x 2 u g 512 Jan 1 12:00 ..", false, "", false},
        {L"-rw-r--r-- 1 u g 5 Jan 1 12:00 ../escape", false, "", false},
        {L"a\\b", false, "", false},
        {L"", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.line));
        CQZ_FTPSession::CEntry entry;
        ASSERT_EQ(c.named, CQZ_FTPSession::ParseListingLine(c.line, entry));
        if (c.named) {
            EXPECT_EQ(std::string(c.name), Narrow(entry.mName));
            EXPECT_EQ(c.folder, entry.mFolder);
        }
    }
    std::vector<CQZ_FTPSession::CEntry> entries;
    // Mixes CRLF with a lone LF, and adds a total line and an empty line that must give no
    // entries, so two remain in the order listed.
    CQZ_FTPSession::ParseListing(L"total 2\r\ndrwxr-xr-x 2 u g 512 Jan 1 12:00 pub\r\n\r\nb.htm\n", entries);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(std::string("pub"), Narrow(entries[0].mName));
    EXPECT_EQ(std::string("b.htm"), Narrow(entries[1].mName));
    // Skips the first field and the whole run of blanks after it, but keeps the later blank, which
    // may belong to a file name.
    EXPECT_EQ(std::wstring(L"b c"), CQZ_FTPSession::SkipField(L"a  b c"));
}

// No name holds a NUL: its line is dropped, and the lines after it are read as before.
TEST(FTPListing, ALineHoldingANulIsLeftOutAlone)
{
    struct Case
    {
        // A std::string, because a plain literal pointer would end at the NUL under test.
        std::string bytes;
        // A dropped line goes with the first CR or LF that ends it. After b, NUL, c.htm the CR
        // goes and its LF stays, leaving an empty line that ParseListing skips. An unfinished last
        // line holding a NUL is dropped too, as the third case shows.
        const char* text;
    } cases[] = {
        {Bytes("a.htm\r\nb\0c.htm\r\nd.htm\r\n"), "a.htm\r\n\nd.htm\r\n"},
        {Bytes("\0\nlast"), "last"},
        {Bytes("first\rx\0"), "first\r"},
        {Bytes("no line end"), "no line end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CQZ_String text;
        CQZ_FTPSession::ListingText(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                    static_cast<int32_t>(c.bytes.size()), text);
        EXPECT_EQ(std::string(c.text), Narrow(text));
    }
}

TEST(FTPSession, LogsInWithExactLinesAndHidesThePassword)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The three greeting lines form one reply. A client that stopped at the first would take the
    // rest for the answer to USER.
    Steps steps = {CQZ_TestFTPServer::Say("220-Welcome\r\n220-more\r\n220 Ready\r\n")};
    steps += CQZ_TestFTPServer::Answer("331 Password\r\n");
    steps += CQZ_TestFTPServer::Answer("230 In\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Mode\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Type\r\n");
    CQZ_TestMainSettings keep;
    QZ_SetBoolSetting(kQZ_KeyLogFTPSession, true);
    CQZ_ScriptedSession scripted(steps);
    ASSERT_TRUE(scripted.LogIn());
    EXPECT_TRUE(scripted.session.IsLoggedIn());
    const std::vector<std::string> expected = {"USER u\r\n", "PASS p\r\n", "MODE s\r\n", "TYPE i\r\n"};
    EXPECT_EQ(expected, scripted.server.GetLog());
    // The server received the real password, while the delegate sees PASS * in its place. That
    // replaced line ends in a lone LF, the others in CRLF.
    EXPECT_EQ(std::string("log:USER u\r\nlog:PASS *\nlog:MODE s\r\nlog:TYPE i\r\n"),
              Narrow(scripted.delegate.TakeLog()));
    EXPECT_TRUE(scripted.session.Quit(scripted.context) == false); // the script has no QUIT answer
    // The fifth line shows that Quit sent its command, even though it returned false for want of
    // an answer.
    EXPECT_EQ(5u, scripted.server.GetLog().size());
}

TEST(FTPSession, RepliesSharingOnePacketAreReadOneByOne)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The answer to USER arrives along with the greeting, so the bare "hear" takes USER without
    // answering it. The client must keep the bytes left over from the first reply; if it dropped
    // them, it would wait for a 331 that has already come.
    Steps steps = {CQZ_TestFTPServer::Say("220 Ready\r\n331 Password\r\n"), "hear"};
    steps += CQZ_TestFTPServer::Answer("230 In\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Mode\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Type\r\n");
    CQZ_ScriptedSession scripted(steps);
    EXPECT_TRUE(scripted.LogIn());
    EXPECT_EQ(4u, scripted.server.GetLog().size());
}

TEST(FTPSession, AUserLetInAtOnceSendsNoPassword)
{
    QZ_REQUIRE_TEST_SERVICES();
    Steps steps = {CQZ_TestFTPServer::Say("220 Ready\r\n")};
    // A 230 straight after USER means the login is complete, so the client goes on to MODE and the
    // script has no step for PASS.
    steps += CQZ_TestFTPServer::Answer("230 No password needed\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Mode\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Type\r\n");
    CQZ_ScriptedSession scripted(steps);
    EXPECT_TRUE(scripted.LogIn());
    const std::vector<std::string> expected = {"USER u\r\n", "MODE s\r\n", "TYPE i\r\n"};
    EXPECT_EQ(expected, scripted.server.GetLog());
}

TEST(FTPSession, ServiceClosingAndCutRepliesEndTheSession)
{
    QZ_REQUIRE_TEST_SERVICES();
    {
        CQZ_ScriptedSession scripted(LoggedIn(CQZ_TestFTPServer::Answer("421 Service closing\r\n")));
        ASSERT_TRUE(scripted.LogIn());
        EXPECT_FALSE(scripted.session.Noop(scripted.context));
        // The 421 does more than fail the command: it also ends the logged-in state, because the
        // server is closing the connection.
        EXPECT_FALSE(scripted.session.IsLoggedIn());
    }
    {
        // The 200- line opens a reply of several lines, and the connection drops before a closing
        // "200 " line comes.
        Steps more = {"hear", CQZ_TestFTPServer::Say("200-partial\r\n"), "drop"};
        CQZ_ScriptedSession scripted(LoggedIn(more));
        ASSERT_TRUE(scripted.LogIn());
        CQZ_String reply;
        ASSERT_TRUE(scripted.session.SendCommand(L"NOOP\r\n", scripted.context));
        // A cut reply gives no code, yet the text received up to then is still handed over.
        EXPECT_EQ(CQZ_FTPSession::kNoReply, scripted.session.ReadReply(reply, scripted.context));
        // The LF after the last reply's CR comes first, as an empty line.
        EXPECT_EQ(std::string("\n200-partial\r\n"), Narrow(reply));
    }
}

TEST(FTPSession, WorkingFolderComesFromThePWDReply)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_ScriptedSession scripted(LoggedIn(CQZ_TestFTPServer::Answer("257 \"/home/user\" is current\r\n")));
    ASSERT_TRUE(scripted.LogIn());
    CQZ_URL folder;
    ASSERT_TRUE(scripted.session.GetWorkingFolder(folder, scripted.context));
    // The path in the reply has no trailing slash, but a working folder must still come back as a
    // folder URL. AppendPath then gives the path without the slash again.
    EXPECT_TRUE(folder.IsFolder());
    CQZ_String path;
    CQZ_FTPSession::AppendPath(folder, path);
    EXPECT_EQ(std::string("/home/user"), Narrow(path));
}

TEST(FTPSession, RetrieveSendsListOrRetrAndConnectsToTheControlPeer)
{
    QZ_REQUIRE_TEST_SERVICES();
    struct Case
    {
        // A path ending in a slash is listed and another is retrieved. The slash is left off in
        // LIST /pub, but the root keeps its own, since nothing would remain without it.
        const char* path;
        const char* line;
    } cases[] = {{"/", "LIST /\r\n"}, {"/pub/", "LIST /pub\r\n"}, {"/pub/a.htm", "RETR /pub/a.htm\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The reply names another machine; the data connection still goes to the server.
        CQZ_ScriptedSession scripted(LoggedIn(PassiveTransfer("the data", "192,168,0,5")), c.path);
        scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
        ASSERT_TRUE(scripted.LogIn());
        CQZ_Stream target;
        target.OpenMemory();
        EXPECT_TRUE(scripted.session.Retrieve(scripted.url, target, scripted.context));
        EXPECT_EQ(std::string("the data"), StreamBytes(target));
        const std::vector<std::string> log = scripted.server.GetLog();
        // Four login lines, then TYPE, PASV and the command itself, which puts the last two at
        // indexes 5 and 6.
        ASSERT_EQ(7u, log.size());
        EXPECT_EQ(std::string("PASV\r\n"), log[5]);
        EXPECT_EQ(std::string(c.line), log[6]);
    }
}

TEST(FTPSession, AnAbortedTransferFails)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The data arrives and its connection ends normally, so only the closing 426 tells the client
    // that the file is incomplete.
    CQZ_ScriptedSession scripted(LoggedIn(PassiveTransfer("half", "127,0,0,1", "426 Aborted\r\n")), "/a.htm");
    scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
    ASSERT_TRUE(scripted.LogIn());
    CQZ_Stream target;
    target.OpenMemory();
    EXPECT_FALSE(scripted.session.Retrieve(scripted.url, target, scripted.context));
}

TEST(FTPSession, ActiveRetrieveNamesTheControlAddressInPORT)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The passive option is not set here, so the client listens and sends PORT, and the script's
    // "port" step connects back to it before giving the data.
    Steps more = CQZ_TestFTPServer::Answer("200 Type\r\n");
    more += CQZ_TestFTPServer::Answer("200 Port\r\n");
    more += CQZ_TestFTPServer::Answer("150 Here\r\n");
    more += {"port", "give " + QZ_TestHex("active"), CQZ_TestFTPServer::Say("226 Done\r\n")};
    CQZ_ScriptedSession scripted(LoggedIn(more), "/a.htm");
    ASSERT_TRUE(scripted.LogIn());
    CQZ_Stream target;
    target.OpenMemory();
    EXPECT_TRUE(scripted.session.Retrieve(scripted.url, target, scripted.context));
    EXPECT_EQ(std::string("active"), StreamBytes(target));
    const std::vector<std::string> log = scripted.server.GetLog();
    ASSERT_EQ(7u, log.size());
    // Only the start of the line is compared, as the two port numbers after the address differ
    // from run to run.
    EXPECT_EQ(0u, log[5].find("PORT 127,0,0,1,")) << log[5];
}

TEST(FTPSession, ASCIIStoreUnderATemporaryNameConvertsLineEnds)
{
    QZ_REQUIRE_TEST_SERVICES();
    Steps more = CQZ_TestFTPServer::Answer("200 Type\r\n");
    // Two TYPE answers are needed: one for the test's own SetType, and one for the TYPE that
    // StoreFile sends before its transfer even though the type is already ASCII.
    more += CQZ_TestFTPServer::Answer("200 Type\r\n");
    more += {"hear", "pasv 127,0,0,1"};
    more += CQZ_TestFTPServer::Answer("150 Send\r\n");
    more += {"take", CQZ_TestFTPServer::Say("226 Stored\r\n")};
    // Once the data is stored, the 350 answers RNFR and the 250 answers RNTO, which gives the file
    // its final name.
    more += CQZ_TestFTPServer::Answer("350 Ready\r\n");
    more += CQZ_TestFTPServer::Answer("250 Renamed\r\n");
    CQZ_ScriptedSession scripted(LoggedIn(more), "/a/b.htm");
    scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
    scripted.session.SetOption(CQZ_FTPSession::kStoreTemporary, true);
    ASSERT_TRUE(scripted.LogIn());
    ASSERT_TRUE(scripted.session.SetType(CQZ_FTPSession::kASCII, scripted.context));
    CQZ_Stream source;
    source.OpenMemory();
    // The eight bytes hold a lone LF, a lone CR and a CRLF. Each must go out as one CRLF, with the
    // existing pair not doubled and nothing added after the final d.
    source.WriteBytes("a\nb\rc\r\nd", 8);
    EXPECT_TRUE(scripted.session.StoreFile(scripted.url, source, scripted.context));
    const std::vector<std::string> log = scripted.server.GetLog();
    const std::vector<std::string> expected = {"TYPE a\r\n", "TYPE a\r\n", "PASV\r\n", "STOR /a/b.htm_tmp\r\n",
                                               "DATA a\r\nb\r\nc\r\nd", "RNFR /a/b.htm_tmp\r\n",
                                               "RNTO /a/b.htm\r\n"};
    // Four login lines and seven from this test; the DATA entry records what the "take" step
    // received.
    ASSERT_EQ(11u, log.size());
    EXPECT_EQ(expected, std::vector<std::string>(log.begin() + 4, log.end()));
}

TEST(FTPSession, UnsendableTextIsRefusedBeforeAnythingIsSent)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_ScriptedSession scripted(LoggedIn({}));
    ASSERT_TRUE(scripted.LogIn());
    // A line end inside a path would let the rest pass as a command of its own, as DELE x would
    // here. The euro sign is above 255 and does not fit a single byte.
    for (const wchar_t* path : {L"/a\r\nDELE x", L"/a\nb", L"/\x20AC.htm"}) {
        SCOPED_TRACE(QZ_TestNarrow(path));
        CQZ_URL url;
        url.SetText(path);
        EXPECT_FALSE(scripted.session.MakeFolder(url, scripted.context));
        // Rename takes the new name without a folder, so path + 1 leaves out the leading slash.
        EXPECT_FALSE(scripted.session.Rename(scripted.url, path + 1, scripted.context));
    }
    // Still the four login lines: each refusal came before a byte was written.
    EXPECT_EQ(4u, scripted.server.GetLog().size());
    CQZ_ScriptedSession refused({CQZ_TestFTPServer::Say("220 Ready\r\n")});
    EXPECT_FALSE(refused.LogIn(L"u\r\nDELE x", L"p"));
    EXPECT_FALSE(refused.LogIn(L"u", L"p\x0100"));
    // The second try has a good user name and a bad password, and still no USER was sent, so both
    // are checked before the first command.
    EXPECT_TRUE(refused.server.GetLog().empty());
}

TEST(FTPSession, SilenceTimesOutAndARefusalFailsAtOnce)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeyFTPTimeout, L"1");
    // The server accepts the connection but never sends a greeting, so Login can end only by the
    // one-second time-out set above.
    CQZ_ScriptedSession silent({"wait"});
    DWORD start = GetTickCount();
    EXPECT_FALSE(silent.LogIn());
    // The limit is far above the one second set, to allow for a loaded machine, but far below the
    // default time-out, so it shows that the setting is used.
    EXPECT_LT(GetTickCount() - start, 10000u);

    // Nothing listens on a free port, so the look-up succeeds and the connection itself is refused
    // in Login.
    const std::wstring refusedURL = L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestHTTPServer::GetFreePort()) + L"/";
    CQZ_URL url(refusedURL.c_str(), false);
    CQZ_DocumentContext context;
    CQZ_FTPSession session;
    session.SetHostURL(&url);
    ASSERT_TRUE(session.LookUpHost(context));
    start = GetTickCount();
    EXPECT_FALSE(session.Login(L"u", L"p", context));
    // Below the one-second time-out still in force, so the refusal must have ended the attempt,
    // not the clock.
    EXPECT_LT(GetTickCount() - start, 900u);
}

TEST(FTPSession, AListingLineHoldingANulCostsOnlyThatEntry)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The same bytes as in the ListingText test, now through a whole transfer and into bookmarks:
    // the line with the NUL gives no child, and its neighbours keep their order.
    CQZ_ScriptedSession scripted(LoggedIn(PassiveTransfer(Bytes("a.htm\r\nb\0c.htm\r\nd.htm\r\n"))), "/pub/");
    scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
    ASSERT_TRUE(scripted.LogIn());
    CQZ_Bookmark folder(scripted.url);
    ASSERT_TRUE(scripted.session.CollectFolder(folder, scripted.context));
    std::string names;
    for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
        CQZ_String name;
        folder.GetChild(i)->GetURL().GetLastSegment()->GetText(name);
        names += Narrow(name) + " ";
    }
    EXPECT_EQ("a.htm d.htm ", names);
}

// Each server here would send for ever. The test's own transfer deadline stops a client that
// reads without bound; a bounded one stops first, without a time-out, and drops the connection.
TEST(FTPSession, AReplyWithoutEndEndsTheSession)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeyMaxTransferTime, L"5");
    // The empty closing leaves the transfer without its final reply, and the endless 226- lines
    // take its place.
    Steps afterTransfer = LoggedIn(PassiveTransfer("the data", "127,0,0,1", ""));
    afterTransfer.push_back(CQZ_TestFTPServer::Endless("226-Still going\r\n"));
    struct Case
    {
        const char* name;
        Steps steps;
        // Tells where the endless reply comes. True means after a login and a complete transfer,
        // so LogIn must succeed and Retrieve fail; false means in the greeting, so LogIn itself
        // must fail.
        bool retrieve;
    } cases[] = {
        {"greeting lines without end", {CQZ_TestFTPServer::Endless("220-Welcome to this server\r\n")}, false},
        {"one line without end", {CQZ_TestFTPServer::Endless("220 Welcome")}, false},
        {"226- lines after a transfer", afterTransfer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_ScriptedSession scripted(c.steps, "/a.htm");
        scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
        // Lives to the end of the loop body, so it covers both the login and the transfer.
        CQZ_TransferDeadline deadline(scripted.session.GetSocket());
        if (c.retrieve) {
            ASSERT_TRUE(scripted.LogIn());
            CQZ_Stream target;
            target.OpenMemory();
            EXPECT_FALSE(scripted.session.Retrieve(scripted.url, target, scripted.context));
        } else {
            EXPECT_FALSE(scripted.LogIn());
        }
        EXPECT_NE(kQZ_SocketTimedOut, scripted.session.GetSocket().GetLastError());
        EXPECT_FALSE(scripted.session.IsLoggedIn());
        // A NOOP can no longer be sent, which shows that the connection is gone and not just the
        // logged-in flag.
        EXPECT_FALSE(scripted.session.SendCommand(L"NOOP\r\n", scripted.context));
    }
}

// The server refuses the file instead of connecting: the refusal ends the transfer, and the
// session goes on in step with the server.
TEST(FTPSession, AnActiveRetrieveTheServerRefusesFailsAtItsReply)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeyFTPTimeout, L"2");
    Steps more = CQZ_TestFTPServer::Answer("200 Type\r\n");
    more += CQZ_TestFTPServer::Answer("200 Port\r\n");
    // The 550 answers RETR while the client is waiting for the server to connect to it, so the
    // client must watch the control connection during that wait as well.
    more += CQZ_TestFTPServer::Answer("550 No such file\r\n");
    more += CQZ_TestFTPServer::Answer("200 Still here\r\n");
    CQZ_ScriptedSession scripted(LoggedIn(more), "/missing.htm");
    ASSERT_TRUE(scripted.LogIn());
    CQZ_Stream target;
    target.OpenMemory();
    EXPECT_FALSE(scripted.session.Retrieve(scripted.url, target, scripted.context));
    EXPECT_NE(kQZ_SocketTimedOut, scripted.session.GetSocket().GetLastError());
    // Had the 550 been left unread, Noop would take it for its own answer and fail; success means
    // it read the 200 meant for it.
    EXPECT_TRUE(scripted.session.Noop(scripted.context));
}

TEST(FTPSession, ATransferEndsAtItsDeadlineHoweverSteadilyDataComes)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeyMaxTransferTime, L"1");
    Steps more = CQZ_TestFTPServer::Answer("200 Type\r\n");
    more += {"hear", "pasv 127,0,0,1"};
    more += CQZ_TestFTPServer::Answer("150 Here\r\n");
    // Data keeps arriving, so a time-out that started again with each receive would not stop the
    // transfer; the one-second limit has to count from its start.
    more += {CQZ_TestFTPServer::Trickle(50, std::string(100, 'd')), CQZ_TestFTPServer::Say("226 Done\r\n")};
    CQZ_ScriptedSession scripted(LoggedIn(more), "/slow.htm");
    scripted.session.SetOption(CQZ_FTPSession::kPassive, true);
    ASSERT_TRUE(scripted.LogIn());
    CQZ_Stream target;
    target.OpenMemory();
    EXPECT_FALSE(scripted.session.Retrieve(scripted.url, target, scripted.context));
    // Here the time-out error is wanted: it tells the deadline apart from a transfer that failed
    // for another reason.
    EXPECT_EQ(kQZ_SocketTimedOut, scripted.session.GetSocket().GetLastError());
}

TEST(FTPSession, ACancelEndsTheWaitForTheDataConnection)
{
    QZ_REQUIRE_TEST_SERVICES();
    Steps more = CQZ_TestFTPServer::Answer("200 Type\r\n");
    more += CQZ_TestFTPServer::Answer("200 Port\r\n");
    // The server hears RETR and then neither replies nor connects, so the client is left waiting
    // for the data connection.
    more += {"hear", "wait"};
    CQZ_ScriptedSession scripted(LoggedIn(more), "/a.htm");
    ASSERT_TRUE(scripted.LogIn());
    DWORD cancelled = 0;
    std::thread canceller([&] {
        // The pause gives Retrieve time to reach that wait, so the cancel interrupts it instead of
        // coming before it.
        QZ_Sleep(300);
        // Noted before Disable, so the time measured includes all that the client needs to notice
        // the cancel.
        cancelled = GetTickCount();
        scripted.thread.Disable();
    });
    CQZ_Stream target;
    target.OpenMemory();
    EXPECT_FALSE(scripted.session.Retrieve(scripted.url, target, scripted.context));
    // Taken before the join, so that waiting for the other thread does not count.
    DWORD ended = GetTickCount();
    // The join must come before cancelled is read, because the other thread writes it, and before
    // the locals that the lambda refers to go out of scope.
    canceller.join();
    // Far below the 45-second time-out: the cancel, not the time-out, ended the wait (a loaded
    // machine can take a few hundred milliseconds to notice).
    EXPECT_LT(ended - cancelled, 5000u);
}
