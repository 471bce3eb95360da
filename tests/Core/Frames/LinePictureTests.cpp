// A paragraph with every decoration, mark and box and a selection, drawn at 96 dpi into a DIB and written as PNG for a person to look at.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>
#include <vector>

#include <png.h>

#include "QP_Windows.h"
#include "QZ_Attribute.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VHighlight.h"
#include "TestBitmapDevice.h"
#include "TestTextFrame.h"

namespace {

// Writes the device's pixels as an RGB PNG; false when the file cannot be written.
bool WritePNG(const CQZ_TestBitmapDevice& device, int size, const std::wstring& path)
{
    // The file is opened before the libpng structures are made, so a path that cannot be written
    // returns early with nothing to release.
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero. The
    // block is skipped, written stays false and the cleanup below still runs.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(size) * 3);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // A COLORREF keeps red in its lowest byte, so the channels are taken out one by
                // one into the R, G, B order that PNG expects.
                const COLORREF color = device.At(x, y);
                row[x * 3] = GetRValue(color);
                row[x * 3 + 1] = GetGValue(color);
                row[x * 3 + 2] = GetBValue(color);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    fclose(file);
    return written;
}

class LinePictureTest : public ::testing::Test, protected CQZ_TestTextFrame
{
};

TEST_F(LinePictureTest, AParagraphWithEveryDecorationIsWrittenForALook)
{
    // The literal is split after \x00A0 because the d that follows is a hexadecimal digit and
    // would be read as part of the escape.
    CQZ_Content_S_Paragraph* paragraph =
        QZ_TestParagraph(L"over under dashed dotted double through boxed blink a\tb  c\x00A0" L"d soft\x00ADhyphen end");
    // A span runs from mStart up to but not including mEnd, counted in characters of the text
    // above: under is 5 to 10. An edit to the words must move these positions too.
    struct Span
    {
        int32_t mStart;
        int32_t mEnd;
        const wchar_t* mProperty;
        const wchar_t* mValue;
    } spans[] = {
        {0, 4, L"text-decoration-overline", L"normal"},        {5, 10, L"text-decoration-underline", L"normal"},
        {11, 17, L"text-decoration-underline", L"dashed"},     {18, 24, L"text-decoration-underline", L"dotted"},
        {25, 31, L"text-decoration-underline", L"double"},     {32, 39, L"text-decoration-line-through", L"normal"},
        {40, 45, L"text-decoration-box", L"normal"},           {46, 51, L"color", L"blue"},
    };
    for (const Span& span : spans)
        AddRun(paragraph, CQZ_Attribute::kTypeSpan, span.mStart, span.mEnd, {{span.mProperty, span.mValue}});
    QZ_Styled(paragraph, {{L"text-tab-stops", L"tab-stop(left, dotted, 300pt)"}});
    LayOut(paragraph, 280);

    const int size = 400;
    CQZ_TestBitmapDevice device(size);
    CQZ_VFrameContext_S_Drawing drawing(&mDocumentContext, device.GetDC());
    // One point is 96/72 pixels at 96 dpi, so 280 points come to about 373 of the bitmap's 400
    // pixels.
    const float scale = 96.0f / 72.0f;
    drawing.SetScale(scale, scale);
    drawing.SetOrigin(CQZ_Point(10, 10));
    drawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, true);
    drawing.PrepareDevice();
    for (int32_t i = 0; i < LineCount(); ++i)
        Line(i).Draw(drawing);

    // Both ends begin as the frame's content path and get a character position: 3 to 14 selects
    // from the r of over to the das of dashed.
    CQZ_IntArray start = mFrame->GetContentPath();
    CQZ_IntArray end = start;
    start.Append(3);
    end.Append(14);
    CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
    CQZ_VHighlight highlight;
    CQZ_VFrameContext_S_Highlight collect(&mDocumentContext);
    collect.SetSelection(&selection);
    collect.SetTarget(&highlight);
    // This is the origin the lines were drawn with, so the highlight falls on the text. It is set
    // back to zero before Show, which would otherwise shift the rectangles a second time.
    collect.SetOrigin(CQZ_Point(10, 10));
    collect.SetClipRect(CQZ_Rect(0, 0, 1000, 1000));
    for (int32_t i = 0; i < LineCount() && !selection.HasFlag(CQZ_ContentSelection::kDone); ++i)
        Line(i).CollectSelectionHighlight(collect);
    drawing.SetOrigin(CQZ_Point());
    highlight.Show(drawing);
    EXPECT_GT(highlight.GetRectCount(), 0);

    const std::string narrow = TESSEL_TEST_PICTURES;
    const std::wstring folder(narrow.begin(), narrow.end());
    // The result is ignored because the folder may exist already. If it could not be made,
    // WritePNG fails to open its file and the test reports that.
    CreateDirectoryW(folder.c_str(), nullptr);
    EXPECT_TRUE(WritePNG(device, size, folder + L"/line-decorations.png"));
}

} // namespace
