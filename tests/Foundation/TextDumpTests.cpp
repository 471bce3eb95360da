// Tests of the text-dump harness itself: a match passes, and a mismatch names its first differing line.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "TestDump.h"
#include "TestSupport.h"

namespace {

// Kept at namespace scope because EXPECT_NONFATAL_FAILURE runs its statement inside a static
// function, which cannot reach a test's local variables.
QZ_DumpCase gCase;

void WriteExpected(const char* text)
{
    // Binary mode keeps each \n a single byte, so the match below really compares LF with CRLF.
    FILE* file = _wfopen(gCase.mExpectedPath.c_str(), L"wb");
    ASSERT_NE(nullptr, file);
    std::fputs(text, file);
    std::fclose(file);
}

} // namespace

TEST(TextDump, LineEndsDoNotMatterAndTheFirstDifferingLineIsNamed)
{
    CQZ_TestTempFolder folder;
    gCase = {"sample", folder.PathOf(L"sample.in"), folder.PathOf(L"sample.in.expected")};
    WriteExpected("one\ntwo\nthree\n");
    QZ_ExpectDumpMatches(gCase, CQZ_String(L"one\r\ntwo\r\nthree\r\n"));
    EXPECT_NONFATAL_FAILURE(QZ_ExpectDumpMatches(gCase, CQZ_String(L"one\ntoo\nthree\n")),
                            "sample.in.expected:2: first differing line\n  expected: two\n  actual:   too");
    // The actual text stops after two lines, so the expected third line is the first difference.
    EXPECT_NONFATAL_FAILURE(QZ_ExpectDumpMatches(gCase, CQZ_String(L"one\ntwo\n")), "expected: three");
    gCase.mExpectedPath = folder.PathOf(L"absent.expected");
    EXPECT_NONFATAL_FAILURE(QZ_ExpectDumpMatches(gCase, CQZ_String(L"x")), "is missing");
}
