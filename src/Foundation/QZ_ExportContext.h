// CQZ_ExportContext: the writer through which every object exports itself as HTML or CSS source.
//
// It writes to its CQZ_Stream and, when set, to a CQZ_ExportTextSink (a source pane; a collecting sink in tests).
// All output passes through one private Emit, where the C-source output modes are handled. The context keeps the
// column, line count and indentation that banners, WriteSpaceOrBreak (width 70) and the markers depend on, so
// element writers write through the context, never to the stream. A character beyond U+FFFF leaves the entity
// escape as one reference: the context holds a high surrogate until its low one comes. CQZ_TextWriter is the
// plain-text counterpart.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"
#include "QZ_ValueArray.h"

class CQZ_Attribute;
class CQZ_Content;
class CQZ_ExportContext;
class CQZ_FrameItem;
class CQZ_ContentSelection;
class CQZ_CSSStyleSheet;
class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_HTMLDocumentHead;
class CQZ_HTMLTag;
class CQZ_SaveContext;
class CQZ_Stream;

// A second receiver of every piece of text an export context writes (a source pane, for example).
class CQZ_ExportTextSink : public CQZ_Object
{
public:
    virtual void AppendText(const wchar_t* text) = 0;
};

// An attribute hook asked by the tag writer; true when it wrote the attribute itself.
using QZ_ExportAttributeFunction = bool (*)(CQZ_ExportContext& context, const CQZ_String& name,
                                            const CQZ_String& value);

// One context serves one export on one thread. It writes into its stream (and its second sink),
// keeps the column, the line count and the indentation, and knows the rules for line ends,
// escapes, quoting, comment banners and the markers around what the program generated.
// Output modes 1 and 2 write C source: every piece of text becomes a print statement.
class CQZ_ExportContext
{
public:
    enum OutputMode : int32_t
    {
        kOutputText = 0,
        kOutputCSource = 1,
        kOutputCSourceAlternate = 2,
    };

    enum Flag : uint32_t
    {
        kLineStarted = 1u << 0,
        kUpperCaseTags = 1u << 1,
        kLowerCaseCSSNames = 1u << 2,
        kCRLF = 1u << 3,
        kPlaceholders = 1u << 4,
        kInventHTMLAttributes = 1u << 5,
        kInventCSSExtensions = 1u << 6,
        kSaving = 1u << 7,
        kHeadingConversion = 1u << 8,
        kDiscardCSSProperties = 1u << 9,
        kSelectionExport = 1u << 10,
        kCellRectangle = 1u << 11,
        kNullCells = 1u << 12,
        kColumnSpecifications = 1u << 13,
        kWholeParagraphCopy = 1u << 14,
        kExpandBasedOn = 1u << 15,
        kLeaveOutImports = 1u << 16,
        kAbsoluteSourcesFirst = 1u << 17, // with the second: "src" addresses written absolute
        kAbsoluteSourcesSecond = 1u << 18,
        kSymbolFonts = 1u << 19,
        kPlainMarkup = 1u << 20,
        kPlainBody = 1u << 21, // no "Frame Sets" and "Body" banners, no style attributes on the body tag
        kBlankLineAfterTopLevel = 1u << 22,
        kNoStyleSheetBlock = 1u << 23,
        // A PLAINTEXT block was written: reading takes whatever follows as its text, so nothing more
        // is written.
        kPlaintextWritten = 1u << 24,
    };

    static constexpr int32_t kDefaultLineWidth = 70;
    static constexpr int32_t kBannerWidth = 70;

    CQZ_ExportContext();
    CQZ_ExportContext(const CQZ_ExportContext&) = delete;
    CQZ_ExportContext& operator=(const CQZ_ExportContext&) = delete;

    // Configuration by the owner of the export.
    void SetStream(CQZ_Stream* stream) { mStream = stream; }
    CQZ_Stream* GetStream() const { return mStream; }
    void SetSecondSink(CQZ_ExportTextSink* sink) { mSecondSink = sink; }
    // The document being written is the export's root.
    void SetDocument(CQZ_HTMLDocument* document) { mDocument = document; }
    CQZ_HTMLDocument* GetDocument() const { return mDocument; }
    void SetSaveContext(CQZ_SaveContext* record) { mSaveContext = record; }
    void SetDocumentContext(CQZ_DocumentContext* context) { mDocumentContext = context; }
    CQZ_DocumentContext* GetDocumentContext() const { return mDocumentContext; }
    // The head while its links are written, and the tag whose attributes are being written, for
    // the attribute hooks.
    void SetCurrentHead(CQZ_HTMLDocumentHead* head) { mCurrentHead = head; }
    CQZ_HTMLDocumentHead* GetCurrentHead() const { return mCurrentHead; }
    void SetCurrentTag(const CQZ_HTMLTag* tag) { mCurrentTag = tag; }
    const CQZ_HTMLTag* GetCurrentTag() const { return mCurrentTag; }
    // A high surrogate the entity escape holds until it sees the low one, so that a character
    // beyond U+FFFF is written as one reference.
    wchar_t TakeHighSurrogate()
    {
        const wchar_t high = mHighSurrogate;
        mHighSurrogate = 0;
        return high;
    }
    void HoldHighSurrogate(wchar_t high) { mHighSurrogate = high; }
    // A held high surrogate that no low one followed is written alone, as its reference.
    void FlushHighSurrogate();
    CQZ_SaveContext* GetSaveContext() const { return mSaveContext; }
    CQZ_URL& GetBaseURL() { return mBaseURL; }
    const CQZ_URL& GetBaseURL() const { return mBaseURL; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL.Assign(url); }
    void SetOutputMode(int32_t mode) { mOutputMode = mode; }
    int32_t GetOutputMode() const { return mOutputMode; }
    void SetLineWidth(int32_t width) { mLineWidth = width; }
    int32_t GetLineWidth() const { return mLineWidth; }

    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on);
    void SetPlainMarkup(bool on) { SetFlag(kPlainMarkup, on); }
    bool IsPlainMarkup() const { return HasFlag(kPlainMarkup); }
    CQZ_StringList& GetDiscardList() { return mDiscardList; }
    CQZ_ValueArray& GetValueArray() { return mValueArray; }

    // What the element writers set and read while the export runs.
    void SetCurrentElement(CQZ_Content* element) { mCurrentElement = element; }
    CQZ_Content* GetCurrentElement() const { return mCurrentElement; }
    // The text attribute run whose start tag is being written, which answers the tag's hook.
    // The frame-set item being written; its attribute hook decides how "src" is written.
    void SetCurrentFrameItem(CQZ_FrameItem* item) { mCurrentFrameItem = item; }
    CQZ_FrameItem* GetCurrentFrameItem() const { return mCurrentFrameItem; }
    void SetCurrentAttribute(CQZ_Attribute* run) { mCurrentAttribute = run; }
    CQZ_Attribute* GetCurrentAttribute() const { return mCurrentAttribute; }
    void SetSelection(CQZ_ContentSelection* selection) { mSelection = selection; }
    CQZ_ContentSelection* GetSelection() const { return mSelection; }
    void SetSelectionOffsets(int32_t start, int32_t end);
    int32_t GetSelectionStart() const { return mSelectionStart; }
    int32_t GetSelectionEnd() const { return mSelectionEnd; }
    void SetCurrentStyleSheet(CQZ_CSSStyleSheet* sheet) { mCurrentStyleSheet = sheet; }
    CQZ_CSSStyleSheet* GetCurrentStyleSheet() const { return mCurrentStyleSheet; }

    // The attribute hooks, asked in this order by the tag writer; the first present one only.
    void SetAttributeFilter(QZ_ExportAttributeFunction filter) { mAttributeFilter = filter; }
    QZ_ExportAttributeFunction GetAttributeFilter() const { return mAttributeFilter; }
    void SetElementHook(CQZ_Content* element) { mElementHook = element; }
    CQZ_Content* GetElementHook() const { return mElementHook; }
    void SetSecondAttributeFilter(QZ_ExportAttributeFunction filter) { mSecondAttributeFilter = filter; }
    QZ_ExportAttributeFunction GetSecondAttributeFilter() const { return mSecondAttributeFilter; }
    void SetAttributeRewriter(QZ_ExportAttributeFunction rewriter) { mAttributeRewriter = rewriter; }
    QZ_ExportAttributeFunction GetAttributeRewriter() const { return mAttributeRewriter; }

    // Counters.
    void ResetCounters();
    int32_t GetIndentLevel() const { return mIndentLevel; }
    void SetIndentLevel(int32_t level) { mIndentLevel = level; }
    int32_t GetColumn() const { return mColumn; }
    int32_t GetLineCount() const { return mLineCount; }

    // Writing.
    void Write(const wchar_t* text);
    void WriteString(const CQZ_String& text) { Write(text.GetText()); }
    void WriteRaw(const wchar_t* text);
    void WriteRawString(const CQZ_String& text) { WriteRaw(text.GetText()); }
    void WriteChar(wchar_t c);
    void NewLine();
    void WriteIndent();
    void WriteSpaceOrBreak();
    // Whether the line has reached the width at which a blank becomes a line end.
    bool IsPastLineWidth() const;
    void WriteEscaped(const CQZ_String& text);
    void WriteEscapedText(const char* narrowText);
    void WriteCSSEscaped(const CQZ_String& text, bool insideQuotes);
    void WriteCSSIdentifier(const CQZ_String& text);
    static bool NeedsQuotes(const CQZ_String& text);
    void WriteAttributeValue(const CQZ_String& value, bool singleQuotes, bool css);
    void WriteAttributeName(const CQZ_String& name);
    void WriteQuoted(const CQZ_String& text);
    void WriteNumber(int32_t n);
    void WriteTagName(const wchar_t* name);
    // Inside an attribute the name is escaped as attribute text: a name the CSS parser kept from a
    // broken style may hold a quote, which would end the attribute.
    void WritePropertyName(const wchar_t* name, bool inAttribute = false);
    void WriteDoctype();
    // A blank that the next text written brings out first and that is dropped when nothing
    // follows: the tag writer separates attributes with it, so an attribute that a hook leaves out
    // leaves no blank behind.
    void DeferBlank() { mBlankDeferred = true; }
    void DropDeferredBlank() { mBlankDeferred = false; }

    // Markers around what the program generated, so that reading the file back can drop it.
    void WriteBeginMarker() { Write(L"<!--begin!drune-->"); }
    void WriteEndMarker() { Write(L"<!--end!drune-->"); }
    void WriteCSSBeginMarker() { Write(L"/*begin!drune*/ "); }
    void WriteCSSEndMarker() { Write(L" /*end!drune*/"); }
    void WriteCSSCommentOpen() { Write(L"/*drune "); }
    void WriteCSSCommentClose() { Write(L" */"); }

    // Comment banners.
    void WriteBannerLine();
    void WriteSectionBanner(const wchar_t* title);
    void WriteFootnotesBanner() { WriteNamedBanner(L"Footnotes"); }
    void WriteBannerBanner() { WriteNamedBanner(L"Banner"); }
    void WriteChapterBanner() { WriteNamedBanner(L"Chapter"); }
    void WriteBodyBanner() { WriteNamedBanner(L"Body"); }
    void WriteFrameSetsBanner() { WriteNamedBanner(L"Frame Sets"); }
    void WriteCSSRule();
    void WriteCSSBanner(const wchar_t* title);

private:
    bool IsCSource() const { return mOutputMode == kOutputCSource || mOutputMode == kOutputCSourceAlternate; }
    const wchar_t* LineEnd() const { return HasFlag(kCRLF) ? L"\r\n" : L"\n"; }
    void Emit(const wchar_t* text);
    void WriteDeferredBlank();
    void WritePrintStatement(const wchar_t* quoted);
    void WriteFillTo(wchar_t fill, int32_t column);
    void WriteCommentBanner(const wchar_t* open, const wchar_t* title, const wchar_t* close);
    void WriteCSourceBannerComment(const wchar_t* title);
    void WriteNamedBanner(const wchar_t* title);

    CQZ_Stream* mStream = nullptr;
    CQZ_ExportTextSink* mSecondSink = nullptr;
    CQZ_HTMLDocument* mDocument = nullptr;
    CQZ_SaveContext* mSaveContext = nullptr;
    CQZ_DocumentContext* mDocumentContext = nullptr;
    CQZ_HTMLDocumentHead* mCurrentHead = nullptr;
    const CQZ_HTMLTag* mCurrentTag = nullptr;
    wchar_t mHighSurrogate = 0;
    CQZ_URL mBaseURL;
    int32_t mOutputMode = kOutputText;
    int32_t mLineWidth = kDefaultLineWidth;
    int32_t mIndentLevel = 0;
    int32_t mColumn = 0;
    int32_t mLineCount = 0;
    uint32_t mFlags = 0;
    bool mBlankDeferred = false;
    CQZ_ValueArray mValueArray;
    CQZ_StringList mDiscardList;
    CQZ_Content* mCurrentElement = nullptr;
    CQZ_Attribute* mCurrentAttribute = nullptr;
    CQZ_FrameItem* mCurrentFrameItem = nullptr;
    CQZ_ContentSelection* mSelection = nullptr;
    int32_t mSelectionStart = 0;
    int32_t mSelectionEnd = 0;
    CQZ_CSSStyleSheet* mCurrentStyleSheet = nullptr;
    QZ_ExportAttributeFunction mAttributeFilter = nullptr;
    CQZ_Content* mElementHook = nullptr;
    QZ_ExportAttributeFunction mSecondAttributeFilter = nullptr;
    QZ_ExportAttributeFunction mAttributeRewriter = nullptr;
};
