// Times painting the pages of a laid-out document of seeded paragraphs into a 96-dpi DIB: the mean and the worst page.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "BenchSeeded.h"
#include "QP_Windows.h"
#include "BenchPagedPane.h"
#include "BenchStyle.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPane.h"
#include "QZ_VView.h"

namespace {

constexpr int32_t kParagraphs = 2000;
// Printed beside the results for comparison only; a slower run still returns 0.
constexpr double kGoalMs = 16.0;
// Pixels per point: 96 / 72 is 4/3, so the 12pt body text comes out 16 pixels high.
constexpr float kScale = 96.0f / 72.0f;

// The fixed arguments and the order of the draws settle the text. One more or one fewer call to
// Next in Body changes every later word, so new timings no longer compare with earlier ones.
CQZ_BenchRandom gRandom(20261215, 16);

// Paragraphs of 20 to 120 seeded words; every fifth underlined, every seventh in a colour.
CQZ_Content_S_Block* Body()
{
    auto* body = static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeBody));
    QZ_BenchStyle(*body, L"font-family", L"\"Times New Roman\"");
    QZ_BenchStyle(*body, L"font-size", L"12pt");
    for (int32_t i = 0; i < kParagraphs; ++i) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
        // Next(101) yields 0 to 100, hence 20 to 120 words.
        const int32_t words = 20 + static_cast<int32_t>(gRandom.Next(101));
        for (int32_t w = 0; w < words; ++w) {
            if (w > 0)
                paragraph->AppendCharacter(L' ');
            const uint32_t letters = 1 + gRandom.Next(9);
            for (uint32_t l = 0; l < letters; ++l)
                paragraph->AppendCharacter(static_cast<wchar_t>(L'a' + gRandom.Next(26)));
        }
        // The two tests are independent: paragraphs 0, 35, 70 and so on are both underlined and
        // navy.
        if (i % 5 == 0)
            QZ_BenchStyle(*paragraph, L"text-decoration", L"underline");
        if (i % 7 == 0)
            QZ_BenchStyle(*paragraph, L"color", L"navy");
        body->AppendChild(paragraph);
    }
    body->RenumberChildren();
    return body;
}

} // namespace

int main()
{
    // Declared before the pane that is given its raw pointer, so the content is destroyed after
    // the pane.
    std::unique_ptr<CQZ_Content_S_Block> body(Body());
    CQZ_BenchPagedPane bench(body.get());
    CQZ_VLayout& layout = bench.Layout();
    CQZ_DocumentContext& context = bench.Context();
    bench.LayoutAll();
    const int32_t pages = layout.GetPageCount();

    // One page-sized white DIB at 96 dpi, cleared before each page.
    const int width = static_cast<int>(615 * kScale);
    // The cast drops the fraction: 815 * 4/3 is 1086.67, so 1086 rows, beside a width of 820.
    const int height = static_cast<int>(815 * kScale);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, with row 0 at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, width, height};

    double total = 0;
    double worst = 0;
    for (int32_t p = 0; p < pages; ++p) {
        // Cleared before the clock starts, so the fill is not counted in the page's time.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        CQZ_VFrame* page = layout.GetPage(p);
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner block ends the drawing context before the clock is read, so its setup and
            // teardown count towards the page.
            CQZ_VFrameContext_S_Drawing drawing(&context, dc);
            drawing.SetScale(kScale, kScale);
            drawing.PrepareDevice();
            // Moves the page's own corner to the bitmap's: a page whose rectangle starts at y 1630
            // gets the origin -1630 and lands at row 0.
            drawing.SetOrigin(CQZ_Point(-page->GetRect().GetX(), -page->GetRect().GetY()));
            page->Draw(drawing);
        }
        const double ms = QZ_BenchMillisecondsSince(start);
        total += ms;
        worst = std::max(worst, ms);
    }
    // GDI does not delete a bitmap still selected into a device context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    std::printf("%d paragraphs, %d pages painted into a 96-dpi DIB: mean %.2f ms a page, worst %.2f ms (goal %.0f ms)\n",
                kParagraphs, pages, pages ? total / pages : 0.0, worst, kGoalMs);
    return 0;
}
