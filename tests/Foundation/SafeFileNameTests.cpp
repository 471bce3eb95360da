// Tests of the rule that makes a file name from a document one safe component, and of the numbers of names taken.
#include <gtest/gtest.h>

#include "QZ_SafeFileName.h"
#include "TestSupport.h"

// Runs each name through the sanitizer and compares the text that comes back, with path
// separators, reserved characters, device names, dots and blanks among the cases. Forbidden
// characters turn into underscores one for one, while trailing dots and blanks are cut. A name
// with nothing left gives the fallback, and a later test covers the numbering of names already
// taken.
TEST(SafeFileName, EveryNameBecomesOneHarmlessComponent)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {
        {L"logo.gif", L"logo.gif"},
        {L"..", L"_"},
        {L".", L"_"},
        {L"...", L"_"},
        {L"..\\..\\x.gif", L".._.._x.gif"},
        {L"../x.gif", L".._x.gif"},
        {L"a:b.gif", L"a_b.gif"},
        {L"a*b?c\"d<e>f|g.gif", L"a_b_c_d_e_f_g.gif"},
        {L"tab\there.gif", L"tab_here.gif"},
        {L"con.gif", L"_con.gif"},
        {L"CON", L"_CON"},
        {L"lpt9.txt", L"_lpt9.txt"},
        {L"com0.gif", L"com0.gif"},
        {L"console.gif", L"console.gif"},
        {L"x.gif.", L"x.gif"},
        {L"x.gif ", L"x.gif"},
        {L"x.gif. . ", L"x.gif"},
        {L"", L"file"},
        {L" ", L"file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        EXPECT_EQ(QZ_MakeSafeFileName(c.name), CQZ_String(c.expected));
    }
    EXPECT_EQ(QZ_MakeSafeFileName(nullptr), CQZ_String(L"file"));
    EXPECT_EQ(QZ_MakeSafeFileName(L"", L""), CQZ_String(L"")) << "a caller may have a fallback of its own";
}

// Only the last dot starts the extension, so archive.tar.gz with 3 gives archive.tar-3.gz. A dot
// that opens the name starts none, so .hidden gets its number at the end.
TEST(SafeFileName, ANumberGoesBeforeTheExtension)
{
    EXPECT_EQ(QZ_NumberFileName(CQZ_String(L"logo.gif"), 2), CQZ_String(L"logo-2.gif"));
    EXPECT_EQ(QZ_NumberFileName(CQZ_String(L"archive.tar.gz"), 3), CQZ_String(L"archive.tar-3.gz"));
    EXPECT_EQ(QZ_NumberFileName(CQZ_String(L"README"), 2), CQZ_String(L"README-2"));
    EXPECT_EQ(QZ_NumberFileName(CQZ_String(L".hidden"), 2), CQZ_String(L".hidden-2"));
}
