// The style entries of a selection as one table in record order, with each group's merge order.
#include <iterator>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSProperty_S_TextDecoration.h"
#include "QZ_CSSValue.h"
#include "QZ_VSelectionProperties.h"

using E = CQZ_VStyleEntries;
using S = CQZ_CSSComputedStyle;
using Box = CQZ_CSSComputedBox;
using Text = CQZ_CSSComputedText;
using Table = CQZ_CSSComputedTable;
using Layout = CQZ_CSSComputedLayout;
using Side = CQZ_CSSLengthBox;
using Border = CQZ_CSSBorderBox;

// Order counts: the names are compared position by position, so "a, b" and "b, a" differ although
// they hold the same names. Two empty arrays are equal. The size check comes first because the
// loop bounds both arrays by the size of `a` alone.
bool QZ_StyleValuesEqual(const CQZ_CSSNameItemArray& a, const CQZ_CSSNameItemArray& b)
{
    // Without this early exit a shorter `b` would be read past its end, and a longer one would
    // pass as equal on its leading items.
    if (a.GetSize() != b.GetSize())
        return false;
    for (int32_t i = 0; i < a.GetSize(); ++i)
        if (!(a.GetItem(i)->GetName() == b.GetItem(i)->GetName()))
            return false;
    return true;
}

namespace {

// ---- Readers: a field of a group record, or a side of one of its boxes ----

template <auto Group, auto Field>
const auto& Read(S& style)
{
    // Group is a pointer to a getter of the style and Field a pointer to a data member of the
    // record it returns. Both are template arguments, so each combination becomes its own plain
    // function that a merge can name at compile time. The result refers into the style's record,
    // so it is good only while that record stays in place.
    return (style.*Group)().*Field;
}

template <auto Group, auto Record, auto Part>
const auto& ReadPart(S& style)
{
    // One level deeper than Read: the getter gives the group record, Record picks a box inside it,
    // and Part picks one side. For margin-left that is GetBox, then mMargins, then mLeft.
    return ((style.*Group)().*Record).*Part;
}

// The box record makes its border only when a declaration sets one.
template <auto Side>
const CQZ_CSSBorderSide& ReadBorderSide(S& style)
{
    // GetBorder is called here instead of reading a field through ReadPart, which takes pointers
    // to data members and could not go through a getter. The cell borders of the table record are
    // plain members and do use ReadPart.
    return style.GetBox().GetBorder().*Side;
}

// Likewise its list style, prefix and format, read through the record's getters.
template <auto Getter>
const auto& ReadBoxExtra(S& style)
{
    return (style.GetBox().*Getter)();
}

// ---- Merges ----

template <auto Entry, auto Get>
void Merge(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    // Get is fixed by the template, so every instance has the same four-parameter signature and
    // fits the merge column of kRows. The merges written by hand below keep to that signature too,
    // even where they ignore `text`. A count of 1 or less marks the first style of a selection;
    // larger counts are compared with what the entry already holds.
    QZ_MergeStyleEntry(entries.*Entry, Get(style), count, text);
}

// Resets one entry member only. An entry that keeps data in a second member needs its own
// function, as ResetFontFamily shows.
template <auto Entry>
void Reset(E& entries)
{
    (entries.*Entry).Reset();
}

// Style, width and colour are mixed apart; the text follows a side equal in all three.
template <auto Entry, auto Get>
void MergeBorderSide(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    // The entry holds the side of the first style throughout; later styles add mixed bits but do
    // not replace mValue. Each side is therefore compared with the first style, not with the one
    // before it. Suppose the first side is solid, 1px, red and the second solid, 2px, red: only
    // kWidthMixed is set, and style and colour still count as shared.
    auto& entry = entries.*Entry;
    const CQZ_CSSBorderSide& side = Get(style);
    // The first style fills the entry with nothing to compare. mMixed is not touched here, so bits
    // left by an earlier selection would survive unless the entry was cleared before this call.
    if (count <= 1) {
        entry.mValue = side;
        if (text)
            entry.mText = *text;
        return;
    }
    // The conditional operands are promoted to int, hence the cast back to the width of the mask.
    // The three tests are independent, so one side can set several bits at once.
    const uint8_t differs = static_cast<uint8_t>((entry.mValue.SameStyle(side) ? 0 : E::kStyleMixed) |
                                                 (entry.mValue.SameWidth(side) ? 0 : E::kWidthMixed) |
                                                 (entry.mValue.SameColor(side) ? 0 : E::kColorMixed));
    // Bits only accumulate: a third style that matches the first again does not undo a difference
    // found in the second.
    entry.mMixed |= differs;
    // The test looks at this side's own differences, not at the accumulated mMixed. The text can
    // thus still be replaced by a later matching side after an earlier one has made the entry
    // mixed.
    if (!differs && text)
        entry.mText = *text;
}

// Identical pointers, two nulls included, are equal without looking at the text. With exactly one
// null the result is false, and EqualsText is reached only when both objects exist.
bool SameURL(const CQZ_URL* a, const CQZ_URL* b)
{
    return a == b || (a && b && a->EqualsText(*b));
}

// Each part row hands over the whole background value and lets Same decide which field counts. An
// entry for one part can therefore stay unmixed while the "background" row sees a difference: two
// styles with the same image but other colours agree under SameImage and differ under
// SameBackgroundColor.
template <auto Entry, bool (*Same)(const CQZ_CSSBackgroundValue&, const CQZ_CSSBackgroundValue&)>
void MergeBackgroundPart(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    QZ_MergeStyleEntry(entries.*Entry, style.GetColor().mBackground, count, text, 1, Same);
}

// Images match by URL text, so two styles holding separate URL objects for the same address still
// agree, and two styles without an image agree as well.
bool SameImage(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return SameURL(a.mImageURL, b.mImageURL);
}
bool SameAttachment(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return a.mAttachment == b.mAttachment;
}
bool SameBackgroundColor(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return QZ_ColorsEqual(a.mColor, b.mColor);
}
bool SameRepeat(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return a.mRepeat == b.mRepeat;
}
// Both axes have to match; a difference in either one makes the whole position differ, since the
// entry has no separate bit per axis here.
bool SamePosition(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return a.mPositionX.Equals(b.mPositionX) && a.mPositionY.Equals(b.mPositionY);
}

void MergeColor(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    // The text colour is wrapped first, so that the merge works on the entry's own CQZ_VStyleColor
    // and not on the type the record stores.
    QZ_MergeStyleEntry(entries.mColor, CQZ_VStyleColor(style.GetColor().mTextColor), count, text);
}

// The auto flag and the number travel together as one value, so the row handles `auto` and a
// numeric index in a single merge.
void MergeZIndex(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    const Layout& layout = style.GetLayout();
    CQZ_VStyleZIndex value;
    value.mAuto = (layout.mZIndexFlags & Layout::kZIndexAuto) != 0;
    // The number is copied even when the auto flag is set, so mNumber has to be read together with
    // mAuto.
    value.mNumber = layout.mZIndex;
    QZ_MergeStyleEntry(entries.mZIndex, value, count, text);
}

// Three CSS properties share this row, and each gets its own mixed bit. The text parameter is
// unnamed because one text could not stand for all three; this merge writes no text to the entry.
void MergeTableFlags(E& entries, S& style, int32_t count, const CQZ_String*)
{
    using F = CQZ_VStyleTableFlags;
    CQZ_VStyleTableFlags& value = entries.mTableFlags.mValue;
    const Table& table = style.GetTable();
    // The record and the entry have their own flag sets, so each bit is translated and not copied
    // as a mask.
    const uint8_t collapse = (table.mTableFlags & Table::kCollapse) ? F::kCollapse : 0;
    const uint8_t shown = (table.mTableFlags & Table::kEmptyCellsShown) ? F::kEmptyCellsShown : 0;
    if (count <= 1) {
        value.mSpacing = table.mBorderSpacing;
        // A plain assignment, so mixed bits left in mFlags by an earlier selection vanish with the
        // first style. The entry's separate mMixed is not written on this path.
        value.mFlags = static_cast<uint8_t>(collapse | shown);
        return;
    }
    // Differences are gathered apart from mFlags, so that the comparisons below work on the first
    // style's values. If the first style collapses and the second does not, while spacing and
    // empty cells agree, `mixed` ends as kCollapseMixed alone and mFlags keeps kCollapse beside
    // it.
    uint8_t mixed = 0;
    if (!value.mSpacing.Equals(table.mBorderSpacing))
        mixed |= F::kSpacingMixed;
    // The mask is needed because mFlags also carries the other property bit and any mixed bits
    // from earlier styles; comparing the whole byte would report differences that have nothing to
    // do with collapsing.
    if ((value.mFlags & F::kCollapse) != collapse)
        mixed |= F::kCollapseMixed;
    if ((value.mFlags & F::kEmptyCellsShown) != shown)
        mixed |= F::kEmptyCellsMixed;
    // The bits go to both places: mFlags keeps them next to the values they describe, and mMixed
    // holds them as the border sides do. Both grow by OR, so a difference once found stays.
    value.mFlags |= mixed;
    entries.mTableFlags.mMixed |= mixed;
}

// The decoration's own formatter writes the entry's text.
template <auto Entry, typename Kind, auto StyleField, auto ByWordField>
void MergeLineDecoration(E& entries, S& style, int32_t count, const CQZ_String*)
{
    const Text& text = style.GetText();
    CQZ_VStyleDecoration value;
    value.mStyle = text.*StyleField;
    value.mByWord = text.*ByWordField;
    // Zero and Kind::kOff both count as not drawn, but mStyle keeps which of the two it was. The
    // distinction is not lost for code that needs more than mOn.
    value.mOn = value.mStyle != 0 && value.mStyle != Kind::kOff;
    CQZ_String made;
    Kind::FormatStyle(made, value.mStyle, value.mByWord);
    // The text passed is `made`, built from the style number and the by-word flag, so the caller's
    // text is ignored. The lambda leaves the choice of QZ_StyleValuesEqual overload to the
    // argument types; the one defined above takes name arrays, not decorations.
    QZ_MergeStyleEntry(entries.*Entry, value, count, &made, E::kDecorationMixed,
                       [](const CQZ_VStyleDecoration& a, const CQZ_VStyleDecoration& b) {
                           return QZ_StyleValuesEqual(a, b);
                       });
}

// For decorations without a by-word flag, which are blink and box. The bare style number is the
// value, so the entry has no on/off field and the default comparison of the merge is used.
template <auto Entry, typename Kind, auto StyleField>
void MergeDecoration(E& entries, S& style, int32_t count, const CQZ_String*)
{
    const int32_t value = style.GetText().*StyleField;
    CQZ_String made;
    Kind::FormatStyle(made, value);
    QZ_MergeStyleEntry(entries.*Entry, value, count, &made);
}

void MergeSmallCaps(E& entries, S& style, int32_t count, const CQZ_String*)
{
    // mFontStyle packs small caps and italic as separate bits. This row tests one and MergeItalic
    // the other, so a style that is both sets two entries that can become mixed independently.
    const bool on = (style.GetText().mFontStyle & Text::kSmallCaps) != 0;
    const CQZ_String made(on ? L"small-caps" : L"");
    QZ_MergeStyleEntry(entries.mSmallCaps, on, count, &made);
}

void MergeItalic(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    // Unlike small caps, italic passes the caller's text on, so the entry can show the text
    // supplied with the declaration.
    QZ_MergeStyleEntry(entries.mItalic, (style.GetText().mFontStyle & Text::kItalic) != 0, count, text);
}

// The entry also keeps the family names the first style writes.
void MergeFontFamily(E& entries, S& style, int32_t count, const CQZ_String* text)
{
    // The family name is merged for every style, but the list of names below is taken from the
    // first one alone. After several styles mFamilyNames therefore describes the first style, even
    // when mFontFamily has become mixed.
    QZ_MergeStyleEntry(entries.mFontFamily, style.GetText().GetFamilyName(), count, text);
    if (count > 1)
        return;
    // Emptied before the lookup, so a first style without a font-family declaration leaves an
    // empty list and not the names of the previous selection.
    entries.mFamilyNames.SetSize(0);
    TQZ_ObjectArray<CQZ_CSSValue> values(false);
    if (style.GetProperties().GetValuesByID(QZ_CSS_PROPERTY_FONT_FAMILY, values))
        for (int32_t i = 0; i < values.GetSize(); ++i)
            entries.mFamilyNames.Add(values.GetAt(i)->GetText());
}

// Both members are cleared together. The generic Reset would clear mFontFamily and leave the names
// behind, and the two would then disagree until the next first style.
void ResetFontFamily(E& entries)
{
    entries.mFontFamily.Reset();
    entries.mFamilyNames.SetSize(0);
}

// Short names for the group column of kRows. They share a scope with the Row enumerators below, so
// a new row cannot reuse one of them.
constexpr QZ_VStyleGroup kBox = kStyleGroupBox;
constexpr QZ_VStyleGroup kText = kStyleGroupText;
constexpr QZ_VStyleGroup kTable = kStyleGroupTable;
constexpr QZ_VStyleGroup kColor = kStyleGroupColor;
constexpr QZ_VStyleGroup kLayout = kStyleGroupLayout;

// Row indexes, in record order.
enum Row : int32_t
{
    // Each enumerator is the position of its row in kRows, starting from 0. Record order does not
    // follow the groups: kLineHeight stands among box rows here but belongs to the text group, so
    // the group has to be taken from the row and not from a range of indexes.
    kTextAlign, kTextIndent, kLineHeight, kWidth, kHeight, kLeft, kTop,
    kMarginLeft, kMarginRight, kMarginTop, kMarginBottom,
    kPaddingLeft, kPaddingRight, kPaddingTop, kPaddingBottom,
    kBorderLeft, kBorderRight, kBorderTop, kBorderBottom,
    kFloat, kClear, kDisplay, kListStyle, kPrefix, kFormat,
    kClip, kPosition, kVisibility, kOverflow, kZIndex, kFrames, kColumns, kColumnRule,
    kHeaderLeft, kHeaderRight, kFooterLeft, kFooterRight, kBeginPageName, kBegin, kKeep,
    kPageBreakAfter, kPageBreakBefore, kPageBreakInside,
    // kBindingMargin is a layout row in the midst of table rows, another reason not to treat
    // neighbours as one group.
    kContentAlign, kCellContentAlign, kBindingMargin, kBackgroundInternal,
    kCellBorderLeft, kCellBorderRight, kCellBorderTop, kCellBorderBottom,
    kCellPaddingLeft, kCellPaddingRight, kCellPaddingTop, kCellPaddingBottom, kTableFlags,
    // Called kColorRow because kColor already names the colour group in this scope. For the same
    // reason the "box" decoration further down is kBoxDecoration and not kBox.
    kColorRow, kBackground, kBackgroundImage, kBackgroundAttachment, kBackgroundColor, kBackgroundRepeat,
    kBackgroundPosition,
    kUnderline, kOverline, kLineThrough, kBlink, kBoxDecoration, kFontVariant, kFontStyle, kFontWeight,
    kFontFamily, kFontSize, kVerticalAlign, kTextTransform, kTextHidden, kLetterSpacing, kWordSpacing,
    kRowCount
};

using Underline = CQZ_CSSProperty_S_TextDecorationUnderline;
using Overline = CQZ_CSSProperty_S_TextDecorationOverline;
using LineThrough = CQZ_CSSProperty_S_TextDecorationLineThrough;
using Blink = CQZ_CSSProperty_S_TextDecorationBlink;
using BoxDecoration = CQZ_CSSProperty_S_TextDecorationBox;

// Columns are the name, the group, a CSS property ID or 0, the merge and the reset. A 0 does not
// mean that no property is involved: font-family has 0 and MergeFontFamily looks its values up
// itself. Cell borders use the plain Merge, so they are compared whole, while the four box borders
// mix style, width and colour apart. A new entry needs three matching edits: an enumerator in Row,
// a row at the same position here, and its index in the order list of its group.
const SQZ_VStyleEntryRow kRows[] = {
    {L"text-align", kBox, 0, &Merge<&E::mTextAlign, &Read<&S::GetBox, &Box::mTextAlign>>, &Reset<&E::mTextAlign>},
    {L"text-indent", kBox, 0, &Merge<&E::mTextIndent, &Read<&S::GetBox, &Box::mTextIndent>>, &Reset<&E::mTextIndent>},
    {L"line-height", kText, QZ_CSS_PROPERTY_LINE_HEIGHT, &Merge<&E::mLineHeight, &Read<&S::GetText, &Text::mLineHeight>>,
     &Reset<&E::mLineHeight>},
    {L"width", kBox, 0, &Merge<&E::mWidth, &Read<&S::GetBox, &Box::mWidth>>, &Reset<&E::mWidth>},
    {L"height", kBox, 0, &Merge<&E::mHeight, &Read<&S::GetBox, &Box::mHeight>>, &Reset<&E::mHeight>},
    {L"left", kBox, 0, &Merge<&E::mLeft, &Read<&S::GetBox, &Box::mLeft>>, &Reset<&E::mLeft>},
    {L"top", kBox, 0, &Merge<&E::mTop, &Read<&S::GetBox, &Box::mTop>>, &Reset<&E::mTop>},
    {L"margin-left", kBox, 0, &Merge<&E::mMarginLeft, &ReadPart<&S::GetBox, &Box::mMargins, &Side::mLeft>>,
     &Reset<&E::mMarginLeft>},
    {L"margin-right", kBox, 0, &Merge<&E::mMarginRight, &ReadPart<&S::GetBox, &Box::mMargins, &Side::mRight>>,
     &Reset<&E::mMarginRight>},
    {L"margin-top", kBox, 0, &Merge<&E::mMarginTop, &ReadPart<&S::GetBox, &Box::mMargins, &Side::mTop>>,
     &Reset<&E::mMarginTop>},
    {L"margin-bottom", kBox, 0, &Merge<&E::mMarginBottom, &ReadPart<&S::GetBox, &Box::mMargins, &Side::mBottom>>,
     &Reset<&E::mMarginBottom>},
    {L"padding-left", kBox, 0, &Merge<&E::mPaddingLeft, &ReadPart<&S::GetBox, &Box::mPadding, &Side::mLeft>>,
     &Reset<&E::mPaddingLeft>},
    {L"padding-right", kBox, 0, &Merge<&E::mPaddingRight, &ReadPart<&S::GetBox, &Box::mPadding, &Side::mRight>>,
     &Reset<&E::mPaddingRight>},
    {L"padding-top", kBox, 0, &Merge<&E::mPaddingTop, &ReadPart<&S::GetBox, &Box::mPadding, &Side::mTop>>,
     &Reset<&E::mPaddingTop>},
    {L"padding-bottom", kBox, 0, &Merge<&E::mPaddingBottom, &ReadPart<&S::GetBox, &Box::mPadding, &Side::mBottom>>,
     &Reset<&E::mPaddingBottom>},
    {L"border-left", kBox, QZ_CSS_PROPERTY_BORDER_LEFT,
     &MergeBorderSide<&E::mBorderLeft, &ReadBorderSide<&Border::mLeft>>, &Reset<&E::mBorderLeft>},
    {L"border-right", kBox, QZ_CSS_PROPERTY_BORDER_RIGHT,
     &MergeBorderSide<&E::mBorderRight, &ReadBorderSide<&Border::mRight>>, &Reset<&E::mBorderRight>},
    {L"border-top", kBox, QZ_CSS_PROPERTY_BORDER_TOP,
     &MergeBorderSide<&E::mBorderTop, &ReadBorderSide<&Border::mTop>>, &Reset<&E::mBorderTop>},
    {L"border-bottom", kBox, QZ_CSS_PROPERTY_BORDER_BOTTOM,
     &MergeBorderSide<&E::mBorderBottom, &ReadBorderSide<&Border::mBottom>>, &Reset<&E::mBorderBottom>},
    {L"float", kBox, QZ_CSS_PROPERTY_FLOAT, &Merge<&E::mFloat, &Read<&S::GetBox, &Box::mFloat>>, &Reset<&E::mFloat>},
    {L"clear", kBox, QZ_CSS_PROPERTY_CLEAR, &Merge<&E::mClear, &Read<&S::GetBox, &Box::mClear>>, &Reset<&E::mClear>},
    {L"display", kBox, QZ_CSS_PROPERTY_DISPLAY, &Merge<&E::mDisplay, &Read<&S::GetBox, &Box::mDisplay>>,
     &Reset<&E::mDisplay>},
    {L"list-style", kBox, 0, &Merge<&E::mListStyle, &ReadBoxExtra<&Box::GetListStyle>>, &Reset<&E::mListStyle>},
    {L"prefix", kBox, 0, &Merge<&E::mPrefix, &ReadBoxExtra<&Box::GetPrefix>>, &Reset<&E::mPrefix>},
    {L"format", kBox, 0, &Merge<&E::mFormat, &ReadBoxExtra<&Box::GetFormat>>, &Reset<&E::mFormat>},
    {L"clip", kLayout, QZ_CSS_PROPERTY_CLIP, &Merge<&E::mClip, &Read<&S::GetLayout, &Layout::mClip>>, &Reset<&E::mClip>},
    {L"position", kLayout, QZ_CSS_PROPERTY_POSITION, &Merge<&E::mPosition, &Read<&S::GetLayout, &Layout::mPosition>>,
     &Reset<&E::mPosition>},
    {L"visibility", kLayout, QZ_CSS_PROPERTY_VISIBILITY,
     &Merge<&E::mVisibility, &Read<&S::GetLayout, &Layout::mVisibility>>, &Reset<&E::mVisibility>},
    {L"overflow", kLayout, QZ_CSS_PROPERTY_OVERFLOW, &Merge<&E::mOverflow, &Read<&S::GetLayout, &Layout::mOverflow>>,
     &Reset<&E::mOverflow>},
    {L"z-index", kLayout, QZ_CSS_PROPERTY_Z_INDEX, &MergeZIndex, &Reset<&E::mZIndex>},
    {L"frames", kLayout, 0, &Merge<&E::mFrames, &Read<&S::GetLayout, &Layout::mFrames>>, &Reset<&E::mFrames>},
    {L"columns", kLayout, QZ_CSS_PROPERTY_COLUMNS, &Merge<&E::mColumns, &Read<&S::GetLayout, &Layout::mColumns>>,
     &Reset<&E::mColumns>},
    {L"column-rule", kLayout, QZ_CSS_PROPERTY_COLUMN_RULE,
     &Merge<&E::mColumnRule, &Read<&S::GetLayout, &Layout::mColumnRule>>, &Reset<&E::mColumnRule>},
    {L"header-left", kLayout, 0, &Merge<&E::mHeaderLeft, &Read<&S::GetLayout, &Layout::mHeaderLeft>>,
     &Reset<&E::mHeaderLeft>},
    {L"header-right", kLayout, 0, &Merge<&E::mHeaderRight, &Read<&S::GetLayout, &Layout::mHeaderRight>>,
     &Reset<&E::mHeaderRight>},
    {L"footer-left", kLayout, 0, &Merge<&E::mFooterLeft, &Read<&S::GetLayout, &Layout::mFooterLeft>>,
     &Reset<&E::mFooterLeft>},
    {L"footer-right", kLayout, 0, &Merge<&E::mFooterRight, &Read<&S::GetLayout, &Layout::mFooterRight>>,
     &Reset<&E::mFooterRight>},
    {L"begin-page-name", kLayout, 0, &Merge<&E::mBeginPageName, &Read<&S::GetLayout, &Layout::mPageName>>,
     &Reset<&E::mBeginPageName>},
    {L"begin", kLayout, QZ_CSS_PROPERTY_BEGIN, &Merge<&E::mBegin, &Read<&S::GetLayout, &Layout::mBegin>>,
     &Reset<&E::mBegin>},
    {L"keep", kLayout, QZ_CSS_PROPERTY_KEEP, &Merge<&E::mKeep, &Read<&S::GetLayout, &Layout::mKeep>>, &Reset<&E::mKeep>},
    {L"page-break-after", kLayout, QZ_CSS_PROPERTY_PAGE_BREAK_AFTER,
     &Merge<&E::mPageBreakAfter, &Read<&S::GetLayout, &Layout::mPageBreakAfter>>, &Reset<&E::mPageBreakAfter>},
    {L"page-break-before", kLayout, QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE,
     &Merge<&E::mPageBreakBefore, &Read<&S::GetLayout, &Layout::mPageBreakBefore>>, &Reset<&E::mPageBreakBefore>},
    {L"page-break-inside", kLayout, QZ_CSS_PROPERTY_PAGE_BREAK_INSIDE,
     &Merge<&E::mPageBreakInside, &Read<&S::GetLayout, &Layout::mPageBreakInside>>, &Reset<&E::mPageBreakInside>},
    {L"content-align", kTable, QZ_CSS_PROPERTY_CONTENT_ALIGN,
     &Merge<&E::mContentAlign, &Read<&S::GetTable, &Table::mContentAlign>>, &Reset<&E::mContentAlign>},
    {L"cell-content-align", kTable, QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN,
     &Merge<&E::mCellContentAlign, &Read<&S::GetTable, &Table::mCellContentAlign>>, &Reset<&E::mCellContentAlign>},
    {L"binding-margin", kLayout, 0, &Merge<&E::mBindingMargin, &Read<&S::GetLayout, &Layout::mBindingMargin>>,
     &Reset<&E::mBindingMargin>},
    {L"background-internal", kTable, QZ_CSS_PROPERTY_BACKGROUND_INTERNAL,
     &Merge<&E::mBackgroundInternal, &Read<&S::GetTable, &Table::mBackground>>, &Reset<&E::mBackgroundInternal>},
    {L"cell-border-left", kTable, QZ_CSS_PROPERTY_CELL_BORDER_LEFT,
     &Merge<&E::mCellBorderLeft, &ReadPart<&S::GetTable, &Table::mCellBorder, &Border::mLeft>>,
     &Reset<&E::mCellBorderLeft>},
    {L"cell-border-right", kTable, QZ_CSS_PROPERTY_CELL_BORDER_RIGHT,
     &Merge<&E::mCellBorderRight, &ReadPart<&S::GetTable, &Table::mCellBorder, &Border::mRight>>,
     &Reset<&E::mCellBorderRight>},
    {L"cell-border-top", kTable, QZ_CSS_PROPERTY_CELL_BORDER_TOP,
     &Merge<&E::mCellBorderTop, &ReadPart<&S::GetTable, &Table::mCellBorder, &Border::mTop>>,
     &Reset<&E::mCellBorderTop>},
    {L"cell-border-bottom", kTable, QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM,
     &Merge<&E::mCellBorderBottom, &ReadPart<&S::GetTable, &Table::mCellBorder, &Border::mBottom>>,
     &Reset<&E::mCellBorderBottom>},
    {L"cell-padding-left", kTable, 0,
     &Merge<&E::mCellPaddingLeft, &ReadPart<&S::GetTable, &Table::mCellPadding, &Side::mLeft>>,
     &Reset<&E::mCellPaddingLeft>},
    {L"cell-padding-right", kTable, 0,
     &Merge<&E::mCellPaddingRight, &ReadPart<&S::GetTable, &Table::mCellPadding, &Side::mRight>>,
     &Reset<&E::mCellPaddingRight>},
    {L"cell-padding-top", kTable, 0,
     &Merge<&E::mCellPaddingTop, &ReadPart<&S::GetTable, &Table::mCellPadding, &Side::mTop>>,
     &Reset<&E::mCellPaddingTop>},
    {L"cell-padding-bottom", kTable, 0,
     &Merge<&E::mCellPaddingBottom, &ReadPart<&S::GetTable, &Table::mCellPadding, &Side::mBottom>>,
     &Reset<&E::mCellPaddingBottom>},
    {L"border-spacing, border-collapse, empty-cells", kTable, 0, &MergeTableFlags, &Reset<&E::mTableFlags>},
    {L"color", kColor, QZ_CSS_PROPERTY_COLOR, &MergeColor, &Reset<&E::mColor>},
    {L"background", kColor, QZ_CSS_PROPERTY_BACKGROUND, &Merge<&E::mBackground, &Read<&S::GetColor, &CQZ_CSSComputedColor::mBackground>>,
     &Reset<&E::mBackground>},
    {L"background-image", kColor, QZ_CSS_PROPERTY_BACKGROUND_IMAGE, &MergeBackgroundPart<&E::mBackgroundImage, SameImage>,
     &Reset<&E::mBackgroundImage>},
    {L"background-attachment", kColor, QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT,
     &MergeBackgroundPart<&E::mBackgroundAttachment, SameAttachment>, &Reset<&E::mBackgroundAttachment>},
    {L"background-color", kColor, QZ_CSS_PROPERTY_BACKGROUND_COLOR,
     &MergeBackgroundPart<&E::mBackgroundColor, SameBackgroundColor>, &Reset<&E::mBackgroundColor>},
    {L"background-repeat", kColor, QZ_CSS_PROPERTY_BACKGROUND_REPEAT,
     &MergeBackgroundPart<&E::mBackgroundRepeat, SameRepeat>, &Reset<&E::mBackgroundRepeat>},
    {L"background-position", kColor, QZ_CSS_PROPERTY_BACKGROUND_POSITION,
     &MergeBackgroundPart<&E::mBackgroundPosition, SamePosition>, &Reset<&E::mBackgroundPosition>},
    {L"underline", kText, 0, &MergeLineDecoration<&E::mUnderline, Underline, &Text::mUnderlineStyle, &Text::mUnderlineByWord>,
     &Reset<&E::mUnderline>},
    {L"overline", kText, 0, &MergeLineDecoration<&E::mOverline, Overline, &Text::mOverlineStyle, &Text::mOverlineByWord>,
     &Reset<&E::mOverline>},
    {L"line-through", kText, 0,
     &MergeLineDecoration<&E::mLineThrough, LineThrough, &Text::mLineThroughStyle, &Text::mLineThroughByWord>,
     &Reset<&E::mLineThrough>},
    {L"blink", kText, 0, &MergeDecoration<&E::mBlink, Blink, &Text::mBlinkStyle>, &Reset<&E::mBlink>},
    {L"box", kText, 0, &MergeDecoration<&E::mBox, BoxDecoration, &Text::mBoxStyle>, &Reset<&E::mBox>},
    {L"font-variant", kText, 0, &MergeSmallCaps, &Reset<&E::mSmallCaps>},
    {L"font-style", kText, QZ_CSS_PROPERTY_FONT_STYLE, &MergeItalic, &Reset<&E::mItalic>},
    {L"font-weight", kText, QZ_CSS_PROPERTY_FONT_WEIGHT, &Merge<&E::mFontWeight, &Read<&S::GetText, &Text::mWeight>>,
     &Reset<&E::mFontWeight>},
    {L"font-family", kText, 0, &MergeFontFamily, &ResetFontFamily},
    {L"font-size", kText, QZ_CSS_PROPERTY_FONT_SIZE, &Merge<&E::mFontSize, &Read<&S::GetText, &Text::mFontSize>>,
     &Reset<&E::mFontSize>},
    {L"vertical-align", kText, QZ_CSS_PROPERTY_VERTICAL_ALIGN,
     &Merge<&E::mVerticalAlign, &Read<&S::GetText, &Text::mVerticalAlign>>, &Reset<&E::mVerticalAlign>},
    {L"text-transform", kText, QZ_CSS_PROPERTY_TEXT_TRANSFORM,
     &Merge<&E::mTextTransform, &Read<&S::GetText, &Text::mTextTransform>>, &Reset<&E::mTextTransform>},
    {L"text-hidden", kText, QZ_CSS_PROPERTY_TEXT_HIDDEN, &Merge<&E::mTextHidden, &Read<&S::GetText, &Text::mTextHidden>>,
     &Reset<&E::mTextHidden>},
    {L"letter-spacing", kText, QZ_CSS_PROPERTY_LETTER_SPACING,
     &Merge<&E::mLetterSpacing, &Read<&S::GetText, &Text::mLetterSpacing>>, &Reset<&E::mLetterSpacing>},
    {L"word-spacing", kText, QZ_CSS_PROPERTY_WORD_SPACING,
     &Merge<&E::mWordSpacing, &Read<&S::GetText, &Text::mWordSpacing>>, &Reset<&E::mWordSpacing>},
};
// Only the number of rows is checked. Two rows swapped here but not in Row would still compile,
// and each group list would then point to the wrong entry.
static_assert(std::size(kRows) == kRowCount, "one row per entry, in record order");

// Merge order for the text group, ended by -1, which cannot clash with an index because those
// start at 0. It differs from record order in places: font size comes before family, and word
// spacing before letter spacing. A row left out of its list would still be in kRows but would not
// be reached through its group.
const int32_t kTextOrder[] = {kLineHeight, kUnderline, kOverline, kLineThrough, kBlink, kBoxDecoration, kFontVariant,
                              kFontStyle, kFontWeight, kFontSize, kFontFamily, kVerticalAlign, kTextTransform,
                              kTextHidden, kWordSpacing, kLetterSpacing, -1};
// The image moves behind colour, attachment and repeat here, whereas in the record it directly
// follows the background row.
const int32_t kColorOrder[] = {kColorRow, kBackground, kBackgroundColor, kBackgroundAttachment, kBackgroundRepeat,
                               kBackgroundImage, kBackgroundPosition, -1};
// Cell padding precedes the cell borders, the reverse of record order. The shared flags row for
// spacing, collapse and empty cells comes last.
const int32_t kTableOrder[] = {kContentAlign, kCellContentAlign, kBackgroundInternal, kCellPaddingLeft,
                               kCellPaddingRight, kCellPaddingTop, kCellPaddingBottom, kCellBorderLeft,
                               kCellBorderRight, kCellBorderTop, kCellBorderBottom, kTableFlags, -1};
// Page and break rows lead and the positioning rows close the list, nearly the reverse of the
// record. kBindingMargin is listed here to match the group in its row.
const int32_t kLayoutOrder[] = {kBeginPageName, kBegin, kKeep, kPageBreakAfter, kPageBreakBefore, kPageBreakInside,
                                kHeaderLeft, kHeaderRight, kFooterLeft, kFooterRight, kColumns, kColumnRule, kFrames,
                                kBindingMargin, kPosition, kOverflow, kVisibility, kClip, kZIndex, -1};
// Close to record order, except that clear comes before float and kLineHeight is absent because it
// belongs to the text group. The five lists together name every row exactly once.
const int32_t kBoxOrder[] = {kTextAlign, kTextIndent, kWidth, kHeight, kLeft, kTop, kMarginLeft, kMarginRight,
                             kMarginTop, kMarginBottom, kPaddingLeft, kPaddingRight, kPaddingTop, kPaddingBottom,
                             kBorderLeft, kBorderRight, kBorderTop, kBorderBottom, kClear, kFloat, kDisplay,
                             kListStyle, kPrefix, kFormat, -1};

// The array is wrapped in a struct because a function cannot return a bare array by value.
struct SGroupRows
{
    // Sized for all rows plus the closing null, so no group can outgrow it, at the price of unused
    // slots in each table.
    const SQZ_VStyleEntryRow* mRows[kRowCount + 1];
};

// Turns an index list into row pointers in the same order. For kColorOrder the third index is
// kBackgroundColor, which is 60, so mRows[2] becomes &kRows[60]; the list has seven indexes, so
// mRows[7] is the closing null.
SGroupRows MakeGroupRows(const int32_t* order)
{
    SGroupRows rows{};
    int32_t count = 0;
    // The loop has no other bound than the negative end mark, so a list without its -1 would be
    // read past its end.
    for (; order[count] >= 0; ++count)
        rows.mRows[count] = &kRows[order[count]];
    rows.mRows[count] = nullptr;
    return rows;
}

// These have to follow kRows and the order lists, whose addresses and values they use.
// MakeGroupRows is not constexpr, so the tables may be filled during start-up, and static
// initialisers in other source files should not rely on them.
const SGroupRows kBoxRows = MakeGroupRows(kBoxOrder);
const SGroupRows kTextRows = MakeGroupRows(kTextOrder);
const SGroupRows kTableRows = MakeGroupRows(kTableOrder);
const SGroupRows kColorRows = MakeGroupRows(kColorOrder);
const SGroupRows kLayoutRows = MakeGroupRows(kLayoutOrder);

} // namespace

// The upper bound for QZ_GetStyleEntryRow: valid indexes run from 0 to one less than this.
int32_t QZ_GetStyleEntryCount()
{
    return kRowCount;
}

const SQZ_VStyleEntryRow& QZ_GetStyleEntryRow(int32_t index)
{
    // The index is not checked, so callers must keep it in range. In particular the -1 that ends a
    // group order must not be passed on to this function.
    return kRows[index];
}

// Gives the group's row indexes in merge order, ended by -1. The array is static and shared, so
// callers neither free it nor need to copy it.
const int32_t* QZ_GetStyleGroupOrder(QZ_VStyleGroup group)
{
    switch (group) {
    case kStyleGroupBox:
        return kBoxOrder;
    case kStyleGroupText:
        return kTextOrder;
    case kStyleGroupTable:
        return kTableOrder;
    case kStyleGroupColor:
        return kColorOrder;
    case kStyleGroupLayout:
        return kLayoutOrder;
    }
    // A value outside the five groups falls back to the box order, so the result is never null.
    return kBoxOrder;
}

// Walks the same sequence as QZ_GetStyleGroupOrder but yields row pointers ended by null, which
// saves the lookup by index. The two switches have to stay in step when a group is added.
const SQZ_VStyleEntryRow* const* QZ_GetStyleGroupRows(QZ_VStyleGroup group)
{
    switch (group) {
    case kStyleGroupBox:
        return kBoxRows.mRows;
    case kStyleGroupText:
        return kTextRows.mRows;
    case kStyleGroupTable:
        return kTableRows.mRows;
    case kStyleGroupColor:
        return kColorRows.mRows;
    case kStyleGroupLayout:
        return kLayoutRows.mRows;
    }
    return kBoxRows.mRows;
}

// The five records have different types, so the address is returned untyped and has meaning only
// together with the group that was asked for. It points into the style and must not outlive it.
const void* QZ_GetStyleGroupRecord(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style)
{
    switch (group) {
    case kStyleGroupBox:
        return &style.GetBox();
    case kStyleGroupText:
        return &style.GetText();
    case kStyleGroupTable:
        return &style.GetTable();
    case kStyleGroupColor:
        return &style.GetColor();
    case kStyleGroupLayout:
        return &style.GetLayout();
    }
    // Here an unknown group gives null and not the box record, unlike the two functions above, so
    // a caller that may pass such a value has to test the result.
    return nullptr;
}
