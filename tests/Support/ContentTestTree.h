// Small content trees built in code for the content tests, and paths written as text.
#pragma once

#include <initializer_list>
#include <string>

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "QZ_IntArray.h"

inline CQZ_IntArray QZ_TestPath(std::initializer_list<int32_t> values)
{
    CQZ_IntArray path;
    for (int32_t value : values)
        path.Append(value);
    return path;
}

inline std::string QZ_TestPathText(const CQZ_IntArray& path)
{
    std::string text = "[";
    for (int32_t i = 0; i < path.GetSize(); ++i)
        text += (i ? "," : "") + std::to_string(path[i]);
    return text + "]";
}

inline CQZ_Content_S_Block* QZ_TestBlock(int32_t type, std::initializer_list<CQZ_Content*> children = {})
{
    CQZ_Content_S_Block* block = static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(type));
    for (CQZ_Content* child : children)
        block->AppendChild(child);
    block->RenumberChildren();
    return block;
}

inline CQZ_Content_S_Paragraph* QZ_TestParagraph(const wchar_t* text)
{
    CQZ_Content_S_Paragraph* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    paragraph->AppendText(text);
    return paragraph;
}

// body [0]: p "Hello" [0,0]; div [0,1] with p "ab"; table [0,2] of two rows of two cells, the
// first row's cells holding "x" and "y", the second row's cells empty.
inline CQZ_Content_S_Block* QZ_TestBody()
{
    auto cell = [](const wchar_t* text) {
        return text ? QZ_TestBlock(26, {QZ_TestParagraph(text)}) : QZ_TestBlock(26);
    };
    CQZ_Content_S_Block* table = QZ_TestBlock(24, {QZ_TestBlock(25, {cell(L"x"), cell(L"y")}),
                                                   QZ_TestBlock(25, {cell(nullptr), cell(nullptr)})});
    return QZ_TestBlock(4, {QZ_TestParagraph(L"Hello"), QZ_TestBlock(20, {QZ_TestParagraph(L"ab")}), table});
}

// The object at a path below the body, which stands at top-level index 0.
inline CQZ_Content* QZ_TestAt(CQZ_Content& body, std::initializer_list<int32_t> below)
{
    CQZ_Content* content = &body;
    for (int32_t index : below)
        content = content->GetChildAt(index);
    return content;
}
