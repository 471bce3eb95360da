// QZ_ExpectPagesDrawn: a layout's pages drawn at 96 dpi into PNG files of the build folder, for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "QP_APIShim.h"
#include "QZ_Rect.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VLayout.h"
#include "QZ_VPageImage.h"
#include "TestDump.h"

class CQZ_DocumentContext;

// Draws each page into build/tessel/test-pages/NAME/page-NNN.png, never compared: the pictures are
// for a person to look at. Each file must be a PNG as large as its page. The drawing options are
// those of an editing view (table guides, outlines); none draws the page as printed. Only the core
// test program, which defines TESSEL_TEST_PAGES, includes this.
inline void QZ_ExpectPagesDrawn(CQZ_VLayout& layout, const char* name, CQZ_DocumentContext* context,
                                uint8_t drawingOptions = 0)
{
    const std::string folder = std::string(TESSEL_TEST_PAGES) + "/" + name;
    std::wstring wide(folder.begin(), folder.end());
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    QP_CreateDirectory(std::wstring(TESSEL_TEST_PAGES, TESSEL_TEST_PAGES + strlen(TESSEL_TEST_PAGES)).c_str(), nullptr);
    QP_CreateDirectory(wide.c_str(), nullptr);
    CQZ_VPageImage image;
    image.SetDrawingOptions(drawingOptions);
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        wchar_t path[300];
        swprintf(path, 300, L"%ls\\page-%03d.png", wide.c_str(), i + 1);
        ASSERT_TRUE(image.Draw(layout, i, context));
        ASSERT_TRUE(image.WritePNG(path));
        const std::string bytes = QZ_TestReadFile(path);
        ASSERT_GE(bytes.size(), 24u);
        EXPECT_EQ(0, bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8));
        auto big = [&bytes](size_t at) {
            return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
                   (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
                   (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) | static_cast<uint8_t>(bytes[at + 3]);
        };
        const CQZ_Rect& page = layout.GetPage(i)->GetRect();
        EXPECT_EQ(static_cast<uint32_t>(page.GetWidth() * 4 / 3 + 0.5f), big(16));
        EXPECT_EQ(static_cast<uint32_t>(page.GetHeight() * 4 / 3 + 0.5f), big(20));
    }
}
