// Mail through CMC against a recording double of the mail library: the registry mark, the library named in
// win.ini, the logon, the send, and the boxes shown where the user can mend something.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QZ_CMC.h"
#include "TestDoubles.h"
#include "TestShimRecorders.h"
#include "TestSupport.h"
#include "TestSystemState.h"

namespace {

constexpr const wchar_t* kMessagingKey = L"SOFTWARE\\Microsoft\\Windows Messaging Subsystem";
constexpr const wchar_t* kNotInitialized = L"|CMC not initialized|48";
const std::string kQuery = "cmc_query_configuration session=0 item=8 reference=set extensions=none\n";
const std::string kLogon = "cmc_logon service=none user=none password=none charset=none ui=0 version=100 "
                           "flags=0x3000000 extension=16 data=2 flags=0x80000000 support=0:0,512:0\n";

std::string Sent(const char* recipient)
{
    return std::string("cmc_send session=7 flags=0x1000001 ui=0 extensions=none message_flags=0x80000000 "
                       "subject=none text=none attachments=none recipient=") +
           recipient + " name_type=0 address=none role=0 recip_flags=0x80000000\n";
}

std::wstring CannotLoadBox(const std::wstring& name)
{
    return L"Error|Cannot Load " + name + L".  Check to see that you have " + name +
           L" in your path or '~SystemRoot~\\System' directory.  You may change the CMC dll path by adding a [MAIL] "
           L"section to your WIN.INI file wtih the following entry: CMCDLLNAME=\\MAPI.REL\\MAPI.DLL|16";
}

// Each test starts as a new process would, with the mark and the library name it sets; the registry, win.ini
// and the environment are put back afterwards.
class CMCTest : public ::testing::Test
{
protected:
    CQZ_TestPrefixLock mPrefixLock; // first: taken before the guards below, let go after them

    CMCTest() { QZ_ResetCMCForTests(); }
    ~CMCTest() override { QZ_ResetCMCForTests(); }

    // The guards of an earlier call put their state back before the new ones keep it.
    void Install(const wchar_t* mark, const std::wstring& library)
    {
        mMark.reset();
        mLibraryName.reset();
        mMark.reset(new CQZ_TestRegistryValue(HKEY_LOCAL_MACHINE, kMessagingKey, L"CMC", mark));
        mLibraryName.reset(new CQZ_TestProfileString(L"Mail", L"CMCDLLNAME32", library.c_str()));
    }

    std::string Calls() { return QZ_ReadWholeFile(mLogPath); }
    std::vector<std::wstring>& Boxes() { return CQZ_TestMessageBoxRecorder::sBoxes; }

    CQZ_TestTempFolder mFolder;
    const std::wstring mLogPath = mFolder.PathOf(L"cmc.log");
    CQZ_TestEnvironmentVariable mLog{L"QZ_CMC_DOUBLE_LOG", mLogPath.c_str()};
    CQZ_TestEnvironmentVariable mResults{L"QZ_CMC_DOUBLE_RESULTS", nullptr};
    CQZ_TestMessageBoxRecorder mBoxes;
    std::unique_ptr<CQZ_TestRegistryValue> mMark;
    std::unique_ptr<CQZ_TestProfileString> mLibraryName;
};

TEST_F(CMCTest, WithoutTheInstalledMarkNothingLoadsAndEverySendSaysSo)
{
    Install(L"0", QZ_TestDoublePath(L"CMCDouble.dll"));
    QZ_EnsureCMC();
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(QZ_SendMail(CQZ_String(L"someone@example.test")));
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{kNotInitialized});
}

// A missing file, and a bare name that only the current folder and the path could supply: the system
// folder alone is searched for a bare name.
TEST_F(CMCTest, ALibraryThatCannotBeLoadedIsNamedTwiceOnceAndNeverTriedAgain)
{
    const std::wstring missing = mFolder.PathOf(L"missing.dll");
    CQZ_TestCurrentFolder current(QZ_TestDoublePath(L""));
    CQZ_TestEnvironmentVariable path(L"PATH", (CQZ_TestEnvironmentVariable::Read(L"PATH") + L";" +
                                               QZ_TestDoublePath(L"")).c_str());
    for (const std::wstring& name : {missing, std::wstring(L"CMCDouble.dll")}) {
        SCOPED_TRACE(QZ_TestNarrow(name.c_str()));
        QZ_ResetCMCForTests();
        Boxes().clear();
        Install(L"1", name);
        QZ_EnsureCMC();
        QZ_EnsureCMC();
        EXPECT_FALSE(QZ_SendMail(CQZ_String(L"someone@example.test")));
        EXPECT_EQ(Boxes(), (std::vector<std::wstring>{CannotLoadBox(name), kNotInitialized}));
        EXPECT_EQ(Calls(), "");
    }
}

TEST_F(CMCTest, TheDoubleIsQueriedLoggedOnAndSentToWithTheRecordsOfCMC)
{
    Install(L"1", QZ_TestDoublePath(L"CMCDouble.dll"));
    QZ_EnsureCMC();
    EXPECT_EQ(Calls(), "load\n" + kQuery + kLogon);
    struct Case
    {
        const wchar_t* results;
        bool sent;
    } cases[] = {{L"send=0", true}, {L"send=36", true}, {L"send=5", false}};
    std::string expected = Calls();
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.results));
        CQZ_TestEnvironmentVariable results(L"QZ_CMC_DOUBLE_RESULTS", c.results);
        EXPECT_EQ(QZ_SendMail(CQZ_String(L"someone@example.test")), c.sent);
        expected += Sent("someone@example.test");
        EXPECT_EQ(Calls(), expected);
    }
    EXPECT_TRUE(QZ_SendMail(CQZ_String(L"caf\x00E9@example.test")));
    EXPECT_EQ(Calls(), expected + Sent("caf\\xe9@example.test")) << "a unit up to 255 goes as its byte";
    EXPECT_TRUE(Boxes().empty());
}

// The library takes 8-bit text: a unit above 255 would become another letter, a line end or NUL another request.
TEST_F(CMCTest, AnAddressTheLibraryCannotCarryIsRefusedBeforeTheSend)
{
    Install(L"1", QZ_TestDoublePath(L"CMCDouble.dll"));
    QZ_EnsureCMC();
    const std::string before = Calls();
    for (const wchar_t* address : {L"x\x0161@example.test", L"a@example.test\r\nBcc: b@example.test", L"a\n@b"}) {
        SCOPED_TRACE(QZ_TestNarrow(address));
        EXPECT_FALSE(QZ_SendMail(CQZ_String(address)));
    }
    EXPECT_FALSE(QZ_SendMail(CQZ_String(L"a\0b", 3)));
    EXPECT_EQ(Calls(), before);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CMCTest, LibrariesWithoutAnEntryOrASessionLeaveMailUninitialized)
{
    const std::wstring withoutQuery = QZ_TestDoublePath(L"CMCDoubleWithoutQuery.dll");
    struct Case
    {
        std::wstring library;
        const wchar_t* results;
        std::string calls;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {withoutQuery, nullptr, "load\n",
         {L"Error|Cannot Load CMC process functions from " + withoutQuery + L".  Check that you do not have an "
          L"outdated version of " + withoutQuery + L" in your '~SystemRoot~\\System' directory.  If you do then you "
          L"may change the CMC dll path by adding a [MAIL] section to your WIN.INI file with the following entry: "
          L"CMCDLLNAME=\\MAPI.REL\\" + withoutQuery + L"|16",
          kNotInitialized}},
        {QZ_TestDoublePath(L"CMCDoubleWithoutActOn.dll"), nullptr, "load\n", {kNotInitialized}},
        {QZ_TestDoublePath(L"CMCDouble.dll"), L"query=1", "load\n" + kQuery, {kNotInitialized}},
        {QZ_TestDoublePath(L"CMCDouble.dll"), L"logon=2", "load\n" + kQuery + kLogon, {kNotInitialized}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.library.c_str()) + " " + (c.results ? QZ_TestNarrow(c.results) : ""));
        QZ_ResetCMCForTests();
        DeleteFileW(mLogPath.c_str());
        Boxes().clear();
        Install(L"1", c.library);
        CQZ_TestEnvironmentVariable results(L"QZ_CMC_DOUBLE_RESULTS", c.results);
        QZ_EnsureCMC();
        QZ_EnsureCMC();
        EXPECT_FALSE(QZ_SendMail(CQZ_String(L"someone@example.test")));
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

} // namespace
