// CQZ_Parser: the forgiving HTML parser that builds a document's content, an element's inside, a tag list or a format.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_ParserMessages.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_Attribute;
class CQZ_Content;
class CQZ_Content_S_Block;
class CQZ_Content_S_Block_S_TableRow;
class CQZ_Content_S_Paragraph;
class CQZ_Content_S_Element_S_Applet;
class CQZ_Content_S_Element_S_FormField_S_TextArea;
class CQZ_ColumnSpec_S_ColGroup;
class CQZ_DocumentContext;
class CQZ_FrameItem_S_FrameSet;
class CQZ_HTMLDocument;
class CQZ_HTMLTag;
class CQZ_ImageMap;
class CQZ_ParserInput;
class CQZ_SelectOption;
class CQZ_SharedRunStyleTable;
class CQZ_SharedTag;
struct SQZ_HTMLTagRow;
class CQZ_SharedTagTable;
class CQZ_SharedTexts;
class CQZ_Stream;
class CQZ_VariableTable;

// What a format text fills: a prefix or header/footer block, and the variables its spans show.
struct SQZ_FormatRecord
{
    CQZ_Content_S_Block* block;
    CQZ_VariableTable* variables;
};

// The switches a parse takes from its caller, so that the parser itself reads no settings.
struct SQZ_ParserSwitches
{
    bool pedantic = false; // "PedanticHTMLParsing": widens what is reported
    bool pedanticComments = false; // "PedanticCommentParsing": a comment ends only at "-->"
    bool convertHeadings = false; // "DoHeadingTagConversion": the ConvertHeadings option's default
};

// Made on the stack, configured, used for one entry point and destroyed. A block is parsed by a
// parser nested on the stack, which shares the outer one's input; an end tag ends the nested
// parse, and a missing tag is repaired by returning to the start of the token so that the
// enclosing parser reads it again. At most kMaxNesting parsers nest at once: deeper start tags
// that would open a nested parse are dropped, once reported, and their content stays in the
// current block, so the content tree is never deeper than the walks over it can go. Messages go
// to the context's UI delegate through a CQZ_ParserMessages; the Silent option does not silence
// them. No input makes a parse fail or loop: every return to a token's start is followed by a
// parse that reads it, else the token is dropped. The files split by concern: options, loop,
// dispatch and messages here; the scanner (_C_Scanner), the builder (_C_Content), the entry
// points (_C_ParseFormats) and the tag handlers (_C_Blocks, _C_Tables, _C_Forms, _C_Head, _C_Objects,
// _C_TextAttributes); the tag names with their handlers are the table of QZ_HTMLTagTable.cpp.
class CQZ_Parser : public CQZ_Exportable
{
public:
    // Option bytes A (bits 0-7) and B (bits 8-15).
    enum Option : uint32_t
    {
        kForeignDocument = 0x0001, // presentational attributes become style
        kHonourDruneLoad = 0x0002, // a block's "drune-load" moves it to the chapter's prefix or suffix
        kConvertHeadings = 0x0004, // h1-h6 become "P" of class "Heading1" to "Heading6"
        kSilent = 0x0008, // the content model's messages are suppressed
        kStackTextAttributes = 0x0010, // open text attributes carry over into new paragraphs
        kCenterAsAttribute = 0x0020, // CENTER becomes a span attribute
        kItemClassInLists = 0x0040, // implicit paragraphs in lists and items are of class "Item"
        kTightImplicitParagraphs = 0x0080, // a paragraph closed implicitly gets margin-bottom 0px
        kCellClassInTables = 0x0100, // implicit paragraphs in rows and cells are of class "Cell"
        kNormalClassElsewhere = 0x0200, // other implicit paragraphs are of class "Normal"
        kForeignDocument2 = 0x1000, // handed to the content model with every element
        kMoveFormsOutOfTables = 0x2000, // a form started directly in a table wraps the table
    };

    static constexpr int32_t kMaxNesting = 256;
    // Nested parsers copy the pending text and center attributes: a push beyond this many reaches
    // the open paragraph only, so that deep nesting does not copy ever longer lists.
    static constexpr int32_t kMaxPendingAttributes = 32;
    // Forms moved round one table: each wraps the table in a form block of its own.
    static constexpr int32_t kMaxMovedForms = 8;
    // Filler and completing cells stop when a table holds this many; cells written in the input
    // are never refused. A filler costs about 190 us through a load, a save, a second load and save,
    // the layout and the drawing, and 4.5 KB laid out: a row of a thousand cells over a hundred
    // one-cell rows, a few kilobytes of page, would otherwise fill 100,000 cells and take 19 s.
    // This many keeps the cells a small page can add to about 5 s.
    static constexpr int32_t kMaxFillerTableCells = 25000;
    static constexpr const wchar_t* kDefaultBase = L"file://C:/";

    CQZ_Parser();
    ~CQZ_Parser() override;
    CQZ_Parser(const CQZ_Parser&) = delete;
    CQZ_Parser& operator=(const CQZ_Parser&) = delete;

    // Configuration, before the entry point.
    void SetDocumentContext(CQZ_DocumentContext* context) { moContext = context; }
    void SetBaseURL(const CQZ_URL& url);
    const CQZ_URL& GetBaseURL() const;
    void SetSwitches(const SQZ_ParserSwitches& switches);
    // The switches the settings give: "PedanticHTMLParsing", "PedanticCommentParsing" and
    // "DoHeadingTagConversion".
    static SQZ_ParserSwitches ReadSwitchesFromSettings();
    bool HasOption(Option option) const { return (mOptions & option) != 0; }
    void SetOption(Option option, bool on) { mOptions = on ? (mOptions | option) : (mOptions & ~option); }
    bool IsStrictNesting() const { return mStrictNesting; }
    void SetStrictNesting(bool on) { mStrictNesting = on; }

    // Entry points; each answers 1 after a run, 0 for an empty input. A stream is read from its start.
    int32_t Parse(CQZ_Stream& stream, CQZ_HTMLDocument& document);
    int32_t ParseText(const wchar_t* text, CQZ_HTMLDocument& document);
    // The content of one block into the element, on the parent's input from where it stands;
    // without a parent, on the stream from where it stands.
    int32_t ParseInto(CQZ_Stream& stream, CQZ_Content* element, CQZ_Parser* parent);
    // The first tag of the stream, made from its name when it had no attributes; null for an
    // empty stream. The caller owns it.
    static CQZ_HTMLTag* ParseTag(CQZ_Stream& stream, CQZ_DocumentContext* context);
    // Every tag of the stream, appended to the list, which takes them.
    static void ParseTagList(TQZ_ObjectArray<CQZ_HTMLTag>& list, CQZ_Stream& stream, CQZ_DocumentContext* context);
    // The text-attribute code of the tag name, or 0 after saying that it names none.
    static int32_t GetTextAttributeType(const wchar_t* name, CQZ_DocumentContext* context);
    // The text into the record's block, whose variables are then brought up to date.
    int32_t ParseFormat(const wchar_t* text, const SQZ_FormatRecord& record);

    const CQZ_String& GetDoctype() const { return mDoctype; }
    const CQZ_String& GetTitle() const { return mTitle; }

    // Tag handlers, called through the tag table with the row's parameter (QZ_Parser_C_Blocks,
    // _C_Objects, _C_Tables, _C_Forms, _C_Head and _C_TextAttributes).
    void StartAddress(int32_t);
    void EndAddress(int32_t);
    void StartBlockquote(int32_t);
    void EndBlockquote(int32_t);
    void StartBq(int32_t);
    void EndBq(int32_t);
    void StartCenter(int32_t);
    void EndCenter(int32_t);
    void StartCredit(int32_t);
    void EndCredit(int32_t);
    void StartDiv(int32_t);
    void EndDiv(int32_t);
    void StartFig(int32_t);
    void EndFig(int32_t);
    void StartNote(int32_t);
    void EndNote(int32_t);
    void StartPre(int32_t);
    void EndPre(int32_t);
    void StartListing(int32_t);
    void EndListing(int32_t);
    void StartPlaintext(int32_t);
    void StartXmp(int32_t);
    void EndXmp(int32_t);
    void StartP(int32_t);
    void EndP(int32_t);
    void StartHeading(int32_t level);
    void StartCaption(int32_t);
    void StartLh(int32_t);
    void EndLh(int32_t);
    void StartDt(int32_t);
    void EndParagraphTag(int32_t);
    void StartBr(int32_t);
    void StartHr(int32_t);
    void EndHr(int32_t);
    void StartT(int32_t);
    void StartTab(int32_t);
    void StartOverlay(int32_t);
    void StartComment(int32_t);
    void EndComment(int32_t);
    void StartSkipIf(int32_t);
    void EndSkipIf(int32_t);
    void StartBanner(int32_t);
    void EndBanner(int32_t);
    void StartFn(int32_t);
    void EndFn(int32_t);
    void StartList(int32_t type);
    void EndList(int32_t type);
    void StartLi(int32_t);
    void EndLi(int32_t);
    void StartDl(int32_t);
    void EndDl(int32_t);
    void StartDd(int32_t);
    void EndDd(int32_t);
    void StartTable(int32_t);
    void EndTable(int32_t);
    void StartTr(int32_t);
    void EndTr(int32_t);
    void StartCell(int32_t);
    void EndCell(int32_t);
    void StartThead(int32_t);
    void EndThead(int32_t);
    void StartTfoot(int32_t);
    void EndTfoot(int32_t);
    void StartTbody(int32_t);
    void EndTbody(int32_t);
    void StartNullCell(int32_t);
    void StartColGroup(int32_t);
    void EndColGroup(int32_t);
    void StartCol(int32_t);
    void StartForm(int32_t);
    void EndForm(int32_t);
    void StartInput(int32_t);
    void StartSelect(int32_t);
    void EndSelect(int32_t);
    void StartOption(int32_t);
    void EndOption(int32_t);
    void StartTextArea(int32_t);
    void EndTextArea(int32_t);
    void StartFrameSet(int32_t);
    void EndFrameSet(int32_t);
    void StartFrame(int32_t);
    void StartNoframe(int32_t);
    void EndNoframe(int32_t);
    void StartHtml(int32_t);
    void EndHtml(int32_t);
    void StartHead(int32_t);
    void EndHead(int32_t);
    void StartBody(int32_t);
    void EndBody(int32_t);
    void StartTitle(int32_t);
    void EndTitle(int32_t);
    void StartBase(int32_t);
    void AddHeadTag(int32_t);
    void StartBasefont(int32_t);
    void StartStyle(int32_t);
    void EndStyle(int32_t);
    void StartScript(int32_t);
    void EndScript(int32_t);
    void HandleUnknownTag(int32_t);
    void HandleUnprocessedTag(int32_t);
    void StartTextAttribute(int32_t code);
    void EndTextAttribute(int32_t code);
    void StartLink(int32_t);
    void EndLink(int32_t);
    void StartFont(int32_t);
    void EndFont(int32_t);
    void StartImg(int32_t);
    void StartSymbol(int32_t);
    void StartObject(int32_t);
    void StartApplet(int32_t);
    void EndApplet(int32_t);
    void StartParam(int32_t);
    void StartFormatVariable(int32_t);
    void StartMap(int32_t);
    void EndMap(int32_t);
    void StartArea(int32_t);

private:
    struct STableParse;
    // What the parsers of one parse share: the outermost makes it and the nested ones point at it, so that
    // a nested block's parser neither copies the base URL nor makes a messages record (a page's lists
    // and tables nest tens of thousands of them).
    struct SShared
    {
        CQZ_URL mBaseURL;
        // Filled anew for every content operation; no operation starts a nested parse.
        CQZ_ParserMessages mMessages;
        // The scanner texts of nested parsers that ended, emptied with their blocks, for the next
        // nested parsers to fill: each would otherwise grow blocks of its own and free them at its end.
        std::vector<CQZ_String> mSpareTexts;
        // The parse's shared "class" text: a name spelt so is that very text.
        const CQZ_String* moClassName = nullptr;
        // The table rows of the tag names dispatched last, found by the names' shared texts, which
        // never move while the parse's table lives: a page spells a few dozen names, again and again.
        struct SNamedRow
        {
            const CQZ_String* moName = nullptr;
            const SQZ_HTMLTagRow* moRow = nullptr;
        };
        static constexpr int kNamedRowBits = 6;
        SNamedRow mNamedRows[1 << kNamedRowBits];
    };
    // Inline: every element's messages and every class name ask.
    SShared& GetShared() { return moShared ? *moShared : MakeShared(); }
    SShared& MakeShared();

    // Sets a parser up to read tags only, against the tag base, for ParseTag and ParseTagList.
    void PrepareTagScan(CQZ_DocumentContext* context);
    // State byte C.
    static constexpr uint8_t kStop = 0x01;
    static constexpr uint8_t kDryRun = 0x02;
    static constexpr uint8_t kTagOnly = 0x04;
    static constexpr uint8_t kPedanticComments = 0x80;
    // Context byte D.
    static constexpr uint8_t kInOption = 0x01;
    static constexpr uint8_t kInTextArea = 0x02;
    static constexpr uint8_t kInSelect = 0x04;
    static constexpr uint8_t kInTitle = 0x08;
    static constexpr uint8_t kSkipping = 0x10;
    static constexpr uint8_t kInHead = 0x20;
    static constexpr uint8_t kInApplet = 0x40;
    static constexpr uint8_t kInMap = 0x80;
    // Token kinds.
    static constexpr int32_t kNoToken = 0;
    static constexpr int32_t kTagToken = 1;
    static constexpr int32_t kCommentToken = 2;
    static constexpr int32_t kTextToken = 3;
    static constexpr int32_t kEntityToken = 4;

    bool HasState(uint8_t bit) const { return (mState & bit) != 0; }
    void SetState(uint8_t bit, bool on) { mState = on ? (mState | bit) : (mState & ~bit); }
    bool InContext(uint8_t bit) const { return (mContext & bit) != 0; }
    void SetContext(uint8_t bit, bool on) { mContext = on ? (mContext | bit) : (mContext & ~bit); }
    bool IsDryRun() const { return HasState(kDryRun); }
    bool IsPedantic() const { return mPedantic; }
    bool IsPreformatted() const;
    CQZ_Stream& GetStream() const;

    // The main loop, dispatch and messages (QZ_Parser.cpp).
    int32_t Run();
    int32_t RunOnStream(CQZ_Stream& stream);
    void Dispatch();
    void DispatchStartTag();
    void DispatchEndTag();
    // The row of the tag the name spells past its first `skip` units (a "/" for an end tag), or null.
    const SQZ_HTMLTagRow* FindTagRowOf(const CQZ_String& name, int32_t skip);
    void TakeTagAsText();
    void DropPending();
    void CopyFromParent(const CQZ_Parser& parent);
    CQZ_HTMLTag* GetTag();
    CQZ_HTMLTag* TakeTag();
    // The tag as content holds it: the parse's kept tag when one is spelt alike, so that the
    // tags that repeat are not built only to be dropped.
    CQZ_SharedTag TakeSharedTag();
    // The tag when the token held attributes, else null.
    CQZ_HTMLTag* GetTagIfAttributes();
    // The token's "class" text, null without one; a class held back stays so.
    const wchar_t* GetClassText() const;
    void DeleteTag();
    bool HasMessageReceiver() const;
    void ReportHTMLError();
    void ReportSkippedTag();
    void WriteMessage(const wchar_t* text);
    void WriteFormattedMessage(const wchar_t* pattern, const wchar_t* argument);
    void ReportUnbalancedBlockEnd();
    void ReportUnbalancedEnd();
    void ReportNotInFormat();
    void ReportUnprocessedTag();

    // The scanner (QZ_Parser_C_Scanner.cpp).
    // A nested parser's scanner texts: taken from the spare ones, given back at its end.
    void TakeSpareTexts();
    void GiveBackTexts();
    void SkipPrologue();
    bool ReadToken();
    void SkipComment();
    void ReadTag();
    void ReadTagName();
    void EndTagName();
    void ReadAttributes();
    bool ReadAttribute(CQZ_SharedTexts& texts, const CQZ_String*& name, const CQZ_String*& value);
    // Whether a name the parse's texts share is "class" in any case.
    bool IsClassName(CQZ_SharedTexts& texts, const CQZ_String& name);
    const CQZ_String& ReadAttributeName(CQZ_SharedTexts& texts);
    const CQZ_String& ReadAttributeValue(CQZ_SharedTexts& texts);
    bool EndsAttributeValue(int32_t quote);
    void AppendAttributeEntity(CQZ_String& text, const wchar_t* unknownMessage);
    void ReadText();
    void AddPrintingChar(int32_t c);
    void ReadLineEnd(int32_t c);
    void ReadSpace();
    void ReadEntityName();
    int32_t LookupEntityName() const;
    void HandleEntity();

    // Content (QZ_Parser_C_Content.cpp).
    // The record every content operation receives, filled with the parser's state of the moment.
    CQZ_ParserMessages& FillMessages(bool implicitClose = false);
    // The outermost parser's table, made on first use; inline, since every content operation and
    // every tag asks.
    CQZ_SharedTagTable& GetSharedTags() { return moSharedTags ? *moSharedTags : FindSharedTags(); }
    CQZ_SharedRunStyleTable& GetSharedRunStyles()
    {
        return moSharedRunStyles ? *moSharedRunStyles : FindSharedRunStyles();
    }
    CQZ_SharedTagTable& FindSharedTags();
    CQZ_SharedRunStyleTable& FindSharedRunStyles();
    void AddTitleChar(wchar_t c);
    void AddChar(int32_t code);
    static constexpr int32_t kPlainChunk = 128;
    bool TakesPlainText() const;
    bool CanReadPlainRun() const;
    void AddCharAndPlainRun(int32_t c);
    void ReadPlainRun();
    void AppendPlainRun(wchar_t* run, int32_t lead);
    void AddCode(int32_t code);
    void AppendToParagraph(wchar_t c);
    void AddSeparatorSpace();
    void AddPendingSeparator();
    // False when the element could not be placed and was deleted.
    bool AddInline(CQZ_Content* element);
    void AddInlineElement(int32_t type);
    void AddBlockElement(int32_t type);
    void EnsureParagraph();
    void OpenParagraph(bool implicit);
    CQZ_HTMLTag* MakeImplicitParagraphTag();
    void CloseParagraph(bool implicit);
    void EnsureChapter();
    void OpenChapter();
    void CloseChapter();
    // `levels` is how deep the child's content will stand below this parser's block.
    bool MayNest(int32_t levels = 1);
    int32_t LevelsOfChild(int32_t type) const;
    int32_t LevelsNeeded(int32_t type) const;
    static int32_t LevelsBelow(int32_t type);
    void TakeFromNested(CQZ_Parser& nested);
    // Whether this parser or one around it is filling a frame set.
    bool IsReadingFrameSet() const;
    bool ParseBlock(int32_t type);
    bool ParseImplicitBlock(int32_t type, const wchar_t* name);
    void ReadAgainInImplicitBlock(int32_t type, const wchar_t* name);
    bool ParseChild(int32_t type, CQZ_SharedTag tag);
    bool PlaceLoadedBlock(CQZ_Content* child);
    void WrapTableInMovedForms(CQZ_Content* table, int32_t deepest);
    void EndBlock();
    bool EndIfCurrent(int32_t type);
    bool AddImplicitCell();
    void DropTextToken();

    // Document and head tags (QZ_Parser_C_Head.cpp).
    bool RefuseInFormat();
    void FileHeadTag();
    // The style body up to its end tag, the HTML comment markers round it dropped.
    CQZ_String ReadStyleBody();
    void AddStyleSheet(const CQZ_String& text, int32_t firstLine, CQZ_HTMLTag* tag);
    // Every character up to "</script>" in any case; the end tag is consumed.
    CQZ_String ReadScriptBody();

    // Tables (QZ_Parser_C_Tables.cpp).
    void WrapStrayChildrenInCells(CQZ_Content* row);
    void OpenRow();
    void OpenCell();
    // What the parse keeps of the table that holds the current row; null when the row is not a
    // row of a table or of its row group.
    STableParse* FindTableParse();
    void BeginTableParse();
    void EndTableParse();
    void PrepareRowParse();
    void EndRowParse();
    bool MayAddFillerCell(STableParse& table);
    bool MayAddFillerCell(STableParse& table, int64_t cells);
    void AddFillerCell(STableParse& table, bool covered);
    void AppendFillerCell(CQZ_Content* row, bool firstRow, bool covered);
    static int32_t CountCellsToLastOwn(CQZ_Content& row);
    void CompleteTableRows();
    void FillRowsAsReadBack(const TQZ_ObjectArray<CQZ_Content_S_Block_S_TableRow>& rows, int32_t columns);
    void AddColSpanCells();
    void AddRowSpanCells();
    void CompleteRow();

    // Forms and frame sets (QZ_Parser_C_Forms.cpp).
    bool EnterField(uint8_t bit, const wchar_t* refusal);
    // False when there is nothing more to do: the field was not open, or in a dry run.
    bool LeaveField(uint8_t bit, const wchar_t* unbalanced);
    void AddField(CQZ_Content* field);
    void CloseOption();
    void OpenOption();
    void FinishSelect();
    void FinishTextArea();
    // A select or text area still open when the run ends is added as its end tag would add it.
    void FinishOpenFields();
    bool EndBlockBeforeFrameSet();
    void ParseFrameSet(CQZ_FrameItem_S_FrameSet* item);
    void AddFrameToEmptyFrameSet();

    // Block structure (QZ_Parser_C_Blocks.cpp).
    void StartGenericBlock(int32_t type, bool skipLineEnd);
    void EndGenericBlock(int32_t type);
    void ReportRefusedTag(const wchar_t* message);
    void PushCenter(CQZ_HTMLTag* tag);
    void PopCenter();
    bool CloseListItemImplicitly();
    bool CloseDefinitionImplicitly();
    bool CloseImplicitly(int32_t type, const wchar_t* message);
    void ParseNested(CQZ_Content* block);

    // Inline formatting (QZ_Parser_C_TextAttributes.cpp).
    void OpenTextAttribute(int32_t code);
    // Takes the tag copy.
    void PushTextAttribute(CQZ_HTMLTag* tag, int32_t code);
    bool PopTextAttribute();

    // Embedded objects (QZ_Parser_C_Objects.cpp).
    // An element of the type for the taken tag, its attributes imported; null when none is made.
    CQZ_Content* MakeInlineElement(int32_t type);
    void SkipMarkedText();
    CQZ_String ReadObjectBody();

    CQZ_HTMLDocument* moDocument = nullptr;
    CQZ_DocumentContext* moContext = nullptr;
    CQZ_Content* moCurrent = nullptr;
    int32_t mCurrentType;
    uint32_t mOptions;
    const SQZ_FormatRecord* moFormat = nullptr;
    CQZ_Stream* mOwnedStream = nullptr;
    CQZ_ParserInput* moInput = nullptr;
    CQZ_Parser* moParent = nullptr;
    int32_t mDepth = 1;
    // The deepest level that this parse and the ones nested in it took, or kept for a block's rows
    // and cells: the moved forms that wrap a table push all of it down.
    int32_t mDeepest = 1;
    uint8_t mState = 0;
    bool mStrictNesting = false;
    bool mPedantic = false;
    int32_t mResult = 0;
    CQZ_String mEntityName;
    bool mEntityEndedWithSemicolon = false;
    // The tag read last: the parse's shared text, or the scanner's own buffer for an empty name (which
    // it never holds otherwise: a name read whole is shared where it lies, one made up in the buffer
    // is shared from there).
    const CQZ_String* moTagName = &mTagName;
    CQZ_String mTagName;
    int32_t mTokenKind = kNoToken;
    CQZ_HTMLTag* mTag = nullptr;
    // A tag's lone "class" attribute, the parse's shared texts, held back from a tag not built
    // yet: the commonest tag of a page, looked up among the kept ones before one is built.
    const CQZ_String* moHeldClassName = nullptr;
    const CQZ_String* moHeldClassValue = nullptr;
    int32_t mHeldClassLine = 0;
    CQZ_String mAttributeName;
    CQZ_String mAttributeValue;
    CQZ_String mTitle;
    CQZ_String mDoctype;
    int32_t mLastTextAttributeCode = 0;
    bool mReadingPlaintext = false;
    uint8_t mContext = 0;
    int32_t mCommentDepth = 0;
    bool mParagraphOpen = false;
    // A paragraph's end tag closed the last paragraph of a preformatted block: the line ends that
    // follow lay the markup out (a saved block writes each of its lines as a paragraph), until text
    // or a tag opens the next paragraph or a block starts.
    bool mLineEndsAfterParagraphTag = false;
    // A line end's space, added before the paragraph's next character, element, or run start or end.
    bool mSeparatorPending = false;
    // The open paragraph, which the characters reach without the current element's forwarding.
    CQZ_Content_S_Paragraph* moParagraph = nullptr;
    bool mChapterOpen = false;
    int32_t mParagraphCount = 0;
    int32_t mLastChar = 0;
    TQZ_ObjectArray<CQZ_Attribute> mPendingTextAttributes{true};
    TQZ_ObjectArray<CQZ_Attribute> mPendingCenterAttributes{true};
    TQZ_ObjectArray<CQZ_HTMLTag> mMovedForms{true};
    CQZ_Content_S_Element_S_Applet* moApplet = nullptr;
    CQZ_SelectOption* mPendingOption = nullptr;
    CQZ_Content* mPendingSelect = nullptr;
    CQZ_Content_S_Element_S_FormField_S_TextArea* mPendingTextArea = nullptr;
    CQZ_ColumnSpec_S_ColGroup* moColumnGroup = nullptr;
    bool mFrameSetMode = false;
    CQZ_FrameItem_S_FrameSet* moFrameSetItem = nullptr;
    CQZ_ImageMap* moMap = nullptr;
    // Owned by the parser of a table's content, reached by the parsers of its rows.
    STableParse* mTableParse = nullptr;
    // The cell a row's parser opens stands at a place a span covers.
    bool mCellCovered = false;
    std::unique_ptr<SShared> mShared;
    SShared* moShared = nullptr;
    // The tags and run styles that the whole parse hands out alike; only the outermost parser owns them.
    std::unique_ptr<CQZ_SharedTagTable> mSharedTags;
    CQZ_SharedTagTable* moSharedTags = nullptr;
    std::unique_ptr<CQZ_SharedRunStyleTable> mSharedRunStyles;
    CQZ_SharedRunStyleTable* moSharedRunStyles = nullptr;
};
