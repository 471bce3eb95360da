// The content walker over the fixtures of tests/data/Find: every token and the position after it, both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentWalker.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentRoots.h"
#include "QZ_Parser.h"
#include "TestDump.h"
#include "TestFindReference.h"
#include "TestSupport.h"

namespace {

// A fixture's first line may name a position inside a paragraph: <!-- start: 0,1,2 -->
CQZ_IntArray StartOf(const std::string& bytes)
{
    CQZ_IntArray path;
    const std::string prefix = "<!-- start:";
    // A fixture without such a line gives an empty path, and the walks from inside a paragraph are
    // then left out.
    if (bytes.compare(0, prefix.size(), prefix) != 0)
        return path;
    size_t at = prefix.size();
    // Reads up to the "-" that opens "-->". Each number is taken whole: at "12" stoi uses two
    // characters and the index moves on by two, while commas and blanks are stepped over one at a
    // time.
    while (at < bytes.size() && bytes[at] != '-') {
        if (bytes[at] >= '0' && bytes[at] <= '9') {
            size_t used = 0;
            path.Append(std::stoi(bytes.substr(at), &used));
            at += used;
        } else {
            ++at;
        }
    }
    return path;
}

// Each line shows where the walker stands once the token is passed. A path it can't start from is
// written as "no start" and compared with the expected dump like the rest.
std::string Walk(const CQZ_HTMLDocument& document, const CQZ_IntArray& from, bool backward)
{
    CQZ_HTMLDocumentRoots roots(document);
    CQZ_ContentWalker walker;
    walker.SetRoots(&roots);
    walker.SetBackward(backward);
    std::string text = (backward ? "backward from " : "forward from ") + QZ_TestPathText(from) + "\n";
    if (!walker.Start(from))
        return text + "no start\n";
    while (walker.NextToken())
        text += QZ_TestTokenText(walker.GetToken()) + " " + QZ_TestPathText(walker.GetPosition()) + "\n";
    return text;
}

class DocumentFindWalk : public testing::TestWithParam<QZ_DumpCase>
{
};

// A "?" in both fields marks a step that was passed inside a run.
struct SStep
{
    std::string mToken;
    std::string mPosition;
};

// The walk of a range token by token, or passing runs of up to `run` characters where it can.
std::vector<SStep> WalkRange(CQZ_HTMLDocumentRoots& roots, const CQZ_ContentRange& range, bool backward, int32_t run)
{
    CQZ_ContentWalker walker;
    walker.SetRoots(&roots);
    walker.SetBackward(backward);
    walker.SetRange(range);
    std::vector<SStep> steps;
    if (!walker.Start())
        return steps;
    for (;;) {
        const CQZ_TextRun text = backward ? walker.GetCharactersBehind() : walker.GetCharactersAhead();
        const int32_t count = text.GetCount();
        int32_t passable = 0;
        // Backward, the run is read from its last character down: of 4 characters, index 3 is
        // looked at first, then 2. An element character ends the count, since an inline element is
        // left for NextToken to give as a token. A run of 0 passes nothing, which makes this the
        // plain walk the others are compared with.
        while (run > 0 && passable < count && passable < run &&
               text[backward ? count - 1 - passable : passable] != CQZ_Content_S_Paragraph::kElementCharacter)
            ++passable;
        // Passing 3 characters adds two "?" steps and one known one, so the number of steps stays
        // that of the tokens.
        if (passable > 0) {
            walker.PassCharacters(passable);
            // Each character passed stands for one token; only the last one's is known.
            steps.resize(steps.size() + passable - 1, SStep{"?", "?"});
        } else if (!walker.NextToken()) {
            break;
        }
        steps.push_back({QZ_TestTokenText(walker.GetToken()), QZ_TestPathText(walker.GetPosition())});
    }
    return steps;
}

TEST_P(DocumentFindWalk, GivesEveryTokenOnceEachWayAndFromInsideAParagraph)
{
    const std::string bytes = QZ_TestReadFile(GetParam().mInputPath);
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(CQZ_String(bytes.c_str()), document);
    CQZ_IntArray start;
    start.Append(0);
    CQZ_IntArray end;
    // The backward walk starts at the path after the last top-level object, the forward one at
    // {0}.
    end.Append(document.GetContentCount());
    std::string dump = Walk(document, start, false) + Walk(document, end, true);
    const CQZ_IntArray inside = StartOf(bytes);
    if (!inside.IsEmpty())
        dump += Walk(document, inside, false) + Walk(document, inside, true);
    QZ_ExpectDumpMatches(GetParam(), CQZ_String(dump.c_str()));
}

// Passing runs of characters gives the tokens and positions of stepping, and stops at the range's
// bounds, wherever in a paragraph they lie.
TEST_P(DocumentFindWalk, PassesRunsOfCharactersAsItStepsTokensWithinTheRange)
{
    const std::string bytes = QZ_TestReadFile(GetParam().mInputPath);
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(CQZ_String(bytes.c_str()), document);
    CQZ_HTMLDocumentRoots roots(document);
    std::vector<CQZ_IntArray> positions;
    CQZ_ContentWalker all;
    all.SetRoots(&roots);
    ASSERT_TRUE(all.Start(QZ_TestPath({0})));
    positions.push_back(all.GetPosition());
    while (all.NextToken())
        positions.push_back(all.GetPosition());
    // Takes every pair of positions with the first not after the second, empty ranges included: 4
    // positions give 10 ranges, each walked both ways. The number of ranges grows with the square
    // of the positions, so a long fixture makes this test slow.
    for (size_t a = 0; a < positions.size(); ++a) {
        for (size_t b = a; b < positions.size(); ++b) {
            const CQZ_ContentRange range = CQZ_ContentRange::ConstructFromPaths(positions[a], positions[b]);
            for (bool backward : {false, true}) {
                const std::vector<SStep> expected = WalkRange(roots, range, backward, 0);
                // Runs of 1 leave no step unknown, so every token is compared; 3 cuts longer runs
                // into pieces; 1000 passes up to that many characters at once.
                for (int32_t run : {1, 3, 1000}) {
                    const std::vector<SStep> actual = WalkRange(roots, range, backward, run);
                    // The sizes are compared first, which keeps the index below within both lists.
                    bool same = actual.size() == expected.size();
                    for (size_t i = 0; same && i < actual.size(); ++i)
                        same = actual[i].mToken == "?" || (actual[i].mToken == expected[i].mToken &&
                                                            actual[i].mPosition == expected[i].mPosition);
                    ASSERT_TRUE(same) << (backward ? "backward" : "forward") << " over "
                                      << QZ_TestPathText(positions[a]) << "-" << QZ_TestPathText(positions[b])
                                      << " in runs of " << run << ": " << actual.size() << " steps against "
                                      << expected.size();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentFindWalk, testing::ValuesIn(QZ_TestDumpCases(L"Find", L".html")),
                         QZ_TestDumpCaseName);

} // namespace
