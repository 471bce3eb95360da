// The one-pass document search held to the plain candidate-by-candidate search over seeded patterns and pages.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "TestDebugOutput.h"
#include "TestFindReference.h"
#include "TestSupport.h"

namespace {

// Pages with tables, lists, inline elements and blanks; their text is filled in from a small alphabet,
// so that patterns match often and at many places. The last is long enough that a backward search
// doubles its window several times.
const char* const kPageShapes[] = {
    "<p>#</p><p>#</p>",
    "<p>#</p><table><tr><td>#</td><td>#</td></tr></table><p>#</p>",
    "<ul><li>#</li><li>#<img src=\"a.gif\">#</li></ul><h1>#</h1>",
    "<p>#<br>#</p><table><tr><td><p>#</p><p>#</p></td></tr></table>",
};
// The doubled "a" makes it the likeliest of the five draws, two in five, so runs of it are common
// for repeats to match; the blank splits the text for the word items.
const char kAlphabet[] = "aab c";

// Copies the shape and puts random text in place of each "#". The length must be above zero, as it
// is a divisor. All draws come from the one generator passed in, so an added draw changes every
// later page and pattern.
std::string FillPage(const char* shape, size_t length, std::mt19937& random)
{
    std::string page;
    for (const char* c = shape; *c; ++c) {
        if (*c != '#') {
            page += *c;
            continue;
        }
        // Adding 1 keeps every "#" from coming out empty: with a length of 6, a draw of 12 gives 1
        // character and a draw of 17 gives 6.
        const size_t count = 1 + random() % length;
        for (size_t i = 0; i < count; ++i)
            page += kAlphabet[random() % (sizeof(kAlphabet) - 1)];
    }
    return page;
}

// A pattern of a few items in the syntax, sometimes led by tag items.
std::wstring MakePattern(int32_t syntax, std::mt19937& random)
{
    static const char* const kLiteral[] = {"a", "b", "c", " ", "ab", "A"};
    static const char* const kWildcard[] = {"a", "b", "c", " ", "?", "*", "[ab]", "[^ ]", "(ab)", "\\<", "\\>", "A"};
    static const char* const kUNIX[] = {"a", "b", "c", " ", ".", "[a-b]", "[^a]", "<p>", "<td>", "<img>", "<br>",
                                        "\\<", "\\>", "\\(ab\\)", "\\(a\\|c\\)", "A"};
    static const char* const kLeading[] = {"<td>", "<li>", "<p>", "<table><td>"};
    std::string pattern;
    // Tag items are plain text in the literal syntax, so only the other two get a leading one, in
    // about a quarter of their patterns.
    if (syntax > 0 && random() % 4 == 0)
        pattern += kLeading[random() % 4];
    const size_t items = 1 + random() % 4;
    for (size_t i = 0; i < items; ++i) {
        if (syntax == 0) {
            pattern += kLiteral[random() % std::size(kLiteral)];
        } else if (syntax == 1) {
            pattern += kWildcard[random() % std::size(kWildcard)];
            if (random() % 4 == 0)
                pattern += "@";
        } else {
            pattern += kUNIX[random() % std::size(kUNIX)];
            static const char* const kPostfix[] = {"*", "+", "?"};
            if (random() % 3 == 0)
                pattern += kPostfix[random() % 3];
            // The "\|" is added only between two items, so no pattern ends in it.
            if (i + 1 < items && random() % 6 == 0)
                pattern += "\\|";
        }
    }
    // Every item is ASCII, so widening char by char gives the right characters.
    return std::wstring(pattern.begin(), pattern.end());
}

// Every position a walk of the whole document passes, in document order.
std::vector<CQZ_IntArray> Positions(const CQZ_HTMLDocument& document)
{
    CQZ_HTMLDocumentRoots roots(document);
    CQZ_ContentWalker walker;
    walker.SetRoots(&roots);
    std::vector<CQZ_IntArray> positions;
    if (!walker.Start(QZ_TestPath({0})))
        return positions;
    // The start is recorded before a token is read, so a walk of n tokens gives n + 1 positions.
    positions.push_back(walker.GetPosition());
    while (walker.NextToken())
        positions.push_back(walker.GetPosition());
    return positions;
}

// A search that failed is reduced to "none", so that whatever range its state holds has no part in
// the comparison.
std::string Describe(const QZ_TestReferenceMatch& match)
{
    return match.mFound ? QZ_TestPathText(match.mStart) + "-" + QZ_TestPathText(match.mEnd) : "none";
}

TEST(DocumentFindPass, GivesTheRangeOfThePlainSearchFromEveryPositionBothWays)
{
    std::mt19937 random(72);
    int32_t found = 0;
    CQZ_TestDebugOutput output; // patterns that do not compile report it there
    // Rounds take the three syntaxes in turn, a thousand each. Every fiftieth page is long; as 50
    // and 3 share no factor, the long pages also go through all syntaxes: rounds 0, 50 and 100
    // take 0, 2 and 1.
    for (int32_t round = 0; round < 3000; ++round) {
        const int32_t syntax = round % 3;
        const bool longPage = round % 50 == 0;
        const std::string page = longPage ? FillPage("<p>#</p><p>#</p>", 120, random)
                                          : FillPage(kPageShapes[random() % std::size(kPageShapes)], 6, random);
        const std::wstring pattern = MakePattern(syntax, random);
        const bool matchCase = random() % 2 == 0;
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(CQZ_String(page.c_str()), document);
        const std::vector<CQZ_IntArray> positions = Positions(document);
        const CQZ_IntArray& first = positions.front();
        const CQZ_IntArray end = QZ_TestPath({document.GetContentCount()});
        // A long page has up to 240 characters, and each position costs a plain search in both
        // directions, so only every seventeenth position is tried there.
        const size_t stride = longPage ? 17 : 1;
        for (size_t at = 0; at < positions.size(); at += stride) {
            for (bool backward : {false, true}) {
                // A new state for each search keeps the range found by one from reaching the next.
                CQZ_FindReplace state;
                state.SetFindString(pattern.c_str());
                state.SetOption(CQZ_FindReplace::kUseRegExp, syntax > 0);
                state.SetOption(CQZ_FindReplace::kUnixSyntax, syntax == 2);
                state.SetOption(CQZ_FindReplace::kMatchCase, matchCase);
                state.SetBackward(backward);
                // The position is the range's end backward and its start forward, so either way
                // the search sets off from it.
                state.SetSearchRange(backward ? CQZ_ContentRange::ConstructFromPaths(first, positions[at])
                                              : CQZ_ContentRange::ConstructFromPaths(positions[at], end));
                // The reference search reads the state before FindNext puts its found range there,
                // so both work from the same settings.
                const QZ_TestReferenceMatch expected = QZ_TestReferenceFind(document, state, state.GetSearchRange());
                QZ_TestReferenceMatch actual;
                actual.mFound = document.FindNext(state);
                actual.mStart = state.GetFoundRange().GetAnchor();
                actual.mEnd = state.GetFoundRange().GetFocus();
                found += expected.mFound ? 1 : 0;
                if (Describe(actual) != Describe(expected)) {
                    ADD_FAILURE() << "page " << page << " pattern " << QZ_TestNarrow(pattern.c_str()) << " syntax "
                                  << syntax << " case " << matchCase << (backward ? " backward to " : " forward from ")
                                  << QZ_TestPathText(positions[at]) << ": " << Describe(actual) << " instead of "
                                  << Describe(expected);
                    // Stops at the first difference; the message holds page, pattern and options,
                    // enough to make it a case of its own.
                    return;
                }
            }
        }
    }
    EXPECT_GT(found, 10000) << "the seeds find matches often enough to compare";
}

// A backward search looks back in doubling windows; a lone match found across each window's edge, at
// every distance from the range's end, with patterns that end before the end and reach it.
TEST(DocumentFindPass, ABackwardSearchFindsALoneMatchAtEveryDistanceBack)
{
    struct SPattern
    {
        const wchar_t* mPattern;
        int32_t mSyntax;
        int32_t mStart; // the match's first character in "xyz" + the run of a
        int32_t mLength; // -1: to the end of the run
    };
    const SPattern patterns[] = {{L"xy", 0, 0, 2}, {L"yz", 0, 1, 2}, {L"za*", 2, 2, -1},
                                  {L"x[a-z]*", 2, 0, -1}, {L"y?z", 2, 2, 1}}; // the latest start wins
    // Each added character moves the match of "xy" or "yz" one place further from the range's end,
    // up to 519 characters of "a" behind "xyz".
    for (int32_t run = 0; run < 520; ++run) {
        const std::string page = "<p>xyz" + std::string(run, 'a') + "</p>";
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(CQZ_String(page.c_str()), document);
        for (const SPattern& p : patterns) {
            CQZ_FindReplace state;
            state.SetFindString(p.mPattern);
            state.SetOption(CQZ_FindReplace::kUseRegExp, p.mSyntax > 0);
            state.SetOption(CQZ_FindReplace::kUnixSyntax, p.mSyntax == 2);
            state.SetOption(CQZ_FindReplace::kMatchCase, true);
            state.SetBackward(true);
            // The paths {0} and {1} span the page's one top-level object, so the search sets off
            // from the end of the document.
            state.SetSearchRange(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0}), QZ_TestPath({1})));
            ASSERT_TRUE(document.FindNext(state)) << QZ_TestNarrow(p.mPattern) << " after a run of " << run;
            // With a run of 5, "za*" starts at 2 and ends at 3 + 5 = 8, while "xy" ends at 0 + 2 =
            // 2 for every run.
            const int32_t end = p.mLength < 0 ? 3 + run : p.mStart + p.mLength;
            EXPECT_EQ(QZ_TestPathText(state.GetFoundRange().GetAnchor()) + "-" +
                          QZ_TestPathText(state.GetFoundRange().GetFocus()),
                      QZ_TestPathText(QZ_TestPath({0, 0, p.mStart})) + "-" + QZ_TestPathText(QZ_TestPath({0, 0, end})))
                << QZ_TestNarrow(p.mPattern) << " after a run of " << run;
        }
    }
}

} // namespace
