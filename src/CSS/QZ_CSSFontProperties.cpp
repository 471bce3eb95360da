// The font properties: the three text passes, the size-index steps, family look-up, weights and their codes.
#include "QZ_CSSFontProperties.h"

#include <algorithm>
#include <cwctype>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSingleValue.h"
#include "QZ_CSSTextLayoutProperties.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_ICFWriter.h"
#include "QZ_InstalledFonts.h"
#include "QZ_ParserMessages.h"

// Turns the values of the font properties into changes to a CQZ_CSSComputedText record, and writes
// the same properties as intermediate-file records and export attributes. ApplyToText sets what
// stands on its own and puts kClassMark on the property when a size or weight is relative;
// ApplyToText2 reads that mark and changes the size or weight already in the record, so it has to
// follow ApplyToText on the same property. ApplyToTextLast adds the shorthand's line height. Sizes
// move through this table, and the record keeps the 1-based index beside the points, with 0 for a
// size that has no entry.
const float kCSSFontSizePoints[kCSSFontSizeIndexCount] = {7, 9, 10, 13, 16, 22, 36};

namespace {

// 12 points is the text record's default size and counts as "medium" when a step starts.
constexpr float kDefaultMediumPoints = 12.0f;
// Entry 4 is 13 points, not 12, so from the default 12 points "bigger" goes to entry 5 (16 points)
// and "smaller" to entry 3 (10 points).
constexpr int32_t kMediumIndex = 4;
constexpr int32_t kWeightStep = 200;
constexpr int32_t kLightestWeight = 100;
constexpr int32_t kBoldestWeight = 900;

const QZ_CSSKeyword kFamilyKeywords[] = {
    {L"serif", 1}, {L"sans-serif", 2}, {L"cursive", 3}, {L"fantasy", 4}, {L"monospace", 5},
};

const QZ_CSSKeyword kSizeKeywords[] = {
    {L"smaller", CQZ_CSSProperty_S_FontSize::kRelative}, {L"bigger", CQZ_CSSProperty_S_FontSize::kRelative},
    {L"larger", CQZ_CSSProperty_S_FontSize::kRelative},  {L"xx-small", 1},
    {L"x-small", 2},  {L"small", 3},  {L"medium", 4},  {L"large", 5},  {L"x-large", 6},  {L"xx-large", 7},
};

// Gives the direction that kSizeKeywords leaves out, since its relative words share the one code
// kRelative. Both tables need the same relative words: one found only in the first would wait for
// the second pass and then make no step there.
const QZ_CSSKeyword kRelativeSizeKeywords[] = {{L"bigger", 1}, {L"larger", 1}, {L"smaller", -1}};

const QZ_CSSKeyword kStyleKeywords[] = {{L"normal", 1}, {L"italic", 2}, {L"oblique", 3}};

const QZ_CSSKeyword kVariantKeywords[] = {{L"normal", 1}, {L"small-caps", 2}};

// "demi-bold" is 800, not 600: documents depend on it.
const QZ_CSSKeyword kWeightKeywords[] = {
    {L"normal", 400}, {L"lighter", CQZ_CSSProperty_S_FontWeight::kLighter},
    {L"bolder", CQZ_CSSProperty_S_FontWeight::kBolder}, {L"extra-light", 100}, {L"light", 200},
    {L"demi-light", 300}, {L"medium", 400}, {L"demi-bold", 800}, {L"bold", 700}, {L"extra-bold", 900},
};

const wchar_t* const kSizeExpected =
    L"Invalid value for '%s': '%s'\nExpected: <absolute-size> | <relative-size> | <length> | <percentage> | "
    L"xx-small | x-small | small | medium | large | x-large | xx-large | smaller | bigger | larger.\n";
const wchar_t* const kWeightExpected =
    L"Invalid value for '%s': '%s'\nExpected: normal | bold | bolder | lighter | 100 | 200 | 300 | 400 | 500 | "
    L"600 | 700 | 800 | 900 | extra-light | light | demi-light | medium | demi-bold | extra-bold\n";

bool IsMarked(const CQZ_CSSProperty& property)
{
    return (property.GetFlags() & CQZ_CSSProperty::kClassMark) != 0;
}

// The first value when its text is not empty.
CQZ_CSSValue* GetFirstGivenValue(const CQZ_CSSProperty& property)
{
    if (property.GetValueCount() == 0)
        return nullptr;
    CQZ_CSSValue* value = property.GetValueAt(0);
    return value->GetText().IsEmpty() ? nullptr : value;
}

// Matches exactly, without rounding: 13 points gives 4, while 13.5 gives 0, which callers take as
// "not in the table".
int32_t IndexOfExactSize(float points)
{
    for (int32_t i = 0; i < kCSSFontSizeIndexCount; ++i)
        if (kCSSFontSizePoints[i] == points)
            return i + 1;
    return 0;
}

// A size between entries steps from the nearest entry in the step's direction: up from the
// largest entry below it, down from the smallest entry above it (0 and 8 lie beyond the table).
int32_t NearestIndexToward(float points, int32_t steps)
{
    // At 14 points a step up starts from 4 (13 points) and reaches 16, and a step down starts from
    // 5 (16 points) and reaches 13. Starting from the other neighbour would skip an entry.
    if (steps > 0) {
        int32_t below = 0;
        for (int32_t i = 0; i < kCSSFontSizeIndexCount; ++i)
            if (kCSSFontSizePoints[i] < points)
                below = i + 1;
        return below;
    }
    for (int32_t i = 0; i < kCSSFontSizeIndexCount; ++i)
        if (kCSSFontSizePoints[i] > points)
            return i + 1;
    return kCSSFontSizeIndexCount + 1;
}

bool BeginsWithDigit(const CQZ_String& text)
{
    return !text.IsEmpty() && std::iswdigit(text[0]);
}

bool BeginsWithSign(const CQZ_String& text)
{
    return !text.IsEmpty() && (text[0] == L'-' || text[0] == L'+');
}

// Kinds and weights share one int32_t: the kinds 1 to 4 lie below the lightest weight, 100, so
// this comparison is enough to tell them apart. A new kind must stay below 100.
bool IsNamedWeight(int32_t code)
{
    return code >= kLightestWeight;
}

// Font style and variant: a record for each keyword code from 2 up, until a "normal" (1) ends the list.
void WriteKeywordRecords(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String&), CQZ_ICFWriter& writer,
                         const wchar_t* record)
{
    // The begin and end exports of a property run this same walk with different record names, so
    // their records match in number. "italic oblique" gives two of each, "italic normal oblique"
    // one, and an unknown word (0) is passed over without ending the list.
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        int32_t code = parse(property.GetValueAt(i)->GetText());
        if (code == 1)
            break;
        if (code >= 2)
            writer.BeginRecord(record);
    }
}

} // namespace

// ---- size steps ----

void QZ_SetFontSizeStep(CQZ_CSSComputedText& record, int32_t index)
{
    // The index is stored even when it lies outside 1 to 7; the size then stays as it was, which
    // also keeps the table access in range.
    record.mSizeIndex = index;
    if (index >= 1 && index <= kCSSFontSizeIndexCount)
        record.mFontSize = kCSSFontSizePoints[index - 1];
}

// A size that matches a table entry steps along the table as it always did; any other size
// steps from its neighbour and never moves the wrong way.
void QZ_StepFontSize(CQZ_CSSComputedText& record, int32_t steps)
{
    int32_t remembered = record.mSizeIndex;
    // A remembered index is used without a look at mFontSize. With none, the size decides: 12
    // points starts at 4, 16 points at 5, and 14 points leaves 0 and counts as lying between
    // entries.
    int32_t index = remembered;
    if (index == 0)
        index = record.mFontSize == kDefaultMediumPoints ? kMediumIndex : IndexOfExactSize(record.mFontSize);
    bool between = index == 0;
    if (between)
        index = NearestIndexToward(record.mFontSize, steps);
    int32_t target = index + steps;
    // The step leads below the table. A record with a remembered index settles on entry 1, 7
    // points. Without one the size is left alone, so text of 5 points that is stepped down is not
    // raised to 7.
    if (target < 1) {
        if (remembered == 0)
            record.mSizeIndex = 0;
        else
            QZ_SetFontSizeStep(record, 1);
        return;
    }
    // Steps past the top end at entry 7. At 40 points a step up starts from 7, its target 8 is cut
    // back to 7, and those 36 points would shrink the text; the wrong-way test below then leaves
    // the record unchanged.
    target = std::min(target, kCSSFontSizeIndexCount);
    float points = kCSSFontSizePoints[target - 1];
    // A step count of 0 takes the downward test: at 14 points the target is entry 5, and 16 is not
    // below 14, so the size stays.
    bool wrongWay = steps > 0 ? points <= record.mFontSize : points >= record.mFontSize;
    if (between && wrongWay)
        return;
    QZ_SetFontSizeStep(record, target);
}

namespace {

// A font-size value sized from the parent's size: numbers, ems, percentages, exes and steps.
bool IsRelativeFontSize(const CQZ_CSSValue& value)
{
    switch (value.GetType()) {
    case QZ_CSS_VALUE_NUMBER:
    case QZ_CSS_VALUE_EM:
    case QZ_CSS_VALUE_PERCENT:
    case QZ_CSS_VALUE_EX:
    case QZ_CSS_VALUE_RELATIVE:
        return true;
    default:
        return false;
    }
}

// A font-size value that is neither relative nor a keyword: a length that sets the size alone.
bool IsAbsoluteFontSize(const CQZ_CSSValue& value)
{
    // A signed length such as "+2pt" is left out because it is added to the current size in the
    // second pass, so its points can't be cached as a final size.
    return !IsRelativeFontSize(value) && value.GetType() != QZ_CSS_VALUE_IDENTIFIER && !value.HasSign();
}

} // namespace

bool QZ_ApplyFontSize(CQZ_CSSComputedText& record, const CQZ_CSSValue& value)
{
    // Nothing is written for these values; the true result makes the caller mark the property, and
    // QZ_ApplyRelativeFontSize does the work later. A plain number belongs here too: it is a count
    // of steps, not a size.
    if (IsRelativeFontSize(value) || value.HasSign())
        return true;
    if (value.GetType() == QZ_CSS_VALUE_IDENTIFIER) {
        int32_t code = CQZ_CSSProperty_S_FontSize::ParseKeyword(value.GetText());
        if (code == CQZ_CSSProperty_S_FontSize::kRelative)
            return true;
        // An unknown word has code 0 and leaves both size and index as they were.
        if (code > 0)
            QZ_SetFontSizeStep(record, code);
        return false;
    }
    record.mFontSize = std::min(value.GetPoints(), kQZ_MostFontPoints);
    // The index is replaced together with the size; an old index left here would make a later step
    // start from the wrong entry. A length of 16 points gets index 5, one of 15 points gets 0.
    record.mSizeIndex = IndexOfExactSize(record.mFontSize);
    return false;
}

// The record's current size is the base of the calculation, so it must be in place before the
// call. From 10 points, 150% gives 15.
void QZ_ApplyRelativeFontSize(CQZ_CSSComputedText& record, const CQZ_CSSValue& value)
{
    switch (value.GetType()) {
    case QZ_CSS_VALUE_EM:
    case QZ_CSS_VALUE_RELATIVE:
        record.mFontSize *= value.GetNumber();
        break;
    case QZ_CSS_VALUE_PERCENT:
        record.mFontSize *= value.GetNumber() * 0.01f;
        break;
    // An ex value leaves the size as it is and sets just the flag.
    case QZ_CSS_VALUE_EX:
        record.mReducedFlag = 1;
        break;
    case QZ_CSS_VALUE_NUMBER:
        QZ_StepFontSize(record, value.GetInteger());
        break;
    case QZ_CSS_VALUE_IDENTIFIER: {
        int32_t steps = CQZ_CSSProperty_S_FontSize::ParseRelativeKeyword(value.GetText());
        if (steps != 0)
            QZ_StepFontSize(record, steps);
        break;
    }
    // Signed lengths arrive here, since QZ_ApplyFontSize defers a value with a sign whatever its
    // unit. Their points are added to the current size.
    default:
        record.mFontSize += value.GetPoints();
        break;
    }
    // The limit is applied again after the arithmetic because relative sizes can grow past it:
    // 1500 points at 200% would be 3000 and becomes 2000.
    record.mFontSize = std::min(record.mFontSize, kQZ_MostFontPoints);
}

void QZ_ApplyFontFamilies(CQZ_CSSComputedText& record, const TQZ_ObjectArray<CQZ_CSSValue>& values, int32_t first)
{
    // The family name is cleared up front, so a list without an installed face leaves it empty.
    // The generic family is not cleared: without a generic keyword in the list, the caller's value
    // stays.
    record.mFamilyName.Empty();
    bool faceTaken = false;
    bool genericTaken = false;
    for (int32_t i = std::max(first, 0); i < values.GetSize(); ++i) {
        const CQZ_String& text = values.GetAt(i)->GetText();
        int32_t code = CQZ_CSSProperty_S_FontFamily::ParseKeyword(text);
        if (code == 0)
            continue;
        if (code == CQZ_CSSProperty_S_FontFamily::kFaceName) {
            // Once a face is taken, the next face name ends the walk, including the generic
            // keywords behind it. For "A, B, serif" with A installed, the walk stops at B; with A
            // not installed and B installed, B and serif are both taken.
            if (faceTaken)
                break;
            if (QZ_FontFamilyExists(text)) {
                record.mFamilyName = text;
                faceTaken = true;
            }
        } else if (!genericTaken) {
            record.mGenericFamily = code;
            genericTaken = true;
        }
    }
}

// ---- font ----

void CQZ_CSSProperty_S_Font::UpdateCache()
{
    // Value 0 is the size. Families start at value 1, or at value 3 when value 1 is a slash and
    // value 2 the line height. "12pt / 14pt serif" has four values and its family at 3; "12pt /
    // 14pt" has three, so the start is not below the count and no family is given.
    mSizeGiven = GetValueCount() > 0;
    mSlashGiven = false;
    mFamiliesGiven = false;
    mFamilyStart = 1;
    if (GetValueCount() <= 1)
        return;
    if (GetValueCount() >= 3 && GetValueAt(1)->IsKeyword(L"/")) {
        mSlashGiven = true;
        mFamilyStart = 3;
    }
    mFamiliesGiven = mFamilyStart < GetValueCount();
}

void CQZ_CSSProperty_S_Font::ApplyToText(CQZ_CSSComputedText& record)
{
    UpdateCache();
    // The mark may still be set from an earlier record, so it is cleared before the size decides
    // anew; otherwise ApplyToText2 could scale a size that is already final.
    SetFlag(kClassMark, false);
    if (mSizeGiven)
        SetFlag(kClassMark, QZ_ApplyFontSize(record, *GetValueAt(0)));
    if (mFamiliesGiven)
        QZ_ApplyFontFamilies(record, GetValues(), mFamilyStart);
}

void CQZ_CSSProperty_S_Font::ApplyToText2(CQZ_CSSComputedText& record)
{
    CQZ_CSSValue* first = GetFirstGivenValue(*this);
    if (IsMarked(*this) && first)
        QZ_ApplyRelativeFontSize(record, *first);
}

void CQZ_CSSProperty_S_Font::ApplyToTextLast(CQZ_CSSComputedText& record)
{
    // mSlashGiven comes from the last UpdateCache, which ApplyToText runs, so this pass relies on
    // that one having gone first. The count is tested again before value 2 is read.
    if (!mSlashGiven || GetValueCount() < 3)
        return;
    CQZ_CSSValue* height = GetValueAt(2);
    if (!height->GetText().IsEmpty())
        QZ_ApplyLineHeight(record, *height);
}

bool CQZ_CSSProperty_S_Font::GetFamilyValues(TQZ_ObjectArray<CQZ_CSSValue>& values)
{
    UpdateCache();
    if (!mFamiliesGiven)
        return false;
    // The values still belong to this property, so the list must give up ownership before they are
    // added; an owning list would delete them a second time. The borrowed pointers hold only as
    // long as the property keeps its values.
    values.SetOwnsElements(false);
    for (int32_t i = mFamilyStart; i < GetValueCount(); ++i)
        values.Add(GetValueAt(i));
    return true;
}

// ---- font-family ----

CQZ_CSSProperty_S_FontFamily::CQZ_CSSProperty_S_FontFamily(const CQZ_CSSProperty_S_FontFamily& other)
    : TQZ_CSSPropertyKind(other), mFamilyName(other.mFamilyName), mGenericFamily(other.mGenericFamily)
{
}

int32_t CQZ_CSSProperty_S_FontFamily::ParseKeyword(const CQZ_String& text)
{
    if (text.IsEmpty())
        return 0;
    // The table knows the five generic names; other non-empty text falls back to kFaceName, so a
    // misspelt generic name is looked up as a face.
    return QZ_LookupCSSKeyword(kFamilyKeywords, text, kFaceName);
}

void CQZ_CSSProperty_S_FontFamily::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The family walk runs on a scratch record, so its font look-ups are done once per change of
    // the values and not for each text record. The generic family starts as kGenericNone so that a
    // list without a generic keyword is cached as having none.
    CQZ_CSSComputedText scratch;
    scratch.mGenericFamily = CQZ_CSSComputedText::kGenericNone;
    QZ_ApplyFontFamilies(scratch, GetValues(), 0);
    mFamilyName = scratch.mFamilyName;
    mGenericFamily = scratch.mGenericFamily;
}

void CQZ_CSSProperty_S_FontFamily::ApplyToText(CQZ_CSSComputedText& record)
{
    UpdateCache();
    // Both fields are overwritten, even with an empty name or kGenericNone. The "font" shorthand
    // differs: it works on the record directly and keeps the earlier generic family when its list
    // names none.
    record.mFamilyName = mFamilyName;
    record.mGenericFamily = mGenericFamily;
}

void CQZ_CSSProperty_S_FontFamily::ExportValueSeparator(CQZ_ExportContext& context, int32_t)
{
    context.Write(L", ");
}

void CQZ_CSSProperty_S_FontFamily::Export(int32_t, CQZ_ExportContext& context)
{
    context.Write(L"face=");
    QZ_ExportValueListAsAttribute(GetValues(), context);
}

// ---- font-size ----

int32_t CQZ_CSSProperty_S_FontSize::ParseKeyword(const CQZ_String& text)
{
    // A sign needs at least one character after it; a lone "+" goes on to the table and is not
    // found there.
    if (text.GetLength() >= 2 && BeginsWithSign(text))
        return kRelative;
    // Text that starts with a digit also gets kRelative, even an absolute length such as "12pt".
    // This lets Validate accept it; QZ_ApplyFontSize asks for the code of identifiers alone, so
    // the length is not treated as relative there.
    if (BeginsWithDigit(text))
        return kRelative;
    return QZ_LookupCSSKeyword(kSizeKeywords, text);
}

int32_t CQZ_CSSProperty_S_FontSize::ParseRelativeKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kRelativeSizeKeywords, text);
}

bool CQZ_CSSProperty_S_FontSize::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, [](const CQZ_CSSValue& v) { return ParseKeyword(v.GetText()) != 0; },
                               kSizeExpected);
}

void CQZ_CSSProperty_S_FontSize::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    const CQZ_CSSValue* first = GetFirstGivenValue(*this);
    // An empty list or empty first text leaves mAbsolute false, and ApplyToText then finds no
    // value and keeps the record's size.
    mAbsolute = first && IsAbsoluteFontSize(*first);
    mAbsolutePoints = mAbsolute ? std::min(first->GetPoints(), kQZ_MostFontPoints) : 0.0f;
}

void CQZ_CSSProperty_S_FontSize::ApplyToText(CQZ_CSSComputedText& record)
{
    UpdateCache();
    SetFlag(kClassMark, false);
    // This shortcut must give the same size and index as the last branch of QZ_ApplyFontSize,
    // which handles the same lengths for the shorthand. The mark stays clear, so the second pass
    // skips the property.
    if (mAbsolute) {
        record.mFontSize = mAbsolutePoints;
        record.mSizeIndex = IndexOfExactSize(record.mFontSize);
    } else if (CQZ_CSSValue* first = GetFirstGivenValue(*this)) {
        SetFlag(kClassMark, QZ_ApplyFontSize(record, *first));
    }
}

void CQZ_CSSProperty_S_FontSize::ApplyToText2(CQZ_CSSComputedText& record)
{
    CQZ_CSSValue* first = GetFirstGivenValue(*this);
    if (IsMarked(*this) && first)
        QZ_ApplyRelativeFontSize(record, *first);
}

void CQZ_CSSProperty_S_FontSize::Export(int32_t, CQZ_ExportContext& context)
{
    if (GetValueCount() == 0)
        return;
    context.Write(L"size=");
    context.WriteQuoted(GetValueAt(0)->GetText());
}

// ---- font-style ----

int32_t CQZ_CSSProperty_S_FontStyle::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kStyleKeywords, text);
}

bool CQZ_CSSProperty_S_FontStyle::IsNoneValue()
{
    // Covers "normal" (1) as well as no recognised value (0).
    return GetCode() <= 1;
}

void CQZ_CSSProperty_S_FontStyle::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = QZ_LastCodeOf(*this, &ParseKeyword, 0);
}

void CQZ_CSSProperty_S_FontStyle::ApplyToText(CQZ_CSSComputedText& record)
{
    // Italic and oblique set the same bit. Other codes clear it, so "normal" undoes an italic
    // already in the record; the other style bits are kept.
    bool italic = GetCode() >= 2;
    record.mFontStyle = italic ? (record.mFontStyle | CQZ_CSSComputedText::kItalic)
                               : (record.mFontStyle & ~CQZ_CSSComputedText::kItalic);
}

void CQZ_CSSProperty_S_FontStyle::ExportICFBegin(CQZ_ICFWriter& writer)
{
    WriteKeywordRecords(*this, &ParseKeyword, writer, L"ITO");
}

void CQZ_CSSProperty_S_FontStyle::ExportICFEnd(CQZ_ICFWriter& writer)
{
    WriteKeywordRecords(*this, &ParseKeyword, writer, L"ITF");
}

// ---- font-variant ----

int32_t CQZ_CSSProperty_S_FontVariant::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kVariantKeywords, text);
}

void CQZ_CSSProperty_S_FontVariant::FormatStyle(CQZ_String& text, int32_t code)
{
    if (code == 0)
        text.Empty();
    else if (const wchar_t* keyword = QZ_FindCSSKeywordText(kVariantKeywords, code))
        text = keyword;
}

bool CQZ_CSSProperty_S_FontVariant::Validate(CQZ_ParserMessages& messages)
{
    // An empty list counts as valid and leaves at most a note. Otherwise the loop goes through the
    // whole list, so that each bad value is reported and not just the first.
    if (GetValueCount() == 0) {
        if (messages.mWantNotes) {
            messages.BeginNote();
            messages.WriteText(L"Found 'font-variant:' property with no values.\n");
        }
        return true;
    }
    bool valid = true;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (ParseKeyword(value.GetText()) == 0) {
            ReportValueError(messages, L"Invalid value for '%s:' property: '%s'\n", value);
            valid = false;
        }
    }
    return valid;
}

bool CQZ_CSSProperty_S_FontVariant::IsNoneValue()
{
    return GetCode() <= 1;
}

void CQZ_CSSProperty_S_FontVariant::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The last recognised keyword wins and unknown words change nothing. "normal" is stored as 0,
    // so the cache holds 0 or 2: "small-caps normal" gives 0, "normal small-caps" gives 2.
    mCode = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = ParseKeyword(GetValueAt(i)->GetText());
        if (code == 1)
            mCode = 0;
        else if (code == 2)
            mCode = 2;
    }
}

void CQZ_CSSProperty_S_FontVariant::ApplyToText(CQZ_CSSComputedText& record)
{
    // As with the italic bit, a code other than 2 removes small caps that the record already has.
    bool smallCaps = GetCode() == 2;
    record.mFontStyle = smallCaps ? (record.mFontStyle | CQZ_CSSComputedText::kSmallCaps)
                                  : (record.mFontStyle & ~CQZ_CSSComputedText::kSmallCaps);
}

void CQZ_CSSProperty_S_FontVariant::ExportICFBegin(CQZ_ICFWriter& writer)
{
    WriteKeywordRecords(*this, &ParseKeyword, writer, L"BCS");
}

void CQZ_CSSProperty_S_FontVariant::ExportICFEnd(CQZ_ICFWriter& writer)
{
    WriteKeywordRecords(*this, &ParseKeyword, writer, L"ECS");
}

// ---- font-weight ----

int32_t CQZ_CSSProperty_S_FontWeight::ParseKeyword(const CQZ_String& text)
{
    if (text.IsEmpty())
        return 0;
    // The sign is tested before the digits because a signed number is a change to the weight, not
    // a weight: "+100" is kSigned, while "100" is kNumeric.
    if (BeginsWithSign(text))
        return kSigned;
    if (BeginsWithDigit(text)) {
        int32_t n = CQZ_CSSValue(text).GetInteger();
        // Only whole hundreds from 100 to 900 pass: "450" and "1000" both give 0. The result is
        // the kind and not the number, so callers read the weight from the value itself.
        bool hundred = n >= kLightestWeight && n <= kBoldestWeight && n % 100 == 0;
        return hundred ? kNumeric : 0;
    }
    return QZ_LookupCSSKeyword(kWeightKeywords, text);
}

bool CQZ_CSSProperty_S_FontWeight::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, [](const CQZ_CSSValue& v) { return ParseKeyword(v.GetText()) != 0; },
                               kWeightExpected);
}

bool CQZ_CSSProperty_S_FontWeight::IsNoneValue()
{
    CQZ_CSSValue* first = GetFirstGivenValue(*this);
    if (!first)
        return true;
    // Both words stand for 400 in kWeightKeywords; a change to either entry there has to be
    // matched here.
    if (first->IsKeyword(L"normal") || first->IsKeyword(L"medium"))
        return true;
    return first->GetType() == QZ_CSS_VALUE_NUMBER && first->GetInteger() == CQZ_VFontDescription::kNormalWeight;
}

void CQZ_CSSProperty_S_FontWeight::ApplyToText(CQZ_CSSComputedText& record)
{
    // Clearing the mark first keeps a relative weight from an earlier record or value from
    // reaching ApplyToText2. Signed, lighter and bolder values set it again below; an invalid
    // value (0) leaves both the weight and the mark alone.
    SetFlag(kClassMark, false);
    CQZ_CSSValue* first = GetFirstGivenValue(*this);
    if (!first)
        return;
    int32_t code = ParseKeyword(first->GetText());
    if (code == kNumeric)
        record.mWeight = first->GetInteger();
    else if (IsNamedWeight(code))
        record.mWeight = code;
    else if (code != 0)
        SetFlag(kClassMark, true);
}

void CQZ_CSSProperty_S_FontWeight::ApplyToText2(CQZ_CSSComputedText& record)
{
    CQZ_CSSValue* first = GetFirstGivenValue(*this);
    if (!IsMarked(*this) || !first)
        return;
    // The mark says only that the value is relative, so its kind is parsed again. Bolder and
    // lighter move by 200 and a signed number by its own amount: 400 with "bolder" gives 600, with
    // "+100" 500.
    int32_t code = ParseKeyword(first->GetText());
    int32_t delta = code == kBolder ? kWeightStep : code == kLighter ? -kWeightStep : first->GetInteger();
    // The result stays between 100 and 900: "bolder" at 800 would be 1000 and becomes 900.
    record.mWeight = std::clamp(record.mWeight + delta, kLightestWeight, kBoldestWeight);
}

// Writes at most one record, for the first value that qualifies. The begin and end exports share
// this test, so a begin record gets its matching end as long as the values don't change in
// between.
void CQZ_CSSProperty_S_FontWeight::WriteICFRecord(CQZ_ICFWriter& writer, const wchar_t* code)
{
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t weight = ParseKeyword(GetValueAt(i)->GetText());
        // Named weights from bold up write the icf bold records; the number 700 does not.
        if (weight >= CQZ_VFontDescription::kBoldWeight) {
            writer.BeginRecord(code);
            return;
        }
    }
}

void CQZ_CSSProperty_S_FontWeight::ExportICFBegin(CQZ_ICFWriter& writer)
{
    WriteICFRecord(writer, L"BBT");
}

void CQZ_CSSProperty_S_FontWeight::ExportICFEnd(CQZ_ICFWriter& writer)
{
    WriteICFRecord(writer, L"EBT");
}

void CQZ_CSSProperty_S_FontWeight::Export(int32_t, CQZ_ExportContext& context)
{
    // "bold" is left out of the output just like a missing value; other text is written as it was
    // given, without a check.
    if (GetValueCount() == 0 || GetValueAt(0)->IsKeyword(L"bold"))
        return;
    context.Write(L"type=");
    context.WriteQuoted(GetValueAt(0)->GetText());
}
