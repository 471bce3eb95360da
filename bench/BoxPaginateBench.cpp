// Times paginating a body of 20-point blocks in groups of ten onto 800-point pages, and one incremental update in the middle.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchPagedPane.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_Content_S_Block.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane.h"
#include "QZ_VView.h"

namespace {

using Clock = std::chrono::steady_clock;

// Also used on a block that has been laid out, as Run does for its edit.
void SetHeight(CQZ_Content& block, const wchar_t* height)
{
    CQZ_CSSParser parser;
    // The old height goes first, so the block's own style holds one height declaration however
    // often this is called.
    block.GetElementStyle().EditDeclarations().RemoveByName(L"height");
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(L"height", CQZ_URL());
    parser.ParsePropertyValue(height, *property);
    block.GetElementStyle().AddProperty(property);
    block.InvalidateStyle();
}

// Blocks come in whole groups of ten, so a count is rounded down: 25 makes two groups, 20 blocks.
// The caller owns the returned body.
CQZ_Content_S_Block* MakeBody(int32_t blocks)
{
    auto* body = static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeBody));
    for (int32_t g = 0; g < blocks / 10; ++g) {
        auto* group = static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeDiv));
        for (int32_t b = 0; b < 10; ++b) {
            CQZ_Content* block = QZ_CreateContent(kTypeDiv);
            SetHeight(*block, L"20pt");
            group->AppendChild(block);
        }
        group->RenumberChildren();
        body->AppendChild(group);
    }
    body->RenumberChildren();
    return body;
}

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Run(int32_t blocks)
{
    // Declared before the pane, so destroyed after it: the pane refers to the body without owning
    // it.
    std::unique_ptr<CQZ_Content_S_Block> body(MakeBody(blocks));
    CQZ_BenchPagedPane bench(body.get());
    CQZ_VLayout& layout = bench.Layout();
    CQZ_DocumentContext& context = bench.Context();

    // Building the body and the pane stays outside the measured time.
    Clock::time_point start = Clock::now();
    bench.LayoutAll();
    const double fullMs = Milliseconds(start);
    // Kept now because the edit below may change the count, which is printed again after it.
    const int32_t pages = layout.GetPageCount();

    // The middle block grows to 30 points with the view on its page.
    const int32_t group = blocks / 20;
    // A group is ten blocks of 20 points, 200 in all, so an 800-point page takes four. With 25,000
    // blocks the middle group is 1250, on page 312 counted from zero, and the view's top goes to
    // 7.5 + 312 * 807.5 = 251947.5.
    const int32_t page = group / 4;
    bench.View().SetVisibleRect(CQZ_Rect(0, 7.5f + page * 807.5f, 615, 815));
    SetHeight(*body->GetChildAt(group)->GetChildAt(0), L"30pt");
    CQZ_IntArray path;
    body->GetChildAt(group)->GetChildAt(0)->GetPath(path);
    CQZ_LayoutUpdate edit;
    edit.SetCode(CQZ_LayoutUpdate::kPasted);
    edit.SetDocumentContext(&context);
    // The update starts at the changed block itself, given as a collapsed range at its path.
    edit.GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(path));
    // Restarted here so that the height change and the preparation of the update are not counted.
    start = Clock::now();
    layout.Update(edit);
    const double editMs = Milliseconds(start);

    std::printf("%7d blocks, %5d pages: full layout %8.1f ms, %6.3f ms per page, %6.2f us per block; "
                "incremental update in the middle %6.2f ms (foreground, %d pages now)\n",
                blocks, pages, fullMs, fullMs / pages, fullMs * 1000.0 / blocks, editMs, layout.GetPageCount());
    std::printf("ours: %.1f pages per second\n", pages * 1000.0 / fullMs);
}

} // namespace

// BoxPaginateBench [BLOCKS ...]: 25,000, 50,000 and 100,000 blocks without arguments.
int main(int argc, char** argv)
{
    // Each count must be at least 10: below that MakeBody builds no group, and Run has no block to
    // edit.
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            Run(std::atoi(argv[i]));
        return 0;
    }
    for (int32_t blocks : {25000, 50000, 100000})
        Run(blocks);
    return 0;
}
