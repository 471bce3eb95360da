// CQZ_ICFWriter and CQZ_ICFExportContext: the writer of intermediate-file records for conversion export.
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
    // A whole record of the code with no fields.
    void BeginRecord(const wchar_t* code);
    void EndRecord();
    void WriteField(const wchar_t* text);
    void WriteUnsigned(uint32_t n);
    void WriteHex2(uint32_t n);
    void WriteHex4(uint32_t n);
    void WriteSigned(int32_t n);
    // Each character by its low 8 bits; a byte of 128 or more becomes an XCS and a UCS record.
    void WriteText(const wchar_t* text);
    // The stream's bytes from its start, as the open record's data.
    void WritePicture(CQZ_Stream& picture);

    int32_t GetDepth() const { return mDepth; }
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

    CQZ_Stream& mStream;
    int32_t mDepth = 0;
    int32_t mPendingLeftMargin = 0;
    int32_t mPendingRightMargin = 0;
    CQZ_ICFExportContext* moExportContext = nullptr;
};

class CQZ_ICFExportContext
{
public:
    explicit CQZ_ICFExportContext(CQZ_DocumentContext* context) : moContext(context) {}
    ~CQZ_ICFExportContext();
    CQZ_ICFExportContext(const CQZ_ICFExportContext&) = delete;
    CQZ_ICFExportContext& operator=(const CQZ_ICFExportContext&) = delete;

    void OpenWriter(CQZ_Stream& stream);
    CQZ_ICFWriter* GetWriter() const { return moWriter; }
    CQZ_DocumentContext* GetContext() const { return moContext; }

    // The text area in points: its left edge, its right edge (a table's total width) and the
    // current left and right margins (a table's indents); table records count columns here.
    int32_t GetLeftEdge() const { return mLeftEdge; }
    void SetLeftEdge(int32_t edge) { mLeftEdge = edge; }
    int32_t GetRightEdge() const { return mRightEdge; }
    void SetRightEdge(int32_t edge) { mRightEdge = edge; }
    int32_t GetLeftMargin() const { return mLeftMargin; }
    void SetLeftMargin(int32_t margin) { mLeftMargin = margin; }
    int32_t GetRightMargin() const { return mRightMargin; }
    void SetRightMargin(int32_t margin) { mRightMargin = margin; }
    int32_t GetCurrentColumn() const { return mCurrentColumn; }
    void SetCurrentColumn(int32_t column) { mCurrentColumn = column; }
    int32_t GetColumnCount() const { return mColumnCount; }
    void SetColumnCount(int32_t count) { mColumnCount = count; }

private:
    CQZ_ICFWriter* moWriter = nullptr;
    CQZ_DocumentContext* moContext;
    int32_t mLeftEdge = 0;
    int32_t mRightEdge = 0;
    int32_t mLeftMargin = 0;
    int32_t mRightMargin = 0;
    int32_t mCurrentColumn = 0;
    int32_t mColumnCount = 0;
};
