// Times edits kept on the undo chain: many small operations through perform-operation, and large HTML pastes performed, undone and redone beside the parse of the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchPagedPane.h"
#include "BenchMemory.h"
#include "QP_Windows.h"
#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "QZ_Operation_S_Paste.h"
#include "QZ_Parser.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VThread.h"


namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A small undoable edit: it keeps an inverse as every real one does, and changes nothing.
class CQZ_BenchOperation : public TQZ_OperationKind<CQZ_BenchOperation, kQZ_OperationChangeZIndex>
{
public:
    void Perform(CQZ_OperationContext& context) override
    {
        if (NeedsInverse(context))
            SetInverse(new CQZ_BenchOperation);
    }
};

// Counts the trims by the undo stack's size falling at a push.
void TimeSmallOperations(int32_t count, const wchar_t* threshold)
{
    QZ_SetStringSetting(kQZ_KeyUndoChainThreshold, threshold);
    CQZ_UIDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    editor.GetThread().RunHere();
    CQZ_UndoChain& chain = *editor.GetUndoChain();
    int32_t trims = 0;
    const auto start = Clock::now();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t before = chain.GetUndoCount();
        editor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(new CQZ_BenchOperation), true);
        trims += chain.GetUndoCount() <= before ? 1 : 0;
    }
    const double seconds = SecondsSince(start);
    std::printf("%7d operations, threshold %-7ls: %6.2f us an operation, %6d trims, peak working set %7.1f MB\n",
                count, threshold, seconds * 1e6 / count, trims, QZ_BenchMB(QZ_BenchMemoryCounters().PeakWorkingSetSize));
}

// Paragraphs of ordinary text, about `bytes` of HTML.
std::string Paragraphs(size_t bytes)
{
    const std::string paragraph =
        "<p>The quick brown fox jumps over the lazy dog, and the dog, undisturbed, goes on sleeping in the sun.</p>\n";
    std::string html = "<html><body>\n";
    while (html.size() < bytes)
        html += paragraph;
    return html + "</body></html>\n";
}

CQZ_HTMLDocument* Parse(const std::string& html, double& seconds)
{
    CQZ_Stream stream;
    stream.OpenBuffer(html.data(), static_cast<int32_t>(html.size()));
    stream.SetEightBitInput(true);
    auto* document = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    const auto start = Clock::now();
    parser.Parse(stream, *document);
    seconds = SecondsSince(start);
    return document;
}

// A paste of the HTML at the start of the body, as a clipboard paste inserts blocks; its inverse takes
// them away again. The paste parses its source itself, so perform includes a parse of those bytes.
void TimeLargeInsertion(size_t megabytes, bool withPane)
{
    double parseSeconds = 0;
    const std::string html = Paragraphs(megabytes << 20);
    delete Parse(html, parseSeconds);
    double targetParse = 0;
    CQZ_HTMLDocument* target = Parse(Paragraphs(4096), targetParse);
    auto* body = static_cast<CQZ_Content_S_Block*>(target->GetContentAt(0));
    std::unique_ptr<CQZ_BenchPagedPane> pane(withPane ? new CQZ_BenchPagedPane(body) : nullptr);
    double layout = 0;
    auto relayout = [&] {
        if (!pane)
            return;
        const auto start = Clock::now();
        pane->LayoutAll();
        layout += SecondsSince(start);
    };
    relayout();
    layout = 0;
    auto* source = new CQZ_Stream;
    source->OpenBuffer(html.data(), static_cast<int32_t>(html.size()));
    source->SetEightBitInput(true);
    CQZ_Operation_S_Paste paste;
    paste.SetKind(CQZ_Operation_S_Paste::kPasteHTML);
    paste.SetSource(source);
    CQZ_IntArray start;
    start.Append(0);
    start.Append(0);
    paste.SetSelection(CQZ_ContentRange::ConstructCollapsed(start));
    CQZ_DocumentContext context;
    context.SetDocument(target);
    double times[3] = {};
    for (int32_t step = 0; step < 3; ++step) {
        CQZ_OperationContext run(&context);
        const auto begun = Clock::now();
        if (step == 1)
            paste.Undo(run);
        else if (step == 0)
            paste.Perform(run);
        else
            paste.Redo(run);
        times[step] = SecondsSince(begun);
        relayout();
    }
    std::printf("%zu MB %-11s: perform %8.1f ms, undo %8.1f ms, redo %8.1f ms, layout %8.1f ms; parse alone %8.1f ms\n",
                megabytes, withPane ? "with pane" : "without", times[0] * 1e3, times[1] * 1e3, times[2] * 1e3,
                layout * 1e3, parseSeconds * 1e3);
    pane.reset();
    delete target;
}

} // namespace

int main()
{
    QZ_SetSettingsScratchSection(L"UndoChainBench");
    for (const wchar_t* threshold : {L"100", L"1000000"})
        for (int32_t count : {25000, 50000, 100000})
            TimeSmallOperations(count, threshold);
    for (bool withPane : {false, true})
        for (size_t megabytes : {1, 2, 4})
            TimeLargeInsertion(megabytes, withPane);
    return 0;
}
