// Record handlers for paragraph alignment, indents, spacing, page breaks and borders.
#include "QZ_ConverterContext.h"

#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ICFReader.h"

namespace {

// The percentage for one full line. OnLineSpacing counts in half lines, so a field of 2 gives 110%
// and a field of 3 gives 165%.
constexpr int32_t kLineSpacingPercent = 110;
constexpr uint32_t kFlushRightKind = 10;
constexpr uint32_t kTabKind = 44;
constexpr uint32_t kDecimalTabKind = 46;
constexpr uint32_t kBorderStyleMask = 0xF;

// Makes a read position signed before a page margin is taken off it: 50 points with a left margin
// of 70 must give -20, not a huge unsigned number.
int32_t Signed(uint32_t points)
{
    return static_cast<int32_t>(points);
}

} // namespace

// Indexed by a four-bit border code. The mask lets 16 values through, so codes 9 to 15 need rows
// of their own; they give no border, like code 0. A tab parts the line style from its width.
const wchar_t* const kQZ_BorderStyles[kQZ_BorderStyleCount] = {
    L"none",         L"solid\tthin",  L"double\tthin",  L"dashed\tthin",  L"dotted\tthin", L"solid\tmedium",
    L"solid\tthick", L"solid\tthin",  L"outset\tmedium", L"none",         L"none",         L"none",
    L"none",         L"none",         L"none",          L"none",
};

// Each margin is removed before it is set, so that a value from an earlier record does not stay
// beside the new one. Negative values are passed on as they are.
void CQZ_ConverterContext::SetParagraphMargins(int32_t left, int32_t right)
{
    Writer().RemoveProperty(L"margin-left");
    Writer().SetPropertyNumber(kQZ_ParagraphProperty, L"margin-left", left, L"pt");
    Writer().RemoveProperty(L"margin-right");
    Writer().SetPropertyNumber(kQZ_ParagraphProperty, L"margin-right", right, L"pt");
}

// The side's enumerator is itself the shift that brings its four bits down, so those enumerator
// values are tied to the record's layout. A specification of 0x52 shifted by 4 leaves 5, solid
// medium. With borders switched off the answer is "none" whatever the bits say.
CQZ_String CQZ_ConverterContext::BorderValue(uint32_t specification, EQZ_BorderSide side) const
{
    if (!IsOptionOn(kQZ_OptionBorders))
        return kQZ_BorderStyles[0];
    return kQZ_BorderStyles[(specification >> side) & kBorderStyleMask];
}

void CQZ_ConverterContext::SetAlignment(const wchar_t* value)
{
    Writer().RemoveProperty(L"text-align");
    Writer().SetProperty(kQZ_ParagraphProperty, L"text-align", value);
}

// Differs from SetParagraphMargins in the property kind: the value is filed for the next
// paragraph, in points.
void CQZ_ConverterContext::SetNextParagraphPoints(const wchar_t* name, int32_t points)
{
    Writer().RemoveProperty(name);
    Writer().SetPropertyNumber(kQZ_NextParagraphProperty, name, points, L"pt");
}

void CQZ_ConverterContext::OnCenterOn(CQZ_ConverterCallback*) { SetAlignment(L"center"); }
void CQZ_ConverterContext::OnJustifyOn(CQZ_ConverterCallback*) { SetAlignment(L"justify"); }
void CQZ_ConverterContext::OnJustifyOff(CQZ_ConverterCallback*) { SetAlignment(L"left"); }
void CQZ_ConverterContext::OnRightAlignOn(CQZ_ConverterCallback*) { SetAlignment(L"right"); }
void CQZ_ConverterContext::OnAlignEnd(CQZ_ConverterCallback*) { SetAlignment(L"left"); }

// Takes away only the value "center", where SetAlignment would remove the property whatever its
// value. An alignment of another value is therefore not removed here before "left" is set.
void CQZ_ConverterContext::OnCenterOff(CQZ_ConverterCallback*)
{
    Writer().RemovePropertyValue(L"text-align", L"center");
    Writer().SetProperty(kQZ_ParagraphProperty, L"text-align", L"left");
}

// One record code serves two purposes, told apart by its first field: 10 aligns the paragraph
// right, 44 and 46 write a tab character, and other kinds do nothing.
void CQZ_ConverterContext::OnFlushRight(CQZ_ConverterCallback*)
{
    const uint32_t kind = mReader->ReadUnsigned();
    if (kind == kFlushRightKind)
        SetAlignment(L"right");
    else if (kind == kTabKind || kind == kDecimalTabKind)
        Writer().WriteCharacter(kQZ_TabCharacter);
}

// After two skipped fields come the left, first-line and right positions, each optional. Positions
// include the page margin, which the page frame already keeps, so it is taken off. A missing left
// or right falls back to the base indent.
void CQZ_ConverterContext::OnIndent(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionIndents))
        return;
    int32_t left = mBaseLeftIndent;
    int32_t right = mBaseRightIndent;
    int32_t first = 0;
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    if (RecordGoesOn())
        left = Signed(mReader->ReadPoints()) - mPage.mLeftMargin;
    if (RecordGoesOn())
        first = Signed(mReader->ReadPoints()) - mPage.mLeftMargin;
    if (RecordGoesOn())
        right = Signed(mReader->ReadPoints()) - mPage.mRightMargin;
    SetParagraphMargins(left, right);
    // The first line is written relative to the left indent. With a page margin of 70, a left
    // field of 100 and a first-line field of 90 give 30 and 20, so the text-indent is -10.
    SetNextParagraphPoints(L"text-indent", first - left);
}

// The left position is the fourth field; the third is read only to get past it. A record that ends
// early gives the base left indent.
void CQZ_ConverterContext::OnLeftIndent(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionIndents))
        return;
    int32_t left = mBaseLeftIndent;
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    if (RecordGoesOn())
        mReader->ReadUnsigned();
    if (RecordGoesOn())
        left = Signed(mReader->ReadPoints()) - mPage.mLeftMargin;
    SetNextParagraphPoints(L"margin-left", left);
    // A new left indent starts the count of margin releases afresh; otherwise OnMarginRelease
    // would add to the distance gathered under the old one.
    mHangingIndent = 0;
}

void CQZ_ConverterContext::OnIndentEnd(CQZ_ConverterCallback*)
{
    if (IsOptionOn(kQZ_OptionIndents))
        SetParagraphMargins(mBaseLeftIndent, mBaseRightIndent);
}

// The field is a distance added to the base right indent, not a position on the page, so no page
// margin is taken off. Without the field the base indent alone is set.
void CQZ_ConverterContext::OnRightIndent(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionIndents))
        return;
    int32_t extra = 0;
    mReader->ReadUnsigned();
    if (RecordGoesOn())
        extra = Signed(mReader->ReadPoints());
    SetNextParagraphPoints(L"margin-right", mBaseRightIndent + extra);
}

// Releases add up: 36 points and then 18 give a text-indent of -36 and then -54. The sum goes back
// to zero in OnLeftIndent, OnRow and OpenCell.
void CQZ_ConverterContext::OnMarginRelease(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionIndents))
        return;
    mReader->ReadUnsigned();
    if (RecordGoesOn())
        mHangingIndent += Signed(mReader->ReadPoints());
    SetNextParagraphPoints(L"text-indent", -mHangingIndent);
}

void CQZ_ConverterContext::OnMargins(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionIndents) || mDocumentIdentifier != kQZ_ParagraphMarginsDocument)
        return;
    mReader->SkipField();
    mReader->SkipField();
    int32_t left = Signed(mReader->ReadUnsigned()) * kQZ_RulerUnit;
    int32_t right = mPage.mWidth - Signed(mReader->ReadUnsigned()) * kQZ_RulerUnit;
    if (RecordGoesOn())
        left = Signed(mReader->ReadPoints());
    if (RecordGoesOn())
        right = mPage.mWidth - Signed(mReader->ReadPoints());
    SetParagraphMargins(left - mPage.mLeftMargin, right - mPage.mRightMargin);
}

void CQZ_ConverterContext::OnLineSpacing(CQZ_ConverterCallback*)
{
    mReader->SkipField();
    const int32_t halfLines = Signed(mReader->ReadUnsigned());
    Writer().RemoveProperty(L"line-height");
    // Multiplied before it is halved, so that odd counts keep their half line: 3 * 110 / 2 is 165.
    Writer().SetPropertyNumber(kQZ_ParagraphProperty, L"line-height", halfLines * kLineSpacingPercent / 2, L"%");
    if (!RecordGoesOn())
        return;
    // An exact height in points, when the record has one, takes the place of the percentage just
    // set.
    const int32_t points = Signed(mReader->ReadPoints());
    Writer().RemoveProperty(L"line-height");
    Writer().SetPropertyNumber(kQZ_ParagraphProperty, L"line-height", points, L"pt");
}

void CQZ_ConverterContext::OnSpaceAfter(CQZ_ConverterCallback*)
{
    SetNextParagraphPoints(L"margin-bottom", Signed(mReader->ReadPoints()));
}

void CQZ_ConverterContext::OnSpaceBefore(CQZ_ConverterCallback*)
{
    SetNextParagraphPoints(L"margin-top", Signed(mReader->ReadPoints()));
}

void CQZ_ConverterContext::OnPageBreak(CQZ_ConverterCallback*)
{
    Writer().RemoveProperty(L"begin");
    Writer().SetProperty(kQZ_NextParagraphProperty, L"begin", L"page");
}

void CQZ_ConverterContext::OnParagraphBorders(CQZ_ConverterCallback*)
{
    // One number holds the styles of all four sides, so it is read once and shared. Each side is
    // written, also when its code means "none".
    const uint32_t specification = mReader->ReadHex();
    Writer().SetProperty(kQZ_NextParagraphProperty, L"border-top", BorderValue(specification, kQZ_BorderTop));
    Writer().SetProperty(kQZ_NextParagraphProperty, L"border-left", BorderValue(specification, kQZ_BorderLeft));
    Writer().SetProperty(kQZ_NextParagraphProperty, L"border-bottom", BorderValue(specification, kQZ_BorderBottom));
    Writer().SetProperty(kQZ_NextParagraphProperty, L"border-right", BorderValue(specification, kQZ_BorderRight));
}
