// CQZ_ICFWriter and CQZ_ICFExportContext: the writer of intermediate-file records for conversion export.
//
// The icf export state (CQZ_ICFExportContext) is shared by the writer's records: the left and right edge, the
// current and next margins, the paragraph-written flag, and a table's current column and column count. The writer
// carries a character above 255 in an XCS record of set 9998 with its code, then "?" as plain fallback, since
// cutting it to its low byte wrote another letter.
#pragma once

#include <cstdint>

#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_ICFExportContext;
class CQZ_Stream;

// A record is ESC GS, a three-letter code, its fields each ended by US, and RS. The stream is
// written one byte per character.
class CQZ_ICFWriter
{
public:
    explicit CQZ_ICFWriter(CQZ_Stream& stream);
    CQZ_ICFWriter(const CQZ_ICFWriter&) = delete;
    CQZ_ICFWriter& operator=(const CQZ_ICFWriter&) = delete;

    void BeginField(const wchar_t* code);
    // A whole record of the code with no fields; "ERJ", "BRA" and "BCA" set the alignment flags.
    void BeginRecord(const wchar_t* code);
    void EndRecord();
    void WriteRaw(const wchar_t* text);
    void WriteField(const wchar_t* text);
    void WriteNarrowField(const char* text);
    void WriteUnsigned(uint32_t n);
    void WriteTwips(int32_t n);
    void WriteTenths(int32_t n);
    void WriteHex2(uint32_t n);
    void WriteHex4(uint32_t n);
    void WriteSigned(int32_t n);
    // Each character as one byte: 128 to 255 become XCS 819 and UCS records, a character above
    // 255 an XCS record of set 9998 carrying its code, with "?" as the plain fallback.
    void WriteText(const wchar_t* text);
    void WriteTextField(const wchar_t* text);
    // The stream's bytes from its start as lower-case hexadecimal pairs, then one US.
    void WritePictureBytes(CQZ_Stream& picture);
    // Ends every open record, then writes the text.
    void CloseAll(const wchar_t* text);
    // The thirteen records every exported document starts with; the same for every document but for
    // the text area's margins, which come from the export state.
    void WriteHeader(const CQZ_ICFExportContext& state);

    int32_t GetDepth() const { return mDepth; }
    uint32_t GetAlignmentFlagA() const { return mAlignmentA; }
    uint32_t GetAlignmentFlagB() const { return mAlignmentB; }
    // The export state the writer serves, null for a bare writer.
    CQZ_ICFExportContext* GetExportContext() const { return moExportContext; }
    void SetExportContext(CQZ_ICFExportContext* context) { moExportContext = context; }

    // Whole points the margin properties leave for the next paragraph's margin record.
    int32_t GetPendingLeftMargin() const { return mPendingLeftMargin; }
    int32_t GetPendingRightMargin() const { return mPendingRightMargin; }
    void SetPendingLeftMargin(int32_t points) { mPendingLeftMargin = points; }
    void SetPendingRightMargin(int32_t points) { mPendingRightMargin = points; }

private:
    void WriteByte(uint32_t b);
    void WriteCharacter(uint32_t code);

    uint32_t mAlignmentA = 0;
    uint32_t mAlignmentB = 0;
    CQZ_Stream& mStream;
    int32_t mDepth = 0;
    int32_t mPendingLeftMargin = 0;
    int32_t mPendingRightMargin = 0;
    CQZ_ICFExportContext* moExportContext = nullptr;
};

// The text area in points: its left edge, its right edge (a table's total width), the current left
// and right margins (a table's indents) and the next ones, which element styles set for the
// paragraph to come and which that paragraph makes current; table records count columns here.
class CQZ_ICFExportContext
{
public:
    static constexpr int32_t kDefaultLeftEdge = 70;
    static constexpr int32_t kDefaultRightEdge = 530;

    explicit CQZ_ICFExportContext(CQZ_DocumentContext* context) : moContext(context) {}
    ~CQZ_ICFExportContext();
    CQZ_ICFExportContext(const CQZ_ICFExportContext&) = delete;
    CQZ_ICFExportContext& operator=(const CQZ_ICFExportContext&) = delete;

    void OpenWriter(CQZ_Stream& stream);
    CQZ_ICFWriter* GetWriter() const { return moWriter; }
    CQZ_DocumentContext* GetContext() const { return moContext; }

    int32_t GetLeftEdge() const { return mLeftEdge; }
    void SetLeftEdge(int32_t edge) { mLeftEdge = edge; }
    int32_t GetRightEdge() const { return mRightEdge; }
    void SetRightEdge(int32_t edge) { mRightEdge = edge; }
    int32_t GetNextLeftMargin() const { return mNextLeftMargin; }
    void SetNextLeftMargin(int32_t margin) { mNextLeftMargin = margin; }
    int32_t GetNextRightMargin() const { return mNextRightMargin; }
    void SetNextRightMargin(int32_t margin) { mNextRightMargin = margin; }
    int32_t GetLeftMargin() const { return mLeftMargin; }
    void SetLeftMargin(int32_t margin) { mLeftMargin = margin; }
    int32_t GetRightMargin() const { return mRightMargin; }
    void SetRightMargin(int32_t margin) { mRightMargin = margin; }
    bool IsParagraphWritten() const { return mParagraphWritten != 0; }
    void SetParagraphWritten(bool written) { mParagraphWritten = written ? 1 : 0; }
    int32_t GetCurrentColumn() const { return mCurrentColumn; }
    void SetCurrentColumn(int32_t column) { mCurrentColumn = column; }
    int32_t GetColumnCount() const { return mColumnCount; }
    void SetColumnCount(int32_t count) { mColumnCount = count; }

private:
    int32_t mLeftEdge = kDefaultLeftEdge;
    int32_t mRightEdge = kDefaultRightEdge;
    int32_t mNextLeftMargin = 0;
    int32_t mNextRightMargin = 0;
    int32_t mLeftMargin = 0;
    int32_t mRightMargin = 0;
    uint32_t mParagraphWritten = 0;
    CQZ_ICFWriter* moWriter = nullptr;
    CQZ_DocumentContext* moContext;
    int32_t mCurrentColumn = 0;
    int32_t mColumnCount = 0;
};
