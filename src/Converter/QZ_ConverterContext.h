// CQZ_ConverterContext: one document conversion, from the import filter to the finished HTML file.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_ConverterOptions.h"
#include "QZ_NumberedName.h"
#include "QZ_OutsideModules.h"
#include "QZ_String.h"

class CQZ_ConverterCallback;
class CQZ_ConverterHTMLWriter;
class CQZ_ConverterMemoryStream;
class CQZ_ICFReader;

// The page the converted document is laid out on, in whole points.
struct SQZ_ConverterPageGeometry
{
    int32_t mWidth;
    int32_t mHeight;
    int32_t mLeftMargin;
    int32_t mRightMargin;
    int32_t mTopMargin;
    int32_t mBottomMargin;
    int32_t mHeaderMargin;
    int32_t mFooterMargin;
    bool mFirstMargins;
};

// A record code folded from its three letters: c3 * 16384 + c2 * 128 + c1.
constexpr uint32_t QZ_FoldRecordCode(unsigned char c1, unsigned char c2, unsigned char c3)
{
    return static_cast<uint32_t>(c3) * 16384u + static_cast<uint32_t>(c2) * 128u + c1;
}

// The record codes the converter knows, and their number.
int32_t QZ_ConverterRecordCodeCount();
bool QZ_IsConverterRecordCode(uint32_t code);

// Lives on the stack of one ConvertDoc call. Nested runs work on copies (same reader, writer copies),
// which hand back only the picture naming through CopyBack. Every failure raises
// CICF_ConverterException; only Convert catches it.
class CQZ_ConverterContext
{
public:
    using RecordHandler = void (CQZ_ConverterContext::*)(CQZ_ConverterCallback* callback);

    CQZ_ConverterContext();
    CQZ_ConverterContext(const CQZ_ConverterContext& other) = default;
    CQZ_ConverterContext& operator=(const CQZ_ConverterContext&) = delete;

    // 0 when the HTML file is written; -1 after exactly one Error. The buffer holds 1024 units.
    int32_t Convert(const CQZ_String& source, wchar_t* htmlPathBuffer, const CQZ_ConverterOptions& options,
                    CQZ_ConverterCallback* callback);
    int32_t BuildIntermediateFile(const CQZ_String& source, const CQZ_String& intermediate,
                                  CQZ_ConverterCallback* callback);
    void WriteDocument(CQZ_ICFReader& reader, CQZ_ConverterHTMLWriter& headWriter,
                       CQZ_ConverterHTMLWriter& bodyWriter, CQZ_ConverterCallback* callback);
    // Text and records up to the end of the file, or through the record whose code is stopCode.
    void ConvertRecords(CQZ_ConverterHTMLWriter& writer, uint32_t stopCode, CQZ_ConverterCallback* callback);
    bool ProcessRecord(uint32_t stopCode, CQZ_ConverterCallback* callback);
    void CopyBack(const CQZ_ConverterContext& copy);
    void CopyOptions(const CQZ_ConverterOptions& options);

    void WritePageRules(CQZ_ConverterHTMLWriter& headWriter);

    // Handler state resets, in the order a conversion makes them.
    void ResetPictureNaming();
    void ResetHeaderFooterFlags();
    void SetDefaultPageGeometry();
    void ResetStyleState();
    void ResetBaseIndents();
    void CreateFootnoteStream();
    void DeleteFootnoteStream();

    bool IsOptionOn(EQZ_ConverterOption option) const { return mOptions.IsOn(option); }
    uint32_t GetDocumentIdentifier() const { return mDocumentIdentifier; }
    uint32_t GetLastRecordCode() const { return mLastRecordCode; }
    const SQZ_ConverterPageGeometry& GetPageGeometry() const { return mPage; }

private:
    void RunConversion(const CQZ_String& source, wchar_t* htmlPathBuffer, const CQZ_ConverterOptions& options,
                       CQZ_ConverterCallback* callback, CQZ_String& intermediate);
    void ResetForConversion(CQZ_ConverterCallback* callback);
    void ConvertIntermediateFile(const CQZ_String& intermediate, CQZ_ConverterMemoryStream& head,
                                 CQZ_ConverterMemoryStream& body, CQZ_ConverterCallback* callback);
    void WriteHTMLFile(const CQZ_ConverterMemoryStream& head, const CQZ_ConverterMemoryStream& body);
    void DispatchRecord(uint32_t code, CQZ_ConverterCallback* callback);

    // The driver.
    CQZ_ICFReader* mReader;
    CQZ_ConverterHTMLWriter* mCurrentWriter;
    CQZ_ConverterHTMLWriter* mHeadWriter;
    CQZ_ConverterOptions mOptions;
    uint32_t mLastRecordCode;
    uint32_t mDocumentIdentifier;
    CQZ_String mHTMLPath;
    CQZ_NumberedName mPictureNaming;
    CQZ_String mPicturePath;
    bool mPicturesInFolder;

    // The record handlers' state.
    SQZ_ConverterPageGeometry mPage;
    bool mFirstHeader;
    bool mFirstFooter;
    bool mLineBreak;
    int32_t mStyleKind;
    bool mInsideStyleDefinition;
    int32_t mBaseLeftIndent;
    int32_t mBaseRightIndent;
    // Shared by the nested runs' copies; the last holder frees it.
    std::shared_ptr<CQZ_ConverterMemoryStream> mFootnoteStream;
};

// The progress function handed to the import filter; never raises. 0 lets the filter go on.
extern "C" int QZ_PROGRESS_CALL QZ_ImportFilterProgress(int percent);
