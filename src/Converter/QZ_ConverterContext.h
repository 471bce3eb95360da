// CQZ_ConverterContext: one document conversion, from the import filter to the finished HTML file.
//
// Record handlers are CQZ_ConverterContext methods in _C_ files by kind (Characters, TextFormats, Paragraphs,
// TabStops, Page, NestedRuns, Styles, Pictures, Tables), each hooked into the one record table under its guard.
// Their facts are plain tables: QZ_ConverterCharacterSets (the OEM and Macintosh tables) and
// QZ_ConverterContextTables.h (attributes, border styles, cell alignments, picture types, picture program results).
// Counts read from the file never size an array; arrays grow per field read, so a false count ends with the reader's
// message.
//
// A nested run (footnote, frame, header, footer, style definition, table) is a context copy and a writer copy on the
// stack, at most 32 deep; a record that would open a deeper run is skipped and what follows converts in place.
// Headers and footers convert into a scratch stream that is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

// One column of a table, its edges in points from the page left margin, and its cells' borders.
struct SQZ_ConverterTableColumn
{
    int32_t mLeft;
    int32_t mRight;
    uint32_t mBorders;
};

// The sides of a border specification, by the shift of their 4-bit style number.
enum EQZ_BorderSide : int32_t {
    kQZ_BorderTop = 12,
    kQZ_BorderLeft = 8,
    kQZ_BorderBottom = 4,
    kQZ_BorderRight = 0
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
    // The status shown while the records are turned into HTML, again after each picture.
    static constexpr const wchar_t* kGeneratingStatus = L"Generating HTML3.2/CSS1...";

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

    // The record handlers, called through the record table.
    // Characters, line ends and anchors.
    void OnExtendedCharacter(CQZ_ConverterCallback* callback);
    void OnOEMCharacters(CQZ_ConverterCallback* callback);
    void OnHexCharacters(CQZ_ConverterCallback* callback);
    void OnTab(CQZ_ConverterCallback* callback);
    void OnDecimalTab(CQZ_ConverterCallback* callback);
    void OnLineBreak(CQZ_ConverterCallback* callback);
    void OnParagraphEnd(CQZ_ConverterCallback* callback);
    void OnCrossReference(CQZ_ConverterCallback* callback);
    // Text attributes, fonts and colours.
    void OnBoldOn(CQZ_ConverterCallback* callback);
    void OnBoldOff(CQZ_ConverterCallback* callback);
    void OnItalicOn(CQZ_ConverterCallback* callback);
    void OnItalicOff(CQZ_ConverterCallback* callback);
    void OnUnderlineOn(CQZ_ConverterCallback* callback);
    void OnUnderlineOff(CQZ_ConverterCallback* callback);
    void OnRedlineOn(CQZ_ConverterCallback* callback);
    void OnRedlineOff(CQZ_ConverterCallback* callback);
    void OnStrikeOutOn(CQZ_ConverterCallback* callback);
    void OnStrikeOutOff(CQZ_ConverterCallback* callback);
    void OnSmallCapsOn(CQZ_ConverterCallback* callback);
    void OnSmallCapsOff(CQZ_ConverterCallback* callback);
    void OnUpperCaseOn(CQZ_ConverterCallback* callback);
    void OnUpperCaseOff(CQZ_ConverterCallback* callback);
    void OnSuperscriptOn(CQZ_ConverterCallback* callback);
    void OnSuperscriptOff(CQZ_ConverterCallback* callback);
    void OnSubscriptOn(CQZ_ConverterCallback* callback);
    void OnSubscriptOff(CQZ_ConverterCallback* callback);
    void OnFont(CQZ_ConverterCallback* callback);
    void OnColor(CQZ_ConverterCallback* callback);
    void OnColorEnd(CQZ_ConverterCallback* callback);
    // Paragraph alignment, indents, spacing and borders.
    void OnCenterOn(CQZ_ConverterCallback* callback);
    void OnCenterOff(CQZ_ConverterCallback* callback);
    void OnJustifyOn(CQZ_ConverterCallback* callback);
    void OnJustifyOff(CQZ_ConverterCallback* callback);
    void OnRightAlignOn(CQZ_ConverterCallback* callback);
    void OnFlushRight(CQZ_ConverterCallback* callback);
    void OnAlignEnd(CQZ_ConverterCallback* callback);
    void OnIndent(CQZ_ConverterCallback* callback);
    void OnLeftIndent(CQZ_ConverterCallback* callback);
    void OnIndentEnd(CQZ_ConverterCallback* callback);
    void OnRightIndent(CQZ_ConverterCallback* callback);
    void OnMarginRelease(CQZ_ConverterCallback* callback);
    void OnMargins(CQZ_ConverterCallback* callback);
    void OnLineSpacing(CQZ_ConverterCallback* callback);
    void OnSpaceAfter(CQZ_ConverterCallback* callback);
    void OnSpaceBefore(CQZ_ConverterCallback* callback);
    void OnPageBreak(CQZ_ConverterCallback* callback);
    void OnParagraphBorders(CQZ_ConverterCallback* callback);
    void SetParagraphMargins(int32_t left, int32_t right);
    CQZ_String BorderValue(uint32_t specification, EQZ_BorderSide side) const;
    // Tab stops.
    void OnTabStops(CQZ_ConverterCallback* callback);
    void OnRuler(CQZ_ConverterCallback* callback);
    void WriteTabStops(int32_t count, const int32_t* positions, const wchar_t* kinds, const wchar_t* leaders);
    // Page set-up; RSM goes to OnFirstMargins once, then to OnMargins.
    void OnPageWidth(CQZ_ConverterCallback* callback);
    void OnPageLength(CQZ_ConverterCallback* callback);
    void OnTopMargin(CQZ_ConverterCallback* callback);
    void OnBottomMargin(CQZ_ConverterCallback* callback);
    void OnHeaderMargin(CQZ_ConverterCallback* callback);
    void OnFooterMargin(CQZ_ConverterCallback* callback);
    void OnPageMargins(CQZ_ConverterCallback* callback);
    void OnFirstMargins(CQZ_ConverterCallback* callback);
    // Nested runs. The records that only end a run, and STE, have no effect of their own.
    void OnFootnote(CQZ_ConverterCallback* callback);
    void OnFrame(CQZ_ConverterCallback* callback);
    void OnFooter(CQZ_ConverterCallback* callback);
    void OnHeader(CQZ_ConverterCallback* callback);
    void OnNoEffect(CQZ_ConverterCallback* callback);
    // Style definitions.
    void OnStyleDefinition(CQZ_ConverterCallback* callback);
    void OnStyleKind(CQZ_ConverterCallback* callback);
    void OnStyleOn(CQZ_ConverterCallback* callback);
    void OnStyleOff(CQZ_ConverterCallback* callback);
    // Pictures.
    void OnPictureDescription(CQZ_ConverterCallback* callback);
    void OnPictureData(CQZ_ConverterCallback* callback);
    int32_t ConvertPicture(const CQZ_String& temporaryPath, const CQZ_String& picturePath,
                           CQZ_ConverterCallback* callback);
    // Tables and multi-column divisions.
    void OnTableDefinition(CQZ_ConverterCallback* callback);
    void OnColumnsEnd(CQZ_ConverterCallback* callback);
    void OnRow(CQZ_ConverterCallback* callback);
    void OnCell(CQZ_ConverterCallback* callback);
    void OnCellEnd(CQZ_ConverterCallback* callback);

private:
    void RunConversion(const CQZ_String& source, wchar_t* htmlPathBuffer, const CQZ_ConverterOptions& options,
                       CQZ_ConverterCallback* callback, CQZ_String& intermediate);
    void ResetForConversion(CQZ_ConverterCallback* callback);
    void ConvertIntermediateFile(const CQZ_String& intermediate, CQZ_ConverterMemoryStream& head,
                                 CQZ_ConverterMemoryStream& body, CQZ_ConverterCallback* callback);
    void WriteHTMLFile(const CQZ_ConverterMemoryStream& head, const CQZ_ConverterMemoryStream& body);
    void DispatchRecord(uint32_t code, CQZ_ConverterCallback* callback);

    // The record handlers' helpers.
    bool RecordGoesOn() const;
    CQZ_ConverterHTMLWriter& Writer() const { return *mCurrentWriter; }
    void ApplyAttribute(const char* code);
    void SetAlignment(const wchar_t* value);
    void SetNextParagraphPoints(const wchar_t* name, int32_t points);
    int32_t ReadLength(int32_t coarseUnit);
    void WriteLink(const CQZ_String& name, const CQZ_String& text);
    // "name: 12pt", the number signed.
    static CQZ_String PointsDeclaration(const wchar_t* name, int32_t points);
    bool CanNest() const;
    void RunNested(CQZ_ConverterContext& copy, CQZ_ConverterHTMLWriter& writer, uint32_t stopCode,
                   CQZ_ConverterCallback* callback);
    void OnHeaderFooter(bool& firstFlag, CQZ_ConverterCallback* callback);
    void WriteFrameStyle(CQZ_ConverterHTMLWriter& writer, uint32_t placement, bool floated, int32_t width,
                         uint32_t borders) const;
    void WritePictureFile(CQZ_ConverterCallback* callback);
    void WriteConvertedPicture(CQZ_ConverterCallback* callback);
    CQZ_String PictureFolder(CQZ_ConverterCallback* callback);
    void MakePictureFolder(const CQZ_String& folder, CQZ_ConverterCallback* callback) const;
    void OpenColumns(uint32_t flags);
    void CloseColumns();
    void OpenTable(CQZ_ConverterCallback* callback);
    void WriteTableStart(CQZ_ConverterHTMLWriter& writer) const;
    void OpenCell(uint32_t column, uint32_t spannedColumns, uint32_t spannedRows, uint32_t horizontal,
                  uint32_t vertical);
    bool InTable() const { return mInTableRun && IsOptionOn(kQZ_OptionTables); }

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
    int32_t mHangingIndent;
    uint32_t mPictureType;
    int32_t mRunDepth;
    bool mTableFlag;
    bool mInTableRun;
    std::vector<SQZ_ConverterTableColumn> mColumns;
    uint32_t mCoveredColumns;
};

// The progress function handed to the import filter; never raises. 0 lets the filter go on.
extern "C" int QZ_PROGRESS_CALL QZ_ImportFilterProgress(int percent);
