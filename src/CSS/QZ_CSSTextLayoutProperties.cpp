// The text layout properties: spacing and line height in the last text pass, alignment with its icf codes, indent, hiding, transform.
#include "QZ_CSSTextLayoutProperties.h"

#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSSingleValue.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_ICFWriter.h"

namespace {

// Parses the text layout properties and writes their results into computed text and box records.
// Most keep a parsed value that is rebuilt when the declaration's values have changed. Spacing and
// line height are applied in the last text pass, because em units and line-height factors multiply
// the record's font size, which must be settled by then. Alignment is also written out as icf
// records and as an HTML attribute.
const QZ_CSSKeyword kLineSpacingKeywords[] = {{L"auto", 1}, {L"single", 2}, {L"double", 3}, {L"triple", 4}};

using Align = CQZ_CSSTextAlignValue;
// "decimal" and "char" share a kind; the character to align on comes from a separate value.
const QZ_CSSKeyword kAlignKeywords[] = {
    {L"left", Align::kLeft},        {L"center", Align::kCenter},         {L"right", Align::kRight},
    {L"justify", Align::kJustify},  {L"decimal", Align::kOnCharacter},   {L"char", Align::kOnCharacter},
};

const QZ_CSSKeyword kHiddenKeywords[] = {{L"none", 3}, {L"on-printer", 1}, {L"on-screen", 2}};
// "none" needs a code of its own because 0 stands for an unknown word. That lets a later "none"
// beat an earlier keyword before ReadCode turns it into 0.
constexpr int32_t kHiddenNone = 3;

const QZ_CSSKeyword kTransformKeywords[] = {{L"none", 4}, {L"capitalize", 1}, {L"uppercase", 2}, {L"lowercase", 3}};
constexpr int32_t kTransformNone = 4;

// The HTML align attribute of the kinds that have one.
const QZ_CSSKeyword kAlignAttributes[] = {{L"left", 1}, {L"center", 2}, {L"right", 3}};

// Must match the codes in kAlignKeywords, since ExportICFBegin compares parsed keywords with these
// and uses them as an index.
enum AlignKind : int32_t { kLeft = 1, kCenter = 2, kRight = 3, kJustify = 4 };

const wchar_t* const kLetterSpacingExpected = L"Invalid value for '%s': '%s'\nExpected:normal | <length>.\n";
const wchar_t* const kWordSpacingExpected = L"Invalid value for '%s': '%s'\nExpected: normal | <length>\n";
const wchar_t* const kLineHeightExpected =
    L"Invalid value for '%s': '%s'\nExpected: normal | <number> | <length> | <percentage>.\n";
const wchar_t* const kIndentExpected = L"Invalid value for '%s': '%s'\nExpected: <length> | <percentage>.\n";

bool IsLengthOrNormal(const CQZ_CSSValue& value)
{
    return value.IsLength() || value.IsKeyword(L"normal");
}

} // namespace

// ---- line height ----

void QZ_ApplyLineHeight(CQZ_CSSComputedText& record, const CQZ_CSSValue& value)
{
    float height = 0.0f;
    switch (value.GetType()) {
    case QZ_CSS_VALUE_NUMBER:
    case QZ_CSS_VALUE_EM:
        // A number and an em value mean the same here: 1.5 at a 12 point font gives 18 points.
        height = record.mFontSize * value.GetNumber();
        break;
    case QZ_CSS_VALUE_PERCENT:
        // 150% at a 12 point font gives 150 * 0.01 * 12 = 18 points.
        height = value.GetNumber() * 0.01f * record.mFontSize;
        break;
    default:
        // Reached by lengths in units other than em. With a height of 14, "+2pt" gives 16 and
        // "-2pt" gives 12; the cap bounds the sum from above only.
        if (value.HasSign()) {
            record.mLineHeight = std::min(record.mLineHeight + value.GetPoints(), kQZ_MostLineHeightPoints);
            return;
        }
        height = value.GetPoints();
        break;
    }
    // A height equal to or below the current one changes nothing, so the tallest of several
    // applied values stays.
    if (height > record.mLineHeight)
        record.mLineHeight = std::min(height, kQZ_MostLineHeightPoints);
}

bool CQZ_CSSProperty_S_LineHeight::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(
        *this, messages,
        [](const CQZ_CSSValue& v) { return v.IsLength() || v.IsNumber() || v.IsPercent() || v.IsKeyword(L"normal"); },
        kLineHeightExpected);
}

void CQZ_CSSProperty_S_LineHeight::ApplyToTextLast(CQZ_CSSComputedText& record)
{
    // Only the first value counts, and an empty one leaves the record's height alone.
    if (GetValueCount() > 0 && !GetValueAt(0)->GetText().IsEmpty())
        QZ_ApplyLineHeight(record, *GetValueAt(0));
}

// ---- letter and word spacing ----

bool CQZ_CSSSpacingProperty::IsNoneValue()
{
    UpdateCache();
    return mLength.mNumber == 0.0f;
}

// Starts from 0pt, so a declaration whose value has become empty doesn't keep its earlier length.
void CQZ_CSSSpacingProperty::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mLength = CQZ_CSSLength(0.0f, QZ_CSS_VALUE_PT);
    if (GetValueCount() > 0 && !GetValueAt(0)->GetText().IsEmpty())
        mLength = CQZ_CSSLength(GetValueAt(0)->GetNumber(), GetValueAt(0)->GetType());
}

// Resolves the cached length against the given font size: 0.5em at 12 points is 6.
float CQZ_CSSSpacingProperty::GetPoints(float fontSize)
{
    UpdateCache();
    switch (mLength.mUnit) {
    case QZ_CSS_VALUE_EM:
        return mLength.mNumber * fontSize;
    case QZ_CSS_VALUE_PERCENT:
    case QZ_CSS_VALUE_RELATIVE:
        return mLength.mNumber;
    // A word such as "normal" adds no spacing.
    case QZ_CSS_VALUE_IDENTIFIER:
        return 0.0f;
    default:
        return QZ_ConvertToPoints(mLength.mNumber, mLength.mUnit);
    }
}

// Shared by letter and word spacing, which differ only in the message they pass.
bool CQZ_CSSSpacingProperty::ValidateSpacing(CQZ_ParserMessages& messages, const wchar_t* expected)
{
    return QZ_ValidateOneValue(*this, messages, &IsLengthOrNormal, expected);
}

bool CQZ_CSSProperty_S_LetterSpacing::Validate(CQZ_ParserMessages& messages)
{
    return ValidateSpacing(messages, kLetterSpacingExpected);
}

void CQZ_CSSProperty_S_LetterSpacing::ApplyToTextLast(CQZ_CSSComputedText& record)
{
    record.mLetterSpacing = GetPoints(record.mFontSize);
}

bool CQZ_CSSProperty_S_WordSpacing::Validate(CQZ_ParserMessages& messages)
{
    return ValidateSpacing(messages, kWordSpacingExpected);
}

void CQZ_CSSProperty_S_WordSpacing::ApplyToTextLast(CQZ_CSSComputedText& record)
{
    record.mWordSpacing = GetPoints(record.mFontSize);
}

// ---- line spacing ----

int32_t CQZ_CSSProperty_S_LineSpacing::ParseKeyword(const CQZ_String& text)
{
    // Returns 1 to 4 from the table, 5 for any quantity and 0 for empty text.
    if (text.IsEmpty())
        return 0;
    if (QZ_IsCSSQuantityText(text))
        return kLength;
    return QZ_LookupCSSKeyword(kLineSpacingKeywords, text);
}

// Does its own cache refresh before copying the result to the record. With no values, the spacing
// held so far is written unchanged.
void CQZ_CSSProperty_S_LineSpacing::ApplyToBox(CQZ_CSSComputedBox& record)
{
    if (HaveValuesChanged() && GetValueCount() > 0) {
        ClearCacheMarks();
        mSpacing.mKind = kAuto;
        mSpacing.mLength.mNumber = 0.0f;
        for (int32_t i = 0; i < GetValueCount(); ++i) {
            const CQZ_CSSValue& value = *GetValueAt(i);
            int32_t code = ParseKeyword(value.GetText());
            // The last recognised value decides the kind. "double 14pt" ends as a length of 14pt;
            // "14pt double" ends as double, with the 14pt still stored beside it.
            if (code >= kSingle && code <= kTriple) {
                mSpacing.mKind = code;
            } else if (code == kLength) {
                mSpacing.mKind = kLength;
                mSpacing.mLength = CQZ_CSSLength(value.GetNumber(), value.GetType());
            }
        }
    }
    record.mLineSpacing = mSpacing;
}

// ---- text-align ----

int32_t CQZ_CSSProperty_S_TextAlign::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kAlignKeywords, text);
}

int32_t CQZ_CSSProperty_S_TextAlign::ClassifyValue(const CQZ_CSSValue& value)
{
    if (value.GetText().IsEmpty())
        return 0;
    // Comes before the keyword test because "char" is also a plain keyword, and the function form
    // carries a character.
    if (value.IsFunction(L"char"))
        return kCharFunction;
    if (ParseKeyword(value.GetText()) != 0)
        return kKeyword;
    return value.GetText().GetLength() == 1 ? kCharacter : 0;
}

bool CQZ_CSSProperty_S_TextAlign::IsNoneValue()
{
    // Compares with a default-constructed value, so writing out the defaults also counts as none.
    return GetAlign().Equals(CQZ_CSSTextAlignValue());
}

// Kind and character are gathered independently, in either order: "decimal" followed by "," gives
// the on-character kind with "," as its character. For each of the two, the last usable value
// wins.
void CQZ_CSSProperty_S_TextAlign::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mAlign.Reset();
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        int32_t kind = ClassifyValue(value);
        if (kind == kKeyword) {
            mAlign.mKind = static_cast<CQZ_CSSTextAlignValue::Kind>(ParseKeyword(value.GetText()));
        } else if (kind == kCharacter || kind == kCharFunction) {
            int32_t character = value.GetCharacter();
            // -1 means no character was found; the one set by Reset or by an earlier value then
            // stays.
            if (character != -1)
                mAlign.mCharacter = static_cast<wchar_t>(character);
        }
    }
}

void CQZ_CSSProperty_S_TextAlign::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.mTextAlign = GetAlign();
}

// Reads the values directly, not the cache, and stops at the first of the four kinds, so "left
// right" writes the record for left. "decimal" and "char" are 5 and are passed over.
void CQZ_CSSProperty_S_TextAlign::ExportICFBegin(CQZ_ICFWriter& writer)
{
    // Indexed by kind 1 to 3; the null at 0 is a filler that the range test below keeps out of
    // reach.
    static const wchar_t* const kRecords[] = {nullptr, L"ERJ", L"BCA", L"BRA"};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t kind = ParseKeyword(GetValueAt(i)->GetText());
        if (kind >= kLeft && kind <= kRight) {
            writer.BeginRecord(kRecords[kind]);
            return;
        }
        // Justify is written and ended right here, while the other three kinds just begin a
        // record.
        if (kind == kJustify) {
            writer.BeginField(L"BRJ");
            writer.WriteUnsigned(0);
            writer.EndRecord();
            return;
        }
    }
}

// Justify and the on-character kind have no row in the table, so they set no attribute.
void CQZ_CSSProperty_S_TextAlign::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetTagKeywordAttribute(tag, L"align", kAlignAttributes, GetAlign().mKind);
}

// ---- text-indent ----

bool CQZ_CSSProperty_S_TextIndent::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, [](const CQZ_CSSValue& v) { return v.IsLength() || v.IsPercent(); },
                               kIndentExpected);
}

// Zero counts as none in any unit.
bool CQZ_CSSProperty_S_TextIndent::IsNoneValue()
{
    UpdateCache();
    return mIndent.mNumber == 0.0f;
}

void CQZ_CSSProperty_S_TextIndent::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    QZ_ReadSingleLength(*this, mIndent);
}

void CQZ_CSSProperty_S_TextIndent::ApplyToBox(CQZ_CSSComputedBox& record)
{
    // mIndent is read directly, without a refreshing getter, so the cache must be brought up to
    // date first.
    UpdateCache();
    record.mTextIndent = mIndent;
}

// ---- text-hidden, text-transform ----

void CQZ_CSSTextCodeProperty::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // ReadCode is virtual: each derived property supplies its own keyword table and its own
    // mapping of "none".
    mCode = ReadCode();
}

int32_t CQZ_CSSProperty_S_TextHidden::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kHiddenKeywords, text);
}

// "none" is kept as 0.
int32_t CQZ_CSSProperty_S_TextHidden::ReadCode() const
{
    // "on-screen none" yields 3 from the last keyword, which becomes 0; a declaration with no
    // known keyword yields 0 as well.
    int32_t code = QZ_LastCodeOf(*this, &ParseKeyword, 0);
    return code == kHiddenNone ? 0 : code;
}

void CQZ_CSSProperty_S_TextHidden::ApplyToText(CQZ_CSSComputedText& record)
{
    // A 0 is written too, so "none" clears a code that the record already holds.
    record.mTextHidden = GetCode();
}

int32_t CQZ_CSSProperty_S_TextTransform::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kTransformKeywords, text);
}

int32_t CQZ_CSSProperty_S_TextTransform::ReadCode() const
{
    // "uppercase none" yields 4 and is stored as 0, while "none uppercase" yields 2.
    int32_t code = QZ_LastCodeOf(*this, &ParseKeyword, 0);
    return code == kTransformNone ? 0 : code;
}

void CQZ_CSSProperty_S_TextTransform::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mTextTransform = GetCode();
}

// ---- registration ----
