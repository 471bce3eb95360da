// CQZ_Content_S_Paragraph: a paragraph's characters, its text attribute runs and its inline elements.
//
// A paragraph's text is 16-bit codes with code 1 for each inline element; a U+0001 arriving as text is stored as
// U+FFFD, so no code 1 is without its element. The codes sit in a buffer whose gap follows the edits, so that edits
// one after another through a long paragraph move only the text between them. Runs are one flat list, shifted by every edit and nested only when
// written. Its style runs, cut at misspelled words on screen, are built on first use after a change
// (src/Core/Rendering); its walker steps, selection deletes and numbered anchors (src/Core/Operations) sit in _C_
// files of those layers. The paragraph owns its misspelling list.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_AttributeList.h"
#include "QZ_CSSStyleCaches.h"
#include "QZ_Content.h"
#include "QZ_ObjectArray.h"
#include "QZ_TextBuffer.h"

class CQZ_Attribute;
class CQZ_CSSPropertyList;
class CQZ_CSSStyleSheet;
class CQZ_HTMLTag;
class CQZ_ICFExportContext;
class CQZ_Misspelling;
class CQZ_MisspellingList;
class CQZ_SpellingSession;
class CQZ_StringList;
class CQZ_TOCBuilder;
class CQZ_VariableTable;

// The characters a style run covers, first and last.
struct SQZ_StyleRunRange
{
    int32_t mFirst = -1;
    int32_t mLast = -1;
};

// An inline element sits in the text as the character 1 at its position; the paragraph owns its
// elements in text order and its attribute runs in a flat list. Positions run from 0 to the
// character count, the last being the paragraph end.
class CQZ_Content_S_Paragraph : public CQZ_Content
{
public:
    static constexpr uint16_t kElementCharacter = 1;
    static constexpr uint16_t kWordBreak = 2;
    static constexpr uint16_t kTab = 9;
    static constexpr uint16_t kParagraphEnd = 10;
    static constexpr uint16_t kLineBreak = 13;
    static constexpr uint16_t kSpace = 32;
    static constexpr uint16_t kNoBreakSpace = 160;
    static constexpr uint16_t kSoftHyphen = 173;
    // A U+0001 that arrives as text would pose as an element.
    static constexpr uint16_t kReplacementCharacter = 0xFFFD;

    CQZ_Content_S_Paragraph();
    CQZ_Content_S_Paragraph(const CQZ_Content_S_Paragraph& other);
    ~CQZ_Content_S_Paragraph() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_Content_S_Paragraph* Clone() const override;
    int32_t GetType() const override;
    const wchar_t* GetDefaultTagName() const override;
    const wchar_t* GetDisplayName() override;
    bool IsParagraph() const override;
    int32_t GetFrameKind() override;
    void InvalidateAll() override;
    void InvalidateSelectorPath() override;
    void InvalidateStyle() override;
    int32_t GetMaxIndex() override;
    int32_t GetChildCount() override;
    // "align" and "halign" align the text; then the attributes every element converts. A
    // paragraph the parser opens also takes what its record holds pending: the center
    // declarations, and a clone of each text attribute opened at its start.
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    // The declarations of the record's center attributes.
    void TakeParserStyles(CQZ_ParserMessages& parser) override;
    void EndParse() override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void AppendElement(CQZ_Content* element) override;
    void AppendCharacter(wchar_t character) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    void NotifyChildren(CQZ_ContentNotification& notification) override;
    bool WalkStep(CQZ_ContentWalker& walker) override;
    CQZ_Content* FindAtPath(CQZ_ContentPathCursor& cursor) override;
    CQZ_Content* FindBeforePath(CQZ_ContentPathCursor& cursor) override;
    void OpenAttribute(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser) override;
    void CloseAttribute(int32_t type, CQZ_HTMLTag* tag) override;
    bool IsAttributeOpen(int32_t type) override;
    void ExportICF(CQZ_ICFWriter& writer) override;
    void ExportSelected(CQZ_ExportContext& context) override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    void ExportText(CQZ_TextWriter& writer) override;
    void ExportSelectedText(CQZ_TextWriter& writer) override;
    void ExportDebugInfo(CQZ_ExportContext& context) override;
    bool DeleteSelected(CQZ_OperationContext& context) override;
    void ApplyFormattingToSelection(CQZ_OperationContext& context) override;
    CQZ_Content* GetPrefixBlock() const override { return mRare ? mRare->mPrefixBlock.get() : nullptr; }

    // Characters and elements.
    int32_t GetCharacterCount() const { return mText.GetSize(); }
    const CQZ_TextBuffer& GetText() const { return mText; }
    // The paragraph end and anything past it read as 10.
    uint16_t GetCharAt(int32_t index) const;
    void AppendText(const wchar_t* text);
    // Characters above the paragraph's own codes (32 and up), as AppendCharacter would append them one by one.
    void AppendCharacters(const wchar_t* characters, int32_t count);
    int32_t GetElementCount() const { return Elements().GetSize(); }
    // The n-th inline element in text order, or null outside the list.
    CQZ_Content* GetNthElement(int32_t n) const;
    // The element whose position index is the index; null at the paragraph end, where no element
    // stands and outside the text.
    CQZ_Content* GetElementAt(int32_t index) const;
    void InsertChar(int32_t index, wchar_t code, bool extend);
    // Takes ownership of the element.
    void InsertElement(int32_t index, CQZ_Content* element);
    void DeleteChar(int32_t index);
    // The characters from `first` up to `end`, with their elements and the runs they empty: the marks
    // go one position at a time from the end, as single deletions take them, the text in one move.
    void DeleteChars(int32_t first, int32_t end);
    // The text goes and the runs stay, empty at 0: a paragraph read back from the no-break space
    // that stands for an empty one keeps its anchors.
    void EmptyKeepingRuns();
    // Detaches the element (the caller takes it) and puts a space in its place.
    CQZ_Content* ReplaceElementWithSpace(int32_t index);
    void InvalidateRuns();
    // Appends a line end to a non-empty text first; last -1 is the end.
    void GetText(CQZ_String& out, int32_t first, int32_t last) const;
    void GetWordAt(CQZ_String& out, int32_t index, int32_t last, int32_t& start, int32_t& end, bool keepDots) const;
    int32_t GetHeadingLevel();

    // Attribute runs. Each takes ownership of the runs it is given.
    void AppendAttribute(CQZ_Attribute* attribute);
    int32_t GetAttributeCount() const { return mAttributes.GetSize(); }
    CQZ_Attribute* GetAttributeAt(int32_t index) const { return mAttributes.GetRun(index); }
    CQZ_AttributeList& GetAttributes() { return mAttributes; }
    void CloseAllAttributes();
    // Opens at this paragraph's start a clone of each run still open at the other's end.
    void ContinueOpenAttributes(const CQZ_Content_S_Paragraph& previous);
    void AddRun(CQZ_Attribute* run, int32_t first, int32_t end);
    void RemoveRunsInRange(int32_t first, int32_t end);
    void RemoveRunsMatching(const TQZ_ObjectArray<CQZ_HTMLTag>& tags, int32_t first, int32_t end);
    void CopyRunsInRange(const CQZ_StringList& removedNames, int32_t first, int32_t end);
    // Removes and deletes the listed runs.
    void RemoveRuns(const TQZ_ObjectArray<CQZ_Attribute>& runs);
    void RemoveEmptyRunsAt(int32_t index);
    CQZ_Attribute* FindSpanRun(int32_t first, int32_t end) const;
    CQZ_Attribute* FindRun(int32_t first, int32_t end) const;
    CQZ_Attribute* GetLinkAt(int32_t index) const;
    // The steps of the runs over an inline element's position: a link's state selector, another
    // run's own selector when it has one.
    void AppendRunSelectors(int32_t index, CQZ_CSSSelector& selector);
    CQZ_Attribute* GetVariableAt(int32_t index) const;
    // Clones of the runs' declarations that the paragraph's own cascaded style does not hold already.
    void CollectDeclarations(CQZ_DocumentContext& context, CQZ_CSSPropertyList& out);
    // Runs whose style depends on a state (a link's visited state) check it again.
    void UpdateRunStates(CQZ_VFrameContext& context);
    void SplitRuns();
    void MergeRuns();
    void TidySpans();

    // Splitting and joining.
    void SplitAt(CQZ_Content_S_Paragraph& newParagraph, int32_t index);
    void Join(CQZ_Content_S_Paragraph& other);
    // Takes ownership of the content.
    void InsertParagraph(CQZ_Content* content, int32_t index);

    // Style runs, rebuilt on first use after a change: the paragraph's own style at its end, the
    // first-letter style at 0 when the sheet has such rules, else the run covering the index.
    // Runs of equal style answer one block; the range, when asked, is the run's first and last
    // character (0 and 0 for the first letter, -1 and -1 at the end).
    CQZ_CSSComputedStyle* GetStyleRunAt(int32_t index, bool firstLine, CQZ_VFrameContext& context,
                                        SQZ_StyleRunRange* range = nullptr);
    CQZ_CSSComputedStyle* GetStyleRunAtForScreen(int32_t index, bool firstLine, CQZ_DocumentContext& context);
    const CQZ_CSSStyleRuns& GetStyleRuns() const { return mStyleRuns; }
    // The record of what few paragraphs hold (elements, first-line styles, misspellings, a prefix, the
    // parser's open runs) beside the paragraph; 0 without one.
    size_t GetRareBytes() const { return mRare ? sizeof(SRare) : 0; }
    // Null unless the sheet has rules for the first line or letter.
    const CQZ_CSSStyleRuns* GetFirstLineRuns() const { return FirstStyles() ? &FirstStyles()->mLineRuns : nullptr; }

    // Spelling.
    void CheckSpelling(CQZ_SpellingSession& session);
    void ForgetSpelling();
    bool IsSpellingChecked() const { return HasMark(); }
    CQZ_MisspellingList* GetMisspellings() const { return Misspellings(); }
    CQZ_Misspelling* GetMisspellingAt(int32_t index) const;
    int32_t GetMisspellingCode(int32_t index) const;
    CQZ_Misspelling* FindMisspellingsInRange(int32_t first, int32_t end) const;
    // Drops the word's misspellings wherever they stand.
    void ForgetMisspelledWord(const wchar_t* word);
    void MarkIgnoredWord(int32_t first, int32_t end);
    void UnmarkIgnoredWord(int32_t first, int32_t end);

    // Format variables and the table of contents.
    void UpdateVariables(CQZ_VariableTable& table, bool fresh = false);
    void AddTOCEntry(CQZ_TOCBuilder& builder);
    void AddTOCTarget(CQZ_TOCBuilder& builder);
    void RemoveTOCTarget(CQZ_TOCBuilder& builder);
    void SetTOCPrefix(const wchar_t* numberText);
    void RemoveTOCPrefix();

    // One character position of the HTML export, with the code written before it, asking every
    // run for its tags: the reference that ExportPositions is held to.
    void ExportPosition(int32_t index, CQZ_ExportContext& context, uint16_t& previous);
    // The character positions first to last of the HTML export with the tags of the runs around
    // them, at the cost of the positions plus the runs.
    void ExportPositions(int32_t first, int32_t last, CQZ_ExportContext& context);
    // The character at the position alone, without the tags of the runs around it.
    // The cursor of a walk over ascending positions, when there is one, answers for the runs.
    void ExportCharacterAt(int32_t index, CQZ_ExportContext& context, uint16_t previous,
                           const CQZ_AttributeList::CTagCursor* tags = nullptr);
    bool MayBreakAt(int32_t index, const CQZ_AttributeList::CTagCursor* tags = nullptr) const;
    bool FollowsWhiteSkippingElement(int32_t index) const;
    bool StartTagSkipsWhite();
    bool IsWhiteSkippedAt(int32_t index);

protected:
    void HoldPrefixBlock(CQZ_Content* prefix) override;

private:
    void AnswerCaretPosition(CQZ_ContentNotification& notification, int32_t position);
    void SplitElementsAndRunsAt(CQZ_Content_S_Paragraph& newParagraph, int32_t index);
    void JoinElementsAndRuns(CQZ_Content_S_Paragraph& other, int32_t offset);
    void ShiftElementsFrom(int32_t index, int32_t by);
    void DeleteRunAt(int32_t index);
    void CutRunsOverlapping(int32_t first, int32_t end, bool (*selects)(CQZ_Attribute&, const void*), const void* data);
    void RebuildSpans();
    void ReplaceRange(int32_t first, int32_t end, const CQZ_String& text);
    void AddMisspelling(CQZ_Misspelling* misspelling);
    bool IsInIgnoredSpan(int32_t first, int32_t end) const;
    void CheckWordAt(CQZ_SpellingSession& session, int32_t start, int32_t end);
    void UpdateVariable(CQZ_Attribute& span, CQZ_VariableTable& table, bool fresh);
    CQZ_Attribute* FindTOCPrefix() const;
    bool IsInPreformattedBlock() const;
    bool IsFollowedByUntaggedParagraph() const;
    void ExportICFPositions(CQZ_ICFWriter& writer, CQZ_ICFExportContext& state);
    void ExportICFMargins(CQZ_ICFWriter& writer, CQZ_ICFExportContext& state);
    void ExportWhole(CQZ_ExportContext& context);
    void ExportPlaintextLine(CQZ_ExportContext& context);
    void ExportWholeParagraphCopy(CQZ_ExportContext& context);
    void BuildStyleRuns(CQZ_VFrameContext& context);
    void BuildFirstStyles(const CQZ_CSSComputedStyle& base, CQZ_CSSStyleSheet& sheet, bool firstLineRules,
                          bool firstLetterRules, CQZ_VFrameContext& context);
    void BuildRuns(CQZ_CSSStyleRuns& runs, const CQZ_CSSComputedStyle& base, CQZ_VFrameContext& context);
    void AddPseudoClassStyle(CQZ_CSSComputedStyle& style, CQZ_CSSStyleSheet& sheet, const wchar_t* pseudoClass);
    int32_t AddRunStylesAt(int32_t position, CQZ_CSSComputedStyle& style, CQZ_VFrameContext& context);
    int32_t CutAtMisspellings(int32_t position, int32_t end, CQZ_VFrameContext& context) const;

    // The first line's runs and the first letter's style, made only where the sheet has rules for
    // them: most pages have none.
    struct SFirstStyles
    {
        CQZ_CSSStyleRuns mLineRuns;
        std::unique_ptr<CQZ_CSSComputedStyle> mLetterStyle;
    };
    // What most paragraphs of a page never have, made when the paragraph first has one of them:
    // inline elements, first-line styles, misspellings, a prefix block (a list marker) and, while
    // the parser appends to the paragraph, the record of its open runs. A page holds paragraphs by
    // the ten thousand, and without them one fits a 96-byte block.
    struct SRare : public CQZ_PoolAllocated
    {
        SRare() = default;
        SRare(const SRare&) = delete;
        SRare& operator=(const SRare&) = delete;
        ~SRare();

        bool IsEmpty() const
        {
            return mElements.GetSize() == 0 && !mFirstStyles && !mMisspellings && !mPrefixBlock && !mAppending;
        }

        TQZ_ObjectArray<CQZ_Content> mElements{true};
        std::unique_ptr<SFirstStyles> mFirstStyles;
        CQZ_MisspellingList* mMisspellings = nullptr;
        std::unique_ptr<CQZ_Content> mPrefixBlock;
        std::unique_ptr<CQZ_AttributeList::SAppending> mAppending;
    };

    SRare& Rare()
    {
        if (!mRare)
            mRare = std::make_unique<SRare>();
        return *mRare;
    }
    // The elements in text order; an empty list when the paragraph has none.
    const TQZ_ObjectArray<CQZ_Content>& Elements() const;
    // The list to change: made with the first element.
    TQZ_ObjectArray<CQZ_Content>& OwnElements() { return Rare().mElements; }
    const SFirstStyles* FirstStyles() const { return mRare ? mRare->mFirstStyles.get() : nullptr; }
    CQZ_MisspellingList* Misspellings() const { return mRare ? mRare->mMisspellings : nullptr; }
    // The record of the runs open at the end, handed to every change of the runs; null when the
    // paragraph is not appended to.
    CQZ_AttributeList::SAppending* Appending() const { return mRare ? mRare->mAppending.get() : nullptr; }
    // Where an append or an opened run makes the record.
    std::unique_ptr<CQZ_AttributeList::SAppending>& AppendingSlot() { return Rare().mAppending; }
    // The runs keep their ends as their own, and the record goes with a rare record that holds nothing else.
    void ForgetOpenRuns();

    // First, so that the elements go after the runs and style runs, as they always have.
    std::unique_ptr<SRare> mRare;
    CQZ_TextBuffer mText;
    CQZ_AttributeList mAttributes;
    CQZ_CSSStyleRuns mStyleRuns;
};
