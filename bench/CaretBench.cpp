// Times caret moves over paged documents of about 50 and 500 pages (character steps, word and line moves, each asking the view for its line) and counts line moves that fail where a line exists.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchSeeded.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_NavigationContext.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VLine.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VView.h"

namespace {

constexpr int32_t kMoves = 10000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CQZ_BenchRandom gRandom(20261215, 16);

// Paragraphs of 40 to 120 seeded words, with a comma now and then.
std::wstring Html(int32_t paragraphs)
{
    std::wstring html = L"<html><body>";
    for (int32_t p = 0; p < paragraphs; ++p) {
        html += L"<p>";
        const uint32_t words = 40 + gRandom.Next(81);
        for (uint32_t w = 0; w < words; ++w) {
            if (w > 0)
                html += gRandom.Next(8) ? L" " : L", ";
            const uint32_t letters = 1 + gRandom.Next(9);
            for (uint32_t i = 0; i < letters; ++i)
                html += static_cast<wchar_t>(L'a' + gRandom.Next(26));
        }
        html += L"</p>";
    }
    return html + L"</body></html>";
}

// A parsed document in a page-layout pane on a 615 by 815 view, laid out in full.
class CQZ_CaretDocument
{
public:
    // Seeded paragraphs.
    explicit CQZ_CaretDocument(int32_t paragraphs) : mEditor(&mDelegate), mContext(nullptr, &mDelegate)
    {
        CQZ_Parser().ParseText(Html(paragraphs).c_str(), mDocument);
        LayOut();
    }

    // A page file's bytes, read as 8-bit units.
    explicit CQZ_CaretDocument(const std::string& bytes) : mEditor(&mDelegate), mContext(nullptr, &mDelegate)
    {
        CQZ_Stream stream;
        stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        stream.SetEightBitInput(true);
        CQZ_Parser().Parse(stream, mDocument);
        LayOut();
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    CQZ_VView& View() { return mView; }
    int32_t GetParagraphCount() { return mDocument.GetContentAt(0)->GetChildCount(); }

private:
    void LayOut()
    {
        mContext.SetDocument(&mDocument);
        mEditor.SetDocument(&mDocument);
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane_S_Body(&mEditor, mDocument.GetContentAt(0), &mView));
        Layout().SetViewSize(CQZ_Point(615, 815));
        CQZ_LayoutUpdate full;
        full.SetCode(CQZ_LayoutUpdate::kFullLayout);
        full.SetDocumentContext(&mContext);
        Layout().Update(full);
    }

    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane_S_Body> mPane;
};

// Steps from the walker's place until it lies on another line than the one it started on; false,
// with the walker put back, when the steps reach the document's edge first.
bool StepToLineBeyond(CQZ_VView& view, CQZ_NavigationContext& walker, bool down)
{
    float origin = 0.0f;
    float y = 0.0f;
    const CQZ_IntArray from(walker.GetPath());
    const CQZ_VLine* start = view.FindLine(from, origin, y);
    for (;;) {
        const CQZ_IntArray before(walker.GetPath());
        if (!(down ? walker.StepForward() : walker.StepBackward()) && walker.GetPath().IsEqual(before)) {
            walker.SetPath(from);
            return false;
        }
        const CQZ_VLine* line = view.FindLine(walker.GetPath(), origin, y);
        if (line && line != start)
            return true;
    }
}

// Whether the view has a line beyond the one at the path, in document order.
bool HasLineBeyond(CQZ_VView& view, const CQZ_IntArray& from, bool down)
{
    CQZ_NavigationContext walker(&view, from);
    return StepToLineBeyond(view, walker, down);
}

// A line move that fails is a fault where a line lies beyond the caret's; at the document's first
// or last line it is the edge, where the caret must stay where it was. The walker is put back after
// a failed move.
struct SLineMoves
{
    int32_t mMoves = 0;
    int32_t mEdges = 0;
    int32_t mFailures = 0;
    int32_t mCaretsMoved = 0;

    bool Move(CQZ_VView& view, CQZ_NavigationContext& walker, bool down)
    {
        const CQZ_IntArray before(walker.GetPath());
        ++mMoves;
        if (down ? walker.MoveLineDown(1) : walker.MoveLineUp(1))
            return true;
        if (HasLineBeyond(view, before, down))
            ++mFailures;
        else
            ++mEdges;
        if (!walker.GetPath().IsEqual(before))
            ++mCaretsMoved;
        walker.SetPath(before);
        return false;
    }
};

CQZ_IntArray MiddlePath(CQZ_CaretDocument& document)
{
    CQZ_IntArray path;
    path.Append(0);
    path.Append(document.GetParagraphCount() / 2);
    path.Append(0);
    return path;
}

// Moves from the start of the paragraph in the middle of the document, and from there again after a
// move that fails (at the document's end); a word move that cannot go (a separator under the
// caret) steps once instead.
template <typename Move>
double MovesPerSecond(CQZ_CaretDocument& document, Move move, int32_t& failures)
{
    const CQZ_IntArray path = MiddlePath(document);
    CQZ_NavigationContext walker(&document.View(), path);
    failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kMoves; ++i) {
        if (!move(walker)) {
            ++failures;
            walker.SetPath(path);
        }
    }
    return kMoves / SecondsSince(start);
}

// Line moves down from the middle, and up, each back to the middle at the document's edge.
double LineMovesPerSecond(CQZ_CaretDocument& document, bool down, SLineMoves& moves)
{
    const CQZ_IntArray path = MiddlePath(document);
    CQZ_NavigationContext walker(&document.View(), path);
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kMoves; ++i) {
        walker.SetGoalX(200.0f);
        if (!moves.Move(document.View(), walker, down))
            walker.SetPath(path);
    }
    return kMoves / SecondsSince(start);
}

void PrintLineMoves(const char* what, const SLineMoves& moves)
{
    std::printf("  %s: %d line moves, %d at the document's edge, failed where a line exists: %d; carets moved by a"
                " failed move: %d\n",
                what, moves.mMoves, moves.mEdges, moves.mFailures, moves.mCaretsMoved);
}

void Run(int32_t paragraphs)
{
    const auto start = std::chrono::steady_clock::now();
    CQZ_CaretDocument document(paragraphs);
    const double layoutSeconds = SecondsSince(start);
    int32_t stepFailures = 0;
    int32_t wordFailures = 0;
    SLineMoves down;
    SLineMoves up;
    const double steps = MovesPerSecond(document, [](CQZ_NavigationContext& w) { return w.StepForward(); }, stepFailures);
    const double words = MovesPerSecond(
        document, [](CQZ_NavigationContext& w) { return w.MoveWordForward() || w.StepForward(); }, wordFailures);
    const double lines = LineMovesPerSecond(document, true, down);
    LineMovesPerSecond(document, false, up);
    std::printf("%5d pages (%5d paragraphs, laid out in %.1f s): %8.0f steps/s, %8.0f word moves/s, %8.0f line moves/s"
                " (steps failed: %d, word moves failed: %d)\n",
                document.Layout().GetPageCount(), paragraphs, layoutSeconds, steps, words, lines, stepFailures,
                wordFailures);
    PrintLineMoves("down", down);
    PrintLineMoves("up", up);
}

// Every line of a page file, down from the first paragraph to the document's end and back up; past a
// failed move the sweep steps on to the next line.
void SweepFile(const char* file)
{
    std::string bytes;
    if (FILE* input = std::fopen(file, "rb")) {
        char piece[65536];
        for (size_t count; (count = std::fread(piece, 1, sizeof piece, input)) > 0;)
            bytes.append(piece, count);
        std::fclose(input);
    }
    CQZ_CaretDocument document(bytes);
    CQZ_IntArray path;
    path.Append(0);
    path.Append(0);
    CQZ_NavigationContext walker(&document.View(), path);
    while (!walker.IsInParagraph() && walker.StepForward()) {
    }
    SLineMoves downMoves;
    SLineMoves upMoves;
    const auto start = std::chrono::steady_clock::now();
    for (bool down : {true, false}) {
        SLineMoves& moves = down ? downMoves : upMoves;
        while (moves.Move(document.View(), walker, down) || StepToLineBeyond(document.View(), walker, down)) {
        }
    }
    std::printf("%s, %d pages: %.0f line moves/s\n", file, document.Layout().GetPageCount(),
                (downMoves.mMoves + upMoves.mMoves) / SecondsSince(start));
    PrintLineMoves("down", downMoves);
    PrintLineMoves("up", upMoves);
}

} // namespace

// CaretBench [FILE]: the seeded documents, then every line of the file when one is given.
int main(int argc, char** argv)
{
    std::printf("%d moves of each kind from the middle of the document; a move asks the view for one line.\n", kMoves);
    Run(305);
    Run(3050);
    if (argc > 1)
        SweepFile(argv[1]);
    return 0;
}
