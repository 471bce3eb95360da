// Helpers for the paragraph and intermediate-file tests: runs made in one call, texts and records shown as strings.
#pragma once

#include <string>

#include "QZ_Attribute.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Stream.h"
#include "TestSupport.h"

inline CQZ_Attribute* QZ_TestRun(int32_t type, int32_t start, int32_t end)
{
    CQZ_Attribute* run = QZ_CreateAttribute(type);
    run->SetBounds(start, end);
    return run;
}

inline std::string QZ_TestParagraphText(const CQZ_Content_S_Paragraph& paragraph)
{
    CQZ_String text;
    paragraph.GetText(text, 0, -1);
    return QZ_TestNarrow(text);
}

// The bytes of a stream of intermediate-file records, with ESC left out and GS, US and RS shown
// as "{", "|" and "}".
inline std::string QZ_TestICFText(CQZ_Stream& stream)
{
    stream.Rewind();
    std::string text;
    for (int32_t b; (b = stream.GetByte()) >= 0;) {
        if (b != 27)
            text += b == 29 ? '{' : b == 31 ? '|' : b == 30 ? '}' : static_cast<char>(b);
    }
    return text;
}
