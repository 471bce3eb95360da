// Tests of the file info: reading a local file's entry and comparing its times strictly.
#include <gtest/gtest.h>

#include <string>

#include "QP_Windows.h"
#include "QZ_FileInfo.h"
#include "QZ_URL.h"
#include "TestSupport.h"

namespace {

// Makes an empty file with the given times. It returns void because ASSERT needs that, and a
// failed ASSERT leaves only this helper, not the calling test.
void SetFileTimes(const std::wstring& path, uint64_t created, uint64_t written)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // FILETIME keeps its 64 bits in two halves: the cast takes the low one and the shift the high
    // one.
    FILETIME creation = {static_cast<DWORD>(created), static_cast<DWORD>(created >> 32)};
    FILETIME lastWrite = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
    // The null leaves the last access time alone.
    EXPECT_TRUE(SetFileTime(file, &creation, nullptr, &lastWrite));
    CloseHandle(file);
}

uint64_t WriteTimeOf(const CQZ_FileInfo& info)
{
    const FILETIME& t = info.GetFindData().ftLastWriteTime;
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

constexpr uint64_t kSomeDay = 0x01D0000000000000ull;

} // namespace

TEST(FileInfo, ReadsLocalFilesAndComparesTheirTimesStrictly)
{
    CQZ_TestTempFolder folder;
    SetFileTimes(folder.PathOf(L"old.htm"), kSomeDay, kSomeDay);
    // One tick of 100 nanoseconds is the smallest difference there is, so the write time shows
    // that no rounding takes place.
    SetFileTimes(folder.PathOf(L"new.htm"), kSomeDay + 10, kSomeDay + 1);
    SetFileTimes(folder.PathOf(L"same.htm"), kSomeDay, kSomeDay);

    CQZ_FileInfo older;
    CQZ_FileInfo newer;
    CQZ_FileInfo same;
    ASSERT_TRUE(older.Read(CQZ_URL(folder.PathOf(L"old.htm").c_str(), true)));
    ASSERT_TRUE(newer.Read(CQZ_URL(folder.PathOf(L"new.htm").c_str(), true)));
    ASSERT_TRUE(same.Read(CQZ_URL(folder.PathOf(L"same.htm").c_str(), true)));
    EXPECT_EQ(kSomeDay, WriteTimeOf(older));
    EXPECT_TRUE(newer.IsNewerThan(older));
    EXPECT_FALSE(older.IsNewerThan(newer));
    // Equal times are newer in neither direction.
    EXPECT_FALSE(older.IsNewerThan(same));
    EXPECT_FALSE(same.IsNewerThan(older));
    EXPECT_TRUE(newer.IsCreatedAfter(older));
    EXPECT_FALSE(same.IsCreatedAfter(older));

    CQZ_FileInfo copy;
    copy.Assign(newer);
    EXPECT_STREQ(L"new.htm", copy.GetFindData().cFileName);
    // Takes only the times: the name of the first file must stay.
    copy.SetTimes(older.GetFindData());
    EXPECT_EQ(kSomeDay, WriteTimeOf(copy));
    EXPECT_STREQ(L"new.htm", copy.GetFindData().cFileName);

    struct Case {
        const char* name;
        CQZ_URL url;
    };
    // The wildcard would match the three files made above, so it has to be refused for its form
    // and not for want of a match.
    const Case unread[] = {
        {"ftp URL", CQZ_URL(L"ftp://127.0.0.1/old.htm", false)},
        {"missing file", CQZ_URL(folder.PathOf(L"absent.htm").c_str(), true)},
        {"wildcard", CQZ_URL(folder.PathOf(L"*.htm").c_str(), true)},
        {"a folder's contents", CQZ_URL(folder.PathOf(L"").c_str(), true)},
    };
    for (const Case& c : unread) {
        SCOPED_TRACE(c.name);
        CQZ_FileInfo info;
        // Filled beforehand, so that the zeros below prove that a failed Read clears old times.
        info.Assign(newer);
        EXPECT_FALSE(info.Read(c.url));
        EXPECT_EQ(0u, WriteTimeOf(info));
        // The OR is zero only if both halves are.
        EXPECT_EQ(0u, info.GetFindData().ftCreationTime.dwLowDateTime | info.GetFindData().ftCreationTime.dwHighDateTime);
    }
}
