// Tests of the find patterns: the literal, wildcard and UNIX syntaxes, tags, word edges, case, failed parses
// and patterns that repeat an empty match, run over long texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_Regexp.h"
#include "TestSupport.h"

namespace {

enum class Syntax { Literal, Wildcard, UNIX };

const char* SyntaxName(Syntax syntax)
{
    return syntax == Syntax::Literal ? "literal" : (syntax == Syntax::Wildcard ? "wildcard" : "UNIX");
}

bool Compile(CQZ_Regexp& regexp, Syntax syntax, const wchar_t* pattern)
{
    switch (syntax) {
    case Syntax::Literal: return regexp.CompileLiteral(pattern);
    case Syntax::Wildcard: return regexp.CompileWildcard(pattern);
    default: return regexp.CompileUNIX(pattern);
    }
}

// The tokens of a text; "<name>" stands for a tag token.
std::vector<CQZ_Regexp_S_Token> Tokens(const std::wstring& text)
{
    std::vector<CQZ_Regexp_S_Token> tokens;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == L'<' ? text.find(L'>', i) : std::wstring::npos;
        if (close != std::wstring::npos) {
            tokens.push_back({kQZ_RegexpTagToken, 0, CQZ_String(text.substr(i + 1, close - i - 1).c_str())});
            i = close;
        } else {
            tokens.push_back({kQZ_RegexpCharToken, text[i], CQZ_String()});
        }
    }
    return tokens;
}

// The lengths of the matches that start at `start`, as the search sees them: a match is reported by the
// step for the token after it, and a token of no kind closes the text.
std::vector<size_t> MatchLengthsAt(CQZ_Regexp& regexp, const std::vector<CQZ_Regexp_S_Token>& tokens, size_t start,
                                   bool matchCase)
{
    bool afterBlank = start == 0 || (tokens[start - 1].mKind == kQZ_RegexpCharToken && tokens[start - 1].mChar == L' ');
    regexp.Reset(matchCase, afterBlank);
    std::vector<size_t> lengths;
    const CQZ_Regexp_S_Token end{0, 0, CQZ_String()};
    for (size_t i = start; i <= tokens.size() && !regexp.IsDone(); ++i) {
        const CQZ_Regexp_S_Token& token = i < tokens.size() ? tokens[i] : end;
        while (regexp.Step(token))
            lengths.push_back(i - start);
    }
    return lengths;
}

bool MatchesWhole(CQZ_Regexp& regexp, const std::wstring& text, bool matchCase = true)
{
    std::vector<CQZ_Regexp_S_Token> tokens = Tokens(text);
    for (size_t length : MatchLengthsAt(regexp, tokens, 0, matchCase))
        if (length == tokens.size())
            return true;
    return false;
}

// The first start with a match and the longest match there, as "start+length", or "none".
std::string Find(CQZ_Regexp& regexp, const std::wstring& text)
{
    std::vector<CQZ_Regexp_S_Token> tokens = Tokens(text);
    for (size_t start = 0; start <= tokens.size(); ++start) {
        std::vector<size_t> lengths = MatchLengthsAt(regexp, tokens, start, true);
        if (!lengths.empty())
            return std::to_string(start) + "+" + std::to_string(lengths.back());
    }
    return "none";
}

struct MatchCase
{
    Syntax syntax;
    const wchar_t* pattern;
    const wchar_t* text;
    bool matches;
};

void ExpectWholeMatches(const MatchCase* cases, size_t count, bool matchCase = true)
{
    for (size_t i = 0; i < count; ++i) {
        const MatchCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << SyntaxName(c.syntax) << " " << QZ_TestNarrow(c.pattern) << " on "
                                        << QZ_TestNarrow(c.text));
        CQZ_Regexp regexp;
        ASSERT_TRUE(Compile(regexp, c.syntax, c.pattern));
        EXPECT_EQ(c.matches, MatchesWhole(regexp, c.text, matchCase));
    }
}

} // namespace

TEST(RegexpLiteral, EveryCharacterStandsForItselfAndKnownEntitiesAreDecoded)
{
    const MatchCase cases[] = {
        {Syntax::Literal, L"a.b", L"a.b", true},
        {Syntax::Literal, L"a.b", L"axb", false},
        {Syntax::Literal, L"a*", L"aaa", false},
        {Syntax::Literal, L"a*", L"a*", true},
        {Syntax::Literal, L"x&amp;y", L"x&y", true},
        {Syntax::Literal, L"&#8364;5", L"\u20AC5", true},
        {Syntax::Literal, L"R&D", L"R&D", true},
        {Syntax::Literal, L"Q & A", L"Q & A", true},
        {Syntax::Literal, L"a&bogus;", L"a&bogus;", true},
        {Syntax::Literal, L"\u20AC", L"\u20AC", true},
        {Syntax::Literal, L"\u20AC", L"\u00AC", false},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0]);

    // Decoded angle brackets are characters, never tags.
    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileLiteral(L"&lt;b&gt;"));
    std::vector<CQZ_Regexp_S_Token> tokens = {
        {kQZ_RegexpCharToken, L'<', CQZ_String()},
        {kQZ_RegexpCharToken, L'b', CQZ_String()},
        {kQZ_RegexpCharToken, L'>', CQZ_String()},
    };
    EXPECT_EQ(std::vector<size_t>{3}, MatchLengthsAt(regexp, tokens, 0, true));
    EXPECT_EQ(0, regexp.GetPrefixNames().GetSize());
}

TEST(RegexpUNIX, MatchesAndNonMatches)
{
    const MatchCase cases[] = {
        {Syntax::UNIX, L"colou?r", L"color", true},
        {Syntax::UNIX, L"colou?r", L"colour", true},
        {Syntax::UNIX, L"colou?r", L"colouur", false},
        {Syntax::UNIX, L"\\(ab\\)+", L"ab", true},
        {Syntax::UNIX, L"\\(ab\\)+", L"abab", true},
        {Syntax::UNIX, L"\\(ab\\)+", L"", false},
        {Syntax::UNIX, L"\\(ab\\)+", L"aba", false},
        {Syntax::UNIX, L"\\(ab\\)*c", L"c", true},
        {Syntax::UNIX, L"\\(ab\\)*c", L"ababc", true},
        {Syntax::UNIX, L"a+", L"aaa", true},
        {Syntax::UNIX, L"a+", L"", false},
        {Syntax::UNIX, L"a\\|b", L"a", true},
        {Syntax::UNIX, L"a\\|b", L"b", true},
        {Syntax::UNIX, L"a\\|b", L"ab", false},
        {Syntax::UNIX, L"a\\|b\\|cd", L"cd", true},
        {Syntax::UNIX, L"x\\(a\\|bc\\)*y", L"xabcay", true},
        {Syntax::UNIX, L"[^a-c]", L"d", true},
        {Syntax::UNIX, L"[^a-c]", L"b", false},
        {Syntax::UNIX, L"[]x]", L"]", true},
        {Syntax::UNIX, L"[]x]", L"x", true},
        {Syntax::UNIX, L"[]x]", L"y", false},
        {Syntax::UNIX, L"[^]]", L"]", false},
        {Syntax::UNIX, L"[a-]x]", L"x", true},
        {Syntax::UNIX, L"[a-]x]", L"-", false},
        {Syntax::UNIX, L"[a\\]b", L"\\b", true},
        {Syntax::UNIX, L"a.c", L"abc", true},
        {Syntax::UNIX, L"a.c", L"ac", false},
        {Syntax::UNIX, L"^a$", L"^a$", true},
        {Syntax::UNIX, L"a{1}|)", L"a{1}|)", true},
        {Syntax::UNIX, L"ab\\.c", L"ab", true},
        {Syntax::UNIX, L"a**", L"aaa", true},
        {Syntax::UNIX, L"x\\(ab", L"x", true},
        {Syntax::UNIX, L"a\\|", L"a", true},
        {Syntax::UNIX, L"a\\)b", L"a", true},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0]);
}

TEST(RegexpUNIX, TagsArePrefixNamesAtTheFrontAndTagItemsElsewhere)
{
    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileUNIX(L"<table><td>foo"));
    ASSERT_EQ(2, regexp.GetPrefixNames().GetSize());
    EXPECT_EQ(CQZ_String(L"table"), regexp.GetPrefixNames()[0]);
    EXPECT_EQ(CQZ_String(L"td"), regexp.GetPrefixNames()[1]);
    EXPECT_TRUE(MatchesWhole(regexp, L"foo"));

    EXPECT_FALSE(regexp.CompileUNIX(L"<td>"));
    EXPECT_FALSE(regexp.CompileUNIX(L"<td"));

    ASSERT_TRUE(regexp.CompileUNIX(L"x<TD>"));
    EXPECT_EQ(0, regexp.GetPrefixNames().GetSize());
    EXPECT_TRUE(MatchesWhole(regexp, L"x<td>"));
    EXPECT_FALSE(MatchesWhole(regexp, L"x<tr>"));
    EXPECT_FALSE(MatchesWhole(regexp, L"xt"));

    // "." and sets take characters only.
    ASSERT_TRUE(regexp.CompileUNIX(L"a.b"));
    EXPECT_FALSE(MatchesWhole(regexp, L"a<br>b"));
    ASSERT_TRUE(regexp.CompileUNIX(L"a[^x]b"));
    EXPECT_FALSE(MatchesWhole(regexp, L"a<br>b"));
    ASSERT_TRUE(regexp.CompileUNIX(L"a<br>*b"));
    EXPECT_TRUE(MatchesWhole(regexp, L"a<br><BR>b"));
}

TEST(RegexpWildcard, MatchesAndNonMatches)
{
    const MatchCase cases[] = {
        {Syntax::Wildcard, L"a*b", L"ab", true},
        {Syntax::Wildcard, L"a*b", L"axxb", true},
        {Syntax::Wildcard, L"a*b", L"axxc", false},
        {Syntax::Wildcard, L"a?b", L"axb", true},
        {Syntax::Wildcard, L"a?b", L"ab", false},
        {Syntax::Wildcard, L"x@", L"", true},
        {Syntax::Wildcard, L"x@", L"xxx", true},
        {Syntax::Wildcard, L"(ab)@c", L"ababc", true},
        {Syntax::Wildcard, L"(ab)@c", L"abac", false},
        {Syntax::Wildcard, L"[a-c]@d", L"cabd", true},
        {Syntax::Wildcard, L"[!-/]", L"+", true},
        {Syntax::Wildcard, L"\\<ab", L"ab", true},
        {Syntax::Wildcard, L"a{b", L"a", true},
        {Syntax::Wildcard, L"a(b", L"a", true},
        {Syntax::Wildcard, L"a.b|c$", L"a.b|c$", true},
        {Syntax::Wildcard, L"a+", L"a+", true},
        {Syntax::Wildcard, L"a+", L"aa", false},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0]);

    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileWildcard(L"<p>a*"));
    ASSERT_EQ(1, regexp.GetPrefixNames().GetSize());
    EXPECT_EQ(CQZ_String(L"p"), regexp.GetPrefixNames()[0]);
}

TEST(RegexpFailedParse, PatternsWhoseFirstItemCannotBeReadFailAndFindNothing)
{
    const struct {
        Syntax syntax;
        const wchar_t* pattern;
    } cases[] = {
        {Syntax::Literal, L""},         {Syntax::UNIX, L""},           {Syntax::UNIX, L"*a"},
        {Syntax::UNIX, L"+"},           {Syntax::UNIX, L"\\|a"},       {Syntax::UNIX, L"\\(a"},
        {Syntax::UNIX, L"\\(\\)"},      {Syntax::UNIX, L"[ab"},        {Syntax::UNIX, L"[a-"},
        {Syntax::UNIX, L"\\)"},         {Syntax::UNIX, L"\\x"},        {Syntax::UNIX, L"<a>"},
        {Syntax::Wildcard, L"{a"},      {Syntax::Wildcard, L"@a"},     {Syntax::Wildcard, L")"},
        {Syntax::Wildcard, L"(a"},      {Syntax::Wildcard, L"<b>"},    {Syntax::Wildcard, L"<b"},
        {Syntax::Wildcard, L"\\n"},     {Syntax::Wildcard, L"[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SyntaxName(c.syntax) << " " << QZ_TestNarrow(c.pattern));
        CQZ_Regexp regexp;
        EXPECT_FALSE(Compile(regexp, c.syntax, c.pattern));
        EXPECT_EQ(0, regexp.GetNodeCount());
        regexp.Reset(true);
        EXPECT_TRUE(regexp.IsDone());
        EXPECT_FALSE(regexp.Step({kQZ_RegexpCharToken, L'a', CQZ_String()}));
    }

    // A failed compilation leaves nothing of an earlier one.
    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileUNIX(L"a"));
    EXPECT_FALSE(regexp.CompileUNIX(L"*"));
    EXPECT_FALSE(MatchesWhole(regexp, L"a"));
}

TEST(RegexpCase, MatchCaseOffFoldsOnlyAsciiLetters)
{
    const MatchCase cases[] = {
        {Syntax::UNIX, L"a", L"A", true},
        {Syntax::UNIX, L"Abc", L"aBC", true},
        {Syntax::UNIX, L"[a-c]", L"B", true},
        {Syntax::UNIX, L"[A-C]x", L"bX", true},
        {Syntax::UNIX, L"\u00E9", L"\u00C9", false},
        {Syntax::Literal, L"\u00E9", L"\u00E9", true},
        {Syntax::Literal, L"@", L"`", false},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0], false);

    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileLiteral(L"a"));
    EXPECT_FALSE(MatchesWhole(regexp, L"A", true));
}

TEST(RegexpWideChars, CharactersAbove255MatchAnyCharacterButNoSet)
{
    const MatchCase cases[] = {
        {Syntax::UNIX, L".", L"\u20AC", true},
        {Syntax::Wildcard, L"?", L"\u0100", true},
        {Syntax::UNIX, L"[^a]", L"\u20AC", false},
        {Syntax::UNIX, L"[^a]", L"\u00AC", true},
        {Syntax::UNIX, L"[\u20ACx]", L"\u20AC", false},
        {Syntax::UNIX, L"[\u20ACx]", L"x", true},
        {Syntax::UNIX, L"[\u00FE-\u0101]", L"\u00FF", true},
        {Syntax::UNIX, L"[\u00FE-\u0101]", L"\u0100", false},
        {Syntax::UNIX, L"\u0141+", L"\u0141\u0141", true},
        {Syntax::UNIX, L"\u0141", L"\u0041", false},
        {Syntax::UNIX, L"a", L"\u0161", false},
        {Syntax::UNIX, L"a", L"\u0141", false},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0]);
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0], false);
}

TEST(RegexpWordEdges, OnlyTheBlankSeparatesWords)
{
    const struct {
        Syntax syntax;
        const wchar_t* pattern;
        const wchar_t* text;
        const char* found;
    } cases[] = {
        {Syntax::UNIX, L"\\<the", L"the other", "0+3"},
        {Syntax::UNIX, L"\\<the", L"other the", "6+3"},
        {Syntax::UNIX, L"\\<the", L"other", "none"},
        {Syntax::UNIX, L"\\<the", L"(the", "none"},
        {Syntax::UNIX, L"the\\>", L"bathe ", "2+3"},
        {Syntax::UNIX, L"the\\>", L"theme the", "none"},
        {Syntax::UNIX, L"the\\>", L"theme the ", "6+3"},
        {Syntax::UNIX, L"the\\>", L"the.", "none"},
        {Syntax::Wildcard, L"\\<a*b\\>", L"cab ab ", "4+2"},
        {Syntax::UNIX, L"\\<\\>", L"  ", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.pattern) << " in \"" << QZ_TestNarrow(c.text) << "\"");
        CQZ_Regexp regexp;
        ASSERT_TRUE(Compile(regexp, c.syntax, c.pattern));
        EXPECT_EQ(c.found, Find(regexp, c.text));
    }
}

TEST(RegexpStepping, AMatchIsReportedByTheNextTokenAndTheSameTokenContinuesTheRest)
{
    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileUNIX(L"a*"));
    std::vector<CQZ_Regexp_S_Token> tokens = Tokens(L"aab");
    // The empty match is reported at once, then each longer one by the token after it.
    EXPECT_EQ((std::vector<size_t>{0, 1, 2}), MatchLengthsAt(regexp, tokens, 0, true));
    EXPECT_TRUE(regexp.IsDone());

    ASSERT_TRUE(regexp.CompileUNIX(L"ab\\|a"));
    regexp.Reset(true);
    EXPECT_FALSE(regexp.Step(tokens[0]));
    EXPECT_FALSE(regexp.IsDone());
    EXPECT_TRUE(regexp.Step(tokens[1]));  // "a" matched
    EXPECT_FALSE(regexp.Step(tokens[1])); // the same token goes on with the states left
    EXPECT_TRUE(regexp.IsDone());

    ASSERT_TRUE(regexp.CompileUNIX(L"ab"));
    regexp.Reset(true);
    EXPECT_FALSE(regexp.Step(tokens[0]));
    EXPECT_FALSE(regexp.Step(tokens[1]));
    EXPECT_TRUE(regexp.IsDone());
    EXPECT_FALSE(regexp.Step(tokens[2]));

    CQZ_Regexp neverCompiled;
    neverCompiled.Reset(true);
    EXPECT_TRUE(neverCompiled.IsDone());
    EXPECT_FALSE(neverCompiled.Step(tokens[0]));
}

TEST(RegexpStructure, NodesFollowTheConstructionOfEachFragment)
{
    CQZ_Regexp regexp;
    ASSERT_TRUE(regexp.CompileWildcard(L"a*"));
    // 0 start, 1 "a", 2 any character, 3 the loop back to it.
    ASSERT_EQ(4, regexp.GetNodeCount());
    EXPECT_TRUE(regexp.GetNode(0)->HasChar(kQZ_RegexpEpsilon));
    EXPECT_EQ(1, regexp.GetNode(0)->GetNext1());
    EXPECT_TRUE(regexp.GetNode(1)->HasChar(L'a'));
    EXPECT_EQ(3, regexp.GetNode(1)->GetNext1());
    EXPECT_TRUE(regexp.GetNode(2)->HasChar(kQZ_RegexpAnyChar));
    EXPECT_EQ(3, regexp.GetNode(2)->GetNext1());
    EXPECT_TRUE(regexp.GetNode(3)->HasChar(kQZ_RegexpEpsilon));
    EXPECT_EQ(0, regexp.GetNode(3)->GetNext1());
    EXPECT_EQ(2, regexp.GetNode(3)->GetNext2());

    // Not a prefix name here: the pattern starts with "x".
    ASSERT_TRUE(regexp.CompileUNIX(L"x<td>"));
    const CQZ_Regexp_S_Node* tag = regexp.GetNode(2);
    ASSERT_NE(nullptr, tag);
    EXPECT_TRUE(tag->HasChar(kQZ_RegexpSetOrTag));
    EXPECT_EQ(CQZ_String(L"td"), tag->GetText());
}

TEST(RegexpEmptyRepetition, PatternsThatRepeatAnEmptyMatchEndEveryStepOnAMegabyteOfText)
{
    // Each step stays within the size of the automaton: cycles of empty moves are cut, and alternatives
    // that reach one node twice keep one state for it.
    const size_t kLength = 1 << 20;
    std::wstring mixed;
    for (size_t i = 0; i < kLength; ++i)
        mixed += L"xxa b\u20AC"[i % 6];
    const std::vector<CQZ_Regexp_S_Token> as = Tokens(std::wstring(kLength, L'a'));
    const std::vector<CQZ_Regexp_S_Token> mixedTokens = Tokens(mixed);
    const struct {
        Syntax syntax;
        const wchar_t* pattern;
        const std::vector<CQZ_Regexp_S_Token>& tokens;
        size_t matches; // reported in one pass from the start
    } cases[] = {
        {Syntax::UNIX, L"\\(a*\\)*", as, kLength + 1},
        {Syntax::UNIX, L"\\(x?\\)+\\(.\\|\\<\\)*", mixedTokens, kLength + 1},
        {Syntax::UNIX, L"\\(a\\|a\\|aa\\)*c", as, 0},
        {Syntax::Wildcard, L"(*)@", mixedTokens, kLength + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << SyntaxName(c.syntax) << " " << QZ_TestNarrow(c.pattern));
        CQZ_Regexp regexp;
        ASSERT_TRUE(Compile(regexp, c.syntax, c.pattern));
        EXPECT_EQ(c.matches, MatchLengthsAt(regexp, c.tokens, 0, true).size());
    }
}

TEST(RegexpEmptyRepetition, NestedEmptyLoopsEndOnShortTexts)
{
    const MatchCase cases[] = {
        {Syntax::UNIX, L"\\(\\(a*\\)*\\|b\\)*c", L"abbac", true},
        {Syntax::UNIX, L"\\(\\(x?\\)*\\)+y", L"xxy", true},
        {Syntax::UNIX, L"\\(\\<\\)*a", L"a", true},
        {Syntax::UNIX, L"a*a*a*a*b", L"aaaa", false},
        {Syntax::Wildcard, L"(a@)@b", L"aab", true},
        {Syntax::Wildcard, L"*(*)@*z", L"abcz", true},
        {Syntax::Wildcard, L"(*)@x", L"abc", false},
    };
    ExpectWholeMatches(cases, sizeof cases / sizeof cases[0]);
}
