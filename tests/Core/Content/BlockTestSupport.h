// Helpers of the block and table tests: tables built from cell texts, exports to text and record dumps.
#pragma once

#include <initializer_list>
#include <string>

#include "ContentTestTree.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "TestExport.h"

// A table of rows of cells, each cell holding one paragraph of its text (none for null).
inline CQZ_Content_S_Block_S_Table* QZ_TestTable(std::initializer_list<std::initializer_list<const wchar_t*>> rows)
{
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(QZ_CreateContent(kTypeTable));
    for (const auto& cells : rows) {
        CQZ_Content_S_Block* row = QZ_TestBlock(25);
        for (const wchar_t* text : cells)
            row->AppendChild(text ? QZ_TestBlock(26, {QZ_TestParagraph(text)}) : QZ_TestBlock(26));
        row->RenumberChildren();
        table->AppendChild(row);
    }
    table->RenumberChildren();
    return table;
}

// A table of r rows of c cells holding "r.c".
inline CQZ_Content_S_Block_S_Table* QZ_TestGrid(int32_t rows, int32_t columns)
{
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(QZ_CreateContent(kTypeTable));
    for (int32_t r = 0; r < rows; ++r) {
        CQZ_Content_S_Block* row = QZ_TestBlock(25);
        for (int32_t c = 0; c < columns; ++c) {
            CQZ_String text;
            text.Format(L"%d.%d", r, c);
            row->AppendChild(QZ_TestBlock(26, {QZ_TestParagraph(text.GetText())}));
        }
        row->RenumberChildren();
        table->AppendChild(row);
    }
    table->RenumberChildren();
    return table;
}

// The text of a paragraph, or of a block's first paragraph; "" for a block without one.
inline std::wstring QZ_TestCellText(CQZ_Content* content)
{
    if (content && !content->IsParagraph())
        content = content->GetChildCount() > 0 ? content->GetChildAt(0) : nullptr;
    if (!content || !content->IsParagraph())
        return L"";
    const CQZ_TextBuffer& text = static_cast<CQZ_Content_S_Paragraph*>(content)->GetText();
    std::wstring out;
    for (int32_t i = 0; i < text.GetSize(); ++i)
        out += static_cast<wchar_t>(text[i]);
    return out;
}

class CQZ_TestBlockExport
{
public:
    CQZ_TestBlockExport()
    {
        mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        mContext.SetFlag(CQZ_ExportContext::kCRLF, false);
        mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, false);
    }

    CQZ_String Export(CQZ_Content& content)
    {
        mContext.ClearText();
        mContext.SetFlag(CQZ_ExportContext::kLineStarted, false);
        content.Export(mContext);
        return mContext.GetText();
    }

    CQZ_TestExportContext mContext;
};

// The records an element writes, with ESC GS shown as "<", US as "|" and RS as ">".
inline std::string QZ_TestICF(CQZ_Content& content, int32_t leftEdge, int32_t rightEdge)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ICFExportContext context(nullptr);
    context.OpenWriter(stream);
    context.SetLeftEdge(leftEdge);
    context.SetRightEdge(rightEdge);
    content.ExportICF(*context.GetWriter());
    const char* bytes = reinterpret_cast<const char*>(stream.GetMemoryBuffer());
    std::string dump;
    for (int32_t i = 0; i < stream.GetByteLength(); ++i) {
        const char b = bytes[i];
        if (b == 0x1B)
            continue;
        dump += b == 0x1D ? '<' : b == 0x1F ? '|' : b == 0x1E ? '>' : b;
    }
    return dump;
}
