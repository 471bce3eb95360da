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
    // The export context, when given, is the state the content's records share.
    explicit CQZ_ICFWriter(CQZ_Stream& stream, CQZ_ICFExportContext* context = nullptr);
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
    // Each character as one byte: 128 to 255 become XCS 819 and UCS records, a character above
    // 255 an XCS record of set 9998 carrying its code, with "?" as the plain fallback.
    void WriteText(const wchar_t* text);
    void WriteTextField(const wchar_t* text);
    void WritePictureBytes(CQZ_Stream& picture);
    // Ends every open record, then writes the text.
    void CloseAll(const wchar_t* text);

    int32_t GetDepth() const { return mDepth; }
    uint32_t GetAlignmentFlagA() const { return mAlignmentA; }
    uint32_t GetAlignmentFlagB() const { return mAlignmentB; }
    CQZ_ICFExportContext* GetExportContext() const { return moExportContext; }

private:
    void WriteByte(uint32_t b);
    void WriteCharacter(uint32_t code);

    uint32_t mAlignmentA = 0;
    uint32_t mAlignmentB = 0;
    CQZ_Stream& mStream;
    int32_t mDepth = 0;
    CQZ_ICFExportContext* moExportContext;
};

// Lengths in points. The next margins are set by element styles for the paragraph to come; a
// paragraph makes them current when it writes its margins.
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

    int32_t mLeftEdge = kDefaultLeftEdge;
    int32_t mRightEdge = kDefaultRightEdge;
    int32_t mNextLeftMargin = 0;
    int32_t mNextRightMargin = 0;
    int32_t mCurrentLeftMargin = 0;
    int32_t mCurrentRightMargin = 0;
    uint32_t mParagraphWritten = 0;

private:
    CQZ_ICFWriter* moWriter = nullptr;
    CQZ_DocumentContext* moContext;
};
