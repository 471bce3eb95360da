// CQZ_VSelectionProperties: what a style query found about the selection: geometry, elements, one entry per property, and its place.
//
// The facts of each entry (group, property whose text is kept, merge and reset) are one table in
// QZ_VStyleEntries.cpp with each group's merge order as data; the mixed rule and each value kind's equality are
// written once (QZ_VStyleEntry.h). The direct queries of one style or element take the document editor's lock, so
// they sit in QZ_VFrameContext_S_StyleQuery_C_Editor.cpp (src/Core/Editor); what frames, text frames and tables
// add sits in their _C_StyleQuery.cpp files (src/Core/Frames). The record's element and style lists point into
// the document and hold while it is unchanged.
#pragma once

#include <cstdint>

#include "QZ_AddressBits.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_ChunkedArray.h"
#include "QZ_ContentRange.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_PointerArray.h"
#include "QZ_Rect.h"
#include "QZ_String.h"
#include "QZ_StringArray.h"
#include "QZ_URL.h"
#include "QZ_VStyleEntry.h"
#include "QZ_VPathRange.h"
#include "QZ_VTabStop.h"
#include "QZ_VTagList.h"

class CQZ_Attribute;
class CQZ_Content;
class CQZ_CSSComputedStyle;
class CQZ_CSSElementStyle;
class CQZ_Misspelling;
class CQZ_VFrame;

// The style entries in record order. An entry of a group that was never merged stays as reset.
struct CQZ_VStyleEntries
{
    // Box group.
    TQZ_VStyleEntry<CQZ_CSSTextAlignValue> mTextAlign;
    TQZ_VStyleEntry<CQZ_CSSLength> mTextIndent;
    // Text group.
    TQZ_VStyleEntry<float> mLineHeight;
    // Box group.
    TQZ_VStyleEntry<CQZ_CSSLength> mWidth;
    TQZ_VStyleEntry<CQZ_CSSLength> mHeight;
    TQZ_VStyleEntry<CQZ_CSSLength> mLeft;
    TQZ_VStyleEntry<CQZ_CSSLength> mTop;
    TQZ_VStyleEntry<CQZ_CSSLength> mMarginLeft;
    TQZ_VStyleEntry<CQZ_CSSLength> mMarginRight;
    TQZ_VStyleEntry<CQZ_CSSLength> mMarginTop;
    TQZ_VStyleEntry<CQZ_CSSLength> mMarginBottom;
    TQZ_VStyleEntry<CQZ_CSSLength> mPaddingLeft;
    TQZ_VStyleEntry<CQZ_CSSLength> mPaddingRight;
    TQZ_VStyleEntry<CQZ_CSSLength> mPaddingTop;
    TQZ_VStyleEntry<CQZ_CSSLength> mPaddingBottom;
    // Border sides keep their parts apart: these mixed bits.
    enum : uint8_t { kColorMixed = 1u << 0, kWidthMixed = 1u << 1, kStyleMixed = 1u << 2 };
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mBorderLeft;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mBorderRight;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mBorderTop;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mBorderBottom;
    TQZ_VStyleEntry<CQZ_CSSFloatValue> mFloat;
    TQZ_VStyleEntry<CQZ_CSSClearValue> mClear;
    TQZ_VStyleEntry<CQZ_CSSComputedBox::Display> mDisplay;
    TQZ_VStyleEntry<CQZ_CSSListStyleValue> mListStyle;
    TQZ_VStyleEntry<CQZ_String> mPrefix;
    TQZ_VStyleEntry<CQZ_String> mFormat;
    // Layout group.
    TQZ_VStyleEntry<CQZ_CSSClipValue> mClip;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::Position> mPosition;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::Visibility> mVisibility;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::Overflow> mOverflow;
    TQZ_VStyleEntry<CQZ_VStyleZIndex> mZIndex;
    TQZ_VStyleEntry<CQZ_CSSNameItemArray> mFrames;
    TQZ_VStyleEntry<CQZ_CSSColumnsValue> mColumns;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mColumnRule;
    TQZ_VStyleEntry<CQZ_String> mHeaderLeft;
    TQZ_VStyleEntry<CQZ_String> mHeaderRight;
    TQZ_VStyleEntry<CQZ_String> mFooterLeft;
    TQZ_VStyleEntry<CQZ_String> mFooterRight;
    TQZ_VStyleEntry<CQZ_String> mBeginPageName;
    TQZ_VStyleEntry<int32_t> mBegin;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::Keep> mKeep;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::PageBreak> mPageBreakAfter;
    TQZ_VStyleEntry<CQZ_CSSComputedLayout::PageBreak> mPageBreakBefore;
    TQZ_VStyleEntry<int32_t> mPageBreakInside;
    // Table group.
    TQZ_VStyleEntry<int32_t> mContentAlign;
    TQZ_VStyleEntry<int32_t> mCellContentAlign;
    // Layout group.
    TQZ_VStyleEntry<CQZ_CSSLength> mBindingMargin;
    // Table group.
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundInternal;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mCellBorderLeft;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mCellBorderRight;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mCellBorderTop;
    TQZ_VStyleEntry<CQZ_CSSBorderSide> mCellBorderBottom;
    TQZ_VStyleEntry<CQZ_CSSLength> mCellPaddingLeft;
    TQZ_VStyleEntry<CQZ_CSSLength> mCellPaddingRight;
    TQZ_VStyleEntry<CQZ_CSSLength> mCellPaddingTop;
    TQZ_VStyleEntry<CQZ_CSSLength> mCellPaddingBottom;
    // Border spacing, border-collapse and empty-cells (CQZ_VStyleTableFlags); the mixed bits sit in its flags.
    TQZ_VStyleEntry<CQZ_VStyleTableFlags> mTableFlags;
    // Colour group.
    TQZ_VStyleEntry<CQZ_VStyleColor> mColor;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackground;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundImage;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundAttachment;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundColor;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundRepeat;
    TQZ_VStyleEntry<CQZ_CSSBackgroundValue> mBackgroundPosition;
    // Text group. Decorations are mixed in bit 1.
    enum : uint8_t { kDecorationMixed = 1u << 1 };
    TQZ_VStyleEntry<CQZ_VStyleDecoration> mUnderline;
    TQZ_VStyleEntry<CQZ_VStyleDecoration> mOverline;
    TQZ_VStyleEntry<CQZ_VStyleDecoration> mLineThrough;
    TQZ_VStyleEntry<int32_t> mBlink;
    TQZ_VStyleEntry<int32_t> mBox;
    TQZ_VStyleEntry<bool> mSmallCaps;
    TQZ_VStyleEntry<bool> mItalic;
    TQZ_VStyleEntry<int32_t> mFontWeight;
    TQZ_VStyleEntry<CQZ_String> mFontFamily;
    // The family names written for font-family in the first style merged.
    CQZ_StringArray mFamilyNames;
    TQZ_VStyleEntry<float> mFontSize;
    TQZ_VStyleEntry<CQZ_CSSVerticalAlignValue> mVerticalAlign;
    TQZ_VStyleEntry<int32_t> mTextTransform;
    TQZ_VStyleEntry<int32_t> mTextHidden;
    TQZ_VStyleEntry<float> mLetterSpacing;
    TQZ_VStyleEntry<float> mWordSpacing;
};

// The groups a style is merged by; each has its own switch and counter.
enum QZ_VStyleGroup : int32_t
{
    kStyleGroupBox = 0,
    kStyleGroupText = 1,
    kStyleGroupTable = 2,
    kStyleGroupColor = 3,
    kStyleGroupLayout = 4,
};

// One row per entry of CQZ_VStyleEntries, in record order: its name, group, the property whose
// written text it keeps (0: none, or a text the merge makes itself), and how it merges and resets.
struct SQZ_VStyleEntryRow
{
    const wchar_t* mName;
    QZ_VStyleGroup mGroup;
    int32_t mPropertyID;
    void (*mMerge)(CQZ_VStyleEntries& entries, CQZ_CSSComputedStyle& style, int32_t count, const CQZ_String* text);
    void (*mReset)(CQZ_VStyleEntries& entries);
};
int32_t QZ_GetStyleEntryCount();
const SQZ_VStyleEntryRow& QZ_GetStyleEntryRow(int32_t index);
// The rows a group merges, in its order; ends at -1.
const int32_t* QZ_GetStyleGroupOrder(QZ_VStyleGroup group);
// The same rows themselves, ending at null: a merge of every element of a long document reads them without a call each.
const SQZ_VStyleEntryRow* const* QZ_GetStyleGroupRows(QZ_VStyleGroup group);
// The one computed record of the style that the group's rows read (beside its declarations' texts).
const void* QZ_GetStyleGroupRecord(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style);

// An inline element (an attribute run of a paragraph) met by a style query, and its characters
// below the paragraph, made into a range when asked (a long document has them by the ten thousand).
struct SQZ_VInlineElement
{
    CQZ_Attribute* moAttribute = nullptr;
    CQZ_VPathRange mRange;
};

// The first value of a text the inline elements carry, and whether a later one differs.
struct CQZ_VInlineText
{
    // A text read where it lies: the inline elements of a long document are met by the ten thousand.
    void Merge(const wchar_t* text, bool first, bool partial)
    {
        if (first)
            mText = text;
        else if (!mText.EqualNoCase(text))
            mMixed = true;
        if (partial)
            mMixed = true;
    }

    CQZ_String mText;
    bool mMixed = false;
};

// Filled by one frame walk of a style query, or by one direct query of an element or a style; the
// element pointers and styles are the document's, valid while it is unchanged.
class CQZ_VSelectionProperties : public CQZ_Exportable
{
public:
    enum Validity : uint8_t { kValid = 1u << 0 };
    // Which ends of the selection are table cells, rows or tables, and how they differ.
    enum TableSelection : uint8_t
    {
        kBothCells = 1u << 0,
        kCellsInDifferentColumns = 1u << 1,
        kCellsInDifferentRows = 1u << 2,
        kBothRows = 1u << 3,
        kBothTables = 1u << 4,
        kDifferentCells = 1u << 5,
        kDifferentRows = 1u << 6,
        kDifferentTables = 1u << 7,
    };
    // Facts the frames record about the selection.
    enum SelectionFact : uint16_t
    {
        kBoxSelected = 1u << 0,
        kParagraphSeen = 1u << 1,
        kCaret = 1u << 2,
        kCaption = 1u << 3,
        kSingleParagraph = 1u << 4,
        kCaretInCell = 1u << 5,
        kParagraphInCell = 1u << 6,
        kObjectSelected = 1u << 7,
    };
    enum ElementFact : uint8_t
    {
        kInPre = 1u << 0,
        kInAddress = 1u << 1,
    };
    enum FrameFact : uint8_t { kImage = 1u << 0 };

    CQZ_VSelectionProperties();
    CQZ_VSelectionProperties(const CQZ_VSelectionProperties&) = delete;
    CQZ_VSelectionProperties& operator=(const CQZ_VSelectionProperties&) = delete;
    ~CQZ_VSelectionProperties() override;

    void Reset();
    // The slots the element's kinds fill: block, first inline element, table, cell (with its spans),
    // form, list, ordered or bullet list, definition list.
    void SetElementSlots(CQZ_Content* element);
    // The elements of the element list that are blocks.
    int32_t CountBlocks() const;
    // The selected text as a link URL when it looks like one; empty otherwise. Computed once per fill.
    const CQZ_URL& GetLinkURL();

    bool HasTableSelection(TableSelection bit) const { return (mTableSelection & bit) != 0; }
    void SetTableSelection(TableSelection bit, bool on)
    {
        mTableSelection = static_cast<uint8_t>(on ? (mTableSelection | bit) : (mTableSelection & ~bit));
    }
    bool HasFact(SelectionFact fact) const { return (mSelectionFacts & fact) != 0; }
    void SetFact(SelectionFact fact, bool on)
    {
        mSelectionFacts = static_cast<uint16_t>(on ? (mSelectionFacts | fact) : (mSelectionFacts & ~fact));
    }

    // ---- Header ----
    uint8_t mValidity = 0;
    // The tag name of the last element whose geometry was recorded.
    CQZ_String mTagName;
    // That element's frame: its rectangle in the query's coordinates, its available content size
    // and available size, and its own and content rectangles in frame coordinates.
    CQZ_Rect mFrameRect;
    CQZ_Point mAvailableContentSize;
    CQZ_Point mAvailableSize;
    CQZ_Rect mLocalRect;
    CQZ_Rect mLocalContentRect;
    // The selected movable frame, its bounds and clip moved by the origin, its containing block's
    // content rectangle in its coordinates, and the units of its width, height, top and left.
    CQZ_VFrame* moMovableFrame = nullptr;
    CQZ_Rect mMovableBounds;
    CQZ_Rect mMovableClip;
    CQZ_Rect mContainingRect;
    uint8_t mFrameFacts = 0;
    int32_t mWidthUnit = 0;
    int32_t mHeightUnit = 0;
    int32_t mTopUnit = 0;
    int32_t mLeftUnit = 0;
    CQZ_VFrame* moPositionedFrame = nullptr;
    CQZ_Rect mPositionedBounds;
    CQZ_Rect mPositionedClip;
    CQZ_Point mContainerSize;
    // The last page met by the walk, its page frame's content rectangle, and the last table frame.
    CQZ_Rect mPageRect;
    CQZ_Rect mPageContentRect;
    CQZ_VFrame* moTableFrame = nullptr;
    CQZ_CSSBorderBox mBorderBox;
    CQZ_CSSLength mTextIndentLength;
    float mTextIndent = 0.0f;
    float mBindingMargin = 0.0f;
    CQZ_CSSLengthBox mMargins;
    CQZ_CSSLengthBox mResolvedMargins;
    CQZ_CSSLengthBox mPadding;
    CQZ_CSSLengthBox mResolvedPadding;
    CQZ_String mSelectedText;
    CQZ_ContentRange mSelectedRange;
    CQZ_String mMarkedText;
    CQZ_ContentRange mMarkedRange;
    CQZ_String mPlainText;
    // Counters; the four group counters count the computed styles merged into each group.
    int32_t mElementCount = 0;
    int32_t mParagraphCount = 0;
    int32_t mCellCount = 0;
    // Inline elements: all of them, then spans, links and the others.
    int32_t mInlineCount = 0;
    int32_t mSpanCount = 0;
    int32_t mLinkCount = 0;
    int32_t mOtherInlineCount = 0;
    int32_t mBoxCount = 0;
    int32_t mTextCount = 0;
    int32_t mTableCount = 0;
    int32_t mColorCount = 0;
    uint8_t mTableSelection = 0;
    uint16_t mSelectionFacts = 0;
    uint8_t mElementFacts = 0;
    // The spaces after a selection that ends inside a paragraph.
    int32_t mTrailingSpaces = 0;
    // With spelling marks shown, the marked word at the caret or inside a one-paragraph selection;
    // the paragraph owns it.
    CQZ_Misspelling* moMisspelling = nullptr;
    CQZ_ContentRange mMisspellingRange;
    // Not owned: the elements with recorded geometry, the table cells, every element met and the paragraphs.
    // A query of a whole document fills the long lists by the hundred thousand (TQZ_ChunkedArray).
    TQZ_ChunkedArray<CQZ_Content*> moGeometryElements;
    TQZ_ObjectArray<CQZ_Content> moCells{false};
    TQZ_ChunkedArray<CQZ_Content*> moElements;
    TQZ_ChunkedArray<CQZ_Content*> moParagraphs;
    // The computed and the element styles merged; the elements own them.
    TQZ_ChunkedArray<CQZ_CSSComputedStyle*> moStyles;
    TQZ_ChunkedArray<CQZ_CSSElementStyle*> moElementStyles;
    // The first inline element's tag name, and the first span's class and id.
    CQZ_VInlineText mInlineTagName;
    CQZ_VInlineText mInlineClass;
    CQZ_VInlineText mInlineID;
    CQZ_VTagList mTagList;
    CQZ_Attribute* moVariable = nullptr;
    CQZ_ContentRange mVariableRange;
    CQZ_Attribute* moLink = nullptr;
    CQZ_ContentRange mLinkRange;
    // The first and last objects inside the selection.
    CQZ_Content* moFirstObject = nullptr;
    CQZ_Content* moLastObject = nullptr;
    // The element slots, set by the frames and by a query of one element.
    CQZ_Content* moInlineElement = nullptr;
    CQZ_Content* moBlock = nullptr;
    CQZ_Content* moTable = nullptr;
    CQZ_Content* moCell = nullptr;
    CQZ_Content* moForm = nullptr;
    CQZ_Content* moList = nullptr;
    CQZ_Content* moOrderedOrBulletList = nullptr;
    CQZ_Content* moDefinitionList = nullptr;
    int32_t mCellRowSpan = 0;
    int32_t mCellColSpan = 0;
    // The box style's tab stops, and the same adjusted to the font and the frame width.
    CQZ_VTabStopList mTabStops;
    CQZ_VTabStopList mAdjustedTabStops;

    // ---- Style entries ----
    CQZ_VStyleEntries mEntries;

    // ---- Adding to the element, geometry, style and inline lists ----
    // A query of the whole document meets every element: these keep a set of bits beside each
    // list so that "already recorded?" costs the same for the hundred-thousandth element as for
    // the first. Add to those lists only through them. The Once forms answer false for a repeat.
    void AddElement(CQZ_Content* element);
    bool AddElementOnce(CQZ_Content* element);
    bool AddGeometryElementOnce(CQZ_Content* element);
    void AddStyle(CQZ_CSSComputedStyle* style);
    bool AddStyleOnce(CQZ_CSSComputedStyle* style);
    // The run of the paragraph as the inline elements' list keeps it; null for a repeat.
    const SQZ_VInlineElement* AddInlineElementOnce(CQZ_Attribute* attribute, CQZ_Content* paragraph);
    int32_t GetInlineElementCount() const { return mInlineElements.GetSize(); }
    const SQZ_VInlineElement& GetInlineElement(int32_t i) const { return mInlineElements[i]; }

    // ---- Trailer: where the selection was recorded last ----
    CQZ_VFrame* moPlaceFrame = nullptr;
    float mPlaceX = 0.0f;
    float mPlaceY = 0.0f;

private:
    void ComputeLinkURL();

    CQZ_URL mLinkURL;
    bool mLinkComputed = false;
    // What the element, geometry, style and inline lists hold.
    CQZ_AddressBits mListedElements;
    CQZ_AddressBits mListedGeometry;
    CQZ_AddressBits mStyleSet;
    CQZ_AddressBits mInlineSet;
    TQZ_ChunkedArray<SQZ_VInlineElement> mInlineElements;
};
