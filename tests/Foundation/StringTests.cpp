// Tests of the wide string: sharing, copy-on-write, the empty text, slicing, trimming, formatting and hashing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_ExportContext.h"
#include "QZ_Object.h"
#include "QZ_String.h"
#include "TestExport.h"
#include "TestSupport.h"

// Checks a wide string whose copies share one counted block of text until one of them is changed.
// GetText pointers tell whether two strings use the same block, and GetReferenceCount tells how
// many hold it. A change to a shared string must first give it a block of its own, while a private
// block that is large enough is written in place. Empty strings mostly lead to one common text
// that is not counted, though a string cut to nothing may keep its private block. The remaining
// tests cover slicing, comparison, formatting, hashing and the default export of an object.
TEST(StringEmptyText, EveryEmptyStringIsTheOneSharedText)
{
    CQZ_String byDefault;
    // The cast selects the wide constructor, since a bare nullptr would suit a narrow text pointer
    // just as well.
    CQZ_String fromNull(static_cast<const wchar_t*>(nullptr));
    CQZ_String fromEmpty(L"");
    CQZ_String fromNarrowEmpty("");
    CQZ_String emptied(L"abc");
    emptied.Empty();
    CQZ_String zeroCount(L"abc", 0);
    CQZ_String noRepeat(L'x', -2);
    // The list holds pointers because an initializer list of strings would copy them, and the
    // checks would then see the copies.
    for (const CQZ_String* s : {&byDefault, &fromNull, &fromEmpty, &fromNarrowEmpty, &emptied, &zeroCount, &noRepeat}) {
        EXPECT_TRUE(s->IsSharedEmpty());
        EXPECT_EQ(0, s->GetLength());
        // The common empty text reports -1 instead of a count, and the copies made below must not
        // change that.
        EXPECT_EQ(-1, s->GetReferenceCount());
    }
    CQZ_String copy(byDefault);
    CQZ_String assigned(L"x");
    assigned = byDefault;
    EXPECT_TRUE(copy.IsSharedEmpty());
    EXPECT_TRUE(assigned.IsSharedEmpty());
    EXPECT_EQ(-1, byDefault.GetReferenceCount());
}

TEST(StringSharing, CopiesShareOneBlockAndChangesNeverShowThroughAnother)
{
    CQZ_String first(L"Hello");
    CQZ_String second;
    second = first;
    EXPECT_EQ(first.GetText(), second.GetText());
    EXPECT_EQ(2, first.GetReferenceCount());

    // The text is shared here, so second gets its own block before the letters change. That takes
    // first back from 2 references to 1.
    second.MakeUpper();
    EXPECT_EQ(first, L"Hello");
    EXPECT_EQ(second, L"HELLO");
    EXPECT_EQ(1, first.GetReferenceCount());
    EXPECT_EQ(1, second.GetReferenceCount());
}

TEST(StringSharing, EveryInPlaceChangeMakesTheBlockPrivateFirst)
{
    struct Case {
        const char* name;
        void (*change)(CQZ_String&);
        const wchar_t* expected;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer that each row
    // stores.
    const Case cases[] = {
        {"MakeUpper", [](CQZ_String& s) { s.MakeUpper(); }, L" AB\u00E9 "},
        {"MakeLower", [](CQZ_String& s) { s.MakeLower(); }, L" ab\u00E9 "},
        {"MakeReverse", [](CQZ_String& s) { s.MakeReverse(); }, L" \u00E9bA "},
        {"SetAt", [](CQZ_String& s) { s.SetAt(1, L'z'); }, L" zb\u00E9 "},
        {"TrimLeft", [](CQZ_String& s) { s.TrimLeft(); }, L"Ab\u00E9 "},
        {"TrimRight", [](CQZ_String& s) { s.TrimRight(); }, L" Ab\u00E9"},
        {"AppendChar", [](CQZ_String& s) { s.AppendChar(L'!'); }, L" Ab\u00E9 !"},
        {"AppendWide", [](CQZ_String& s) { s.AppendWide(L"xy"); }, L" Ab\u00E9 xy"},
        {"AssignWide", [](CQZ_String& s) { s.AssignWide(L"new"); }, L"new"},
        {"GetBuffer", [](CQZ_String& s) { wcscpy(s.GetBuffer(10), L"xyz"); s.ReleaseBuffer(-1); }, L"xyz"},
        {"Truncate", [](CQZ_String& s) { s.Truncate(2); }, L" A"},
        {"Truncate to nothing", [](CQZ_String& s) { s.Truncate(0); }, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_String original(L" Ab\u00E9 ");
        // The copy is made anew for every row, so the block is shared at the moment the change
        // runs.
        CQZ_String changed(original);
        c.change(changed);
        EXPECT_EQ(original, L" Ab\u00E9 ");
        EXPECT_EQ(changed, c.expected);
        // A count of 1 shows that changed has let go of the common block and not merely stopped
        // using it.
        EXPECT_EQ(1, original.GetReferenceCount());
    }
}

TEST(StringSharing, CopiesOnOtherThreadsKeepTheCountExact)
{
    CQZ_String shared(L"shared text");
    std::vector<std::thread> threads;
    // Each of the 4 threads takes and drops references 20000 times with two strings a round. If
    // the count were not updated atomically, some updates could be lost and the final count would
    // not be 1.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 20000; ++i) {
                CQZ_String copy(shared);
                CQZ_String another;
                another = copy;
            }
        });
    // Joining comes before the count is read and before shared is destroyed, as the threads hold
    // it by reference. A std::thread destroyed while still joinable would also end the program.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(1, shared.GetReferenceCount());
}

TEST(StringConstruction, FromUnitsNarrowTextAndRepeatedCharacter)
{
    const wchar_t withZero[] = {L'a', 0, L'b'};
    // The explicit length carries the zero unit in the middle; a text read up to its terminator
    // would stop after the a.
    CQZ_String units(withZero, 3);
    EXPECT_EQ(3, units.GetLength());
    EXPECT_EQ(L'b', units[2]);

    CQZ_String narrow("plain text");
    EXPECT_EQ(narrow, L"plain text");

    CQZ_String stars(L'*', 4);
    EXPECT_EQ(stars, L"****");

    CQZ_String assignedNarrow;
    assignedNarrow.AssignNarrow("abc");
    EXPECT_EQ(assignedNarrow, L"abc");
}

TEST(StringAssign, WideAssignmentReusesAPrivateBlockThatIsLargeEnough)
{
    CQZ_String s(L"a long enough text");
    const wchar_t* block = s.GetText();
    // 5 units fit into the block made for 18, so the address stays the same.
    s.AssignWide(L"short");
    EXPECT_EQ(block, s.GetText());
    EXPECT_EQ(s, L"short");
    // 41 units do not fit, so a larger block is needed.
    s.AssignWide(L"a text longer than the block had room for");
    EXPECT_NE(block, s.GetText());
    s.AssignWide(nullptr);
    EXPECT_EQ(0, s.GetLength());
    s = s; // self-assignment changes nothing
    EXPECT_EQ(0, s.GetLength());
}

TEST(StringAssign, TruncateKeepsAPrivateBlockForTheNextFilling)
{
    CQZ_String token(L"a token's text");
    const wchar_t* block = token.GetText();
    // A length beyond the end changes nothing; Truncate never lengthens a text.
    token.Truncate(99);
    EXPECT_EQ(token, L"a token's text");
    // Unlike Empty, this keeps the private block, so the append below can fill it without a new
    // allocation.
    token.Truncate(0);
    EXPECT_EQ(0, token.GetLength());
    EXPECT_EQ(block, token.GetText());
    token.AppendWide(L"next");
    EXPECT_EQ(token, L"next");
    EXPECT_EQ(block, token.GetText());
    // A negative length counts as 0.
    token.Truncate(-1);
    EXPECT_EQ(token, L"");
}

TEST(StringSlicing, MidLeftAndRightClampTheirArguments)
{
    struct Case {
        const wchar_t* text;
        const char* op;
        int32_t a, b;
        const wchar_t* expected;
    };
    // A negative start moves to 0 without shortening the count, so Mid(-3, 2) gives "ab", and a
    // count past the end is cut, so Mid(4, 10) gives "ef". Negative counts and starts past the end
    // give an empty text. The operations with one argument ignore b.
    const Case cases[] = {
        {L"abc", "Mid", 10, 5, L""},
        {L"abcdef", "Mid", -3, 2, L"ab"},
        {L"abcdef", "Mid", 4, 10, L"ef"},
        {L"abcdef", "Mid", 2, -1, L""},
        {L"abcdef", "MidFrom", -2, 0, L"abcdef"},
        {L"abcdef", "MidFrom", 4, 0, L"ef"},
        {L"abc", "Left", -1, 0, L""},
        {L"abc", "Left", 2, 0, L"ab"},
        {L"abc", "Left", 99, 0, L"abc"},
        {L"abc", "Right", 99, 0, L"abc"},
        {L"abc", "Right", 1, 0, L"c"},
        {L"abc", "Right", -4, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "(" + std::to_string(c.a) + "," + std::to_string(c.b) + ") of " + QZ_TestNarrow(c.text));
        CQZ_String s(c.text);
        CQZ_String r;
        // op is wrapped in a std::string so that == compares the characters and not the addresses
        // of two literals.
        if (std::string(c.op) == "Mid")
            r = s.Mid(c.a, c.b);
        else if (std::string(c.op) == "MidFrom")
            r = s.MidFrom(c.a);
        else if (std::string(c.op) == "Left")
            r = s.Left(c.a);
        else
            r = s.Right(c.a);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(StringSearch, FindAndReverseFind)
{
    EXPECT_EQ(-1, CQZ_String().Find(L'a'));
    EXPECT_EQ(-1, CQZ_String().ReverseFind(L'a'));
    CQZ_String path(L"a/b/c");
    EXPECT_EQ(1, path.Find(L'/'));
    EXPECT_EQ(3, path.ReverseFind(L'/'));
    EXPECT_EQ(-1, path.Find(L'x'));
}

TEST(StringCompare, CaseFoldingIsAsciiOnly)
{
    CQZ_String abc(L"ABC");
    EXPECT_EQ(0, abc.CompareNoCase(L"abc"));
    EXPECT_TRUE(abc.EqualNoCase(L"aBc"));
    // The underscore (0x5F) lies between Z (0x5A) and a (0x61). It sorts before A only if letters
    // are folded to lower case; folding to upper case would turn this result round.
    EXPECT_LT(CQZ_String(L"_").CompareNoCase(L"A"), 0);
    EXPECT_LT(CQZ_String(L"_").CompareNoCase(L"a"), 0);
    // Where one text begins the other, the shorter one comes first.
    EXPECT_LT(CQZ_String(L"ab").CompareNoCase(L"abc"), 0);
    EXPECT_GT(CQZ_String(L"abc").CompareNoCase(L"AB"), 0);
    // The two forms of an accented letter stay different, because only A to Z are folded.
    EXPECT_NE(0, CQZ_String(L"\u00C9").CompareNoCase(L"\u00E9"));
}

// Equality reads texts of one length a word at a time; like wcscmp, a zero both hold at the same
// place ends them.
TEST(StringCompare, EqualityOfTextsOfOneLength)
{
    struct Case
    {
        const char* name;
        const wchar_t* a;
        const wchar_t* b;
        int32_t length;
        bool equal;
    };
    // A word here is four units, so 8 units are two whole words and 10 leave a tail of two. The
    // rows place the difference, or the zero, in the first word, in the last whole word and in the
    // tail, so that each part of the comparison has to decide a result.
    const Case cases[] = {
        {"equal, shorter than a word", L"abc", L"abc", 3, true},
        {"last unit differs, shorter than a word", L"abc", L"abd", 3, false},
        {"equal, two whole words", L"abcdefgh", L"abcdefgh", 8, true},
        {"last unit of the last whole word differs", L"abcdefgh", L"abcdefgx", 8, false},
        {"first unit differs", L"xbcdefghij", L"abcdefghij", 10, false},
        {"last unit after the whole words differs", L"abcdefghij", L"abcdefghix", 10, false},
        {"equal with a tail", L"BODY DIV#MAIN P.NOTE", L"BODY DIV#MAIN P.NOTE", 20, true},
        {"a shared zero ends both, then they differ", L"abc\0efghij", L"abc\0xyzzzz", 10, true},
        {"a shared zero in the tail, then they differ", L"abcdefgh\0j", L"abcdefgh\0x", 10, true},
        {"they differ before a shared zero", L"abx\0efghij", L"abc\0efghij", 10, false},
        {"a zero in one only", L"abc\0efghij", L"abcdefghij", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length is passed because some of the texts contain a zero, at which a plain literal
        // would be cut.
        const CQZ_String a(c.a, c.length);
        const CQZ_String b(c.b, c.length);
        ASSERT_EQ(c.length, a.GetLength());
        ASSERT_EQ(c.length, b.GetLength());
        EXPECT_EQ(c.equal, a == b);
        // Both orders are checked, since a zero in only one text must count whichever side holds
        // it.
        EXPECT_EQ(c.equal, b == a);
    }
    // Texts of different length are unequal even when one begins the other.
    EXPECT_FALSE(CQZ_String(L"abcd") == CQZ_String(L"abcde"));
}

TEST(StringChange, UpperAndLowerTouchOnlyAsciiLetters)
{
    CQZ_String s(L"aZ\u00E9\u00C9-1");
    s.MakeUpper();
    EXPECT_EQ(s, L"AZ\u00E9\u00C9-1");
    s.MakeLower();
    EXPECT_EQ(s, L"az\u00E9\u00C9-1");
}

TEST(StringTrim, OnlyTabToCarriageReturnAndSpaceAreWhiteSpace)
{
    CQZ_String blank(L" \t\r\n");
    blank.TrimRight();
    EXPECT_EQ(0, blank.GetLength());
    // Trimming everything away leads back to the common empty text and not to an empty private
    // block.
    EXPECT_TRUE(blank.IsSharedEmpty());

    // The no-break space is not white space here, so neither trim may touch it.
    CQZ_String nbsp(L"\u00A0x\u00A0");
    nbsp.TrimLeft();
    nbsp.TrimRight();
    EXPECT_EQ(nbsp, L"\u00A0x\u00A0");

    // Vertical tab and form feed lie between tab (9) and carriage return (13) and are removed; the
    // space between x and y stays.
    CQZ_String padded(L"\v\f x y \t");
    padded.TrimLeft();
    EXPECT_EQ(padded, L"x y \t");
    padded.TrimRight();
    EXPECT_EQ(padded, L"x y");
}

TEST(StringBuffer, GetBufferOnASharedStringGivesAPrivateBlock)
{
    CQZ_String original(L"old text");
    CQZ_String other(original);
    // The caller may write into this buffer directly, so it must not be the block that original
    // still uses.
    wchar_t* buffer = other.GetBuffer(100);
    EXPECT_NE(original.GetText(), buffer);
    wcscpy(buffer, L"xyz");
    // The string does not see what was written into the buffer. ReleaseBuffer sets the length
    // again, and -1 has it measured up to the terminating zero, here 3.
    other.ReleaseBuffer(-1);
    EXPECT_EQ(3, other.GetLength());
    EXPECT_EQ(other, L"xyz");
    EXPECT_EQ(original, L"old text");

    wchar_t* again = other.GetBuffer(5);
    EXPECT_EQ(buffer, again); // private and large enough: the same block
    // A given length is taken as it is and cuts the xyz still in the buffer to xy.
    other.ReleaseBuffer(2);
    EXPECT_EQ(other, L"xy");
}

TEST(StringAppend, AppendsGrowExactlyAndJoinStrings)
{
    CQZ_String s;
    // Appending a null text does nothing, so no block is made.
    s.AppendWide(nullptr);
    EXPECT_TRUE(s.IsSharedEmpty());
    s.AppendWide(L"ab");
    s.AppendChar(L'c');
    s.Append(CQZ_String(L"de"));
    EXPECT_EQ(s, L"abcde");
    // Source and target are the same string, so the old text must stay readable until both halves
    // are in the new block.
    s.Append(s);
    EXPECT_EQ(s, L"abcdeabcde");
    // With room to spare the text appends itself in place, and an empty text with a block of its own fills it
    // rather than sharing the other's.
    CQZ_String roomy(L"xyz");
    // GetBuffer is called only to get room for 16 units; ReleaseBuffer then restores the length of
    // 3.
    roomy.GetBuffer(16);
    roomy.ReleaseBuffer(3);
    roomy.Append(roomy);
    EXPECT_EQ(roomy, L"xyzxyz");
    roomy.Truncate(0);
    const CQZ_String other(L"uvw");
    roomy.Append(other);
    EXPECT_EQ(roomy, L"uvw");
    // A count of 1 shows that the units were copied into roomy's own block and that other is not
    // shared.
    EXPECT_EQ(1, other.GetReferenceCount());

    EXPECT_EQ(QZ_ConcatStrings(CQZ_String(L"ab"), CQZ_String(L"cd")), L"abcd");
    // A null operand counts as an empty text on either side.
    EXPECT_EQ(QZ_ConcatStringWide(CQZ_String(L"ab"), nullptr), L"ab");
    EXPECT_EQ(QZ_ConcatWideString(nullptr, CQZ_String(L"cd")), L"cd");
    EXPECT_TRUE(QZ_ConcatStrings(CQZ_String(), CQZ_String()).IsSharedEmpty());
}

TEST(StringFormat, PercentSTakesAWideTextOrAString)
{
    CQZ_String name(L"W\u00F6rld");
    CQZ_String s;
    s.Format(L"Hello %s and %s!", name.GetText(), static_cast<const wchar_t*>(L"you"));
    EXPECT_EQ(s, L"Hello W\u00F6rld and you!");
    // The cast passes the string's text pointer, which is what %s reads.
    s.Format(L"[%s]", static_cast<const wchar_t*>(name));
    EXPECT_EQ(s, L"[W\u00F6rld]");
}

TEST(StringFormat, ConversionsTheProgramUses)
{
    struct Case {
        const char* what;
        CQZ_String result;
        const wchar_t* expected;
    };
    // The lambda passes any arguments on to Format and returns the string, so that one row can
    // hold a call and its expected text.
    auto format = [](const wchar_t* pattern, auto... args) {
        CQZ_String s;
        s.Format(pattern, args...);
        return s;
    };
    // Some rows fix choices that a replacement formatter could easily miss: %.10e writes three
    // exponent digits (e+004) where the C standard asks for at least two, and %*d takes its width,
    // 6, from the arguments.
    const Case cases[] = {
        {"%d", format(L"%d", -42), L"-42"},
        {"%u", format(L"%u", 4000000000u), L"4000000000"},
        {"%ld", format(L"%ld", 123456L), L"123456"},
        {"%c", format(L"%c", L'\u00E9'), L"\u00E9"},
        {"%x %X", format(L"%x %X", 255, 255), L"ff FF"},
        {"%o", format(L"%o", 8), L"10"},
        {"%02x", format(L"%02x", 10), L"0a"},
        {"%02X", format(L"%02X", 10), L"0A"},
        {"%03u", format(L"%03u", 7u), L"007"},
        {"%04x", format(L"%04x", 0x2013), L"2013"},
        {"%f", format(L"%f", 1.5), L"1.500000"},
        {"%.0f", format(L"%.0f", 2.4), L"2"},
        {"%.2f", format(L"%.2f", 3.14159), L"3.14"},
        {"%.10f", format(L"%.10f", 0.1), L"0.1000000000"},
        {"%.10e", format(L"%.10e", 12345.678), L"1.2345678000e+004"},
        {"%%", format(L"100%%"), L"100%"},
        {"%-5d|", format(L"%-5d|", 3), L"3    |"},
        {"%*d", format(L"%*d", 6, 42), L"    42"},
        {"%.3s", format(L"%.3s", L"abcdef"), L"abc"},
        {"%8s", format(L"%8s", L"ab"), L"      ab"},
        {"%+d", format(L"%+d", 5), L"+5"},
        {"%#x", format(L"%#x", 255), L"0xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(StringFormat, LongTextsAreNeverCut)
{
    CQZ_String big(L'q', 10000);
    CQZ_String s;
    s.Format(L"%s=%d", big.GetText(), 5);
    // 10000 units of q plus "=5" make 10002, so the last q is at index 9999.
    ASSERT_EQ(10002, s.GetLength());
    EXPECT_EQ(L'q', s[9999]);
    EXPECT_EQ(s.Right(2), L"=5");

    // 1e300 has 301 digits before the point, and the point with six decimals adds 7 more.
    s.Format(L"%f", 1e300); // every integer digit of a huge value
    EXPECT_GT(s.GetLength(), 300);
    EXPECT_EQ(s.Right(7), L".000000");

    // The argument points into the string being assigned, so the result must be complete before
    // the old text is overwritten or released.
    s.Format(L"%s", s.GetText()); // formatting a string's own text into it
    EXPECT_GT(s.GetLength(), 300);
}

TEST(StringHash, HashIsTimesThirtyThreePlusUnit)
{
    EXPECT_EQ(0u, QZ_HashText(L""));
    EXPECT_EQ(0u, QZ_HashText(nullptr));
    EXPECT_EQ(97u, QZ_HashText(L"a"));
    // 97 * 33 + 98 = 3299, and for "AB" 65 * 33 + 66 = 2211, so the hash depends on case.
    EXPECT_EQ(3299u, QZ_HashText(L"ab"));
    EXPECT_EQ(2211u, QZ_HashText(L"AB"));
    // Both functions must agree, since a map key may be stored with one and looked up with the
    // other.
    EXPECT_EQ(QZ_HashText(L"stylesheet"), QZ_HashString(CQZ_String(L"stylesheet")));
    // Wraps modulo 2^32.
    uint32_t expected = 0;
    // The unit has to enter as 0xFFFF. If it were widened with its sign, it would add -1 and give
    // another sum.
    for (int i = 0; i < 40; ++i)
        expected = expected * 33u + 0xFFFFu;
    EXPECT_EQ(expected, QZ_HashText(CQZ_String(L'\xFFFF', 40)));
}

TEST(StringConversion, NarrowToWideAndPrintableCharacters)
{
    wchar_t buffer[8];
    EXPECT_EQ(3, QZ_NarrowToWide(buffer, "abc", 8));
    EXPECT_STREQ(L"abc", buffer);
    // Twelve characters do not fit into 8 places. The last place is kept for the terminating zero,
    // so at most seven are copied.
    QZ_NarrowToWide(buffer, "abcdefghijkl", 8);
    EXPECT_EQ(0, buffer[7]);
    // 31 and 32 are the two sides of the limit: the space is the first printable character.
    EXPECT_FALSE(QZ_IsPrintableChar(31));
    EXPECT_TRUE(QZ_IsPrintableChar(32));
}

TEST(ObjectRoots, DefaultExportReportsTheMissingProtocol)
{
    CQZ_Exportable object;
    CQZ_TestExportContext context;
    // The base class writes an error line to the context instead of failing. The line contains the
    // name "unknown", which QZ_GetClassName also gives for this object, while a null object has a
    // null name.
    object.Export(context);
    EXPECT_EQ(context.GetText(), L"*** ERROR *** unknown does not implement the Export() protocol.\r\n");
    EXPECT_STREQ(L"unknown", QZ_GetClassName(&object));
    EXPECT_EQ(nullptr, QZ_GetClassName(nullptr));
}
