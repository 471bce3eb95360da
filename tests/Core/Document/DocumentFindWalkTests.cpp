// The content walker over the fixtures of tests/data/Find: every token and the position after it, both ways.
#include <gtest/gtest.h>

#include <string>

#include "ContentTestTree.h"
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
    if (bytes.compare(0, prefix.size(), prefix) != 0)
        return path;
    size_t at = prefix.size();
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

TEST_P(DocumentFindWalk, GivesEveryTokenOnceEachWayAndFromInsideAParagraph)
{
    const std::string bytes = QZ_TestReadFile(GetParam().mInputPath);
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(CQZ_String(bytes.c_str()), document);
    CQZ_IntArray start;
    start.Append(0);
    CQZ_IntArray end;
    end.Append(document.GetContentCount());
    std::string dump = Walk(document, start, false) + Walk(document, end, true);
    const CQZ_IntArray inside = StartOf(bytes);
    if (!inside.IsEmpty())
        dump += Walk(document, inside, false) + Walk(document, inside, true);
    QZ_ExpectDumpMatches(GetParam(), CQZ_String(dump.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DocumentFindWalk, testing::ValuesIn(QZ_TestDumpCases(L"Find", L".html")),
                         QZ_TestDumpCaseName);

} // namespace
