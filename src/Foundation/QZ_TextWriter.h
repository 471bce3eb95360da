// CQZ_TextWriter: the plain-text writer, with line wrapping, paragraph spacing and text rules.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

// Keeps the settings and the running position of a plain-text writer. The setters only store their
// values, which later writes read, so a change leaves text already written as it is. All output
// passes through the private Emit, while the public write methods keep the column and line count
// in step with it.
class CQZ_ContentRange;
class CQZ_DocumentContext;
class CQZ_Stream;

class CQZ_TextWriter : public CQZ_Exportable
{
public:
    static constexpr int32_t kDefaultWidth = 80;

    // Symbol kinds of the paragraph writers besides plain characters.
    enum Symbol : int32_t
    {
        kSymbolNone = -1,
        kSymbolElement = 1,
        kSymbolLineBreak = 2,
        // Writes nothing, so a carriage return followed by a line feed makes one line end, not
        // two.
        kSymbolLineFeed = 10,
        kSymbolCarriageReturn = 13,
        kSymbolSpace = 32,
    };

    CQZ_TextWriter();

    void SetStream(CQZ_Stream* stream) { mStream = stream; }
    CQZ_Stream* GetStream() const { return mStream; }
    void SetDocumentContext(CQZ_DocumentContext* context) { mDocumentContext = context; }
    CQZ_DocumentContext* GetDocumentContext() const { return mDocumentContext; }
    void SetRange(CQZ_ContentRange* range) { mRange = range; }
    CQZ_ContentRange* GetRange() const { return mRange; }
    void SetDoubleSpacing(bool on) { mDoubleSpacing = on; }
    bool IsDoubleSpacing() const { return mDoubleSpacing; }
    void SetCRLF(bool on) { mCRLF = on; }
    bool IsCRLF() const { return mCRLF; }
    // 0 or less: no wrapping.
    void SetLineWidth(int32_t width) { mLineWidth = width; }
    int32_t GetLineWidth() const { return mLineWidth; }
    void SetRuleWidth(int32_t width) { mRuleWidth = width; }
    int32_t GetRuleWidth() const { return mRuleWidth; }
    int32_t GetColumn() const { return mColumn; }
    int32_t GetLineCount() const { return mLineCount; }

    // A paragraph end: with double spacing it leaves an empty line.
    void NewLine();
    void WriteLineEnd();
    void WriteSymbol(int32_t kind);
    // Wrapping happens only here: at or past the line width the space becomes a line end. A long
    // word is never split and may run over the width.
    void WriteSpace();
    void WriteText(const wchar_t* text);
    void WriteString(const CQZ_String& text) { WriteText(text.GetText()); }
    void WriteRuleTitle(const wchar_t* title);

private:
    void Emit(const wchar_t* text);

    // The three pointers are borrowed: the writer deletes none of them, so the stream must outlive
    // its last write.
    CQZ_Stream* mStream = nullptr;
    CQZ_DocumentContext* mDocumentContext = nullptr;
    CQZ_ContentRange* mRange = nullptr;
    bool mDoubleSpacing = true;
    bool mCRLF = true;
    int32_t mLineWidth = kDefaultWidth;
    int32_t mRuleWidth = kDefaultWidth;
    // Counted in wchar_t units since the last line end.
    int32_t mColumn = 0;
    int32_t mLineCount = 0;
};
