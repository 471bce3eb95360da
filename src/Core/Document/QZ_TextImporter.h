// CQZ_TextImporter: plain text turned into HTML paragraphs that the parser reads back.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_DocumentContext;
class CQZ_Stream;

// One paragraph of class "Normal" per line, or per block of lines when empty lines delimit
// paragraphs. Spaces and tabs are written as character references so that HTML keeps them.
class CQZ_TextImporter : public CQZ_Exportable
{
public:
    enum : uint32_t { kEmptyLinesDelimitParagraphs = 0x01 };

    CQZ_TextImporter();
    CQZ_TextImporter(const CQZ_TextImporter&) = delete;
    CQZ_TextImporter& operator=(const CQZ_TextImporter&) = delete;

    uint32_t GetOptions() const { return mOptions; }
    void SetOptions(uint32_t options) { mOptions = options; }

    // Rewinds the input, writes the HTML and rewinds the output. A cancel of the context's thread
    // stops it after the current character; the output keeps what was written.
    void Convert(CQZ_DocumentContext& context, CQZ_Stream& input, CQZ_Stream& output);

private:
    static const wchar_t* EscapeOf(int32_t c);
    void WriteHTML();
    void OpenParagraph();
    void EndLine();

    uint32_t mOptions;
    CQZ_Stream* moInput;
    CQZ_Stream* moOutput;
    CQZ_DocumentContext* moContext;
    bool mParagraphOpen;
    int32_t mLineEnds;
};
