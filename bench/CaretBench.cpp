// Times caret moves over paged documents of about 50 and 500 pages: character steps and word moves, each asking the view for its line.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_NavigationContext.h"
#include "QZ_Parser.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane.h"
#include "QZ_VView.h"

namespace {

constexpr int32_t kMoves = 10000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint32_t gSeed = 20261215;
uint32_t Next(uint32_t bound)
{
    gSeed = gSeed * 1103515245u + 12345u;
    return (gSeed >> 16) % bound;
}

// Paragraphs of 40 to 120 seeded words, with a comma now and then.
std::wstring Html(int32_t paragraphs)
{
    std::wstring html = L"<html><body>";
    for (int32_t p = 0; p < paragraphs; ++p) {
        html += L"<p>";
        const uint32_t words = 40 + Next(81);
        for (uint32_t w = 0; w < words; ++w) {
            if (w > 0)
                html += Next(8) ? L" " : L", ";
            const uint32_t letters = 1 + Next(9);
            for (uint32_t i = 0; i < letters; ++i)
                html += static_cast<wchar_t>(L'a' + Next(26));
        }
        html += L"</p>";
    }
    return html + L"</body></html>";
}

// A parsed document in a page-layout pane on a 615 by 815 view, laid out in full.
class CQZ_CaretDocument
{
public:
    explicit CQZ_CaretDocument(int32_t paragraphs) : mEditor(&mDelegate), mContext(nullptr, &mDelegate)
    {
        CQZ_Parser().ParseText(Html(paragraphs).c_str(), mDocument);
        mContext.SetDocument(&mDocument);
        mEditor.SetDocument(&mDocument);
        mEditor.SetViewSettings(CQZ_VEditor_S_Document::kPageLayout);
        mView.SetVisibleRect(CQZ_Rect(0, 0, 615, 815));
        mPane.reset(new CQZ_VPane(&mEditor, mDocument.GetContentAt(0), &mView));
        Layout().SetViewSize(CQZ_Point(615, 815));
        CQZ_LayoutUpdate full;
        full.SetCode(CQZ_LayoutUpdate::kFullLayout);
        full.SetDocumentContext(&mContext);
        Layout().Update(full);
    }

    CQZ_VLayout& Layout() { return *mPane->GetLayout(); }
    CQZ_VView& View() { return mView; }
    int32_t GetParagraphCount() { return mDocument.GetContentAt(0)->GetChildCount(); }

private:
    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
    CQZ_VView mView;
    std::unique_ptr<CQZ_VPane> mPane;
};

// Moves from the start of the paragraph in the middle of the document, and from there again after a
// move that fails (at the document's end); a word move that cannot go (a separator under the
// caret) steps once instead.
template <typename Move>
double MovesPerSecond(CQZ_CaretDocument& document, Move move, int32_t& failures)
{
    CQZ_IntArray path;
    path.Append(0);
    path.Append(document.GetParagraphCount() / 2);
    path.Append(0);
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

void Run(int32_t paragraphs)
{
    const auto start = std::chrono::steady_clock::now();
    CQZ_CaretDocument document(paragraphs);
    const double layoutSeconds = SecondsSince(start);
    int32_t stepFailures = 0;
    int32_t wordFailures = 0;
    int32_t lineFailures = 0;
    const double steps = MovesPerSecond(document, [](CQZ_NavigationContext& w) { return w.StepForward(); }, stepFailures);
    const double words = MovesPerSecond(
        document, [](CQZ_NavigationContext& w) { return w.MoveWordForward() || w.StepForward(); }, wordFailures);
    const double lines = MovesPerSecond(
        document,
        [](CQZ_NavigationContext& w) {
            w.SetGoalX(200.0f);
            return w.MoveLineDown(1);
        },
        lineFailures);
    std::printf("%5d pages (%5d paragraphs, laid out in %.1f s): %8.0f steps/s, %8.0f word moves/s, %8.0f line moves/s"
                " (failed: %d, %d, %d)\n",
                document.Layout().GetPageCount(), paragraphs, layoutSeconds, steps, words, lines, stepFailures,
                wordFailures, lineFailures);
}

} // namespace

int main()
{
    std::printf("%d moves of each kind from the middle of the document; a move asks the view for one line.\n", kMoves);
    Run(305);
    Run(3050);
    return 0;
}
